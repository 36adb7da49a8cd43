#pragma once

#include "core/bin/BinUnit.h"
#include "core/globaldefs/DataKeys.h"
#include "core/zerdefs/ZERv20Defs.h"
#include "platform/rtf/reader/RTFReader.h"
#include "platform/translator/Translator.h"
#include "tests/core/bin/ReportRunSample.h"
#include "tests/core/support/LanguageTestSupport.h"
#include "tests/core/zerdefs/ZERv20GoldenProtocol.h"
#include "tests/support/TestSupport.h"
#include "workbench/reports/ReportRun.h"
#include "kit/settings/ZERRegistry.h"

#include <QTextDocument>

#include <gtest/gtest.h>

#include <map>
#include <memory>

// What the main window shows in English (US): its texts from its own table, the
// captions of its fields and what its boxes show for the sample protocol.
class TEnglishReportForm : public TReportForm
{
public:
    QString FormText(const QString &code) const override { return TableText(code, 0); }
    QString FieldCaption(const QString &variable) const override { return Captions.at(variable); }
    QString FieldText(const QString &variable) const override { return Texts.at(variable); }
    QString NotRegisteredItem() const override { return "Not Registered"; }
    QDate ScoringDate() const override { return QDate(2026, 10, 5); }
    QString ColumnTitle(int column) const override { return QString("Column %1").arg(column); }
    QString ProgramVersion() const override { return "2.2.0.0"; }
    QString ClassName() const override { return "TMainForm"; }

    std::map<QString, QString> Captions = {
        {"RefNo", "Ref.No."},       {"Recoded", "Recoded As"},
        {"Age", "Age"},             {"Gender", "Gender"},
        {"Place", "Place"},         {"DiagnosisSystem", "Diagnosis System"},
        {"DiagnosisNote", "Diagnosis Codes and Notes"},
        {"ImpressionNote", "General Impression and Notes"},
        {"Duration", "Duration"},   {"Instruction", "Instruction"},
        {"Administrator", "Administrator"}, {"ScoredBy", "Scored By"},
    };
    std::map<QString, QString> Texts = {
        {"Gender", "Woman"},        {"DiagnosisSystem", "ICD-10\r\nDSM-IV"},
        {"Instruction", "Long"},    {"SessionName", "Session1 (Default)"},
        {"ScoringName", "Original (Default)"}, {"ScoringType", "Original"},
    };

protected:
    // The window's text of the code in a language column of its table.
    QString TableText(const QString &code, int column) const
    {
        QString text;
        return FTable.FindString(code, column, text) ? text : "[" + code + "]";
    }

private:
    TTranslatedStrings FTable =
        TTranslatedStrings::FromFile(QStringLiteral(":/translations/MainForm.tsv"));
};

// The window's own texts in Norsk (Bokmål), and its card frame's column titles: the
// short captions of the categories in the data module's language.
class TNorwegianReportForm : public TEnglishReportForm
{
public:
    explicit TNorwegianReportForm(const TBin &bin) : FBin(bin) {}

    QString FormText(const QString &code) const override { return TableText(code, 1); }
    QString ColumnTitle(int column) const override
    {
        return FBin.TranslateRoCode(CategoryDefinitions[size_t(column - 3)].ShortName);
    }

private:
    const TBin &FBin;
};

// A report run of a sample protocol (the golden protocol of the 2.0 calculation, or
// its scorings repeated up to a number of responses) with the user's settings.
class ReportRunTest : public ProcessFormatsTest
{
protected:
    static void SetUpTestSuite() { RegisterStoredClasses(); }

    void SetUp() override
    {
        SetZERRegistry(std::make_unique<TZERRegistry>());
        ZERRegistry()->WriteDefaults("Registry error.");
        UseSample(0);
    }
    void TearDown() override
    {
        FRun.reset();
        FSample.reset();
        SetZERRegistry(nullptr);
    }

    void UseSample(int responses)
    {
        // one data module at a time: it registers the shared translators
        FRun.reset();
        FSample.reset();
        FSample = std::make_unique<TReportRunSample>(responses);
        FRun = std::make_unique<TReportRun>(Bin(), *ZERRegistry(), FForm);
    }

    TBin &Bin() { return FSample->Bin(); }
    TZERProgramFile &File() { return *Bin().ProtocolFile(); }
    TReportRun &Run() { return *FRun; }
    TEkRTF &Generator() { return *Bin().RTFGenerator(); }
    QString Variable(const QString &name) { return Generator().FindVariable(name).value_or("<absent>"); }

    static QString Text(const QByteArray &rtf)
    {
        QTextDocument document;
        EXPECT_TRUE(ReadRTF(rtf, document));
        return document.toPlainText();
    }

    TEnglishReportForm FForm;
    std::unique_ptr<TReportRunSample> FSample;
    std::unique_ptr<TReportRun> FRun;
};
