/*
 * Gathers written bytes in memory and passes them to a TAtomicFile once at least 256 KiB have
 * built up; Commit writes whatever is still held, then hands the file to CommitSaved.
 * SaveWholeFile drives one writer through Open, Write and Commit, and on failure collects its
 * error text and number before the writer is destroyed.
 */
#include "platform/rtl/WholeFile.h"

#include "platform/rtl/FolderSyncNotes.h"

#include <cerrno>

namespace {

constexpr qsizetype PieceSize = 256 * 1024;

} // namespace

TWholeFileWriter::TWholeFileWriter(const QString &fileName) : FFile(fileName) {}

bool TWholeFileWriter::Open()
{
    return FFile.Open();
}

bool TWholeFileWriter::Write(const QByteArray &bytes)
{
    FPending += bytes;
    // A write happens only once the held bytes reach PieceSize. For example, three 100 KiB calls:
    // the first two only gather, and the third writes all 300 KiB as one piece.
    return FPending.size() < PieceSize || WritePending();
}

bool TWholeFileWriter::WritePending()
{
    const bool written = FFile.Write(FPending);
    // Cleared even when the write failed, so a later call never writes these bytes a second time.
    FPending.clear();
    return written;
}

bool TWholeFileWriter::Commit(const std::function<void()> &beforeReplace)
{
    // The held tail must reach the file before the commit; a failed write stops here, so nothing
    // is committed.
    return WritePending() && CommitSaved(FFile, beforeReplace);
}

QString TWholeFileWriter::ErrorString() const
{
    return FFile.ErrorString();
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
    // Set after the writer's scope has closed, so nothing its destructor does to errno can replace
    // the error of the failed step.
    errno = error;
    return false;
}
