/*
 * Checks how TVariable renders a value in each view format under the English (US) and Norwegian
 * Bokmål number and date settings, and how a calculation formats a ratio of two of its entries.
 * Each case builds a new variable and formats it twice, each time inside its own
 * ZerTest::FormatsScope block. Unassigned values must come out as the soft hyphen, which is also
 * the text of NoResultText.
 */
#include "tests/core/globaldefs/calc/CalculationTestSupport.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Locale identifiers handed to ZerTest::FormatsScope to choose the number and date formats.
const quint16 EnglishUS = 0x0409;
const quint16 NorskBokmal = 0x0414;
const QString SoftHyphen = QString(QChar(0x00AD));
// Norwegian groups thousands with this no-break space where English uses a comma, as in 1 234,6
// against 1,234.6.
const QString NoBreakSpace = QString(QChar(0x00A0));

// One row of the table: the format and the value, then the text expected under each locale.
struct TFormatCase
{
    TViewFormat Format;
    Variant Value;
    QString English;
    QString Norwegian;
};

// Wraps the value in a new variable named X, so no case depends on another.
QString Formatted(TViewFormat format, const Variant &value)
{
    return TVariable("X", format, value).Formatted();
}

// Numbers are rounded half away from zero; the texts stay those of the English (US)
// table while the number and date formats change.
TEST(VariableFormatting, EachViewFormatInEnglishAndNorwegian)
{
    // Percent formats multiply by 100, so 0.256 gives 26 or 25.6. Only the Sign variants append %,
    // and vfPercentSign0 puts a leading space before 5% but none before 50%. A text that cannot be
    // read as a number passes through unchanged, while "1,5" is read as 1.5 only under Norwegian.
    // The whole part of a date value is the day and the fraction is the time, so 0.75 shows as 6
    // PM. vfCurrency gives an empty text in both locales.
    const TFormatCase cases[] = {
        {vfUnformatted, Variant(1234.5), "1234.5", "1234,5"},
        {vfInteger, Variant(3.0), "3", "3"},
        {vfInteger, Variant("abc"), "abc", "abc"},
        {vfFloat1, Variant(1234.56), "1,234.6", "1" + NoBreakSpace + "234,6"},
        {vfFloat2, Variant(0.125), "0.13", "0,13"},
        {vfFloat2, Variant(-0.125), "-0.13", "-0,13"},
        {vfFloat2, Variant("1,5"), "1,5", "1,50"},
        {vfFloat3, Variant(2), "2.000", "2,000"},
        {vfFrac1, Variant(0.25), "0.3", "0,3"},
        {vfFrac2, Variant(1.0 / 3), "0.33", "0,33"},
        {vfFrac3, Variant(0.0005), "0.001", "0,001"},
        {vfPercent0, Variant(0.256), "26", "26"},
        {vfPercent0, Variant(0.05), "5", "5"},
        {vfPercent1, Variant(0.256), "25.6", "25,6"},
        {vfPercent2, Variant(0.05), "5.00", "5,00"},
        {vfPercentSign0, Variant(0.05), " 5%", " 5%"},
        {vfPercentSign0, Variant(0.5), "50%", "50%"},
        {vfPercentSign1, Variant(0.256), "25.6%", "25,6%"},
        {vfPercentSign2, Variant(0.05), "5.00%", "5,00%"},
        {vfLogical, Variant(true), "TRUE", "TRUE"},
        {vfLogical, Variant(0), "FALSE", "FALSE"},
        {vfConfirm, Variant(true), "Yes", "Yes"},
        {vfConfirm, Variant(false), "No", "No"},
        {vfSeconds0, Variant(12.5), "13 sec.", "13 sec."},
        {vfSeconds1, Variant(12.34), "12.3 sec.", "12,3 sec."},
        {vfSeconds2, Variant(1234.5), "1,234.50 sec.", "1" + NoBreakSpace + "234,50 sec."},
        {vfDate, Variant(45000.75), "3/15/2023", "15.03.2023"},
        {vfTime, Variant(0.75), "6:00:00 PM", "18:00:00"},
        {vfTime, Variant(45000.25), "6:00:00 AM", "06:00:00"},
        {vfCurrency, Variant(5), "", ""},
        {vfText, Variant("abc"), "abc", "abc"},
        {vfText, Variant(1.5), "1.5", "1,5"},
        {vfList, Variant("a\r\nb"), "a\r\nb", "a\r\nb"},
        {vfFloat1, Variant("abc"), "abc", "abc"},
        {vfDate, Variant("abc"), "abc", "abc"},
    };
    // The English block closes before the Norwegian scope opens, so the two scopes never overlap.
    for (const TFormatCase &c : cases) {
        {
            ZerTest::FormatsScope english(EnglishUS);
            EXPECT_EQ(Formatted(c.Format, c.Value), c.English) << int(c.Format) << " English";
        }
        ZerTest::FormatsScope norwegian(NorskBokmal);
        EXPECT_EQ(Formatted(c.Format, c.Value), c.Norwegian) << int(c.Format) << " Norwegian";
    }
}

TEST(VariableFormatting, UnassignedIsTheSoftHyphenInEveryFormat)
{
    // Casts every integer from vfUnformatted to vfList to a view format, so each value in that
    // range must be a format the variable accepts.
    for (int format = vfUnformatted; format <= vfList; ++format) {
        TVariable variable("X", TViewFormat(format), Variant());
        EXPECT_TRUE(variable.IsUnassigned());
        EXPECT_EQ(variable.Formatted(), SoftHyphen) << format;
    }
    // The shared no-result text is the same soft hyphen that unassigned variables show.
    EXPECT_EQ(NoResultText, SoftHyphen);
}

// M 3, SumC 4.5, a text "-", a result without value.
std::unique_ptr<TTestCalculation> MakeRatioCalculation()
{
    // Dimensions and ValueRows are filled before Init, so the declaration lists are in place when
    // the calculation initialises.
    auto calculation = std::make_unique<TTestCalculation>();
    // One dimension with the scores M and W, both without an alias. W is never incremented.
    calculation->Dimensions = {{{"M", ""}, {"W", ""}}};
    calculation->ValueRows = {
        {{"SumC", "SumC", 0, vfFloat1}, Variant(4.5)},
        {{"Dash", "Dash", 1, vfText}, Variant("-")},
        {{"None", "None", 2, vfFloat1}, Variant()},
    };
    calculation->Init();
    // Raises M to 3, the left-hand side of most ratio cases.
    calculation->IncrScore("M", 3);
    calculation->Finalize();
    return calculation;
}

TEST(VariableFormatting, FormatRatio)
{
    const auto calculation = MakeRatioCalculation();
    struct TCase
    {
        const char *First;
        const char *Second;
        QString English;
        QString Norwegian;
    };
    // A text operand or a score that was never raised shows as 0 on its side. An entry without a
    // value shows the soft hyphen instead. The number keeps the locale's decimal separator, so 4.5
    // becomes 4,5 in Norwegian.
    const TCase cases[] = {
        {"M", "SumC", "3:4.5", "3:4,5"},
        {"M", "Dash", "3:0", "3:0"},
        {"Dash", "W", "0:0", "0:0"},
        {"M", "None", "3:" + SoftHyphen, "3:" + SoftHyphen},
    };
    for (const TCase &c : cases) {
        {
            ZerTest::FormatsScope english(EnglishUS);
            EXPECT_EQ(calculation->FormatRatio(c.First, c.Second), c.English) << c.First << c.Second;
        }
        ZerTest::FormatsScope norwegian(NorskBokmal);
        EXPECT_EQ(calculation->FormatRatio(c.First, c.Second), c.Norwegian) << c.First << c.Second;
    }
}

} // namespace
