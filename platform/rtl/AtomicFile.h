#pragma once

#include "platform/rtl/DiskStamp.h"

#include <QFile>
#include <QString>

#include <functional>
#include <optional>

#include <sys/stat.h>
#include <sys/types.h>

// A file without its owner's write bit, or one that the caller may not write: read-only
// for every user, root included, who may write any file.
bool IsReadOnlyFile(const QString &fileName);

// The copy of the file's old content that a save written into it keeps until the new
// content is synced, where one is there: a killed save or one whose write failed left it.
// The newer one of "<file>~" beside the file and the copy in the user's data folder;
// empty where there is none.
QString KeptCopyOf(const QString &fileName);

// A file written as a whole new content. Where replacing the file keeps all it had, the
// bytes go to a temporary file in the same folder, which takes the file's place by a rename
// only when every write, the flush to the disk and the close succeeded; until then the
// file that was there stays as it was, and a temporary file that is not committed is
// removed. Where the file system allows, the temporary file has no name until it is
// complete, so that even a killed process leaves nothing behind; elsewhere it is named,
// and the name is short, so that it fits beside a file whose name has the longest length
// the file system allows: any file that can be opened can be saved. After the rename the
// folder is synced too. The new file gets the old one's owner, group, access control list
// and the other extended attributes the kernel lets the saver set, and its mode after the
// last write, so that the set-id bits stay. The first save of a run that has to name its
// temporary file in a folder removes the named temporary files of the saver's own that a
// killed save left there over an hour ago; no other save reads the folder.
//
// A rename keeps all only where the saver is root or owns the file and belongs to its
// group, the file has no second name (hard link) and the folder lets the saver replace it.
// Elsewhere the new content is written into the file itself, which keeps its owner, group,
// attributes and every name: the bytes gather in an unnamed file of the file's own folder
// (in memory where that folder takes none) and go into the file at the commit. Before any
// byte of the file changes, its old content is kept as a synced copy (KeptCopyOf): beside
// it where the folder lets the saver make one, else in the user's data folder; then the
// room for the new bytes is taken, so that a full disk fails the save with the file as it
// was. A process killed during that commit leaves the file or its copy whole; the copy is
// removed when the new content is synced, and put back into the file where a write fails.
//
// A file without its owner's write bit is read-only for every user, root included, and
// is refused as one that cannot be written; so is anything that is not a regular file (a
// pipe, a device, a socket), which is never opened. A symbolic link is followed: its
// target is saved, the link stays.
class TAtomicFile
{
public:
    explicit TAtomicFile(const QString &fileName);
    ~TAtomicFile();
    TAtomicFile(const TAtomicFile &) = delete;
    TAtomicFile &operator=(const TAtomicFile &) = delete;

    // Whether a save of the file, as things stand, writes into it rather than replacing
    // it (see above).
    static bool WritesInto(const QString &fileName);

    // Creates the temporary file, and opens the file where the new content is to be
    // written into it. False: ErrorString() and Errno() say why.
    bool Open();
    // The temporary file, unbuffered: every write reaches the file or fails there and
    // then, never later at a flush that nobody checks.
    QFile &Device() { return FTemporary; }
    // Writes every byte; false when the file took fewer.
    bool Write(const char *data, qint64 count);
    bool Write(const QByteArray &bytes) { return Write(bytes.constData(), bytes.size()); }
    // Syncs and closes the temporary file and puts it in the file's place, or writes its
    // bytes into the file, then syncs the folder. False when this or any write before
    // failed: until the rename the temporary file is removed and the old file untouched;
    // when only the folder's sync failed, the new content is in the file's place all the
    // same (Replaced()). Where the file is written into, a failure after its old bytes
    // began to change puts its kept copy back; where even that fails, the file may be
    // mixed and the copy stays (KeptCopyOf). `beforeReplace`, when given, runs right
    // before the new content takes the file's place, after it was synced: an exception
    // it raises leaves Commit with the old file untouched.
    bool Commit(const std::function<void()> &beforeReplace = {});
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
    // Why the last step failed (SysErrorMessage), and its C library error (0 for none).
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
    // Called before each write, cut, sync or removal of a commit that writes into the
    // file, its kept copy's included; empty: nothing. For tests that kill a save, or make
    // a write fail, at each of them.
    using TCommitStep = std::function<void()>;
    static void SetCommitStep(TCommitStep step);
    // How the new content is synced before it takes the file's place, given its
    // descriptor: 0 or the C library error; empty: fsync. For tests of what happens
    // meanwhile.
    using TFileSync = std::function<int(int file)>;
    static void SetFileSync(TFileSync sync);

private:
    QString FFileName;
    QString FTarget; // the file saved: FFileName with its links followed
    QString FFolder; // FTarget's folder
    QFile FTemporary;
    QString FTemporaryName; // the temporary file's path while it has one
    int FInto = -1; // FTarget open for reading and writing, where the content is written into it
    std::optional<mode_t> FKeptMode; // the old file's mode, set after the last write
    QString FErrorString;
    int FErrno = 0;
    bool FFailed = false;
    bool FReplaced = false;
    TDiskStamp FSavedStamp;
    QString FKeptCopy; // the copy of the old content while a commit writes into the file

    bool Fail(int error);
    bool Adopt(int descriptor);
    bool CreateUnnamed();
    bool CreateNamed();
    bool OpenInto();
    bool OpenCopyOf(const QString &original, const struct stat &old);
    bool LinkUnnamed();
    bool Replace();
    bool WriteInto();
    bool KeepCopy(const struct stat &old);
    bool PutCopyBack(int error, off_t oldLength);
    void DropKeptCopy();
    void KeepMode(int descriptor);
    bool SyncFolder();
};
