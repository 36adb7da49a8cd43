/*
 * Tests the report functions that TBin registers for RTF templates, calling them by name through
 * the fixture's Call and Walk as a template would. They check the registration and the handler
 * numbering. They check the rows of the responses, scoring, post-Rorschach and calculation-error
 * tables and the reaction time letters in Norwegian. They check the note and diagnosis tests and
 * the report settings. They also check the exceptions raised on empty lists, a missing protocol
 * file or a missing current scoring.
 */
#include "tests/core/bin/BinTestSupport.h"

#include "tests/resources/templates/ReportNames.h"

namespace {

using ReportFunctions = BinTest;

// Entry functions in the column order of the expected rows of the responses table.
const QStringList ResponseEntries = {"ReCard", "ReRT", "ReNum", "ReRot", "ReFree", "ReInquiry", "IsRespScore",
                                     "RespScore"};
// Card, reaction time, number and rotation, then the seven scoring categories in the order Score
// writes them.
const QStringList ScoringEntries = {"ScCard", "ScRT", "ScNum", "ScRot", "ScLoc", "ScDet",
                                    "ScOrg",  "ScCont", "ScPop", "ScAff", "ScCogn"};

TEST_F(ReportFunctions, FortyFunctionsWithoutArgumentsUnderTheirNames)
{
    const QStringList &names = ReportNames::ReportFunctions();
    // The count must equal TBin::ReportFunctionCount, and every listed name must resolve to a
    // function that takes no arguments.
    ASSERT_EQ(FBin->RTFMethods()->Count(), TBin::ReportFunctionCount);
    for (const QString &name : names) {
        const TEkUDF *function = FBin->RTFMethods()->Find(name);
        ASSERT_NE(function, nullptr) << name.toStdString();
        EXPECT_EQ(function->Name, name);
        EXPECT_EQ(function->ArgMinCount, 0);
        EXPECT_EQ(function->ArgMaxCount, 0);
    }
    // The generator uses the same function list. Its True and False texts are what Call and Walk
    // compare against.
    EXPECT_EQ(FBin->RTFGenerator()->UDFList(), FBin->RTFMethods());
    EXPECT_EQ(FBin->RTFGenerator()->TrueValue(), "True");
    EXPECT_EQ(FBin->RTFGenerator()->FalseValue(), "False");
}

// Each handler is the function of its number: "HideData" 1, "ReNum" 13, "RespScore" 40.
TEST_F(ReportFunctions, TheHandlersAnswerAsTheFunctionsOfTheirNumbers)
{
    PrepareReport();
    FBin->SetHideData(true);
    // Calls a handler through a member pointer with a fresh result, bypassing the lookup by name.
    auto direct = [this](void (TBin::*handler)(TEkResult &)) {
        TEkResult result(FBin->RTFGenerator()->TrueValue(), FBin->RTFGenerator()->FalseValue());
        (FBin.get()->*handler)(result);
        return result.Text();
    };
    EXPECT_EQ(direct(&TBin::RTFMethodsFunctions1Calculate), Call("HideData"));
    EXPECT_EQ(direct(&TBin::RTFMethodsFunctions13Calculate), Call("ReNum"));
    EXPECT_EQ(direct(&TBin::RTFMethodsFunctions40Calculate), Call("RespScore"));
    // The first response's seven lines are joined with spaces and the empty categories dropped,
    // giving W F Md A P.
    EXPECT_EQ(Call("RespScore"), "W F Md A P");
}

TEST_F(ReportFunctions, TheResponsesTableShowsEachCardOnTheRowOfItsFirstResponse)
{
    PrepareReport();
    // The card and reaction time appear only on a card's first row. Main responses are numbered
    // across cards, a comment shows "!" and an additional response "+". Upside down reads "V" and
    // left reads "<". Only main responses have a score.
    const QList<QStringList> expected = {
        {"I", "S", "1", "", "Bat", "Wings", "True", "W F Md A P"},
        {"", "", "2", "V", "Two dancers", "Here", "True", "D M.FC Gd H,Obj P AgC"},
        // a comment opens card II, which has no reaction time
        {"II", "", "!", "", "Hm, difficult", "", "False", ""},
        {"", "", "3", "<", "Red butterfly", "", "True", "D FC Md A Dv"},
        {"III", "L", "!", "", "Strange", "", "False", ""},
        {"", "", "4", "", "Two waiters", "", "True", "D M Md H P"},
        {"", "", "+", "", "And a bow", "", "False", ""},
    };
    EXPECT_EQ(Walk("IsReResponses", ResponseEntries, "IncReResponse"), expected);
    // After the last row the loop test stays False.
    EXPECT_EQ(Call("IsReResponses"), "False");
}

TEST_F(ReportFunctions, TheScoringTableShowsEachCardOnTheRowOfItsFirstMainResponse)
{
    PrepareReport();
    // Only scored main responses appear. Card II opens on "Red butterfly" because its comment is
    // skipped, and the numbers match the responses table.
    const QList<QStringList> expected = {
        {"I", "S", "1", "", "W", "F", "Md", "A", "P", "", ""},
        {"", "", "2", "V", "D", "M.FC", "Gd", "H,Obj", "P", "AgC", ""},
        {"II", "", "3", "<", "D", "FC", "Md", "A", "", "", "Dv"},
        {"III", "L", "4", "", "D", "M", "Md", "H", "P", "", ""},
    };
    EXPECT_EQ(Walk("IsScResponses", ScoringEntries, "IncScResponse"), expected);
}

TEST_F(ReportFunctions, InNorwegianAShortReactionTimeReadsK)
{
    // The language is set before PrepareReport. Three steps move from card I's first response to
    // card III's, whose long reaction time reads "L".
    FBin->SetLanguageType(ltNorskBM);
    PrepareReport();
    EXPECT_EQ(Call("ReRT"), "K");
    EXPECT_EQ(Call("ScRT"), "K");
    Call("IncScResponse");
    Call("IncScResponse");
    Call("IncScResponse");
    EXPECT_EQ(Call("ScRT"), "L");
}

TEST_F(ReportFunctions, PostRorschachResponsesWithTheirQuestionsAndCards)
{
    PrepareReport();
    EXPECT_EQ(Call("IsPostRorschach"), "True");
    // The card set is written as numerals joined by ", ", such as "I, V".
    const QList<QStringList> expected = {{"Liked best?", "I, V", "The bat"}, {"Liked least?", "IV", "The giant"}};
    EXPECT_EQ(Walk("IsPRResponses", {"PRQuestion", "PRCards", "PRResponse"}, "IncPrResponse"), expected);
}

TEST_F(ReportFunctions, AProtocolWithoutPostRorschachResponsesShowsNone)
{
    // Index 0 is deleted twice because the remaining response shifts down into it.
    FProtocol->DeletePRResponse(0);
    FProtocol->DeletePRResponse(0);
    PrepareReport();
    EXPECT_EQ(Call("IsPRResponses"), "False");
    EXPECT_EQ(Call("IsPostRorschach"), "False");
}

TEST_F(ReportFunctions, NotesDiagnosisAndImpressionOnlyWhenPresent)
{
    PrepareReport();
    EXPECT_EQ(Call("HideData"), "False");
    EXPECT_EQ(Call("IsPersonNote"), "True");
    EXPECT_EQ(Call("IsDiagnosis"), "True");
    EXPECT_EQ(Call("IsImpression"), "False");
    EXPECT_EQ(Call("IsScoringNote"), "False");

    FBin->SetHideData(true);
    // With an empty code, diagnosis system 2 still makes IsDiagnosis True, while system 0 makes it
    // False.
    FFile->Person()->SetData("Note", "");
    FSession->SetData("DiagnosisCode", "");
    FSession->SetData("DiagnosisSystem", 2);
    FSession->SetData("Note", "Calm");
    FScoring->SetData("Note", "Second opinion");
    EXPECT_EQ(Call("HideData"), "True");
    EXPECT_EQ(Call("IsPersonNote"), "False");
    EXPECT_EQ(Call("IsDiagnosis"), "True");
    EXPECT_EQ(Call("IsImpression"), "True");
    EXPECT_EQ(Call("IsScoringNote"), "True");

    FSession->SetData("DiagnosisSystem", 0);
    EXPECT_EQ(Call("IsDiagnosis"), "False");
}

TEST_F(ReportFunctions, AFailedCalculationShowsItsErrorLines)
{
    // A calculation that succeeds, with no error lines.
    PrepareReport(true);
    EXPECT_EQ(Call("IsCalculated"), "True");
    EXPECT_EQ(Call("IsCalcErrorPoints"), "False");

    // The second call replaces both lists with new ones. The failing calculation's
    // ECalcTooFewResponses is caught inside PrepareReport.
    PrepareReport(false, {"    I, 1  - No scoring", "  III, 4  - Incomplete scoring: D"});
    EXPECT_EQ(Call("IsCalculated"), "False");
    const QList<QStringList> expected = {{"    I, 1  - No scoring"}, {"  III, 4  - Incomplete scoring: D"}};
    EXPECT_EQ(Walk("IsCalcErrorPoints", {"CalcErrorPoint"}, "IncCalcErrorPoint"), expected);
    // the parser stays for the scoring table
    EXPECT_EQ(Call("ScCard"), "I");
}

TEST_F(ReportFunctions, PageBreakAndLimitedCalculationFollowTheSettings)
{
    // The fixture installs FSettings, whose two flags start false.
    EXPECT_EQ(Call("IsPageBreak"), "False");
    EXPECT_EQ(Call("IsLimitedCalc"), "False");
    FSettings.PageBreak = true;
    EXPECT_EQ(Call("IsPageBreak"), "True");
    EXPECT_EQ(Call("IsLimitedCalc"), "False");
    FSettings.LimitCalc = true;
    EXPECT_EQ(Call("IsLimitedCalc"), "True");
    // With no settings object, IsPageBreak reads False.
    FBin->SetReportSettings(nullptr);
    EXPECT_EQ(Call("IsPageBreak"), "False");
}

// Entry functions read without their loop test raise the item lists' errors.
TEST_F(ReportFunctions, ReadingAnEmptyListRaisesInsteadOfShowingNothing)
{
    // No lists have been set yet, so the loop tests answer False while the entry functions throw.
    EXPECT_EQ(Call("IsReResponses"), "False");
    EXPECT_EQ(Call("IsCalcErrorPoints"), "False");
    EXPECT_THROW(Call("ReFree"), Exception);
    EXPECT_THROW(Call("CalcErrorPoint"), Exception);
    // no parser before a calculation
    EXPECT_THROW(Call("ScLoc"), Exception);

    FBin->SetProtocolFile(nullptr);
    EXPECT_THROW(Call("IsPersonNote"), Exception);
}

// Without a protocol file a function raises the data module's clear error instead of crashing.
TEST_F(ReportFunctions, WithoutAProtocolFileAFunctionRaisesAClearError)
{
    FBin->SetProtocolFile(nullptr);
    // Each function must throw an Exception with this message prefix. A function that returns is
    // reported with ADD_FAILURE, and the loop goes on.
    for (const char *name : {"IsPersonNote", "IsDiagnosis", "ScLoc"}) {
        try {
            Call(name);
            ADD_FAILURE() << name << " answered without a file";
        } catch (const Exception &error) {
            EXPECT_TRUE(error.Message().startsWith("No protocol file is open")) << name << ": "
                                                                               << error.Message().toStdString();
        }
    }
}

// Without a current scoring a function of the scoring raises the other clear error.
TEST_F(ReportFunctions, WithoutACurrentScoringAScoringFunctionRaisesAClearError)
{
    // Adding a scoring and deleting the current one leaves none current, and the assert guards
    // that premise.
    FFile->NewScoring(FSession);
    FFile->DeleteScoring(ZERSystemId, FFile->CurrentScoring()->Id());
    ASSERT_EQ(FFile->CurrentScoring(), nullptr);
    for (const char *name : {"IsScoringNote", "IsScResponses", "IsCalculated"}) {
        try {
            Call(name);
            ADD_FAILURE() << name << " answered without a scoring";
        } catch (const Exception &error) {
            EXPECT_TRUE(error.Message().startsWith("The protocol file has no current scoring"))
                << name << ": " << error.Message().toStdString();
        }
    }
}

} // namespace
