/*
 * Checks the number, date and Format routines against fixed expected texts, mostly through tables
 * of cases run in a loop, where each failure also prints its input. FormatsScope switches the
 * process formats to those of the given language code for the checks after it in the same block.
 * Tables with no scope run under the default formats, and their expected texts show a point for
 * decimals, a comma for thousands and a 12-hour clock. Errors are checked by exception type and,
 * where given, by the exact message text.
 */
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using ZerTest::FormatsScope;

TEST(Numbers, FloatToStrGeneralForm)
{
    struct Case { double value; const char *text; };
    // The general form keeps fifteen significant digits. The double 0.1 + 0.2 holds
    // 0.30000000000000004 yet prints as 0.3, and 1.0 / 3 stops after fifteen threes. The exponent
    // form begins below 0.0001, so 0.00001 becomes 1E-5.
    const Case cases[] = {
        {0, "0"}, {1.5, "1.5"}, {-2, "-2"}, {0.1 + 0.2, "0.3"}, {0.0001, "0.0001"},
        {0.00001, "1E-5"}, {1.5e20, "1.5E20"}, {123456789012345.0, "123456789012345"},
        {1.0 / 3, "0.333333333333333"},
        // Whole numbers up to fifteen digits as their digits, from sixteen on as a power of ten.
        {7, "7"}, {-123456789012345.0, "-123456789012345"}, {999999999999999.0, "999999999999999"},
        {1e15, "1E15"}, {-1e15, "-1E15"}, {1234567890123456.0, "1.23456789012346E15"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;
    // Under the formats of 0x0414 the decimal separator is a comma, inside the exponent form as
    // well.
    FormatsScope norsk(0x0414);
    EXPECT_EQ(FloatToStr(-1.25e-7), "-1,25E-7");
    EXPECT_EQ(FloatToStr(2.5), "2,5");
}

TEST(Numbers, IntToStrWritesEveryDigit)
{
    struct Case { qint64 value; const char *text; };
    // Both ends of qint64 are included. The minimum, -9223372036854775808, has no positive qint64
    // of the same size, so its digits have to come out without first taking its magnitude.
    const Case cases[] = {
        {0, "0"}, {7, "7"}, {-7, "-7"}, {10, "10"}, {1234567890, "1234567890"},
        {std::numeric_limits<qint64>::max(), "9223372036854775807"},
        {std::numeric_limits<qint64>::min(), "-9223372036854775808"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IntToStr(c.value), c.text) << c.value;
}

TEST(Numbers, FixedRoundsHalfAwayFromZero)
{
    struct Case { double value; int decimals; bool thousands; const char *text; };
    // 0.125 is exact in binary and rounds up to 0.13. The double nearest 2.675 lies slightly below
    // it, yet the expected text is 2.68. -0.004 rounds to 0.00 with no minus sign. 9.995 carries
    // into a new digit, and 999.5 carries into a thousands group, which gives "1,000".
    const Case cases[] = {
        {0.125, 2, false, "0.13"}, {-0.125, 2, false, "-0.13"}, {2.675, 2, false, "2.68"},
        {2.5, 0, false, "3"}, {-2.5, 0, false, "-3"}, {0.004, 2, false, "0.00"},
        {-0.004, 2, false, "0.00"}, {9.995, 2, false, "10.00"}, {1234567.891, 1, true, "1,234,567.9"},
        {999.5, 0, true, "1,000"}, {0.5, 3, false, "0.500"}, {12, 0, false, "12"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.decimals, c.thousands), c.text) << c.value;
    // With 0x0414 the thousands separator is a no-break space (U+00A0) and the decimal separator a
    // comma.
    FormatsScope norsk(0x0414);
    EXPECT_EQ(FormatFixed(1234.5, 2, true), QString::fromUtf8("1\u00A0234,50"));
}

TEST(Numbers, ReadingNumbers)
{
    // Spaces around the digits are accepted.
    EXPECT_EQ(StrToInt(" 42 "), 42);
    EXPECT_EQ(StrToInt64("-9000000000"), -9000000000LL);
    EXPECT_DOUBLE_EQ(StrToFloat("1.5E3"), 1500);
    int i = 0;
    double d = 0;
    EXPECT_FALSE(TryStrToInt("12x", i));
    // Under the default formats a comma is no decimal separator, so "1,5" is refused.
    EXPECT_FALSE(TryStrToFloat("1,5", d));
    EXPECT_FALSE(TryStrToFloat("", d));
    // The throwing form raises EConvertError with the input quoted in its message, while the Try
    // forms only return false.
    try {
        StrToInt("abc");
        FAIL();
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), "'abc' is not a valid integer value");
    }
}

TEST(DateTime, SerialNumbersCountFrom30December1899)
{
    // Day 0 is 30 December 1899, 1 January 2000 is 36526 days later, and the fraction of a day is
    // the time, so noon is 0.5.
    EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_DOUBLE_EQ(EncodeDate(2000, 1, 1), 36526);
    EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    int y, m, d;
    // The fraction .75 (18:00) is dropped and only the date is decoded.
    DecodeDate(36526.75, y, m, d);
    EXPECT_EQ(QDate(y, m, d), QDate(2000, 1, 1));
    EXPECT_EQ(DayOfWeek(36526), 7); // a Saturday
}

TEST(DateTime, FormatsOfEachLanguage)
{
    const TDateTime value = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0);
    struct Case { quint16 locale; const char *shortDate; const char *text; };
    // Each language brings its own order and separators for the date. Only the first uses a
    // 12-hour clock with AM/PM.
    const Case cases[] = {
        {0x0409, "3/5/2024", "3/5/2024 2:07:09 PM"},
        {0x0809, "05/03/2024", "05/03/2024 14:07:09"},
        {0x0414, "05.03.2024", "05.03.2024 14:07:09"},
        {0x041D, "2024-03-05", "2024-03-05 14:07:09"},
        {0x0406, "05-03-2024", "05-03-2024 14:07:09"},
        {0x040B, "5.3.2024", "5.3.2024 14:07:09"},
    };
    for (const Case &c : cases) {
        FormatsScope scope(c.locale);
        EXPECT_EQ(DateToStr(value), c.shortDate) << c.locale;
        EXPECT_EQ(DateTimeToStr(value), c.text) << c.locale;
        // The short date is read back under the same formats it was written with.
        EXPECT_DOUBLE_EQ(StrToDate(c.shortDate), EncodeDate(2024, 3, 5)) << c.locale;
    }
    // With explicit settings, dddd and mmmm give the full weekday and month names, and nn gives
    // the minutes.
    EXPECT_EQ(FormatDateTime("dddd d. mmmm yyyy hh:nn", value, LocaleFormatSettings(0x0414)),
              QString::fromUtf8("tirsdag 5. mars 2024 14:07"));
    // Quoted text is copied as it stands. The first mm gives the month (03), while mm after h
    // gives the minutes (07). am/pm turns the hour 14 into 2 and writes a lowercase pm.
    EXPECT_EQ(FormatDateTime("'Date:' yy/mm/dd h:mm am/pm", value), "Date: 24/03/05 2:07 pm");
}

TEST(DateTime, ValuesOutsideTheYears1To9999NameNoDate)
{
    EXPECT_EQ(DateToStr(EncodeDate(1, 1, 1)), "1/1/0001");
    EXPECT_EQ(DateTimeToStr(EncodeDate(9999, 12, 31) + EncodeTime(23, 59, 59, 999)), "12/31/9999 11:59:59 PM");
    // One day beyond either end of years 1 to 9999, a far negative value, NaN and infinity all
    // raise EConvertError, while the last millisecond of 9999 is still written.
    for (const double value : {EncodeDate(1, 1, 1) - 1, EncodeDate(9999, 12, 31) + 1.0, -4.09529e+134,
                               std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(DateToStr(value), EConvertError) << value;
        EXPECT_THROW(DateTimeToStr(value), EConvertError) << value;
    }
}

TEST(DateTime, ReadingRejectsNonDates)
{
    TDateTime value = 0;
    // 30 February does not exist, so the date is refused even though its form is right.
    EXPECT_FALSE(TryStrToDate("2/30/2024", value));
    EXPECT_FALSE(TryStrToDate("abc", value));
    EXPECT_FALSE(TryStrToDate("05.03.2024", value)); // English (US) separators
    // The 12-hour time with PM is read back as 14:07:09.
    EXPECT_TRUE(TryStrToDateTime("3/5/2024 2:07:09 PM", value));
    EXPECT_DOUBLE_EQ(value, EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0));
    EXPECT_THROW(StrToDate("x"), EConvertError);
}

TEST(Format, DelphiStyleSpecifiers)
{
    struct Case { const char *format; QList<Variant> args; const char *text; };
    // Width right-aligns and a minus left-aligns. A precision on %d pads with zeros, and %x writes
    // capital hex digits. %.1f rounds 2.25 to 2.3, and %n adds thousands separators with two
    // decimals. %.2s cuts the text, and an empty Variant writes nothing. After %0:s, the plain %s
    // takes index 1. %m writes a negative amount in parentheses.
    const QList<Case> cases = {
        {"%s and %d", {Variant("a"), Variant(3)}, "a and 3"},
        {"[%5d][%-5d][%.3d]", {Variant(42), Variant(42), Variant(7)}, "[   42][42   ][007]"},
        {"%x %.4x", {Variant(255), Variant(10)}, "FF 000A"},
        {"%f %.1f %n", {Variant(2.5), Variant(2.25), Variant(1234567.5)}, "2.50 2.3 1,234,567.50"},
        {"%.2s|%s", {Variant("abc"), Variant()}, "ab|"},
        {"%1:s %0:s %s", {Variant("x"), Variant("y")}, "y x y"},
        {"100%%", {}, "100%"},
        {"%g", {Variant(0.5)}, "0.5"},
        {"%m", {Variant(-3.5)}, "($3.50)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Format(c.format, c.args), c.text) << c.format;
}

TEST(Format, MismatchRaisesConvertError)
{
    // An argument of the wrong kind and a missing argument both give the same message.
    const QList<QList<Variant>> bad = {{Variant("x")}, {}};
    for (const auto &args : bad) {
        try {
            Format("%d", args);
            FAIL();
        } catch (const EConvertError &e) {
            EXPECT_EQ(e.Message(), "Format '%d' invalid or incompatible with argument");
        }
    }
    FormatsScope norsk(0x0414);
    // Format follows the process formats, so %.1f writes a comma here.
    EXPECT_EQ(Format("%.1f", {Variant(2.25)}), "2,3");
}
