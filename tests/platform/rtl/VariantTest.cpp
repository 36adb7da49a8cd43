/*
 * Checks Variant across its kinds: the type code of each, AppendString against ToString, the
 * eight-byte record form, conversions with their rounding and errors, dates and numbers as text,
 * and comparison between kinds. FormatsScope switches the process formats for the checks after it
 * in its block, so one value can print with a point or a comma.
 */
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using ZerTest::FormatsScope;

TEST(Variant, TypeCodesOfEveryKind)
{
    struct Case { Variant value; quint16 code; };
    // A Variant made from plain text gets code 256, while FromOleStr gives 8, so the two text
    // kinds stay apart.
    const Case cases[] = {
        {Variant(), 0}, {Variant::Null(), 1}, {Variant::FromSmallint(-2), 2}, {Variant(7), 3},
        {Variant::FromSingle(1.5f), 4}, {Variant(2.5), 5}, {Variant::FromCurrency(1.25), 6},
        {Variant::FromDate(1.0), 7}, {Variant::FromOleStr("w"), 8}, {Variant::FromError(5), 10},
        {Variant(true), 11}, {Variant::FromShortInt(-8), 16}, {Variant::FromByte(200), 17},
        {Variant::FromWord(60000), 18}, {Variant::FromLongWord(4000000000u), 19},
        {Variant::FromInt64(1LL << 40), 20}, {Variant("text"), 256},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.value.VarType(), c.code) << Variant::TypeName(c.code).toStdString();
}

// AppendString writes what ToString gives after what the text holds, for every kind,
// under both decimal separators.
TEST(Variant, AppendStringAddsTheTextOfToString)
{
    const Variant values[] = {
        Variant(), Variant::Null(), Variant::FromSmallint(-2), Variant(7), Variant(-123456),
        Variant::FromSingle(1.5f), Variant(2.5), Variant(-1.25e-7), Variant(1.5e20), Variant(42.0),
        Variant(std::numeric_limits<double>::infinity()), Variant::FromCurrency(1.25),
        Variant::FromDate(36925.5625), Variant::FromOleStr("w"), Variant::FromError(5), Variant(true),
        Variant::FromShortInt(-8), Variant::FromByte(200), Variant::FromWord(60000),
        Variant::FromLongWord(4000000000u), Variant::FromInt64(std::numeric_limits<qint64>::min()),
        Variant("text"),
    };
    // Each value is tried under both formats, so a kind that writes its text differently from
    // ToString under either separator would fail.
    for (const quint16 language : {quint16(0x0409), quint16(0x0414)}) {
        FormatsScope formats(language);
        for (const Variant &value : values) {
            // The text starts non-empty, which shows that AppendString adds to it rather than
            // replacing it.
            QString text = QStringLiteral("a\t");
            value.AppendString(text);
            EXPECT_EQ(text, QStringLiteral("a\t") + value.ToString()) << Variant::TypeName(value.VarType()).toStdString();
        }
    }
}

TEST(Variant, RecordBytesRoundTripInTheirOwnWidth)
{
    const Variant values[] = {
        Variant::FromSmallint(-2), Variant(-123456), Variant::FromSingle(1.5f), Variant(-2.25),
        Variant::FromCurrency(-1.2345), Variant::FromDate(36526.5), Variant::FromError(0x80004005),
        Variant(true), Variant(false), Variant::FromShortInt(-8), Variant::FromByte(200),
        Variant::FromWord(60000), Variant::FromLongWord(4000000000u), Variant::FromInt64(-(1LL << 40)),
    };
    for (const Variant &v : values) {
        // Each kind fits in eight bytes. FromRecordBytes is given the type code because the bytes
        // alone do not tell the kind.
        char bytes[8];
        v.ToRecordBytes(bytes);
        const Variant back = Variant::FromRecordBytes(v.VarType(), bytes);
        EXPECT_EQ(back.VarType(), v.VarType());
        EXPECT_TRUE(VarSameValue(back, v)) << v.ToString().toStdString();
    }
    char bytes[8];
    Variant(true).ToRecordBytes(bytes);
    // True is stored as -1 in two bytes, so ffff, with the rest zeroed.
    EXPECT_EQ(QByteArray(bytes, 8), QByteArray::fromHex("ffff000000000000"));
    Variant::FromByte(0xAB).ToRecordBytes(bytes);
    // A byte fills only the first byte, and the other seven are zeroed.
    EXPECT_EQ(QByteArray(bytes, 8), QByteArray::fromHex("ab00000000000000"));
    Variant::FromCurrency(1.5).ToRecordBytes(bytes);
    // Currency is stored scaled by 10000: 1.5 becomes 15000, 0x3A98, written low byte first.
    EXPECT_EQ(QByteArray(bytes, 8), QByteArray::fromHex("983a000000000000"));
}

TEST(Variant, ConversionsFollowTheRunTimeLibrary)
{
    // True converts to -1, not 1.
    EXPECT_EQ(Variant(true).ToInt(), -1);
    EXPECT_EQ(Variant(true).ToString(), "True");
    EXPECT_EQ(Variant("12").ToInt(), 12);
    EXPECT_EQ(Variant(2.5).ToInt(), 2); // half to even
    // 3.5 rounds to the even 4, just as 2.5 rounds to the even 2.
    EXPECT_EQ(Variant(3.5).ToInt(), 4);
    EXPECT_EQ(Variant().ToString(), "");
    EXPECT_EQ(Variant::Null().ToString(), "");
    EXPECT_EQ(Variant::FromCurrency(12.5).ToString(), "12.5");
    EXPECT_TRUE(Variant("true").ToBool());
    // An Empty value converts to an empty text and to 0.
    EXPECT_EQ(Variant().ConvertTo(varString).ToString(), "");
    EXPECT_EQ(Variant().ConvertTo(varInteger).ToInt(), 0);
    EXPECT_THROW(Variant("abc").ToInt(), EVariantTypeCastError);
    // 1e19 exceeds the qint64 maximum of about 9.22e18. Values like it, NaN and infinity raise
    // EVariantTypeCastError instead of giving a number.
    for (const double real : {1e19, -1e300, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()})
        EXPECT_THROW(Variant(real).ToInt64(), EVariantTypeCastError) << real;
    // A date of 1e12 days is beyond the range of int.
    EXPECT_THROW(Variant::FromDate(1e12).ToInt(), EVariantTypeCastError);
    try {
        Variant("abc").ToDouble();
        FAIL();
    } catch (const EVariantTypeCastError &e) {
        // The message names the source and target kinds, each in parentheses.
        EXPECT_EQ(e.Message(), "Could not convert variant of type (String) into type (Double)");
    }
}

TEST(Variant, ADateTimeWithoutDatePartIsWrittenAsTheTimeAlone)
{
    // A value with no whole-day part is written as the time alone: 1.5/24 is 1:30 AM.
    EXPECT_EQ(Variant::FromDate(1.5 / 24).ToString(), "1:30:00 AM");
    // Zero counts as time-only too, so it prints as midnight rather than as a date.
    EXPECT_EQ(Variant::FromDate(0).ToString(), "12:00:00 AM");
    // The fraction .5625 times 24 is 13.5 hours, which is 1:30 PM. A whole number with no fraction
    // prints as the date alone.
    EXPECT_EQ(Variant::FromDate(36925.5625).ToString(), "2/3/2001 1:30:00 PM");
    EXPECT_EQ(Variant::FromDate(36925).ToString(), "2/3/2001");
}

TEST(Variant, NumberTextsUseTheProcessFormats)
{
    EXPECT_EQ(Variant(2.5).ToString(), "2.5");
    EXPECT_DOUBLE_EQ(Variant("2.5").ToDouble(), 2.5);
    FormatsScope norsk(0x0414);
    EXPECT_EQ(Variant(2.5).ToString(), "2,5");
    EXPECT_DOUBLE_EQ(Variant("2,5").ToDouble(), 2.5);
    // Under 0x0414 a point is no longer read as a decimal separator.
    EXPECT_THROW(Variant("2.5").ToDouble(), EVariantTypeCastError);
}

TEST(Variant, ComparisonAcrossTypes)
{
    // Different kinds are compared by value. A numeric text is converted, true equals -1, and
    // Empty equals both "" and 0.
    EXPECT_TRUE(Variant(1) == Variant(1.0));
    EXPECT_TRUE(Variant::FromByte(3) == Variant::FromInt64(3));
    EXPECT_TRUE(Variant("3") == Variant(3));
    EXPECT_TRUE(Variant(true) == Variant(-1));
    EXPECT_TRUE(Variant() == Variant(""));
    EXPECT_TRUE(Variant() == Variant(0));
    // Texts compare case-sensitively.
    EXPECT_FALSE(Variant("a") == Variant("A"));
    EXPECT_TRUE(Variant("a") < Variant("b"));
    EXPECT_TRUE(Variant(2) < Variant(2.5));
    // Null against a value gives vrNotEqual, not less or greater, yet two Nulls are equal.
    EXPECT_EQ(VarCompareValue(Variant::Null(), Variant(1)), TVariantRelationship::vrNotEqual);
    EXPECT_TRUE(Variant::Null() == Variant::Null());
    // A text that is not a number cannot be compared with a number and raises instead.
    EXPECT_THROW((void)(Variant("x") == Variant(1)), EVariantTypeCastError);
}

TEST(Variant, SameValueKeepsEmptyAndNullApart)
{
    EXPECT_TRUE(VarSameValue(Variant(), Variant()));
    // VarSameValue is stricter than ==. Empty, "", 0 and Null all differ, yet an int and an equal
    // double still match.
    EXPECT_FALSE(VarSameValue(Variant(), Variant("")));
    EXPECT_FALSE(VarSameValue(Variant(0), Variant()));
    EXPECT_FALSE(VarSameValue(Variant::Null(), Variant()));
    EXPECT_TRUE(VarSameValue(Variant(5), Variant(5.0)));
}
