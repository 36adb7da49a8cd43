#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/WholeFile.h"
#include "tests/support/SmallDisk.h"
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
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>

#include <unistd.h>

namespace {

using ZerTest::Hex;
using ZerTest::Inode;
using ZerTest::ReadWholeFile;
using ZerTest::RunAs;
using ZerTest::SecondName;
using ZerTest::TUser;
using ZerTest::WriteWholeFile;

constexpr char AccessList[] = "system.posix_acl_access";
constexpr char DefaultAccessList[] = "system.posix_acl_default";
constexpr char Note[] = "user.zer.note";

QStringList Entries(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
}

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

// "old" in protocol.zer, the owner's, in the group and with the mode given, in a folder
// of the owner and the shared group with its mode.
QString OwnersProtocol(const QTemporaryDir &dir, mode_t folderMode, gid_t group, mode_t mode)
{
    ChangeOwnerGroupMode(dir.path(), Owner.Id, SharedGroup, folderMode);
    const QString path = dir.filePath("protocol.zer");
    WriteWholeFile(path, "old");
    ChangeOwnerGroupMode(path, Owner.Id, group, mode);
    return path;
}

// "old" in protocol.zer, the owner's in the shared group with that mode, in a folder of
// the group that its members may write (without the set-group-id bit).
QString SharedProtocol(const QTemporaryDir &dir, mode_t mode)
{
    return OwnersProtocol(dir, 0775, SharedGroup, mode);
}

// The value of an extended attribute; empty where the file has none.
QByteArray Attribute(const QString &path, const char *name)
{
    char value[256];
    const ssize_t size = ::getxattr(QFile::encodeName(path).constData(), name, value, sizeof value);
    return size < 0 ? QByteArray() : QByteArray(value, int(size));
}

// The C library error of setting the extended attribute (0 for none).
int SetAttribute(const QString &path, const char *name, const QByteArray &value)
{
    return ::setxattr(QFile::encodeName(path).constData(), name, value.constData(), size_t(value.size()), 0) == 0
               ? 0
               : errno;
}

// An access control list in the kernel's form: the rights (rwx bits) of the file's
// owner, of one more user, of the file's group and of others, and the mask that the
// group class of the mode shows.
QByteArray AccessControlList(int owner, uid_t user, int userRights, int group, int other)
{
    QByteArray list;
    const auto add = [&list](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            list += char((value >> (8 * i)) & 0xff);
    };
    const quint32 none = 0xffffffff;
    add(2, 4); // the version
    // Each entry: its tag (the owner, a named user, the group, the mask, others), rights, id.
    const quint32 entries[][3] = {{0x01, quint32(owner), none},
                                  {0x02, quint32(userRights), user},
                                  {0x04, quint32(group), none},
                                  {0x10, quint32(userRights | group), none},
                                  {0x20, quint32(other), none}};
    for (const auto &entry : entries) {
        add(entry[0], 2);
        add(entry[1], 2);
        add(entry[2], 4);
    }
    return list;
}

// The data folder of a user that a test acts as.
QString UserDataFolder(const TUser &user)
{
    return ZerTest::UserHome(user) + QStringLiteral("/data");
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
// and nothing else in the folder, whether the file is to be replaced or, having a
// second name, written into.
TEST(AtomicFile, AKilledSaveLeavesTheOldFileAndNothingElse)
{
    const QByteArray content(1 << 20, 'n');
    const struct
    {
        const char *name;
        qint64 written;
    } moments[] = {{"just opened", 0}, {"half written", content.size() / 2}, {"all written", content.size()}};
    for (const bool secondName : {false, true}) {
        for (const auto &moment : moments) {
            SCOPED_TRACE(std::string(moment.name) + (secondName ? ", a file with a second name" : ""));
            QTemporaryDir dir;
            const QString path = dir.filePath("data.bin");
            WriteWholeFile(path, "old");
            if (secondName)
                SecondName(path);
            const QStringList before = Entries(dir);
            KillWhileSaving(path, content.left(moment.written));
            EXPECT_EQ(ReadWholeFile(path), "old");
            EXPECT_EQ(Entries(dir), before);
        }
    }
}

// Saves of a protocol in a folder that its owner shares with a colleague through a
// group: the colleague's save leaves the file the owner's and in the group, so the owner
// can save it again; root's save keeps the owner too.
TEST(AtomicFile, ASavedFileKeepsItsOwnerAndGroup)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as two users takes root";
    QTemporaryDir dir;
    const QString path = SharedProtocol(dir, 0664);

    EXPECT_EQ(SaveAs(Colleague, path, "colleague's"), 0);
    EXPECT_EQ(ReadWholeFile(path), "colleague's");
    EXPECT_EQ(OwnerGroupMode(path), (TOwnerGroupMode{Owner.Id, SharedGroup, 0664}));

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

// A protocol that its owner shares with a colleague through an access control list in
// the owner's folder: the colleague's, the owner's and root's saves each keep the list,
// the file's other extended attributes and its owner, so that the owner can always save
// it again. A file without a list stays without one, though the folder's default list
// would give a new file one.
TEST(AtomicFile, SavesKeepTheAccessControlListAndTheExtendedAttributes)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as two users takes root";
    QTemporaryDir dir;
    ChangeOwnerGroupMode(dir.path(), Owner.Id, Owner.PrimaryGroup, 0755);
    const QByteArray folderList = AccessControlList(7, Colleague.Id, 7, 5, 5);
    if (const int error = SetAttribute(dir.path(), AccessList, folderList); error != 0)
        GTEST_SKIP() << "the temporary folder has no access control lists: " << std::strerror(error);
    ASSERT_EQ(SetAttribute(dir.path(), DefaultAccessList, folderList), 0);
    const QString path = dir.filePath("protocol.zer");
    const QString plain = dir.filePath("plain.zer");
    for (const QString &file : {path, plain}) {
        WriteWholeFile(file, "old");
        static_cast<void>(::removexattr(QFile::encodeName(file).constData(), AccessList));
        ChangeOwnerGroupMode(file, Owner.Id, Owner.PrimaryGroup, 0644);
    }
    ASSERT_EQ(SetAttribute(path, AccessList, AccessControlList(6, Colleague.Id, 6, 4, 4)), 0);
    if (const int error = SetAttribute(path, Note, "kept"); error != 0)
        GTEST_SKIP() << "the temporary folder has no user attributes: " << std::strerror(error);
    const QByteArray list = Attribute(path, AccessList);
    const TOwnerGroupMode ownerGroupMode = OwnerGroupMode(path);
    ASSERT_EQ(ownerGroupMode.Mode, 0664u) << "the list's mask shows in the group's bits";

    const struct
    {
        const char *name;
        TUser saver;
    } savers[] = {{"colleague", Colleague}, {"owner", Owner}, {"root", Root}};
    for (const auto &saver : savers) {
        SCOPED_TRACE(saver.name);
        const QByteArray content = QByteArray(saver.name) + "'s";
        EXPECT_EQ(SaveAs(saver.saver, path, content), 0);
        EXPECT_EQ(ReadWholeFile(path), content);
        EXPECT_EQ(OwnerGroupMode(path), ownerGroupMode);
        EXPECT_EQ(Hex(Attribute(path, AccessList)), Hex(list));
        EXPECT_EQ(Attribute(path, Note), "kept");
        if (saver.saver.Id != Colleague.Id) {
            EXPECT_EQ(SaveAs(saver.saver, plain, content), 0);
            EXPECT_EQ(Attribute(plain, AccessList), QByteArray());
            EXPECT_EQ(OwnerGroupMode(plain), (TOwnerGroupMode{Owner.Id, Owner.PrimaryGroup, 0644}));
        }
    }
    EXPECT_EQ(Entries(dir), (QStringList{"plain.zer", "protocol.zer"}));
}

// Where a rename could not keep the file as it was, the new content is written into it:
// a colleague may write the file but not replace it (a group folder with the sticky bit,
// a folder that the colleague cannot write), the owner may not replace it (a folder that
// the owner cannot write), or the owner saves a file of a group that the owner is not
// in. The file keeps its owner, group, mode and place, and no copy of it is left.
TEST(AtomicFile, ASaveThatCannotReplaceTheFileWritesIntoIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as two users takes root";
    const struct
    {
        const char *name;
        mode_t folderMode;
        gid_t group;
        mode_t mode;
        TUser saver;
    } cases[] = {
        {"a group member in a group folder with the sticky bit", 01775, SharedGroup, 0664, Colleague},
        {"a colleague in a folder that the colleague cannot write", 0755, SharedGroup, 0666, Colleague},
        {"the owner in a folder that the owner cannot write", 0555, SharedGroup, 0664, Owner},
        {"the owner, who is not in the file's group", 0775, Colleague.PrimaryGroup, 0664, Owner},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = OwnersProtocol(dir, c.folderMode, c.group, c.mode);
        const ino_t inode = Inode(path);
        EXPECT_EQ(SaveAs(c.saver, path, "new and longer"), 0);
        EXPECT_EQ(ReadWholeFile(path), "new and longer");
        EXPECT_EQ(OwnerGroupMode(path), (TOwnerGroupMode{Owner.Id, c.group, c.mode}));
        EXPECT_EQ(Inode(path), inode) << "written into, not replaced";
        EXPECT_EQ(Entries(dir), QStringList{"protocol.zer"});
        const ZerTest::EnvironmentScope dataFolder("XDG_DATA_HOME", QFile::encodeName(UserDataFolder(c.saver)));
        EXPECT_EQ(KeptCopyOf(path), QString());
    }
}

// A file with a second name (a hard link) is written into, so that both names show the
// new content, be it longer or shorter than the old, written piece by piece through
// the device too. The bytes gather in an unnamed file of the file's folder, or in memory
// where the file system has no unnamed files. Nothing is left beside the file.
TEST(AtomicFile, BothNamesOfAFileShowTheSavedContent)
{
    const struct
    {
        const char *name;
        QByteArray old;
        QByteArray content;
    } cases[] = {{"longer", "old", "the new content"}, {"shorter", "the old content", "new"}, {"empty", "old", ""}};
    for (const bool inMemory : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (inMemory ? ", gathered in memory" : ""));
            QTemporaryDir dir;
            const QString path = dir.filePath("data.bin");
            WriteWholeFile(path, c.old);
            const QString link = SecondName(path);
            std::optional<ZerTest::NamedTemporaryFilesScope> noUnnamedFiles;
            if (inMemory)
                noUnnamedFiles.emplace();
            TAtomicFile file(path);
            ASSERT_TRUE(file.Open()) << file.ErrorString().toStdString();
            ASSERT_TRUE(file.Write(c.content.left(2)));
            ASSERT_EQ(file.Device().write(c.content.mid(2)), c.content.size() - qMin(c.content.size(), 2));
            ASSERT_TRUE(file.Commit()) << file.ErrorString().toStdString();
            EXPECT_EQ(ReadWholeFile(path), c.content);
            EXPECT_EQ(ReadWholeFile(link), c.content);
            EXPECT_EQ(Entries(dir), (QStringList{"data.bin", "data.bin.link"}));
        }
    }
}

// A full disk never cuts a file that is written into. The bytes beyond the old end go
// first and are synced: where they do not fit, the file is cut back to its old length.
// The room of the new length is taken before any byte changes, so that a file with
// holes (as a sparse copy leaves it) fails there too. Either way the save fails with
// the system's reason and the file keeps its old bytes.
TEST(AtomicFile, AFullDiskNeverCutsAFileWrittenInto)
{
    {
        SCOPED_TRACE("longer than the disk has room for");
        QTemporaryDir dir;
        const QString path = dir.filePath("data.bin");
        WriteWholeFile(path, "the old content");
        const QString link = SecondName(path);
        TAtomicFile file(path);
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write(QByteArray(64, 'n')));
        {
            ZerTest::FileSizeLimitScope diskFull(24);
            EXPECT_FALSE(file.Commit());
        }
        EXPECT_EQ(file.Errno(), EFBIG);
        EXPECT_EQ(file.ErrorString(), qt_error_string(EFBIG));
        EXPECT_EQ(ReadWholeFile(path), "the old content");
        EXPECT_EQ(ReadWholeFile(link), "the old content");
    }
    SCOPED_TRACE("an old file with holes");
    QTemporaryDir dir;
    const QString disk = dir.filePath("disk");
    const ZerTest::SmallDiskScope smallDisk(disk, 1 << 20);
    if (!smallDisk.Mounted())
        GTEST_SKIP() << smallDisk.Failure().toStdString();
    const QString path = disk + QStringLiteral("/data.bin");
    const qint64 oldLength = 256 * 1024;
    WriteWholeFile(path, "old");
    ASSERT_TRUE(QFile::resize(path, oldLength));
    const QByteArray old = ReadWholeFile(path);
    SecondName(path);
    smallDisk.FillLeaving(16 * 1024);
    QString reason;
    EXPECT_FALSE(SaveWholeFile(path, QByteArray(oldLength / 2, 'n'), &reason));
    EXPECT_EQ(reason, qt_error_string(ENOSPC));
    EXPECT_TRUE(ReadWholeFile(path) == old) << "the old bytes and length";
}

// Anything but a regular file in the file's place (a pipe, a device node) is refused as
// something a save does not support, and stays as it was, also through a link to it. It
// is never opened: nothing is written into the pipe, which has a reader so that a
// writer would not wait for one.
TEST(AtomicFile, APipeOrADeviceInTheFilesPlaceIsRefusedAndLeftAsItWas)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.zer");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0666), 0);
    const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const QString link = dir.filePath("link.zer");
    ASSERT_TRUE(QFile::link(pipe, link));
    const QString device = dir.filePath("device.zer");
    const bool hasDevice = ::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    const QStringList before = Entries(dir);

    for (const QString &path : {pipe, link, device}) {
        if (path == device && !hasDevice)
            continue; // making a device node takes root
        SCOPED_TRACE(path.toStdString());
        QString reason;
        const bool saved = SaveWholeFile(path, "new", &reason);
        const int error = errno;
        EXPECT_FALSE(saved);
        EXPECT_EQ(error, EOPNOTSUPP);
        EXPECT_EQ(reason, qt_error_string(EOPNOTSUPP));
    }
    struct stat status = {};
    ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    if (hasDevice) {
        ASSERT_EQ(::lstat(QFile::encodeName(device).constData(), &status), 0);
        EXPECT_TRUE(S_ISCHR(status.st_mode));
    }
    char byte = 0;
    EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing written into the pipe";
    ::close(reader);
    EXPECT_EQ(Entries(dir), before);
}

// The set-id bits, which the kernel clears at the writes of a saver that is not root,
// are set again after the last write, whether the file is replaced or written into, where
// the saver may set them: the owner. A colleague's save, written into the file, leaves
// them cleared, as the kernel does, and the rest of the mode as it was.
TEST(AtomicFile, TheSetIdBitsOutliveTheWritesOfASaverThatIsNotRoot)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as a user that is not root takes root";
    for (const mode_t mode : {mode_t(04755), mode_t(02775)}) {
        for (const bool secondName : {false, true}) {
            SCOPED_TRACE(QStringLiteral("mode %1%2")
                             .arg(mode, 0, 8)
                             .arg(secondName ? QStringLiteral(", written into") : QString())
                             .toStdString());
            QTemporaryDir dir;
            const QString path = SharedProtocol(dir, mode);
            if (secondName)
                SecondName(path);
            EXPECT_EQ(SaveAs(Owner, path, "new"), 0);
            EXPECT_EQ(ReadWholeFile(path), "new");
            EXPECT_EQ(OwnerGroupMode(path), (TOwnerGroupMode{Owner.Id, SharedGroup, mode}));
        }
    }
    QTemporaryDir dir;
    const QString path = SharedProtocol(dir, 06775);
    EXPECT_EQ(SaveAs(Colleague, path, "colleague's"), 0);
    EXPECT_EQ(ReadWholeFile(path), "colleague's");
    EXPECT_EQ(OwnerGroupMode(path), (TOwnerGroupMode{Owner.Id, SharedGroup, 0775}));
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
// file. A later save in the folder that names its own removes those of its own writer's that are over an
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
    {
        ZerTest::NamedTemporaryFilesScope namedFiles;
        ASSERT_TRUE(SaveWholeFile(path, "new", &reason)) << reason.toStdString();
    }
    EXPECT_EQ(ReadWholeFile(path), "new");
    kept.sort();
    QStringList entries = Entries(dir);
    entries.sort();
    EXPECT_EQ(entries, kept);
    EXPECT_EQ(ReadWholeFile(dir.filePath("linked.bin")), "linked");
}

// A save looks through its folder for stale temporary files only where it has to name its
// own (the file system has no unnamed files), and only once a folder in a run: however
// many files a folder holds, no save after the first reads them again.
TEST(AtomicFile, OnlyTheFirstNamedSaveInAFolderLooksForStaleTemporaryFiles)
{
    constexpr int TwoHours = 2 * 60 * 60;
    QTemporaryDir dir;
    const QString path = dir.filePath("data.bin");
    WriteWholeFile(path, "old");
    const auto leaveStale = [&] {
        const QString stale = LeftTemporaryFile(dir, path);
        MakeOlder(stale, TwoHours);
        return stale;
    };
    const QString first = leaveStale();
    ASSERT_FALSE(first.isEmpty());
    ASSERT_TRUE(SaveWholeFile(path, "unnamed"));
    EXPECT_TRUE(QFileInfo::exists(first)) << "a save with an unnamed temporary file read the folder";
    {
        ZerTest::NamedTemporaryFilesScope namedFiles;
        ASSERT_TRUE(SaveWholeFile(path, "named"));
    }
    EXPECT_FALSE(QFileInfo::exists(first));
    const QString second = leaveStale();
    {
        ZerTest::NamedTemporaryFilesScope namedFiles;
        ASSERT_TRUE(SaveWholeFile(path, "named again"));
    }
    EXPECT_TRUE(QFileInfo::exists(second)) << "the folder was read again";
    EXPECT_EQ(ReadWholeFile(path), "named again");
}

// A save written into the file gathers its bytes on the file's own disk (or in memory),
// never in the temporary folder: a full temporary folder does not fail it.
TEST(AtomicFile, ASaveWrittenIntoTheFileNeedsNoRoomInTheTemporaryFolder)
{
    QTemporaryDir dir;
    const QString disk = dir.filePath("disk");
    const ZerTest::SmallDiskScope smallDisk(disk, 1 << 20);
    if (!smallDisk.Mounted())
        GTEST_SKIP() << smallDisk.Failure().toStdString();
    smallDisk.FillLeaving(16 * 1024);
    const ZerTest::EnvironmentScope temporaryFolder("TMPDIR", QFile::encodeName(disk));
    const QString path = dir.filePath("data.bin");
    WriteWholeFile(path, "old");
    const QString link = SecondName(path);
    const QByteArray content(2 << 20, 'n');
    QString reason;
    EXPECT_TRUE(SaveWholeFile(path, content, &reason)) << reason.toStdString();
    EXPECT_TRUE(ReadWholeFile(link) == content);
}

// Bytes that show where each came from: a pattern of the letters, by offset.
QByteArray Patterned(qsizetype size, const char *letters)
{
    QByteArray bytes(size, Qt::Uninitialized);
    const qsizetype count = qsizetype(std::strlen(letters));
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = letters[(i / 7) % count];
    return bytes;
}

// A child process acting as the user saves the content into the file and is killed
// before its commit's step of that number (from 1). False where the save ended first.
bool KillSaveAtCommitStep(const TUser &user, const QString &path, const QByteArray &content, int step)
{
    int ready[2];
    if (::pipe(ready) != 0) {
        ADD_FAILURE() << "no pipe";
        return false;
    }
    const pid_t child = ZerTest::StartAs(user, [&] {
        ::close(ready[0]);
        int steps = 0;
        const ZerTest::CommitStepScope stopping([&] {
            if (++steps == step && ::write(ready[1], "k", 1) == 1)
                ::pause();
        });
        TAtomicFile file(path);
        return file.Open() && file.Write(content) && file.Commit() ? 0 : 1;
    });
    ::close(ready[1]);
    char stopped = 0;
    const bool killed = ::read(ready[0], &stopped, 1) == 1;
    ::close(ready[0]);
    if (killed)
        ::kill(child, SIGKILL);
    const int exitCode = ZerTest::WaitForChild(child);
    if (!killed) {
        EXPECT_EQ(exitCode, 0) << "the save failed";
    }
    return killed;
}

// A save written into the file keeps a synced copy of the old content until the new one
// is synced: killed at any step of its commit, it leaves the file whole (old or new) or
// its copy whole, named by KeptCopyOf. The copy is beside the file where the saver may
// make it there, else in the saver's data folder; a save that ends leaves none.
TEST(AtomicFile, AKillDuringASaveWrittenIntoTheFileLeavesTheFileOrItsCopyWhole)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as a colleague takes root";
    const QByteArray old = Patterned(600 * 1024, "old");
    const struct
    {
        const char *name;
        mode_t folderMode;
        bool secondName;
        TUser saver;
    } cases[] = {
        {"a file with a second name: the copy beside it", 0775, true, Root},
        {"a colleague's save in a folder the colleague cannot write: the copy in the data folder", 0755, false,
         Colleague},
    };
    for (const auto &c : cases) {
        for (const QByteArray &content : {Patterned(900 * 1024, "longer"), Patterned(200 * 1024, "shorter")}) {
            SCOPED_TRACE(std::string(c.name) + (content.size() > old.size() ? ", longer" : ", shorter"));
            const ZerTest::EnvironmentScope dataFolder("XDG_DATA_HOME", QFile::encodeName(UserDataFolder(c.saver)));
            int neither = 0;
            bool finished = false;
            for (int step = 1; step < 100 && !finished; ++step) {
                QTemporaryDir dir;
                const QString path = OwnersProtocol(dir, c.folderMode, SharedGroup, 0666);
                WriteWholeFile(path, old);
                if (c.secondName)
                    SecondName(path);
                const bool killed = KillSaveAtCommitStep(c.saver, path, content, step);
                const QByteArray now = ReadWholeFile(path);
                const QString copy = KeptCopyOf(path);
                if (!killed) {
                    EXPECT_TRUE(now == content);
                    EXPECT_EQ(copy, QString());
                    finished = true;
                    continue;
                }
                if (now == old || now == content)
                    continue;
                ++neither;
                ASSERT_FALSE(copy.isEmpty()) << "killed at step " << step;
                EXPECT_TRUE(ReadWholeFile(copy) == old) << "killed at step " << step;
                EXPECT_EQ(copy.startsWith(UserDataFolder(c.saver)), !c.secondName) << copy.toStdString();
            }
            EXPECT_TRUE(finished) << "no save was let end: its later steps went untried";
            EXPECT_GT(neither, 0) << "no kill came while the file was neither version";
        }
    }
}

// A write into the file that fails after its old bytes began to change (an I/O error;
// here the file size limit met there) puts the kept copy back: the save fails with the
// reason, and the file holds its old content, without a copy left. Where putting it back
// fails too, the copy stays, named by KeptCopyOf.
TEST(AtomicFile, AWriteIntoTheFileThatFailsPutsTheKeptCopyBack)
{
    const QByteArray old = Patterned(600 * 1024, "old");
    for (const bool putBackFails : {false, true}) {
        SCOPED_TRACE(putBackFails ? "putting it back fails" : "put back");
        QTemporaryDir dir;
        const QString path = dir.filePath("data.bin");
        WriteWholeFile(path, old);
        SecondName(path);
        // The limit comes once the copy is kept, and goes, where putting it back is to
        // succeed, once the file has changed.
        std::optional<ZerTest::FileSizeLimitScope> diskFull;
        bool limited = false;
        TAtomicFile file(path);
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write(Patterned(200 * 1024, "new")));
        {
            const ZerTest::CommitStepScope failing([&] {
                if (!limited && !KeptCopyOf(path).isEmpty()) {
                    diskFull.emplace(100 * 1024);
                    limited = true;
                } else if (diskFull && !putBackFails && ReadWholeFile(path) != old) {
                    diskFull.reset();
                }
            });
            EXPECT_FALSE(file.Commit());
        }
        diskFull.reset();
        EXPECT_EQ(file.Errno(), EFBIG);
        EXPECT_TRUE(ReadWholeFile(path) == old);
        if (putBackFails) {
            EXPECT_EQ(KeptCopyOf(path), path + "~");
            EXPECT_TRUE(ReadWholeFile(path + "~") == old);
        } else {
            EXPECT_EQ(KeptCopyOf(path), QString());
            EXPECT_EQ(Entries(dir), (QStringList{"data.bin", "data.bin.link"}));
        }
    }
}

} // namespace
