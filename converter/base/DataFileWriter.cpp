#include "converter/base/DataFileWriter.h"

#include "converter/base/DataFileLock.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/FileWrites.h"
#include "platform/rtl/SysErrors.h"
#include "platform/rtl/Win1252.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Whether the last byte of the open file ends a line (true for an empty file).
bool EndsInBreak(QFile &file)
{
    const qint64 size = file.size();
    char last = '\n';
    return size == 0 || !file.seek(size - 1) || file.read(&last, 1) != 1 || last == '\n' || last == '\r';
}

} // namespace

TDataFileWriter::TDataFileWriter(const QString &fileName, const TDataFileLock *adding)
    : FFileName(fileName),
      FAdding(adding)
{
    if (!FAdding || !TAtomicFile::WritesInto(fileName)) {
        FWhole = std::make_unique<TStringsFileWriter>(fileName);
        return;
    }
    // A file without its owner's write bit is read-only for root too, as for every save.
    if (IsReadOnlyFile(fileName)) {
        FOpenError = EACCES;
        return;
    }
    FHandle = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    FOpenError = FHandle < 0 ? errno : 0;
}

TDataFileWriter::~TDataFileWriter()
{
    if (FHandle >= 0)
        ::close(FHandle);
}

void TDataFileWriter::AddExistingLines(QFile &existing, const std::function<void(qint64 read)> &read)
{
    if (FWhole) {
        FWhole->AddLinesOf(existing, read);
        return;
    }
    ReadLinePieces(existing, [this, &read](const QByteArray &, int count, qint64 bytes) {
        FCount += count;
        if (read)
            read(bytes);
        return true;
    });
    FBreakFirst = !EndsInBreak(existing);
}

void TDataFileWriter::Add(const QString &line)
{
    if (FWhole) {
        FWhole->Add(line);
        return;
    }
    ++FCount;
    FAppended += ToWin1252(line) + "\r\n";
}

int TDataFileWriter::Count() const
{
    return FWhole ? FWhole->Count() : FCount;
}

void TDataFileWriter::CheckUnchanged() const
{
    if (FAdding && !FAdding->Unchanged())
        throw EDataFileChanged(FFileName);
}

void TDataFileWriter::Commit()
{
    if (FWhole)
        FWhole->Commit([this] { CheckUnchanged(); });
    else
        Append();
}

// The new lines go after the old length that the lock saw, which the check has just
// found unchanged; a failure cuts the file back to it.
void TDataFileWriter::Append()
{
    if (FHandle < 0)
        RaiseFCreateError(FFileName, SysErrorMessage(FOpenError, FFileName), FOpenError);
    CheckUnchanged();
    const QByteArray bytes = FBreakFirst ? "\r\n" + FAppended : FAppended;
    const off_t oldLength = off_t(FAdding->Seen().Size);
    if (!bytes.isEmpty() && !AppendSynced(FHandle, bytes, oldLength)) {
        const int error = errno;
        RaiseFCreateError(FFileName, SysErrorMessage(error, FFileName), error);
    }
}
