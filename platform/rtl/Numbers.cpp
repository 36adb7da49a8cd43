/*
 * Converts numbers to and from text under a TFormatSettings. FormatFixed and RoundDecimal share
 * RoundedDigits, which rounds on fifteen significant digits. FloatToStr writes whole values
 * through the integer path and all other values through WriteGeneralFloat. The text-to-number
 * readers check the text themselves before handing a plain form to Qt's parsers. Functions without
 * a settings argument use the process-wide FormatSettings.
 */
#include "platform/rtl/Numbers.h"

#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr int SignificantDigits = 15;

// The digits of |value| down to the given decimal, rounded half away from zero on its 15
// significant decimal digits, with at least one digit before the decimals. Fifteen
// digits drop the noise of the binary representation, so 2.675 reads as the 2.675 a
// person wrote. to_chars writes the digits that printf's "%.14e" writes, only faster.
std::string RoundedDigits(double value, int decimals)
{
    char buffer[64];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                                       std::chars_format::scientific, SignificantDigits - 1);
    // to_chars wrote d.dddddddddddddde±XX; digits takes the leading digit and the fourteen after
    // the point.
    const char *e = std::find(buffer, written.ptr, 'e');
    std::string digits(buffer, 1);
    digits.append(buffer + 2, size_t(e - buffer - 2)); // d.ddd...: the digits without the point
    int exponent = 0;
    // from_chars does not accept a leading plus, so the plus is skipped.
    std::from_chars(e[1] == '+' ? e + 2 : e + 1, written.ptr, exponent);
    // Digits of the result, before rounding: those above the cut-off position.
    const int keep = exponent + 1 + decimals;
    std::string kept;
    // Example: 2.675 with 2 decimals reads as 267500000000000 with exponent 0, so keep is 3 and
    // kept is 267. The next digit, 5, rounds it to 268, shown as 2.68. A keep beyond the fifteen
    // digits is padded with zeros, as for 1e20.
    if (keep >= 0) {
        kept = digits.substr(0, size_t(keep));
        kept.resize(size_t(keep), '0');
        // The carry runs through trailing nines, and past the first digit a 1 is prepended, so
        // 9.999 at 2 decimals becomes 1000. With keep 0 only this rounding acts: 0.006 at 2
        // decimals yields 1.
        if (size_t(keep) < digits.size() && digits[size_t(keep)] >= '5') {
            int i = keep - 1;
            while (i >= 0 && kept[size_t(i)] == '9')
                kept[size_t(i--)] = '0';
            if (i >= 0)
                ++kept[size_t(i)];
            else
                kept.insert(kept.begin(), '1');
        }
    }
    // Left zeros give at least one integer digit: the 1 for 0.01 becomes 001. A negative keep,
    // meaning a value too small to round up, gives 000.
    if (kept.size() < size_t(decimals) + 1)
        kept.insert(0, size_t(decimals) + 1 - kept.size(), '0');
    return kept;
}

bool AllZeros(const std::string &digits)
{
    // Detects a result rounded to zero, so that no minus sign is written for it.
    return std::all_of(digits.cbegin(), digits.cend(), [](char d) { return d == '0'; });
}

QString NonFinite(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString GroupThousands(const QString &integerPart, QChar separator)
{
    QString out;
    const int n = integerPart.size();
    for (int i = 0; i < n; ++i) {
        // A separator goes before each digit that has a multiple of three digits after it, so
        // 1234567 gives 1,234,567.
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += integerPart.at(i);
    }
    return out;
}

bool ParseInteger(const QString &text, qint64 &value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    // A $ or 0x prefix makes the rest read as hexadecimal.
    if (t.startsWith('$')) {
        value = t.mid(1).toLongLong(&ok, 16);
        return ok;
    }
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        value = t.mid(2).toLongLong(&ok, 16);
        return ok;
    }
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // The decimal form allows only ASCII digits and one leading sign. toLongLong then rejects
        // a bare sign and any value beyond 64 bits.
        if (!(c.isDigit() && c.unicode() < 128) && !(i == 0 && (c == '-' || c == '+')))
            return false;
    }
    value = t.toLongLong(&ok, 10);
    return ok;
}

} // namespace

QString FormatFixed(double value, int decimals, bool thousands, const TFormatSettings &settings)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    // Decimals are clamped to 0 to 18. The digit string holds the integer digits first, then
    // exactly that many decimals.
    decimals = qBound(0, decimals, 18);
    const std::string kept = RoundedDigits(value, decimals);
    const qsizetype integerDigits = qsizetype(kept.size()) - decimals;
    QString text = QString::fromLatin1(kept.data(), integerDigits);
    if (thousands)
        text = GroupThousands(text, settings.ThousandSeparator);
    if (decimals > 0)
        text += settings.DecimalSeparator + QLatin1StringView(kept.data() + integerDigits, decimals);
    // The sign is added after grouping. For example, 1234.5 with 2 decimals and grouping gives
    // 1,234.50, while -0.001 gives 0.00 with no minus.
    if (value < 0 && !AllZeros(kept))
        text.prepend('-');
    return text;
}

QString FormatFixed(double value, int decimals, bool thousands)
{
    return FormatFixed(value, decimals, thousands, FormatSettings());
}

// Digits are laid out in a buffer of characters and made into a text at once.
namespace {

using TNumberChars = std::array<char16_t, 64>;

// IntToStr into the end of the buffer; where its text starts.
char16_t *WriteInteger(qint64 value, char16_t *end)
{
    char16_t *first = end;
    // Negating in unsigned arithmetic keeps the most negative qint64 representable, and the
    // do-while writes 0 for zero.
    quint64 magnitude = value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    do {
        *--first = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--first = u'-';
    return first;
}

// FloatToStr of a finite real that is not a whole number of up to fifteen digits: the
// digits of printf's "%.15g", which to_chars writes faster, with the decimal separator
// of the formats and the exponent ("e+20", "e-05") written as "E20", "E-5". The length.
int WriteGeneralFloat(double value, const TFormatSettings &settings, TNumberChars &text)
{
    char buffer[64];
    const char *end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                                    SignificantDigits).ptr;
    const char *exponent = std::find(static_cast<const char *>(buffer), end, 'e');
    int length = 0;
    for (const char *c = buffer; c != exponent; ++c)
        text[length++] = *c == '.' ? settings.DecimalSeparator.unicode() : char16_t(*c);
    if (exponent != end) {
        text[length++] = u'E';
        const char *digit = exponent + 1;
        // Keeps a minus but drops a plus and leading zeros, never the last digit: 1.5e-05 becomes
        // 1.5E-5 and 1e+20 becomes 1E20.
        if (*digit == '-')
            text[length++] = u'-';
        if (*digit == '-' || *digit == '+')
            ++digit;
        while (digit + 1 < end && *digit == '0')
            ++digit;
        while (digit != end)
            text[length++] = char16_t(*digit++);
    }
    return length;
}

bool IsWholeUpToFifteenDigits(double value)
{
    // Below 1e15 the value fits in qint64, so the cast in AppendFloat is exact; -0.0 also passes
    // and prints as 0.
    return std::abs(value) < 1e15 && std::trunc(value) == value;
}

// FloatToStr appended to the text. A whole number of up to fifteen digits is written as
// its digits, as "%.15g" writes it.
void AppendFloat(QString &text, double value, const TFormatSettings &settings)
{
    if (!std::isfinite(value)) {
        text += NonFinite(value);
    } else if (IsWholeUpToFifteenDigits(value)) {
        AppendIntToStr(text, static_cast<qint64>(value));
    } else {
        TNumberChars chars;
        const int length = WriteGeneralFloat(value, settings, chars);
        text.append(reinterpret_cast<const QChar *>(chars.data()), length);
    }
}

} // namespace

QString FloatToStr(double value, const TFormatSettings &settings)
{
    QString text;
    AppendFloat(text, value, settings);
    return text;
}

void AppendFloatToStr(QString &text, double value)
{
    AppendFloat(text, value, FormatSettings());
}

QString FloatToStr(double value)
{
    return FloatToStr(value, FormatSettings());
}

QString CurrToStr(qint64 scaledBy10000)
{
    const bool negative = scaledBy10000 < 0;
    const quint64 magnitude = negative ? 0 - static_cast<quint64>(scaledBy10000) : static_cast<quint64>(scaledBy10000);
    QString text = QString::number(magnitude / 10000);
    // Four fixed decimals with trailing zeros dropped: 15000 gives 1.5, 20000 gives 2 and -12345
    // gives -1.2345.
    QString fraction = QString::number(magnitude % 10000).rightJustified(4, '0');
    while (fraction.endsWith('0'))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += FormatSettings().DecimalSeparator + fraction;
    return negative ? '-' + text : text;
}

QString IntToStr(qint64 value)
{
    QString text;
    AppendIntToStr(text, value);
    return text;
}

void AppendIntToStr(QString &text, qint64 value)
{
    TNumberChars chars;
    const char16_t *first = WriteInteger(value, chars.data() + chars.size());
    text.append(reinterpret_cast<const QChar *>(first), chars.data() + chars.size() - first);
}

QString IntToHex(qint64 value, int digits)
{
    // The cast shows a negative value as 64-bit two's complement, so -1 gives sixteen Fs. digits
    // is a minimum width, and longer results are not cut.
    return QString::number(static_cast<quint64>(value), 16).toUpper().rightJustified(digits, '0');
}

bool TryStrToInt64(const QString &text, qint64 &value)
{
    return ParseInteger(text, value);
}

bool TryStrToInt(const QString &text, int &value)
{
    qint64 wide = 0;
    // A value outside int makes the whole conversion fail rather than wrap.
    if (!ParseInteger(text, wide) || wide < INT_MIN || wide > INT_MAX)
        return false;
    value = static_cast<int>(wide);
    return true;
}

qint64 StrToInt64(const QString &text)
{
    qint64 value = 0;
    if (!TryStrToInt64(text, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

int StrToInt(const QString &text)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

bool TryStrToFloat(const QString &text, double &value, const TFormatSettings &settings)
{
    const QString t = text.trimmed();
    QString plain;
    int i = 0;
    auto digitAt = [&](int k) { return k < t.size() && t.at(k).isDigit() && t.at(k).unicode() < 128; };
    // The text is rebuilt in C form: an optional sign, the digits, the settings' decimal separator
    // turned into a point, then an optional exponent.
    if (i < t.size() && (t.at(i) == '-' || t.at(i) == '+'))
        plain += t.at(i++);
    int mantissaDigits = 0;
    while (digitAt(i)) {
        plain += t.at(i++);
        ++mantissaDigits;
    }
    if (i < t.size() && t.at(i) == settings.DecimalSeparator) {
        plain += '.';
        ++i;
        while (digitAt(i)) {
            plain += t.at(i++);
            ++mantissaDigits;
        }
    }
    // At least one digit is needed in the integer or fraction part: .5 and 5. pass this check, but
    // a lone separator does not.
    if (mantissaDigits == 0)
        return false;
    if (i < t.size() && (t.at(i) == 'E' || t.at(i) == 'e')) {
        plain += 'E';
        ++i;
        if (i < t.size() && (t.at(i) == '-' || t.at(i) == '+'))
            plain += t.at(i++);
        if (!digitAt(i))
            return false;
        while (digitAt(i))
            plain += t.at(i++);
    }
    // Any trailing text rejects the whole input, including a thousands separator such as the comma
    // in 1,234 under English (US).
    if (i != t.size())
        return false;
    bool ok = false;
    const double parsed = plain.toDouble(&ok);
    // An exponent beyond the range of double is rejected rather than read as infinity.
    if (!ok || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool TryStrToFloat(const QString &text, double &value)
{
    return TryStrToFloat(text, value, FormatSettings());
}

double StrToFloat(const QString &text)
{
    double value = 0;
    if (!TryStrToFloat(text, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

double RoundHalfAway(double value)
{
    // std::round rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return std::round(value);
}

double RoundDecimal(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    decimals = qBound(0, decimals, 18);
    std::string kept = RoundedDigits(value, decimals);
    const bool negative = value < 0 && !AllZeros(kept);
    // The digits get their point back, and from_chars reads them without a locale. 2.675 at 2
    // decimals returns 2.68, and the sign is dropped when the result rounds to zero.
    if (decimals > 0)
        kept.insert(kept.size() - size_t(decimals), 1, '.');
    double rounded = 0;
    std::from_chars(kept.data(), kept.data() + kept.size(), rounded);
    return negative ? -rounded : rounded;
}
