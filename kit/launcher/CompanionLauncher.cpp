/*
 * Locates and launches the family's companion executables and builds their command lines.
 * FindCompanionProgram tries a folder beside this program's own folder first, then the folder
 * named by the companion's InstallDir registry value. RunCompanionProgram combines that search
 * with a detached start and reports which step failed. LanguageParameter and ParameterLanguage
 * form a pair: one writes the language number after "-l:", the other reads it back and rejects
 * anything outside the language list.
 */
#include "kit/launcher/CompanionLauncher.h"

#include "core/support/DirUtils.h"
#include "core/support/RegisterBase.h"

#include <QFileInfo>
#include <QProcess>

namespace {

const QString LanguageOption = QStringLiteral("-l:");

QString ExistingFile(const QString &folder, const QString &folderName, const QString &exeName)
{
    const QString path = TDirUtils::JoinPath(TDirUtils::JoinPath(folder, folderName), exeName);
    // A path that names a directory or nothing counts as not found and yields an empty string.
    return QFileInfo(path).isFile() ? path : QString();
}

QString InstallDirOf(const QString &folderName)
{
    // The key opened is "Lumero\" plus the folder name under the "\Software\Morvik\" root; an
    // unopened key gives an empty folder, meaning not installed.
    const TRegisterBase settings(QStringLiteral("Lumero\\") + folderName, false, QStringLiteral("\\Software\\Morvik\\"));
    return settings.Opened() ? settings.GetValue(QStringLiteral("InstallDir")) : QString();
}

} // namespace

QString FindCompanionProgram(const QString &folderName, const QString &exeName)
{
    // Taking path() of the program's folder gives its parent, where sibling companion folders sit.
    const QString parent = QFileInfo(TDirUtils::GetProgramPath()).path();
    const QString sibling = ExistingFile(parent, folderName, exeName);
    if (!sibling.isEmpty())
        return sibling;
    const QString installDir = InstallDirOf(folderName);
    if (installDir.isEmpty())
        return QString();
    // The installed folder holds the executable itself, so no subfolder name is joined in.
    return ExistingFile(installDir, QString(), exeName);
}

// Started as a process of its own, never through the desktop's opener: a file that is
// not a program must not be opened with whatever program the desktop has for it.
bool StartCompanionProgram(const QString &path, const QStringList &parameters)
{
    if (path.isEmpty())
        return false;
    // The working directory is this program's folder, not the companion's.
    return QProcess::startDetached(path, parameters, TDirUtils::GetProgramPath());
}

TCompanionStart RunCompanionProgram(const TCompanionProgram &program, const QStringList &parameters)
{
    const QString path = FindCompanionProgram(program.FolderName, program.ExeName);
    if (path.isEmpty())
        return TCompanionStart::NotFound;
    // Keeps "not found" apart from "found but failed to start" for the caller.
    return StartCompanionProgram(path, parameters) ? TCompanionStart::Started : TCompanionStart::NotStarted;
}

TCompanionStart RunCompanionProgram(const QStringList &parameters)
{
    return RunCompanionProgram(ConverterProgram, parameters);
}

QStringList ConverterParameters(TLanguageType language, const QString &fileName)
{
    // The language goes as its enum number, e.g. value 1 and file a.zer give {"1",
    // "ZERv20ToSPSSSingle", "a.zer"}.
    return {QString::number(int(language)), QStringLiteral("ZERv20ToSPSSSingle"), fileName};
}

QString LanguageParameter(TLanguageType language)
{
    return LanguageOption + QString::number(int(language));
}

std::optional<TLanguageType> ParameterLanguage(const QString &parameter)
{
    if (!parameter.startsWith(LanguageOption))
        return std::nullopt;
    bool isNumber = false;
    const int number = parameter.mid(LanguageOption.size()).toInt(&isNumber);
    // Non-numbers and values outside 0 .. LanguageTypeCount - 1 are rejected: "-l:x", "-l:" and
    // "-l:-1" give none.
    if (!isNumber || number < 0 || number >= LanguageTypeCount)
        return std::nullopt;
    return TLanguageType(number);
}
