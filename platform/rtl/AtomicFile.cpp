#include "platform/rtl/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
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

bool IsReadOnly(const QString &fileName, const struct stat &status)
{
    return (status.st_mode & S_IWUSR) == 0 || ::access(QFile::encodeName(fileName).constData(), W_OK) != 0;
}

// Gives the new file the old one's owner, group and mode as far as the kernel lets the
// saver: only root may give a file away, and only a member of a group may give it that
// group; a refusal leaves the saver's own. The mode comes last, as a change of owner
// clears the set-id bits.
void KeepOwnerAndMode(int descriptor, const struct stat &old)
{
    if (::fchown(descriptor, old.st_uid, old.st_gid) != 0)
        static_cast<void>(::fchown(descriptor, uid_t(-1), old.st_gid) == 0);
    static_cast<void>(::fchmod(descriptor, old.st_mode & 07777) == 0);
}

} // namespace

bool IsReadOnlyFile(const QString &fileName)
{
    struct stat status = {};
    return ::stat(QFile::encodeName(fileName).constData(), &status) == 0 && IsReadOnly(fileName, status);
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
    FErrorString = qt_error_string(error);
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
    struct stat existing = {};
    const bool exists = ::stat(QFile::encodeName(FTarget).constData(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return Fail(EISDIR);
    // Renaming would replace a file that its mode keeps from being written.
    if (exists && IsReadOnly(FTarget, existing))
        return Fail(EACCES);
    RemoveStaleTemporaries(FFolder);
    if (!CreateUnnamed() && !CreateNamed())
        return false;
    if (exists)
        KeepOwnerAndMode(FTemporary.handle(), existing);
    return true;
}

// A file without a name in the folder; false where the file system or the tests
// want a named one.
bool TAtomicFile::CreateUnnamed()
{
    if (!UnnamedFilesAllowed() || ::access(OpenFilesFolder, X_OK) != 0)
        return false;
    const int descriptor = ::open(QFile::encodeName(FFolder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return false;
    FTemporary.setFileName(QString());
    if (FTemporary.open(descriptor, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
        return true;
    ::close(descriptor);
    return false;
}

bool TAtomicFile::CreateNamed()
{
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

bool TAtomicFile::Commit()
{
    if (FFailed || !FTemporary.isOpen())
        return false;
    // A write through Device() that its caller did not check is still seen here.
    if (FTemporary.error() != QFileDevice::NoError)
        return Fail(EIO);
    errno = 0;
    if (::fsync(FTemporary.handle()) != 0 && errno != EINVAL)
        return Fail(errno);
    if (FTemporaryName.isEmpty() && !LinkUnnamed())
        return false;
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

void TAtomicFile::Cancel()
{
    FTemporary.close();
    if (!FTemporaryName.isEmpty())
        QFile::remove(FTemporaryName);
    FTemporaryName.clear();
}
