#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/WholeFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <unistd.h>

namespace {

using ZerTest::ReadWholeFile;
using ZerTest::WriteWholeFile;

QStringList Entries(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
}

struct TUser
{
    uid_t Id;
    gid_t PrimaryGroup;
    std::vector<gid_t> OtherGroups;
};

// A protocol's owner and a colleague who share a folder through a group that is
// neither one's primary group.
constexpr gid_t SharedGroup = 61000;
const TUser Root{0, 0, {}};
const TUser Owner{61001, 61001, {SharedGroup}};
const TUser Colleague{61002, 61002, {SharedGroup}};

struct TOwnerGroupMode
{
    uid_t Owner;
    gid_t Group;
    mode_t Mode;
    bool operator==(const TOwnerGroupMode &) const = default;
    friend void PrintTo(const TOwnerGroupMode &value, std::ostream *out)
    {
        *out << value.Owner << ':' << value.Group << " mode " << std::oct << value.Mode << std::dec;
    }
};

TOwnerGroupMode OwnerGroupMode(const QString &path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {status.st_uid, status.st_gid, mode_t(status.st_mode & 07777)};
}

void ChangeOwnerGroupMode(const QString &path, uid_t owner, gid_t group, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(::chown(name.constData(), owner, group), 0);
    ASSERT_EQ(::chmod(name.constData(), mode), 0);
}

// "old" in protocol.zer, the owner's in the shared group with that mode, in a folder of
// the group that its members may write (without the set-group-id bit).
QString SharedProtocol(const QTemporaryDir &dir, mode_t mode)
{
    ChangeOwnerGroupMode(dir.path(), Owner.Id, SharedGroup, 0775);
    const QString path = dir.filePath("protocol.zer");
    WriteWholeFile(path, "old");
    ChangeOwnerGroupMode(path, Owner.Id, SharedGroup, mode);
    return path;
}

// Runs the work in a child process that acts as the user; the work's exit code, or -1
// when the child could not become the user or did not end normally.
int RunAs(const TUser &user, const std::function<int()> &work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(user.OtherGroups.size(), user.OtherGroups.data()) != 0
            || ::setresgid(user.PrimaryGroup, user.PrimaryGroup, user.PrimaryGroup) != 0
            || ::setresuid(user.Id, user.Id, user.Id) != 0)
            ::_exit(255);
        ::_exit(work());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}

// 0 when the user saved the content, else the save's C library error.
int SaveAs(const TUser &user, const QString &path, const QByteArray &content)
{
    return RunAs(user, [&] { return SaveWholeFile(path, content) ? 0 : errno; });
}

// A child process opens the file for a save, writes the bytes and is killed before it
// can commit them.
void KillWhileSaving(const QString &path, const QByteArray &bytes)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        TAtomicFile file(path);
        if (file.Open() && file.Write(bytes) && ::write(ready[1], "w", 1) == 1)
            ::pause();
        ::_exit(1);
    }
    ::close(ready[1]);
    char written = 0;
    const bool saving = ::read(ready[0], &written, 1) == 1;
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(saving) << "the child could not write";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

// A name of the longest length the file system allows (255 bytes): whatever can be
// opened can be saved, the temporary file's name must fit beside it, also where the
// temporary file is named from the start.
TEST(AtomicFile, AFileOfTheLongestNameIsSaved)
{
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named temporary file" : "unnamed temporary file");
        std::optional<ZerTest::NamedTemporaryFilesScope> namedFiles;
        if (named)
            namedFiles.emplace();
        QTemporaryDir dir;
        const QString name = QString(251, u'a') + QStringLiteral(".zer");
        ASSERT_EQ(QFile::encodeName(name).size(), 255);
        const QString path = dir.filePath(name);
        WriteWholeFile(path, "old");
        QString reason;
        EXPECT_TRUE(SaveWholeFile(path, "new", &reason)) << reason.toStdString();
        EXPECT_EQ(ReadWholeFile(path), "new");
        EXPECT_EQ(Entries(dir), QStringList{name});

        // Non-ASCII letters take two bytes each: 125 of them and ".zer" make 254 bytes.
        const QString letters = QString(125, u'ø') + QStringLiteral(".zer");
        ASSERT_LE(QFile::encodeName(letters).size(), 255);
        EXPECT_TRUE(SaveWholeFile(dir.filePath(letters), "ø"));
        EXPECT_EQ(ReadWholeFile(dir.filePath(letters)), "ø");
    }
}

// Where the file system has no unnamed files, the temporary file is named.
TEST(AtomicFile, TheTemporaryFileIsShortAndBesideTheFile)
{
    ZerTest::NamedTemporaryFilesScope namedFiles;
    QTemporaryDir dir;
    const QString path = dir.filePath(QString(200, u'p'));
    TAtomicFile file(path);
    ASSERT_TRUE(file.Open()) << file.ErrorString().toStdString();
    const QFileInfo temporary(file.Device().fileName());
    EXPECT_EQ(temporary.absolutePath(), QFileInfo(path).absolutePath());
    EXPECT_LE(temporary.fileName().size(), 16);
    EXPECT_TRUE(temporary.fileName().startsWith(u'.')) << "hidden while it is written";
    ASSERT_TRUE(file.Write("bytes"));
    EXPECT_FALSE(QFileInfo::exists(path)) << "nothing in the file's place before the commit";
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(ReadWholeFile(path), "bytes");
    EXPECT_EQ(Entries(dir), QStringList{QString(200, u'p')});
}

// Something in the temporary file's way (a folder of its name) binds root too: the
// save fails, and the file and the folder stay as they were.
TEST(AtomicFile, AFolderWhereTheTemporaryFileWouldGoFailsTheSave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.bin");
    WriteWholeFile(path, "old");
    ASSERT_TRUE(QDir(dir.path()).mkdir(".zerblocked"));
    WriteWholeFile(dir.filePath(".zerblocked/inside"), "x");
    const QStringList before = Entries(dir);

    QString reason;
    bool saved = true;
    {
        ZerTest::TemporaryNameScope names(QStringLiteral(".zerblocked"));
        saved = SaveWholeFile(path, "new", &reason);
    }
    const int error = errno;
    EXPECT_FALSE(saved);
    EXPECT_EQ(error, EEXIST);
    EXPECT_EQ(reason, qt_error_string(EEXIST));
    EXPECT_EQ(ReadWholeFile(path), "old");
    EXPECT_EQ(Entries(dir), before);
    EXPECT_EQ(ReadWholeFile(dir.filePath(".zerblocked/inside")), "x");
}

// A write through the device that its caller did not check still fails the commit.
TEST(AtomicFile, AnUncheckedFailedWriteFailsTheCommit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.bin");
    WriteWholeFile(path, "old");
    TAtomicFile file(path);
    ASSERT_TRUE(file.Open());
    {
        ZerTest::FileSizeLimitScope diskFull(4);
        ASSERT_TRUE(file.Write("full"));
        file.Device().write(QByteArray(64, 'n'));
    }
    EXPECT_FALSE(file.Commit());
    EXPECT_FALSE(file.Replaced());
    EXPECT_FALSE(file.ErrorString().isEmpty());
    EXPECT_EQ(ReadWholeFile(path), "old");
    EXPECT_EQ(Entries(dir), QStringList{"data.bin"});
}

// The folder is synced after the rename. When that fails, the new file has taken the
// file's place all the same: the commit fails with the reason, but says that the file
// was replaced, and gives its stamp; a sync that the file system does not support is
// no failure.
TEST(AtomicFile, AFolderSyncThatFailsAfterTheRenameLeavesTheFileSaved)
{
    const struct
    {
        int error;
        bool committed;
    } cases[] = {{EIO, false}, {EINVAL, true}, {0, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.error);
        QTemporaryDir dir;
        const QString path = dir.filePath("data.bin");
        WriteWholeFile(path, "old");
        ZerTest::FolderSyncScope sync([&c] { return c.error; });
        TAtomicFile file(path);
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write("new"));
        EXPECT_EQ(file.Commit(), c.committed);
        EXPECT_TRUE(file.Replaced());
        EXPECT_EQ(file.ErrorString(), c.committed ? QString() : qt_error_string(c.error));
        EXPECT_EQ(file.SavedStamp(), TDiskStamp::OfFile(path));
        EXPECT_EQ(ReadWholeFile(path), "new");
        EXPECT_EQ(Entries(dir), QStringList{"data.bin"});
    }
}

// A link is followed: the file it points at gets the new content, the link stays a
// link; the file's mode is kept.
TEST(AtomicFile, ALinkedFileIsReplacedAndItsModeKept)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("target.bin");
    const QString link = dir.filePath("link.bin");
    WriteWholeFile(target, "old");
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(QFile::link(target, link));

    ASSERT_TRUE(SaveWholeFile(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadWholeFile(target), "new");
    EXPECT_EQ(QFile::permissions(target), QFile::ReadOwner | QFile::ReadUser | QFile::WriteOwner | QFile::WriteUser
                                              | QFile::ReadGroup);
}

// A process killed at any moment of a save, before its commit, leaves the old file
// and nothing else in the folder.
TEST(AtomicFile, AKilledSaveLeavesTheOldFileAndNothingElse)
{
    const QByteArray content(1 << 20, 'n');
    const struct
    {
        const char *name;
        qint64 written;
    } moments[] = {{"just opened", 0}, {"half written", content.size() / 2}, {"all written", content.size()}};
    for (const auto &moment : moments) {
        SCOPED_TRACE(moment.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("data.bin");
        WriteWholeFile(path, "old");
        KillWhileSaving(path, content.left(moment.written));
        EXPECT_EQ(ReadWholeFile(path), "old");
        EXPECT_EQ(Entries(dir), QStringList{"data.bin"});
    }
}

// Saves of a protocol in a folder that its owner shares with a colleague through a
// group: the colleague's save leaves the file in the group, so the owner can save it
// again; root gives a file back to its owner.
TEST(AtomicFile, ASavedFileKeepsItsGroupAndWhereAllowedItsOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as two users takes root";
    QTemporaryDir dir;
    const QString path = SharedProtocol(dir, 0664);

    EXPECT_EQ(SaveAs(Colleague, path, "colleague's"), 0);
    EXPECT_EQ(ReadWholeFile(path), "colleague's");
    EXPECT_EQ(OwnerGroupMode(path), (TOwnerGroupMode{Colleague.Id, SharedGroup, 0664}));

    EXPECT_EQ(SaveAs(Owner, path, "owner's"), 0) << "the owner locked out";
    EXPECT_EQ(ReadWholeFile(path), "owner's");
    EXPECT_EQ(OwnerGroupMode(path), (TOwnerGroupMode{Owner.Id, SharedGroup, 0664}));

    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), Colleague.Id, SharedGroup), 0);
    ASSERT_TRUE(SaveWholeFile(path, "root's"));
    EXPECT_EQ(OwnerGroupMode(path), (TOwnerGroupMode{Colleague.Id, SharedGroup, 0664}));
    EXPECT_EQ(Entries(dir), QStringList{"protocol.zer"});
}

// A saved file keeps exactly its mode bits, whoever saves it; a file without its
// owner's write bit is read-only for every user, root included, and is refused as
// one that cannot be written, left as it was.
TEST(AtomicFile, ASavedFileKeepsItsModeAndAReadOnlyOneIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as root and as a group member takes root";
    const struct
    {
        const char *name;
        TUser saver;
        mode_t mode;
        int error;
    } cases[] = {
        {"root, owner read and write, group read", Root, 0640, 0},
        {"root, owner write only", Root, 0200, 0},
        {"root, set-group-id", Root, 02660, 0},
        {"member, owner write only, group read and write", Colleague, 0260, 0},
        {"member, group read, write and execute", Colleague, 0670, 0},
        {"root, read-only", Root, 0444, EACCES},
        {"root, read-only for the owner, writable for the group", Root, 0464, EACCES},
        {"member, read-only for the owner, writable for the group", Colleague, 0460, EACCES},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = SharedProtocol(dir, c.mode);
        EXPECT_EQ(SaveAs(c.saver, path, "new"), c.error);
        EXPECT_EQ(ReadWholeFile(path), c.error == 0 ? "new" : "old");
        EXPECT_EQ(OwnerGroupMode(path).Mode, c.mode);
        EXPECT_EQ(Entries(dir), QStringList{"protocol.zer"});
    }
    // The refusal is the one any user gets for a file that cannot be written.
    QTemporaryDir dir;
    const QString path = SharedProtocol(dir, 0444);
    QString reason;
    EXPECT_FALSE(SaveWholeFile(path, "new", &reason));
    EXPECT_EQ(reason, qt_error_string(EACCES));
}

// Gives the entry, a link itself rather than what it points to, a modification time
// that many seconds ago.
void MakeOlder(const QString &path, int seconds)
{
    const timespec then{::time(nullptr) - seconds, 0};
    const timespec times[2] = {then, then};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// The named temporary file that a save killed at once leaves in the folder.
QString LeftTemporaryFile(const QTemporaryDir &dir, const QString &path)
{
    const QStringList before = Entries(dir);
    {
        ZerTest::NamedTemporaryFilesScope namedFiles;
        KillWhileSaving(path, "cut");
    }
    QStringList left = Entries(dir);
    for (const QString &entry : before)
        left.removeAll(entry);
    return left.size() == 1 ? dir.filePath(left.first()) : QString();
}

// Where the file system has no unnamed files, a killed save leaves its named temporary
// file. A later save in the folder removes those of its own writer's that are over an
// hour old, and nothing else: not a fresh one (a save may still be writing it), no other
// name, no folder, no link, and none of another owner.
TEST(AtomicFile, ASaveRemovesItsOwnStaleTemporaryFilesAndNothingElse)
{
    constexpr int TwoHours = 2 * 60 * 60;
    QTemporaryDir dir;
    const QString path = dir.filePath("data.bin");
    WriteWholeFile(path, "old");
    const QString stale = LeftTemporaryFile(dir, path);
    const QString fresh = LeftTemporaryFile(dir, path);
    ASSERT_FALSE(stale.isEmpty() || fresh.isEmpty()) << "a killed save left no temporary file";
    MakeOlder(stale, TwoHours);

    QStringList kept = {"data.bin", QFileInfo(fresh).fileName()};
    const auto keepOld = [&](const QString &name) {
        MakeOlder(dir.filePath(name), TwoHours);
        kept << name;
    };
    for (const char *name : {".zer0STALE00", ".zer0stale0", ".zer0stale000", ".zer0stale-0", "x.zer0stale0",
                             ".zex0stale00", "zer0stale000"}) {
        WriteWholeFile(dir.filePath(name), "not ours");
        keepOld(name);
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(".zer0folder0"));
    keepOld(".zer0folder0");
    WriteWholeFile(dir.filePath("linked.bin"), "linked");
    ASSERT_TRUE(QFile::link(dir.filePath("linked.bin"), dir.filePath(".zer0link000")));
    keepOld("linked.bin");
    keepOld(".zer0link000");
    // Another owner's file binds root too, who could remove it.
    if (::geteuid() == 0) {
        WriteWholeFile(dir.filePath(".zer0other00"), "another owner's");
        ASSERT_EQ(::chown(QFile::encodeName(dir.filePath(".zer0other00")).constData(), Owner.Id, Owner.PrimaryGroup),
                  0);
        keepOld(".zer0other00");
    }

    QString reason;
    ASSERT_TRUE(SaveWholeFile(path, "new", &reason)) << reason.toStdString();
    EXPECT_EQ(ReadWholeFile(path), "new");
    kept.sort();
    QStringList entries = Entries(dir);
    entries.sort();
    EXPECT_EQ(entries, kept);
    EXPECT_EQ(ReadWholeFile(dir.filePath("linked.bin")), "linked");
}

} // namespace
