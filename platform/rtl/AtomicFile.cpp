#include "platform/rtl/AtomicFile.h"

#include "platform/rtl/SysErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Temporary names are ".zer" and eight random letters or digits: 12 bytes, whatever
// the length of the file's own name.
constexpr int RandomLength = 8;
constexpr int NameAttempts = 16;
// Symbolic links are followed to this depth; a longer chain is a loop.
constexpr int MaxLinkDepth = 40;
// Where an open file is found by its descriptor, to give it a name.
constexpr char OpenFilesFolder[] = "/proc/self/fd";

QString RandomTemporaryName()
{
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString name = QStringLiteral(".zer");
    for (int i = 0; i < RandomLength; ++i)
        name += QLatin1Char(Letters[QRandomGenerator::global()->bounded(int(sizeof(Letters) - 1))]);
    return name;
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
    FErrno = 0;
    FErrorString.clear();
    struct stat existing = {};
    const bool exists = ::stat(QFile::encodeName(FTarget).constData(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return Fail(EISDIR);
    // Renaming would replace a file that its mode keeps from being written.
    if (exists && IsReadOnly(FTarget, existing))
        return Fail(EACCES);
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
    FTemporary.close();
    if (FTemporary.error() != QFileDevice::NoError)
        return Fail(errno != 0 ? errno : EIO);
    if (std::rename(QFile::encodeName(FTemporaryName).constData(), QFile::encodeName(FTarget).constData()) != 0)
        return Fail(errno);
    FTemporaryName.clear();
    return SyncFolder();
}

// The folder's entry of the file reaches the disk too, so that a saved file is there
// after a power cut. A folder that cannot be opened for it keeps what the rename did.
bool TAtomicFile::SyncFolder()
{
    const int folder = ::open(QFile::encodeName(FFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return true;
    const bool synced = ::fsync(folder) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(folder);
    return synced || Fail(error);
}

void TAtomicFile::Cancel()
{
    FTemporary.close();
    if (!FTemporaryName.isEmpty())
        QFile::remove(FTemporaryName);
    FTemporaryName.clear();
}
