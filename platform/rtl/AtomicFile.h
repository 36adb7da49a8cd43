#pragma once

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
    // Syncs and closes the temporary file and puts it in the file's place. False (the
    // temporary file removed, the old file untouched) when this or any write before
    // failed.
    bool Commit();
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

private:
    QString FFileName;
    QString FTarget; // the file replaced: FFileName with its links followed
    QString FFolder; // FTarget's folder
    QFile FTemporary;
    QString FTemporaryName; // the temporary file's path while it has one
    QString FErrorString;
    int FErrno = 0;
    bool FFailed = false;

    bool Fail(int error);
    bool CreateUnnamed();
    bool CreateNamed();
    bool LinkUnnamed();
    bool SyncFolder();
};
