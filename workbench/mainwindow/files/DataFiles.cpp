/*
 * Moves the program's own data files from the program folder to the per-user data folder and
 * chooses which folder to use. It also loads the recent-files list and prunes entries whose files
 * are gone.
 */
#include "workbench/mainwindow/files/DataFiles.h"

#include "core/support/DirUtils.h"
#include "core/support/WinErrorText.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Format.h"
#include "platform/win/RecentItems.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool IsSameFolder(const QString &a, const QString &b)
{
    // Canonical paths resolve links and relative parts. A path that does not exist gives an empty
    // canonical path.
    return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

void MigrateDataFile(const QString &programFolder, const QString &dataFolder, const QString &name)
{
    const QFileInfo old(TDirUtils::JoinPath(programFolder, name));
    const QFileInfo current(TDirUtils::JoinPath(dataFolder, name));
    if (!old.isFile())
        return;
    // Only a data-folder copy strictly newer than the old file stops the move; with equal times
    // the old file is still moved.
    if (current.exists() && current.lastModified() > old.lastModified())
        return;
    TDirUtils::MoveFile(old.filePath(), current.filePath());
}

} // namespace

QString MigrateDataFiles(const QString &programFolder, const QString &dataFolder)
{
    // Without a data folder nothing moves, and the program folder serves as the data folder.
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
            // Any other exception from loading passes through unchanged.
            throw EFOpenError(Format(unreadableText, {fileName, ReadErrorText(fileName)}));
        }
    }
    // The loop walks backwards so that removing an entry does not shift the entries still to be
    // checked.
    for (int i = list.Count() - 1; i >= 0; --i) {
        const QString item = list.Items().at(i);
        if (!QFileInfo::exists(item))
            list.Remove(item);
    }
}
