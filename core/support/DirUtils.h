#pragma once

#include "platform/rtl/TObject.h"

#include <QString>
#include <QStringList>
#include <QUrl>

// Folders of the program and the user, and the shell's calls. Every operation works
// without an instance: the start-up uses them before the data module creates the
// process-wide one.
//
// Sub paths may be written with "\" as on Windows ("Morvik\Lumero\ZER-Program"); it is
// read as the folder separator. Paths are never case-normalised.
class TDirUtils : public TObject
{
public:
    ZER_CLASS_NAME(TDirUtils)

    // The program's own folder joined with the sub path: where the program reads
    // its resources.
    static QString GetProgramPath(const QString &subPath = QString());
    // What the program writes into its own folder goes to its per-user program folder
    // instead (an installed program's folder cannot be written): the user's data
    // folder + "Morvik/Lumero/" + the program file's name. The folder is created when
    // missing.
    static QString GetUserProgramPath(const QString &subPath = QString());
    // The user's data folder joined with part 1 and part 2.
    static QString GetAppDataPath(const QString &part1 = QString(), const QString &part2 = QString());
    // "My Documents".
    static QString GetMyDocumentsPath();
    // The full name of the running program.
    static QString GetExeName();

    // The folder joined with the path by one "/", the result cleaned ("//" and "."
    // dropped, no "/" at the end); an empty folder gives the path, an empty path the
    // folder.
    static QString JoinPath(const QString &folder, const QString &path);
    // The folder with all missing parents; false when it cannot be created.
    static bool ForceDirectories(const QString &folder);

    // A text (a reference number) made the name of a file in the folder, as a save
    // dialog proposes it: the whole text, dots and all, with "." and the extension
    // added. "/" and NUL become "-", "." and ".." give no name, and a text that would
    // make the name longer than the folder's file system allows (in bytes of the
    // encoded name) is cut at the end of a character.
    static QString FileNameFromText(const QString &text, const QString &folder, const QString &extension);
    // The same name when the folder holds nothing of that name, else the first of
    // "text (2).extension", "text (3).extension", ... that it does not hold.
    static QString FreeFileNameFromText(const QString &text, const QString &folder, const QString &extension);

    // A program file (executable, without an extension) is started with the
    // parameters in the folder; anything else is opened with the desktop's program
    // for it (the parameters are not passed). False when that failed.
    static bool ExecuteFile(const QString &file, const QStringList &parameters = QStringList(),
                            const QString &folder = QString());

    // Copies the source into the destination (replacing a file there only once the
    // whole content is written) and then deletes the source. False, with the Windows
    // text of the failure in errorText, when the source is the destination, the copy
    // failed (the destination is then untouched and the source kept) or the source
    // could not be deleted (the destination then holds the whole copy).
    static bool MoveFile(const QString &source, const QString &destination, QString *errorText = nullptr);
};

// One field of a mailto address: UTF-8, percent-encoded except for the unreserved
// characters and those of keep, with "%0D%0A" for every line break (CR LF, LF or CR
// alone), so that no character of the text can end the field or add one.
QByteArray MailToField(const QString &text, const QByteArray &keep = QByteArray());

// "mailto:" + address + "?Subject=" + subject + "&Body=" + body, every part
// percent-encoded (UTF-8), so that no character of the texts can end a field or add
// one; every line break is written as "%0D%0A".
QUrl MailToUrl(const QString &address, const QString &subject, const QString &body);

// Opens the mail client with MailToUrl. False when that failed.
bool SendMailTo(const QString &address, const QString &subject, const QString &body);
