/*
 * Tests the viewer's main window as a user drives it. The fixture replaces the file dialogs,
 * printer dialogs and desktop opener with hooks that record each call and answer from the test's
 * queue. Exceptions the application reports are collected as text. Each test writes files into a
 * temporary folder and opens a shown window through Start. It then triggers actions or keys and
 * checks the recorded dialogs, the view and file name panel, the settings store and the files left
 * on disk. DialogAnswers scopes answer the message boxes and record what each one showed.
 */
#include "viewer/forms/ViewerFormUnit.h"

#include "core/support/DirUtils.h"
#include "core/support/WebAddresses.h"
#include "platform/rtl/FolderSyncNotes.h"
#include "platform/rtl/Win1252.h"
#include "platform/translator/Translator.h"
#include "platform/win/Application.h"
#include "platform/win/FileDialogs.h"
#include "platform/win/system/ShellOpen.h"
#include "tests/platform/win/system/RegistryStoreFixture.h"
#include "tests/support/DialogAnswers.h"
#include "tests/support/ElidedTexts.h"
#include "tests/support/TestSupport.h"
#include "tests/viewer/base/ViewerTestFiles.h"
#include "viewer/base/BinUnit.h"
#include "viewer/forms/AboutDlgUnit.h"
#include "kit/controls/UrlLabel.h"
#include "kit/dialogs/SaveBoxes.h"
#include "kit/printing/PrinterDialogs.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cerrno>
#include <deque>

namespace {

// Prefix of the viewer's keys in the settings store, read back with Stored(Group + "Language").
const QString Group = "Software/Morvik/Lumero/Viewer/";

// A window under test, with every dialog and the desktop shell answered by the test.
class ViewerFormTest : public RegistryStoreTest
{
protected:
    // Runs once for the suite, before any window loads a file; the revision and class registration
    // it sets hold for the whole process.
    static void SetUpTestSuite() { ViewerTestFiles::PrepareCore(); }

    void SetUp() override
    {
        RegistryStoreTest::SetUp();
        // Records every dialog, then hands it the next queued answer. An empty queue or an empty
        // answer counts as a cancelled dialog. With Answers = {a}, the first dialog gets a and the
        // second is cancelled.
        SetFileDialogFunction([this](TFileDialog &dialog, QWidget *) {
            Dialogs.push_back(dialog);
            if (Answers.empty())
                return false;
            dialog.FileName = Answers.front();
            Answers.pop_front();
            return !dialog.FileName.isEmpty();
        });
        // Always accepts and sends the output as an A4 PDF to print.pdf in the test folder, so a
        // printout is a file the test can read; only the dialog's kind is recorded.
        SetPrinterDialogFunction([this](TPrinterDialogKind kind, QPrinter &printer, QWidget *) {
            PrinterDialogs.push_back(kind);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(Path("print.pdf"));
            printer.setPageSize(QPageSize(QPageSize::A4));
            return true;
        });
        // Records the address and reports success, so no real browser or desktop opener runs.
        SetShellOpenHandler([this](const QUrl &url) {
            Opened.append(url);
            return true;
        });
        // Exceptions reach the tests as messages in Errors; most tests expect it empty, and the
        // printout test expects exactly one message.
        Application().OnException = [this](const std::exception &error) { Errors.append(QString::fromUtf8(error.what())); };
        TakeFoldersNotSynced();
        InstallFolderSyncNotes();
    }

    void TearDown() override
    {
        // Every hook from SetUp is cleared, and OnHandlerDone too. The working folder is restored
        // because CommandLine and the viewer itself change it.
        SetFileDialogFunction(nullptr);
        SetPrinterDialogFunction(nullptr);
        SetShellOpenHandler(nullptr);
        Application().OnException = nullptr;
        Application().OnHandlerDone = nullptr;
        QDir::setCurrent(StartFolder);
    }

    // A shown window that has done what it does once shown.
    std::unique_ptr<TViewerForm> Start(const QStringList &parameters = {})
    {
        auto form = std::make_unique<TViewerForm>(Bin, parameters);
        Application().MainForm = form.get(); // as the program body makes it
        form->show();
        // Polls until the bin lists a translator named AboutDlg, which the tests take as the end
        // of the window's start-up. By then a start without a file has already run its open
        // dialog.
        const bool done = ZerTest::WaitUntil([this] {
            for (const auto &entry : Bin.Translators())
                if (entry.Name == "AboutDlg")
                    return true;
            return false;
        });
        EXPECT_TRUE(done);
        // Lets events posted during start-up run before the test looks at the window.
        QCoreApplication::processEvents();
        return form;
    }

    // A file in the test's own temporary folder, removed with the fixture.
    QString Path(const QString &name) const { return Folder.filePath(name); }

    template <class T = QObject>
    static T *Find(const QWidget &form, const char *name)
    {
        T *child = form.findChild<T *>(name);
        // A missing child is reported by name, but null is still returned to the caller.
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // The panel puts a space before the file name, so tests compare with " " + path.
    static QString PanelText(const TViewerForm &form) { return Find<QLabel>(form, "FileNamePanel")->text(); }
    static QString ViewText(const TViewerForm &form)
    {
        return Find<QPlainTextEdit>(form, "DisplayMemo")->toPlainText();
    }

    // Handed to every window a test starts and read by Start's wait.
    TBin Bin;
    QTemporaryDir Folder;
    // Taken when the fixture is built, before any test changes the working folder.
    QString StartFolder = QDir::currentPath();
    std::vector<TFileDialog> Dialogs;
    // A deque, so the file dialog hook takes answers from the front in the order the test gives
    // them.
    std::deque<QString> Answers;
    std::vector<TPrinterDialogKind> PrinterDialogs;
    QList<QUrl> Opened;
    QStringList Errors;
};

TEST_F(ViewerFormTest, WithoutArgumentsTheOpenDialogRunsAtOnce)
{
    ViewerTestFiles::WriteProtocolFile(Path("kari.zer"));
    // The one queued answer is taken by the open dialog that Start's window runs at once.
    Answers = {Path("kari.zer")};
    const auto form = Start();
    ASSERT_EQ(Dialogs.size(), 1u);
    EXPECT_EQ(Dialogs[0].Kind, TFileDialog::fdOpen);
    EXPECT_EQ(Dialogs[0].Title, "Open file");
    EXPECT_EQ(Dialogs[0].Filter,
              "ZER-Program 2.0 File (*.zer)|*.zer|Text files (*.txt)|*.txt|All Files (*.*)|*.*");
    EXPECT_EQ(PanelText(*form), " " + Path("kari.zer"));
    EXPECT_TRUE(ViewText(*form).startsWith(Path("kari.zer") + "\n     FILE VERSION\n"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join("; ").toStdString();
}

TEST_F(ViewerFormTest, CommandLine)
{
    ViewerTestFiles::WriteProtocolFile(Path("kari.zer"));
    QDir(Folder.path()).mkdir("protocols");
    QDir::setCurrent(Folder.path());
    // The relative kari.zer is resolved against the working folder set just before. The folder
    // argument then becomes the working folder. Neither the missing name nor -x brings up a file
    // dialog.
    const auto form = Start({"-s", "kari.zer", "protocols", "no-such-thing", "-x"});
    EXPECT_TRUE(Dialogs.empty());
    EXPECT_EQ(PanelText(*form), " " + Path("kari.zer"));
    EXPECT_EQ(QDir::currentPath(), QDir(Path("protocols")).canonicalPath());

    // Only what a folder or "-s" gives: nothing is shown, so the open dialog runs.
    const auto second = Start({"-s", Folder.path()});
    // Answers is empty, so this open dialog is cancelled and the panel stays empty.
    EXPECT_EQ(Dialogs.size(), 1u);
    EXPECT_EQ(PanelText(*second), "");
    EXPECT_EQ(QDir::currentPath(), QDir(Folder.path()).canonicalPath());
}

TEST_F(ViewerFormTest, RefusedFilesAreShownInTheFileErrorDialogAndTheViewStays)
{
    ViewerTestFiles::WriteProtocolFile(Path("kari.zer"));
    ViewerTestFiles::WriteV1File(Path("old.rpd"));
    ViewerTestFiles::WriteGenericFile(Path("generic.lgf"));
    ZerTest::WriteWholeFile(Path("NOTES.TXT"), "Plain text\r\n");
    ViewerTestFiles::WriteTruncatedProtocolFile(Path("cut.zer"));
    const auto form = Start({Path("kari.zer")});
    const QString shownText = ViewText(*form);
    // The upper-case NOTES.TXT is refused as an unknown format, while TextFilesAreShownAsTheyStand
    // shows a lower-case .txt file as text.
    const struct
    {
        const char *Name, *Message;
    } cases[] = {
        {"missing.zer", "File not found"},
        {"NOTES.TXT", "Unknown file format"},
        {"old.rpd", "Cannot read ZER-Program 1.x files. Convert first using Lumero Conversion Utility."},
        {"generic.lgf",
         "This version cannot read Lumero Generic File Format. Please obtain latest version of the program."},
    };
    for (const auto &c : cases) {
        // A new scope for each case, so Shown holds only this case's box. The answer is queued
        // before the call that shows it.
        ZerTest::DialogAnswers answers;
        answers.SetNextAnswer(mrOk);
        form->FileOpenActionAccept(Path(c.Name));
        ASSERT_EQ(answers.Shown().size(), 1) << c.Name;
        const ZerTest::ShownDialog shown = answers.Last();
        EXPECT_EQ(shown.Kind, "TFileErrorDlg") << c.Name;
        EXPECT_EQ(shown.Caption, "File Open Error") << c.Name;
        EXPECT_EQ(shown.FileName, Path(c.Name)) << c.Name;
        EXPECT_EQ(shown.Text, c.Message) << c.Name;
        EXPECT_EQ(shown.HelpContext, 0);
        EXPECT_EQ(shown.Language, ltEnglishUS);
        // A refused file leaves the text and the panel of kari.zer as they were.
        EXPECT_EQ(ViewText(*form), shownText) << c.Name;
        EXPECT_EQ(PanelText(*form), " " + Path("kari.zer")) << c.Name;
    }
    {
        // Accepted by the probe, but the load fails: the load's message, nothing of a
        // partial dump.
        ZerTest::DialogAnswers answers;
        answers.SetNextAnswer(mrOk);
        // Goes through OpenFile rather than the dialog's accept path, and still shows exactly one
        // box.
        form->OpenFile(Path("cut.zer"));
        ASSERT_EQ(answers.Shown().size(), 1);
        EXPECT_TRUE(answers.Last().Text.startsWith("Could not load file " + Path("cut.zer")))
            << answers.Last().Text.toStdString();
        EXPECT_EQ(ViewText(*form), shownText);
        EXPECT_EQ(PanelText(*form), " " + Path("kari.zer"));
    }
    {
        // In Norsk (Bokmål).
        Find<QAction>(*form, "LanguageNorskItem")->trigger();
        ZerTest::DialogAnswers answers;
        answers.SetNextAnswer(mrOk);
        // After the language switch, the error box's caption, text and language tag are all
        // Norwegian.
        form->OpenFile(Path("missing.zer"));
        ASSERT_EQ(answers.Shown().size(), 1);
        EXPECT_EQ(answers.Last().Caption, QString::fromUtf8("Feil ved åpning av fil"));
        EXPECT_EQ(answers.Last().Text, "Fant ikke filen");
        EXPECT_EQ(answers.Last().Language, ltNorskBM);
    }
}

// The viewer has no guide: its file error box offers no Help button that does nothing.
TEST_F(ViewerFormTest, TheFileErrorBoxOffersNoHelpButton)
{
    ViewerTestFiles::WriteProtocolFile(Path("kari.zer"));
    const auto form = Start({Path("kari.zer")});
    ZerTest::DialogAnswers answers;
    // Starts true, so the test also fails if the callback never runs.
    bool helpShown = true;
    answers.SetNextAnswer([&helpShown](QDialog &dialog) {
        helpShown = dialog.findChild<QPushButton *>("HelpButton")->isVisible();
        return mrOk;
    });
    form->FileOpenActionAccept(Path("missing.zer"));
    ASSERT_EQ(answers.Shown().size(), 1);
    EXPECT_EQ(answers.Last().Kind, "TFileErrorDlg");
    EXPECT_FALSE(helpShown);
}

TEST_F(ViewerFormTest, TextFilesAreShownAsTheyStand)
{
    ViewerTestFiles::WriteProtocolFile(Path("kari.zer"));
    ZerTest::WriteWholeFile(Path("notes.txt"), "First line\r\n     second line\r\n");
    const auto form = Start({Path("kari.zer")});
    Answers = {Path("notes.txt")};
    Find<QAction>(*form, "FileOpenAction")->trigger();
    // CRLF line ends become plain line breaks and the final line end is dropped; leading spaces
    // stay.
    EXPECT_EQ(ViewText(*form), "First line\n     second line");
    EXPECT_EQ(PanelText(*form), " " + Path("notes.txt")); // the panel names the text file shown
}

TEST_F(ViewerFormTest, SaveAsWritesTheViewsLinesAndSuggestsATextFile)
{
    ViewerTestFiles::WriteProtocolFile(Path("kari.zer"), QString::fromUtf8("Kåre Ødegård"));
    const auto form = Start({Path("kari.zer")});
    Answers = {Path("dump.txt")};
    // F3 runs Save As. The suggested name is the loaded file's base with .txt, so kari.zer gives
    // kari.txt.
    QTest::keyClick(form.get(), Qt::Key_F3);
    ASSERT_EQ(Dialogs.size(), 1u);
    const TFileDialog &dialog = Dialogs[0];
    EXPECT_EQ(dialog.Kind, TFileDialog::fdSave);
    EXPECT_EQ(dialog.Title, "Save File As");
    EXPECT_EQ(dialog.Filter, "Text file (*.txt)|*.txt|All files (*.*)|*.*");
    EXPECT_EQ(dialog.DefaultExt, "txt");
    EXPECT_TRUE(dialog.OverwritePrompt);
    EXPECT_EQ(dialog.FileName, "kari.txt");

    const QStringList lines = form->ViewLines();
    ASSERT_GT(lines.size(), 10);
    // The saved file is the view's lines joined with CRLF plus a final CRLF, in Windows-1252, so å
    // and Ø take one byte each.
    EXPECT_EQ(ZerTest::ReadWholeFile(Path("dump.txt")), ToWin1252(lines.join("\r\n") + "\r\n"));
    EXPECT_TRUE(ZerTest::ReadWholeFile(Path("dump.txt")).contains(ToWin1252(QString::fromUtf8("Name: Kåre Ødegård\r\n"))));
}

// A Save As that fails says, in the user's language, that the file could not be saved,
// why, and that Save As can save the text elsewhere.
TEST_F(ViewerFormTest, AFailedSaveAsSaysWhyAndThatSaveAsCanSaveTheTextInTheUsersLanguage)
{
    ViewerTestFiles::WriteProtocolFile(Path("kari.zer"));
    const auto form = Start({Path("kari.zer")});
    const struct
    {
        const char *item;
        QString caption;
        QString text;
    } cases[] = {
        {"LanguageEnglishItem", "Error Saving File",
         "The file could not be saved. There is not enough space on the disk. Save As (F3) can save the text in a "
         "file of another name or in another folder."},
        {"LanguageNorskItem", "Feil ved lagring av fil",
         "Filen kunne ikke lagres. Det er ikke nok ledig plass på disken. Lagre som (F3) kan lagre teksten i en fil "
         "med et annet navn eller i en annen mappe."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        // Switches language first, so the error box below is in that language.
        Find<QAction>(*form, c.item)->trigger();
        ZerTest::DialogAnswers answers;
        answers.SetNextAnswer(mrOk);
        // Queued again for each case, because the hook takes the answer out.
        Answers = {Path("dump.txt")};
        {
            // The limit makes the save fail with the disk-full reason. The scope ends before the
            // checks, so later writes are not limited.
            const ZerTest::FileSizeLimitScope fullDisk(16);
            QTest::keyClick(form.get(), Qt::Key_F3);
        }
        ASSERT_EQ(answers.Shown().size(), 1);
        EXPECT_EQ(answers.Shown().at(0).Kind, "TFileErrorDlg");
        EXPECT_EQ(answers.Shown().at(0).Caption, c.caption);
        EXPECT_EQ(answers.Shown().at(0).FileName, Path("dump.txt"));
        EXPECT_EQ(answers.Shown().at(0).Text, c.text);
    }
    // Neither failed save leaves dump.txt behind.
    EXPECT_FALSE(QFileInfo::exists(Path("dump.txt")));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
}

// A file whose new content took its place but whose folder could not be synced is
// saved: the text, the printout and the settings are each told as saved.
TEST_F(ViewerFormTest, FilesSavedWhoseFolderCannotBeSyncedAreToldAsSaved)
{
    ViewerTestFiles::WriteProtocolFile(Path("kari.zer"));
    const auto form = Start({Path("kari.zer")});
    ZerTest::DialogAnswers answers;
    Answers = {Path("dump.txt")};
    {
        // Every folder sync fails with EIO while the scope lasts. Three writes happen under it:
        // the language switch writes the store, F3 writes dump.txt, and Ctrl+P writes print.pdf.
        const ZerTest::FolderSyncScope failing([] { return EIO; });
        Find<QAction>(*form, "LanguageNorskItem")->trigger();
        QTest::keyClick(form.get(), Qt::Key_F3);
        QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
    }
    QStringList told;
    for (const ZerTest::ShownDialog &box : answers.Shown())
        told << box.Caption + " | " + box.Text;
    QStringList expected;
    // One note per write, in the order the writes happen. Each note is already in Norwegian,
    // including the store's own.
    for (const QString &file : {TRegistry::StoreFileName(), Path("dump.txt"), Path("print.pdf")})
        expected << "Mappen ble ikke synkronisert | Filen " + file
                        + " ble lagret, men mappen kunne ikke synkroniseres: En enhet som er koblet til systemet, "
                          "fungerer ikke";
    EXPECT_EQ(told, expected);
    // Each file is still there with its content, although its folder could not be synced.
    EXPECT_EQ(Stored(Group + "Language").toString(), QString::fromUtf8("Norsk (Bokmål)"));
    EXPECT_GT(QFileInfo(Path("dump.txt")).size(), 0);
    EXPECT_GT(QFileInfo(Path("print.pdf")).size(), 0);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
}

TEST_F(ViewerFormTest, WrapTextTogglesTheView)
{
    const auto form = Start();
    auto *memo = Find<QPlainTextEdit>(*form, "DisplayMemo");
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Ctrl+W turns wrapping on: lines wrap at the widget's width and the horizontal scroll bar
    // goes away, while the vertical one stays.
    QTest::keyClick(form.get(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(Find<QAction>(*form, "WrapTextAction")->isChecked());
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QTest::keyClick(form.get(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(ViewerFormTest, ActionsInTheirOrderWithShortcutsAndHints)
{
    const auto form = Start();
    const struct
    {
        // A null Hint skips the tooltip check for that action.
        const char *Name, *Caption, *Shortcut, *Hint;
    } actions[] = {
        {"FileOpenAction", "Open", "Ctrl+O", "Opens an existing file for viewing"},
        {"FileSaveAsAction", "Save As", "F3", "Saves the file in text format"},
        {"FilePrintAction", "Print", "Ctrl+P", "Prints the text"},
        {"EditCopyAction", "Copy", "Ctrl+C", "Copies the selection and puts it on the Clipboard"},
        {"EditSelectAllAction", "Select All", "Ctrl+A", "Selects the entire document"},
        {"WrapTextAction", "Wrap text", "Ctrl+W", "Wraps the lines of text that extends beyond the window"},
        {"WebPageAction", "Web Page", "", nullptr},
        {"LanguageMenuAction", "English (US)", "", nullptr},
        {"AboutAction", "About", "", "Shows information about the program"},
        {"FileExitAction", "Exit", "", "Quits the application"},
    };
    QStringList order;
    // Separators appear as "|" so the grouping is checked along with the order.
    for (QAction *action : Find<QToolBar>(*form, "MenuBar")->actions())
        order << (action->isSeparator() ? QString("|") : action->objectName());
    EXPECT_EQ(order.join(' '), "FileOpenAction FileSaveAsAction FilePrintAction | EditCopyAction "
                               "EditSelectAllAction WrapTextAction | WebPageAction LanguageMenuAction "
                               "AboutAction | FileExitAction");
    for (const auto &a : actions) {
        const QAction *action = Find<QAction>(*form, a.Name);
        EXPECT_EQ(action->text(), a.Caption) << a.Name;
        EXPECT_EQ(action->shortcut().toString(), a.Shortcut) << a.Name;
        if (a.Hint) {
            EXPECT_EQ(action->toolTip(), a.Hint) << a.Name;
        }
    }
    // Not among the toolbar's actions, but reachable by its shortcut; the key press must open the
    // printer setup dialog.
    const QAction *setup = Find<QAction>(*form, "FilePrintSetupAction");
    EXPECT_EQ(setup->shortcut().toString(), "Ctrl+Alt+P");
    EXPECT_EQ(setup->toolTip(), "Adjusts printer properties");
    QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_EQ(PrinterDialogs.size(), 1u);
    EXPECT_EQ(PrinterDialogs[0], TPrinterDialogKind::PrinterSetup);
}

TEST_F(ViewerFormTest, CopyAndSelectAll)
{
    ZerTest::WriteWholeFile(Path("notes.txt"), "alpha\nbeta\n");
    // Queued before Start, so the open dialog that runs at start-up loads notes.txt.
    Answers = {Path("notes.txt")};
    const auto form = Start();
    Find<QAction>(*form, "EditSelectAllAction")->trigger();
    Find<QAction>(*form, "EditCopyAction")->trigger();
    // selectedText separates lines with U+2029, so two lines give alpha, U+2029, beta. The file's
    // last line end is not part of the selection.
    EXPECT_EQ(Find<QPlainTextEdit>(*form, "DisplayMemo")->textCursor().selectedText(), QString("alpha") + QChar(0x2029) + "beta");
}

TEST_F(ViewerFormTest, LanguageSwitchIsStoredAndChangesCaptions)
{
    {
        // Three windows in turn over the same store. The first switches to Norwegian and stores
        // it, and the next one starts in that language.
        const auto form = Start();
        EXPECT_EQ(form->windowTitle(), "Lumero File Viewer");
        EXPECT_TRUE(Find<QAction>(*form, "LanguageEnglishItem")->isChecked());
        Find<QAction>(*form, "LanguageNorskItem")->trigger();
        EXPECT_EQ(Stored(Group + "Language").toString(), QString::fromUtf8("Norsk (Bokmål)"));
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Lumero filsjå"));
        EXPECT_EQ(Find<QAction>(*form, "FileOpenAction")->text(), QString::fromUtf8("Åpne"));
        EXPECT_EQ(Find<QAction>(*form, "LanguageMenuAction")->text(), QString::fromUtf8("Norsk (Bokmål)"));
        EXPECT_TRUE(Find<QAction>(*form, "LanguageNorskItem")->isChecked());
        EXPECT_EQ(Find<QLabel>(*form->AboutDlg(), "VersionLabel")->text(), "Versjon " + Bin.FileVersion());
        EXPECT_EQ(Find<QLabel>(*form->AboutDlg(), "ProductLabel")->text(), QString::fromUtf8("Lumero filsjå"));
    }
    {
        // The next start opens in the stored language.
        const auto form = Start();
        // Answers is empty, so this start-up open dialog is cancelled, but its Norwegian title is
        // recorded.
        EXPECT_EQ(Dialogs.back().Title, QString::fromUtf8("Åpne fil"));
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Lumero filsjå"));
        Find<QAction>(*form, "LanguageEnglishItem")->trigger();
        EXPECT_EQ(Stored(Group + "Language").toString(), "English (US)");
        EXPECT_EQ(Find<QAction>(*form, "FileSaveAsAction")->text(), "Save As");
        EXPECT_EQ(Find<QLabel>(*form->AboutDlg(), "VersionLabel")->text(), "Version " + Bin.FileVersion());
    }
    {
        // A language without a submenu item of its own shows as English (US).
        WriteStore("[Software/Morvik/Lumero/Viewer]\nLanguage=Svenska\n");
        const auto form = Start();
        EXPECT_TRUE(Find<QAction>(*form, "LanguageEnglishItem")->isChecked());
        EXPECT_EQ(Find<QAction>(*form, "LanguageMenuAction")->text(), "English (US)");
    }
}

TEST_F(ViewerFormTest, SettingsThatCannotBeWrittenAreReportedAndTheViewerStarts)
{
    const QString folder = QFileInfo(TRegistry::StoreFileName()).path();
    // A plain file put at the store folder's path makes writing the settings fail.
    QDir(folder).removeRecursively();
    ZerTest::WriteWholeFile(folder, "not a folder");
    ViewerTestFiles::WriteProtocolFile(Path("kari.zer"));
    ZerTest::DialogAnswers answers;
    answers.SetNextAnswer(mrOk);
    // The start must show the single error box, load the file and keep the English title, with no
    // exception reported.
    const auto form = Start({Path("kari.zer")});
    EXPECT_TRUE(Errors.isEmpty());
    ASSERT_EQ(answers.Shown().size(), 1);
    EXPECT_EQ(answers.Shown().at(0).Caption, "Error Saving File");
    EXPECT_EQ(answers.Shown().at(0).FileName, TRegistry::StoreFileName());
    EXPECT_EQ(answers.Shown().at(0).Text, "The file could not be saved. The system cannot find the path specified. "
                                          "The program goes on with the settings it read.");
    EXPECT_EQ(PanelText(*form), " " + Path("kari.zer"));
    EXPECT_EQ(form->windowTitle(), "Lumero File Viewer");
    // Removes the plain file left at the folder's path.
    QFile::remove(folder);
}

TEST_F(ViewerFormTest, WebPageAndAbout)
{
    const auto form = Start();
    Find<QAction>(*form, "WebPageAction")->trigger();
    // The hook records the address instead of opening it.
    EXPECT_EQ(Opened, QList<QUrl>{QUrl(ZER_FAMILY_URL)});
    ZerTest::DialogAnswers answers;
    // Checks the About box while it is shown, then closes it with Cancel. None of its buttons may
    // be visible.
    answers.SetNextAnswer([](QDialog &dialog) {
        EXPECT_EQ(Find<QLabel>(dialog, "ProductLabel")->text(), "Lumero File Viewer");
        EXPECT_EQ(Find<QLabel>(dialog, "VersionLabel")->text(), "Version " + TBin().FileVersion());
        EXPECT_EQ(Find<QLabel>(dialog, "FamilyLabel")->text(), "A member of the Lumero Familiy");
        const auto *family = Find<Tk4tUrlLabel>(dialog, "FamilyUrlLabel");
        EXPECT_EQ(family->GetFullURL(), ZER_FAMILY_URL);
        EXPECT_EQ(Find<Tk4tUrlLabel>(dialog, "MakerUrlLabel")->GetFullURL(), ZER_MAKER_URL);
        for (const QPushButton *button : dialog.findChildren<QPushButton *>())
            EXPECT_FALSE(button->isVisibleTo(&dialog)) << button->objectName().toStdString();
        return int(mrCancel);
    });
    Find<QAction>(*form, "AboutAction")->trigger();
    ASSERT_EQ(answers.Shown().size(), 1);
    EXPECT_EQ(answers.Last().Kind, "TAboutDlg");
    EXPECT_EQ(answers.Last().Caption, "About");
}

TEST_F(ViewerFormTest, PrintsTheViewUnderTheFileName)
{
    // pdftotext is needed to read the PDF that the printer hook writes; without it the test is
    // skipped.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    ViewerTestFiles::WriteProtocolFile(Path("kari.zer"));
    const auto form = Start({Path("kari.zer")});
    QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(PrinterDialogs.size(), 1u);
    EXPECT_EQ(PrinterDialogs[0], TPrinterDialogKind::Print);
    QProcess process;
    // -layout keeps the page's columns, and "-" writes the text to standard output.
    process.start("pdftotext", {"-layout", Path("print.pdf"), "-"});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(text.contains(Path("kari.zer"))) << text.toStdString();
    EXPECT_TRUE(text.contains("Page 1"));
    EXPECT_TRUE(text.contains("FILE VERSION"));
    EXPECT_TRUE(text.contains("RORSCHACH PROTOCOL"));
    EXPECT_TRUE(Errors.isEmpty());
}

// On a full disk the printout is told with the file and the system's reason in the
// user's language; it leaves no cut PDF, and a file that was there stays as it was.
TEST_F(ViewerFormTest, APrintoutThatCannotBeWrittenWholeIsToldAndLeavesNoCutFile)
{
    ViewerTestFiles::WriteProtocolFile(Path("kari.zer"));
    const auto form = Start({Path("kari.zer")});
    const QString pdf = Path("print.pdf");
    const struct
    {
        const char *Language;
        QByteArray Before;
        QString Message;
    } cases[] = {
        {"LanguageEnglishItem", QByteArray(),
         "The printout could not be written to the file \"" + pdf + "\". There is not enough space on the disk"},
        {"LanguageNorskItem", "an earlier printout",
         QString::fromUtf8("Utskriften kunne ikke skrives til filen «") + pdf
             + QString::fromUtf8("». Det er ikke nok ledig plass på disken")},
    };
    for (const auto &c : cases) {
        Find<QAction>(*form, c.Language)->trigger();
        QFile::remove(pdf);
        if (!c.Before.isEmpty())
            ZerTest::WriteWholeFile(pdf, c.Before);
        // Hidden files are listed too, so any leftover partial or temporary file shows up in the
        // comparison.
        const QStringList files = QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden);
        // Cleared for each case, so exactly one message is expected from this printout.
        Errors.clear();
        {
            // The limit makes the printout fail partway through. The scope ends before the checks.
            const ZerTest::FileSizeLimitScope fullDisk(4096);
            QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
        }
        EXPECT_EQ(Errors, QStringList(c.Message)) << c.Language;
        EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden), files) << c.Language;
        if (!c.Before.isEmpty()) {
            // An earlier printout keeps its content.
            EXPECT_EQ(ZerTest::ReadWholeFile(pdf), c.Before);
        }
    }
}

} // namespace

// Uses the same fixture as the tests above.
TEST_F(ViewerFormTest, TheWindowCutsNoTextInEitherLanguage)
{
    const auto form = Start();
    for (const char *language : {"LanguageEnglishItem", "LanguageNorskItem"}) {
        Find<QAction>(*form, language)->trigger();
        // Lets the new captions be laid out before the widths are checked.
        QApplication::processEvents();
        // ElidedTexts lists texts that are cut to fit, so an empty list means every text shows in
        // full.
        EXPECT_EQ(ZerTest::ElidedTexts(form.get()), QStringList()) << language;
    }
}
