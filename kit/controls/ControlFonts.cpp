/*
 * Sets the font's family only when the font database lists that name, compared without regard to
 * case.
 */
#include "kit/controls/ControlFonts.h"

#include <QFontDatabase>
#include <QStringList>

void SetFontFamilyWhenInstalled(QFont &font, const QString &family)
{
    if (QFontDatabase::families().contains(family, Qt::CaseInsensitive))
        font.setFamily(family);
}
