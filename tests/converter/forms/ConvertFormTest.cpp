/*
 * Tests the conversion window: its components and defaults, options that depend on one another,
 * the language switch and command line, choosing sources and folders, settings files with the
 * recent list, a run with its log and progress, and printing or saving the log, also when a write
 * or a folder sync fails. The fixture routes file dialogs, the printer dialog, beeps and the
 * application's exception handler through lambdas that record each call and answer from the
 * Answers queue. Message boxes and modal dialogs are answered through ZerTest::DialogAnswers, and
 * every check finds controls by object name.
 */
#include "converter/forms/ConvertFormUnit.h"

#include "converter/base/BinUnit.h"
#include "converter/forms/AboutDlgUnit.h"
#include "converter/forms/Extensions.h"
#include "converter/forms/SelectDirDlgUnit.h"
#include "core/itemlists/ControlItems.h"
#include "core/support/CoreRevision.h"
#include "core/support/DirUtils.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/FolderSyncNotes.h"
#include "platform/translator/Translator.h"
#include "platform/win/Application.h"
#include "platform/win/FileDialogs.h"
#include "platform/win/MessageBoxes.h"
#include "platform/win/RecentItems.h"
#include "tests/converter/base/ConverterTestFiles.h"
#include "tests/platform/win/system/RegistryStoreFixture.h"
#include "tests/support/DialogAnswers.h"
#include "tests/support/ElidedTexts.h"
#include "tests/support/TestSupport.h"
#include "kit/controls/UpDown.h"
#include "kit/controls/Vintrel.h"
#include "kit/dialogs/SaveBoxes.h"
#include "kit/printing/PrintLines.h"
#include "kit/printing/PrinterDialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include <deque>

namespace {

// The display name of the Norwegian language, which the menu button shows and the settings store
// keeps as the chosen language.
const QString Norsk = QString::fromUtf8("Norsk (Bokmål)");

// A window under test, with every dialog answered by the test.
class ConvertFormTest : public RegistryStoreTest
{
protected:
    // Runs once for the suite: the core preparation and the extension classes serve every window
    // the tests start.
    static void SetUpTestSuite()
    {
        ConverterTest::PrepareCore();
        RegisterExtensionClasses();
    }

    void SetUp() override
    {
        RegistryStoreTest::SetUp();
        // Each test starts without a list of recent settings files, so the list a test checks
        // holds only what that test made.
        QFile::remove(TDirUtils::GetUserProgramPath("VMX.mru"));
        // Each file dialog is recorded, then answered with the next queued list; an empty queue or
        // an empty list counts as a cancel, and the first file also becomes FileName for
        // single-file dialogs.
        SetFileDialogFunction([this](TFileDialog &dialog, QWidget *) {
            Dialogs.push_back(dialog);
            if (Answers.empty())
                return false;
            dialog.Files = Answers.front();
            dialog.FileName = dialog.Files.value(0);
            Answers.pop_front();
            return !dialog.Files.isEmpty();
        });
        // Every print is accepted and goes to print.pdf in the test folder, where the tests can
        // read or check it.
        SetPrinterDialogFunction([this](TPrinterDialogKind, QPrinter &printer, QWidget *) {
            UsePdfPrinter(printer);
            return true;
        });
        // Beeps are kept as their int values, and exceptions that reach the application are
        // collected in Errors instead of being shown, so a test can check both after an action.
        SetMessageBeepFunction([this](TMessageBeepType type) { Beeps << int(type); });
        Application().OnException = [this](const std::exception &error) { Errors << QString::fromUtf8(error.what()); };
        TakeFoldersNotSynced();
        InstallFolderSyncNotes();
    }

    void TearDown() override
    {
        // The hooks capture this, so they are cleared before the fixture goes away; a later test
        // would otherwise call into a destroyed fixture.
        SetFileDialogFunction(nullptr);
        SetPrinterDialogFunction(nullptr);
        SetMessageBeepFunction(nullptr);
        Application().OnException = nullptr;
        Application().OnHandlerDone = nullptr;
    }

    void UsePdfPrinter(QPrinter &printer) const
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Path("print.pdf"));
        printer.setPageSize(QPageSize(QPageSize::A4));
    }

    // A shown window that has done what it does once shown.
    std::unique_ptr<TMainForm> Start(const QStringList &parameters = {})
    {
        auto form = std::make_unique<TMainForm>(Bin, parameters);
        Application().MainForm = form.get(); // as the program body makes it
        form->show();
        // The window counts as started once its about dialog's translator is registered in Bin;
        // events still queued after that are handled before the window is returned.
        EXPECT_TRUE(ZerTest::WaitUntil([this] {
            for (const auto &entry : Bin.Translators())
                if (entry.Name == "AboutDlg")
                    return true;
            return false;
        }));
        QCoreApplication::processEvents();
        return form;
    }

    QString Path(const QString &name) const { return Folder.filePath(name); }
    // Writes the golden protocol under the given name and returns its path, for runs that need a
    // real source file.
    QString Protocol(const QString &name)
    {
        ConverterTest::SaveGoldenProtocol(Path(name));
        return Path(name);
    }

    template <class T = QWidget>
    static T *Find(const QObject &form, const QString &name)
    {
        // A missing child records a failure that names it and returns null, so a misnamed control
        // shows up in the output by name.
        T *child = form.findChild<T *>(name);
        EXPECT_NE(child, nullptr) << name.toStdString();
        return child;
    }
    static TVintrelControl *Check(const QObject &form, const QString &name) { return Find<TVintrelControl>(form, name); }
    static QStringList Sources(const TMainForm &form) { return form.SourceFilesList(); }
    static QString Target(const TMainForm &form) { return Find<QLineEdit>(form, "TargetFilesEdit")->text(); }
    static QStringList LogLines(const TMainForm &form)
    {
        // Splits on '\n', so an empty log reads as one empty line.
        return Find<QPlainTextEdit>(form, "LogMemo")->toPlainText().split('\n');
    }
    static void Click(TVintrelControl *control) { QTest::mouseClick(control, Qt::LeftButton); }

    const TCoreRevisionScope FRevision{TCoreRevision::Companion};
    TBin Bin;
    QTemporaryDir Folder;
    // Dialogs keeps every file dialog shown, in order, for checks of title, filter and folder;
    // Answers is used from the front, one list per dialog.
    std::vector<TFileDialog> Dialogs;
    std::deque<QStringList> Answers;
    QList<int> Beeps;
    QStringList Errors;
};

TEST_F(ConvertFormTest, StartsWithTheSPSSExportAndEveryComponentOfTheWindow)
{
    const auto form = Start();
    // Each name must belong to a child of the window, and Find records every one that is missing.
    for (const char *name :
         {"FromComboBox", "ToComboBox", "ZERv1xCoscoringSelectControl", "ZERv1xCoscoringEdit",
          "ZERv1xCoscoringSpeedButton", "ZERv1xIgnoreIdentSelectControl", "SPSSVariableNamesSelectControl",
          "SPSSAddToFileSelectControl", "SPSSConvertRefNoSelectControl", "SPSSMissingSelectControl",
          "SPSSMissingValueEdit", "SPSSScoringComboBox", "SPSSMakeSyntaxSelectControl", "SPSSRunSyntaxSelectControl",
          "DistributionSelectControl", "LimitCalcSelectControl", "LimitToEdit", "MaxRUpDown", "SourceFilesListBox",
          "SourceFilesLabel", "TargetFilesEdit", "ConfirmOverwriteSelectControl", "ErrorBreakSelectControl",
          "LogErrorsSelectControl", "LogMemo", "ProgressBar", "OptionsCoverPanel"})
        Find<QWidget>(*form, name);
    EXPECT_EQ(form->windowTitle(), "Lumero Conversion Utility");
    // A fresh window starts on the export from 2.0 files into a tab-delimited data file, with its
    // options page shown and nothing to run yet.
    EXPECT_EQ(form->ConvertState(), cvsZERv20ToSPSS);
    EXPECT_EQ(Find<QStackedWidget>(*form, "OptionsPageControl")->currentWidget()->objectName(), "SPSSTabSheet");
    EXPECT_EQ(Find<QComboBox>(*form, "ToComboBox")->currentText(), "SPSS-data file (tab-delimited text file)");
    EXPECT_EQ(Find<QComboBox>(*form, "SPSSScoringComboBox")->currentText(), "Original");
    EXPECT_EQ(Find<QLineEdit>(*form, "SPSSMissingValueEdit")->text(), "-99");
    EXPECT_EQ(Find<QLineEdit>(*form, "LimitToEdit")->text(), "5");
    EXPECT_EQ(Find<QLabel>(*form, "SourceFilesLabel")->text(), "Source files");
    EXPECT_EQ(Find<QGroupBox>(*form, "OptionsCoverPanel")->title(), " Conversion options");
    EXPECT_FALSE(Find<QAction>(*form, "ExecuteAction")->isEnabled());
    EXPECT_FALSE(Find<QAction>(*form, "LogSaveAsAction")->isEnabled());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();

    // A fresh settings store gets the converter's values.
    EXPECT_EQ(Stored("Software/Morvik/Lumero/Recaster/Version").toString(), "1.2");
    EXPECT_EQ(Stored("Software/Morvik/Lumero/Recaster/Language").toString(), "English (US)");
}

TEST_F(ConvertFormTest, TheLoadSyntaxAndTheMissingValueRuleTheOptionsThatDependOnThem)
{
    const auto form = Start();
    TVintrelControl *syntax = Check(*form, "SPSSMakeSyntaxSelectControl");
    TVintrelControl *open = Check(*form, "SPSSRunSyntaxSelectControl");
    TVintrelControl *distribution = Check(*form, "DistributionSelectControl");
    TVintrelControl *names = Check(*form, "SPSSVariableNamesSelectControl");
    TVintrelControl *add = Check(*form, "SPSSAddToFileSelectControl");
    TVintrelControl *missing = Check(*form, "SPSSMissingSelectControl");
    QLineEdit *missingValue = Find<QLineEdit>(*form, "SPSSMissingValueEdit");
    ASSERT_TRUE(syntax->Checked());

    // With the syntax check off, the run-syntax check is cleared and disabled along with the
    // distribution check, and the variable-name, add-to-file and missing checks become free; the
    // missing-value edit then follows the missing check alone.
    Click(syntax); // off
    EXPECT_FALSE(open->Checked());
    EXPECT_FALSE(open->isEnabled());
    EXPECT_FALSE(distribution->isEnabled());
    EXPECT_TRUE(names->isEnabled());
    EXPECT_TRUE(add->isEnabled());
    EXPECT_TRUE(missing->isEnabled());
    EXPECT_TRUE(missing->Checked());
    EXPECT_TRUE(missingValue->isEnabled());

    Click(missing); // off
    EXPECT_FALSE(missingValue->isEnabled());
    Click(missing);
    EXPECT_TRUE(missingValue->isEnabled());
    Click(add);
    ASSERT_TRUE(add->Checked());
    Click(names);
    ASSERT_FALSE(names->Checked());

    // Turning the syntax check back on overrides the earlier clicks: variable names are forced on,
    // add-to-file and missing are forced off, and all three are disabled together with the
    // missing-value edit.
    Click(syntax); // on
    EXPECT_TRUE(open->isEnabled());
    EXPECT_TRUE(distribution->isEnabled());
    EXPECT_TRUE(names->Checked());
    EXPECT_FALSE(names->isEnabled());
    EXPECT_FALSE(add->Checked());
    EXPECT_FALSE(add->isEnabled());
    EXPECT_FALSE(missing->Checked());
    EXPECT_FALSE(missing->isEnabled());
    EXPECT_FALSE(missingValue->isEnabled());
}

TEST_F(ConvertFormTest, TheLanguageSwitchTranslatesTheListsAndKeepsTheKind)
{
    const auto form = Start();
    QComboBox *to = Find<QComboBox>(*form, "ToComboBox");
    // The language switch translates the window and its lists, keeps the conversion kind and the
    // scoring choice, and stores the new language at once.
    Find<QAction>(*form, "LanguageNorskItem")->trigger();
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Lumero konverteringsverktøy"));
    EXPECT_EQ(to->count(), 1);
    EXPECT_EQ(to->currentText(), "SPSS-datafil (tabulatordelt tekstfil)");
    EXPECT_EQ(form->ConvertState(), cvsZERv20ToSPSS);
    EXPECT_EQ(Find<QComboBox>(*form, "SPSSScoringComboBox")->currentText(), "Original");
    EXPECT_EQ(Find<QAction>(*form, "LanguageMenuAction")->text(), Norsk);
    EXPECT_TRUE(Find<QAction>(*form, "LanguageNorskItem")->isChecked());
    EXPECT_EQ(Stored("Software/Morvik/Lumero/Recaster/Language").toString(), Norsk);

    QComboBox *from = Find<QComboBox>(*form, "FromComboBox");
    // setCurrentIndex alone does not emit activated, so the signal is sent by hand to run the
    // window's handler; item 0 of the from list is the 1.x-to-2.0 kind.
    from->setCurrentIndex(0);
    emit from->activated(0);
    EXPECT_EQ(form->ConvertState(), cvsZERv1xTo20);
    EXPECT_EQ(to->currentText(), "ZER-Program 2.x-fil");
    Find<QAction>(*form, "LanguageEnglishItem")->trigger();
    EXPECT_EQ(to->currentText(), "ZER-Program 2.x file");
    EXPECT_EQ(from->currentText(), "ZER-Program 1.x file");

    // The next start takes the stored language.
    Find<QAction>(*form, "LanguageNorskItem")->trigger();
    const auto next = Start();
    EXPECT_EQ(next->windowTitle(), QString::fromUtf8("Lumero konverteringsverktøy"));
    EXPECT_EQ(Find<QComboBox>(*next, "FromComboBox")->currentText(), "ZER-Program 2.x-fil");
}

// A stand-in for the viewer that the window starts: it writes its arguments.
class ConvertFormViewerTest : public ConvertFormTest
{
protected:
    void SetUp() override
    {
        ConvertFormTest::SetUp();
        // The script writes each argument on its own line into arguments.txt, replacing the file
        // each time; it must be executable by its owner for the window to start it.
        const QString script = FViewer.filePath("Viewer");
        ZerTest::WriteWholeFile(script,
                                "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + QFile::encodeName(Arguments()) + "'\n");
        QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
    }
    // The settings with the converter's language and the stand-in as the viewer.
    void WriteSettings(const QByteArray &language)
    {
        // Writes the converter's stored language, and sets the viewer's install folder to the
        // script's folder so that ViewAction starts the script.
        WriteStore("[Software/Morvik/Lumero/Recaster]\nLanguage=" + language
                   + "\n[Software/Morvik/Lumero/Viewer]\nInstallDir=" + FViewer.path().toUtf8() + "\n");
    }
    QString Arguments() const { return FViewer.filePath("arguments.txt"); }
    // The arguments of the viewer started last.
    QStringList ViewerStartedWith()
    {
        // Waits until the script has written something and returns an empty list on timeout; the
        // file is removed so that the next start is read fresh.
        if (!ZerTest::WaitUntil([this] { return QFileInfo(Arguments()).size() > 0; }))
            return {};
        const QStringList arguments =
            QString::fromUtf8(ZerTest::ReadWholeFile(Arguments())).split('\n', Qt::SkipEmptyParts);
        QFile::remove(Arguments());
        return arguments;
    }

    QTemporaryDir FViewer;
};

// A language of the command line is the language of the run wherever the menu's switch
// sets it (the texts, the button, the about box, the formats, the viewer it starts), and
// the stored language stays the user's own; a language without texts of its own shows
// those of the language that serves it.
TEST_F(ConvertFormViewerTest, ALanguageOfTheCommandLineIsTheRunsLanguageAndIsNotStored)
{
    const QString file = Protocol("kari.zer");
    const QString norskTitle = QString::fromUtf8("Lumero konverteringsverktøy");
    // Each case holds the stored language, the command line, the expected title and language
    // button, Bin's language type and the first argument the viewer gets. "3" in the positional
    // form and "-l:3" both select Norwegian; "-l:2" selects English over a stored Norwegian, and
    // the viewer then gets "-l:1". In no case does the stored language change.
    const struct
    {
        QByteArray Stored;
        QStringList Parameters;
        QString Title, Button;
        TLanguageType Language;
        QString Viewer;
    } cases[] = {
        {"English (US)", {"3", "ZERv20ToSPSSSingle", file}, norskTitle, Norsk, ltNorskBM, "-l:3"},
        {"English (US)", {"-l:3"}, norskTitle, Norsk, ltNorskBM, "-l:3"},
        {"Norsk (Bokm\xc3\xa5l)", {"-l:2"}, "Lumero Conversion Utility", "English (US)", ltEnglishUS, "-l:1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Parameters.join(' ').toStdString());
        WriteSettings(c.Stored);
        const auto form = Start(c.Parameters);
        EXPECT_EQ(form->windowTitle(), c.Title);
        EXPECT_EQ(Find<QAction>(*form, "LanguageMenuAction")->text(), c.Button);
        EXPECT_EQ(Bin.LanguageType(), c.Language);
        EXPECT_EQ(Find<QLabel>(*form->AboutDlg(), "ProductLabel")->text(), c.Title);
        EXPECT_EQ(Stored("Software/Morvik/Lumero/Recaster/Language").toByteArray(), c.Stored);
        Find<QAction>(*form, "ViewAction")->trigger();
        EXPECT_EQ(ViewerStartedWith().value(0), c.Viewer);
    }
}

TEST_F(ConvertFormTest, ChosenSourceFilesReplaceTheListAndAddedOnesJoinItOnce)
{
    const auto form = Start();
    // Choosing sources replaces the list, proposes the data file in the folder of the first
    // source, remembers that folder with a trailing separator and shows the count in the label.
    Answers.push_back({Path("a.zer"), Path("b.zer")});
    Find<QAction>(*form, "SourceFilesAction")->trigger();
    ASSERT_EQ(Dialogs.size(), 1u);
    EXPECT_EQ(Dialogs[0].Title, "Select source files");
    EXPECT_EQ(Dialogs[0].Filter, "ZER-Program 2.0 (*.zer)|*.zer|All files (*.*)|*.*");
    EXPECT_EQ(Dialogs[0].DefaultExt, "zer");
    EXPECT_TRUE(Dialogs[0].AllowMultiSelect);
    EXPECT_EQ(Sources(*form), QStringList({Path("a.zer"), Path("b.zer")}));
    EXPECT_EQ(Target(*form), Path("SPSS.txt"));
    EXPECT_EQ(form->SourceFilesDir(), Folder.path() + "/");
    EXPECT_EQ(Find<QLabel>(*form, "SourceFilesLabel")->text(), "Source files (2)");
    EXPECT_TRUE(Find<QAction>(*form, "ExecuteAction")->isEnabled());

    // "A.ZER" is taken as the same file as "a.zer", so only "c.zer" joins the list; the add dialog
    // opens in the remembered source folder.
    Answers.push_back({Path("A.ZER"), Path("c.zer")});
    Find<QAction>(*form, "SourceFilesAddAction")->trigger();
    EXPECT_EQ(Dialogs[1].Title, "Select source files to add");
    EXPECT_EQ(Dialogs[1].InitialDir, Folder.path() + "/");
    EXPECT_EQ(Sources(*form), QStringList({Path("a.zer"), Path("b.zer"), Path("c.zer")}));

    Answers.push_back({Path("d.zer")});
    Find<QAction>(*form, "SourceFilesAction")->trigger();
    // The next replacing dialog gets the folder without the trailing separator, unlike the add
    // dialog.
    EXPECT_EQ(Dialogs[2].InitialDir, Folder.path());
    EXPECT_EQ(Sources(*form), QStringList({Path("d.zer")}));

    auto *list = Find<QListWidget>(*form, "SourceFilesListBox");
    list->setCurrentRow(0);
    // Removing the last source drops the count from the label and disables the run.
    Find<QAction>(*form, "RemoveFileAction")->trigger();
    EXPECT_TRUE(Sources(*form).isEmpty());
    EXPECT_EQ(Find<QLabel>(*form, "SourceFilesLabel")->text(), "Source files");
    EXPECT_FALSE(Find<QAction>(*form, "ExecuteAction")->isEnabled());

    // The 1.x-to-2.0 kind asks for .rpd files and proposes the pattern *.zer in the source folder
    // in place of a single file name.
    form->SetConvertState(cvsZERv1xTo20);
    Answers.push_back({Path("old.rpd")});
    Find<QAction>(*form, "SourceFilesAction")->trigger();
    EXPECT_EQ(Dialogs[3].Filter, "ZER-Program 1.x (*.rpd)|*.rpd|All files (*.*)|*.*");
    EXPECT_EQ(Target(*form), Path("*.zer"));
}

TEST_F(ConvertFormTest, TheFolderChooserGivesTheTargetFolderAndTheCoscoringFolder)
{
    const auto form = Start();
    Answers.push_back({Path("a.zer")});
    Find<QAction>(*form, "SourceFilesAction")->trigger();
    Find<QLineEdit>(*form, "TargetFilesEdit")->setText(Path("data.txt"));
    QDir().mkpath(Path("out"));

    // The lambda checks that the chooser opens editable in the source folder, then types the "out"
    // folder and confirms; the target keeps its file name "data.txt" and moves into the chosen
    // folder, while a cancel leaves it as it was.
    ZerTest::DialogAnswers answers;
    answers.SetNextAnswer([this](QDialog &dialog) {
        auto &chooser = dynamic_cast<TSelectDirDlg &>(dialog);
        EXPECT_TRUE(chooser.AllowEdit());
        EXPECT_EQ(chooser.GetDirectory(), Folder.path()); // starts in the source folder
        dialog.findChild<QLineEdit *>("DirectoryEdit")->setText(Path("out"));
        return int(mrOk);
    });
    Find<QAction>(*form, "TargetFilesAction")->trigger();
    EXPECT_EQ(answers.Last().Caption, "Select target directory");
    EXPECT_EQ(Target(*form), Path("out/data.txt"));

    answers.SetNextAnswer(mrCancel);
    Find<QAction>(*form, "TargetFilesAction")->trigger();
    EXPECT_EQ(Target(*form), Path("out/data.txt"));

    // The coscoring folder cannot be typed; choosing it sets the check control.
    form->SetConvertState(cvsZERv1xTo20);
    // For the coscoring folder the chooser is not editable; confirming it fills the edit with the
    // source folder and checks the control, and clicking the checked control again clears the
    // edit.
    Answers.push_back({Path("old.rpd")});
    Find<QAction>(*form, "SourceFilesAction")->trigger();
    answers.SetNextAnswer([](QDialog &dialog) {
        EXPECT_FALSE(dynamic_cast<TSelectDirDlg &>(dialog).AllowEdit());
        return int(mrOk);
    });
    Click(Check(*form, "ZERv1xCoscoringSelectControl"));
    EXPECT_EQ(answers.Last().Caption, "Select coscoring directory");
    EXPECT_EQ(Find<QLineEdit>(*form, "ZERv1xCoscoringEdit")->text(), Folder.path());
    EXPECT_TRUE(Check(*form, "ZERv1xCoscoringSelectControl")->Checked());
    Click(Check(*form, "ZERv1xCoscoringSelectControl"));
    EXPECT_EQ(Find<QLineEdit>(*form, "ZERv1xCoscoringEdit")->text(), "");
}

// A source option counts only after a kind: "-s" before "-c" is dropped, as the third case shows.
// An unknown kind number gives cvsNone, and a source without a folder proposes a target without
// one.
TEST_F(ConvertFormTest, TheCommandLineSetsKindSourcesAndLanguage)
{
    // The first source proposes its folder for the target.
    const struct {
        QStringList Parameters;
        TConvertState State;
        QStringList Sources;
        QString Target;
    } cases[] = {
        {{"-c:2", "-s:/in/a.zer", "-s:/other/b.zer"}, cvsZERv20ToSPSS, {"/in/a.zer", "/other/b.zer"}, "/in/SPSS.txt"},
        {{"-c:2", "-s:a.zer"}, cvsZERv20ToSPSS, {"a.zer"}, "SPSS.txt"},
        {{"-s:a.zer", "-c:2"}, cvsZERv20ToSPSS, {}, ""},
        {{"-c:1", "-s:/in/old.rpd"}, cvsZERv1xTo20, {"/in/old.rpd"}, "/in/*.zer"},
        {{"-c:7"}, cvsNone, {}, ""},
    };
    for (const auto &c : cases) {
        const auto form = Start(c.Parameters);
        EXPECT_EQ(form->ConvertState(), c.State) << c.Parameters.join(' ').toStdString();
        EXPECT_EQ(Sources(*form), c.Sources) << c.Parameters.join(' ').toStdString();
        EXPECT_EQ(Target(*form), c.Target) << c.Parameters.join(' ').toStdString();
        EXPECT_TRUE(Errors.isEmpty());
    }

    // As the main program starts it.
    const QString file = Path("with blanks/kari.zer");
    // The positional form gives the language, the kind name and one file, here in a folder whose
    // name has a blank; language 3 gives the Norwegian title and label, and the target lands in
    // that folder.
    const auto form = Start({"3", "ZERv20ToSPSSSingle", file});
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Lumero konverteringsverktøy"));
    EXPECT_EQ(form->ConvertState(), cvsZERv20ToSPSS);
    EXPECT_EQ(Sources(*form), QStringList({file}));
    EXPECT_EQ(Target(*form), Path("with blanks/SPSS.txt"));
    EXPECT_EQ(Find<QLabel>(*form, "SourceFilesLabel")->text(), "Kildefiler (1)");
    EXPECT_TRUE(Find<QAction>(*form, "ExecuteAction")->isEnabled());
}

TEST_F(ConvertFormTest, AWrongParameterIsShownAsAParameterError)
{
    ZerTest::DialogAnswers answers;
    // Two boxes are answered, one for each bad parameter: "-x" is unknown and "-c:two" is not an
    // integer, each named with its position; "-s:a.zer" still counts because "-c:2" came first.
    answers.SetNextAnswer(mrOk);
    answers.SetNextAnswer(mrOk);
    const auto form = Start({"-c:2", "-x", "-c:two", "-s:a.zer"});
    ASSERT_EQ(answers.Shown().size(), 2);
    EXPECT_EQ(answers.Shown()[0].Caption, "Parameter error");
    EXPECT_EQ(answers.Shown()[0].Text, "Error in parameter no.2: -x. .");
    EXPECT_EQ(answers.Shown()[1].Text, "Error in parameter no.3: -c:two. 'two' is not a valid integer value.");
    EXPECT_EQ(Sources(*form), QStringList({"a.zer"}));

    // The positional form with a language that is no number adds no file.
    const auto positional = Start({"Norsk", "ZERv20ToSPSSSingle", "kari.zer"});
    // In the positional form, a language that is no integer raises an exception to the
    // application's handler instead of a parameter box, and the file is not added.
    EXPECT_EQ(Errors, QStringList({"'Norsk' is not a valid integer value"}));
    EXPECT_TRUE(Sources(*positional).isEmpty());
}

TEST_F(ConvertFormTest, ASettingsFileRestoresKindSourcesTargetAndOptions)
{
    const QString settings = Path("export.cus");
    {
        const auto form = Start({"-c:2", "-s:" + Path("a.zer"), "-s:" + Path("b.zer")});
        Find<QLineEdit>(*form, "TargetFilesEdit")->setText(Path("out/data.txt"));
        // Turning the syntax off frees the missing-value edit; the scoring item at index 2 is the
        // final scoring, and one step up from 5 gives 6 responses per card.
        Click(Check(*form, "SPSSMakeSyntaxSelectControl")); // off: missing value on
        Find<QLineEdit>(*form, "SPSSMissingValueEdit")->setText("NA");
        Find<QComboBox>(*form, "SPSSScoringComboBox")->setCurrentIndex(2);
        Find<TUpDown>(*form, "MaxRUpDown")->OnClick(nullptr, btNext);
        Click(Check(*form, "LimitCalcSelectControl"));
        Click(Check(*form, "ErrorBreakSelectControl"));
        Answers.push_back({settings});
        Find<QAction>(*form, "SaveSettingsAction")->trigger();
        EXPECT_EQ(Dialogs.back().DefaultExt, "cus");
        EXPECT_EQ(Dialogs.back().Filter, "Conversion Utility Settings File (*.cus)|*.cus");
        // A saved settings file joins the recent list at once.
        EXPECT_EQ(form->MRUList()->Items(), QStringList({settings}));
        form->close();
    }
    // Closing the window kept the recent settings files.
    // the recent settings files are kept in the per-user folder
    EXPECT_EQ(LoadStringsFromFile(TDirUtils::GetUserProgramPath("VMX.mru")), QStringList({settings}));

    // The new window starts with kind 1, but choosing the recent item restores kind 2 with every
    // saved option; the menu item shows its number as an accelerator and the file name without
    // folder or extension.
    const auto form = Start({"-c:1"});
    EXPECT_EQ(form->MRUList()->Items(), QStringList({settings}));
    auto *mruItem = Find<QMenu>(*form, "SettingsMenu")->findChild<QAction *>("MRU1");
    ASSERT_NE(mruItem, nullptr);
    EXPECT_EQ(mruItem->text(), "&1 export");
    mruItem->trigger();

    const TConversionOptions options = form->Options();
    EXPECT_EQ(options.State, cvsZERv20ToSPSS);
    EXPECT_EQ(options.SourceFiles, QStringList({Path("a.zer"), Path("b.zer")}));
    EXPECT_EQ(options.TargetFiles, Path("out/data.txt"));
    EXPECT_FALSE(options.MakeSyntax);
    EXPECT_EQ(options.Rows.MissingValue, "NA");
    EXPECT_EQ(options.Rows.ScoringChoice, scFinalScoring);
    EXPECT_TRUE(options.Rows.LimitCalculation);
    EXPECT_EQ(options.Rows.MaxResponsesPerCard, 6);
    EXPECT_TRUE(options.BreakOnError);
    // Confirm overwrite was never clicked, so it comes back at its default, on.
    EXPECT_TRUE(options.ConfirmOverwrite);
    // the options that depend on a loaded option follow it at once
    EXPECT_TRUE(Find<QLineEdit>(*form, "SPSSMissingValueEdit")->isEnabled());
    EXPECT_TRUE(Check(*form, "SPSSAddToFileSelectControl")->isEnabled());
    EXPECT_EQ(Find<QLabel>(*form, "SourceFilesLabel")->text(), "Source files (2)");
    // The settings object holds 21 entries after loading, so an added or lost setting shows up
    // here.
    EXPECT_EQ(form->Settings()->Count(), 21);
}

// A limited calculation takes 5 to 10 responses of each card: the arrows stop at both
// bounds, and a typed number beyond them enters the conversion as the nearer bound.
TEST_F(ConvertFormTest, TheResponsesPerCardStayWithinFiveToTen)
{
    const auto form = Start({"-c:2"});
    auto *edit = Find<QLineEdit>(*form, "LimitToEdit");
    TUpDown *arrows = Find<TUpDown>(*form, "MaxRUpDown");
    // The arrows stop at 5 below and at 10 above, so six steps up from 5 end at 10, not 11. A
    // typed number is clamped when the options are read: 0 and 4 give 5, and 99 gives 10.
    arrows->OnClick(nullptr, btPrev);
    EXPECT_EQ(edit->text(), "5");
    for (int i = 0; i < 6; ++i)
        arrows->OnClick(nullptr, btNext);
    EXPECT_EQ(edit->text(), "10");
    const std::pair<const char *, int> typed[] = {{"0", 5}, {"4", 5}, {"5", 5}, {"7", 7}, {"10", 10}, {"99", 10}};
    for (const auto &[text, limit] : typed) {
        edit->setText(text);
        EXPECT_EQ(form->Options().Rows.MaxResponsesPerCard, limit) << text;
    }
}

TEST_F(ConvertFormTest, ASettingsFileThatCannotBeReadIsReported)
{
    ZerTest::WriteWholeFile(Path("broken.cus"), "not a settings file");
    ZerTest::DialogAnswers answers;
    answers.SetNextAnswer(mrOk);
    // A settings file given by "-z:" that fails to load is a parameter error at its position, and
    // the sources given before it stay.
    const auto form = Start({"-c:2", "-s:a.zer", "-z:" + Path("broken.cus")});
    ASSERT_EQ(answers.Shown().size(), 1);
    EXPECT_TRUE(answers.Shown()[0].Text.startsWith("Error in parameter no.3: -z:")) << answers.Shown()[0].Text.toStdString();
    EXPECT_EQ(Sources(*form), QStringList({"a.zer"}));

    Answers.push_back({Path("broken.cus")});
    // Opened from the menu, the same file raises an exception naming it, and it is not added to
    // the recent list.
    Find<QAction>(*form, "OpenSettingsAction")->trigger();
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors[0], Path("broken.cus") + " is not a settings file of the conversion utility, or it is damaged");
    EXPECT_TRUE(form->MRUList()->IsEmpty());

    // Random bytes after a container's header, as a damaged settings file has them.
    ZerTest::WriteWholeFile(Path("damaged.cus"), QByteArray("ITEMSTREAM", 10) + QByteArray(10, '\0')
                                                     + QByteArray::fromHex("1f2e3d4c5b6a79889796a5b4c3d2e1f0"));
    // A container header followed by arbitrary bytes gets the same message as plain text.
    Answers.push_back({Path("damaged.cus")});
    Find<QAction>(*form, "OpenSettingsAction")->trigger();
    ASSERT_EQ(Errors.size(), 2);
    EXPECT_EQ(Errors[1], Path("damaged.cus") + " is not a settings file of the conversion utility, or it is damaged");

    // A file that cannot be read says why, under its name.
    ASSERT_TRUE(QDir(Folder.path()).mkdir("folder.cus"));
    // A folder cannot be read as a file; the message names the path but gives the read failure,
    // not the format message.
    Answers.push_back({Path("folder.cus")});
    Find<QAction>(*form, "OpenSettingsAction")->trigger();
    ASSERT_EQ(Errors.size(), 3);
    EXPECT_TRUE(Errors[2].contains(Path("folder.cus"))) << Errors[2].toStdString();
    EXPECT_FALSE(Errors[2].contains("not a settings file")) << Errors[2].toStdString();
}

TEST_F(ConvertFormTest, ARunFromTheWindowLogsEveryFileAndAsksBeforeReplacingTheDataFile)
{
    // Two golden protocols are converted into one data file in the "out" folder, which the test
    // does not create.
    const auto form = Start({"-c:2", "-s:" + Protocol("a.zer"), "-s:" + Protocol("b.zer")});
    Find<QLineEdit>(*form, "TargetFilesEdit")->setText(Path("out/SPSS.txt"));
    QList<int> progress;
    QObject::connect(Find<QProgressBar>(*form, "ProgressBar"), &QProgressBar::valueChanged,
            [&progress](int value) { progress << value; });
    Find<QAction>(*form, "ExecuteAction")->trigger();
    const QStringList log = LogLines(*form);
    // Seven lines: the start with its time, one OK line per file, the data file, the load syntax
    // generated beside it, the count of files and the error summary.
    ASSERT_EQ(log.size(), 7) << log.join('\n').toStdString();
    EXPECT_TRUE(log[0].startsWith("Starting conversion at "));
    EXPECT_EQ(log.mid(1), QStringList({Path("a.zer: OK"), Path("b.zer: OK"), "Data saved to " + Path("out/SPSS.txt"),
                                       "SPSS syntax file generated: " + Path("out/LoadZERData.sps"),
                                       "2 files were converted", "No errors encountered"}));
    // Shown at a fixed rate by time, not after each file: from 0 to at most the number of
    // files, and back to 0 at the end.
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.first(), 0);
    EXPECT_EQ(progress.last(), 0);
    // All values but the last rise or stay level, the last being the reset to 0, and none exceeds
    // the two files.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end() - 1)) << progress.size();
    EXPECT_LE(*std::max_element(progress.begin(), progress.end()), 2);
    EXPECT_FALSE(form->Running());
    EXPECT_TRUE(Find<QToolBar>(*form, "ToolBar")->isEnabled());
    EXPECT_TRUE(Find<QAction>(*form, "ExecuteAction")->isEnabled());
    EXPECT_TRUE(Find<QAction>(*form, "LogSaveAsAction")->isEnabled());

    ZerTest::DialogAnswers answers;
    // The data file now exists; declining to overwrite it converts nothing, and the log still ends
    // with its summary.
    answers.SetNextAnswer(mrCancel);
    Find<QAction>(*form, "ExecuteAction")->trigger();
    ASSERT_EQ(answers.Shown().size(), 1);
    EXPECT_EQ(answers.Shown()[0].Caption, "Overwrite target file");
    EXPECT_EQ(answers.Shown()[0].Text, "Target file exists. Overwrite?");
    EXPECT_EQ(LogLines(*form).mid(1), QStringList({"0 files were converted", "No errors encountered"}));

    // The log dialog opens in the folder of the data file, and the saved lines equal those shown.
    Answers.push_back({Path("run.log")});
    Find<QAction>(*form, "LogSaveAsAction")->trigger();
    EXPECT_EQ(Dialogs.back().Title, "Save log to file");
    EXPECT_EQ(Dialogs.back().InitialDir, Path("out"));
    EXPECT_EQ(LoadStringsFromFile(Path("run.log")), LogLines(*form));
}

// While a run goes, its commands and choices are disabled, the log stays readable and
// closing the window is refused, so that no half-written data file is left behind.
TEST_F(ConvertFormTest, DuringARunTheCommandsAreDisabledTheLogStaysReadableAndClosingIsRefused)
{
    const auto form = Start({"-c:2", "-s:" + Protocol("a.zer"), "-s:" + Protocol("b.zer")});
    Find<QLineEdit>(*form, "TargetFilesEdit")->setText(Path("out/SPSS.txt"));
    QStringList during;
    // Runs on each progress change during the run, recording the value, the state of the toolbar,
    // the run action and the log, and the result of trying to close the window, which must be
    // refused.
    QObject::connect(Find<QProgressBar>(*form, "ProgressBar"), &QProgressBar::valueChanged, [&](int value) {
        if (!form->Running())
            return;
        during << QString("%1 toolbar %2 execute %3 log %4 closed %5")
                      .arg(value)
                      .arg(Find<QToolBar>(*form, "ToolBar")->isEnabled())
                      .arg(Find<QAction>(*form, "ExecuteAction")->isEnabled())
                      .arg(Find<QPlainTextEdit>(*form, "LogMemo")->isEnabled())
                      .arg(form->close());
    });
    Find<QAction>(*form, "ExecuteAction")->trigger();
    const QString state = " toolbar 0 execute 0 log 1 closed 0";
    // The progress is shown by time, so at least its first value comes during the run.
    ASSERT_FALSE(during.isEmpty());
    EXPECT_EQ(during.first(), "0" + state);
    for (const QString &shown : during)
        EXPECT_TRUE(shown.endsWith(state)) << shown.toStdString();
    EXPECT_TRUE(form->isVisible());
    // After the run the window is still shown despite the close attempts, and the run action is
    // enabled again.
    EXPECT_TRUE(Find<QAction>(*form, "ExecuteAction")->isEnabled());
}

TEST_F(ConvertFormTest, TheLogPrintsOnAPageForEachPageOfLines)
{
    // The printout is read back as text, so the test needs the PDF-to-text tool and is skipped
    // without it.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const auto form = Start();
    UsePdfPrinter(Printer());
    // A log of exactly one page of lines must print on one page, and one line more on two; each
    // print replaces print.pdf, and the form feed after the last page leaves an empty piece that
    // is dropped.
    const int perPage = LinePageLayout(Printer()).LinesPerPage();
    auto *memo = Find<QPlainTextEdit>(*form, "LogMemo");
    for (const int lines : {perPage, perPage + 1}) {
        QStringList text;
        for (int i = 1; i <= lines; ++i)
            text << QString("line %1").arg(i);
        memo->setPlainText(text.join('\n'));
        Find<QAction>(*form, "LogPrintAction")->trigger();
        QProcess pdftotext;
        pdftotext.start("pdftotext", {Path("print.pdf"), "-"});
        ASSERT_TRUE(pdftotext.waitForFinished(60000));
        QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split('\f');
        if (pages.last().trimmed().isEmpty())
            pages.removeLast();
        ASSERT_EQ(pages.size(), lines == perPage ? 1 : 2) << lines;
        EXPECT_TRUE(pages[0].contains("Lumero Conversion Log"));
        EXPECT_TRUE(pages.last().contains(QString("Page %1").arg(pages.size())));
        EXPECT_TRUE(pages.last().contains(QString("line %1").arg(lines)));
    }
}

// The saved log keeps what the window shows: in Windows-1252 where that holds every
// character, as the suite's other text files, else in UTF-8 after its byte order mark.
TEST_F(ConvertFormTest, TheSavedLogKeepsEveryCharacterThatTheWindowShows)
{
    const auto form = Start();
    // The first log holds only characters of Windows-1252 and is saved in it, with "ø" as one
    // byte; the second holds "Ω", which Windows-1252 lacks, so the whole log goes out as UTF-8
    // after the byte order mark. Both end every line, the last one too, with CRLF.
    const struct
    {
        QString Log;
        QByteArray Bytes;
    } cases[] = {
        {QString::fromUtf8("/data/sø/a.zer: OK\nIngen feil oppstod"),
         "/data/s\xF8/a.zer: OK\r\nIngen feil oppstod\r\n"},
        {QString::fromUtf8("/data/Ω/a.zer: OK\nNo errors encountered – ø"),
         "\xEF\xBB\xBF/data/\xCE\xA9/a.zer: OK\r\nNo errors encountered \xE2\x80\x93 \xC3\xB8\r\n"},
    };
    for (const auto &c : cases) {
        Find<QPlainTextEdit>(*form, "LogMemo")->setPlainText(c.Log);
        Answers.push_back({Path("run.log")});
        Find<QAction>(*form, "LogSaveAsAction")->trigger();
        EXPECT_EQ(ZerTest::Hex(ZerTest::ReadWholeFile(Path("run.log"))), ZerTest::Hex(c.Bytes)) << c.Log.toStdString();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
}

// On a full disk the printed log is told with the file and the system's reason; it
// leaves no cut PDF, and a file that was there stays as it was.
TEST_F(ConvertFormTest, APrintedLogThatCannotBeWrittenWholeIsToldAndLeavesNoCutFile)
{
    const auto form = Start();
    Find<QPlainTextEdit>(*form, "LogMemo")->setPlainText("line 1\nline 2");
    const QString pdf = Path("print.pdf");
    // Runs once with no earlier PDF and once with one, whose bytes must survive a print that
    // fails.
    for (const QByteArray &before : {QByteArray(), QByteArray("an earlier printout")}) {
        QFile::remove(pdf);
        if (!before.isEmpty())
            ZerTest::WriteWholeFile(pdf, before);
        // The folder's files, hidden ones too, listed before the print; the same list afterwards
        // shows that no cut or temporary file was left.
        const QStringList files = QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden);
        Errors.clear();
        {
            // The limit holds only around the print, so the checks below can read files freely.
            const ZerTest::FileSizeLimitScope fullDisk(4096);
            Find<QAction>(*form, "LogPrintAction")->trigger();
        }
        EXPECT_EQ(Errors, QStringList("The printout could not be written to the file \"" + pdf
                                      + "\". There is not enough space on the disk"));
        EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden), files);
        if (!before.isEmpty()) {
            EXPECT_EQ(ZerTest::ReadWholeFile(pdf), before);
        }
    }
}

// A settings file or a log that cannot be saved is told in the user's language: that
// it could not be saved, why, and how the work is kept; a settings file not saved does
// not join the recent ones.
TEST_F(ConvertFormTest, AFailedSaveSaysWhyAndHowTheWorkIsKeptInTheUsersLanguage)
{
    const auto form = Start();
    Find<QPlainTextEdit>(*form, "LogMemo")->setPlainText("/data/a.zer: OK\nNo errors encountered");
    const QString settings = Path("export.cus");
    const QString log = Path("run.log");
    const struct
    {
        const char *item;
        QString caption;
        QString notSaved;
        QString settingsWayOut;
        QString logWayOut;
    } cases[] = {
        {"LanguageEnglishItem", "Error Saving File",
         "The file could not be saved. There is not enough space on the disk.",
         "Save settings can save them in a file of another name or in another folder.",
         "Save log can save it in a file of another name or in another folder."},
        {"LanguageNorskItem", "Feil ved lagring av fil",
         "Filen kunne ikke lagres. Det er ikke nok ledig plass på disken.",
         "Lagre innstillinger kan lagre dem i en fil med et annet navn eller i en annen mappe.",
         "Lagre loggen kan lagre den i en fil med et annet navn eller i en annen mappe."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        // Each language in turn; two boxes are answered, one for the settings file and one for the
        // log, and both saves fail under the 16-byte limit.
        Find<QAction>(*form, c.item)->trigger();
        ZerTest::DialogAnswers answers;
        answers.SetNextAnswer(mrOk);
        answers.SetNextAnswer(mrOk);
        Answers.push_back({settings});
        Answers.push_back({log});
        {
            const ZerTest::FileSizeLimitScope fullDisk(16);
            Find<QAction>(*form, "SaveSettingsAction")->trigger();
            Find<QAction>(*form, "LogSaveAsAction")->trigger();
        }
        ASSERT_EQ(answers.Shown().size(), 2);
        const QString files[] = {settings, log};
        const QString wayOuts[] = {c.settingsWayOut, c.logWayOut};
        for (int i = 0; i < 2; ++i) {
            // Each failure gets a file error box with its own file name, and its text joins the
            // reason with the way out that fits that file.
            EXPECT_EQ(answers.Shown().at(i).Kind, "TFileErrorDlg") << i;
            EXPECT_EQ(answers.Shown().at(i).Caption, c.caption) << i;
            EXPECT_EQ(answers.Shown().at(i).FileName, files[i]) << i;
            EXPECT_EQ(answers.Shown().at(i).Text, c.notSaved + " " + wayOuts[i]) << i;
        }
    }
    // Neither file exists after the failed saves, and the failed settings file did not join the
    // recent list.
    EXPECT_FALSE(QFileInfo::exists(settings));
    EXPECT_FALSE(QFileInfo::exists(log));
    EXPECT_TRUE(form->MRUList()->Items().isEmpty());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
}

// A file whose new content took its place but whose folder could not be synced is
// saved: the settings, a settings file, the log, its printout and the recent settings
// files are each told as saved, and the window goes on as after any save. A run's own
// files are told in its log, and in no box after it.
TEST_F(ConvertFormTest, FilesSavedWhoseFolderCannotBeSyncedAreToldAsSaved)
{
    const QString settings = Path("export.cus");
    const QString recent = TDirUtils::GetUserProgramPath("VMX.mru");
    const QString data = Path("out/SPSS.txt");
    ZerTest::DialogAnswers answers;
    {
        const auto form = Start({"-c:2", "-s:" + Protocol("a.zer")});
        Find<QLineEdit>(*form, "TargetFilesEdit")->setText(data);
        Answers.push_back({settings});
        Answers.push_back({Path("run.log")});
        // Every folder sync now fails with EIO. The run's data file is still saved, its warning
        // goes into the log right after the line that names it, and the summary stays "No errors
        // encountered".
        const ZerTest::FolderSyncScope failing([] { return EIO; });
        Find<QAction>(*form, "ExecuteAction")->trigger();
        const QStringList log = LogLines(*form);
        const qsizetype saved = log.indexOf("Data saved to " + data);
        ASSERT_GT(saved, 0) << log.join('\n').toStdString();
        EXPECT_EQ(log.value(saved + 1), "WARNING - The file " + data
                                            + " was saved, but the folder could not be synced: A device attached to "
                                              "the system is not functioning");
        EXPECT_EQ(log.constLast(), "No errors encountered");
        // Switching the language writes the settings store, the first of five files told as saved,
        // and the boxes that follow are in Norwegian.
        Find<QAction>(*form, "LanguageNorskItem")->trigger();
        Find<QAction>(*form, "SaveSettingsAction")->trigger();
        Find<QAction>(*form, "LogSaveAsAction")->trigger();
        Find<QAction>(*form, "LogPrintAction")->trigger();
        EXPECT_EQ(form->MRUList()->Items(), QStringList({settings}));
        // Closing writes the recent list, which gives the fifth box; the boxes come in the order
        // the files were written, as the expected list has them.
        form->close();
    }
    QStringList told;
    for (const ZerTest::ShownDialog &box : answers.Shown())
        told << box.Caption + " | " + box.Text;
    QStringList expected;
    for (const QString &file : {TRegistry::StoreFileName(), settings, Path("run.log"), Path("print.pdf"), recent})
        expected << "Mappen ble ikke synkronisert | Filen " + file
                        + " ble lagret, men mappen kunne ikke synkroniseres: En enhet som er koblet til systemet, "
                          "fungerer ikke";
    EXPECT_EQ(told, expected);
    EXPECT_EQ(Stored("Software/Morvik/Lumero/Recaster/Language").toString(), Norsk);
    for (const QString &file : {settings, Path("run.log"), Path("print.pdf")})
        EXPECT_GT(QFileInfo(file).size(), 0) << file.toStdString();
    EXPECT_EQ(LoadStringsFromFile(recent), QStringList({settings}));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
}

TEST_F(ConvertFormTest, ViewingAMarkedTextThatNamesNoFileBeeps)
{
    const auto form = Start();
    auto *memo = Find<QPlainTextEdit>(*form, "LogMemo");
    // The selection names no file that exists, so viewing it only sounds the error beep.
    memo->setPlainText("no such file: OK");
    memo->selectAll();
    Find<QAction>(*form, "LogViewFileAction")->trigger();
    EXPECT_EQ(Beeps, QList<int>({int(TMessageBeepType::Error)}));
}

} // namespace

// Switches to each language and handles pending events so the layout settles, then expects
// ElidedTexts to find no cut text in the window.
TEST_F(ConvertFormTest, TheWindowCutsNoTextInEitherLanguage)
{
    const auto form = Start();
    for (const char *language : {"LanguageEnglishItem", "LanguageNorskItem"}) {
        Find<QAction>(*form, language)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(ZerTest::ElidedTexts(form.get()), QStringList()) << language;
    }
}
