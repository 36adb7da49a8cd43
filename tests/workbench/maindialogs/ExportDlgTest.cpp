/*
 * Tests the export dialog's defaults, the target file name it proposes, and its file-selection
 * button. The fixture shows an English dialog and swaps the file-dialog function for a scripted
 * one. That function records the title, folder and name it is shown, then answers from a queue.
 * The destructor puts back the function that was installed before. Tests click named children and
 * then read the target edit or the dialog's getters.
 */
#include "workbench/maindialogs/ExportDlgUnit.h"

#include "platform/win/FileDialogs.h"
#include "kit/controls/UrlLabel.h"
#include "kit/controls/Vintrel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ExportDialog : public ::testing::Test
{
protected:
    ExportDialog()
    {
        Dialog.SetLanguage(ltEnglishUS);
        Dialog.show();
        // Each call logs "title | folder | name" to Shown, then takes the next entry from Answers.
        // An empty queue or an empty entry means cancel: it returns false, dropping the empty
        // entry. Any other entry becomes the chosen file name. For example, Answers {"x.txt", ""}
        // accepts x.txt on the first call and cancels on the second.
        FSaved = SetFileDialogFunction([this](TFileDialog &dialog, QWidget *) {
            Shown << QString("%1 | %2 | %3").arg(dialog.Title, dialog.InitialDir, dialog.FileName);
            if (Answers.isEmpty() || Answers.first().isEmpty()) {
                if (!Answers.isEmpty())
                    Answers.removeFirst();
                return false;
            }
            dialog.FileName = Answers.takeFirst();
            return true;
        });
    }
    // The replacement lambda captures this, so it must be removed before the fixture is destroyed.
    ~ExportDialog() override { SetFileDialogFunction(FSaved); }

    // Looks a child up by object name; findChild gives null when no child has that name.
    template <typename T> T *Child(const char *name) const { return Dialog.findChild<T *>(QLatin1String(name)); }
    void Click(const char *control) { QTest::mouseClick(Child<TVintrelControl>(control), Qt::LeftButton); }
    QString Target() const { return Child<QLineEdit>("TargetFileEdit")->text(); }
    // Only builds a path inside the temporary folder; the file is never created.
    QString Source(const QString &name) const { return Folder.filePath(name); }

    TExportDlg Dialog;
    QTemporaryDir Folder;
    QStringList Answers;
    QStringList Shown;

private:
    TFileDialogFunction FSaved;
};

TEST_F(ExportDialog, StartsWithTheVariableListATargetBesideTheSourceAndOpening)
{
    EXPECT_EQ(Dialog.objectName(), "ExportDlg");
    EXPECT_EQ(Dialog.windowTitle(), "Export data");
    EXPECT_EQ(Dialog.HelpContext(), 1500);
    EXPECT_EQ(Dialog.ModalButtons(), mbsConfirm);
    EXPECT_EQ(Dialog.HelpButtons(), hbsBorderIcon | hbsButton);
    EXPECT_EQ(Dialog.ExportData(), exdVariables);
    EXPECT_FALSE(Dialog.ConfirmOverwrite());
    EXPECT_TRUE(Dialog.OpenTarget());
    EXPECT_EQ(Child<TVintrelControl>("ConfirmOverwriteSelectControl")->Caption(),
              "Confirm before overwriting existing file");
    EXPECT_EQ(Child<QPushButton>("SelectFileButton")->text(), "Select file");

    Dialog.SetCurrentFileName(Source("AB-12.zer"));
    EXPECT_EQ(Child<QLineEdit>("SourceFileEdit")->text(), Source("AB-12.zer"));
    EXPECT_TRUE(Child<QLineEdit>("SourceFileEdit")->isReadOnly());
    // The proposal is built from parts of "AB-12.zer": the base name, an underscore, the default
    // part name "Variables", and ".txt". The result sits in the source's folder.
    EXPECT_EQ(Dialog.ExportFilename(), Source("AB-12_Variables.txt"));
}

// The converter is installed with the suite: the note says which command starts it, in
// the main window's captions, and no link sends the user to a web site for it.
TEST_F(ExportDialog, TheNoteOnSeveralFilesNamesTheCommandThatStartsTheConverter)
{
    EXPECT_EQ(Child<QLabel>("MultipleFilesLabel")->text(),
              "To export several files at once, use the Lumero Conversion Utility, which is installed with "
              "ZER-Program: Save → Convert/Export Multiple Files...");
    Dialog.SetLanguage(ltNorskBM);
    EXPECT_EQ(Child<QLabel>("MultipleFilesLabel")->text(),
              QString::fromUtf8("Bruk Lumero konverteringsverktøy, som er installert sammen med ZER-Program, for å "
                                "eksportere flere filer samtidig: Lagre → Konverter/eksporter flere filer..."));
    EXPECT_TRUE(Dialog.findChildren<Tk4tUrlLabel *>().isEmpty());
}

TEST_F(ExportDialog, TheProposedTargetNamesThePartInTheDialogLanguage)
{
    const struct
    {
        const char *Control;
        TExportDataType Kind;
        QString English;
        QString Norwegian;
    } parts[] = {
        {"ResponsesSelectControl", exdResponses, "Responses", "Svar"},
        {"PostRoSelectControl", exdPostRorschach, "PostRorschach", "PostRorschach"},
        {"ScoringListSelectControl", exdScoring, "Scoring", "Skåring"},
        {"VariablesSelectControl", exdVariables, "Variables", "Variabler"},
    };
    Dialog.SetCurrentFileName(Source("Ola Hansen.zer"));
    for (const auto &part : parts) {
        // Each pass left the dialog in Norwegian, so English is restored before the click.
        Dialog.SetLanguage(ltEnglishUS);
        Click(part.Control);
        EXPECT_EQ(Dialog.ExportData(), part.Kind);
        EXPECT_EQ(Target(), Source("Ola Hansen_" + part.English + ".txt"));
        Dialog.SetLanguage(ltNorskBM);
        // The source is set again after the language switch, and then the Norwegian part name is
        // read.
        Dialog.SetCurrentFileName(Source("Ola Hansen.zer"));
        EXPECT_EQ(Target(), Source("Ola Hansen_" + part.Norwegian + ".txt"));
    }
}

TEST_F(ExportDialog, ATargetTheUserTypedStays)
{
    Dialog.SetCurrentFileName(Source("AB-12.zer"));
    auto *edit = Child<QLineEdit>("TargetFileEdit");
    // Once the user has typed a target, neither choosing another part nor giving a new source
    // replaces it.
    edit->clear();
    QTest::keyClicks(edit, "/tmp/mine.txt");
    Click("ResponsesSelectControl");
    Dialog.SetCurrentFileName(Source("CD-34.zer"));
    EXPECT_EQ(Dialog.ExportFilename(), "/tmp/mine.txt");
    EXPECT_EQ(Child<QLineEdit>("SourceFileEdit")->text(), Source("CD-34.zer"));
}

TEST_F(ExportDialog, SelectFileStartsAtTheTargetAndTakesTheChosenName)
{
    Dialog.SetCurrentFileName(Source("AB-12.zer"));
    QTemporaryDir other;
    // The first click takes chosen.txt; the empty second answer cancels the second click.
    Answers << other.filePath("chosen.txt") << "";
    QTest::mouseClick(Child<QPushButton>("SelectFileButton"), Qt::LeftButton);
    EXPECT_EQ(Target(), other.filePath("chosen.txt"));
    Click("ScoringListSelectControl");
    EXPECT_EQ(Target(), other.filePath("chosen.txt"));

    // a name without a folder: the dialog starts where the last choice was; cancelled
    // it changes nothing
    Child<QLineEdit>("TargetFileEdit")->setText("plain.txt");
    QTest::mouseClick(Child<QPushButton>("SelectFileButton"), Qt::LeftButton);
    EXPECT_EQ(Target(), "plain.txt");
    // The first call starts in the source's folder with the proposed name. The second has a bare
    // name, so it starts in the folder of the last choice.
    EXPECT_EQ(Shown, QStringList({"Save to file | " + Folder.path() + " | AB-12_Variables.txt",
                                  "Save to file | " + other.path() + " | plain.txt"}));
}

} // namespace
