#include "converter/base/DataFileLock.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The locked byte: far beyond the end of any data file, within the 64-bit offsets of
// every file system and network protocol.
constexpr off_t LockOffset = off_t(1) << 62;

// What the name shows now, through the file opened: an NFS client then looks the name
// up again (close-to-open), where it may answer a look at the name from its cache.
TDiskStamp CurrentStamp(const QString &name)
{
    const int handle = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (handle < 0)
        return TDiskStamp::FreshOfFile(name);
    const TDiskStamp stamp = TDiskStamp::FreshOfDescriptor(handle);
    ::close(handle);
    return stamp;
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

TDataFileLock::TDataFileLock(const QString &fileName) : FName(fileName) {}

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
    FHandle = ::open(QFile::encodeName(FName).constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (FHandle < 0) {
        FSeen = CurrentStamp(FName);
        return true;
    }
    if (!TakeLock(FHandle)) {
        Release();
        return false;
    }
    FSeen = TDiskStamp::FreshOfDescriptor(FHandle);
    // Another run may have put its file in the name's place between the open and the
    // lock: the lock is then on a file that no longer counts.
    if (CurrentStamp(FName) == FSeen)
        return true;
    Release();
    return false;
}

bool TDataFileLock::Unchanged() const
{
    return CurrentStamp(FName) == FSeen;
}
