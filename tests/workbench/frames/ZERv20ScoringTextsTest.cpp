/*
 * Tests the static text helpers of TZERv20ScoringRules without building a widget: PrepareScoring
 * splits a location written together with S, the default and empty scoring texts are checked, and
 * score rows are checked to index the matching symbols in ScoreDefinitions.
 */
#include "workbench/frames/ZERv20ScoringRules.h"

#include <gtest/gtest.h>

namespace {

TEST(ZERv20ScoringTexts, ALocationWrittenTogetherWithSSplitsInTwo)
{
    struct TCase
    {
        const char *Text;
        const char *Prepared;
    };
    // Only the upper-case forms "WS", "DS" and "DdS" split; "ws ds" passes through as it is, and
    // an S already apart stays apart.
    const TCase cases[] = {
        {"WS M Gd H", "W S M Gd H"},
        {"DS F", "D S F"},
        {"DdS F", "Dd S F"},
        {"W S F", "W S F"},
        {"ws ds", "ws ds"},
        {"DdS DS WS", "Dd S D S W S"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(TZERv20ScoringRules::PrepareScoring(c.Text), c.Prepared) << c.Text;
}

TEST(ZERv20ScoringTexts, TheDefaultScoringHoldsOnlyFInTheDeterminantsLine)
{
    // Both texts have seven lines, each ending in CRLF; the default puts F on the second line, the
    // determinants.
    EXPECT_EQ(TZERv20ScoringRules::DefaultScoringText(), "\r\nF\r\n\r\n\r\n\r\n\r\n\r\n");
    EXPECT_EQ(TZERv20ScoringRules::EmptyScoringText(), "\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
}

TEST(ZERv20ScoringTexts, TheScoreRowsNameTheCodesOfTheTable)
{
    struct TCase
    {
        TZERv20ScoreRow Row;
        const char *Symbol;
    };
    // The first code of each category and the codes around the form levels.
    const TCase cases[] = {
        {zsW, "W"},   {zsS, "S"},     {zsF, "F"},       {zsK, "K"},   {zsGd, "Gd"},
        {zsMinus, "÷"}, {zsAmph, "Amph"}, {zsH, "H"},   {zsId, "Id"}, {zsP, "P"},
        {zsAg, "Ag"}, {zsCop, "Cop"}, {zsPer, "Per"},   {zsAlog, "Alog"},
    };
    // A row value indexes ScoreDefinitions directly, so these rows fix the table positions of the
    // first code of each category.
    for (const TCase &c : cases)
        EXPECT_EQ(ScoreDefinitions[c.Row].Symbol, QString::fromUtf8(c.Symbol));
}

} // namespace
