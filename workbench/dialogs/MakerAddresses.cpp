/*
 * Each function returns one of the three build-time address settings as a QString made at compile
 * time.
 */
#include "workbench/dialogs/MakerAddresses.h"

QString SupportMailAddress()
{
    return QStringLiteral(ZER_SUPPORT_MAIL);
}

QString MakerWebAddress()
{
    return QStringLiteral(ZER_MAKER_WEB);
}

QString FamilyWebAddress()
{
    return QStringLiteral(ZER_FAMILY_WEB);
}
