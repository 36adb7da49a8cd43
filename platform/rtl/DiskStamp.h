#pragma once

#include <QString>
#include <QtGlobal>

// What tells one version of a file on disk from another: which file it is (device and
// inode), its size, when its content was last written and when the file last changed
// in any way, each to the nanosecond. The change time is set by the system at every
// write, rename or change of the file's times, and no user tool can set it back, so a
// rewrite of the same size whose writer put the modification time back is told apart
// too. All zero for a file that is not there.
struct TDiskStamp
{
    quint64 Device = 0;
    quint64 Inode = 0;
    qint64 Size = 0;
    qint64 ModifiedSeconds = 0;
    qint64 ModifiedNanoseconds = 0;
    qint64 ChangedSeconds = 0;
    qint64 ChangedNanoseconds = 0;
    bool operator==(const TDiskStamp &) const = default;

    // The file of that name, its links followed.
    static TDiskStamp OfFile(const QString &fileName);
    // The file open on the descriptor, whatever name it has now.
    static TDiskStamp OfDescriptor(int descriptor);
    // The same, with the attributes asked of the file system itself (statx with
    // AT_STATX_FORCE_SYNC), where a network or FUSE client would answer from what it
    // keeps, for up to seconds after another machine changed the file.
    static TDiskStamp FreshOfFile(const QString &fileName);
    static TDiskStamp FreshOfDescriptor(int descriptor);
};
