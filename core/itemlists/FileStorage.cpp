/*
 * Holds a whole file's bytes in a TFileData and moves them between memory, streams and disk.
 * Streams carry a little-endian int32 length followed by the bytes; files are read whole with
 * QFile and written through SaveWholeFile. Failed reads raise through RaiseReadError, failed
 * stream writes raise EWriteError, and failures on files raise EInOutError with the system's error
 * text. TFileStorage wraps one TFileData, and Extract writes it to disk before notifying
 * OnExtract.
 */
#include "core/itemlists/FileStorage.h"

#include "core/support/WinErrorText.h"
#include "platform/rtl/SysErrors.h"
#include "platform/rtl/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QtEndian>

#include <cerrno>

namespace {

[[noreturn]] void RaiseInOutError(const QString &fileName, int error)
{
    // The message names the file and gives the system's text for the error code.
    throw EInOutError(QStringLiteral("I/O error with \"%1\": %2").arg(fileName, SysErrorText(error, fileName)));
}

} // namespace

void TFileData::Clear()
{
    FData.clear();
}

void TFileData::SetData(qint32 count, const char *bytes)
{
    Clear();
    // A count of zero or below leaves the data empty.
    if (count > 0)
        FData = QByteArray(bytes, count);
}

void TFileData::Assign(const TPersistent *source)
{
    if (!source) {
        Clear();
        return;
    }
    if (const auto *data = dynamic_cast<const TFileData *>(source)) {
        // Assigning an object to itself is skipped: the Clear inside SetData would otherwise empty
        // the bytes before they are copied.
        if (data != this)
            SetData(data->Size(), data->Data());
        return;
    }
    // Sources of other classes fall back to TPersistent::Assign.
    TPersistent::Assign(source);
}

void TFileData::ReadData(QIODevice &stream)
{
    Clear();
    char sizeBytes[4];
    if (stream.read(sizeBytes, 4) != 4)
        RaiseReadError();
    const qint32 size = qFromLittleEndian<qint32>(sizeBytes);
    // Zero or a negative size means no data, which is what WriteData stores for an empty object.
    if (size <= 0)
        return;
    // On random-access devices, a size larger than what remains is rejected before any allocation,
    // so a damaged length cannot request a huge buffer.
    if (!stream.isSequential() && size > stream.bytesAvailable())
        RaiseReadError();
    const QByteArray bytes = stream.read(size);
    if (bytes.size() != size)
        RaiseReadError();
    FData = bytes;
}

void TFileData::WriteData(QIODevice &stream) const
{
    char sizeBytes[4];
    qToLittleEndian<qint32>(Size(), sizeBytes);
    if (stream.write(sizeBytes, 4) != 4 || stream.write(FData) != FData.size())
        throw EWriteError(QStringLiteral("Stream write error"));
}

void TFileData::LoadFromFile(const QString &fileName)
{
    Clear();
    FFileName = QFileInfo(fileName).fileName();
    QFile file(fileName);
    // A missing file is not an error: the data stays empty and the file name is still kept.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        RaiseInOutError(fileName, ReadErrno(fileName));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        RaiseInOutError(fileName, ReadErrno(fileName));
    FData = bytes;
}

void TFileData::SaveToFile(const QString &fileName) const
{
    if (!SaveWholeFile(fileName, FData))
        RaiseInOutError(fileName, errno);
}

TFileStorage::TFileStorage(QObject *owner)
    : QObject(owner)
{
}

void TFileStorage::Extract(const QString &fileName)
{
    FFileData.SaveToFile(fileName);
    if (OnExtract)
        OnExtract(this);
}
