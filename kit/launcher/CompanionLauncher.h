#pragma once

#include "core/support/LanguageUnit.h"

#include <QString>
#include <QStringList>

#include <optional>

// The programs of the family find and start each other. A companion program is named
// by its folder (also the last part of its settings key "\Software\Morvik\Lumero\" +
// folder, whose "InstallDir" value each program writes for itself) and its executable.
struct TCompanionProgram
{
    QString FolderName;
    QString ExeName;
};

// The converter that the main program starts for a single protocol file.
inline const TCompanionProgram ConverterProgram{QStringLiteral("Recaster"), QStringLiteral("Recaster")};
// The viewer that the converter starts on its target folder.
inline const TCompanionProgram ViewerProgram{QStringLiteral("Viewer"), QStringLiteral("Viewer")};

// The full name of the companion's executable: first in the folder of that name beside
// this program's own folder, then in the folder that the companion's "InstallDir"
// names; empty when neither holds it.
QString FindCompanionProgram(const QString &folderName, const QString &exeName);

// Starts the executable with the parameters (each one argument, no shell in between)
// in this program's own folder, without waiting for it. False when the path is empty
// or the program could not be started.
bool StartCompanionProgram(const QString &path, const QStringList &parameters);

enum class TCompanionStart { Started, NotFound, NotStarted };

// Finds and starts the companion.
TCompanionStart RunCompanionProgram(const TCompanionProgram &program, const QStringList &parameters);
// Finds and starts the converter.
TCompanionStart RunCompanionProgram(const QStringList &parameters);

// The converter's command line for one protocol file: the language's number, the word
// "ZERv20ToSPSSSingle" and the file's full name as one argument.
QStringList ConverterParameters(TLanguageType language, const QString &fileName);

// The parameter that starts a companion in the language of the program that starts it:
// "-l:" and the language's number.
QString LanguageParameter(TLanguageType language);
// The language of such a parameter; none for any other parameter, or for a number
// outside the language list.
std::optional<TLanguageType> ParameterLanguage(const QString &parameter);
