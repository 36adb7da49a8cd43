#pragma once

#include "platform/rtl/DiskStamp.h"

#include <QFile>
#include <QString>

#include <functional>

// A file without its owner's write bit, or one that the caller may not write: read-only
// for every user, root included, who may write any file.
bool IsReadOnlyFile(const QString &fileName);

// A file written as a whole new content. The bytes go to a temporary file in the same
// folder, which takes the file's place by a rename only when every write, the flush
// to the disk and the close succeeded; until then the file that was there stays as it
// was, and a temporary file that is not committed is removed. Where the file system
// allows, the temporary file has no name until it is complete, so that even a killed
// process leaves nothing behind; elsewhere it is named, and the name is short, so that
// it fits beside a file whose name has the longest length the file system allows: any
// file that can be opened can be saved. After the rename the folder is synced too.
// Named temporary files of the saver's own that a killed save left in the folder over
// an hour ago are removed when a save begins.
//
// A file replaced keeps its mode bits, its group where the saver belongs to it, and its
// owner where the saver may give it away (root). A file without its owner's write bit
// is read-only for every user, root included, and is refused as one that cannot be
// written. A symbolic link is followed: its target is replaced, the link stays.
class TAtomicFile
{
public:
    explicit TAtomicFile(const QString &fileName);
    ~TAtomicFile();
    TAtomicFile(const TAtomicFile &) = delete;
    TAtomicFile &operator=(const TAtomicFile &) = delete;

    // Creates the temporary file. False: ErrorString() and Errno() say why.
    bool Open();
    // The temporary file, unbuffered: every write reaches the file or fails there and
    // then, never later at a flush that nobody checks.
    QFile &Device() { return FTemporary; }
    // Writes every byte; false when the file took fewer.
    bool Write(const char *data, qint64 count);
    bool Write(const QByteArray &bytes) { return Write(bytes.constData(), bytes.size()); }
    // Syncs and closes the temporary file, puts it in the file's place and syncs the
    // folder. False when this or any write before failed: until the rename the
    // temporary file is removed and the old file untouched; when only the folder's sync
    // failed, the new file is in the file's place all the same (Replaced()).
    bool Commit();
    // The new file took the file's place: after a Commit that succeeded, or one that
    // failed only at the folder's sync.
    bool Replaced() const { return FReplaced; }
    // The new file's stamp as the commit left it, taken from the file itself, not from
    // its name, which another program may have taken at once. All zero until the
    // commit put it in the file's place.
    const TDiskStamp &SavedStamp() const { return FSavedStamp; }
    // Drops the temporary file.
    void Cancel();

    const QString &FileName() const { return FFileName; }
    // Why the last step failed, in the system's words, and its C library error (0 for
    // none).
    const QString &ErrorString() const { return FErrorString; }
    int Errno() const { return FErrno; }

    // Where the names of temporary files come from; empty: random names. For tests
    // that put something in the temporary file's way.
    using TNameSource = std::function<QString()>;
    static void SetTemporaryNameSource(TNameSource source);
    // False: every temporary file is named from the start, as on a file system that
    // has no files without a name. For tests of that way.
    static void SetUnnamedTemporaryFiles(bool allowed);
    // How the folder is synced after the rename, given the folder's descriptor: 0 or the
    // C library error; empty: fsync. For tests of a folder that fails it, or of a file
    // that another program puts in the saved file's place right after the rename.
    using TFolderSync = std::function<int(int folder)>;
    static void SetFolderSync(TFolderSync sync);

private:
    QString FFileName;
    QString FTarget; // the file replaced: FFileName with its links followed
    QString FFolder; // FTarget's folder
    QFile FTemporary;
    QString FTemporaryName; // the temporary file's path while it has one
    QString FErrorString;
    int FErrno = 0;
    bool FFailed = false;
    bool FReplaced = false;
    TDiskStamp FSavedStamp;

    bool Fail(int error);
    bool CreateUnnamed();
    bool CreateNamed();
    bool LinkUnnamed();
    bool Replace();
    bool SyncFolder();
};
