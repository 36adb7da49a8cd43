#include "workbench/mainwindow/files/DataFiles.h"

#include "core/support/DirUtils.h"
#include "core/support/WinErrorText.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Format.h"
#include "platform/win/RecentItems.h"
#include "platform/win/system/WinErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

bool IsSameFolder(const QString &a, const QString &b)
{
    return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

void MigrateDataFile(const QString &programFolder, const QString &dataFolder, const QString &name)
{
    const QFileInfo old(TDirUtils::JoinPath(programFolder, name));
    const QFileInfo current(TDirUtils::JoinPath(dataFolder, name));
    if (!old.isFile())
        return;
    if (current.exists() && current.lastModified() > old.lastModified())
        return;
    TDirUtils::MoveFile(old.filePath(), current.filePath());
}

// Why the file cannot be read, in the user's language: Qt's own reasons are not
// translated into every language of the program.
QString ReadFailureReason(const QString &fileName)
{
    if (QFileInfo(fileName).isDir())
        return WinErrorText(WinErrorFromErrno(EISDIR));
    const int handle = ::open(QFile::encodeName(fileName).constData(), O_RDONLY);
    const int error = handle < 0 ? errno : EIO;
    if (handle >= 0)
        ::close(handle);
    return WinErrorText(WinErrorFromErrno(error, fileName));
}

} // namespace

QString MigrateDataFiles(const QString &programFolder, const QString &dataFolder)
{
    if (!QFileInfo(dataFolder).isDir())
        return programFolder;
    if (IsSameFolder(programFolder, dataFolder))
        return dataFolder;
    for (const QString &name : {DefaultValuesFileName, RecentFilesFileName})
        MigrateDataFile(programFolder, dataFolder, name);
    return dataFolder;
}

void LoadRecentFiles(TRecentItems &list, const QString &fileName, const QString &unreadableText)
{
    if (QFileInfo::exists(fileName)) {
        try {
            list.LoadFromFile(fileName);
        } catch (const EFOpenError &) {
            throw EFOpenError(Format(unreadableText, {fileName, ReadFailureReason(fileName)}));
        }
    }
    for (int i = list.Count() - 1; i >= 0; --i) {
        const QString item = list.Items().at(i);
        if (!QFileInfo::exists(item))
            list.Remove(item);
    }
}
