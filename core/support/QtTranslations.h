#pragma once

#include "core/support/LanguageUnit.h"

#include <QString>

// Qt's own texts (the file, print and colour dialogs, the standard buttons) follow the
// suite's language through Qt's translations (Debian package qt6-translations-l10n).
//
// Qt has no Bokmål translation; Norsk (Bokmål) gets Qt's Nynorsk one. Both are written
// Norwegian that every Norwegian reader knows, and Qt's translation covers every text
// of every Qt dialog and is kept up with Qt, while texts of our own would cover only
// the strings we listed and fall back to English for the rest. The suite's own texts
// stay Bokmål.

// The base name of Qt's translation that serves the language ("qtbase_nn"); empty for
// English, which needs none.
QString QtTranslationName(TLanguageType language);

// Installs Qt's translation of the language process-wide in place of the one before.
// A language whose translation is not installed shows Qt's texts in English. False
// when the language wanted one that could not be loaded.
bool ApplyQtTranslations(TLanguageType language);
