#pragma once

#include "platform/rtl/Variant.h"

#include <QString>

#include <initializer_list>

// The run-time library's Format: "%[index:][-][width][.precision]type" with the types
// d (integer; precision = least digits), u, x (hex, upper case), f (fixed, precision
// default 2), n (fixed with thousand separators, default 2), g (general), e
// (scientific), m (currency), s (text; precision = most characters) and "%%". Numbers
// take the process-wide decimal and thousand separators. A format that does not fit
// its arguments raises EConvertError "Format 'X' invalid or incompatible with argument".
QString Format(const QString &format, std::initializer_list<Variant> args);
QString Format(const QString &format, const QList<Variant> &args);
