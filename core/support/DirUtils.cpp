/*
 * Gives path, file-name, move and mail helpers over Qt and POSIX. Folder helpers join platform
 * folders through JoinPath, which normalises separators and cleans the path. Names made from free
 * text have unusable characters replaced and are cut at character boundaries, so that the text
 * with its number and extension fits the folder's byte limit. The free variant counts up until no
 * entry has the name. Moving copies the whole file, then removes the source, and reports failures
 * as Windows error texts.
 */
#include "core/support/DirUtils.h"

#include "core/support/StrUtils.h"
#include "core/support/WinErrorText.h"
#include "platform/win/system/ShellOpen.h"
#include "platform/win/system/SpecialFolders.h"
#include "platform/rtl/WholeFile.h"
#include "platform/win/system/WinErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextBoundaryFinder>

#include <cerrno>
#include <climits>
#include <filesystem>

#include <unistd.h>

namespace {

bool IsProgramFile(const QFileInfo &info)
{
    // Only an executable regular file without an extension is started as a program; anything else
    // goes to the shell.
    return info.isFile() && info.isExecutable() && info.suffix().isEmpty();
}

bool IsSameFile(const QString &a, const QString &b)
{
    std::error_code error;
    // Comparing file identity catches links and different spellings of one file; when it answers
    // no or fails, as for a destination not yet created, the absolute paths decide.
    if (std::filesystem::equivalent(QFile::encodeName(a).constData(), QFile::encodeName(b).constData(), error))
        return true;
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// The Windows code of the last C library error, or the fallback when the failing
// call left none.
quint32 LastError(quint32 fallback, const QString &path)
{
    return errno != 0 ? WinErrorFromErrno(errno, path) : fallback;
}

// Writes the whole source into the destination; the Windows code of a failure, else 0.
quint32 CopyWhole(const QString &source, const QString &destination)
{
    // The whole source is read into memory first, so a read failure leaves the destination
    // untouched.
    errno = 0;
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return LastError(ERROR_FILE_NOT_FOUND, source);
    errno = 0;
    const QByteArray bytes = input.readAll();
    if (input.error() != QFileDevice::NoError)
        return LastError(ERROR_READ_FAULT, source);
    if (!SaveWholeFile(destination, bytes))
        return LastError(ERROR_WRITE_FAULT, destination);
    return 0;
}

// The longest name that a file in the folder may have, in bytes.
qsizetype NameLimit(const QString &folder)
{
    const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return limit > 0 ? limit : NAME_MAX;
}

// The name cut to the bytes, between two characters as the reader sees them.
QString CutToBytes(const QString &name, qsizetype bytes)
{
    if (QFile::encodeName(name).size() <= bytes)
        return name;
    // Cutting at grapheme boundaries keeps combined characters whole: in UTF-8 with a 10-byte
    // limit, "abcdefghi" followed by the two-byte "é" (11 bytes) is cut to "abcdefghi".
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, name);
    qsizetype end = 0;
    for (qsizetype next = characters.toNextBoundary(); next > 0; next = characters.toNextBoundary()) {
        if (QFile::encodeName(name.left(next)).size() > bytes)
            break;
        end = next;
    }
    return name.left(end);
}

// The text made the name of a file in the folder: the text, " (number)" from the second
// on, "." and the extension, the text cut so that the whole fits. Empty for a text
// that names no file.
QString NumberedFileName(const QString &text, const QString &folder, const QString &extension, int number)
{
    QString name = text;
    // Slash and the null character are the only bytes a POSIX file name cannot hold.
    name.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QChar(u'\0'), QLatin1Char('-'));
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    // Number 1 adds no suffix: text "Report" with extension "txt" gives "Report.txt", then "Report
    // (2).txt".
    QString ending = number > 1 ? QStringLiteral(" (%1)").arg(number) : QString();
    if (!extension.isEmpty())
        ending += QLatin1Char('.') + extension;
    // The ending is kept whole and only the text is cut: with a 255-byte limit and the 8-byte
    // ending " (2).txt", the text keeps at most 247 bytes.
    name = CutToBytes(name, NameLimit(folder) - QFile::encodeName(ending).size());
    return name.isEmpty() ? QString() : name + ending;
}

// Whether the folder holds an entry of the name: a file, a folder, or a link, also one
// that leads nowhere.
bool IsInFolder(const QString &folder, const QString &name)
{
    const QFileInfo entry(QDir(folder).filePath(name));
    // exists() follows links and reports false for a dangling one, so isSymLink counts such a
    // link, whose name is still taken.
    return entry.exists() || entry.isSymLink();
}

bool Failed(quint32 code, QString *errorText)
{
    if (errorText)
        *errorText = WinErrorText(code);
    return false;
}

} // namespace

QString TDirUtils::GetProgramPath(const QString &subPath)
{
    return JoinPath(ProgramFolder(), subPath);
}

QString TDirUtils::GetUserProgramPath(const QString &subPath)
{
    const QString folder = GetAppDataPath(QStringLiteral("Morvik/Lumero"), QFileInfo(GetExeName()).fileName());
    ForceDirectories(folder);
    return JoinPath(folder, subPath);
}

QString TDirUtils::GetAppDataPath(const QString &part1, const QString &part2)
{
    return JoinPath(UserDataFolder(), JoinPath(part1, part2));
}

QString TDirUtils::GetMyDocumentsPath()
{
    return UserDocumentsFolder();
}

QString TDirUtils::GetExeName()
{
    return ProgramFileName();
}

QString TDirUtils::JoinPath(const QString &folder, const QString &path)
{
    QString subPath = path;
    // Backslashes become slashes before joining, so "ENU\ZERProg.html" and "ENU/ZERProg.html" give
    // the same path; cleanPath then drops "." parts and doubled slashes.
    subPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString joined = TStrUtils::JoinPath(folder, subPath);
    return joined.isEmpty() ? joined : QDir::cleanPath(joined);
}

QString TDirUtils::FileNameFromText(const QString &text, const QString &folder, const QString &extension)
{
    return NumberedFileName(text, folder, extension, 1);
}

QString TDirUtils::FreeFileNameFromText(const QString &text, const QString &folder, const QString &extension)
{
    for (int number = 1;; ++number) {
        const QString name = NumberedFileName(text, folder, extension, number);
        if (name.isEmpty() || !IsInFolder(folder, name))
            return name;
    }
}

bool TDirUtils::ForceDirectories(const QString &folder)
{
    return !folder.isEmpty() && QDir().mkpath(folder);
}

bool TDirUtils::ExecuteFile(const QString &file, const QStringList &parameters, const QString &folder)
{
    const QFileInfo info(file);
    if (IsProgramFile(info))
        return QProcess::startDetached(info.absoluteFilePath(), parameters, folder);
    return ShellOpen(QUrl::fromLocalFile(info.absoluteFilePath()));
}

bool TDirUtils::MoveFile(const QString &source, const QString &destination, QString *errorText)
{
    // Moving a file onto itself would end by removing its only copy, so this is refused as an
    // existing file.
    if (IsSameFile(source, destination))
        return Failed(ERROR_FILE_EXISTS, errorText);
    if (const quint32 code = CopyWhole(source, destination))
        return Failed(code, errorText);
    errno = 0;
    if (!QFile::remove(source))
        return Failed(LastError(ERROR_ACCESS_DENIED, source), errorText);
    return true;
}

QByteArray MailToField(const QString &text, const QByteArray &keep)
{
    QString lines = text;
    // Every kind of line end first becomes a bare line feed, so each turns into exactly one CR LF:
    // "a\r\nb\rc" gives "a\r\nb\r\nc".
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return QUrl::toPercentEncoding(lines, keep);
}

QUrl MailToUrl(const QString &address, const QString &subject, const QString &body)
{
    // Only the address keeps "@" unescaped; the subject and body are fully percent-encoded, so "&"
    // or "?" in them cannot break the query.
    const QByteArray url = "mailto:" + MailToField(address, "@") + "?Subject=" + MailToField(subject)
        + "&Body=" + MailToField(body);
    return QUrl::fromEncoded(url, QUrl::StrictMode);
}

bool SendMailTo(const QString &address, const QString &subject, const QString &body)
{
    return ShellOpen(MailToUrl(address, subject, body));
}
