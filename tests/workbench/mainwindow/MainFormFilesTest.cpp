/*
 * Tests how the main window opens, checks, saves, reverts and reopens protocol files. Dialogs are
 * answered from queues: FFileAnswers gives names to file dialogs, Answer and SetNextAnswer answer
 * message boxes, and FAnswers records each box that is shown. The Samples writers build files on
 * disk, Load reads a file back through the core independently of the window, and TypeRefNo changes
 * the reference number so the file becomes modified. Several tests change the file on disk behind
 * the window through ChangesOnDisk and check that a save asks first. Others make saves fail,
 * through a full small disk, an unwritable folder, a pipe or a failing folder sync, in English and
 * Norwegian.
 */
#include "tests/workbench/mainwindow/MainFormTestSupport.h"

#include "core/globaldefs/DataKeys.h"
#include "core/rodefs/RoDefs.h"
#include "platform/rtl/DiskStamp.h"
#include "platform/win/RecentItems.h"
#include "tests/support/SharedTexts.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/WindowWaits.h"
#include "tests/workbench/mainwindow/files/ProtocolFileSamples.h"
#include "workbench/frames/ZERv20CardFrameUnit.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <cerrno>
#include <functional>
#include <tuple>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class MainFormFiles : public MainFormTest
{
protected:
    // The file as the core reads it.
    static std::unique_ptr<TZERProgramFile> Load(const QString &path)
    {
        // Reads the file through the core's generic opener, apart from the window, so a check sees
        // what the save actually wrote.
        return TGenericFile::OpenFile<TZERProgramFile>(path, true);
    }

    // The reference number stored on the file's person, as text.
    static QString RefNo(const TZERProgramFile &file) { return file.Person()->GetData(DataKey::RefNo).ToString(); }

    // Setting the text through the line edit modifies the window's file, as the later checks of
    // Modified rely on.
    void TypeRefNo(const QString &text) { Form().findChild<QLineEdit *>("RefNoEdit")->setText(text); }

    // Open... with the dialog answered by the file.
    void OpenThroughDialog(const QString &path)
    {
        // The queued path is what the open dialog returns when the action asks for a file.
        FFileAnswers << path;
        Trigger("DoOpenFileAction");
    }

    void AnswerSession(const QString &name)
    {
        // The session dialog must preselect its first row. The item whose text matches exactly is
        // then made current and OK is pressed.
        FAnswers->SetNextAnswer([name](QDialog &dialog) {
            auto *list = dialog.findChild<QListWidget *>("ListBox");
            EXPECT_EQ(list->currentRow(), 0) << "the first session is preselected";
            list->setCurrentItem(list->findItems(name, Qt::MatchExactly).value(0));
            return ZerTest::PressButton(dialog, mrOk);
        });
    }

    // The recent files in the order the MRU list holds them.
    QStringList RecentFiles() const { return FBin->MRUFilesList()->Items(); }

    // A scope member that lives for the whole test, so its shared texts stay set up throughout.
    ZerTest::SharedTextsScope FSampleTexts;
};

} // namespace

TEST_F(MainFormFiles, EveryRefusalOfTheFileCheckLeavesTheCurrentFileAsItWas)
{
    // Each writer makes a file the check must refuse; missing.zer is never written, so it tests a
    // name with no file.
    Samples::WriteSystemFile(Path("ZERProg.bin"));
    Samples::WriteV1File(Path("old.rpd"));
    Samples::WriteNewerProtocolFile(Path("newer.zer"), QString::fromUtf8("ZER-Program-filformat"));
    Samples::WriteGenericFile(Path("family.lgf"));
    Samples::WriteUnknownFile(Path("unknown.zer"));
    const struct { const char *file; QString message; int helpContext; } cases[] = {
        {"ZERProg.bin", "Cannot open ZER-Program system file", 2005},
        // The converter is installed with the suite: the message says where it is.
        {"old.rpd", "Cannot read ZER-Program version 1.x files. Convert the file first with the Lumero Conversion "
                    "Utility, which is installed with ZER-Program: Save → Convert/Export Multiple Files..., then "
                    "choose \"ZER-Program 1.x file\" under \"Convert from\".", 2006},
        {"newer.zer", "Cannot read file versions newer than 2.x, please upgrade to newest version of the program", 2006},
        {"family.lgf", "This version cannot read Lumero Generic File Format. Please obtain latest version of the "
                       "program.", 2006},
        {"missing.zer", "File not found", 2004},
        {"unknown.zer", "Unknown file format", 2005},
    };
    // The window starts on default values with a changed reference number, so every open first
    // asks whether to save.
    TMainForm &form = Open();
    TypeRefNo("kept");
    for (const auto &c : cases) {
        const int shown = int(FAnswers->Shown().size());
        // No declines the save, and OK closes the refusal.
        Answer({mrNo, mrOk});
        OpenThroughDialog(Path(c.file));
        // Exactly two boxes per file, the save question and the refusal; ASSERT stops the loop if
        // the count is off.
        ASSERT_EQ(FAnswers->Shown().size(), shown + 2) << c.file;
        const ZerTest::ShownDialog refusal = FAnswers->Last();
        EXPECT_EQ(refusal.Kind, "TFileErrorDlg") << c.file;
        EXPECT_EQ(refusal.Caption, "Error Opening File") << c.file;
        EXPECT_EQ(refusal.FileName, Path(c.file)) << c.file;
        EXPECT_EQ(refusal.Text, c.message) << c.file;
        EXPECT_EQ(refusal.HelpContext, c.helpContext) << c.file;
        // After each refusal the window is still on the same default values, still modified, with
        // the kept text.
        EXPECT_EQ(form.GetFileState(), 2) << c.file;
        EXPECT_EQ(RefNo(*form.ProtocolFile()), "kept") << c.file;
        EXPECT_TRUE(form.ProtocolFile()->Modified()) << c.file;
    }
    // The very first box of all was the save question.
    EXPECT_EQ(FAnswers->Shown().at(0).Text, "Save current data?");
}

TEST_F(MainFormFiles, AFileWithoutRorschachProtocolGetsOneThatIsSavedOnlyWhenTheUserSaves)
{
    const QString path = Path("bare.zer");
    Samples::WriteFileWithoutRorschachProtocol(path);
    // The bytes are kept so that the test can show opening writes nothing, even after a protocol
    // is added.
    const QByteArray before = ZerTest::ReadWholeFile(path);
    TMainForm &form = Open();

    // Cancel on the session list leaves the window on default values.
    Answer({mrCancel});
    OpenThroughDialog(path);
    EXPECT_EQ(FAnswers->Last().Kind, "TListDlg");
    EXPECT_EQ(FAnswers->Last().Caption, "Select Session");
    EXPECT_EQ(FAnswers->Last().Text, "Cannot find Rorschach protocol in current file. Select session where a "
                                     "Rorschach protocol should be created.");
    EXPECT_EQ(FAnswers->Last().HelpContext, 2014);
    EXPECT_EQ(form.GetFileState(), 2);

    // Choosing Second creates the Rorschach protocol in that session; the file becomes modified
    // but is unchanged on disk.
    AnswerSession("Second");
    OpenThroughDialog(path);
    EXPECT_EQ(form.GetFileState(), 3);
    EXPECT_EQ(form.CurrentSession()->GetData(DataKey::Name).ToString(), "Second");
    EXPECT_EQ(form.CurrentProtocol()->AsString(), "Protocol1");
    EXPECT_TRUE(form.ProtocolFile()->Modified());
    EXPECT_EQ(Panel(9), "Modified");
    EXPECT_EQ(ZerTest::ReadWholeFile(path), before);

    // After the save, each session still holds one protocol, and only Second's is a TRoProtocol.
    Trigger("FileSaveAction");
    const auto saved = Load(path);
    for (int i = 0; i < saved->Person()->SessionCount(); ++i) {
        const TSession *session = saved->Person()->GetSession(i);
        ASSERT_EQ(session->ProtocolCount(), 1);
        EXPECT_EQ(dynamic_cast<const TRoProtocol *>(session->GetProtocol(0)) != nullptr,
                  session->GetData(DataKey::Name).ToString() == "Second");
    }
    // The modified mark in panel 9 clears once the file is saved.
    EXPECT_EQ(Panel(9), "");
}

TEST_F(MainFormFiles, AReadOnlyFileIsOpenedOnlyWhenConfirmed)
{
    const QString path = Path("locked.zer");
    Samples::WriteProtocolFile(path, "R-1");
    // Without the owner's write bit, opening the file asks for confirmation first.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
    TMainForm &form = Open();
    // Cancel on that question keeps the window on default values.
    Answer({mrCancel});
    OpenThroughDialog(path);
    EXPECT_EQ(FAnswers->Last().Kind, "TConfirmDlg");
    EXPECT_EQ(FAnswers->Last().Caption, "File is Read Only");
    EXPECT_EQ(FAnswers->Last().Text, "The file " + path + " is marked as Read Only. If you want to preserve changes to "
                                     "the file, you will have to save it under a different name. Continue?");
    EXPECT_EQ(form.GetFileState(), 2);
    // OK opens the file despite it being read-only.
    Answer({mrOk});
    OpenThroughDialog(path);
    EXPECT_EQ(form.ProtocolFile()->FileName(), path);
    EXPECT_EQ(RefNo(*form.ProtocolFile()), "R-1");
}

TEST_F(MainFormFiles, OpenSaveAndReopenANamedFile)
{
    const QString path = Path("P-1.zer");
    Samples::WriteProtocolFile(path, "P-1");
    TMainForm &form = Open();
    OpenThroughDialog(path);
    EXPECT_EQ(form.windowTitle(), "ZER-Program 2.2 - " + path);
    EXPECT_EQ(FileCommandStates(), "11110");
    // The dialogs' starting folder follows the folder of the file just opened.
    EXPECT_EQ(form.InitialDir(), FDir.path());
    EXPECT_TRUE(FAnswers->Shown().isEmpty());
    // The open dialog got this caption and filter string.
    EXPECT_TRUE(FDialogs.at(0).startsWith("open Open File | ZER-Program File (*.zer)|*.zer|All files (*.*)|*.* | "));

    TypeRefNo("P-2");
    Trigger("FileSaveAction");
    EXPECT_FALSE(form.ProtocolFile()->Modified());
    EXPECT_EQ(RefNo(*Load(path)), "P-2");
    TypeRefNo("P-3");
    Trigger("FileSaveAction");
    EXPECT_EQ(RefNo(*Load(path)), "P-3");
    EXPECT_TRUE(FAnswers->Shown().isEmpty());

    // Save on an unmodified file writes nothing.
    {
        // Sets the modification time to a past moment. If Save wrote anything, the time would move
        // and the check after it would fail.
        QFile file(path);
        file.open(QIODevice::ReadWrite);
        file.setFileTime(QDateTime(QDate(2020, 1, 2), QTime(3, 4)), QFileDevice::FileModificationTime);
    }
    const QByteArray before = ZerTest::ReadWholeFile(path);
    Trigger("FileSaveAction");
    EXPECT_EQ(QFileInfo(path).lastModified(), QDateTime(QDate(2020, 1, 2), QTime(3, 4)));
    EXPECT_EQ(ZerTest::ReadWholeFile(path), before);

    // Leaving a named file puts it at the top of the recent files.
    Trigger("FileNewAction");
    EXPECT_EQ(RecentFiles(), QStringList(path));
    EXPECT_TRUE(Action("FileOpenLatestAction")->isEnabled());
    Trigger("FileOpenLatestAction");
    EXPECT_EQ(form.ProtocolFile()->FileName(), path);
    // Reopening the file takes it off the list, which empties the list and disables Open Latest.
    EXPECT_TRUE(RecentFiles().isEmpty());
    EXPECT_FALSE(Action("FileOpenLatestAction")->isEnabled());
}

namespace {

// How a file changes on disk behind the window that has it open.
const struct
{
    // Describes the change in each scoped trace.
    const char *change;
    // Writes the change to the file at path; a failing ASSERT returns from this function only and
    // marks the test failed.
    void (*write)(const QString &path);
} ChangesOnDisk[] = {
    {"saved by another copy of the program", [](const QString &path) { Samples::WriteProtocolFile(path, "theirs"); }},
    {"written into with the same size, keeping an older time",
     [](const QString &path) {
         // The same bytes are written back, so size and content match; only the modification time,
         // set back to a past moment, differs from the file that was read.
         const QByteArray bytes = ZerTest::ReadWholeFile(path);
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::ReadWrite));
         ASSERT_EQ(file.write(bytes), bytes.size());
         ASSERT_TRUE(file.flush()) << "else the write at closing sets the time again";
         ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2020, 1, 2), QTime(3, 4)), QFileDevice::FileModificationTime));
     }},
    {"written into with the same size within the same second",
     [](const QString &path) {
         // Keeps the times from before the write. The new modification time stays in the same
         // second with the nanoseconds one higher, wrapping from 999999999 to 0. UTIME_OMIT leaves
         // the access time alone.
         struct stat before = {};
         ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
         const QByteArray bytes = ZerTest::ReadWholeFile(path);
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::ReadWrite));
         ASSERT_EQ(file.write(bytes), bytes.size());
         ASSERT_TRUE(file.flush());
         const timespec times[2] = {{0, UTIME_OMIT},
                                    {before.st_mtim.tv_sec, (before.st_mtim.tv_nsec + 1) % 1000000000}};
         ASSERT_EQ(::futimens(file.handle(), times), 0);
     }},
    // As "touch -r" or "rsync --inplace -t" do: only the change time, which no program
    // can set back, tells the file from the one read.
    {"rewritten in place with the same size, its times put back",
     [](const QString &path) {
         // Their reference number has as many letters as the one read.
         QByteArray theirs = ZerTest::ReadWholeFile(path);
         // "read" and "daer" both have four letters, so the file keeps its size.
         ASSERT_EQ(theirs.count("read"), 1);
         theirs.replace("read", "daer");
         const QByteArray name = QFile::encodeName(path);
         struct stat read = {};
         ASSERT_EQ(::stat(name.constData(), &read), 0);
         {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             ASSERT_EQ(file.write(theirs), theirs.size());
         }
         // Puts back the access and modification times that were read, and repeats until the
         // change time differs from the one read, since each call sets the change time anew.
         const timespec times[2] = {read.st_atim, read.st_mtim};
         struct stat written = {};
         do {
             ASSERT_EQ(::utimensat(AT_FDCWD, name.constData(), times, 0), 0);
             ASSERT_EQ(::stat(name.constData(), &written), 0);
         } while (written.st_ctim.tv_sec == read.st_ctim.tv_sec && written.st_ctim.tv_nsec == read.st_ctim.tv_nsec);
         // Same inode and same modification time, so the change time is all that shows the
         // rewrite.
         ASSERT_EQ(written.st_ino, read.st_ino);
         ASSERT_EQ(written.st_mtim.tv_nsec, read.st_mtim.tv_nsec);
     }},
};

} // namespace

// Another copy of the program (a second login, a colleague) or another program wrote
// the file since the window read it: the save asks first, and only the answer to
// overwrite replaces what is there. The default answer saves under another name.
TEST_F(MainFormFiles, ASaveOverAFileChangedOnDiskAsksFirst)
{
    TMainForm &form = Open();
    for (const auto &c : ChangesOnDisk) {
        // Each change is tried with each answer: Yes saves under another name, No overwrites the
        // file, and Cancel saves nothing.
        for (const int answer : {mrYes, mrNo, mrCancel}) {
            SCOPED_TRACE(testing::Message() << c.change << ", answer " << answer);
            // The change's index and the answer's value make every file name unique, so no case
            // meets an earlier case's file.
            const QString name = QString("%1-%2.zer").arg(&c - ChangesOnDisk).arg(answer);
            const QString path = Path("P-" + name);
            Samples::WriteProtocolFile(path, "read");
            OpenThroughDialog(path);
            TypeRefNo("mine");
            c.write(path);
            const QByteArray theirs = ZerTest::ReadWholeFile(path);
            const QString other = Path("mine-" + name);
            // Yes leads to Save As, whose dialog gets the other name.
            if (answer == mrYes)
                FFileAnswers << other;
            Answer({answer});
            Trigger("FileSaveAction");
            EXPECT_EQ(FAnswers->Last().Kind, "TQuestionDlg");
            EXPECT_EQ(FAnswers->Last().Caption, "File Changed on Disk");
            EXPECT_EQ(FAnswers->Last().Text,
                      "The file " + path
                          + " has been changed by another program or user since you opened or last saved it.\n\n"
                            "Save your version under another name, or overwrite the file with your version? "
                            "Overwriting loses the other changes.");
            // Their version stays on disk for every answer except No.
            EXPECT_EQ(ZerTest::ReadWholeFile(path) == theirs, answer != mrNo);
            EXPECT_EQ(form.ProtocolFile()->Modified(), answer == mrCancel);
            EXPECT_EQ(form.ProtocolFile()->FileName(), answer == mrYes ? other : path);
            // After Cancel the file is still modified; New, answered No, discards it before the
            // next case.
            if (answer == mrCancel) {
                Answer({mrNo});
                Trigger("FileNewAction");
                continue;
            }
            EXPECT_EQ(RefNo(*Load(form.ProtocolFile()->FileName())), "mine");
            // What this window wrote is what it knows: the next save asks nothing.
            const qsizetype shown = FAnswers->Shown().size();
            TypeRefNo("mine again");
            Trigger("FileSaveAction");
            EXPECT_EQ(FAnswers->Shown().size(), shown);
            EXPECT_EQ(RefNo(*Load(form.ProtocolFile()->FileName())), "mine again");
        }
    }
}

// A save whose folder cannot be synced after the new file took the file's place has
// saved the file: the window says so, names the file and the reason, and goes on as
// after any save of its own, so the next save asks nothing.
TEST_F(MainFormFiles, ASaveWhoseFolderCannotBeSyncedSaysSoAndTheNextSaveAsksNothing)
{
    TMainForm &form = Open();
    for (const bool saveAs : {false, true}) {
        SCOPED_TRACE(saveAs ? "Save As" : "Save");
        const QString path = Path(saveAs ? "P-2.zer" : "P-1.zer");
        const QString opened = Path("P-1.zer");
        Samples::WriteProtocolFile(opened, "read");
        OpenThroughDialog(opened);
        TypeRefNo("mine");
        const qsizetype shown = FAnswers->Shown().size();
        {
            // Inside this scope every folder sync fails with EIO, which happens after the new file
            // has already taken the old one's place.
            ZerTest::FolderSyncScope failing([] { return EIO; });
            if (saveAs) {
                FFileAnswers << path;
                Trigger("FileSaveAsAction");
            } else {
                Trigger("FileSaveAction");
            }
        }
        // Save As puts the old name in the recent-files list, which is saved too.
        QStringList saved{path};
        // Save As also saves the recent-files list, which gets its own box.
        if (saveAs)
            saved << DataFolder() + "/ZERProg.mru";
        QStringList told;
        // One box per saved file, each giving EIO's text as the reason.
        for (const QString &file : saved)
            told << "TErrorDlg Folder Not Synced | The file " + file
                        + " was saved, but the folder could not be synced: A device attached to the system is not "
                          "functioning (0)";
        EXPECT_EQ(Boxes().mid(shown), told);
        EXPECT_EQ(form.ProtocolFile()->FileName(), path);
        EXPECT_FALSE(form.ProtocolFile()->Modified());
        EXPECT_EQ(RefNo(*Load(path)), "mine");

        TypeRefNo("mine again");
        Trigger("FileSaveAction");
        // The second save shows no further box.
        EXPECT_EQ(Boxes().size(), shown + told.size()) << "asked whether another program changed the file";
        EXPECT_EQ(RefNo(*Load(path)), "mine again");
    }
}

// A "No" that overwrote another person's edits was the least expected answer: the
// buttons say what they do, Save As first and the default, in the user's language.
TEST_F(MainFormFiles, TheQuestionAboutAChangedFileNamesItsButtonsByWhatTheyDo)
{
    const QString path = Path("P-1.zer");
    Samples::WriteProtocolFile(path, "read");
    TMainForm &form = Open({path});
    // The captions and button texts are checked in the language applied next.
    form.show(); // the window's texts take the program's language once it is shown
    const struct
    {
        TLanguageType language;
        QString caption;
        QStringList buttons;
    } cases[] = {
        {ltEnglishUS, "File Changed on Disk", {"&Save As…", "&Overwrite", "&Cancel"}},
        {ltNorskBM, "Filen er endret på disken", {"&Lagre som…", "&Overskriv", "&Avbryt"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(LanguageName(c.language).toStdString());
        form.ApplyLanguage(c.language);
        TypeRefNo("mine");
        // A colleague's save, which Cancel leaves on disk.
        ChangesOnDisk[0].write(path);
        Answer({mrCancel});
        Trigger("FileSaveAction");
        const ZerTest::ShownDialog box = FAnswers->Last();
        EXPECT_EQ(box.Caption, c.caption);
        EXPECT_EQ(box.Buttons, c.buttons);
        // Save As is the first button and also the default button.
        EXPECT_EQ(box.DefaultButton, c.buttons.first());
        EXPECT_EQ(RefNo(*Load(path)), "theirs");
    }
}

// Return on the question about a changed file chooses Save As; its dialog proposed the
// changed file's own name, so Return there and Return on "The file already exists"
// overwrote the other version after all. It proposes a name that the folder does not
// hold yet, and Return keeps both versions.
TEST_F(MainFormFiles, SaveAsFromTheQuestionAboutAChangedFileProposesANameNotYetInTheFolder)
{
    const QString path = Path("KL-2026-17.zer");
    Samples::WriteProtocolFile(path, "KL-2026-17");
    TMainForm &form = Open({path});
    form.show();
    // RecodedEdit gets the change, so the window's file is modified.
    form.findChild<QLineEdit *>("RecodedEdit")->setText("mine");
    // The same sample written again counts as a change on disk for the window.
    Samples::WriteProtocolFile(path, "KL-2026-17"); // a colleague's save
    const QByteArray theirs = ZerTest::ReadWholeFile(path);

    // Real Qt file dialogs are used, so the proposed name and the Return key can be seen.
    UseQtFileDialogs();
    // Return on the question picks its default, Save As; Return in the file dialog accepts the
    // proposed name.
    FAnswers->SetNextAnswer(PressReturn);
    FAnswers->SetNextAnswer(ReturnOnTheProposal());
    Trigger("FileSaveAction");
    EXPECT_EQ(FAnswers->Shown().at(0).Caption, "File Changed on Disk");
    // The proposal adds " (2)" to the base name, because the original name is already taken in the
    // folder.
    EXPECT_EQ(FProposed, QStringList(form.InitialDir() + " | KL-2026-17 (2).zer"));
    // The colleague's version is untouched, and the window now holds the new file, saved and
    // unmodified.
    EXPECT_EQ(ZerTest::ReadWholeFile(path), theirs);
    const QString mine = Path("KL-2026-17 (2).zer");
    EXPECT_EQ(form.ProtocolFile()->FileName(), mine);
    EXPECT_FALSE(form.ProtocolFile()->Modified());
    EXPECT_EQ(Load(mine)->Person()->GetData(DataKey::Recoded).ToString(), "mine");
}

// A file without its owner's write bit cannot be saved by anyone, root too: the save
// says that the file is read-only and that Save As keeps the changes, before it writes.
TEST_F(MainFormFiles, ASaveOfAReadOnlyFileSaysSoAndThatSaveAsKeepsTheChanges)
{
    const QString path = Path("P-1.zer");
    Samples::WriteProtocolFile(path, "read");
    TMainForm &form = Open({path});
    form.show(); // the window's texts take the program's language once it is shown
    // Read bits only, so no one has write permission on the file.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray before = ZerTest::ReadWholeFile(path);
    const struct
    {
        TLanguageType language;
        QString caption;
        QString text;
    } cases[] = {
        {ltEnglishUS, "Error Saving File",
         "The file is read-only, so your changes cannot be saved in it. Save As (F3) keeps them in a file of "
         "another name."},
        {ltNorskBM, "Feil ved lagring av fil",
         "Filen er skrivebeskyttet, så endringene kan ikke lagres i den. Lagre som (F3) tar vare på dem i en fil med "
         "et annet navn."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(LanguageName(c.language).toStdString());
        form.ApplyLanguage(c.language);
        TypeRefNo("mine " + LanguageName(c.language));
        Answer({mrOk});
        Trigger("FileSaveAction");
        const ZerTest::ShownDialog box = FAnswers->Last();
        EXPECT_EQ(box.Kind, "TFileErrorDlg");
        EXPECT_EQ(box.Caption, c.caption);
        EXPECT_EQ(box.FileName, path);
        EXPECT_EQ(box.Text, c.text);
        // The failed save leaves the file modified and its bytes unchanged.
        EXPECT_TRUE(form.ProtocolFile()->Modified());
        EXPECT_EQ(ZerTest::ReadWholeFile(path), before);
    }

    // Save As onto a read-only file says the same and offers the dialog again.
    const QString other = Path("P-1 mine.zer");
    // The first Save As name is the read-only file, which is refused; the dialog is then offered
    // again and gets the other name.
    FFileAnswers << path << other;
    Answer({mrOk});
    Trigger("FileSaveAsAction");
    EXPECT_EQ(FAnswers->Last().FileName, path);
    // Two file dialogs: the refused name and the retry.
    EXPECT_EQ(FDialogs.size(), 2);
    EXPECT_EQ(ZerTest::ReadWholeFile(path), before);
    EXPECT_EQ(form.ProtocolFile()->FileName(), other);
    // The reference number typed in the last pass of the language loop is the one saved.
    EXPECT_EQ(RefNo(*Load(other)), "mine " + LanguageName(ltNorskBM));
}

namespace {

// Runs the work in a child process that acts as a user other than root, who may write
// any folder; what the work returned.
QString AsAnotherUser(const std::function<QString()> &work)
{
    // A user id other than root's for the child process to switch to.
    constexpr uid_t Other = 61003;
    const std::optional<QByteArray> output = ZerTest::ChildOutput([&] {
        // Root may write any folder, so the child drops to the other user; it exits with code 1 if
        // that fails. A child not run as root is already another user.
        if (::geteuid() == 0 && !ZerTest::BecomeUser({Other, Other, {}}))
            ::_exit(1);
        return work().toUtf8();
    });
    // The work's text comes back as the child's UTF-8 output, or an empty string if the child gave
    // none.
    return output ? QString::fromUtf8(*output) : QString();
}

// The box that a failed save showed and whether the file stayed modified.
QString SaveFailure(const ZerTest::ShownDialog &box, bool modified)
{
    // Joins the five fields with " | ", so a single comparison shows every difference.
    return QStringList({box.Kind, box.Caption, box.FileName, box.Text, modified ? "modified" : "saved"}).join(" | ");
}

} // namespace

// A save that fails says, in the user's language, that the file could not be saved, the
// system's reason and that Save As keeps the changes: a full disk, a folder the user may
// not write, a pipe in the file's place.
TEST_F(MainFormFiles, AFailedSaveSaysWhyAndThatSaveAsKeepsTheChangesInTheUsersLanguage)
{
    const QString full = Path("small");
    // Mounts a 256 KiB disk on the folder; the test is skipped where mounting fails.
    const ZerTest::SmallDiskScope disk(full, 256 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Failure().toStdString();
    const QString path = full + "/P-1.zer";
    Samples::WriteProtocolFile(path, "read");
    const QString refused = Path("refused");
    ASSERT_TRUE(QDir().mkpath(refused));
    // refused lets everyone read and enter it, but no one write to it.
    ASSERT_TRUE(QFile::setPermissions(refused, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                                   | QFile::ReadOther | QFile::ExeOther));
    // The test folder gets the same permissions plus owner write.
    ASSERT_TRUE(QFile::setPermissions(FDir.path(), QFile::permissions(refused) | QFile::WriteOwner));
    const QString pipe = Path("pipe.zer");
    // A FIFO with a protocol's name stands where the save would write.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    TMainForm &form = Open({path});
    form.show(); // the window's texts take the program's language once it is shown
    // Leaves no free space, so the save of path fails with reason 0, a full disk.
    disk.FillLeaving(0);
    const struct
    {
        TLanguageType language;
        QString caption;
        QString notSaved;
        QStringList reasons; // a full disk, a folder the user may not write, a pipe
        QString saveAs;
    } cases[] = {
        {ltEnglishUS, "Error Saving File", "The file could not be saved. %1.",
         {"There is not enough space on the disk", "Access is denied",
          "The name is not a regular file but a pipe, a device or a socket"},
         "Save As (F3) keeps your changes in a file of another name or in another folder."},
        {ltNorskBM, "Feil ved lagring av fil", "Filen kunne ikke lagres. %1.",
         {"Det er ikke nok ledig plass på disken", "Ingen tilgang",
          "Navnet er ikke en vanlig fil, men et rør, en enhet eller en socket"},
         "Lagre som (F3) tar vare på endringene i en fil med et annet navn eller i en annen mappe."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(LanguageName(c.language).toStdString());
        form.ApplyLanguage(c.language);
        TypeRefNo("mine " + LanguageName(c.language));
        // The expected box for a file and a reason index into the case's reasons, in the case's
        // language.
        const auto expected = [&c](const QString &file, int reason) {
            return QStringList({"TFileErrorDlg", c.caption, file, c.notSaved.arg(c.reasons.at(reason)) + " " + c.saveAs,
                                "modified"})
                .join(" | ");
        };

        Answer({mrOk});
        Trigger("FileSaveAction");
        EXPECT_EQ(SaveFailure(FAnswers->Last(), form.ProtocolFile()->Modified()), expected(path, 0));

        const QString other = refused + "/P-1 mine.zer";
        // Save As into refused runs in the child as another user, who may not write there, which
        // gives reason 1.
        EXPECT_EQ(AsAnotherUser([&] {
                      Answer({mrOk});
                      FFileAnswers << other;
                      Trigger("FileSaveAsAction");
                      return SaveFailure(FAnswers->Last(), form.ProtocolFile()->Modified());
                  }),
                  expected(other, 1));

        // Yes answers the question about overwriting the existing pipe, and OK closes the error
        // box.
        Answer({mrYes, mrOk});
        FFileAnswers << pipe;
        Trigger("FileSaveAsAction");
        EXPECT_EQ(SaveFailure(FAnswers->Last(), form.ProtocolFile()->Modified()), expected(pipe, 2));
        // A failed Save As keeps the window on its old file name.
        EXPECT_EQ(form.ProtocolFile()->FileName(), path);
    }
    // None of the failures wrote: the file on the small disk still holds what was read, and no
    // file appeared in refused.
    EXPECT_EQ(RefNo(*Load(path)), "read");
    EXPECT_FALSE(QFileInfo::exists(refused + "/P-1 mine.zer"));
    EXPECT_FALSE(QFileInfo(pipe).isFile());
}

// A file removed since the window read it is saved without a question: writing it
// loses nothing of anyone's.
TEST_F(MainFormFiles, AFileRemovedSinceItWasOpenedIsSavedWithoutAsking)
{
    const QString path = Path("P-1.zer");
    Samples::WriteProtocolFile(path, "read");
    TMainForm &form = Open();
    OpenThroughDialog(path);
    TypeRefNo("mine");
    // Removes the file after it was read; the save then finds nothing to overwrite.
    ASSERT_TRUE(QFile::remove(path));
    Trigger("FileSaveAction");
    EXPECT_TRUE(FAnswers->Shown().isEmpty());
    EXPECT_FALSE(form.ProtocolFile()->Modified());
    EXPECT_EQ(form.ProtocolFile()->FileName(), path);
    EXPECT_EQ(RefNo(*Load(path)), "mine");
}

// The automatic save and the save on closing go through the same question.
TEST_F(MainFormFiles, TheAutomaticSaveAndTheSaveOnClosingAskBeforeOverwritingAChangedFile)
{
    // With auto save on, a page or view change saves a modified file.
    ZERRegistry()->SetAutoSave(true);
    const QString path = Path("P-1.zer");
    Samples::WriteProtocolFile(path, "read");
    TMainForm &form = Open();
    form.show();
    OpenThroughDialog(path);
    TypeRefNo("mine");
    ChangesOnDisk[0].write(path);

    Answer({mrCancel});
    // Showing the scoring saves automatically, which meets the changed file and asks; Cancel
    // leaves their version.
    Trigger("DataShowScoringAction");
    EXPECT_EQ(FAnswers->Last().Caption, "File Changed on Disk");
    EXPECT_EQ(RefNo(*Load(path)), "theirs");

    // Closing asks to save: Yes, then the question about the changed file.
    Answer({mrYes, mrCancel});
    // Yes to the close's save question and Cancel on the changed-file question refuse the close.
    EXPECT_FALSE(form.close());
    EXPECT_EQ(FAnswers->Last().Caption, "File Changed on Disk");
    EXPECT_EQ(RefNo(*Load(path)), "theirs");
    // No on the changed-file question overwrites their version, and the close goes on.
    Answer({mrYes, mrNo});
    EXPECT_TRUE(form.close());
    EXPECT_EQ(RefNo(*Load(path)), "mine");
}

// Automatic saving writes a protocol with changes only. An untouched window wrote the
// file at every page and card change, and over a colleague's version it asked whether
// to overwrite it: the answer could destroy the colleague's work.
TEST_F(MainFormFiles, TheAutomaticSaveWritesOnlyAProtocolWithChanges)
{
    ZERRegistry()->SetAutoSave(true);
    const QString path = Path("P-1.zer");
    Samples::WriteProtocolFile(path, "read");
    TMainForm &form = Open({path});
    form.show();
    // Keys go to the focus widget, which the window gets only once it is active.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(ZerTest::WaitForWindowActive(&form));
    // Sends the key to the focus widget, or to the form when nothing has focus.
    const auto press = [&form](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, key, modifiers);
    };
    // F6, the responses view, two cards on, F7, F4, and once round the pages.
    const auto changePagesAndCards = [&] {
        press(Qt::Key_F6);
        Trigger("ScoringResponsesAction");
        press(Qt::Key_PageDown);
        press(Qt::Key_PageDown);
        EXPECT_EQ(form.ZERv20CardFrame()->CurrentCard(), TCards::III);
        press(Qt::Key_F7);
        press(Qt::Key_F4);
        for (int page = 0; page < 3; ++page)
            press(Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_TRUE(Action("DataShowProtocolAction")->isChecked());
        form.ZERv20CardFrame()->PriorCard();
        form.ZERv20CardFrame()->PriorCard();
    };
    // A disk stamp of the file; equal stamps show that nothing wrote it.
    const auto stamp = [&path] { return TDiskStamp::OfFile(path); };

    const auto read = stamp();
    changePagesAndCards();
    EXPECT_EQ(stamp(), read) << "the untouched file was written";
    EXPECT_FALSE(form.ProtocolFile()->Modified());

    // A colleague saves the file: the untouched window neither asks nor writes.
    ChangesOnDisk[0].write(path);
    const QByteArray theirs = ZerTest::ReadWholeFile(path);
    // The same round of page and card changes over the colleague's version shows no box and writes
    // nothing.
    changePagesAndCards();
    EXPECT_EQ(Boxes(), QStringList());
    EXPECT_EQ(ZerTest::ReadWholeFile(path), theirs);

    // A change is saved at the next page change, and only then.
    OpenThroughDialog(path);
    TypeRefNo("mine");
    EXPECT_TRUE(form.ProtocolFile()->Modified());
    EXPECT_EQ(ZerTest::ReadWholeFile(path), theirs) << "saved before the page change";
    // F6 changes the page, which saves the change made just before.
    press(Qt::Key_F6);
    EXPECT_FALSE(form.ProtocolFile()->Modified());
    EXPECT_EQ(RefNo(*Load(path)), "mine");
    const auto saved = stamp();
    changePagesAndCards();
    // Once saved, the file is not written again during further page changes.
    EXPECT_EQ(stamp(), saved);
}

// Started elsewhere (./run.sh from the source or build folder), the dialogs start in
// the documents folder too, not in the current folder.
TEST_F(MainFormFiles, TheDialogsStartInTheDocumentsOrHomeFolderWhereverTheProgramRuns)
{
    // Kept, so the current folder can be restored after the cases.
    const QString saved = QDir::currentPath();
    const QString documents = TDirUtils::GetMyDocumentsPath();
    // The documents folder is removed first, so each case creates it only where the case needs it.
    QDir(documents).removeRecursively();
    const struct { const char *name; QString current; bool documentsThere; QString initialDir; } cases[] = {
        {"elsewhere", FDir.path(), true, documents},
        {"elsewhere without documents", FDir.path(), false, QDir::homePath()},
        {"program folder with documents", TDirUtils::GetProgramPath(), true, documents},
        {"program folder without documents", TDirUtils::GetProgramPath(), false, QDir::homePath()},
    };
    for (const auto &c : cases) {
        // The window starts from this folder, which must not become the dialogs' starting folder.
        ASSERT_TRUE(QDir::setCurrent(c.current)) << c.name;
        if (c.documentsThere)
            QDir().mkpath(documents);
        else
            QDir(documents).removeRecursively();
        Open();
        EXPECT_EQ(Form().InitialDir(), c.initialDir) << c.name;
        // Resetting the form lets the next case open a fresh window.
        FForm.reset();
    }
    QDir::setCurrent(saved);
}

TEST_F(MainFormFiles, SaveAsOfANewFileAsksBeforeReplacingAndAsksAgainAfterNo)
{
    TMainForm &form = Open();
    Trigger("FileNewAction");
    TypeRefNo("P-5");
    const QString existing = Path("existing.zer");
    ZerTest::WriteWholeFile(existing, "old");

    // The same name twice: No to the first overwrite question offers the dialog again, and Yes to
    // the second saves.
    FFileAnswers << existing << existing;
    Answer({mrNo, mrYes});
    Trigger("FileSaveAsAction");
    EXPECT_EQ(FDialogs.size(), 2);
    EXPECT_TRUE(FDialogs.at(0).startsWith("save Save File As | ")) << FDialogs.at(0).toStdString();
    // The proposed name is the reference number with .zer.
    EXPECT_TRUE(FDialogs.at(0).endsWith(" | zer | P-5.zer"));
    EXPECT_EQ(Boxes(), QStringList({"TQuestionDlg Save File As | The file already exists. Would you like to "
                                    "overwrite it? (0)",
                                    "TQuestionDlg Save File As | The file already exists. Would you like to "
                                    "overwrite it? (0)"}));
    EXPECT_EQ(form.ProtocolFile()->FileName(), existing);
    EXPECT_EQ(RefNo(*Load(existing)), "P-5");
    EXPECT_EQ(FileCommandStates(), "11110");

    // Cancel stops at once.
    FFileAnswers << existing;
    Answer({mrCancel});
    TypeRefNo("P-6");
    Trigger("FileSaveAsAction");
    EXPECT_EQ(RefNo(*Load(existing)), "P-5");
    EXPECT_TRUE(form.ProtocolFile()->Modified());
}

TEST_F(MainFormFiles, ASaveAsThatCannotWriteKeepsTheFileAsItWas)
{
    const QString named = Path("P-4.zer");
    Samples::WriteProtocolFile(named, "P-4");
    TMainForm &form = Open();
    const struct
    {
        const char *state;
        QString name;
        QString caption;
        TFileDataType dataType;
    } cases[] = {
        {"default values", DefaultFile(), "ZER-Program 2.2 - (Default values)", fdtSystemFile},
        {"named file", named, "ZER-Program 2.2 - " + named, fdtSingle},
    };
    for (const auto &c : cases) {
        // Only the named-file case needs an open, and No discards the typed text first.
        if (form.ProtocolFile()->FileName() != c.name) {
            Answer({mrNo});
            OpenThroughDialog(c.name);
        }
        TypeRefNo("unsaved");
        // The folder "gone" does not exist, so the write fails.
        FFileAnswers << Path("gone/P-5.zer");
        Answer({mrOk});
        Trigger("FileSaveAsAction");
        EXPECT_TRUE(FAnswers->Last().Text.startsWith("The file could not be saved.")) << c.state;
        // Name, caption, data type and modified state all stay as they were before the failed Save
        // As.
        EXPECT_EQ(form.ProtocolFile()->FileName(), c.name) << c.state;
        EXPECT_EQ(form.windowTitle(), c.caption) << c.state;
        EXPECT_EQ(form.ProtocolFile()->FileVersion()->DataType(), c.dataType) << c.state;
        EXPECT_TRUE(form.ProtocolFile()->Modified()) << c.state;
        EXPECT_EQ(RecentFiles(), QStringList()) << c.state;
    }
    // The default-values file was not written either.
    EXPECT_FALSE(QFile::exists(DefaultFile()));
    EXPECT_EQ(RefNo(*Load(named)), "P-4");
}

TEST_F(MainFormFiles, ASaveAsCancelledWhileClosingKeepsTheWindowOpen)
{
    TMainForm &form = Open();
    form.show();
    Trigger("FileNewAction");
    TypeRefNo("P-6");
    // Yes to saving on close opens Save As with no name queued, which cancels it and refuses the
    // close.
    Answer({mrYes});
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(FDialogs.size(), 1);
    EXPECT_TRUE(form.ProtocolFile()->Modified());
    // No discards the change and the close succeeds.
    Answer({mrNo});
    EXPECT_TRUE(form.close());
}

TEST_F(MainFormFiles, DefaultValuesAreSavedAfterAskingAndSeedNewFiles)
{
    TMainForm &form = Open();
    TypeRefNo("Template");
    // Saving default values asks first; OK writes them as a system file.
    Answer({mrOk});
    Trigger("FileSaveAction");
    EXPECT_EQ(Boxes(), QStringList("TConfirmDlg Save New Default Data | Would you like to save current data as new "
                                   "default data? (150)"));
    EXPECT_EQ(Samples::ProbeDataType(DefaultFile()), fdtSystemFile);

    // New from default values: the reference number names the new file.
    FAnswers->SetNextAnswer([](QDialog &dialog) {
        dialog.findChild<QLineEdit *>("Edit")->setText("P-77");
        return ZerTest::PressButton(dialog, mrOk);
    });
    FFileAnswers << Path("P-77.zer");
    Trigger("FileNewFromDefaultAction");
    EXPECT_EQ(FAnswers->Last().Caption, "New from Default Values");
    EXPECT_EQ(FAnswers->Last().Text, "Enter Reference Number for new file (used as filename)");
    EXPECT_TRUE(FDialogs.last().endsWith(" | P-77.zer"));
    EXPECT_EQ(form.ProtocolFile()->FileName(), Path("P-77.zer"));
    EXPECT_EQ(RefNo(*Load(Path("P-77.zer"))), "P-77");
    EXPECT_EQ(Samples::ProbeDataType(Path("P-77.zer")), fdtSingle);
    // The new file is a single protocol, while the default file stays a system file with its own
    // reference number.
    EXPECT_EQ(Samples::ProbeDataType(DefaultFile()), fdtSystemFile);
    EXPECT_EQ(RefNo(*Load(DefaultFile())), "Template");

    // Default values, then their removal.
    Trigger("FileDefaultAction");
    EXPECT_EQ(FileCommandStates(), "00001");
    EXPECT_EQ(RefNo(*form.ProtocolFile()), "Template");
    EXPECT_EQ(RecentFiles(), QStringList(Path("P-77.zer")));
    Answer({mrOk});
    // Removing the default values deletes the file and returns the window to empty default values,
    // unmodified.
    Trigger("FileClearDefaultAction");
    EXPECT_EQ(FAnswers->Last().Caption, "Remove Default Values");
    EXPECT_FALSE(QFile::exists(DefaultFile()));
    EXPECT_EQ(form.GetFileState(), 2);
    EXPECT_EQ(RefNo(*form.ProtocolFile()), "");
    EXPECT_FALSE(form.ProtocolFile()->Modified());
}

TEST_F(MainFormFiles, NewFromDefaultValuesAsksAboutUnsavedChangesFirst)
{
    const QString path = Path("P-8.zer");
    Samples::WriteProtocolFile(path, "P-8");
    Open({path});
    TypeRefNo("unsaved");
    // Cancel on the save question stops the new file, and the unsaved text stays.
    Answer({mrCancel});
    Trigger("FileNewFromDefaultAction");
    EXPECT_EQ(Boxes(), QStringList("TQuestionDlg Confirm | Save current data? (150)"));
    EXPECT_EQ(RefNo(*Form().ProtocolFile()), "unsaved");
}

TEST_F(MainFormFiles, RevertReloadsTheSavedFile)
{
    const QString path = Path("P-3.zer");
    Samples::WriteProtocolFile(path, "P-3");
    TMainForm &form = Open({path});
    TypeRefNo("changed");
    // Cancel on the first revert keeps the changes; OK on the second reloads the file.
    Answer({mrCancel, mrOk});
    Trigger("FileRevertAction");
    EXPECT_EQ(RefNo(*form.ProtocolFile()), "changed");
    Trigger("FileRevertAction");
    EXPECT_EQ(Boxes().last(), "TConfirmDlg Confirm | Delete modified data and reload from file? (130)");
    EXPECT_EQ(RefNo(*form.ProtocolFile()), "P-3");
    // Revert is disabled once the file is unmodified.
    EXPECT_FALSE(Action("FileRevertAction")->isEnabled());
}

TEST_F(MainFormFiles, RevertChecksTheFileAsOpenDoes)
{
    const QString path = Path("bare.zer");
    Samples::WriteFileWithoutRorschachProtocol(path);
    TMainForm &form = Open();
    AnswerSession("Second");
    OpenThroughDialog(path);
    TypeRefNo("changed");

    // The protocol that the check added is not saved yet: the file is asked about again.
    Answer({mrOk});
    AnswerSession("First");
    // Revert reads the file again; the protocol added at opening was never saved, so the session
    // is asked for again.
    Trigger("FileRevertAction");
    EXPECT_EQ(Boxes().mid(Boxes().size() - 2),
              QStringList({"TConfirmDlg Confirm | Delete modified data and reload from file? (130)",
                           "TListDlg Select Session | Cannot find Rorschach protocol in current file. Select session "
                           "where a Rorschach protocol should be created. (2014)"}));
    // The reload discards the typed reference number.
    EXPECT_EQ(RefNo(*form.ProtocolFile()), "");
    EXPECT_EQ(form.CurrentSession()->GetData(DataKey::Name).ToString(), "First");
    EXPECT_EQ(form.CurrentProtocol()->AsString(), "Protocol2");
    EXPECT_EQ(Panel(3), form.CurrentSession()->GetData(DataKey::Name).ToString() + " (Default)");

    // No session chosen: the file stays as it was.
    Answer({mrOk, mrCancel});
    Trigger("FileRevertAction");
    EXPECT_EQ(form.CurrentProtocol()->AsString(), "Protocol2");
    EXPECT_TRUE(form.ProtocolFile()->Modified());

    // A file gone from its folder is refused, and what the window holds stays.
    Trigger("FileSaveAction");
    TypeRefNo("unsaved");
    ASSERT_TRUE(QFile::remove(path));
    // OK to revert and OK on the refusal; the window keeps its name and its unsaved text.
    Answer({mrOk, mrOk});
    Trigger("FileRevertAction");
    EXPECT_EQ(FAnswers->Last().Text, "File not found");
    EXPECT_EQ(form.ProtocolFile()->FileName(), path);
    EXPECT_EQ(RefNo(*form.ProtocolFile()), "unsaved");
}

TEST_F(MainFormFiles, MissingRecentFilesAreDroppedAndARefusedOneStays)
{
    const QString kept = Path("kept.zer");
    Samples::WriteProtocolFile(kept);
    // Both listed files are missing.
    ZerTest::WriteWholeFile(DataFolder() + "/ZERProg.mru", (Path("gone.zer") + "\n" + Path("gone2.zer") + "\n").toUtf8());
    Open();
    // Missing entries are dropped when the window starts.
    EXPECT_TRUE(RecentFiles().isEmpty());
    EXPECT_FALSE(Action("FileOpenLatestAction")->isEnabled());
    FForm.reset();

    const QString unknown = Path("unknown.zer");
    Samples::WriteUnknownFile(unknown);
    ZerTest::WriteWholeFile(DataFolder() + "/ZERProg.mru", (unknown + "\n" + Path("gone.zer") + "\n" + kept + "\n").toUtf8());
    TMainForm &form = Open();
    // gone.zer is dropped; unknown.zer exists and stays, even though it cannot be opened.
    EXPECT_EQ(RecentFiles(), QStringList({unknown, kept}));
    EXPECT_TRUE(Action("FileOpenLatestAction")->isEnabled());
    Answer({mrOk});
    // Clicking the refused entry shows the refusal but keeps it on the list.
    FBin->MRUFilesList()->Click(0);
    EXPECT_EQ(FAnswers->Last().Text, "Unknown file format");
    EXPECT_EQ(RecentFiles(), QStringList({unknown, kept}));
    // Opening kept.zer takes it off the list.
    FBin->MRUFilesList()->Click(1);
    EXPECT_EQ(form.ProtocolFile()->FileName(), kept);
    EXPECT_EQ(RecentFiles(), QStringList(unknown));
    EXPECT_EQ(FileCommandStates(), "11111");
    // The list is written back to its file with one path per line.
    EXPECT_EQ(ZerTest::ReadWholeFile(DataFolder() + "/ZERProg.mru"), (unknown + "\n").toUtf8());
}

// A protocol that a cut-off save written into it left unreadable is refused with a
// message that names the copy of its old content that the save kept; the copy opens and
// is saved under the protocol's name, as the guide tells.
TEST_F(MainFormFiles, AProtocolLeftUnreadableByACutOffSaveNamesTheKeptCopy)
{
    const QString path = Path("Kari.zer");
    Samples::WriteProtocolFile(path, "KN");
    const QByteArray whole = ZerTest::ReadWholeFile(path);
    // The whole content is kept in the "~" copy, and the file itself is cut to half its size.
    ZerTest::WriteWholeFile(path + "~", whole);
    ZerTest::WriteWholeFile(path, whole.left(whole.size() / 2));
    TMainForm &form = Open();
    Answer({mrOk});
    OpenThroughDialog(path);
    const QString message = FAnswers->Last().Text;
    EXPECT_TRUE(message.startsWith("Could not load file " + path)) << message.toStdString();
    EXPECT_TRUE(message.endsWith("A copy of the file from before a save that did not finish is kept as " + path + "~."))
        << message.toStdString();
    EXPECT_EQ(form.GetFileState(), 2);

    // The kept copy opens with the reference number it had.
    OpenThroughDialog(path + "~");
    EXPECT_EQ(RefNo(*form.ProtocolFile()), "KN");
    FFileAnswers << path;
    // Yes overwrites the cut-off file with the copy's content.
    Answer({mrYes});
    Trigger("FileSaveAsAction");
    EXPECT_EQ(FAnswers->Last().Text, "The file already exists. Would you like to overwrite it?");
    EXPECT_EQ(RefNo(*Load(path)), "KN");
}

TEST_F(MainFormFiles, ADamagedDefaultValuesFileStillGivesAUsableWindow)
{
    // The file starts with a header word followed by 40 bytes that the reader cannot use.
    ZerTest::WriteWholeFile(DefaultFile(), QByteArray("ITEMSTREAM") + QByteArray(40, '\x7f'));
    const QByteArray damaged = ZerTest::ReadWholeFile(DefaultFile());
    Answer({mrOk});
    TMainForm &form = Open();
    // Exactly one box is shown, the load error.
    ASSERT_EQ(FAnswers->Shown().size(), 1);
    EXPECT_EQ(FAnswers->Last().Kind, "QMessageBox");
    EXPECT_EQ(FAnswers->Last().Caption, "ZER-Program");
    EXPECT_FALSE(FAnswers->Last().Text.isEmpty());
    EXPECT_EQ(form.windowTitle(), "ZER-Program 2.2 - (Default values)");
    // The damaged file is left as it was, not overwritten.
    EXPECT_EQ(ZerTest::ReadWholeFile(DefaultFile()), damaged);
    Trigger("FileNewAction");
    EXPECT_EQ(form.GetFileState(), 1);
}

TEST_F(MainFormFiles, AFileOnTheCommandLineOrHandedOverByALaterCopyIsOpened)
{
    const QString path = Path("Ola Nordmann.zer");
    Samples::WriteProtocolFile(path, "ON");
    // The name arrives split at its space, as two arguments, and the window joins them into one
    // path.
    TMainForm &form = Open({Path("Ola"), "Nordmann.zer"});
    EXPECT_EQ(form.ProtocolFile()->FileName(), path);
    EXPECT_EQ(FileCommandStates(), "11111");
    EXPECT_EQ(form.InitialDir(), FDir.path());
    FForm.reset();

    Answer({mrOk});
    // A file that does not exist gives the same refusal as an open.
    TMainForm &refused = Open({Path("missing.zer")});
    EXPECT_EQ(FAnswers->Last().Text, "File not found");
    EXPECT_EQ(refused.GetFileState(), 2);

    TypeRefNo("unsaved");
    Answer({mrCancel});
    // The handover takes the name's parts and a base folder; the unsaved text brings up the save
    // question, and Cancel keeps it.
    refused.OpenHandedOverFile({"Ola", "Nordmann.zer"}, FDir.path());
    EXPECT_EQ(FAnswers->Last().Text, "Save current data?");
    EXPECT_EQ(refused.GetFileState(), 2);
    Answer({mrNo});
    refused.OpenHandedOverFile({"Ola", "Nordmann.zer"}, FDir.path());
    EXPECT_EQ(refused.ProtocolFile()->FileName(), path);
    EXPECT_EQ(RefNo(*refused.ProtocolFile()), "ON");
}

TEST_F(MainFormFiles, AFileHandedOverWhileADialogIsOpenWaitsForIt)
{
    const QString first = Path("P-1.zer");
    const QString handed = Path("P-2.zer");
    Samples::WriteProtocolFile(first, "P-1");
    Samples::WriteProtocolFile(handed, "P-2");
    TMainForm &form = Open({first});
    int shownBefore = 0;
    FAnswers->SetNextAnswer([&](QDialog &dialog) {
        // The handover is called while the rename dialog is still open; the boxes shown must stay
        // at none until it closes.
        form.OpenHandedOverFile({handed}, QString());
        shownBefore = int(FAnswers->Shown().size());
        dialog.findChild<QLineEdit *>("Edit")->setText("Retest");
        return ZerTest::PressButton(dialog, mrOk);
    });
    Trigger("DataRenameSessionAction");
    EXPECT_EQ(shownBefore, 0) << "no question while the dialog is open";
    EXPECT_EQ(form.ProtocolFile()->FileName(), first);
    EXPECT_EQ(form.CurrentSession()->GetData(DataKey::Name).ToString(), "Retest");

    // Once the dialog is closed the handed-over file is opened as usual.
    Answer({mrYes});
    // The handover runs after the dialog closes, through the event loop, so the test waits for the
    // file name to change.
    EXPECT_TRUE(ZerTest::WaitUntil([&] { return form.ProtocolFile()->FileName() == handed; }));
    EXPECT_EQ(FAnswers->Last().Text, "Save current data?");
    // Yes saved the rename into the first file before the handed-over file was opened.
    EXPECT_EQ(Load(first)->CurrentSession()->GetData(DataKey::Name).ToString(), "Retest");
    EXPECT_EQ(RefNo(*form.ProtocolFile()), "P-2");
}
