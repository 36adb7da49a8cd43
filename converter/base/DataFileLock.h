#pragma once

#include "platform/rtl/DiskStamp.h"

#include <QString>

// The hold of an SPSS run on its data file, from before the run reads it until its rows
// have taken the file's place, so that two runs on one file (two users of a shared
// folder) never lose each other's rows.
//
// The lock is an open-file-description lock (fcntl F_OFD_SETLK) on one byte far beyond
// the end of any data file: every copy of the converter honours it, also on another
// machine, since NFS and SMB clients pass byte-range locks on to the server, and one
// byte out of the data's range keeps servers that enforce byte-range locks (SMB) from
// refusing reads of the data. It belongs to this object's descriptor alone, so closing
// another descriptor of the file (the run's own reading) keeps it, and two runs in one
// process exclude each other as two processes do. A program that ignores the lock is
// caught by Unchanged right before the rows take the file's place.
class TDataFileLock
{
public:
    explicit TDataFileLock(const QString &fileName);
    ~TDataFileLock();
    TDataFileLock(const TDataFileLock &) = delete;
    TDataFileLock &operator=(const TDataFileLock &) = delete;

    // Takes the lock without waiting; false when another run holds it. A missing file,
    // one that this user cannot write (which no run of this user replaces) and a file
    // on a file system without locks give true without a lock: Unchanged still guards
    // them.
    bool Lock();
    // The file of the name is still the one that Lock saw, as it was then (its stamp:
    // device, inode, size, modification and change times). The file is opened for the
    // look, so that an NFS client looks the name up again, and its attributes are
    // fetched from the file system, not from what a network or FUSE client keeps.
    bool Unchanged() const;
    // What Lock saw; all zero for a file that was not there.
    const TDiskStamp &Seen() const { return FSeen; }

private:
    QString FName;
    int FHandle = -1;
    TDiskStamp FSeen;

    void Release();
};
