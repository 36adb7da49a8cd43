/*
 * Checks how WinErrorFromErrno turns errno values into Windows error codes, with and without a
 * path to look at.
 */
#include "platform/win/system/WinErrors.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

TEST(WinErrors, ErrnoMapsToTheWindowsCode)
{
    // Several errno values share one code, such as EACCES, EPERM, EISDIR and EOPNOTSUPP all giving
    // 5.
    const struct { int error; quint32 code; } cases[] = {
        {0, 0}, {ENOENT, 2}, {ENOTDIR, 3}, {EMFILE, 4}, {EACCES, 5}, {EPERM, 5}, {EISDIR, 5},
        {EOPNOTSUPP, 5}, {EBADF, 6}, {EXDEV, 17}, {EROFS, 19}, {EIO, 31}, {ETXTBSY, 32}, {EEXIST, 80},
        {ENOSPC, 112}, {EDQUOT, 112}, {EINVAL, 123}, {ENAMETOOLONG, 206},
        {EDOM, APPLICATION_ERROR_BIT | EDOM},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WinErrorFromErrno(c.error), c.code) << c.error;
}

TEST(WinErrors, MissingFolderIsPathNotFound)
{
    QTemporaryDir dir;
    // Given a path, ENOENT gives 2 when the parent folder exists and 3 when it does not.
    EXPECT_EQ(WinErrorFromErrno(ENOENT, dir.filePath("none.zer")), 2u);
    EXPECT_EQ(WinErrorFromErrno(ENOENT, dir.filePath("none/none.zer")), 3u);
}
