#pragma once

#include "platform/rtl/DateTime.h"

#include <QString>
#include <QtGlobal>

#include <utility>

// Type codes of a variant, as the files store them.
enum TVarType : quint16 {
    varEmpty = 0,
    varNull = 1,
    varSmallint = 2,  // 16-bit integer
    varInteger = 3,   // 32-bit integer
    varSingle = 4,
    varDouble = 5,
    varCurrency = 6,  // 64-bit integer scaled by 10000
    varDate = 7,      // double: days since 30 December 1899
    varOleStr = 8,    // wide text; read back as text
    varError = 10,    // 32-bit error code
    varBoolean = 11,
    varShortInt = 16, // signed 8-bit
    varByte = 17,     // unsigned 8-bit
    varWord = 18,     // unsigned 16-bit
    varLongWord = 19, // unsigned 32-bit
    varInt64 = 20,
    varString = 256,
};

enum class TVariantRelationship { vrEqual, vrLessThan, vrGreaterThan, vrNotEqual };

// The run-time library's variant: a value of one of the types above. Conversions follow
// the library: a Boolean true is -1 as a number and "True" as text; texts convert to
// numbers with the process-wide formats; a conversion that cannot be made raises
// EVariantTypeCastError "Could not convert variant of type (A) into type (B)".
class Variant
{
public:
    Variant() = default; // empty (Unassigned)
    Variant(const Variant &) = default;
    Variant(Variant &&) noexcept = default;
    Variant &operator=(Variant &&) noexcept = default;
    // Most values are numbers: a copy between two values without text leaves the text be.
    Variant &operator=(const Variant &other)
    {
        FType = other.FType;
        FInt = other.FInt;
        FFloat = other.FFloat;
        if (!FText.isNull() || !other.FText.isNull())
            FText = other.FText;
        return *this;
    }
    Variant(int value);
    Variant(qint64 value);
    Variant(double value);
    Variant(bool value);
    Variant(const QString &value);
    Variant(QString &&value) noexcept : FType(varString), FText(std::move(value)) {}
    Variant(const char *value);

    static Variant Null();
    static Variant FromSmallint(qint16 value);
    static Variant FromShortInt(qint8 value);
    static Variant FromByte(quint8 value);
    static Variant FromWord(quint16 value);
    static Variant FromLongWord(quint32 value);
    static Variant FromInt64(qint64 value);
    static Variant FromSingle(float value);
    static Variant FromCurrencyScaled(qint64 scaledBy10000);
    static Variant FromCurrency(double value); // rounded to four decimals
    static Variant FromDate(TDateTime value);
    static Variant FromError(qint32 code);
    static Variant FromOleStr(const QString &value);
    // A value of the given type code from the raw 8 value bytes of a stored record
    // (little-endian, from the first byte on); the type code must be one of the codes
    // kept in a record (2-7, 10, 11, 16-20).
    static Variant FromRecordBytes(quint16 type, const char valueBytes[8]);
    static bool IsRecordType(quint16 type)
    {
        return IsIntegerType(type) || type == varSingle || type == varDouble || type == varCurrency
            || type == varDate || type == varBoolean;
    }
    // The integer kinds (not Boolean).
    static bool IsIntegerType(quint16 type)
    {
        switch (type) {
        case varSmallint: case varInteger: case varError: case varShortInt: case varByte:
        case varWord: case varLongWord: case varInt64:
            return true;
        default:
            return false;
        }
    }

    quint16 VarType() const { return FType; }
    bool IsEmpty() const { return FType == varEmpty; }
    bool IsNull() const { return FType == varNull; }
    bool IsEmptyOrNull() const { return FType == varEmpty || FType == varNull; }
    bool IsOrdinal() const;  // the integer kinds and Boolean
    bool IsFloat() const;    // single, double, currency, date
    bool IsNumeric() const;  // IsOrdinal or IsFloat
    bool IsString() const { return FType == varString || FType == varOleStr; }
    bool IsBoolean() const { return FType == varBoolean; }

    // The 8 value bytes of a record type, little-endian, unused bytes zero.
    void ToRecordBytes(char valueBytes[8]) const;

    qint64 ToInt64() const;  // floats rounded half to even, as the library does
    int ToInt() const;
    double ToDouble() const;
    bool ToBool() const;
    QString ToString() const; // empty and Null give the empty text
    // ToString appended to the text; a number's digits are written into it directly.
    void AppendString(QString &text) const;
    TDateTime ToDateTime() const;
    qint64 ToCurrencyScaled() const;

    // The same value converted to another type code (EVariantTypeCastError when it
    // cannot be). Unassigned becomes the empty text, 0 or False.
    Variant ConvertTo(quint16 type) const;

    static QString TypeName(quint16 type);

private:
    quint16 FType = varEmpty;
    qint64 FInt = 0;      // the integer kinds, Boolean (0 / -1), error, currency scaled
    double FFloat = 0.0;  // single, double, date
    QString FText;        // text kinds

    [[noreturn]] void CastError(quint16 target) const;
};

// The library's comparison: empty equals empty and compares as the other side's empty
// value; Null equals only Null; numbers (and Booleans, dates) compare as numbers; texts
// compare case-sensitively; a text against a number is converted to a number
// (EVariantTypeCastError when it is none).
TVariantRelationship VarCompareValue(const Variant &a, const Variant &b);
bool operator==(const Variant &a, const Variant &b);
inline bool operator!=(const Variant &a, const Variant &b) { return !(a == b); }
bool operator<(const Variant &a, const Variant &b);
// Same value: both empty, both Null, or neither empty nor Null and equal.
inline bool VarSameValue(const Variant &a, const Variant &b)
{
    if (a.IsEmpty())
        return b.IsEmpty();
    if (a.IsNull())
        return b.IsNull();
    if (b.IsEmptyOrNull())
        return false;
    return a == b;
}
QString VarToStr(const Variant &value);
