#include "platform/rtl/WholeFile.h"

#include <QFileInfo>

#include <cerrno>

namespace {

constexpr qsizetype PieceSize = 256 * 1024;

} // namespace

TWholeFileWriter::TWholeFileWriter(const QString &fileName) : FFile(fileName) {}

// Unbuffered, so that a short write (a full disk) is seen here: a buffered QSaveFile can
// take a short write at its final flush for success and commit a cut file.
bool TWholeFileWriter::Open()
{
    errno = 0;
    return FFile.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || Failed();
}

bool TWholeFileWriter::Write(const QByteArray &bytes)
{
    FPending += bytes;
    return FPending.size() < PieceSize || WritePending();
}

bool TWholeFileWriter::WritePending()
{
    errno = 0;
    qint64 written = 0;
    while (written < FPending.size()) {
        const qint64 count = FFile.write(FPending.constData() + written, FPending.size() - written);
        if (count <= 0)
            return Failed();
        written += count;
    }
    FPending.clear();
    return true;
}

bool TWholeFileWriter::Commit()
{
    if (!WritePending())
        return false;
    errno = 0;
    return FFile.commit() || Failed();
}

bool TWholeFileWriter::Failed()
{
    FError = errno;
    if (FError == 0 && QFileInfo(FFile.fileName()).isDir())
        FError = EISDIR;
    return false;
}

QString TWholeFileWriter::ErrorString() const
{
    return FFile.errorString();
}

bool SaveWholeFile(const QString &fileName, const QByteArray &bytes, QString *reason)
{
    int error = 0;
    {
        TWholeFileWriter file(fileName);
        if (file.Open() && file.Write(bytes) && file.Commit())
            return true;
        if (reason)
            *reason = file.ErrorString();
        error = file.Error();
    } // the temporary file is removed here
    errno = error;
    return false;
}
