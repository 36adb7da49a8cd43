/*
 * Support for the suite's tests: temporary user folders for this process and for the programs it
 * starts, running programs and judging what they print, reading PDFs through pdftotext, and doing
 * work as other users in forked children. The rest are scopes that set process-wide state in their
 * constructor and undo it in their destructor. The TAtomicFile scopes reset their hook to empty on
 * exit rather than to the hook that was set before them.
 */
#include "tests/support/TestSupport.h"

#include "platform/rtl/AtomicFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ZerTest {

namespace {

// A function-local static lives until the process exits, so the temporary home outlives every
// test. HomeFolder sees it as null until IsolateUserFolders runs.
std::unique_ptr<QTemporaryDir> &Home()
{
    static std::unique_ptr<QTemporaryDir> home;
    return home;
}

// The variables that put HOME and the XDG folders below the root, made there; the
// runtime folder is private to the user, as the desktop makes it.
QList<std::pair<QByteArray, QString>> UserFolderVariables(const QString &root)
{
    // Every call makes the folders; mkpath also succeeds on folders that exist, so Environment may
    // call this again for the same root.
    const QList<std::pair<QByteArray, QString>> variables{
        {"HOME", root},
        {"XDG_CONFIG_HOME", root + "/config"},
        {"XDG_DATA_HOME", root + "/data"},
        {"XDG_CACHE_HOME", root + "/cache"},
        {"XDG_STATE_HOME", root + "/state"},
        {"XDG_RUNTIME_DIR", root + "/runtime"},
    };
    for (const auto &[name, folder] : variables)
        QDir().mkpath(folder);
    // Only the runtime folder is set to 0700, as the XDG base directory specification requires of
    // XDG_RUNTIME_DIR.
    QFile::setPermissions(root + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return variables;
}

QString NewTemporaryRoot()
{
    // QTemporaryDir replaces the trailing XXXXXX with random characters, so each root gets a name
    // of its own.
    return QDir::tempPath() + "/zer-test-XXXXXX";
}

} // namespace

void IsolateUserFolders()
{
    // Assigning again destroys the earlier QTemporaryDir, which removes the old home.
    Home() = std::make_unique<QTemporaryDir>(NewTemporaryRoot());
    for (const auto &[name, folder] : UserFolderVariables(Home()->path()))
        qputenv(name.constData(), folder.toLocal8Bit());
    // A platform already set in the environment is kept; otherwise offscreen is used, which needs
    // no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

ProgramFolders::ProgramFolders() : FRoot(NewTemporaryRoot())
{
}

QProcessEnvironment ProgramFolders::Environment() const
{
    // Starting from the system environment lets PATH and the like reach the child, while the
    // folder variables override this process's own.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, folder] : UserFolderVariables(Root()))
        environment.insert(QString::fromLatin1(name), folder);
    // The program always uses offscreen, whatever platform this process uses.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

ProgramRun RunProgramUntilShown(const QString &program, const QStringList &arguments, int timeoutMs)
{
    // These fresh folders are removed when this call returns, after the program has ended.
    const ProgramFolders folders;
    return RunProgramUntilShown(folders, program, arguments, timeoutMs);
}

ProgramRun RunProgramUntilShown(const ProgramFolders &folders, const QString &program, const QStringList &arguments,
                                int timeoutMs)
{
    QProcessEnvironment environment = folders.Environment();
    environment.insert(QStringLiteral("ZER_CLOSE_WHEN_SHOWN"), QStringLiteral("1"));
    return RunProgram(environment, folders.Root(), program, arguments, timeoutMs);
}

ProgramRun RunProgram(const QProcessEnvironment &environment, const QString &folder, const QString &program,
                      const QStringList &arguments, int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    ProgramRun run;
    // False both on timeout and when the program could not start; both count as not finished.
    run.Finished = process.waitForFinished(timeoutMs);
    if (!run.Finished) {
        // After the kill, the second wait lets the exit status and output be collected from the
        // stopped process.
        process.kill();
        process.waitForFinished();
    }
    run.ExitStatus = process.exitStatus();
    run.ExitCode = process.exitCode();
    // Read after the end, so the buffers hold everything the program wrote.
    run.Output = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.Errors = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

ProgramRun RunProgramWithScript(QProcessEnvironment environment, const QString &folder, const QString &program,
                                const QStringList &arguments, const QStringList &script, int timeoutMs)
{
    const QString scriptFile = folder + QStringLiteral("/test-script.txt");
    // Lines are joined with newlines and end with one: {"a", "b"} is written as "a\nb\n".
    WriteWholeFile(scriptFile, (script.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    environment.insert(QStringLiteral("ZER_TEST_SCRIPT"), scriptFile);
    return RunProgram(environment, folder, program, arguments, timeoutMs);
}

::testing::AssertionResult ShownAndClosed(const ProgramRun &run, const QString &objectName,
                                          const QString &caption)
{
    // With objectName "MainForm" and caption "Zer", the output must be exactly "shown MainForm:
    // Zer\n"; an extra line fails.
    const QString expected = QStringLiteral("shown %1: %2\n").arg(objectName, caption);
    if (!run.Finished)
        return ::testing::AssertionFailure() << "did not end; errors: " << run.Errors.toStdString();
    if (run.ExitStatus != QProcess::NormalExit || run.ExitCode != 0)
        return ::testing::AssertionFailure() << "ended with code " << run.ExitCode
                                             << "; errors: " << run.Errors.toStdString();
    if (run.Output != expected)
        return ::testing::AssertionFailure() << "wrote \"" << run.Output.toStdString() << "\" instead of \""
                                             << expected.toStdString() << '"';
    return ::testing::AssertionSuccess();
}

QString HomeFolder()
{
    return Home() ? Home()->path() : QString();
}

QString SourcePath(const QString &relative)
{
    // The environment variable comes first; the ZER_SOURCE_DIR macro compiled in is the fallback.
    QString root = qEnvironmentVariable("ZER_SOURCE_DIR");
    if (root.isEmpty())
        root = QStringLiteral(ZER_SOURCE_DIR);
    return root + "/" + relative;
}

QString FixturePath(const QString &relative)
{
    return SourcePath("tests/fixtures/" + relative);
}

QByteArray ReadWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << path.toStdString();
    return file.readAll();
}

void WriteWholeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // With Truncate, the file is emptied first; a short write also counts as a failure.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

QString Hex(const QByteArray &bytes)
{
    // The bytes 0x01 0xAB give "01 ab".
    return QString::fromLatin1(bytes.toHex(' '));
}

namespace {

// What pdftotext writes for the PDF file with the options; empty without pdftotext.
QString PdfToText(const QString &pdfPath, const QStringList &options)
{
    // Looked up on PATH on every call. Without the tool, callers get empty results they can skip
    // on instead of a failure.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return {};
    QProcess process;
    // "-" as the output file sends the text to standard output, which is read below.
    process.start(tool, options + QStringList{pdfPath, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(60000)) << "pdftotext did not end";
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QStringList PdfPageTexts(const QString &pdfPath)
{
    // Each page ends in a form feed, so "p1\fp2\f" splits into "p1", "p2" and "", and the trailing
    // blank piece is dropped here.
    QStringList pages = PdfToText(pdfPath, {QStringLiteral("-layout")}).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

std::vector<PdfWord> PdfWords(const QString &pdfPath)
{
    // One pattern matches both page starts and words, in document order, so each word belongs to
    // the page opened last before it.
    static const QRegularExpression item(
        QStringLiteral(R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    // Starts at -1 so that the first page tag makes it 0.
    int page = -1;
    for (auto it = item.globalMatch(PdfToText(pdfPath, {QStringLiteral("-bbox")})); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(0).startsWith(u"<page")) {
            ++page;
            continue;
        }
        // -bbox gives xMin and yMin for the top left and xMax and yMax for the bottom right.
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        words.push_back(PdfWord{page, QRectF(topLeft, bottomRight), match.captured(5)});
    }
    return words;
}

bool WaitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    // The deadline is fixed before the first check, so time spent in the condition counts too.
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // Each round handles events for up to 10 ms and then sleeps 5 ms, so the timers and
        // signals that the condition waits on get to run.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

QString UserHome(const TUser &user)
{
    // Every user may pass through the folder of the homes, as through /home.
    static const QString homes = [] {
        // A static inside the initializer, so the folder of the homes is made once per process and
        // removed at exit.
        static QTemporaryDir folder(NewTemporaryRoot());
        // 0711: other users may pass through the folder but not list it.
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup
                                                 | QFile::ExeOther);
        return folder.path();
    }();
    // The home is named by user id, so uid 1001 gives "<homes>/1001". A second call for the same
    // user makes and chowns the folders again.
    const QString home = homes + QStringLiteral("/%1").arg(user.Id);
    for (const QString &folder : {home, home + "/config", home + "/data"}) {
        QDir().mkpath(folder);
        if (::chown(QFile::encodeName(folder).constData(), user.Id, user.PrimaryGroup) != 0)
            ADD_FAILURE() << "cannot give " << folder.toStdString() << " to user " << user.Id;
    }
    return home;
}

pid_t StartAs(const TUser &user, const std::function<int()> &work)
{
    // The home is made and chowned in the parent, which still has root, before the fork.
    const QString home = UserHome(user);
    const pid_t child = ::fork();
    // The parent gets the child's id, or -1 when fork failed, which WaitForChild turns into -1.
    if (child != 0)
        return child;
    // The variables are set before root is given up.
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + "/config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + "/data"));
    // WaitForChild reads 255 as -1, so a work that returns 255 looks like a child that could not
    // become the user.
    if (!BecomeUser(user))
        ::_exit(255);
    ::_exit(work());
}

bool BecomeUser(const TUser &user)
{
    // Order matters: the groups and gid need root, so they come before setresuid gives it up.
    // Setting the real, effective and saved ids together leaves no way back to root; && stops at
    // the first refusal.
    return ::setgroups(user.OtherGroups.size(), user.OtherGroups.data()) == 0
           && ::setresgid(user.PrimaryGroup, user.PrimaryGroup, user.PrimaryGroup) == 0
           && ::setresuid(user.Id, user.Id, user.Id) == 0;
}

std::optional<QByteArray> ChildOutput(const std::function<QByteArray()> &work)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    // If fork fails (-1), control takes the parent path: the read sees end of file at once and
    // WaitForChild(-1) gives nullopt.
    if (child == 0) {
        ::close(pipe[0]);
        const QByteArray output = work();
        ::_exit(::write(pipe[1], output.constData(), size_t(output.size())) == output.size() ? 0 : 1);
    }
    ::close(pipe[1]);
    QByteArray output;
    char piece[4096];
    // The read ends only because the parent has closed its own write end. Reading everything
    // before waiting keeps a child with more output than a pipe buffer from blocking on its write.
    for (ssize_t read = 0; (read = ::read(pipe[0], piece, sizeof piece)) > 0;)
        output.append(piece, read);
    ::close(pipe[0]);
    // The child exits with 1 after a short write, so partial output gives nullopt.
    if (WaitForChild(child) != 0)
        return std::nullopt;
    return output;
}

int WaitForChild(pid_t child)
{
    int status = 0;
    // A child ended by a signal is not WIFEXITED and gives -1, as 255 does.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}

int RunAs(const TUser &user, const std::function<int()> &work)
{
    return WaitForChild(StartAs(user, work));
}

EnvironmentScope::EnvironmentScope(const char *name, const QByteArray &value) : FName(name)
{
    // Remembers whether the variable was set at all, so an unset variable is unset again instead
    // of being left empty.
    if (qEnvironmentVariableIsSet(name))
        FSaved = qgetenv(name);
    qputenv(name, value);
}

EnvironmentScope::~EnvironmentScope()
{
    // FName is a stored pointer, so the name's string must outlive the scope.
    if (FSaved)
        qputenv(FName, *FSaved);
    else
        qunsetenv(FName);
}

void WaitPastChangeTime(const QString &path)
{
    struct stat status = {};
    // If the stat fails, ASSERT_EQ returns from this function without waiting.
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    timespec now = {};
    // Waits while the clock is at or before the change time: a change at 100.004 s keeps it
    // waiting at 100.004 s. It also stops if the clock cannot be read.
    while (::clock_gettime(CLOCK_REALTIME_COARSE, &now) == 0
           && (now.tv_sec < status.st_ctim.tv_sec
               || (now.tv_sec == status.st_ctim.tv_sec && now.tv_nsec <= status.st_ctim.tv_nsec)))
        QThread::msleep(1);
}

void RewriteInPlace(const QString &path, const QByteArray &bytes, bool keepModified)
{
    WaitPastChangeTime(path);
    struct stat before = {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Opened without Truncate, the bytes overwrite from offset 0 and a longer file keeps its
        // tail.
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // The access and modification times from before the write; utimensat cannot set the change
    // time, so the write still shows there.
    const timespec times[] = {before.st_atim, before.st_mtim};
    if (keepModified) {
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    }
}

ino_t Inode(const QString &path)
{
    struct stat status = {};
    // 0 when the file cannot be stat'ed.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

QString SecondName(const QString &path, const QString &second)
{
    // Without a second name, "/tmp/a.zer" gets "/tmp/a.zer.link".
    const QString link = second.isEmpty() ? path + QStringLiteral(".link") : second;
    // link fails when the name already exists. EXPECT_EQ lets the test go on, and the name is
    // returned anyway.
    EXPECT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
    return link;
}

FileSizeLimitScope::FileSizeLimitScope(qint64 bytes)
{
    rlimit limit{};
    // Only the soft limit is changed; the hard limit stays, so the destructor can raise the soft
    // limit back.
    getrlimit(RLIMIT_FSIZE, &limit);
    FSavedLimit = limit.rlim_cur;
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process.
    FSavedHandler = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = rlim_t(bytes);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        ADD_FAILURE() << "cannot limit the file size";
}

FileSizeLimitScope::~FileSizeLimitScope()
{
    rlimit limit{};
    // Reads the current hard limit again, so only the soft limit is put back.
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(FSavedLimit);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, FSavedHandler);
}

TemporaryNameScope::TemporaryNameScope(const QString &name)
{
    // The name is captured by value, so every save gets the same name while the scope lives.
    TAtomicFile::SetTemporaryNameSource([name] { return name; });
}

TemporaryNameScope::~TemporaryNameScope()
{
    TAtomicFile::SetTemporaryNameSource({});
}

NamedTemporaryFilesScope::NamedTemporaryFilesScope()
{
    // On exit this sets true, not the value that was there before.
    TAtomicFile::SetUnnamedTemporaryFiles(false);
}

NamedTemporaryFilesScope::~NamedTemporaryFilesScope()
{
    TAtomicFile::SetUnnamedTemporaryFiles(true);
}

FolderSyncScope::FolderSyncScope(std::function<int()> sync)
{
    // Drops the folder descriptor that TAtomicFile passes, since the given function takes no
    // argument.
    TAtomicFile::SetFolderSync([sync = std::move(sync)](int) { return sync(); });
}

FolderSyncScope::~FolderSyncScope()
{
    TAtomicFile::SetFolderSync({});
}

FileSyncScope::FileSyncScope(std::function<int(int file)> sync)
{
    TAtomicFile::SetFileSync(std::move(sync));
}

FileSyncScope::~FileSyncScope()
{
    TAtomicFile::SetFileSync({});
}

CommitStepScope::CommitStepScope(std::function<void()> step)
{
    TAtomicFile::SetCommitStep(std::move(step));
}

CommitStepScope::~CommitStepScope()
{
    TAtomicFile::SetCommitStep({});
}

} // namespace ZerTest
