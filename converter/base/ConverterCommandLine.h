#pragma once

#include "core/support/LanguageUnit.h"

#include <QString>
#include <QStringList>

#include <functional>

// The converter's command line. Two forms:
//   - the positional form of the main program: the language number (0 to 8), a word
//     that is not examined, and one protocol file: "3 ZERv20ToSPSSSingle file.zer";
//   - options, each matched by its first three characters, the rest being its value:
//     "-l:<language number>", "-c:<conversion kind>", "-s:<source file>" (repeatable),
//     "-z:<settings file>". Since "-c:" empties the source list, it comes first.

// What the parameters ask of the window, in their order.
class TConverterCommandTarget
{
public:
    virtual ~TConverterCommandTarget() = default;

    // Switches the window's texts to the language.
    virtual void CommandLanguage(TLanguageType language) = 0;
    virtual void CommandConvertState(int state) = 0;
    virtual void CommandSourceFile(const QString &fileName) = 0;
    // Loads the settings file; raises when it cannot be read.
    virtual void CommandSettingsFile(const QString &fileName) = 0;
    // A parameter that is no option, or whose handling failed: its number (from 1),
    // the parameter, and the reason ("." for an unknown option, else the error's
    // message followed by ".").
    virtual void CommandParamError(int number, const QString &parameter, const QString &reason) = 0;
};

// The language of a number of the command line. EConvertError for a text that is no
// number; a number outside 0 to 8 raises the text of `outOfRange` (with %s for the
// number).
TLanguageType CommandLanguageNumber(const QString &text, const QString &outOfRange);

// Hands the parameters to the target. An option that fails is reported through
// CommandParamError and the others are still handled; in the positional form an error
// is raised, and then no file is added. `outOfRange` as for CommandLanguageNumber.
void ApplyCommandLine(const QStringList &parameters, TConverterCommandTarget &target, const QString &outOfRange);
