#pragma once

#include "platform/rtl/FormatSettings.h"

#include <QString>

// Number texts under the process-wide formats (or the given ones), as the run-time
// library writes and reads them.

// General form, 15 significant digits, no exponent unless the number needs one
// ("1.5", "0.0001", "1E-5", "1.5E20"); the decimal separator of the formats.
QString FloatToStr(double value);
QString FloatToStr(double value, const TFormatSettings &settings);

// Fixed decimals, rounded half away from zero; thousand separators with thousands.
QString FormatFixed(double value, int decimals, bool thousands = false);
QString FormatFixed(double value, int decimals, bool thousands, const TFormatSettings &settings);

// Currency (a 64-bit integer scaled by 10000) as text: up to four decimals, no zeros
// at the end ("12.5").
QString CurrToStr(qint64 scaledBy10000);

QString IntToStr(qint64 value);
// IntToStr and FloatToStr appended to a text, without a text of their own.
void AppendIntToStr(QString &text, qint64 value);
void AppendFloatToStr(QString &text, double value);
QString IntToHex(qint64 value, int digits);

// Reading numbers: blanks around the text are allowed; a float takes the decimal
// separator of the formats and an optional exponent. EConvertError
// "'X' is not a valid integer value" / "'X' is not a valid floating point value".
qint64 StrToInt64(const QString &text);
int StrToInt(const QString &text);
double StrToFloat(const QString &text);
bool TryStrToInt64(const QString &text, qint64 &value);
bool TryStrToInt(const QString &text, int &value);
bool TryStrToFloat(const QString &text, double &value);
bool TryStrToFloat(const QString &text, double &value, const TFormatSettings &settings);

// Round half away from zero to whole numbers (also for negative values).
double RoundHalfAway(double value);

// Rounds the decimal number that a value stands for, half away from zero, to the
// given decimals (0 to 15): 0.075 is the half that it was written or computed as
// (3/40), not the 0.07499... of its binary form, so it rounds to 0.08 as a person
// rounding by hand does. The same digits as FormatFixed.
double RoundDecimal(double value, int decimals);
