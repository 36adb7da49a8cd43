/*
 * Holds a variant as a type code plus the one payload field that code selects: FInt for the
 * integer kinds, Boolean, error and scaled currency, FFloat for single, double and date, FText for
 * the two text codes. Constructors and factories set the code and its field; FromRecordBytes and
 * ToRecordBytes move record types through 8 little-endian bytes. The To conversions read the
 * selected field or parse text, and otherwise throw through CastError. ConvertTo and
 * VarCompareValue are built on those conversions.
 */
#include "platform/rtl/Variant.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

// Rounds half to even, as the run-time library converts floats to integers.
qint64 RoundBankers(double value)
{
    // Under the default rounding mode, ties go to even: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
    // Every caller here passes a value below 9.2e18 in magnitude, so the cast stays inside qint64.
    return static_cast<qint64>(std::nearbyint(value));
}

QString SingleToStr(float value)
{
    // Seven significant digits: what a single holds.
    char buffer[32];
    // Seven digits cut off the widening noise: 0.1f as a double is 0.100000001490116..., printed
    // as 0.1000000 and read back as 0.1, so FloatToStr writes "0.1" and not fifteen digits.
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    return FloatToStr(QString::fromLatin1(buffer).toDouble());
}

} // namespace

Variant::Variant(int value) : FType(varInteger), FInt(value) {}
Variant::Variant(qint64 value) : FType(varInt64), FInt(value) {}
Variant::Variant(double value) : FType(varDouble), FFloat(value) {}
Variant::Variant(bool value) : FType(varBoolean), FInt(value ? -1 : 0) {}
Variant::Variant(const QString &value) : FType(varString), FText(value) {}
Variant::Variant(const char *value) : FType(varString), FText(QString::fromUtf8(value)) {}

Variant Variant::Null()
{
    Variant v;
    v.FType = varNull;
    return v;
}

// Each factory widens its argument into FInt under its own code; the parameter type keeps the
// value inside that code's range, so ToRecordBytes can write only the low bytes.
#define ZER_VARIANT_FROM_INT(Func, CType, Code) \
    Variant Variant::Func(CType value)          \
    {                                           \
        Variant v;                              \
        v.FType = Code;                         \
        v.FInt = value;                         \
        return v;                               \
    }
ZER_VARIANT_FROM_INT(FromSmallint, qint16, varSmallint)
ZER_VARIANT_FROM_INT(FromShortInt, qint8, varShortInt)
ZER_VARIANT_FROM_INT(FromByte, quint8, varByte)
ZER_VARIANT_FROM_INT(FromWord, quint16, varWord)
ZER_VARIANT_FROM_INT(FromLongWord, quint32, varLongWord)
ZER_VARIANT_FROM_INT(FromInt64, qint64, varInt64)
ZER_VARIANT_FROM_INT(FromCurrencyScaled, qint64, varCurrency)
ZER_VARIANT_FROM_INT(FromError, qint32, varError)
#undef ZER_VARIANT_FROM_INT

Variant Variant::FromSingle(float value)
{
    Variant v;
    v.FType = varSingle;
    v.FFloat = value;
    return v;
}

Variant Variant::FromCurrency(double value)
{
    // llround rounds halves away from zero to the nearest ten-thousandth: 12.34 is kept as 123400.
    return FromCurrencyScaled(std::llround(value * 10000.0));
}

Variant Variant::FromDate(TDateTime value)
{
    Variant v;
    v.FType = varDate;
    v.FFloat = value;
    return v;
}

Variant Variant::FromOleStr(const QString &value)
{
    // Built as text so that FText holds the value, then retagged; IsString and ToString treat
    // OleStr like String.
    Variant v(value);
    v.FType = varOleStr;
    return v;
}

Variant Variant::FromRecordBytes(quint16 type, const char valueBytes[8])
{
    // Each case reads only the leading bytes its type occupies; the rest of the 8 are ignored.
    const auto *b = reinterpret_cast<const uchar *>(valueBytes);
    switch (type) {
    case varSmallint: return FromSmallint(qFromLittleEndian<qint16>(b));
    case varInteger: return Variant(qFromLittleEndian<qint32>(b));
    case varSingle: {
        const quint32 bits = qFromLittleEndian<quint32>(b);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return FromSingle(f);
    }
    case varDouble:
    case varDate: {
        const quint64 bits = qFromLittleEndian<quint64>(b);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return type == varDate ? FromDate(d) : Variant(d);
    }
    case varCurrency: return FromCurrencyScaled(qFromLittleEndian<qint64>(b));
    case varError: return FromError(qFromLittleEndian<qint32>(b));
    // Any nonzero 16-bit value reads as true and is kept as -1, so a stored 1 and a stored -1 give
    // the same Boolean.
    case varBoolean: return Variant(qFromLittleEndian<qint16>(b) != 0);
    case varShortInt: return FromShortInt(static_cast<qint8>(b[0]));
    case varByte: return FromByte(b[0]);
    case varWord: return FromWord(qFromLittleEndian<quint16>(b));
    case varLongWord: return FromLongWord(qFromLittleEndian<quint32>(b));
    case varInt64: return FromInt64(qFromLittleEndian<qint64>(b));
    default:
        // Empty, Null and the text codes have no record form.
        throw EVariantTypeCastError(QStringLiteral("Invalid variant type code %1 in a value record").arg(type));
    }
}

void Variant::ToRecordBytes(char valueBytes[8]) const
{
    // Zeroing first leaves the bytes past the type's width at zero, and all 8 zero for a type
    // without a record form.
    std::memset(valueBytes, 0, 8);
    auto *b = reinterpret_cast<uchar *>(valueBytes);
    switch (FType) {
    case varSmallint: case varWord: case varBoolean:
        // Only the low 16 bits are written: Boolean true (-1) becomes two 0xFF bytes, which
        // FromRecordBytes reads back as true.
        qToLittleEndian<quint16>(static_cast<quint16>(FInt), b);
        break;
    case varInteger: case varLongWord: case varError:
        qToLittleEndian<quint32>(static_cast<quint32>(FInt), b);
        break;
    case varShortInt: case varByte:
        b[0] = static_cast<uchar>(FInt);
        break;
    case varInt64: case varCurrency:
        qToLittleEndian<quint64>(static_cast<quint64>(FInt), b);
        break;
    case varSingle: {
        // Every single in this file is made from a float, so narrowing FFloat gives back the same
        // four bytes.
        const float f = static_cast<float>(FFloat);
        quint32 bits;
        std::memcpy(&bits, &f, sizeof bits);
        qToLittleEndian<quint32>(bits, b);
        break;
    }
    case varDouble: case varDate: {
        quint64 bits;
        std::memcpy(&bits, &FFloat, sizeof bits);
        qToLittleEndian<quint64>(bits, b);
        break;
    }
    default:
        break;
    }
}

bool Variant::IsOrdinal() const
{
    return IsIntegerType(FType) || FType == varBoolean;
}

bool Variant::IsFloat() const
{
    // Currency counts as a float although its value lives in FInt; each conversion here tests
    // varCurrency before reading FFloat, which currency leaves at 0.
    return FType == varSingle || FType == varDouble || FType == varCurrency || FType == varDate;
}

bool Variant::IsNumeric() const
{
    return IsOrdinal() || IsFloat();
}

QString Variant::TypeName(quint16 type)
{
    switch (type) {
    case varEmpty: return QStringLiteral("Empty");
    case varNull: return QStringLiteral("Null");
    case varSmallint: return QStringLiteral("Smallint");
    case varInteger: return QStringLiteral("Integer");
    case varSingle: return QStringLiteral("Single");
    case varDouble: return QStringLiteral("Double");
    case varCurrency: return QStringLiteral("Currency");
    case varDate: return QStringLiteral("Date");
    case varOleStr: return QStringLiteral("OleStr");
    case varError: return QStringLiteral("Error");
    case varBoolean: return QStringLiteral("Boolean");
    case varShortInt: return QStringLiteral("ShortInt");
    case varByte: return QStringLiteral("Byte");
    case varWord: return QStringLiteral("Word");
    case varLongWord: return QStringLiteral("LongWord");
    case varInt64: return QStringLiteral("Int64");
    case varString: return QStringLiteral("String");
    default: return QStringLiteral("Unknown");
    }
}

// Being [[noreturn]], it lets the To conversions end on it without a return value.
void Variant::CastError(quint16 target) const
{
    throw EVariantTypeCastError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                                    .arg(TypeName(FType), TypeName(target)));
}

qint64 Variant::ToInt64() const
{
    // Unassigned gives 0, while Null falls through to CastError.
    if (FType == varEmpty)
        return 0;
    if (IsOrdinal())
        return FInt;
    if (FType == varCurrency)
        return RoundBankers(FInt / 10000.0);
    // A real beyond the 64-bit range (or no number at all) has no integer.
    if (IsFloat() && std::fabs(FFloat) < 9.2e18)
        return RoundBankers(FFloat);
    // Integer parsing comes first so digits a double would lose survive; then a real, rounded half
    // to even ("2.5" gives 2); then True or False in any case, blanks trimmed.
    if (IsString()) {
        qint64 value = 0;
        if (TryStrToInt64(FText, value))
            return value;
        double real = 0;
        if (TryStrToFloat(FText, real) && std::fabs(real) < 9.2e18)
            return RoundBankers(real);
        if (FText.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return -1;
        if (FText.trimmed().compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return 0;
    }
    CastError(varInt64);
}

int Variant::ToInt() const
{
    // ToInt64 rounds first, so 2147483647.4 passes as 2147483647; a value beyond int raises as a
    // cast to Integer.
    const qint64 value = ToInt64();
    if (value < INT_MIN || value > INT_MAX)
        CastError(varInteger);
    return static_cast<int>(value);
}

double Variant::ToDouble() const
{
    if (FType == varEmpty)
        return 0;
    // Checked before IsFloat, which also accepts currency but would read FFloat.
    if (FType == varCurrency)
        return FInt / 10000.0;
    if (IsOrdinal())
        return static_cast<double>(FInt);
    if (IsFloat())
        return FFloat;
    // Text parses only as a number here, so "True" raises although ToInt64 and ToBool accept it.
    if (IsString()) {
        double value = 0;
        if (TryStrToFloat(FText, value))
            return value;
    }
    CastError(varDouble);
}

bool Variant::ToBool() const
{
    if (FType == varEmpty)
        return false;
    if (IsOrdinal() || FType == varCurrency)
        return FInt != 0;
    if (IsFloat())
        return FFloat != 0;
    // True or False is matched first, in any case and trimmed; then a number, so " 0.0 " is false
    // and "2" true; anything else raises.
    if (IsString()) {
        const QString t = FText.trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        double value = 0;
        if (TryStrToFloat(t, value))
            return value != 0;
    }
    CastError(varBoolean);
}

QString Variant::ToString() const
{
    switch (FType) {
    case varEmpty:
    case varNull:
        return QString();
    case varBoolean:
        return FInt ? QStringLiteral("True") : QStringLiteral("False");
    case varSingle:
        return SingleToStr(static_cast<float>(FFloat));
    case varDouble:
        return FloatToStr(FFloat);
    case varCurrency:
        return CurrToStr(FInt);
    // 0.25 has no date part and gives the time alone; 1.25 gives date and time.
    case varDate:
        // A date-time without a date part is a time of day: its text is the time alone.
        return std::trunc(FFloat) == 0 ? TimeToStr(FFloat) : DateTimeToStr(FFloat);
    case varString:
    case varOleStr:
        return FText;
    // Covers the integer kinds and error, all kept in FInt.
    default:
        return IntToStr(FInt);
    }
}

void Variant::AppendString(QString &text) const
{
    // Boolean is not an integer kind, so it still appends "True" through ToString; currency,
    // single and date keep their own formatting.
    if (IsIntegerType(FType))
        AppendIntToStr(text, FInt);
    else if (FType == varDouble)
        AppendFloatToStr(text, FFloat);
    else
        text += ToString();
}

TDateTime Variant::ToDateTime() const
{
    if (FType == varEmpty)
        return 0;
    if (IsNumeric())
        return ToDouble();
    if (IsString()) {
        TDateTime value = 0;
        if (TryStrToDateTime(FText, value))
            return value;
    }
    CastError(varDate);
}

qint64 Variant::ToCurrencyScaled() const
{
    if (FType == varCurrency)
        return FInt;
    return std::llround(ToDouble() * 10000.0);
}

Variant Variant::ConvertTo(quint16 type) const
{
    // The same code returns an unchanged copy, so Null to Null does not raise and text is never
    // reparsed.
    if (type == FType)
        return *this;
    if (FType == varNull) {
        if (type == varEmpty)
            return Variant();
        CastError(type);
    }
    // Unassigned reaches the To conversions and becomes 0, False or the empty text. Only Integer
    // checks its range, through ToInt; the narrower integer codes keep the low bits of ToInt64, so
    // 300 to Byte gives 44 and 70000 to Word gives 4464.
    switch (type) {
    case varEmpty: return Variant();
    case varNull: return Null();
    case varSmallint: return FromSmallint(static_cast<qint16>(ToInt64()));
    case varInteger: return Variant(ToInt());
    case varSingle: return FromSingle(static_cast<float>(ToDouble()));
    case varDouble: return Variant(ToDouble());
    case varCurrency: return FromCurrencyScaled(ToCurrencyScaled());
    case varDate: return FromDate(ToDateTime());
    case varOleStr: return FromOleStr(ToString());
    case varError: return FromError(static_cast<qint32>(ToInt64()));
    case varBoolean: return Variant(ToBool());
    case varShortInt: return FromShortInt(static_cast<qint8>(ToInt64()));
    case varByte: return FromByte(static_cast<quint8>(ToInt64()));
    case varWord: return FromWord(static_cast<quint16>(ToInt64()));
    case varLongWord: return FromLongWord(static_cast<quint32>(ToInt64()));
    case varInt64: return FromInt64(ToInt64());
    case varString: return Variant(ToString());
    // Any target code outside this table raises.
    default: CastError(type);
    }
}

namespace {

template <class T>
TVariantRelationship Relate(T a, T b)
{
    if (a == b)
        return TVariantRelationship::vrEqual;
    return a < b ? TVariantRelationship::vrLessThan : TVariantRelationship::vrGreaterThan;
}

TVariantRelationship CompareNumbers(const Variant &a, const Variant &b)
{
    if (a.IsOrdinal() && b.IsOrdinal())
        return Relate(a.ToInt64(), b.ToInt64());
    return Relate(a.ToDouble(), b.ToDouble());
}

} // namespace

TVariantRelationship VarCompareValue(const Variant &a, const Variant &b)
{
    // Null against anything but Null is vrNotEqual, neither less nor greater, so operator< is
    // false both ways.
    if (a.IsNull() || b.IsNull())
        return a.IsNull() && b.IsNull() ? TVariantRelationship::vrEqual : TVariantRelationship::vrNotEqual;
    if (a.IsEmpty() && b.IsEmpty())
        return TVariantRelationship::vrEqual;
    // Unassigned takes the other side's zero value: against "abc" it is the empty text and orders
    // less, against 5 it is 0.
    if (a.IsEmpty())
        return VarCompareValue(Variant().ConvertTo(b.VarType()), b);
    if (b.IsEmpty())
        return VarCompareValue(a, Variant().ConvertTo(a.VarType()));
    if (a.IsString() && b.IsString()) {
        // Compares UTF-16 code units case-sensitively, so "B" orders before "a".
        const int c = QString::compare(a.ToString(), b.ToString(), Qt::CaseSensitive);
        return c == 0 ? TVariantRelationship::vrEqual
                      : (c < 0 ? TVariantRelationship::vrLessThan : TVariantRelationship::vrGreaterThan);
    }
    // Both sides become Booleans mapped to -1 and 0, so True orders before False.
    if (a.IsBoolean() && b.IsString())
        return Relate(a.ToBool() ? -1 : 0, b.ToBool() ? -1 : 0);
    if (a.IsString() && b.IsBoolean())
        return Relate(a.ToBool() ? -1 : 0, b.ToBool() ? -1 : 0);
    return CompareNumbers(a, b);
}

bool operator==(const Variant &a, const Variant &b)
{
    return VarCompareValue(a, b) == TVariantRelationship::vrEqual;
}

bool operator<(const Variant &a, const Variant &b)
{
    return VarCompareValue(a, b) == TVariantRelationship::vrLessThan;
}

QString VarToStr(const Variant &value)
{
    return value.ToString();
}
