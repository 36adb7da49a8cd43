#include "tests/core/zerdefs/ZERCalculationTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Six main responses on cards I to VI; the first is the one under test.
const QStringList Filler = Scored("D", "F", "A");

// --- styles --------------------------------------------------------------------------

struct TStyleCase
{
    float EA;
    float SumC;
    int M;
    double FPercent;
    Variant EBStyleI;
    Variant EBPer;
    int Coping;
};

TEST(ZERStyles, ThresholdsAreExact)
{
    const Variant none;
    const TStyleCase cases[] = {
        // below EA 4.0 no EB style; only F% above 0.5 gives a coping style
        {3.9f, 0.9f, 3, 0.4, none, none, 0},
        {3.9f, 0.9f, 3, 0.6, none, none, 1},
        // EA exactly 4.0 takes part: 3 >= 2.0 x 1, EBPer 3.0 pervasive
        {4.0f, 1.0f, 3, 0.2, 1, 3.0, 2},
        {4.0f, 0.0f, 4, 0.2, 1, none, 0}, // introversive without SumC: no EBPer
        // EA 6, M 5, SumC 2: 5 >= 4, EBPer exactly 2.5 is pervasive
        {6.0f, 2.0f, 5, 0.2, 1, 2.5, 2},
        {6.5f, 2.5f, 5, 0.2, 1, 2.0, 3},
        // EA exactly 10 keeps the margin 2.0: 7 >= 6 introversive, 7/3 = 2.3
        {10.0f, 3.0f, 7, 0.2, 1, 2.3, 3},
        // above 10 the margin is 2.5: 7 < 8.75 and 17.5 > 3.5 ambitent
        {10.5f, 3.5f, 7, 0.2, 2, none, 4},
        {12.0f, 4.0f, 8, 0.2, 2, none, 4},
        {12.0f, 3.0f, 9, 0.2, 1, 3.0, 2},
        // extratensive: EBPer SumC / M
        {6.0f, 5.0f, 1, 0.2, 3, 5.0, 6},
        {7.0f, 5.0f, 2, 0.2, 3, 2.5, 6},
        {6.5f, 4.5f, 2, 0.2, 3, 2.3, 5}, // 2.25 rounded half away from zero
        {12.5f, 10.5f, 2, 0.2, 3, 5.3, 6}, // 5.25 rounded half away from zero
        {6.0f, 6.0f, 0, 0.2, 3, none, 0},
        // F% exactly 0.5 is not avoidant, 0.6 is, whatever the EB style
        {6.0f, 2.0f, 5, 0.5, 1, 2.5, 2},
        {6.0f, 2.0f, 5, 0.6, 1, 2.5, 1},
        {12.0f, 4.0f, 8, 0.6, 2, none, 1},
        {6.0f, 5.0f, 1, 0.6, 3, 5.0, 1},
    };
    for (const TStyleCase &c : cases) {
        const TZERStyles styles = ZERStyles(c.EA, c.SumC, c.M, c.FPercent);
        const std::string label = "EA " + std::to_string(c.EA) + " SumC " + std::to_string(c.SumC) + " M "
                                  + std::to_string(c.M) + " F% " + std::to_string(c.FPercent);
        EXPECT_EQ(styles.EBStyleI.IsEmpty(), c.EBStyleI.IsEmpty()) << label;
        if (!c.EBStyleI.IsEmpty()) {
            EXPECT_EQ(styles.EBStyleI.ToInt(), c.EBStyleI.ToInt()) << label;
        }
        EXPECT_EQ(styles.EBPer.IsEmpty(), c.EBPer.IsEmpty()) << label;
        if (!c.EBPer.IsEmpty()) {
            EXPECT_DOUBLE_EQ(styles.EBPer.ToDouble(), c.EBPer.ToDouble()) << label;
        }
        EXPECT_EQ(styles.CopingStyleI, c.Coping) << label;
    }
}

class ZERv20Calculation : public ZERCalculationTest
{
};

// Six pure form responses: EA 0, no EB style, F% 1.0 avoidant.
TEST_F(ZERv20Calculation, NoStyleBelowEA4ButAvoidantAboveFPercentHalf)
{
    AddScoredPerCard({Filler, Filler, Filler, Filler, Filler, Filler});
    const TZERv20Calculation &calculation = Calculate();
    EXPECT_EQ(calculation.GetFormattedResult("EBStyle"), "ebsNone");
    EXPECT_EQ(calculation.GetFormattedResult("CopingStyle"), "cosAvoidant");
    EXPECT_EQ(calculation.GetFormattedResult("CopingStyleI"), "1");
    EXPECT_TRUE(calculation.GetVariable("EBStyleI")->IsUnassigned());
    EXPECT_EQ(calculation.GetFormattedResult("EBPer"), SoftHyphen);
    EXPECT_EQ(calculation.GetFormattedResult("Lambda"), SoftHyphen); // F/(R-F) = 6/0
}

// M 3 and SumC 4.5 (three CF and one FC); F 2 of 6 keeps F% below the half.
TEST_F(ZERv20Calculation, EBIsTheTextOfMAndTheFormattedSumC)
{
    AddScoredPerCard({Scored("W", "M", "H"), Scored("W", "M", "H"), Scored("W", "M.FC", "H"),
                      Scored("D", "CF", "Nat"), Scored("D", "CF", "Nat"), Scored("D", "CF", "Nat"),
                      Filler, Filler});
    SetLanguage(ltEnglishUS);
    EXPECT_EQ(Calculate().GetFormattedResult("EB"), "3:3.5");
    SetLanguage(ltNorskBM);
    const TZERv20Calculation &calculation = Calculate();
    EXPECT_EQ(calculation.GetFormattedResult("EB"), "3:3,5");
    // EA 6.5, 3 < 2.0 x 3.5 and 6 > 3.5: ambitent
    EXPECT_EQ(calculation.GetFormattedResult("EBStyle"), "ebsAmbitent");
    EXPECT_EQ(calculation.GetFormattedResult("CopingStyle"), "cosAmbitent");
}

// --- tabulation ----------------------------------------------------------------------

TEST_F(ZERv20Calculation, LocalizationsWAndDdSOnCardIII)
{
    for (TCards card : {TCards::I, TCards::II, TCards::IV, TCards::V, TCards::VI})
        AddResponse(card, rtResponse, Filler);
    AddResponse(TCards::III, rtResponse, Scored("W", "F", "A"));
    AddResponse(TCards::III, rtResponse, {"DdS", "F", "Md", "A", "", "", ""});
    const TZERv20Calculation &calculation = Calculate();
    EXPECT_EQ(calculation.GetFormattedResult("LocIII"), "W.DdS");
    EXPECT_EQ(calculation.GetFormattedResult("LocI"), "D");
    EXPECT_EQ(calculation.GetFormattedResult("LocVII"), "");
    // "DdS" counts Dd and S apart, at the response's form level
    EXPECT_EQ(calculation.GetScore("Dd|Md"), 1);
    EXPECT_EQ(calculation.GetScore("S|Md"), 1);
    EXPECT_EQ(calculation.GetScore("D"), 5);
}

// A blend and a response with M: every code counted once at the form level.
TEST_F(ZERv20Calculation, EveryCodeCountsAtTheFormLevel)
{
    AddScoredPerCard({Scored("W", "M", "H"), Scored("W", "M.FC", "H"), Filler, Filler, Filler, Filler});
    const TZERv20Calculation &calculation = Calculate();
    EXPECT_EQ(calculation.GetScore("M|Gd"), 2);
    EXPECT_EQ(calculation.GetScore("FC|Gd"), 1);
    EXPECT_EQ(calculation.GetScore("H|Gd"), 2);
    EXPECT_EQ(calculation.GetScore("Gd|Gd"), 6);
    EXPECT_EQ(calculation.GetScore("Gd"), 6);
    EXPECT_EQ(calculation.GetFormattedResult("Blends"), "M.FC");
}

// Human movement and morbid shading find their codes between blanks, "," and "."
// alike: in a blend, among several contents, among several affects.
TEST_F(ZERv20Calculation, HumanMovementAndMorbidShadingReadBlendsAndLists)
{
    const struct
    {
        QStringList Lines;
        int MH, MHd, MNonH, DysCK;
    } cases[] = {
        {Scored("W", "M", "H"), 1, 0, 0, 0},
        {Scored("W", "M.FC", "H,Obj"), 1, 0, 0, 0},
        {Scored("W", "FC.M", "Obj,H"), 1, 0, 0, 0},
        {Scored("W", "M", "Hd"), 0, 1, 1, 0},
        {Scored("W", "M.K", "A,Hd"), 0, 1, 1, 0},
        {Scored("W", "M", "(H)"), 0, 0, 1, 0},   // (H) is not the code H
        {Scored("W", "M", "(Hd)"), 0, 0, 1, 0},
        {Scored("W", "FM", "H"), 0, 0, 0, 0},    // FM is not M
        {Scored("W", "K", "A", "Dys"), 0, 0, 0, 1},
        {Scored("W", "K", "A", "Ag,Dys"), 0, 0, 0, 1},
        {Scored("W", "FM.C'", "A", "Dys,AgC"), 0, 0, 0, 1},
        {Scored("W", "c", "A", "Dys"), 0, 0, 0, 0}, // c is not C'
        {Scored("W", "K", "A", "AgC"), 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        ClearResponses();
        AddScoredPerCard({c.Lines, Filler, Filler, Filler, Filler, Filler});
        const TZERv20Calculation &calculation = Calculate();
        const std::string label = c.Lines.join(u'/').toStdString();
        EXPECT_EQ(calculation.GetValue("M.H").ToInt(), c.MH) << label;
        EXPECT_EQ(calculation.GetValue("M.Hd").ToInt(), c.MHd) << label;
        EXPECT_EQ(calculation.GetValue("M.NonH").ToInt(), c.MNonH) << label;
        EXPECT_EQ(calculation.GetValue("Dys+C'/K").ToInt(), c.DysCK) << label;
    }
}

// Every response with human movement is either M.H or M.NonH, whether its M stands
// alone or in a blend and whatever contents go with it: M.H + M.NonH is the number of
// main responses whose determinants hold the code M (the M of the tables).
TEST_F(ZERv20Calculation, HumanMovementSplitsIntoHAndNonHForBlendsAndSingleCodes)
{
    const QList<QStringList> protocols[] = {
        {Scored("W", "M", "H"), Scored("D", "M.FC", "H,Obj"), Scored("D", "FC.M", "Obj,Hd"),
         Scored("W", "M.K", "(H)"), Scored("D", "FM.m", "A"), Filler},
        {Scored("W", "M.FC", "H"), Scored("W", "CF.M", "A,(Hd)"), Scored("D", "m.M.C'", "Hd,H"),
         Scored("D", "M", "Obj"), Scored("D", "FM", "H"), Scored("W", "FC", "H"), Filler},
        {Scored("W", "M.FC.K", "Nat,H,Obj"), Scored("D", "M", "Hd,A"), Filler, Filler, Filler, Filler},
        {Filler, Filler, Filler, Filler, Filler, Filler},
    };
    for (const QList<QStringList> &responses : protocols) {
        ClearResponses();
        int withM = 0;
        int number = 1;
        for (const QStringList &lines : responses) {
            AddResponse(TCards(number++), rtResponse, lines);
            if (lines.at(1).split(u'.').contains(QStringLiteral("M")))
                ++withM;
        }
        const TZERv20Calculation &calculation = Calculate();
        QStringList determinants;
        for (const QStringList &lines : responses)
            determinants << lines.at(1);
        const std::string label = determinants.join(u' ').toStdString();
        EXPECT_EQ(calculation.GetValue("M.H").ToInt() + calculation.GetValue("M.NonH").ToInt(), withM) << label;
        EXPECT_EQ(calculation.GetScore("M"), withM) << label;
    }
}

TEST(ZERv20CategoryCodes, ACodeIsAWordBetweenBlanksCommasAndPoints)
{
    EXPECT_TRUE(CategoryHasCode("M", "M"));
    EXPECT_TRUE(CategoryHasCode("M.FC", "M"));
    EXPECT_TRUE(CategoryHasCode("FC.M", "M"));
    EXPECT_TRUE(CategoryHasCode("H,Obj", "H"));
    EXPECT_TRUE(CategoryHasCode("A H", "H"));
    EXPECT_TRUE(CategoryHasCode("Ag,Dys", "Dys"));
    EXPECT_TRUE(CategoryHasCode("FM.C'", "C'"));
    EXPECT_FALSE(CategoryHasCode("FM", "M"));
    EXPECT_FALSE(CategoryHasCode("(H)", "H"));
    EXPECT_FALSE(CategoryHasCode("Hd", "H"));
    EXPECT_FALSE(CategoryHasCode("", "H"));
}

// --- reaction times ------------------------------------------------------------------

class ZERv20ReactionTimes : public ZERCalculationTest
{
protected:
    ZERv20ReactionTimes() { AddScoredPerCard({Filler, Filler, Filler, Filler, Filler, Filler}); }
    void SetReactionTimes(const QList<TReactionTimeType> &categories)
    {
        for (int number = 1; number <= CardCount; ++number)
            Card(TCards(number))->SetData(DataKey::ReactionTimeCat, Variant(int(categories.value(number - 1))));
    }
};

// Cards I and III without a category; 1 + 2 + 3 x 6 = 21 over eight cards, 2.625.
TEST_F(ZERv20ReactionTimes, TruncatedMeanAndTheMissingCards)
{
    SetReactionTimes({ratNotReg, ratShort, ratNotReg, ratMiddle, ratLong, ratLong, ratLong, ratLong, ratLong,
                      ratLong});
    const TZERv20Calculation &calculation = Calculate();
    EXPECT_EQ(calculation.GetFormattedResult("RTCat"), "2");
    EXPECT_EQ(calculation.GetFormattedResult("RTMissing"), "(Missing: I, III)");
    EXPECT_EQ(calculation.GetFormattedResult("RTII"), "1");
    EXPECT_EQ(calculation.GetFormattedResult("RTX"), "3");
    EXPECT_FALSE(calculation.IsValue("RTI"));
    EXPECT_FALSE(calculation.IsValue("RTIII"));
    EXPECT_FALSE(calculation.IsValue("RTSec"));
}

TEST_F(ZERv20ReactionTimes, NoCardRegistered)
{
    const TZERv20Calculation &calculation = Calculate();
    EXPECT_TRUE(calculation.GetVariable("RTCat")->IsUnassigned());
    EXPECT_EQ(calculation.GetFormattedResult("RTMissing"), "(Missing: All)");
    SetLanguage(ltNorskBM);
    EXPECT_EQ(Calculate().GetFormattedResult("RTMissing"), "(Mangler: Alle)");
}

TEST_F(ZERv20ReactionTimes, AllCardsRegisteredLeaveNoMissingText)
{
    SetReactionTimes({ratXtraLong, ratXtraLong, ratXtraLong, ratXtraLong, ratXtraLong, ratXtraLong, ratXtraLong,
                      ratXtraLong, ratXtraLong, ratShort});
    const TZERv20Calculation &calculation = Calculate();
    EXPECT_EQ(calculation.GetFormattedResult("RTCat"), "3"); // 37 / 10
    EXPECT_FALSE(calculation.IsValue("RTMissing"));
}

// --- failures ------------------------------------------------------------------------

TEST_F(ZERv20Calculation, AScoringItemOfAnotherSystemIsRefused)
{
    AddScoredPerCard({Filler, Filler, Filler, Filler, Filler});
    Card(TCards::VI)->AddResponse(rtResponse, rotNone)->AddScoringItem(
        FScoring, new TZERv1xScoringItem(sscResponse, ScoringText(Filler)));
    EXPECT_EQ(CalculationError(), "Scoring item is not Rorschach v2.0\r\nFunc: DoTabulateItem\r\n");
    EXPECT_FALSE(FScoring->Calculated());
}

TEST_F(ZERv20Calculation, ACodeOutsideTheScoreTableFailsTheCalculation)
{
    AddScoredPerCard({Filler, Filler, Filler, Filler, Filler, Scored("W", "F", "Xyz")});
    EXPECT_EQ(CalculationError(), "Score Xyz not found in dimension 1\r\nFunc: ScorePos\r\n");
}

TEST_F(ZERv20Calculation, TooFewResponsesComputeNothing)
{
    AddScoredPerCard({Filler, Filler, Filler, Filler, Filler});
    EXPECT_EQ(CalculationError(), "Only 5 responses are registrered, and the calculation will not be valid");
}

} // namespace

namespace {

TEST(ZERv20ScoringCategories, AllSevenLinesAtOnce)
{
    const TZERv20ScoringItem item(sscResponse, "WS\r\nM.FC\r\nGd\r\nH,Obj\r\nP\r\nAgC\r\n\r\n");
    EXPECT_EQ(item.Categories(), QStringList({"WS", "M.FC", "Gd", "H,Obj", "P", "AgC", ""}));
    const TZERv20ScoringItem shortItem(sscResponse, "W\r\nF\r\nGd\r\n");
    try {
        shortItem.Categories();
        FAIL() << "no error";
    } catch (const EListError &error) {
        EXPECT_EQ(error.Message(), "List index out of bounds (6)");
    }
}

} // namespace
