#include "converter/base/DataFileLock.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The locked byte: far beyond the end of any data file, within the 64-bit offsets of
// every file system and network protocol.
constexpr off_t LockOffset = off_t(1) << 62;

bool SameTime(const timespec &one, const timespec &other)
{
    return one.tv_sec == other.tv_sec && one.tv_nsec == other.tv_nsec;
}

TDataFileState StateOf(const struct stat &status)
{
    return {true, status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

TDataFileState StateOfHandle(int handle)
{
    struct stat status = {};
    return ::fstat(handle, &status) == 0 ? StateOf(status) : TDataFileState();
}

// What the name shows now, through the file opened: an NFS client then asks the server
// (close-to-open), where the name's attributes may come from its cache.
TDataFileState CurrentState(const QByteArray &name)
{
    const int handle = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (handle >= 0) {
        const TDataFileState state = StateOfHandle(handle);
        ::close(handle);
        return state;
    }
    struct stat status = {};
    return ::stat(name.constData(), &status) == 0 ? StateOf(status) : TDataFileState();
}

// False when another open file of the data file holds the lock. A file system without
// locks (an NFS mount without its lock service) lets the run go unlocked.
bool TakeLock(int handle)
{
    struct flock byte = {};
    byte.l_type = F_WRLCK;
    byte.l_whence = SEEK_SET;
    byte.l_start = LockOffset;
    byte.l_len = 1;
    return ::fcntl(handle, F_OFD_SETLK, &byte) == 0 || (errno != EAGAIN && errno != EACCES);
}

} // namespace

bool TDataFileState::operator==(const TDataFileState &other) const
{
    if (!Exists || !other.Exists)
        return Exists == other.Exists;
    return Device == other.Device && Inode == other.Inode && Size == other.Size && SameTime(Modified, other.Modified)
           && SameTime(Changed, other.Changed);
}

TDataFileLock::TDataFileLock(const QString &fileName) : FName(QFile::encodeName(fileName)) {}

TDataFileLock::~TDataFileLock()
{
    Release();
}

void TDataFileLock::Release()
{
    if (FHandle >= 0)
        ::close(FHandle);
    FHandle = -1;
}

bool TDataFileLock::Lock()
{
    Release();
    FHandle = ::open(FName.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (FHandle < 0) {
        FSeen = CurrentState(FName);
        return true;
    }
    if (!TakeLock(FHandle)) {
        Release();
        return false;
    }
    FSeen = StateOfHandle(FHandle);
    // Another run may have put its file in the name's place between the open and the
    // lock: the lock is then on a file that no longer counts.
    if (CurrentState(FName) == FSeen)
        return true;
    Release();
    return false;
}

bool TDataFileLock::Unchanged() const
{
    return CurrentState(FName) == FSeen;
}
