#pragma once

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TObject.h"
#include "platform/rtl/WholeFile.h"

#include <QFile>
#include <QStringList>

#include <functional>

// The component library's stream, file and class-lookup errors.
ZER_DECLARE_EXCEPTION(EStreamError, Exception)
ZER_DECLARE_EXCEPTION(EReadError, EStreamError)      // "Stream read error"
ZER_DECLARE_EXCEPTION(EWriteError, EStreamError)     // "Stream write error"
ZER_DECLARE_EXCEPTION(EFOpenError, EStreamError)     // "Cannot open file "X". reason"
// A file that could not be saved: "Cannot create file "X". reason" where it names the
// file, the reason (in the user's language) and the C library error (0 when none is
// known), for a message made later in the user's words; a printout's names its own.
class EFCreateError : public EStreamError
{
public:
    using EStreamError::EStreamError;
    EFCreateError(const QString &fileName, const QString &reason, int error);
    QString ClassName() const override { return QStringLiteral("EFCreateError"); }
    const QString &FileName() const { return FFileName; }
    const QString &Reason() const { return FReason; }
    int Error() const { return FError; }

private:
    QString FFileName;
    QString FReason;
    int FError = 0;
};
ZER_DECLARE_EXCEPTION(EClassNotFound, Exception)     // "Class X not found"
ZER_DECLARE_EXCEPTION(EInOutError, Exception)        // input-output errors of plain files

[[noreturn]] void RaiseReadError();
[[noreturn]] void RaiseFOpenError(const QString &fileName, const QString &reason);
[[noreturn]] void RaiseFCreateError(const QString &fileName, const QString &reason, int error = 0);
// SaveWholeFile (WholeFile.h), raising EFCreateError with the file, the reason and the
// error when the file could not be saved.
void SaveWholeFileOrRaise(const QString &fileName, const QByteArray &bytes);
[[noreturn]] void RaiseClassNotFound(const QString &className);

// The string list's SaveToFile: each line followed by CR LF, in Windows-1252. The file
// is written whole through a temporary file, so a save that fails (EFCreateError)
// leaves the file that was there.
void SaveStringsToFile(const QStringList &lines, const QString &fileName);

// The lines of SaveStringsToFile written one at a time, for a file too long to hold:
// they replace the file that was there only at Commit. A failure of any step (the file
// cannot be created, a write falls short) is raised at Commit as EFCreateError, where
// a save of the whole list would raise it; a file whose folder could not be synced
// after the new file took its place is saved (noted, FolderSyncNotes.h). A writer
// destroyed without Commit leaves the old file.
class TStringsFileWriter
{
public:
    explicit TStringsFileWriter(const QString &fileName);

    void Add(const QString &line);
    // Adds the lines of the open file as LoadStringsFromFile reads them, copied piece by
    // piece, so that the memory taken does not grow with the file: line breaks become
    // CR LF and a last line gets one. EFOpenError when a read fails; a failed write
    // ends the copy and is raised at Commit. `copied`, when given, is told after each
    // piece how many bytes of the file were copied so far.
    void AddLinesOf(QFile &file, const std::function<void(qint64 copied)> &copied = {});
    // `beforeReplace` as TAtomicFile::Commit's.
    void Commit(const std::function<void()> &beforeReplace = {});
    // The lines added so far.
    int Count() const { return FCount; }

private:
    QString FFileName;
    TWholeFileWriter FFile;
    bool FFailed = false;
    int FCount = 0;
};

// Reads the lines of the open file as LoadStringsFromFile splits them, piece by piece, so
// that the memory taken does not grow with the file: `lines` is given the lines of each
// piece with every line break made CR LF (and a last line given one), how many lines
// they end, and how many bytes of the file were read so far (the same again with the
// break given to a last line); false from it ends the reading. EFOpenError when a read
// fails.
void ReadLinePieces(QFile &file, const std::function<bool(const QByteArray &lines, int count, qint64 read)> &lines);

// The string list's LoadFromFile: the lines of a Windows-1252 file, split at CR LF, LF
// or CR; a last line break adds no empty line. EFOpenError when the file cannot be
// read.
QStringList LoadStringsFromFile(const QString &fileName);
// Opens the file for reading its lines; EFOpenError when it cannot be opened.
void OpenStringsFile(QFile &file);

// The component library's copyable base: Assign copies another object into this one.
// An object that cannot take the source fails with EConvertError
// "Cannot assign a TSource to a TDest" ("a nil" for no source).
class TPersistent : public TObject
{
public:
    // Copies the source into this object; the base asks the source (AssignTo).
    virtual void Assign(const TPersistent *source);
    // Copies this object into the destination; the base fails.
    virtual void AssignTo(TPersistent *dest) const;
    [[noreturn]] void AssignError(const TPersistent *source) const;
};
