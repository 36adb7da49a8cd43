/*
 * Fills every report template through the data module and checks the plain text read back. Each
 * variable holds its own name in angle brackets, so a test finds a variable by searching the text.
 * The fixture's Fill prepares the report, sets the variables (or the calculation's error message)
 * and runs the template. The tests cover the full set of templates, the card names, hidden data
 * and a failed calculation.
 */
#include "tests/core/bin/BinTestSupport.h"

#include "platform/rtf/reader/RTFReader.h"
#include "resources/templates/ReportTemplates.h"
#include "tests/resources/templates/ReportNames.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QTextDocument>

namespace {

// Each report variable holds its name in angle brackets, so that it stands apart in the
// filled report.
QString Sample(const QString &name)
{
    // For example, "R" becomes "<R>", which CalculatedTexts then looks for.
    return "<" + name + ">";
}

class TemplateFill : public BinTest
{
protected:
    // The variables of a report run: the data variables, and the calculated ones when
    // the calculation succeeded.
    void AddVariables(bool calculated)
    {
        TEkRTF *generator = FBin->RTFGenerator();
        // Cleared so that each Fill starts from only the variables set here.
        generator->ClearVariables();
        for (const QString &name : ReportNames::DataVariables())
            generator->AddVariable(name, Sample(name));
        if (calculated)
            for (const QString &name : ReportNames::CalculatedVariables())
                generator->AddVariable(name, Sample(name));
        else
            generator->SetVariableText("CalcErrorMessage", "Too few responses");
    }

    // The template filled through the data module's generator and read back as text.
    QString Fill(const QString &name, bool calculated = true, const QStringList &errorLines = {})
    {
        PrepareReport(calculated, errorLines);
        AddVariables(calculated);
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        FBin->ExecuteTemplate(*FBin->Template(name), stream);
        QTextDocument document;
        EXPECT_TRUE(ReadRTF(stream.data(), document)) << name.toStdString();
        // Plain text drops the formatting, so the checks see only words and line breaks.
        return document.toPlainText();
    }

    // Returns the expected parts that the text lacks, in order. An empty list means all were
    // found, and gtest prints the missing ones otherwise.
    static QStringList Missing(const QString &text, const QStringList &expected)
    {
        QStringList missing;
        for (const QString &part : expected)
            if (!text.contains(part))
                missing << part;
        return missing;
    }
};

const QStringList ResponsesTexts = {"Bat", "Wings", "Two dancers", "Here", "Hm, difficult", "Red butterfly",
                                    "Strange", "Two waiters", "And a bow"};
const QStringList ScoreTexts = {"W F Md A P", "D M.FC Gd H,Obj P AgC", "D FC Md A Dv", "D M Md H P"};
const QStringList ScoringTexts = {"M.FC", "H,Obj", "AgC", "Dv", "<ScoringName>", "<LocTi>", "<CognTi>"};
const QStringList ProtocolTexts = {"<RefNo>", "<PersonNote>", "<DiagnosisNote>", "Liked best?", "I, V", "The bat",
                                   "Liked least?", "IV", "The giant"};
const QStringList CalculatedTexts = {"<R>", "<RTCat>", "<LocX>", "<CopingStyle>"};

TEST_F(TemplateFill, EveryTemplateIsFilledFromTheProtocol)
{
    const std::vector<std::pair<QString, QStringList>> cases = {
        {"HeaderTemplate", {"<Protocol>", "<RefNo>"}},
        {"FooterTemplate", {"<ZERProgram>", "<CurrentDate>"}},
        {"ProtocolTemplate", ProtocolTexts},
        {"ResponsesTemplate", ResponsesTexts},
        {"RespScoreTemplate", ResponsesTexts + ScoreTexts},
        {"ScoringTemplate", ScoringTexts},
        {"VariablesTemplate", CalculatedTexts},
        {"StructureTemplate", CalculatedTexts},
        {"ExternalTemplate", CalculatedTexts},
        {"AllTemplate", ProtocolTexts + ResponsesTexts + ScoringTexts + CalculatedTexts},
    };
    // Each template name must have a case here, so a new template cannot go untested.
    ASSERT_EQ(cases.size(), size_t(ReportTemplates::TemplateNames().size()));
    for (const auto &[name, expected] : cases) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(Missing(Fill(name), expected), QStringList());
    }
}

TEST_F(TemplateFill, TheResponsesTableNamesEachCardOnce)
{
    const QString text = Fill("ResponsesTemplate");
    // "Two waiters" appears once. The whitespace or line-edge anchors stop "II" from matching
    // inside "III".
    EXPECT_EQ(text.count("Two waiters"), 1);
    for (const QString &card : QStringList{"II", "III"})
        EXPECT_TRUE(text.contains(QRegularExpression("(^|\\s)" + card + "(\\s|$)"))) << card.toStdString();
}

TEST_F(TemplateFill, HiddenDataLeavesOutTheReferenceNumber)
{
    // With data hidden, the reference number must not appear in the header or the protocol.
    FBin->SetHideData(true);
    for (const QString &name : QStringList{"HeaderTemplate", "ProtocolTemplate"}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(Fill(name).contains("<RefNo>"));
    }
}

TEST_F(TemplateFill, AFailedCalculationShowsItsMessageAndErrorLinesInPlaceOfTheVariables)
{
    const QStringList lines = {"I, 1 - No scoring", "III, 4 - Incomplete scoring"};
    for (const QString &name : QStringList{"VariablesTemplate", "StructureTemplate", "AllTemplate"}) {
        SCOPED_TRACE(name.toStdString());
        const QString text = Fill(name, false, lines);
        // Both the error message and every error line must appear in place of the variables.
        EXPECT_EQ(Missing(text, QStringList{"Too few responses"} + lines), QStringList());
        EXPECT_FALSE(text.contains("<R>"));
    }
}

} // namespace
