/*
 * Fills each stored RTF report template with the TEkRTF engine and checks the text of the result.
 * Register loads the engine with every data variable, with the calculated variables when the
 * sample has a calculation, and with every report function, each answering from a ReportSample
 * held by the fixture. Fill then resets the sample's list walks and runs one template into a byte
 * buffer. The report is read back through ReadRTF into a QTextDocument, and once through the
 * external unrtf tool. Its plain text is then compared with the texts each template section should
 * print. Register must run before Fill, and can run again to switch samples within one test.
 */
#include "ReportNames.h"

#include "platform/rtf/engine/EkRTF.h"
#include "platform/rtf/reader/RTFReader.h"
#include "resources/templates/ReportTemplates.h"

#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace ReportNames;

// The sample value of a variable: its name in angle brackets, so that each stands
// apart in the filled report.
QString Sample(const QString &name)
{
    // For example, RefNo gives "<RefNo>"; the brackets keep "<Age>" from being found inside
    // "<AgeTi>", so each check matches one variable only.
    return u"<"_qs + name + u">"_qs;
}

// One row of the responses table; an empty Score makes IsRespScore false, so that response gets no
// scoring row below it.
struct Response
{
    QString Card, RT, Num, Rot, Free, Inquiry, Score;
};

struct ScoringRow
{
    // Eleven cells, in the order of the Sc functions that AddFunctions registers by index.
    QStringList Cells; // card, RT, number, rotation and the seven categories
};

struct PRResponse
{
    QString Question, Cards, Answer;
};

// A list the report functions walk: a test, a step, the current entry.
template <typename T>
struct Walk
{
    std::vector<T> Entries;
    // Advanced by the Inc report functions; Fill sets it back to zero before each run.
    size_t Position = 0;

    bool HasEntry() const { return Position < Entries.size(); }
    // Uses vector::at, so asking for the current entry of an empty or finished list throws
    // std::out_of_range instead of reading past the end.
    const T &Current() const { return Entries.at(Position); }
};

// What the report functions answer; the real functions of the data module read the
// same from the protocol file, the settings and the lists of a report run.
struct ReportSample
{
    // Every flag but HideData starts true and every list starts empty, so a default sample is a
    // calculated report with no responses.
    bool HideData = false;
    bool PersonNote = true;
    bool Diagnosis = true;
    bool Impression = true;
    bool ScoringNote = true;
    bool Calculated = true;
    bool LimitedCalc = true;
    bool PageBreak = true;
    Walk<PRResponse> PostRorschach;
    Walk<Response> Responses;
    Walk<ScoringRow> Scoring;
    Walk<QString> CalcErrors;

    // Two post-Rorschach answers, three responses (the second has no score), two scoring rows and
    // no calculation errors; the expected texts below repeat these strings.
    static ReportSample Full()
    {
        ReportSample sample;
        sample.PostRorschach.Entries = {{u"<Liked best>"_qs, u"I, V"_qs, u"<the bat>"_qs},
                                        {u"<Liked least>"_qs, u"IV"_qs, u"<the giant>"_qs}};
        sample.Responses.Entries = {
            {u"I"_qs, u"S"_qs, u"1"_qs, u""_qs, u"<free 1>"_qs, u"<inquiry 1>"_qs, u"<score W F Md A P>"_qs},
            {u""_qs, u""_qs, u"2"_qs, u"v"_qs, u"<free 2>"_qs, u"<inquiry 2>"_qs, u""_qs},
            {u"II"_qs, u"M"_qs, u"1"_qs, u""_qs, u"<r\u00f8d sommerfugl>"_qs, u"<inquiry 3>"_qs,
             u"<score D FC Md A>"_qs},
        };
        sample.Scoring.Entries = {
            {{u"I"_qs, u"S"_qs, u"<n1>"_qs, u""_qs, u"<W>"_qs, u"<F>"_qs, u"<Md>"_qs, u"<A>"_qs, u"<P>"_qs,
              u""_qs, u""_qs}},
            {{u"II"_qs, u"M"_qs, u"<n2>"_qs, u"<rot>"_qs, u"<D>"_qs, u"<FC>"_qs, u"<\u00f7>"_qs, u"<A,Obj>"_qs,
              u""_qs, u"<AgC>"_qs, u"<Dv>"_qs}},
        };
        return sample;
    }
};

class ReportTemplates : public ::testing::Test
{
protected:
    void Register(const ReportSample &sample)
    {
        // The registered functions read FSample by reference, so the sample is copied into this
        // member before they are added.
        FSample = sample;
        // Both lists are emptied first, so a second Register in one test keeps no variables or
        // functions from the previous sample.
        FEngine.ClearVariables();
        FFunctions.Clear();
        FEngine.SetUDFList(&FFunctions);
        for (const QString &name : DataVariables())
            FEngine.AddVariable(name, Sample(name));
        // Without a calculation no calculated variable exists at all. The error message then
        // replaces the "<CalcErrorMessage>" sample that the loop above gave it.
        if (FSample.Calculated)
            AddCalculatedVariables();
        else
            FEngine.SetVariableText(u"CalcErrorMessage"_qs, u"<Too few responses>"_qs);
        AddFunctions();
    }

    void AddCalculatedVariables()
    {
        // Mirrors CalculatedVariables: each label, alias + "Ti", holds the calculation's name, and
        // each value holds the sample "<v:" + alias + ">". The prefix tells calculated values
        // apart from data samples.
        FEngine.AddVariable(u"RTCatTi"_qs, u"RT"_qs);
        FEngine.AddVariable(u"RTCat"_qs, Sample(u"v:RTCat"_qs));
        FEngine.AddVariable(u"LimitedCalc"_qs, u"<Excluded responses: 2 of 14>"_qs);
        for (const auto *list : {&ReportVariableNames(), &ReportDetailNames()})
            for (const Calculated &variable : *list)
                if (!FEngine.FindVariable(variable.Alias)) {
                    FEngine.AddVariable(variable.Alias + u"Ti"_qs, variable.Name);
                    FEngine.AddVariable(variable.Alias, Sample(u"v:"_qs + variable.Alias));
                }
    }

    void AddFunction(const QString &name, std::function<bool()> flag)
    {
        // The engine calls flag each time it calls the function, so the answer follows the
        // sample's current state, not its state at registration.
        FFunctions.Add(name, [flag](TEkResult &result) { result.SetAsBoolean(flag()); });
    }

    void AddFunction(const QString &name, std::function<QString()> text)
    {
        FFunctions.Add(name, [text](TEkResult &result) { result.SetAsText(text()); });
    }

    void AddStep(const QString &name, size_t &position)
    {
        // position points into FSample, which lives as long as the fixture. Register assigns to
        // FSample rather than replacing it, so the reference stays valid across registrations.
        FFunctions.Add(name, [&position](TEkResult &) { ++position; });
    }

    // Every report function of the data module, answering from the sample.
    void AddFunctions()
    {
        ReportSample &s = FSample;
        using Flag = std::function<bool()>;
        using Text = std::function<QString()>;
        AddFunction(u"HideData"_qs, Flag([&s] { return s.HideData; }));
        AddFunction(u"IsPersonNote"_qs, Flag([&s] { return s.PersonNote; }));
        AddFunction(u"IsDiagnosis"_qs, Flag([&s] { return s.Diagnosis; }));
        AddFunction(u"IsImpression"_qs, Flag([&s] { return s.Impression; }));
        // Tests whether entries are still left, while IsPostRorschach below tests whether the list
        // has any entries at all.
        AddFunction(u"IsPRResponses"_qs, Flag([&s] { return s.PostRorschach.HasEntry(); }));
        AddFunction(u"PRQuestion"_qs, Text([&s] { return s.PostRorschach.Current().Question; }));
        AddFunction(u"PRCards"_qs, Text([&s] { return s.PostRorschach.Current().Cards; }));
        AddFunction(u"PRResponse"_qs, Text([&s] { return s.PostRorschach.Current().Answer; }));
        AddStep(u"IncPRResponse"_qs, s.PostRorschach.Position);
        AddFunction(u"IsReResponses"_qs, Flag([&s] { return s.Responses.HasEntry(); }));
        AddFunction(u"ReCard"_qs, Text([&s] { return s.Responses.Current().Card; }));
        AddFunction(u"ReRT"_qs, Text([&s] { return s.Responses.Current().RT; }));
        AddFunction(u"ReNum"_qs, Text([&s] { return s.Responses.Current().Num; }));
        AddFunction(u"ReRot"_qs, Text([&s] { return s.Responses.Current().Rot; }));
        AddFunction(u"ReFree"_qs, Text([&s] { return s.Responses.Current().Free; }));
        AddFunction(u"ReInquiry"_qs, Text([&s] { return s.Responses.Current().Inquiry; }));
        AddStep(u"IncReResponse"_qs, s.Responses.Position);
        AddFunction(u"IsScoringNote"_qs, Flag([&s] { return s.ScoringNote; }));
        AddFunction(u"IsScResponses"_qs, Flag([&s] { return s.Scoring.HasEntry(); }));
        // The index i is captured by value and picks the matching cell of the current scoring row,
        // so this order must match ScoringRow::Cells.
        const QStringList cells = {u"ScCard"_qs, u"ScRT"_qs,   u"ScNum"_qs,  u"ScRot"_qs,
                                   u"ScLoc"_qs,  u"ScDet"_qs,  u"ScOrg"_qs,  u"ScCont"_qs,
                                   u"ScPop"_qs,  u"ScAff"_qs,  u"ScCogn"_qs};
        for (int i = 0; i < cells.size(); ++i)
            AddFunction(cells[i], Text([&s, i] { return s.Scoring.Current().Cells.at(i); }));
        AddStep(u"IncScResponse"_qs, s.Scoring.Position);
        AddFunction(u"IsPostRorschach"_qs, Flag([&s] { return !s.PostRorschach.Entries.empty(); }));
        AddFunction(u"IsCalculated"_qs, Flag([&s] { return s.Calculated; }));
        AddFunction(u"IsCalcErrorPoints"_qs, Flag([&s] { return s.CalcErrors.HasEntry(); }));
        AddFunction(u"CalcErrorPoint"_qs, Text([&s] { return s.CalcErrors.Current(); }));
        AddStep(u"IncCalcErrorPoint"_qs, s.CalcErrors.Position);
        AddFunction(u"IsPageBreak"_qs, Flag([&s] { return s.PageBreak; }));
        AddFunction(u"IsLimitedCalc"_qs, Flag([&s] { return s.LimitedCalc; }));
        // Both read the current response, so they only give an answer while IsReResponses is true;
        // on a finished walk Current throws.
        AddFunction(u"IsRespScore"_qs, Flag([&s] { return !s.Responses.Current().Score.isEmpty(); }));
        AddFunction(u"RespScore"_qs, Text([&s] { return s.Responses.Current().Score; }));
    }

    // One report run of a template: the lists start at their first entry.
    QByteArray Fill(const QString &name)
    {
        // Several tests fill more than one template after one Register; without these resets the
        // second run would find every list already walked to its end.
        FSample.PostRorschach.Position = 0;
        FSample.Responses.Position = 0;
        FSample.Scoring.Position = 0;
        FSample.CalcErrors.Position = 0;
        // TemplateData throws EReportTemplateNotFound for a name it does not hold.
        FEngine.SetTemplate(::ReportTemplates::TemplateData(name));
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        // The engine writes the whole report into the buffer, whose bytes are the RTF that Fill
        // returns.
        FEngine.ExecuteToStream(stream);
        return stream.data();
    }

    static QString ReadBack(const QByteArray &rtf, QTextDocument &document)
    {
        // A failed read is recorded as a test failure, yet whatever text the document holds is
        // still returned, so later checks report their own differences.
        EXPECT_TRUE(ReadRTF(rtf, document));
        return document.toPlainText();
    }

    static QString ReadBack(const QByteArray &rtf)
    {
        QTextDocument document;
        return ReadBack(rtf, document);
    }

    // The text that unrtf makes of the report (it writes Latin-1).
    static QString UnrtfText(const QByteArray &rtf)
    {
        // The temporary folder and the file in it are removed when the function returns.
        QTemporaryDir folder;
        const QString path = folder.filePath(u"report.rtf"_qs);
        ZerTest::WriteWholeFile(path, rtf);
        QProcess unrtf;
        unrtf.start(u"unrtf"_qs, {u"--text"_qs, path});
        // unrtf must be on the search path; if it cannot start or runs past 30 seconds, the test
        // fails here and the returned text is empty.
        EXPECT_TRUE(unrtf.waitForFinished(30000)) << "unrtf is missing or did not end";
        EXPECT_EQ(unrtf.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(unrtf.exitCode(), 0) << unrtf.readAllStandardError().constData();
        return QString::fromLatin1(unrtf.readAllStandardOutput());
    }

    TEkRTF FEngine;
    TEkUDFList FFunctions;
    ReportSample FSample;
};

QStringList Samples(const QStringList &names)
{
    QStringList texts;
    for (const QString &name : names)
        texts << Sample(name);
    return texts;
}

// Each of these groups is the text that one section prints from the full sample: the samples of
// its variables, plus the literal entries that ReportSample::Full walks through.
QStringList PersonTexts()
{
    return Samples({u"Person"_qs, u"RefNoTi"_qs, u"RefNo"_qs, u"RecodedTi"_qs, u"Recoded"_qs, u"AgeTi"_qs,
                    u"Age"_qs, u"GenderTi"_qs, u"Gender"_qs, u"NoteTi"_qs, u"PersonNote"_qs});
}

QStringList SessionTexts()
{
    return Samples({u"SessionName"_qs, u"DateTi"_qs, u"SessionDate"_qs, u"PlaceTi"_qs, u"Place"_qs,
                    u"AdministratorTi"_qs, u"Administrator"_qs, u"DiagnosisSystemTi"_qs, u"DiagnosisSystem"_qs,
                    u"DiagnosisNoteTi"_qs, u"DiagnosisNote"_qs, u"ImpressionNoteTi"_qs, u"ImpressionNote"_qs});
}

QStringList ProtocolTexts()
{
    // The post-Rorschach answers appear as their literal texts, since report functions give them
    // and no variable does.
    return Samples({u"Protocol"_qs, u"DurationTi"_qs, u"Duration"_qs, u"InstructionTi"_qs, u"Instruction"_qs})
           + QStringList{u"<Liked best>"_qs, u"I, V"_qs, u"<the bat>"_qs, u"<Liked least>"_qs, u"<the giant>"_qs};
}

QStringList ResponsesTexts()
{
    return Samples({u"Responses"_qs, u"CardTi"_qs, u"XRTTi"_qs, u"NumTi"_qs, u"RotTi"_qs, u"FreeTi"_qs,
                    u"InquiryTi"_qs})
           + QStringList{u"<free 1>"_qs, u"<inquiry 1>"_qs, u"<free 2>"_qs, u"<inquiry 2>"_qs,
                         u"<r\u00f8d sommerfugl>"_qs, u"<inquiry 3>"_qs};
}

// Only two entries, because the second response of the full sample has no score.
QStringList RespScoreTexts()
{
    return {u"<score W F Md A P>"_qs, u"<score D FC Md A>"_qs};
}

QStringList ScoringTexts()
{
    return Samples({u"Scoring"_qs, u"ScoringName"_qs, u"DateTi"_qs, u"ScoringDate"_qs, u"ScoredByTi"_qs,
                    u"ScoredBy"_qs, u"ScoringTypeTi"_qs, u"ScoringType"_qs, u"NoteTi"_qs, u"ScoringNote"_qs,
                    u"CardTi"_qs, u"XRTTi"_qs, u"NumTi"_qs, u"RotTi"_qs, u"LocTi"_qs, u"DetTi"_qs, u"OrgTi"_qs,
                    u"ContTi"_qs, u"PopTi"_qs, u"AffTi"_qs, u"CognTi"_qs})
           + QStringList{u"<n1>"_qs, u"<W>"_qs, u"<F>"_qs, u"<Md>"_qs, u"<A>"_qs, u"<P>"_qs, u"<n2>"_qs,
                         u"<rot>"_qs, u"<D>"_qs, u"<FC>"_qs, u"<\u00f7>"_qs, u"<A,Obj>"_qs, u"<AgC>"_qs,
                         u"<Dv>"_qs};
}

// Label and value of every calculated variable (in the structural summary some stand
// without their label), the reaction-time category and the note on excluded responses.
QStringList CalculatedTexts(bool inStructure)
{
    // For an alias such as MGd, the structural summary expects only "<v:MGd>", while other
    // sections expect its name as well. An alias found in both lists gives its texts twice, which
    // does no harm since Missing only checks containment.
    QStringList texts = {u"RT"_qs, u"<v:RTCat>"_qs, u"<Excluded responses: 2 of 14>"_qs};
    for (const auto *list : {&ReportVariableNames(), &ReportDetailNames()})
        for (const Calculated &variable : *list) {
            if (!inStructure || !StructureShowsWithoutLabel(variable.Alias))
                texts << variable.Name;
            texts << Sample(u"v:"_qs + variable.Alias);
        }
    return texts;
}

QStringList VariablesTexts()
{
    return Samples({u"Variables"_qs, u"ScoringName"_qs, u"Extended"_qs}) + CalculatedTexts(false);
}

QStringList StructureTexts()
{
    // The card numeral VIII is template text, not a variable, so it is expected as written.
    return Samples({u"StructureTi"_qs, u"ScoringName"_qs, u"LocalizationTi"_qs, u"ApproachTi"_qs,
                    u"DeterminantsTi"_qs, u"OrgLevTi"_qs, u"MOLTi"_qs, u"WDOLTi"_qs, u"ContentsTi"_qs, u"AffectTi"_qs,
                    u"CognDevTi"_qs, u"PopularsTi"_qs, u"CoreTi"_qs, u"InterpersonalTi"_qs, u"IdeationTi"_qs,
                    u"MediationTi"_qs, u"ProcessingTi"_qs, u"SelfPerceptionTi"_qs, u"RealityTestingTi"_qs,
                    u"ObjectAttachmentTi"_qs, u"DysToleranceTi"_qs, u"DelayTi"_qs, u"SyntheticFunctionTi"_qs,
                    u"DefenseAdjustmentTi"_qs})
           + QStringList{u"VIII"_qs} + CalculatedTexts(true);
}

struct TemplateCase
{
    QString Name;
    // A function, so the texts are built when a test runs rather than during static initialization
    // of the cases.
    std::function<QStringList()> Expected;
};

const std::vector<TemplateCase> &TemplateCases()
{
    // The external template must print the same texts as the structural summary; StoredTemplates
    // checks that both hold the same data.
    static const std::vector<TemplateCase> cases = {
        {u"HeaderTemplate"_qs, [] { return Samples({u"Protocol"_qs, u"RefNoTi"_qs, u"RefNo"_qs}); }},
        {u"FooterTemplate"_qs, [] { return Samples({u"ZERProgram"_qs, u"CurrentDate"_qs}); }},
        {u"ProtocolTemplate"_qs, [] { return PersonTexts() + SessionTexts() + ProtocolTexts(); }},
        {u"ResponsesTemplate"_qs, ResponsesTexts},
        {u"RespScoreTemplate"_qs, [] { return ResponsesTexts() + RespScoreTexts(); }},
        {u"ScoringTemplate"_qs, ScoringTexts},
        {u"VariablesTemplate"_qs, VariablesTexts},
        {u"StructureTemplate"_qs, StructureTexts},
        {u"ExternalTemplate"_qs, StructureTexts},
        {u"AllTemplate"_qs,
         [] {
             return PersonTexts() + SessionTexts() + ProtocolTexts() + ResponsesTexts() + ScoringTexts()
                    + VariablesTexts() + StructureTexts();
         }},
    };
    return cases;
}

// Returns the expected parts not found in the text, in order; comparing the result with an empty
// list makes gtest print exactly what is absent.
QStringList Missing(const QString &text, const QStringList &expected)
{
    QStringList missing;
    for (const QString &part : expected)
        if (!text.contains(part))
            missing << part;
    return missing;
}

// The reverse check: returns the parts that should be absent but do occur.
QStringList Present(const QString &text, const QStringList &unexpected)
{
    QStringList present;
    for (const QString &part : unexpected)
        if (text.contains(part))
            present << part;
    return present;
}

// Any UTF-16 unit above 127 counts, so the samples with ø and ÷ are left out of the unrtf check.
bool IsAscii(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() > 127)
            return false;
    return true;
}

TEST_F(ReportTemplates, EveryTemplateReadsBackWithTheTextsOfAFullReport)
{
    for (const TemplateCase &test : TemplateCases()) {
        SCOPED_TRACE(test.Name.toStdString());
        // Registered anew for each template, so no state from the previous run carries over.
        Register(ReportSample::Full());
        const QByteArray rtf = Fill(test.Name);
        const QStringList expected = test.Expected();
        EXPECT_EQ(Missing(ReadBack(rtf), expected), QStringList());
        // unrtf writes Latin-1 and drops what it cannot: compare the ASCII texts
        QStringList ascii;
        for (const QString &text : expected)
            if (IsAscii(text))
                ascii << text;
        EXPECT_EQ(Missing(UnrtfText(rtf), ascii), QStringList());
        // "<Hidden>" and "<Too few responses>" are registered texts, yet a calculated sample with
        // its data shown must never print them.
        EXPECT_EQ(Present(ReadBack(rtf), {u"<Hidden>"_qs, u"<Too few responses>"_qs}), QStringList());
    }
}

TEST_F(ReportTemplates, ResponseAndScoringListsGiveOneTableRowPerEntry)
{
    const struct
    {
        QString Name;
        int Rows; // the heading row and the rows of the entries
    } cases[] = {
        {u"ResponsesTemplate"_qs, 1 + 3},
        {u"RespScoreTemplate"_qs, 1 + 3 + 2}, // a scoring row below each scored response
        {u"ScoringTemplate"_qs, 1 + 2},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.Name.toStdString());
        Register(ReportSample::Full());
        QTextDocument document;
        ReadBack(Fill(test.Name), document);
        QTextTable *last = nullptr;
        // Only tables directly in the root frame are visited; the test takes the last of them as
        // the list table whose rows it counts.
        for (QTextFrame *frame : document.rootFrame()->childFrames())
            if (auto *table = qobject_cast<QTextTable *>(frame))
                last = table;
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->rows(), test.Rows);
        EXPECT_EQ(last->cellAt(0, 0).firstCursorPosition().block().text(), Sample(u"CardTi"_qs));
    }
    // the scoring of a response stands below its row
    Register(ReportSample::Full());
    const QString text = ReadBack(Fill(u"RespScoreTemplate"_qs));
    // The score of the first response lies after its inquiry and before the free text of the
    // second response, so it stands under its own row.
    EXPECT_LT(text.indexOf(u"<inquiry 1>"_qs), text.indexOf(u"<score W F Md A P>"_qs));
    EXPECT_LT(text.indexOf(u"<score W F Md A P>"_qs), text.indexOf(u"<free 2>"_qs));
}

TEST_F(ReportTemplates, WithoutACalculationTheErrorStandsInPlaceOfTheVariables)
{
    ReportSample sample = ReportSample::Full();
    sample.Calculated = false;
    sample.CalcErrors.Entries = {u"<Card I, 2: scoring incomplete>"_qs, u"<Card III, 1: scoring missing>"_qs};
    for (const QString &name : {u"VariablesTemplate"_qs, u"StructureTemplate"_qs, u"ExternalTemplate"_qs,
                                u"AllTemplate"_qs}) {
        SCOPED_TRACE(name.toStdString());
        Register(sample); // the calculated variables are not in the generator at all
        const QString text = ReadBack(Fill(name));
        // Even AllTemplate, which joins the variables and structure sections, must print the
        // message and each error point exactly once.
        EXPECT_EQ(text.count(u"<Too few responses>"_qs), 1);
        EXPECT_EQ(text.count(u"<Card I, 2: scoring incomplete>"_qs), 1);
        EXPECT_EQ(text.count(u"<Card III, 1: scoring missing>"_qs), 1);
        // No calculated value sample may appear, and all of them begin with "<v:".
        EXPECT_FALSE(text.contains(u"<v:"_qs));
        EXPECT_FALSE(text.contains(u"<Excluded responses"_qs));
    }
}

TEST_F(ReportTemplates, HiddenDataLeavesOutThePersonTheSessionAndTheReferenceNumber)
{
    ReportSample sample = ReportSample::Full();
    sample.HideData = true;
    for (const QString &name : {u"HeaderTemplate"_qs, u"ProtocolTemplate"_qs, u"AllTemplate"_qs}) {
        SCOPED_TRACE(name.toStdString());
        Register(sample);
        const QString text = ReadBack(Fill(name));
        // The hidden marker must appear and none of the values below may; their labels are not
        // checked.
        EXPECT_TRUE(text.contains(Sample(u"Hidden"_qs)));
        QStringList hidden = Samples({u"RefNo"_qs, u"Recoded"_qs, u"Age"_qs, u"Gender"_qs, u"PersonNote"_qs,
                                      u"SessionDate"_qs, u"Place"_qs, u"Administrator"_qs,
                                      u"DiagnosisSystem"_qs, u"DiagnosisNote"_qs, u"ImpressionNote"_qs});
        EXPECT_EQ(Present(text, hidden), QStringList());
    }
    // Hiding data keeps the protocol's own texts: duration, instruction and the post-Rorschach
    // answers.
    Register(sample);
    EXPECT_EQ(Missing(ReadBack(Fill(u"ProtocolTemplate"_qs)), ProtocolTexts()), QStringList());
}

TEST_F(ReportTemplates, NotesDiagnosisImpressionAndTheExcludedNoteOnlyWhenPresent)
{
    ReportSample sample = ReportSample::Full();
    // All five switches are turned off at once; the other data and calculated values must still
    // print.
    sample.PersonNote = sample.Diagnosis = sample.Impression = sample.ScoringNote = sample.LimitedCalc = false;
    Register(sample);
    const QString text = ReadBack(Fill(u"AllTemplate"_qs));
    EXPECT_EQ(Present(text, Samples({u"NoteTi"_qs, u"PersonNote"_qs, u"DiagnosisSystemTi"_qs,
                                     u"DiagnosisSystem"_qs, u"DiagnosisNoteTi"_qs, u"DiagnosisNote"_qs,
                                     u"ImpressionNoteTi"_qs, u"ImpressionNote"_qs, u"ScoringNote"_qs})
                               + QStringList{u"<Excluded responses"_qs}),
              QStringList());
    // "<v:Wprc>" checks that calculated values still print when the note on excluded responses is
    // off.
    EXPECT_EQ(Missing(text, Samples({u"RefNo"_qs, u"Place"_qs, u"ScoredBy"_qs, u"v:Wprc"_qs})), QStringList());
}

TEST_F(ReportTemplates, EmptyListsGiveNoRows)
{
    // A default sample has empty lists, and with Calculated off no calculated variable is
    // registered either, so every template must cope with both.
    ReportSample sample;
    sample.Calculated = false;
    Register(sample);
    // Every stored template name is run, not only those in TemplateCases.
    for (const QString &name : ::ReportTemplates::TemplateNames()) {
        SCOPED_TRACE(name.toStdString());
        const QString text = ReadBack(Fill(name));
        EXPECT_FALSE(text.contains(u"<free"_qs));
    }
    QTextDocument document;
    ReadBack(Fill(u"ResponsesTemplate"_qs), document);
    // The responses table is the first frame of the document and keeps only its heading row.
    auto *table = qobject_cast<QTextTable *>(document.rootFrame()->childFrames().value(0));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 1);
}

int PageBreaks(const QTextDocument &document)
{
    int breaks = 0;
    // Counts the blocks whose format asks for a page break before them.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        breaks += block.blockFormat().pageBreakPolicy() == QTextFormat::PageBreak_AlwaysBefore ? 1 : 0;
    return breaks;
}

TEST_F(ReportTemplates, AllDataBreaksPagesBeforeScoringVariablesAndStructureWhenTheSettingIsOn)
{
    for (const bool pageBreak : {true, false}) {
        ReportSample sample = ReportSample::Full();
        sample.PageBreak = pageBreak;
        Register(sample);
        QTextDocument document;
        ReadBack(Fill(u"AllTemplate"_qs), document);
        // With the setting on there are three breaks, before the scoring, variables and structure
        // parts; with it off there are none.
        EXPECT_EQ(PageBreaks(document), pageBreak ? 3 : 0);
        // Each single template is filled after the same Register, which relies on Fill's resets;
        // no single template may break a page either way.
        for (const QString &name : ::ReportTemplates::TemplateNames()) {
            if (name == u"AllTemplate"_qs)
                continue;
            QTextDocument single;
            ReadBack(Fill(name), single);
            EXPECT_EQ(PageBreaks(single), 0) << name.toStdString();
        }
    }
}

TEST_F(ReportTemplates, StoredTemplates)
{
    // Every stored template opens with an RTF header for Windows code page 1252.
    for (const QString &name : ::ReportTemplates::TemplateNames())
        EXPECT_TRUE(::ReportTemplates::TemplateData(name).startsWith("{\\rtf1\\ansi\\ansicpg1252"))
            << name.toStdString();
    EXPECT_EQ(::ReportTemplates::TemplateNames().size(), 10);
    EXPECT_EQ(::ReportTemplates::TemplateData(u"ExternalTemplate"_qs),
              ::ReportTemplates::TemplateData(u"StructureTemplate"_qs));
    EXPECT_THROW(::ReportTemplates::TemplateData(u"NoTemplate"_qs), EReportTemplateNotFound);
    // Names are matched exactly, including case, so "allTemplate" is not found.
    EXPECT_THROW(::ReportTemplates::TemplateData(u"allTemplate"_qs), EReportTemplateNotFound);
}

} // namespace
