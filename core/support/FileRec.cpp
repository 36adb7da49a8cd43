/*
 * Takes a one-time snapshot of a file entry. FindFirst resolves the path, with or without
 * wildcards, to a QFileInfo or a Windows error code. The constructor raises on that code, or else
 * fills the attributes, size, packed time and name from the entry.
 */
#include "core/support/FileRec.h"

#include "core/support/ErrorRaising.h"
#include "core/support/WinErrorText.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/win/system/WinErrors.h"

#include <QDateTime>
#include <QDir>

#include <sys/stat.h>

#include <cerrno>

namespace {

// Example: 2024-03-15 14:30:45 packs the date as (44 << 9) | (3 << 5) | 15 and the time as (14 <<
// 11) | (30 << 5) | 22, with the date in the high word; an odd second loses its last bit.
quint32 PackedDosDateTime(const QDateTime &time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    if (date.year() < 1980 || date.year() > 2107)
        return 0;
    const quint32 packedDate = (quint32(date.year() - 1980) << 9) | (quint32(date.month()) << 5) | quint32(date.day());
    const quint32 packedTime = (quint32(clock.hour()) << 11) | (quint32(clock.minute()) << 5) | quint32(clock.second() / 2);
    return (packedDate << 16) | packedTime;
}

bool HasWildcards(const QString &name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

// The first entry matching the path; the Windows code of the failure when there is
// none.
quint32 FindFirst(const QString &path, QFileInfo &found)
{
    const QFileInfo info(path);
    // With wildcards, the folder is listed sorted by name, hidden and system entries included, and
    // the first match wins. Without them, stat alone decides whether the path exists and gives the
    // error code.
    if (HasWildcards(info.fileName())) {
        const QDir folder = info.absoluteDir();
        if (!folder.exists())
            return ERROR_PATH_NOT_FOUND;
        const QFileInfoList entries = folder.entryInfoList({info.fileName()},
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        if (entries.isEmpty())
            return ERROR_FILE_NOT_FOUND;
        found = entries.first();
        return 0;
    }
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return WinErrorFromErrno(errno, path);
    found = info;
    return 0;
}

} // namespace

TFileRec::TFileRec(const QString &path)
{
    const quint32 error = FindFirst(path, FSearchRec);
    if (error != 0)
        RaiseError(WinErrorText(error), QStringLiteral("TFileRec.Create"));
    if (IsReadOnlyFile(FSearchRec.filePath()))
        FAttributes |= faReadOnly;
    if (FSearchRec.isHidden())
        FAttributes |= faHidden;
    if (FSearchRec.isDir())
        FAttributes |= faDirectory;
    // A folder's size is reported as 0.
    FSize = FSearchRec.isDir() ? 0 : FSearchRec.size();
    FTime = PackedDosDateTime(FSearchRec.lastModified().toLocalTime());
    FName = FSearchRec.fileName();
}
