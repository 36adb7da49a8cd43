/*
 * Drives TReportRun over a sample protocol and checks what it puts into the RTF generator. The
 * data variables are checked first, then the calculated variables against both the calculation and
 * the golden protocol's hand-worked results. The reports are checked through an external listing
 * template, through each report kind, and in Norwegian print layout. Further cases cover a partly
 * scored protocol, an empty one, a second run and the card limit across runs. A clash while adding
 * variables and an unknown variable name are also tried. Tests that stop after PrepareVariables or
 * FillDocuments call InvalidateResults themselves, since only Execute is checked to leave no
 * variables behind.
 */
#include "tests/workbench/reports/ReportTestSupport.h"

#include "tests/core/bin/ReportLayout.h"
#include "tests/resources/templates/ReportNames.h"

#include <QPrinter>

namespace {

// The variable list comes before the detail list. This order is the one the listing template and
// the expected text both follow.
QStringList BothReportLists()
{
    return QStringList(ReportVariableNames.begin(), ReportVariableNames.end())
        + QStringList(ReportDetailNames.begin(), ReportDetailNames.end());
}

// These two names have their label and value passed through TranslateRoCode, so "ebsIntroversive"
// shows as "Introversive".
bool IsStyle(const QString &name)
{
    return name == "EBStyle" || name == "CopingStyle";
}

// A template that lists every calculated variable as a line "label=value".
QByteArray ListingTemplate(const TZERv20Calculation &calculation)
{
    // In RTF a doubled backslash is a literal backslash. The generator therefore sees
    // backslash-delimited fields: a condition on IsCalculated, then one "labelTi=value" paragraph
    // for each variable, and the error message in the else branch.
    QByteArray rtf = "{\\rtf1\\ansi \\\\If(IsCalculated())\\\\";
    for (const QString &name : BothReportLists()) {
        // Fields are named by the variable's alias, not its name. The alias plus "Ti" yields the
        // name itself, so each listed line reads "name=value".
        const QByteArray alias = calculation.GetVariable(name)->Alias().toLatin1();
        rtf += "\\\\" + alias + "Ti\\\\=\\\\" + alias + "\\\\\\par ";
    }
    return rtf + "\\\\Else\\\\\\\\CalcErrorMessage\\\\\\\\EndIf\\\\}";
}

TEST_F(ReportRunTest, PutsInEveryDataVariableThatTheTemplatesUse)
{
    // Only the lists and the data variables are set up here; with no calculation run, no
    // calculated variable may be present.
    Run().NewReportLists();
    Run().SetReportVariables();
    QStringList missing;
    for (const QString &name : ReportNames::DataVariables())
        if (!Generator().FindVariable(name))
            missing << name;
    EXPECT_EQ(missing, QStringList());
    // Matching the count as well shows that no variable outside the data list is added.
    EXPECT_EQ(Generator().VariableCount(), ReportNames::DataVariables().size());
}

TEST_F(ReportRunTest, DataVariablesShowTheFileAndTheWindow)
{
    File().Person()->SetData(DataKey::RefNo, "AB-12/3");
    File().Person()->SetData(DataKey::Age, 34);
    File().CurrentSession()->SetData(DataKey::DateStr, "10/3/2026");
    File().CurrentSession()->SetData(DataKey::Place, QString::fromUtf8("Tromsø"));
    File().CurrentSession()->SetData(DataKey::DiagnosisSystem, 36);
    File().CurrentSession()->SetData(DataKey::Administrator, "Kari");
    // A duration of 0.03125 of a day is 45 minutes, which is shown as "0:45:00".
    File().CurrentProtocol()->SetData(DataKey::Duration, 0.03125);
    File().CurrentScoring()->SetData(DataKey::DateStr, "10/5/2026");
    File().CurrentScoring()->SetData(DataKey::ScoredBy, "Ola");
    Run().NewReportLists();
    Run().SetReportVariables();

    // Entries ending in "Ti" are labels, taken from the form's texts and field captions; the
    // others are the values set above or what the form's boxes show.
    const std::pair<const char *, const char *> expected[] = {
        {"ZERProgram", "ZER-Program 2.2.0.0"},
        {"Hidden", "(Hidden)"},
        {"NoteTi", "Note"},
        {"DateTi", "Date"},
        {"Variables", "Variables"},
        {"Extended", "Extended variable set"},
        {"CalcErrorMessage", ""},
        {"Person", "Person"},
        {"RefNoTi", "Ref.No."},
        {"RefNo", "AB-12/3"},
        {"RecodedTi", "Recoded As"},
        {"Recoded", ""},
        {"AgeTi", "Age"},
        {"Age", "34"},
        {"GenderTi", "Gender"},
        {"Gender", "Woman"},
        {"PersonNote", "note"},
        {"SessionName", "Session1 (Default)"},
        {"SessionDate", "10/3/2026"},
        {"PlaceTi", "Place"},
        {"Place", "Tromsø"},
        {"DiagnosisSystemTi", "Diagnosis System"},
        {"DiagnosisSystem", "ICD-10\r\nDSM-IV"},
        {"DiagnosisNoteTi", "Diagnosis Codes and Notes"},
        {"DiagnosisNote", "code"},
        {"ImpressionNoteTi", "General Impression and Notes"},
        {"ImpressionNote", "impression"},
        {"Protocol", "Protocol"},
        {"ProtocolLo", "protocol"},
        {"DurationTi", "Duration"},
        {"Duration", "0:45:00"}, // h:nn:ss, not a time of day ("12:45:00 AM")
        {"InstructionTi", "Instruction"},
        {"Instruction", "Long"},
        {"AdministratorTi", "Administrator"},
        {"Administrator", "Kari"},
        {"Responses", "Responses"},
        {"CardTi", "Crd"},
        {"NumTi", "No"},
        {"XRTTi", "RT"},
        {"RotTi", "Rot"},
        {"FreeTi", "Free phase"},
        {"InquiryTi", "Inquiry"},
        {"Scoring", "Scoring"},
        {"ScoringName", "Original (Default)"},
        {"ScoringDate", "10/5/2026"},
        {"ScoredByTi", "Scored By"},
        {"ScoredBy", "Ola"},
        {"ScoringTypeTi", "Scoring type"},
        {"ScoringType", "Original"},
        {"ScoringNote", "note"},
        {"LocTi", "Column 3"},
        {"CognTi", "Column 9"},
        {"StructureTi", "Structural Summary"},
        {"OrgLevTi", "Organizational Level"},
        {"DysToleranceTi", "Tolerance for Dysphoric Affect"},
        {"DefenseAdjustmentTi", "Defense Adjustment"},
    };
    for (const auto &[name, text] : expected)
        EXPECT_EQ(Variable(name), QString::fromUtf8(text)) << name;

    // every response of cards I to X in order, the post-Rorschach walk at its start
    const TItemList *responses = Bin().ResponseList();
    ASSERT_EQ(responses->Count(), int(std::size(Golden::Responses)));
    EXPECT_EQ(responses->GetItem(0)->KeyAsString(), "1");
    // Objects(0) belongs to the post-Rorschach entry keyed "1". The card responses follow, so
    // index 1 is card I's response 1 and index 10 is card X's response 2.
    EXPECT_EQ(responses->Objects(1), File().CurrentProtocol()->GetCard(TCards::I)->GetResponse(1));
    EXPECT_EQ(responses->Objects(10), File().CurrentProtocol()->GetCard(TCards::X)->GetResponse(2));
    EXPECT_FALSE(File().CurrentProtocol()->IsLastPRResponse());
}

TEST_F(ReportRunTest, ValuesTheFileLacksShowAsNotRegistered)
{
    Run().NewReportLists();
    Run().SetReportVariables();
    // A fresh sample sets none of these values, so each shows the form's NotRegisteredItem in
    // parentheses.
    for (const char *name : {"Age", "SessionDate", "DiagnosisSystem", "Duration", "ScoringDate", "ScoredBy"})
        EXPECT_EQ(Variable(name), "(Not Registered)") << name;
}

// Every label and value of both report lists, against the calculation and against the
// hand-worked results of the golden protocol.
TEST_F(ReportRunTest, EveryCalculatedValueIsTheCalculations)
{
    // The order matters: the lists and the data variables come first, then the calculation, and
    // only then the calculated variables that read from it.
    Run().NewReportLists();
    Run().SetReportVariables();
    Run().Calculate();
    Run().AddCalculatedReportVariables();
    const TZERv20Calculation &calculation = Run().Calculation();
    for (const QString &name : BothReportLists()) {
        const QString alias = calculation.GetVariable(name)->Alias();
        const QString value = calculation.GetFormattedResult(name);
        // A style's label is its translated name, and its value is the translated result:
        // "ebsIntroversive" becomes "Introversive".
        EXPECT_EQ(Variable(alias + "Ti"), IsStyle(name) ? Bin().TranslateRoCode(name) : name);
        EXPECT_EQ(Variable(alias), IsStyle(name) ? Bin().TranslateRoCode(value) : value) << name.toStdString();
    }
    EXPECT_EQ(Variable("EBStyle"), "Introversive");
    EXPECT_EQ(Variable("CopingStyleTi"), "Coping Style");

    int handWorked = 0;
    // Only golden results that appear in the report lists and are not styles are compared. Styles
    // show translated text, which the golden English values do not match.
    const auto compare = [&](const auto &table) {
        for (const Golden::TResult &result : table)
            if (BothReportLists().contains(result.Name) && !IsStyle(result.Name)) {
                EXPECT_EQ(Variable(calculation.GetVariable(result.Name)->Alias()), result.English)
                    << result.Name.toStdString();
                ++handWorked;
            }
    };
    compare(Golden::Scores);
    compare(Golden::RoValues);
    compare(Golden::Variables);
    // At least 100 compared values show that the golden tables really overlap the report lists.
    EXPECT_GE(handWorked, 100);
    EXPECT_EQ(Variable("RTCatTi"), "RT");
    EXPECT_EQ(Variable("RTCat"), "Middle");
    // With the default settings no card limit applies, so no exclusion note is shown.
    EXPECT_EQ(Variable("LimitedCalc"), "");
    EXPECT_EQ(Generator().VariableCount(),
              ReportNames::DataVariables().size() + ReportNames::CalculatedVariables().size());
}

// The whole run through a template of the user's that lists every value.
TEST_F(ReportRunTest, AnExternalTemplateShowsEveryCalculatedValue)
{
    // Calculating first lets the expected values and the template's aliases come from the same
    // calculation that Execute will use.
    Run().Calculate();
    QStringList expected;
    for (const QString &name : BothReportLists()) {
        const QString value = Run().Calculation().GetFormattedResult(name);
        expected << (IsStyle(name) ? Bin().TranslateRoCode(name) + "=" + Bin().TranslateRoCode(value)
                                   : name + "=" + value);
    }
    const QByteArray listing = ListingTemplate(Run().Calculation());
    // The listing is loaded as the external template's file data, which rkExternal then fills.
    Bin().ExternalTemplate()->FileData().SetData(listing.size(), listing.constData());

    const TReportDocuments documents = Run().Execute(rkExternal);
    // a value of several lines (the blends) keeps its line breaks
    QString text = Text(documents.Results).replace(QChar::LineSeparator, '\n');
    EXPECT_EQ(text.trimmed(), expected.join('\n').replace("\r\n", "\n"));
    EXPECT_TRUE(expected.contains("W%=50"));
    EXPECT_TRUE(expected.contains(QString::fromUtf8("F–%=13")));
    EXPECT_TRUE(expected.contains("Blends=M.FC\r\nm.C'\r\nCF.m\r\nM.K"));
}

TEST_F(ReportRunTest, EveryKindFillsItsTemplateAndTheRunClosesAfterwards)
{
    const struct
    {
        int Kind;
        QStringList Shows;
    } kinds[] = {
        {rkAll, {"Hvilket kort likte du best?", "En flaggermus som flyr", "M.FC", "Extended variable set",
                 "Wdiff%"}},
        {rkProtocol, {"Hvilket kort likte du best?", "Session1 (Default)"}},
        {rkResponses, {"En flaggermus som flyr", "Free phase"}},
        {rkScoring, {"Original (Default)", "M.FC", "Column 4"}},
        {rkVariables, {"Extended variable set", "Wdiff%", "Middle"}},
        {rkRespScore, {"En flaggermus som flyr", "W F Gd A P"}},
        {rkStructure, {"Tolerance for Dysphoric Affect", "Introversive"}},
        {rkExternal, {"Tolerance for Dysphoric Affect", "Introversive"}},
    };
    for (const auto &kind : kinds) {
        // After each kind the generator must hold no variables and the scoring must be
        // uncalculated. Otherwise the next kind would meet variables that already exist.
        const TReportDocuments documents = Run().Execute(kind.Kind);
        EXPECT_TRUE(documents.Results.startsWith("{\\rtf")) << kind.Kind;
        const QString text = Text(documents.Results);
        for (const QString &shown : kind.Shows)
            EXPECT_TRUE(text.contains(shown)) << kind.Kind << " " << shown.toStdString();
        // The footer shows the form's ProgramVersion after the program name.
        EXPECT_TRUE(Text(documents.Footer).contains("ZER-Program 2.2.0.0"));
        EXPECT_EQ(Generator().VariableCount(), 0);
        EXPECT_FALSE(File().CurrentScoring()->Calculated());
    }
}

// The Norwegian section labels are long compounds; printed, no report breaks a word
// inside its table cell.
TEST_F(ReportRunTest, NoWordOfTheNorwegianReportsBreaksInsideItsTableCell)
{
    Bin().SetLanguageType(ltNorskBM);
    // The Norwegian form reads column 1 of the window's table and takes column titles from the
    // category short names. A run of its own uses that form in place of the fixture's English one.
    const TNorwegianReportForm form(Bin());
    TReportRun run(Bin(), *ZERRegistry(), form);
    QPrinter printer(QPrinter::HighResolution);
    // Each kind from rkAll up to ReportKindCount is laid out for a high-resolution printer, and no
    // word may be split across lines of a cell.
    for (int kind = rkAll; kind < ReportKindCount; ++kind) {
        const TReportDocuments documents = run.Execute(kind);
        EXPECT_EQ(WordsBrokenInsideLines(*PrintLayout(documents.Results, printer)), QStringList()) << kind;
    }
}

TEST_F(ReportRunTest, AnUnscoredResponseListsTheParsersErrorLines)
{
    // Removing the current scoring's item from one response of card III leaves the protocol partly
    // scored.
    File().CurrentProtocol()->GetCard(TCards::III)->GetResponse(0)->DeleteScoringItem(File().CurrentScoring()->Id());
    Run().PrepareVariables();
    EXPECT_EQ(Variable("CalcErrorMessage"), "One or more responses were not completely scored");
    EXPECT_FALSE(File().CurrentScoring()->Calculated());
    // The parser's errors are one text split on ItemLineBreak; this case gives one line, which
    // becomes the single entry keyed "1" in the bin's error list.
    const QStringList lines = File().CurrentScoring()->Parser()->Errors().split(ItemLineBreak);
    ASSERT_EQ(lines.size(), 1);
    const TItemList *errors = Bin().CalcErrorList();
    ASSERT_EQ(errors->Count(), 1);
    EXPECT_EQ(errors->GetItem(0)->KeyAsString(), "1");
    EXPECT_EQ(errors->GetItem(0)->AsString(), lines.at(0));
    // No calculated variable is added when the calculation fails, so R is absent.
    EXPECT_EQ(Variable("R"), "<absent>");

    const QString text = Text(Run().FillDocuments(rkVariables).Results);
    EXPECT_TRUE(text.contains("One or more responses were not completely scored"));
    EXPECT_TRUE(text.contains(lines.at(0).trimmed())) << text.toStdString();
    Run().InvalidateResults();
}

TEST_F(ReportRunTest, AProtocolWithoutResponsesGetsTheDataVariablesOnly)
{
    // A new file with no name and no responses replaces the sample protocol.
    Bin().SetProtocolFile(TGenericFile::NewFile<TZERProgramFile>(QString()));
    Run().PrepareVariables();
    // Only the data variables are present; the calculated ones are left out along with the
    // calculation.
    EXPECT_EQ(Generator().VariableCount(), ReportNames::DataVariables().size());
    EXPECT_EQ(Variable("CalcErrorMessage"), "There are no responses to base the calculation on");
    EXPECT_EQ(Bin().ResponseList()->Count(), 0);
    EXPECT_TRUE(Text(Run().FillDocuments(rkAll).Results).contains("There are no responses"));
    Run().InvalidateResults();
}

TEST_F(ReportRunTest, ASecondRunStartsAfresh)
{
    // Execute ends by freeing everything. A following PrepareVariables must build a new response
    // list and calculate again, not reuse the first run's results.
    Run().Execute(rkAll);
    const TItemList *firstResponses = Bin().ResponseList();
    Run().PrepareVariables();
    EXPECT_EQ(Variable("CalcErrorMessage"), "");
    EXPECT_EQ(Variable("R"), "8");
    EXPECT_NE(Bin().ResponseList(), firstResponses);
    EXPECT_EQ(Bin().ResponseList()->Count(), int(std::size(Golden::Responses)));
    Run().InvalidateResults();
}

// Seven responses on each card; the card limit follows the settings on every run.
TEST_F(ReportRunTest, TheCardLimitFollowsTheSettingsOnEveryRun)
{
    // With 7 responses on each of 10 cards, a limit of n keeps n × 10: 5 keeps 50 of 70, 20
    // excluded; 6 keeps 60, 10 excluded; 10 keeps all 70. The note still shows "0 of 70" whenever
    // the limit is on.
    UseSample(70);
    const struct
    {
        bool Limit;
        int To;
        QString R;
        QString Note;
    } runs[] = {
        {true, 5, "50", "Excluded responses: 20 of 70"},
        {false, 5, "70", ""}, // turned off right after a limit that excluded responses
        {true, 10, "70", "Excluded responses: 0 of 70"},
        {true, 6, "60", "Excluded responses: 10 of 70"},
    };
    for (const auto &run : runs) {
        ZERRegistry()->SetLimitCalc(run.Limit);
        ZERRegistry()->SetLimitCalcTo(run.To);
        Run().PrepareVariables();
        EXPECT_EQ(Variable("R"), run.R) << run.Limit << run.To;
        EXPECT_EQ(Variable("LimitedCalc"), run.Note);
        // Results are dropped after each row, so each row's PrepareVariables reads the settings
        // again.
        Run().InvalidateResults();
    }
}

TEST_F(ReportRunTest, AFailureWhileAddingTheCalculatedVariablesAddsNone)
{
    // A variable of that name put in beforehand makes adding the calculated variables fail on a
    // duplicate.
    Generator().AddVariable("Wprc", "there already");
    Run().PrepareVariables();
    EXPECT_EQ(Variable("CalcErrorMessage"), "Can't add report variable Wprc - variable already exists");
    EXPECT_FALSE(File().CurrentScoring()->Calculated());
    // The failure adds none of the calculated variables, labels included, and leaves the scoring
    // uncalculated.
    for (const char *name : {"RTCat", "LimitedCalc", "R", "RTi"})
        EXPECT_EQ(Variable(name), "<absent>") << name;
    Run().InvalidateResults();
}

TEST_F(ReportRunTest, AnUnknownNameIsReportedWithTheNameTheRoutineAndTheForm)
{
    Run().Calculate();
    try {
        // The error names the variable, the routine and the form's ClassName, joined by "\r\n".
        // Nothing is added, so R stays absent.
        Run().AddReportVariable({"R", "Unknown"});
        FAIL() << "no exception";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), "Error occurred when adding variable Unknown\r\nFunc: AddReportVariable\r\n"
                                   "Class: TMainForm");
    }
    EXPECT_EQ(Variable("R"), "<absent>");
}

} // namespace
