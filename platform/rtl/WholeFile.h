#pragma once

#include "platform/rtl/AtomicFile.h"

#include <QByteArray>
#include <QString>

#include <functional>

// A file written piece by piece that becomes the file of its name only when committed,
// through a TAtomicFile: a failed or interrupted write never destroys the file that was
// there (a kill during the commit of a file that is written into leaves the file or its
// kept copy whole), and a writer destroyed without a successful commit leaves no
// temporary file behind. Every step
// gives false on failure, with the reason in ErrorString() and the C library error of
// the step that failed in Error() (0 when that step set none).
class TWholeFileWriter
{
public:
    explicit TWholeFileWriter(const QString &fileName);

    bool Open();
    // The bytes are gathered and written in large pieces.
    bool Write(const QByteArray &bytes);
    // True when the file is the new content: also where only the folder's sync failed
    // after the new file took its place, which is noted (CommitSaved, FolderSyncNotes.h).
    // `beforeReplace` as TAtomicFile::Commit's.
    bool Commit(const std::function<void()> &beforeReplace = {});

    QString ErrorString() const;
    int Error() const { return FFile.Errno(); }

private:
    TAtomicFile FFile;
    QByteArray FPending;

    bool WritePending();
};

// Writes the bytes as the whole new content of the file, through a TWholeFileWriter:
// true when the file holds them (its folder's sync may have failed, noted). On
// failure: false, the reason in *reason, and errno set to the C library error of the
// step that failed (0 when that step set none).
bool SaveWholeFile(const QString &fileName, const QByteArray &bytes, QString *reason = nullptr);
