/*
 * Fills TDiskStamp values from the file system. OfFile and OfDescriptor use stat and fstat; the
 * Fresh variants go through one statx helper with AT_STATX_FORCE_SYNC. Every failing call returns
 * the default stamp, all zero, which is the same stamp a missing file gets.
 */
#include "platform/rtl/DiskStamp.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

TDiskStamp StampOf(const struct stat &status)
{
    // The braces follow TDiskStamp's member order: device, inode, size, modification seconds and
    // nanoseconds, then change seconds and nanoseconds.
    return {quint64(status.st_dev),        quint64(status.st_ino),         qint64(status.st_size),
            qint64(status.st_mtim.tv_sec), qint64(status.st_mtim.tv_nsec), qint64(status.st_ctim.tv_sec),
            qint64(status.st_ctim.tv_nsec)};
}

// The stamp of what the path names from the folder (or the descriptor itself, with an
// empty path), its attributes fetched from the file system.
TDiskStamp FreshStamp(int folder, const char *path, int flags)
{
    struct statx status = {};
    const unsigned wanted = STATX_INO | STATX_SIZE | STATX_MTIME | STATX_CTIME;
    if (::statx(folder, path, flags | AT_STATX_FORCE_SYNC, wanted, &status) != 0)
        return {};
    // statx reports the device as separate major and minor numbers, and makedev joins them into
    // one device number like stat's st_dev.
    return {quint64(makedev(status.stx_dev_major, status.stx_dev_minor)),
            quint64(status.stx_ino),
            qint64(status.stx_size),
            qint64(status.stx_mtime.tv_sec),
            qint64(status.stx_mtime.tv_nsec),
            qint64(status.stx_ctime.tv_sec),
            qint64(status.stx_ctime.tv_nsec)};
}

} // namespace

TDiskStamp TDiskStamp::OfFile(const QString &fileName)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(fileName).constData(), &status) != 0)
        return {};
    return StampOf(status);
}

TDiskStamp TDiskStamp::OfDescriptor(int descriptor)
{
    struct stat status = {};
    if (::fstat(descriptor, &status) != 0)
        return {};
    return StampOf(status);
}

TDiskStamp TDiskStamp::FreshOfFile(const QString &fileName)
{
    // Flags 0 follow symbolic links, as stat does, and AT_FDCWD resolves a relative name from the
    // current directory.
    return FreshStamp(AT_FDCWD, QFile::encodeName(fileName).constData(), 0);
}

TDiskStamp TDiskStamp::FreshOfDescriptor(int descriptor)
{
    return FreshStamp(descriptor, "", AT_EMPTY_PATH);
}
