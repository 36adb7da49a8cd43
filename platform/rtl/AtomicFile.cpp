#include "platform/rtl/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>

#include <unistd.h>

namespace {

// Temporary names are ".zer" and eight random letters or digits: 12 bytes, whatever
// the length of the file's own name.
constexpr int RandomLength = 8;
constexpr int CreateAttempts = 16;
// Symbolic links are followed to this depth; a longer chain is a loop.
constexpr int MaxLinkDepth = 40;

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

QString NextTemporaryName()
{
    return NameSource() ? NameSource()() : RandomTemporaryName();
}

QString FollowLinks(const QString &fileName)
{
    QFileInfo info(fileName);
    for (int depth = 0; depth < MaxLinkDepth && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? fileName : info.filePath();
}

} // namespace

void TAtomicFile::SetTemporaryNameSource(TNameSource source)
{
    NameSource() = std::move(source);
}

TAtomicFile::TAtomicFile(const QString &fileName) : FFileName(fileName), FTarget(FollowLinks(fileName)) {}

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
    FErrno = 0;
    FErrorString.clear();
    const QFileInfo existing(FTarget);
    if (existing.isDir())
        return Fail(EISDIR);
    // Renaming would replace a file that its mode keeps from being written.
    if (existing.exists() && !existing.isWritable())
        return Fail(EACCES);
    if (!CreateTemporary())
        return false;
    if (existing.exists())
        FTemporary.setPermissions(existing.permissions());
    return true;
}

bool TAtomicFile::CreateTemporary()
{
    const QString folder = QFileInfo(FTarget).path();
    for (int attempt = 0; attempt < CreateAttempts; ++attempt) {
        FTemporary.setFileName(QDir(folder).filePath(NextTemporaryName()));
        errno = 0;
        if (FTemporary.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            FCreated = true;
            return true;
        }
        const int error = errno;
        // Only a name that is taken is worth another try.
        if (error != EEXIST || attempt + 1 == CreateAttempts)
            return Fail(error != 0 ? error : EIO);
    }
    return Fail(EEXIST);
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
    FTemporary.close();
    if (FTemporary.error() != QFileDevice::NoError)
        return Fail(errno != 0 ? errno : EIO);
    if (std::rename(QFile::encodeName(FTemporary.fileName()).constData(), QFile::encodeName(FTarget).constData()) != 0)
        return Fail(errno);
    FCreated = false;
    return true;
}

void TAtomicFile::Cancel()
{
    FTemporary.close();
    if (FCreated)
        FTemporary.remove();
    FCreated = false;
}
