#include "platform/rtl/WholeFile.h"

#include "platform/rtl/AtomicFile.h"

#include <cerrno>

bool SaveWholeFile(const QString &fileName, const QByteArray &bytes, QString *reason)
{
    int error = 0;
    {
        TAtomicFile file(fileName);
        if (file.Open() && file.Write(bytes) && file.Commit())
            return true;
        if (reason)
            *reason = file.ErrorString();
        error = file.Errno();
    } // the temporary file is removed here
    errno = error;
    return false;
}
