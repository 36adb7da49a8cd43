#pragma once

#include <QString>

// The resource path of a translation table of the main program's dialogs
// (":/translations/<name>.tsv").
QString MainDialogsTable(const QString &name);

// The resource path of the about box's credits in the language of the three-letter
// code (":/credits/CreditsENU.rtf" ...).
QString MainDialogsCredits(const QString &languageCode);
