#include "platform/rtl/DiskStamp.h"

#include <QFile>

#include <sys/stat.h>

namespace {

TDiskStamp StampOf(const struct stat &status)
{
    return {quint64(status.st_dev),        quint64(status.st_ino),         qint64(status.st_size),
            qint64(status.st_mtim.tv_sec), qint64(status.st_mtim.tv_nsec), qint64(status.st_ctim.tv_sec),
            qint64(status.st_ctim.tv_nsec)};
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
