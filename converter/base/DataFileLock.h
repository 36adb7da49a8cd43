#pragma once

#include <QByteArray>
#include <QString>

#include <ctime>

#include <sys/types.h>

// What a file's name shows: which file it is (device and inode), its size and its last
// modification and change times. Two equal states are the same file, unwritten between.
struct TDataFileState
{
    bool Exists = false;
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    timespec Modified = {};
    timespec Changed = {};

    bool operator==(const TDataFileState &other) const;
};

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
// caught by Unchanged before the rename.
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
    // The file of the name is still the one that Lock saw, as it was then. The file is
    // opened for the look, so that an NFS client asks the server instead of answering
    // from its cache.
    bool Unchanged() const;

private:
    QByteArray FName;
    int FHandle = -1;
    TDataFileState FSeen;

    void Release();
};
