/*
 * Maps the folders that the Windows shell names onto Qt's standard locations and the running
 * program's own path.
 */
#include "platform/win/system/SpecialFolders.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

QString ProgramFileName()
{
    const QString file = QCoreApplication::applicationFilePath();
    const QString real = QFileInfo(file).canonicalFilePath();
    // canonicalFilePath is empty when the file cannot be resolved, so the unresolved path is
    // returned then.
    return real.isEmpty() ? file : real;
}

QString ProgramFolder()
{
    return QFileInfo(ProgramFileName()).absolutePath();
}

QString UserDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString UserDocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}
