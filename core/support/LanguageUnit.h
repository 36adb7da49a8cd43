#pragma once

#include "platform/rtl/FormatSettings.h"

#include <QString>

// The user-interface languages of the family. The ordinal is the language number
// passed on the converter's command line.
enum TLanguageType : int {
    ltNone,
    ltEnglishUS,
    ltEnglishUK,
    ltNorskBM,
    ltNorskNN,
    ltSvenska,
    ltDansk,
    ltSuomi,
    ltFiSvensk,
};

constexpr int LanguageTypeCount = ltFiSvensk + 1;

// The functions below take a valid TLanguageType (0 to LanguageTypeCount - 1); a
// number from outside, such as a command-line argument, is checked by its reader.

// Display name ("English (US)", "Norsk (Bokmål)" ...; "(None)" for ltNone).
QString LanguageName(TLanguageType language);
// Three-letter code ("ENU", "NOR" ...; "(None)" for ltNone).
QString LanguageCode(TLanguageType language);
// Windows locale identifier (0x0400, the user default, for ltNone).
quint16 LanguageLocale(TLanguageType language);

// The first language whose code (name) equals the text exactly; ltNone when none does.
TLanguageType LanguageTypeFromCode(const QString &code);
TLanguageType LanguageTypeFromName(const QString &name);

// The language whose translation column serves the language: English (UK) uses
// English (US), Norsk (Nynorsk) and ltNone use Norsk (Bokmål), Finland-svensk uses
// Svenska; the five table languages are their own base.
TLanguageType BaseLanguageOf(TLanguageType language);

// The number, currency and date formats of the language, taken once from the
// suite's locale table.
const TFormatSettings &LanguageFormats(TLanguageType language);

// Installs the language's formats and locale record process-wide.
void ApplyLanguageFormats(TLanguageType language);

// True when the word keeps its capital in a sentence-case text: only for languages
// based on English (US), for the exact lower-case words "i" and the day names.
bool IsCapitalWord(const QString &word, TLanguageType language);
