#pragma once

#include "platform/rtl/Classes.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>
#include <memory>

class TDataFileLock;

// The data file that a run adds to is no longer the one it read: another program
// replaced or wrote it meanwhile. Raised at Commit, with the file as that program left
// it.
ZER_DECLARE_EXCEPTION(EDataFileChanged, Exception)

// The lines of an SPSS run's data file. They go as they come to a TStringsFileWriter,
// whose new file takes the data file's place at Commit, after the lines of a file that
// the run adds to. A file that the run adds to but may not replace (a colleague's file
// in a shared folder, a file with a second name: a save would write into it) is not
// written anew: its lines are only counted, and at Commit the new lines are appended to
// it in place (room taken, written, synced; on any failure the file is cut back to its
// old length), so that its old bytes are never rewritten and nothing needs room outside
// the file's own disk. The new lines wait in memory until then, about a kilobyte a row.
class TDataFileWriter
{
public:
    // `adding`: the run's lock on the file it adds to, whose check comes right before the
    // new lines take their place; null for a run that writes the file anew.
    TDataFileWriter(const QString &fileName, const TDataFileLock *adding);
    ~TDataFileWriter();
    TDataFileWriter(const TDataFileWriter &) = delete;
    TDataFileWriter &operator=(const TDataFileWriter &) = delete;

    // The lines of the file added to, open for reading, as TStringsFileWriter::AddLinesOf
    // copies them: copied, or counted where the new lines are appended.
    void AddExistingLines(QFile &existing, const std::function<void(qint64 read)> &read);
    void Add(const QString &line);
    // The lines so far, those of the file added to first.
    int Count() const;
    // Puts the lines in place. EDataFileChanged when the file added to changed since it
    // was locked, EFCreateError when the lines could not be written (the file is as it
    // was). A new file that took the file's place but whose folder could not be synced
    // holds the lines: that is a save, noted (platform/rtl/FolderSyncNotes.h).
    void Commit();

private:
    QString FFileName;
    const TDataFileLock *FAdding;
    std::unique_ptr<TStringsFileWriter> FWhole; // the file written anew
    // Appending in place: the file open for writing (-1 where it could not be opened, with
    // the C library error), whether its last line lacks a break, the new lines.
    int FHandle = -1;
    int FOpenError = 0;
    bool FBreakFirst = false;
    QByteArray FAppended;
    int FCount = 0;

    void CheckUnchanged() const;
    void Append();
};
