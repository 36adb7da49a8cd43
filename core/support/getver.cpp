/*
 * Reads the standard version strings of a program file into two parallel lists of names and
 * values. SetFileName clears both lists and, for an existing file, runs ReadVersionInfo.
 * ReadVersionInfo takes the resource from LoadVersionResource and queries each name of
 * VersionInfoNames under the first translation. The default loader returns ProgramVersionResource
 * only for the running executable, so every other file reads as one without strings.
 * TVersionResource keys its strings by the full query path that StringFileInfoPath builds.
 */
#include "core/support/getver.h"

#include "core/support/CoreRevision.h"
#include "core/support/DirUtils.h"
#include "core/support/FileRec.h"
#include "core/support/ProgramVersionInfo.h"

#include <QFileInfo>

namespace {

QString Hex4(quint16 value)
{
    // Four hex digits, zero-padded and upper-cased: 1033 gives "0409", 1252 gives "04E4".
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

bool IsRunningProgram(const QString &fileName)
{
    // canonicalFilePath is empty for a file that does not exist, so the emptiness check keeps a
    // missing file from matching an unresolvable executable path.
    const QString canonical = QFileInfo(fileName).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(TDirUtils::GetExeName()).canonicalFilePath();
}

} // namespace

const QStringList &VersionInfoNames()
{
    static const QStringList mainProgramNames = {
        QStringLiteral("CompanyName"),    QStringLiteral("FileDescription"),
        QStringLiteral("FileVersion"),    QStringLiteral("InternalName"),
        QStringLiteral("LegalCopyright"), QStringLiteral("LegalTrademarks"),
        QStringLiteral("OriginalFilename"), QStringLiteral("ProductName"),
        QStringLiteral("ProductVersion"),
    };
    // Built once from the main list, so the companion list keeps the same order minus
    // LegalTrademarks.
    static const QStringList companionNames = [] {
        QStringList names = mainProgramNames;
        names.removeOne(QStringLiteral("LegalTrademarks"));
        return names;
    }();
    return IsCompanionRevision() ? companionNames : mainProgramNames;
}

QString StringFileInfoPath(TVersionTranslation translation, const QString &name)
{
    // Language 0x0409, code page 0x04E4 and name FileVersion give
    // \StringFileInfo\040904E4\FileVersion; SetString and ReadVersionInfo both build keys here, so
    // they match exactly.
    return QStringLiteral("\\StringFileInfo\\") + Hex4(translation.Language) + Hex4(translation.CodePage)
           + QLatin1Char('\\') + name;
}

void TVersionResource::SetString(TVersionTranslation translation, const QString &name, const QString &value)
{
    // A second SetString for the same translation and name overwrites the first value.
    FStrings.insert(StringFileInfoPath(translation, name), value);
}

bool TVersionResource::QueryString(const QString &path, QString &value) const
{
    const auto found = FStrings.constFind(path);
    if (found == FStrings.constEnd())
        return false;
    value = *found;
    return true;
}

TGetVersionInfoFromFile::TGetVersionInfoFromFile(QObject *owner)
    : QObject(owner)
{
}

void TGetVersionInfoFromFile::SetFileName(const QString &fileName)
{
    // Both lists are emptied first, so a name that is no file leaves no strings from the previous
    // file.
    FVersionCategories.clear();
    FVersionStrings.clear();
    const QFileInfo file(fileName);
    if (file.isFile()) {
        FFileName = fileName;
        ReadVersionInfo();
    } else {
        FFileName.clear();
    }
}

QString TGetVersionInfoFromFile::GetVersionString(const QString &name) const
{
    // Linear scan over lower-cased names; the first match wins, and its value comes from the same
    // index of the parallel list.
    const QString wanted = name.toLower();
    for (qsizetype i = 0; i < FVersionCategories.size(); ++i) {
        if (FVersionCategories.at(i).toLower() == wanted)
            return FVersionStrings.at(i);
    }
    return QString();
}

QString TGetVersionInfoFromFile::CompanyName() const { return GetVersionString(QStringLiteral("CompanyName")); }
QString TGetVersionInfoFromFile::FileDescription() const { return GetVersionString(QStringLiteral("FileDescription")); }
QString TGetVersionInfoFromFile::FileVersion() const { return GetVersionString(QStringLiteral("FileVersion")); }
QString TGetVersionInfoFromFile::InternalName() const { return GetVersionString(QStringLiteral("InternalName")); }
QString TGetVersionInfoFromFile::LegalCopyright() const { return GetVersionString(QStringLiteral("LegalCopyright")); }
QString TGetVersionInfoFromFile::LegalTrademarks() const { return GetVersionString(QStringLiteral("LegalTrademarks")); }
QString TGetVersionInfoFromFile::OriginalFilename() const { return GetVersionString(QStringLiteral("OriginalFilename")); }
QString TGetVersionInfoFromFile::ProductName() const { return GetVersionString(QStringLiteral("ProductName")); }
QString TGetVersionInfoFromFile::ProductVersion() const { return GetVersionString(QStringLiteral("ProductVersion")); }

TVersionResource TGetVersionInfoFromFile::LoadVersionResource() const
{
    return IsRunningProgram(FFileName) ? ProgramVersionResource() : TVersionResource();
}

// The strings of the first translation, in the order of VersionInfoNames. The first
// name the resource lacks ends the reading; empty values are left out.
void TGetVersionInfoFromFile::ReadVersionInfo()
{
    const TFileRec file(FFileName); // a file removed since SetFileName looked raises here
    const TVersionResource resource = LoadVersionResource();
    // Without a translation table there is no language and code page to build query paths from, so
    // nothing is read.
    if (resource.Translations.isEmpty())
        return;
    const TVersionTranslation translation = resource.Translations.first();
    for (const QString &name : VersionInfoNames()) {
        QString value;
        if (!resource.QueryString(StringFileInfoPath(translation, name), value))
            return;
        if (value.isEmpty())
            continue;
        FVersionCategories.append(name);
        FVersionStrings.append(value);
    }
}
