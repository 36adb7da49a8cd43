#pragma once

#include <QString>
#include <QStringList>

// The SPSS command syntax file "LoadZERData.sps" that the converter writes beside an
// SPSS data file: it loads the tab-delimited data into the template data set, adds a
// few computed variables and, on request, asks for distribution statistics.
//
// The template "ZER22Template.sav" and the temporary data set "~temp.sav" that SPSS
// writes while the syntax runs live in the converter's per-user folder
// (TDirUtils::GetUserProgramPath), which, unlike the program's own folder, can be
// written. The template is put there from the converter's resources when it is
// missing; a template the user has placed there is kept.

// The texts of the converter's window that the syntax file needs, in the user's
// language.
struct TSyntaxFileTexts
{
    // The converter's version text (TApplicationBin::Version, "Version 2.2.1.115").
    QString Version;
    // The text of key "TemplateNotFound" ("Template SPSS file not found (%s)").
    QString TemplateNotFound;
};

// "LoadZERData.sps" in the folder of the data file.
QString SyntaxFileName(const QString &dataFileName);
// The full names of the template and of the temporary data set.
QString SPSSTemplateFileName();
QString SPSSTemporaryFileName();

// The lines of the syntax file for the data file as the user typed it; with the
// distribution block when asked. Paths stand between single quotes, each single
// quote within them doubled.
QStringList SyntaxFileLines(const QString &dataFileName, const QString &versionText, bool distribution);

// Writes the syntax file (CR LF line ends, Windows-1252, replacing an earlier one) and
// returns its full name. EAbort with the TemplateNotFound text, the template's full name
// for %s, when there is no template (nothing is written then); EFCreateError when the
// file cannot be written.
QString WriteSyntaxFile(const QString &dataFileName, bool distribution, const TSyntaxFileTexts &texts);
