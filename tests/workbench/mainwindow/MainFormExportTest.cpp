/*
 * Tests the File Export command. The export dialog's answer and its choices decide which text
 * files are written beside the opened protocol, and the results are compared with what the core
 * writes itself. ExpectedVariables recalculates the open scoring and builds the variables file
 * byte for byte. Export queues the dialog's answer, and the answers to the boxes after it, before
 * triggering the action. Opened lists the URLs that the window handed on to be opened.
 */
#include "tests/workbench/mainwindow/MainFormReportsSupport.h"

#include "core/zerdefs/ZERv20Defs.h"
#include "platform/rtl/Win1252.h"
#include "kit/controls/Vintrel.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

namespace {

class MainFormExport : public MainFormReportsTest
{
protected:
    // The variables file is named after the protocol, AB-12, with "_Variables.txt", and sits in
    // the same folder.
    QString Target() const { return Path("AB-12_Variables.txt"); }

    // The variables file as the calculation of the open scoring gives it.
    QByteArray ExpectedVariables() const
    {
        TZERProgramFile &file = *FBin->ProtocolFile();
        TScoring *scoring = file.CurrentScoring();
        // A fresh calculation and parser run on the current session; the results are read, and
        // then FreeCalculation releases the calculation.
        scoring->Calculate(new TZERv20Calculation(), new TScoringParser(scoring, file.CurrentSession()),
                           file.CurrentSession());
        const TCalculation &calculation = dynamic_cast<const TCalculation &>(*scoring->Calculation());
        // The variable names come first, then the detail names, which is the order the lines
        // appear in the file.
        QStringList names(ReportVariableNames.begin(), ReportVariableNames.end());
        names += QStringList(ReportDetailNames.begin(), ReportDetailNames.end());
        QByteArray bytes;
        for (const QString &name : names)
            bytes += ToWin1252(name + "=" + calculation.GetFormattedResult(name).replace("\r\n", ", ")) + "\r\n";
        scoring->FreeCalculation();
        return bytes;
    }

    // The export dialog answered OK after the action changed it, then the answers of
    // the boxes that follow.
    void Export(const std::function<void(QDialog &)> &change = {}, std::initializer_list<int> then = {})
    {
        // The change runs on the dialog first, then the dialog is answered OK whatever the change
        // did.
        FAnswers->SetNextAnswer([change](QDialog &dialog) {
            if (change)
                change(dialog);
            return int(mrOk);
        });
        // Queued after the dialog's answer, because the boxes after it come later.
        Answer(then);
        Trigger("FileExportAction");
    }

    static void Click(QDialog &dialog, const char *control)
    {
        // Clicks one of the dialog's TVintrelControl items, found by object name, to toggle that
        // choice.
        QTest::mouseClick(dialog.findChild<TVintrelControl *>(control), Qt::LeftButton);
    }

};

TEST_F(MainFormExport, TheDefaultsWriteTheVariablesBesideTheProtocolAndOpenThem)
{
    Open({SaveSample("AB-12.zer")});
    const QByteArray expected = ExpectedVariables();
    Export();
    EXPECT_EQ(Boxes(), QStringList({"TExportDlg Export data |  (1500)"}));
    const QByteArray written = ZerTest::ReadWholeFile(Target());
    // The whole file must match the expected bytes.
    EXPECT_EQ(ZerTest::Hex(written), ZerTest::Hex(expected));
    // Every name ends in exactly one CR LF, because those inside values were replaced, so this
    // counts the names written.
    EXPECT_EQ(written.count("\r\n"), 154);
    EXPECT_TRUE(written.startsWith("R=8\r\nVersagen=4\r\nAfr=0.60\r\n"));
    // The written file is opened after the export.
    EXPECT_EQ(Opened, QList<QUrl>({QUrl::fromLocalFile(Target())}));
}

TEST_F(MainFormExport, TheOverwriteQuestionDecidesWhetherTheOldFileStays)
{
    Open({SaveSample("AB-12.zer")});
    const struct
    {
        int Answer;
        bool Replaced;
    } answers[] = {{mrCancel, false}, {mrOk, true}};
    for (const auto &answer : answers) {
        Opened.clear();
        ZerTest::WriteWholeFile(Target(), "old\r\n");
        // Clicking the overwrite choice makes the export ask before replacing the existing target;
        // the queued answer goes to that question.
        Export([](QDialog &dialog) { Click(dialog, "ConfirmOverwriteSelectControl"); }, {answer.Answer});
        EXPECT_EQ(Boxes().last(), "TConfirmDlg Export Data | The file already exists. Would you like to overwrite it? (0)");
        // Cancel keeps the old text and opens nothing; OK replaces the text and opens the new
        // file.
        EXPECT_EQ(ZerTest::ReadWholeFile(Target()) != "old\r\n", answer.Replaced) << answer.Answer;
        EXPECT_EQ(Opened.size(), answer.Replaced ? 1 : 0) << answer.Answer;
    }
}

TEST_F(MainFormExport, AnAbsentTargetIsWrittenWithoutAQuestionAndCancelWritesNothing)
{
    Open({SaveSample("AB-12.zer")});
    // Cancel on the export dialog itself writes nothing and opens nothing.
    FAnswers->SetNextAnswer(mrCancel);
    Trigger("FileExportAction");
    EXPECT_FALSE(QFile::exists(Target()));
    EXPECT_TRUE(Opened.isEmpty());

    // With no file at the target, the overwrite choice asks nothing, so only the two export
    // dialogs are counted.
    Export([](QDialog &dialog) { Click(dialog, "ConfirmOverwriteSelectControl"); });
    EXPECT_TRUE(QFile::exists(Target()));
    EXPECT_EQ(Boxes().size(), 2);
}

TEST_F(MainFormExport, TheOtherPartsAreTheProtocolFilesTextExports)
{
    Open({SaveSample("AB-12.zer")});
    const struct
    {
        const char *Control;
        QString Target;
        // Pointer to the protocol file's own export for this part, called below to make the
        // reference file.
        void (TRoProtocolFile::*Write)(const QString &) const;
    } parts[] = {
        {"ResponsesSelectControl", "AB-12_Responses.txt", &TRoProtocolFile::ExportResponses},
        {"PostRoSelectControl", "AB-12_PostRorschach.txt", &TRoProtocolFile::ExportPostRorschach},
        {"ScoringListSelectControl", "AB-12_Scoring.txt", &TRoProtocolFile::ExportScoring},
    };
    for (const auto &part : parts) {
        // Each part is chosen in its own export. The window's file must equal what the protocol
        // file's own export writes to own.txt.
        Export([&part](QDialog &dialog) { Click(dialog, part.Control); });
        (FBin->ProtocolFile()->*part.Write)(Path("own.txt"));
        EXPECT_EQ(ZerTest::ReadWholeFile(Path(part.Target)), ZerTest::ReadWholeFile(Path("own.txt"))) << part.Control;
    }
    // Each of the three exports opened its file.
    EXPECT_EQ(Opened.size(), 3);
}

TEST_F(MainFormExport, AFailedCalculationWritesNothingAndSaysWhy)
{
    // This sample has only 5 responses, which the calculation refuses.
    Open({SaveSample("AB-12.zer", 5)});
    ZerTest::WriteWholeFile(Target(), "old\r\n");
    Export();
    EXPECT_EQ(Boxes().last(),
              "TErrorDlg Export Data | Only 5 responses are registrered, and the calculation will not be valid (0)");
    // The old content stays, because nothing is written when the calculation fails.
    EXPECT_EQ(ZerTest::ReadWholeFile(Target()), "old\r\n");
    EXPECT_TRUE(Opened.isEmpty());
}

TEST_F(MainFormExport, TheDefaultValuesFileIsNotExported)
{
    Open();
    // A window opened on no file is in state 2, the default-values file that this test names, and
    // there the export is disabled.
    EXPECT_EQ(Form().GetFileState(), 2);
    EXPECT_FALSE(Action("FileExportAction")->isEnabled());
    EXPECT_TRUE(Boxes().isEmpty());
    EXPECT_TRUE(Opened.isEmpty());
}

// A new file from the default values whose Save As was cancelled is the default-values
// file with the commands of the file before it: the export is enabled, and refuses.
TEST_F(MainFormExport, TheDefaultValuesFileIsNotExportedWhereTheCommandStayedEnabled)
{
    Open({SaveSample("AB-12.zer")});
    // The reference-number dialog of the new file gets AB-13. No file name is queued for the Save
    // As that follows, so it is cancelled.
    FAnswers->SetNextAnswer([](QDialog &dialog) {
        dialog.findChild<QLineEdit *>("Edit")->setText("AB-13");
        return ZerTest::PressButton(dialog, mrOk);
    });
    Trigger("FileNewFromDefaultAction");
    ASSERT_EQ(Form().GetFileState(), 2);
    Trigger("FileExportAction");
    // Only the refusal box is shown; no export dialog opens.
    EXPECT_EQ(Boxes().size(), 1) << Boxes().join("\n").toStdString();
    EXPECT_FALSE(QFile::exists(Target()));
    EXPECT_TRUE(Opened.isEmpty());
}

} // namespace
