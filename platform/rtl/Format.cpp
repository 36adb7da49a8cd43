/*
 * Implements Format. The main loop copies plain characters, reads each specifier into a
 * FormatSpecifier and hands it, with the next argument, to Convert, which picks a branch by type
 * letter. General, Scientific and Currency shape floating values, and FormatFixed does f, n and
 * the currency digits. Arguments are consumed in order unless an index moves the position. Every
 * mismatch goes through Invalid, which throws EConvertError.
 */
#include "platform/rtl/Format.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"

#include <cmath>
#include <cstdio>

namespace {

[[noreturn]] void Invalid(const QString &format)
{
    throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(format));
}

struct FormatSpecifier
{
    bool leftAlign = false;
    // A value of -1 marks a width or precision that was not given.
    int width = -1;
    int precision = -1;
    QChar type;
};

QString General(double value, int precision)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*G", precision, value);
    QString text = QString::fromLatin1(buffer);
    // printf writes the exponent as E+20 or E-05; reading it back as an integer gives E20 and E-5.
    const int e = text.indexOf('E');
    if (e >= 0)
        text = text.left(e) + 'E' + QString::number(text.mid(e + 1).toInt());
    return text.replace('.', FormatSettings().DecimalSeparator);
}

QString Scientific(double value, int precision)
{
    char buffer[64];
    // The precision counts significant digits, so %E gets one decimal fewer. For example, 1234.56
    // with precision 4 becomes 1.235E+003 once the exponent is rewritten with a sign and three
    // digits.
    std::snprintf(buffer, sizeof buffer, "%.*E", qMax(precision, 1) - 1, value);
    QString text = QString::fromLatin1(buffer);
    const int e = text.indexOf('E');
    const int exponent = text.mid(e + 1).toInt();
    const QString sign = exponent < 0 ? QStringLiteral("-") : QStringLiteral("+");
    text = text.left(e) + 'E' + sign + QString::number(std::abs(exponent)).rightJustified(3, '0');
    return text.replace('.', FormatSettings().DecimalSeparator);
}

QString Currency(double value, int decimals)
{
    const TFormatSettings &fs = FormatSettings();
    const QString number = FormatFixed(std::fabs(value), decimals, true);
    const QString &sym = fs.CurrencyString;
    // A negative amount that rounds to zero takes the positive pattern; for example, -0.004 with
    // two decimals gives 0.00.
    if (value >= 0 || number.count('0') + number.count(fs.DecimalSeparator) + number.count(fs.ThousandSeparator) == number.size()) {
        switch (fs.CurrencyFormat) {
        case 1: return number + sym;
        case 2: return sym + ' ' + number;
        case 3: return number + ' ' + sym;
        default: return sym + number;
        }
    }
    static const char *patterns[16] = {"($1)", "-$1", "$-1", "$1-", "(1$)", "-1$", "1-$", "1$-",
                                       "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};
    // The pattern index wraps at 16. Each 1 is first swapped for a marker, so that neither the
    // symbol nor the digits are read as placeholders while they are substituted.
    QString text = QString::fromLatin1(patterns[fs.NegCurrFormat % 16]);
    text.replace('1', QStringLiteral("\x01"));
    text.replace('$', sym);
    text.replace(QChar(1), number);
    return text;
}

QString Convert(const FormatSpecifier &specifier, const Variant &arg, const QString &format)
{
    const QChar t = specifier.type.toLower();
    try {
        if (t == 'd' || t == 'u') {
            if (!arg.IsOrdinal() || arg.IsBoolean())
                Invalid(format);
            qint64 value = arg.ToInt64();
            // u shows a negative value as its 32-bit unsigned value, so -1 becomes 4294967295.
            if (t == 'u' && value < 0)
                value = static_cast<qint64>(static_cast<quint32>(value));
            // Zero padding goes between the sign and the digits: -42 with precision 5 gives
            // -00042.
            QString digits = QString::number(value < 0 ? -value : value);
            if (specifier.precision > digits.size())
                digits = digits.rightJustified(specifier.precision, '0');
            return value < 0 ? '-' + digits : digits;
        }
        if (t == 'x') {
            if (!arg.IsOrdinal() || arg.IsBoolean())
                Invalid(format);
            const qint64 value = arg.ToInt64();
            // A negative value in int range shows as 32 bits, so -1 gives FFFFFFFF; smaller values
            // show all 64 bits. The precision is the least digit count.
            const quint64 bits = value < 0 && value >= INT_MIN ? static_cast<quint32>(value) : static_cast<quint64>(value);
            return QString::number(bits, 16).toUpper().rightJustified(qMax(specifier.precision, 0), '0');
        }
        if (t == 's') {
            // An empty variant is accepted and converted with ToString.
            if (!arg.IsString() && !arg.IsEmpty())
                Invalid(format);
            const QString text = arg.ToString();
            return specifier.precision >= 0 ? text.left(specifier.precision) : text;
        }
        if (!arg.IsNumeric() || arg.IsBoolean())
            Invalid(format);
        const double value = arg.ToDouble();
        if (t == 'f')
            return FormatFixed(value, specifier.precision < 0 ? 2 : specifier.precision, false);
        if (t == 'n')
            return FormatFixed(value, specifier.precision < 0 ? 2 : specifier.precision, true);
        if (t == 'g')
            return General(value, specifier.precision < 0 || specifier.precision > 15 ? 15 : qMax(specifier.precision, 1));
        if (t == 'e')
            return Scientific(value, specifier.precision < 0 || specifier.precision > 18 ? 15 : specifier.precision);
        if (t == 'm')
            return Currency(value, specifier.precision < 0 ? FormatSettings().CurrencyDecimals : specifier.precision);
    } catch (const EVariantError &) {
        Invalid(format);
    }
    Invalid(format);
}

int ReadNumber(const QString &format, int &i)
{
    int value = 0;
    const int start = i;
    // Only ASCII digits count. The function returns -1 when none were read, and then i is left
    // unchanged.
    while (i < format.size() && format.at(i).isDigit() && format.at(i).unicode() < 128)
        value = value * 10 + format.at(i++).digitValue();
    return i == start ? -1 : value;
}

} // namespace

QString Format(const QString &format, const QList<Variant> &args)
{
    QString out;
    int next = 0;
    int i = 0;
    while (i < format.size()) {
        const QChar c = format.at(i++);
        if (c != '%') {
            out += c;
            continue;
        }
        if (i < format.size() && format.at(i) == '%') {
            out += '%';
            ++i;
            continue;
        }
        FormatSpecifier specifier;
        int number = ReadNumber(format, i);
        // A number followed by a colon is the argument index, not the width. So %1:-8.2f takes
        // argument 1, left-aligned in 8 characters with 2 decimals, and the next specifier
        // continues from argument 2.
        if (number >= 0 && i < format.size() && format.at(i) == ':') {
            next = number;
            ++i;
            number = -1;
        }
        // The minus is looked for only while no width has been read, so %8-d fails on the type
        // letter.
        if (number < 0 && i < format.size() && format.at(i) == '-') {
            specifier.leftAlign = true;
            ++i;
        }
        if (number < 0)
            number = ReadNumber(format, i);
        specifier.width = number;
        if (i < format.size() && format.at(i) == '.') {
            ++i;
            specifier.precision = ReadNumber(format, i);
            if (specifier.precision < 0)
                Invalid(format);
        }
        // Too few arguments raise the error here.
        if (i >= format.size() || next >= args.size())
            Invalid(format);
        specifier.type = format.at(i++);
        if (!QStringLiteral("dDuUxXsSfFnNgGeEmM").contains(specifier.type))
            Invalid(format);
        QString text = Convert(specifier, args.at(next++), format);
        if (specifier.width > text.size())
            text = specifier.leftAlign ? text.leftJustified(specifier.width) : text.rightJustified(specifier.width);
        out += text;
    }
    return out;
}

QString Format(const QString &format, std::initializer_list<Variant> args)
{
    return Format(format, QList<Variant>(args));
}
