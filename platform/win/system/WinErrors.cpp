/*
 * Turns C library error numbers into Windows error codes by a linear search of a fixed table. A
 * missing file whose folder is missing too becomes path-not-found, and a number the table lacks is
 * passed on with the application bit set.
 */
#include "platform/win/system/WinErrors.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace {

struct ErrnoCode
{
    int error;
    quint32 code;
};

// Several numbers share one code (EACCES, EPERM and EISDIR all give access denied), but each
// number has exactly one entry, so the order of the entries does not change any result.
const ErrnoCode ErrnoCodes[] = {
    {ENOENT, ERROR_FILE_NOT_FOUND},
    {ENOTDIR, ERROR_PATH_NOT_FOUND},
    {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
    {ENFILE, ERROR_TOO_MANY_OPEN_FILES},
    {EACCES, ERROR_ACCESS_DENIED},
    {EPERM, ERROR_ACCESS_DENIED},
    {EISDIR, ERROR_ACCESS_DENIED},
    // An operation the file system refuses; a save's refusal of a pipe or a device in
    // the file's place has words of its own (SysErrorText, core/support/WinErrorText.h).
    {EOPNOTSUPP, ERROR_ACCESS_DENIED},
    {EBADF, ERROR_INVALID_HANDLE},
    {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
    {EXDEV, ERROR_NOT_SAME_DEVICE},
    {EROFS, ERROR_WRITE_PROTECT},
    {ENODEV, ERROR_BAD_UNIT},
    {ENXIO, ERROR_BAD_UNIT},
    {ENOMEDIUM, ERROR_NOT_READY},
    {EIO, ERROR_GEN_FAILURE},
    {ETXTBSY, ERROR_SHARING_VIOLATION},
    {EBUSY, ERROR_SHARING_VIOLATION},
    {EAGAIN, ERROR_LOCK_VIOLATION},
    {EEXIST, ERROR_FILE_EXISTS},
    {ENOSPC, ERROR_DISK_FULL},
    {EDQUOT, ERROR_DISK_FULL},
    {EFBIG, ERROR_DISK_FULL},
    {EINVAL, ERROR_INVALID_NAME},
    {EILSEQ, ERROR_INVALID_NAME},
    {ENOTEMPTY, ERROR_DIR_NOT_EMPTY},
    {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
    {ELOOP, ERROR_CANT_RESOLVE_FILENAME},
};

} // namespace

quint32 WinErrorFromErrno(int error, const QString &path)
{
    if (error == 0)
        return 0;
    // This check comes before the table: ENOENT whose parent folder is missing too becomes
    // path-not-found. With an empty path, the table's file-not-found stands.
    if (error == ENOENT && !path.isEmpty() && !QFileInfo(path).absoluteDir().exists())
        return ERROR_PATH_NOT_FOUND;
    for (const ErrnoCode &entry : ErrnoCodes) {
        if (entry.error == error)
            return entry.code;
    }
    // Example: an unlisted number 42 gives 0x20000000 | 42 = 0x2000002A.
    return APPLICATION_ERROR_BIT | static_cast<quint32>(error);
}
