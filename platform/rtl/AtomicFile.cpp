#include "platform/rtl/AtomicFile.h"

#include "platform/rtl/FileWrites.h"
#include "platform/rtl/SysErrors.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Temporary names are ".zer" and eight random letters or digits: 12 bytes, whatever
// the length of the file's own name.
constexpr std::string_view TemporaryPrefix = ".zer";
constexpr std::string_view TemporaryLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int RandomLength = 8;
constexpr int NameAttempts = 16;
// A named temporary file older than this is left by a killed save: no save writes for
// so long.
constexpr time_t StaleTemporaryAge = 60 * 60;
// Symbolic links are followed to this depth; a longer chain is a loop.
constexpr int MaxLinkDepth = 40;
// Where an open file is found by its descriptor, to give it a name.
constexpr char OpenFilesFolder[] = "/proc/self/fd";
// The extended attribute that holds a file's access control list.
constexpr char AccessControlList[] = "system.posix_acl_access";
// Bytes go from file to file in pieces of this size.
constexpr off_t CopyPieceSize = 256 * 1024;
// The kept copy of a file written into is "<file>~" beside it, or, where the folder does
// not let the saver make that, a file of this folder of the user's data folder, named
// after the file and the digest of its path.
constexpr char KeptCopySuffix[] = "~";
constexpr char KeptCopiesFolder[] = "Morvik/Lumero/Backups";
constexpr int PathDigestLength = 16;
// The longest file name that file systems allow, in bytes.
constexpr qsizetype MaxNameBytes = 255;

QString RandomTemporaryName()
{
    QString name = QString::fromLatin1(TemporaryPrefix.data(), qsizetype(TemporaryPrefix.size()));
    for (int i = 0; i < RandomLength; ++i)
        name += QLatin1Char(TemporaryLetters[QRandomGenerator::global()->bounded(int(TemporaryLetters.size()))]);
    return name;
}

bool IsTemporaryName(std::string_view name)
{
    return name.size() == TemporaryPrefix.size() + RandomLength && name.starts_with(TemporaryPrefix)
           && std::all_of(name.begin() + TemporaryPrefix.size(), name.end(),
                          [](char letter) { return TemporaryLetters.find(letter) != std::string_view::npos; });
}

// Removes the named temporary files that killed saves of this user left in the folder,
// where the file system has no unnamed ones: names of exactly the pattern above, regular
// files (a link is not followed), the saver's own, last written over an hour ago.
// Nothing else is touched, and a file that cannot be removed stays.
void RemoveStaleTemporaries(const QString &folder)
{
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    DIR *entries = ::fdopendir(descriptor);
    if (!entries) {
        ::close(descriptor);
        return;
    }
    const time_t staleBefore = ::time(nullptr) - StaleTemporaryAge;
    while (const dirent *entry = ::readdir(entries)) {
        struct stat status = {};
        if (IsTemporaryName(entry->d_name) && ::fstatat(descriptor, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() && status.st_mtime < staleBefore)
            static_cast<void>(::unlinkat(descriptor, entry->d_name, 0));
    }
    ::closedir(entries);
}

// True the first time in this run that a folder is asked about: the stale temporary files
// of a folder are looked for once, not at every save, so that a save in a folder of
// thousands of files does not read them all.
bool FirstLookAt(const QString &folder)
{
    static std::mutex guard;
    static std::set<QString> seen;
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    const std::lock_guard<std::mutex> lock(guard);
    return seen.insert(canonical.isEmpty() ? info.absoluteFilePath() : canonical).second;
}

TAtomicFile::TNameSource &NameSource()
{
    static TAtomicFile::TNameSource source;
    return source;
}

bool &UnnamedFilesAllowed()
{
    static bool allowed = true;
    return allowed;
}

TAtomicFile::TFolderSync &FolderSync()
{
    static TAtomicFile::TFolderSync sync;
    return sync;
}

TAtomicFile::TCommitStep &CommitStepHook()
{
    static TAtomicFile::TCommitStep step;
    return step;
}

void CommitStep()
{
    if (CommitStepHook())
        CommitStepHook()();
}

TAtomicFile::TFileSync &FileSync()
{
    static TAtomicFile::TFileSync sync;
    return sync;
}

QString NextTemporaryName()
{
    return NameSource() ? NameSource()() : RandomTemporaryName();
}

// Gives `take` temporary paths in the folder until it finds one free; its C library
// error for the last path (0 when it took one).
int TakeFreeName(const QString &folder, const std::function<int(const QString &)> &take)
{
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const int error = take(QDir(folder).filePath(NextTemporaryName()));
        // Only a name that is taken is worth another try.
        if (error != EEXIST)
            return error;
    }
    return EEXIST;
}

QString FollowLinks(const QString &fileName)
{
    QFileInfo info(fileName);
    for (int depth = 0; depth < MaxLinkDepth && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? fileName : info.filePath();
}

// Where the kept copy of a file (its links followed) goes: beside it, and in the user's
// data folder (where there is one) under the file's name, cut to fit, and the digest of
// its whole path.
QStringList KeptCopyNames(const QString &target)
{
    const QString beside = target + QLatin1String(KeptCopySuffix);
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataFolder.isEmpty())
        return {beside};
    const QFileInfo info(target);
    const QString canonical = info.canonicalFilePath();
    const QByteArray digest =
        QCryptographicHash::hash(QFile::encodeName(canonical.isEmpty() ? info.absoluteFilePath() : canonical),
                                 QCryptographicHash::Sha1)
            .toHex()
            .left(PathDigestLength);
    const QString suffix = QLatin1String(KeptCopySuffix) + QString::fromLatin1(digest);
    QString name = info.fileName();
    while (QFile::encodeName(name + suffix).size() > MaxNameBytes)
        name.chop(name.size() > 1 && name.back().isLowSurrogate() ? 2 : 1);
    return {beside, dataFolder + QLatin1Char('/') + KeptCopiesFolder + QLatin1Char('/') + name + suffix};
}

bool IsReadOnly(const QString &fileName, const struct stat &status)
{
    return (status.st_mode & S_IWUSR) == 0 || ::access(QFile::encodeName(fileName).constData(), W_OK) != 0;
}

bool BelongsToGroup(gid_t group)
{
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(size_t(std::max(count, 0)));
    return ::getegid() == group
           || (count > 0 && ::getgroups(count, groups.data()) == count
               && std::find(groups.begin(), groups.end(), group) != groups.end());
}

// A rename puts a new file in the old one's place. It keeps all that the old one had only
// where the saver may give the new file the old one's owner and group (root, or the owner
// in its group), no second name of the file would keep the old content, and the folder
// lets the saver replace the file.
bool ReplacingKeepsAll(const struct stat &file, const QString &folder)
{
    const uid_t saver = ::geteuid();
    const bool keepsOwnerAndGroup = saver == 0 || (file.st_uid == saver && BelongsToGroup(file.st_gid));
    return keepsOwnerAndGroup && file.st_nlink == 1
           && ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

// The bytes of a call that fills a buffer and, without one, tells the size it needs.
std::optional<QByteArray> Fetched(const std::function<ssize_t(char *, size_t)> &fetch)
{
    const ssize_t size = fetch(nullptr, 0);
    if (size < 0)
        return std::nullopt;
    QByteArray bytes(size, Qt::Uninitialized);
    const ssize_t fetched = fetch(bytes.data(), size_t(bytes.size()));
    if (fetched < 0)
        return std::nullopt;
    bytes.truncate(fetched);
    return bytes;
}

// Gives the new file the old one's access control list and other extended attributes as
// far as the kernel lets the saver; a refusal (an attribute of the system's own, one the
// file system lacks) leaves the new file without it and is no error. A new file takes
// the folder's default access control list, which goes where the old file had none.
void KeepAttributes(int descriptor, const QString &fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    const QList<QByteArray> names =
        Fetched([&path](char *buffer, size_t size) { return ::listxattr(path.constData(), buffer, size); })
            .value_or(QByteArray())
            .split('\0');
    if (!names.contains(AccessControlList))
        static_cast<void>(::fremovexattr(descriptor, AccessControlList) == 0);
    for (const QByteArray &name : names) {
        const std::optional<QByteArray> value = Fetched([&path, &name](char *buffer, size_t size) {
            return ::getxattr(path.constData(), name.constData(), buffer, size);
        });
        if (!name.isEmpty() && value)
            static_cast<void>(::fsetxattr(descriptor, name.constData(), value->constData(), value->size(), 0) == 0);
    }
}

// Gives the new file the old one's owner, group and attributes, and its permission bits,
// as far as the kernel lets the saver: only root may give a file away, and only a member
// of a group may give it that group; a refusal leaves the saver's own. The permission
// bits come last, as an access control list sets the group's bits; the set-id bits wait
// for the last write (KeepMode), which would clear them.
void KeepOwnerAndAttributes(int descriptor, const QString &fileName, const struct stat &old)
{
    if (::fchown(descriptor, old.st_uid, old.st_gid) != 0)
        static_cast<void>(::fchown(descriptor, uid_t(-1), old.st_gid) == 0);
    KeepAttributes(descriptor, fileName);
    static_cast<void>(::fchmod(descriptor, old.st_mode & 0777) == 0);
}

// Copies the bytes from the offset up to the other from one file into another, at the
// same offsets; false, with errno set, where a read or a write failed.
bool CopyRange(int source, int target, off_t from, off_t to)
{
    std::vector<char> piece(size_t(std::clamp<off_t>(to - from, 0, CopyPieceSize)));
    for (off_t at = from; at < to;) {
        const ssize_t read = ::pread(source, piece.data(), size_t(std::min<off_t>(to - at, CopyPieceSize)), at);
        if (read <= 0) {
            if (read == 0)
                errno = EIO;
            return false;
        }
        CommitStep();
        if (!WriteAllAt(target, piece.data(), size_t(read), at))
            return false;
        at += read;
    }
    return true;
}

// The steps of a commit that writes into a file, each after the tests' hook.
bool SyncStep(int descriptor)
{
    CommitStep();
    return Synced(descriptor);
}

bool CutStep(int descriptor, off_t length)
{
    CommitStep();
    return ::ftruncate(descriptor, length) == 0;
}

// An unnamed file for reading and writing in the folder, or -1 with errno set.
int UnnamedFileIn(const QString &folder)
{
    return ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
}

} // namespace

bool IsReadOnlyFile(const QString &fileName)
{
    struct stat status = {};
    return ::stat(QFile::encodeName(fileName).constData(), &status) == 0 && IsReadOnly(fileName, status);
}

QString KeptCopyOf(const QString &fileName)
{
    QString newest;
    timespec newestTime = {};
    for (const QString &copy : KeptCopyNames(FollowLinks(fileName))) {
        struct stat status = {};
        if (::lstat(QFile::encodeName(copy).constData(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        const timespec &time = status.st_mtim;
        if (newest.isEmpty() || time.tv_sec > newestTime.tv_sec
            || (time.tv_sec == newestTime.tv_sec && time.tv_nsec > newestTime.tv_nsec)) {
            newest = copy;
            newestTime = time;
        }
    }
    return newest;
}

void TAtomicFile::SetTemporaryNameSource(TNameSource source)
{
    NameSource() = std::move(source);
}

void TAtomicFile::SetUnnamedTemporaryFiles(bool allowed)
{
    UnnamedFilesAllowed() = allowed;
}

void TAtomicFile::SetFolderSync(TFolderSync sync)
{
    FolderSync() = std::move(sync);
}

void TAtomicFile::SetCommitStep(TCommitStep step)
{
    CommitStepHook() = std::move(step);
}

void TAtomicFile::SetFileSync(TFileSync sync)
{
    FileSync() = std::move(sync);
}

bool TAtomicFile::WritesInto(const QString &fileName)
{
    const QString target = FollowLinks(fileName);
    struct stat existing = {};
    return ::stat(QFile::encodeName(target).constData(), &existing) == 0 && S_ISREG(existing.st_mode)
           && !ReplacingKeepsAll(existing, QFileInfo(target).path());
}

TAtomicFile::TAtomicFile(const QString &fileName)
    : FFileName(fileName),
      FTarget(FollowLinks(fileName)),
      FFolder(QFileInfo(FTarget).path())
{}

TAtomicFile::~TAtomicFile()
{
    Cancel();
}

bool TAtomicFile::Fail(int error)
{
    FFailed = true;
    FErrno = error;
    FErrorString = SysErrorMessage(error, FFileName);
    Cancel();
    return false;
}

bool TAtomicFile::Open()
{
    Cancel();
    FFailed = false;
    FReplaced = false;
    FSavedStamp = {};
    FErrno = 0;
    FErrorString.clear();
    FKeptMode.reset();
    FKeptCopy.clear();
    struct stat existing = {};
    const bool exists = ::stat(QFile::encodeName(FTarget).constData(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return Fail(EISDIR);
    // A pipe, a device or a socket is neither replaced nor opened, which could block.
    if (exists && !S_ISREG(existing.st_mode))
        return Fail(EOPNOTSUPP);
    // A file that its mode keeps from being written is neither replaced nor written into.
    if (exists && IsReadOnly(FTarget, existing))
        return Fail(EACCES);
    if (exists)
        FKeptMode = existing.st_mode & 07777;
    if (exists && !ReplacingKeepsAll(existing, FFolder))
        return OpenInto();
    if (!CreateUnnamed() && !CreateNamed())
        return false;
    if (exists)
        KeepOwnerAndAttributes(FTemporary.handle(), FTarget, existing);
    return true;
}

// The temporary file is the open file of the descriptor, which it closes; false (the
// descriptor closed) where it cannot be.
bool TAtomicFile::Adopt(int descriptor)
{
    FTemporary.setFileName(QString());
    if (FTemporary.open(descriptor, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
        return true;
    ::close(descriptor);
    return false;
}

// A file without a name in the folder; false where the file system or the tests
// want a named one.
bool TAtomicFile::CreateUnnamed()
{
    if (!UnnamedFilesAllowed() || ::access(OpenFilesFolder, X_OK) != 0)
        return false;
    const int descriptor = ::open(QFile::encodeName(FFolder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    return descriptor >= 0 && Adopt(descriptor);
}

// A named file in the folder, where the file system has no unnamed ones; the first in
// the folder in this run removes what killed saves left there before.
bool TAtomicFile::CreateNamed()
{
    if (FirstLookAt(FFolder))
        RemoveStaleTemporaries(FFolder);
    const int error = TakeFreeName(FFolder, [this](const QString &path) {
        FTemporary.setFileName(path);
        errno = 0;
        if (!FTemporary.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return errno != 0 ? errno : EIO;
        FTemporaryName = path;
        return 0;
    });
    return error == 0 || Fail(error);
}

// Opens the file for writing the content into it, and for reading the old content that
// its kept copy takes. The temporary file where the bytes gather until the commit has no
// name and is on the file's own disk, in its folder; in memory where the folder takes no
// files without a name (or may not be written by the saver).
bool TAtomicFile::OpenInto()
{
    FInto = ::open(QFile::encodeName(FTarget).constData(), O_RDWR | O_CLOEXEC);
    if (FInto < 0)
        return Fail(errno);
    int gathering = UnnamedFilesAllowed() ? UnnamedFileIn(FFolder) : -1;
    if (gathering < 0)
        gathering = ::memfd_create("zer-save", MFD_CLOEXEC);
    if (gathering < 0)
        return Fail(errno);
    return Adopt(gathering) || Fail(EIO);
}

// Makes this the save of a copy of the original file, under this file's own name (a link
// in its place is replaced, not followed): the copy gets the original's group, permission
// bits and attributes as far as the kernel lets the saver, so that whoever may read the
// original may read the copy. A folder of the user's data folder is made where missing,
// for the user alone.
bool TAtomicFile::OpenCopyOf(const QString &original, const struct stat &old)
{
    FTarget = FFileName;
    FFolder = QFileInfo(FFileName).path();
    if (!QFileInfo::exists(FFolder) && QDir().mkpath(QFileInfo(FFolder).path()))
        static_cast<void>(::mkdir(QFile::encodeName(FFolder).constData(), 0700) == 0);
    if (!CreateUnnamed() && !CreateNamed())
        return false;
    KeepOwnerAndAttributes(FTemporary.handle(), original, old);
    FKeptMode = old.st_mode & 0777;
    return true;
}

// The complete unnamed file gets its temporary name, for the rename.
bool TAtomicFile::LinkUnnamed()
{
    const QByteArray openFile = OpenFilesFolder + QByteArrayLiteral("/") + QByteArray::number(FTemporary.handle());
    const int error = TakeFreeName(FFolder, [this, &openFile](const QString &path) {
        const QByteArray name = QFile::encodeName(path);
        if (::linkat(AT_FDCWD, openFile.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) != 0)
            return errno;
        FTemporaryName = path;
        return 0;
    });
    return error == 0 || Fail(error);
}

bool TAtomicFile::Write(const char *data, qint64 count)
{
    if (!FTemporary.isOpen())
        return false;
    qint64 written = 0;
    while (written < count) {
        errno = 0;
        const qint64 step = FTemporary.write(data + written, count - written);
        if (step <= 0)
            return Fail(errno != 0 ? errno : EIO);
        written += step;
    }
    return true;
}

bool TAtomicFile::Commit(const std::function<void()> &beforeReplace)
{
    if (FFailed || !FTemporary.isOpen())
        return false;
    // A write through Device() that its caller did not check is still seen here.
    if (FTemporary.error() != QFileDevice::NoError)
        return Fail(EIO);
    const auto replacing = [this, &beforeReplace] {
        if (!beforeReplace)
            return;
        try {
            beforeReplace();
        } catch (...) {
            Fail(ECANCELED);
            throw;
        }
    };
    if (FInto >= 0) {
        replacing();
        return WriteInto();
    }
    KeepMode(FTemporary.handle());
    errno = 0;
    const int synced = FileSync() ? FileSync()(FTemporary.handle()) : (Synced(FTemporary.handle()) ? 0 : errno);
    if (synced != 0)
        return Fail(synced);
    if (FTemporaryName.isEmpty() && !LinkUnnamed())
        return false;
    replacing();
    return Replace() && SyncFolder();
}

// Closes the temporary file and renames it into the file's place. A rename sets the
// renamed file's change time (ext4, tmpfs and others), so the saved file's stamp is
// taken after it, through a second descriptor kept open across it: it is what a later
// look at the file gives, and it stays this file's even when another program puts a
// file of its own in its place at once.
bool TAtomicFile::Replace()
{
    const int saved = ::fcntl(FTemporary.handle(), F_DUPFD_CLOEXEC, 0);
    if (saved < 0)
        return Fail(errno);
    FTemporary.close();
    int error = 0;
    if (FTemporary.error() != QFileDevice::NoError)
        error = errno != 0 ? errno : EIO;
    else if (std::rename(QFile::encodeName(FTemporaryName).constData(), QFile::encodeName(FTarget).constData()) != 0)
        error = errno;
    if (error == 0) {
        FTemporaryName.clear();
        FReplaced = true;
        FSavedStamp = TDiskStamp::OfDescriptor(saved);
    }
    ::close(saved);
    return error == 0 || Fail(error);
}

// The folder's entry of the file reaches the disk too, so that a saved file is there
// after a power cut. A folder that cannot be opened for it keeps what the rename did.
bool TAtomicFile::SyncFolder()
{
    const int folder = ::open(QFile::encodeName(FFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return true;
    const int error = FolderSync() ? FolderSync()(folder) : (::fsync(folder) == 0 ? 0 : errno);
    ::close(folder);
    return error == 0 || error == EINVAL || Fail(error);
}

// Writes the gathered bytes into the file. A synced copy of the old content is kept
// first; then the room for the new length is taken, and the bytes beyond the old end are
// written and synced before any old byte changes: a full disk fails the save there, and
// the file is cut back to its old length, as it was. The old bytes are then overwritten
// in the room they have, the length is set and the file synced, and only then is the
// copy removed. A failure after the old bytes began to change puts the copy back.
bool TAtomicFile::WriteInto()
{
    struct stat old = {};
    const int gathered = FTemporary.handle();
    const off_t length = ::lseek(gathered, 0, SEEK_END);
    if (length < 0 || ::fstat(FInto, &old) != 0)
        return Fail(errno);
    if (!KeepCopy(old))
        return false;
    // A file system without room to take (EOPNOTSUPP) meets a full disk at the writes.
    const bool extended =
        (length == 0 || ::fallocate(FInto, FALLOC_FL_KEEP_SIZE, 0, length) == 0 || errno == EOPNOTSUPP)
        && CopyRange(gathered, FInto, old.st_size, length) && SyncStep(FInto);
    if (!extended) {
        const int error = errno;
        if (CutStep(FInto, old.st_size) && SyncStep(FInto))
            DropKeptCopy();
        return Fail(error);
    }
    if (!CopyRange(gathered, FInto, 0, std::min(old.st_size, length)) || !CutStep(FInto, length))
        return PutCopyBack(errno, old.st_size);
    KeepMode(FInto);
    if (!SyncStep(FInto))
        return PutCopyBack(errno, old.st_size);
    DropKeptCopy();
    // The file keeps its name and folder entry: there is no folder to sync.
    FReplaced = true;
    FSavedStamp = TDiskStamp::OfDescriptor(FInto);
    FTemporary.close();
    ::close(std::exchange(FInto, -1));
    return true;
}

// Copies the file's old content to its kept copy, synced with its folder: beside the file
// where the folder lets the saver put it there (a copy left by an earlier save is
// replaced), else in the user's data folder. False where neither can be made: nothing of
// the file has changed.
bool TAtomicFile::KeepCopy(const struct stat &old)
{
    int error = 0;
    for (const QString &name : KeptCopyNames(FTarget)) {
        TAtomicFile copy(name);
        if (copy.OpenCopyOf(FTarget, old)
            && (CopyRange(FInto, copy.FTemporary.handle(), 0, old.st_size) || copy.Fail(errno))
            && (copy.Commit() || copy.Replaced())) {
            FKeptCopy = name;
            return true;
        }
        error = copy.Errno();
    }
    return Fail(error != 0 ? error : EIO);
}

// After a failure that may have changed the old bytes, the kept copy's bytes go back
// into the file; where that succeeds the copy is removed, else it stays for the user.
// The failure is the save's.
bool TAtomicFile::PutCopyBack(int error, off_t oldLength)
{
    const int copy = ::open(QFile::encodeName(FKeptCopy).constData(), O_RDONLY | O_CLOEXEC);
    const bool putBack = copy >= 0 && CopyRange(copy, FInto, 0, oldLength) && CutStep(FInto, oldLength);
    if (copy >= 0)
        ::close(copy);
    KeepMode(FInto);
    if (putBack && SyncStep(FInto))
        DropKeptCopy();
    return Fail(error);
}

// The new content is synced, or the old one is back: the copy has done its work.
void TAtomicFile::DropKeptCopy()
{
    CommitStep();
    static_cast<void>(::unlink(QFile::encodeName(FKeptCopy).constData()) == 0);
    FKeptCopy.clear();
}

// Sets the old file's whole mode after the last write, which clears the set-id bits of a
// file written by anyone but root; where the saver may not (a colleague writing into the
// file), the kernel's refusal leaves the mode as the writes left it.
void TAtomicFile::KeepMode(int descriptor)
{
    if (FKeptMode)
        static_cast<void>(::fchmod(descriptor, *FKeptMode) == 0);
}

void TAtomicFile::Cancel()
{
    FTemporary.close();
    if (FInto >= 0)
        ::close(std::exchange(FInto, -1));
    if (!FTemporaryName.isEmpty())
        QFile::remove(FTemporaryName);
    FTemporaryName.clear();
}
