/*
 * Runs the 2.0 calculation on the fixed golden protocol and compares its formatted results with
 * the expected English and Norwegian texts. The constructor loads every response and each card's
 * reaction-time category into the ZERCalculationTest base, so each test starts from the same data.
 * ExpectGolden calculates once, walks the score, Rorschach value, value and variable tables, and
 * then checks that each absent name is no value at all. Separate tests tie the golden tables to
 * the definition tables row by row and pin the order in which values are filed.
 */
#include "tests/core/zerdefs/ZERCalculationTestSupport.h"
#include "tests/core/zerdefs/ZERv20GoldenProtocol.h"

#include <gtest/gtest.h>

namespace {

class ZERv20Golden : public ZERCalculationTest
{
protected:
    // Card number n takes ReactionTimes[n - 1], so card 1 reads entry 0 and ReactionTimes needs at
    // least CardCount entries.
    ZERv20Golden()
    {
        for (const Golden::TResponseRow &row : Golden::Responses)
            AddResponse(row.Card, row.Type, row.Lines);
        for (int number = 1; number <= CardCount; ++number)
            Card(TCards(number))->SetData(DataKey::ReactionTimeCat, Variant(int(Golden::ReactionTimes[number - 1])));
    }

    template <std::size_t N>
    void ExpectResults(const TZERv20Calculation &calculation, const Golden::TResult (&results)[N], bool norwegian)
    {
        for (const Golden::TResult &result : results)
            EXPECT_EQ(calculation.GetFormattedResult(result.Name), norwegian ? result.Norwegian : result.English)
                << result.Name.toStdString() << (norwegian ? " (Norwegian)" : " (English)");
    }

    // The flag only picks the expected column. The caller must set the matching language first, or
    // every text comparison fails.
    void ExpectGolden(bool norwegian)
    {
        const TZERv20Calculation &calculation = Calculate();
        ExpectResults(calculation, Golden::Scores, norwegian);
        ExpectResults(calculation, Golden::RoValues, norwegian);
        ExpectResults(calculation, Golden::Values, norwegian);
        ExpectResults(calculation, Golden::Variables, norwegian);
        for (const QString &name : Golden::AbsentNames)
            EXPECT_FALSE(calculation.IsValue(name)) << name.toStdString();
    }
};

// The fixture covers every value of the tables and the 86 variables in their order.
TEST_F(ZERv20Golden, FixtureNamesEveryVariableAndValue)
{
    ASSERT_EQ(std::size(Golden::Variables), std::size_t(VariableDefinitionCount));
    for (int row = 0; row < VariableDefinitionCount; ++row)
        EXPECT_EQ(Golden::Variables[row].Name, VariableDefinitions[row].Name) << row;
    ASSERT_EQ(std::size(Golden::Values), std::size_t(ValueDefinitionCount));
    for (int row = 0; row < ValueDefinitionCount; ++row)
        EXPECT_EQ(Golden::Values[row].Name, ValueDefinitions[row].Name) << row;
    // Scores holds the score definitions in their order, followed by 8 further rows. Only the
    // first ScoreDefinitionCount rows are matched against symbols.
    ASSERT_EQ(std::size(Golden::Scores), std::size_t(ScoreDefinitionCount) + 8);
    for (int row = 0; row < ScoreDefinitionCount; ++row)
        EXPECT_EQ(Golden::Scores[row].Name, ScoreDefinitions[row].Symbol) << row;
}

TEST_F(ZERv20Golden, EnglishUS)
{
    SetLanguage(ltEnglishUS);
    ExpectGolden(false);
}

TEST_F(ZERv20Golden, NorskBokmal)
{
    SetLanguage(ltNorskBM);
    ExpectGolden(true);
}

// Values keep their table order: the Rorschach counts and reaction times, the
// per-card localizations and counts of the tabulation, then the post-processing.
TEST_F(ZERv20Golden, ValuesAreFiledInTheOrderOfTheRun)
{
    const TZERv20Calculation &calculation = Calculate();
    QStringList names;
    for (int i = 0; i < calculation.Values()->Count(); ++i)
        names << calculation.Values()->Strings(i);
    // The tail does not follow table order: LocI to LocX come first here, although ValueRows lists
    // them as rows 9 to 18 after M:FM. This is what shows that values are filed in the order of
    // the run.
    const QStringList expectedTail = {"LocI", "LocII", "LocIII", "LocIV", "LocV", "LocVI", "LocVII", "LocVIII",
                                      "LocIX", "LocX", "M.H", "M.Hd", "M.NonH", "GHR", "PHR", "Dys+C'/K",
                                      "M:FM", "M:FM+m", "FC:CF+C", "C':C", "FC:C'+c+K", "EB", "W:M",
                                      "H:(H)+Hd+(Hd)", "H+A:Hd+Ad", "Blends", "EBStyleI", "EBPer",
                                      "CopingStyleI", "H+Hd:(H)+(Hd)", "W:D:Dd", "c-diff:c-vg", "EBStyle",
                                      "CopingStyle"};
    // Keeps mid from getting a negative start when fewer names were filed than the tail holds.
    ASSERT_GE(names.size(), expectedTail.size());
    EXPECT_EQ(names.mid(names.size() - expectedTail.size()), expectedTail);
    EXPECT_EQ(names.first(), "R-Total");
    EXPECT_TRUE(names.contains("RTMissing"));
}

} // namespace
