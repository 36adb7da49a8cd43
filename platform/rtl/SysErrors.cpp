/*
 * Maps a C library error to the user's text through one replaceable function kept in a local
 * static, and recovers the error of a failed read by opening the file again.
 */
#include "platform/rtl/SysErrors.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

QString SystemWords(int error, const QString &)
{
    // Zero means no error and gets the empty text.
    return error == 0 ? QString() : qt_error_string(error);
}

TSysErrorMessageFunction &MessageFunction()
{
    static TSysErrorMessageFunction function = SystemWords;
    return function;
}

} // namespace

QString SysErrorMessage(int error, const QString &path)
{
    return MessageFunction()(error, path);
}

TSysErrorMessageFunction SetSysErrorMessageFunction(TSysErrorMessageFunction function)
{
    // An empty function restores SystemWords, so the stored function is never empty when
    // SysErrorMessage calls it.
    return std::exchange(MessageFunction(), function ? std::move(function) : SystemWords);
}

int ReadErrno(const QString &fileName)
{
    if (QFileInfo(fileName).isDir())
        return EISDIR;
    const int handle = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return errno;
    ::close(handle);
    // The file opens now, so the earlier failure was in reading it.
    return EIO;
}

QString ReadErrorMessage(const QString &fileName)
{
    return SysErrorMessage(ReadErrno(fileName), fileName);
}
