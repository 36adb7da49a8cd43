#include "platform/rtl/WholeFile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace {

// Writes every byte, unbuffered, so that a short write (a full disk) is seen here: a
// buffered QSaveFile can take a short write at its final flush for success and commit
// a cut file.
bool WriteAll(QSaveFile &file, const QByteArray &bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

// Each step with errno cleared before it; the errno of the step that failed in error.
bool WriteAndCommit(QSaveFile &file, const QByteArray &bytes, int &error)
{
    errno = 0;
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && WriteAll(file, bytes)) {
        errno = 0;
        if (file.commit())
            return true;
    }
    error = errno;
    return false;
}

} // namespace

bool SaveWholeFile(const QString &fileName, const QByteArray &bytes, QString *reason)
{
    int error = 0;
    {
        QSaveFile file(fileName);
        if (WriteAndCommit(file, bytes, error))
            return true;
        if (reason)
            *reason = file.errorString();
    } // the temporary file is removed here
    if (error == 0 && QFileInfo(fileName).isDir())
        error = EISDIR;
    errno = error;
    return false;
}
