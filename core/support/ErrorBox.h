#pragma once

#include "core/support/LanguageUnit.h"

#include <QString>

#include <functional>

// The error box through which a core unit tells the user of an error that it handles
// itself (the data module's damaged recent-files list). The core shows no dialog of its
// own: the program body installs the programs' error box here (InstallDialogErrorBox,
// kit/program); until then an error goes to standard error.
using TErrorBoxHandler = std::function<void(const QString &caption, const QString &text, TLanguageType language)>;

void SetErrorBoxHandler(TErrorBoxHandler handler);
void ShowErrorBox(const QString &caption, const QString &text, TLanguageType language);
