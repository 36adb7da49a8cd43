/*
 * AppendSynced chains the other two steps: it reserves the room, writes with WriteAllAt, then
 * calls Synced, and on any failure it truncates the file back.
 */
#include "platform/rtl/FileWrites.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

bool Synced(int descriptor)
{
    return ::fsync(descriptor) == 0 || errno == EINVAL;
}

bool WriteAllAt(int descriptor, const char *data, size_t count, off_t offset)
{
    for (size_t written = 0; written < count;) {
        const ssize_t step = ::pwrite(descriptor, data + written, count - written, offset + off_t(written));
        // pwrite may take fewer bytes than asked, hence the loop. A zero step is given EIO so the
        // caller still finds an errno; a negative step keeps pwrite's own errno.
        if (step <= 0) {
            if (step == 0)
                errno = EIO;
            return false;
        }
        written += size_t(step);
    }
    return true;
}

bool AppendSynced(int descriptor, const QByteArray &bytes, off_t oldLength)
{
    const bool appended =
        (::fallocate(descriptor, FALLOC_FL_KEEP_SIZE, oldLength, bytes.size()) == 0 || errno == EOPNOTSUPP)
        && WriteAllAt(descriptor, bytes.constData(), size_t(bytes.size()), oldLength) && Synced(descriptor);
    if (appended)
        return true;
    // errno is saved here because ftruncate and the sync after it may overwrite it, and the caller
    // must see the first failure.
    const int error = errno;
    if (::ftruncate(descriptor, oldLength) == 0)
        static_cast<void>(Synced(descriptor));
    errno = error;
    return false;
}
