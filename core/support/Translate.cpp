#include "core/support/Translate.h"

// Until the translator data modules exist, every lookup yields its key.
QString Translate(TTextLevel, const QString &key)
{
    return key;
}

QString Translate(TTextLevel, TTextLevel, const QString &key)
{
    return key;
}
