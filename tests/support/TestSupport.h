#pragma once

#include "platform/rtl/FormatSettings.h"

#include <QByteArray>
#include <QProcess>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include <sys/types.h>

namespace ZerTest {

// Points HOME and the XDG folders at a fresh temporary folder that lives until the
// process ends, so no test touches the user's files. Call before the application
// object exists.
void IsolateUserFolders();

// The temporary home folder made by IsolateUserFolders.
QString HomeFolder();

// How a program started by RunProgramUntilShown ended.
struct ProgramRun
{
    bool Finished = false;
    QProcess::ExitStatus ExitStatus = QProcess::CrashExit;
    int ExitCode = -1;
    QString Output;
    QString Errors;
};

// The user folders of programs that a test starts as processes: HOME and the XDG folders
// in a fresh temporary folder, shared by every program started with its environment
// (the offscreen platform included), removed with it.
class ProgramFolders
{
public:
    ProgramFolders();
    QString Root() const { return FRoot.path(); }
    QProcessEnvironment Environment() const;

private:
    QTemporaryDir FRoot;
};

// Starts a program of the suite (its executable's full path) as a process with the
// environment (a ProgramFolders' one, changed by the test) in the folder, and waits for
// its end.
ProgramRun RunProgram(const QProcessEnvironment &environment, const QString &folder, const QString &program,
                      const QStringList &arguments = {}, int timeoutMs = 60000);

// Starts a program of the suite as RunProgram does, with the lines as its test script
// (ZER_TEST_SCRIPT, platform/win/TestScript.h; written to the folder), and waits for its
// end; the script's last line would close the main form.
ProgramRun RunProgramWithScript(QProcessEnvironment environment, const QString &folder, const QString &program,
                                const QStringList &arguments, const QStringList &script, int timeoutMs = 60000);

// Starts a program of the suite (its executable's full path) as a process in the
// folders (by default fresh ones of its own) with ZER_CLOSE_WHEN_SHOWN set
// (platform/win/Application.h), so that it closes its main window as soon as that is
// shown; waits for its end.
ProgramRun RunProgramUntilShown(const QString &program, const QStringList &arguments = {},
                                int timeoutMs = 60000);
ProgramRun RunProgramUntilShown(const ProgramFolders &folders, const QString &program,
                                const QStringList &arguments = {}, int timeoutMs = 60000);

// Success when the run ended by itself with exit code 0 after writing exactly the line
// "shown <objectName>: <caption>" of its main window.
::testing::AssertionResult ShownAndClosed(const ProgramRun &run, const QString &objectName,
                                          const QString &caption);

// A file under tests/fixtures of the source tree (the files that fuzzing found faults with).
QString FixturePath(const QString &relative);
// A file of the source tree (the shipped guides, for instance).
QString SourcePath(const QString &relative);

QByteArray ReadWholeFile(const QString &path);
void WriteWholeFile(const QString &path, const QByteArray &bytes);

// Bytes written as hex pairs, for readable failure output of byte comparisons.
QString Hex(const QByteArray &bytes);

// The text of each page of a PDF file, laid out as printed (pdftotext -layout); empty
// when pdftotext (poppler-utils) is not installed.
QStringList PdfPageTexts(const QString &pdfPath);

// A word of a PDF file and its box in points from the top left corner of its page.
struct PdfWord
{
    int Page = 0; // from 0
    QRectF Box;
    QString Text;
};

// Every word of a PDF file with its box (pdftotext -bbox); empty when pdftotext is not
// installed.
std::vector<PdfWord> PdfWords(const QString &pdfPath);

// Runs the event loop until the condition holds or the time is up; whether it held.
// The time only stops a test that would hang: it is generous for a busy machine.
bool WaitUntil(const std::function<bool()> &condition, int timeoutMs = 60000);

// A user that a test acts as in a forked child (the tests that do run as root): the
// user's id, primary group and other groups.
struct TUser
{
    uid_t Id;
    gid_t PrimaryGroup;
    std::vector<gid_t> OtherGroups;
};

// The home of a user that a test acts as, made on first use: a folder of the user's own
// that holds the user's config and data folders ("config", "data").
QString UserHome(const TUser &user);

// Starts the work in a child process that acts as the user, with HOME and the config and
// data folders (XDG_CONFIG_HOME, XDG_DATA_HOME) in the user's home; the child's id. The
// child ends with the work's exit code, or 255 when it could not become the user.
pid_t StartAs(const TUser &user, const std::function<int()> &work);
// The exit code of a child started by StartAs, or -1 when it could not become its user
// or did not end normally.
int WaitForChild(pid_t child);
// StartAs, then WaitForChild.
int RunAs(const TUser &user, const std::function<int()> &work);
// Makes this process the user: its groups, then its ids, for good (a forked child of a
// test run as root). False where the system refused.
bool BecomeUser(const TUser &user);
// Runs the work in a forked child and gives what it returned, handed back through a
// pipe; none where the child did not end normally after handing it all.
std::optional<QByteArray> ChildOutput(const std::function<QByteArray()> &work);

// Sets an environment variable for the scope's lifetime, then gives it back its value,
// or unsets it again.
class EnvironmentScope
{
public:
    EnvironmentScope(const char *name, const QByteArray &value);
    ~EnvironmentScope();
    EnvironmentScope(const EnvironmentScope &) = delete;
    EnvironmentScope &operator=(const EnvironmentScope &) = delete;

private:
    const char *FName;
    std::optional<QByteArray> FSaved;
};

// Waits until the file system's clock has moved past the file's last change, so that a
// change made now gets another time also where the clock ticks coarsely.
void WaitPastChangeTime(const QString &path);
// Writes the bytes over the start of the file, its size kept, once the clock has passed
// its change time; with `keepModified` its modification time is put back after, as a
// writer that hides its change does.
void RewriteInPlace(const QString &path, const QByteArray &bytes, bool keepModified);
// The file's inode; 0 where it has none.
ino_t Inode(const QString &path);
// Gives the file a second name (a hard link), "<file>.link" beside it unless named; the
// second name.
QString SecondName(const QString &path, const QString &second = QString());

// Limits the size of the files that this process writes (RLIMIT_FSIZE) for the
// scope's lifetime: a write beyond the limit fails as on a full disk ("File too
// large"), for every user, root included. The signal that such a write raises is
// ignored meanwhile.
class FileSizeLimitScope
{
public:
    explicit FileSizeLimitScope(qint64 bytes);
    ~FileSizeLimitScope();
    FileSizeLimitScope(const FileSizeLimitScope &) = delete;
    FileSizeLimitScope &operator=(const FileSizeLimitScope &) = delete;

private:
    quint64 FSavedLimit;
    void (*FSavedHandler)(int);
};

// Gives every temporary file of an atomic save (TAtomicFile) this name for the
// scope's lifetime, so that a test can put something in its way: a folder of that
// name makes every atomic save in the folder fail.
class TemporaryNameScope
{
public:
    explicit TemporaryNameScope(const QString &name);
    ~TemporaryNameScope();
    TemporaryNameScope(const TemporaryNameScope &) = delete;
    TemporaryNameScope &operator=(const TemporaryNameScope &) = delete;
};

// Makes every atomic save name its temporary file from the start for the scope's
// lifetime, as on a file system without unnamed files.
class NamedTemporaryFilesScope
{
public:
    NamedTemporaryFilesScope();
    ~NamedTemporaryFilesScope();
    NamedTemporaryFilesScope(const NamedTemporaryFilesScope &) = delete;
    NamedTemporaryFilesScope &operator=(const NamedTemporaryFilesScope &) = delete;
};

// Runs this instead of the folder's sync after the rename of every atomic save for the
// scope's lifetime: its C library error (0 for a sync that succeeded), as of a folder
// whose sync fails, or after something done right after the rename.
class FolderSyncScope
{
public:
    explicit FolderSyncScope(std::function<int()> sync);
    ~FolderSyncScope();
    FolderSyncScope(const FolderSyncScope &) = delete;
    FolderSyncScope &operator=(const FolderSyncScope &) = delete;
};

// Runs this instead of the sync of the new content of every atomic save that replaces
// its file, right before the rename, for the scope's lifetime: given the new file's
// descriptor, its C library error (0 for a sync that succeeded), as of a change made
// by another program meanwhile.
class FileSyncScope
{
public:
    explicit FileSyncScope(std::function<int(int file)> sync);
    ~FileSyncScope();
    FileSyncScope(const FileSyncScope &) = delete;
    FileSyncScope &operator=(const FileSyncScope &) = delete;
};

// Runs this before each step of a commit that writes into its file, for the scope's
// lifetime (TAtomicFile::SetCommitStep): to kill a save, or make a write fail, there.
class CommitStepScope
{
public:
    explicit CommitStepScope(std::function<void()> step);
    ~CommitStepScope();
    CommitStepScope(const CommitStepScope &) = delete;
    CommitStepScope &operator=(const CommitStepScope &) = delete;
};

// Installs the formats of a Windows locale for the scope's lifetime, then restores the
// formats that were in force.
class FormatsScope
{
public:
    explicit FormatsScope(quint16 localeId) { SetFormatSettings(LocaleFormatSettings(localeId)); }
    ~FormatsScope() { SetFormatSettings(FSaved); }
    FormatsScope(const FormatsScope &) = delete;
    FormatsScope &operator=(const FormatsScope &) = delete;

private:
    TFormatSettings FSaved = FormatSettings();
};

} // namespace ZerTest
