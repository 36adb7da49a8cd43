#pragma once

#include "core/support/LanguageUnit.h"

#include <QString>

class TTranslatorClient;

// The boxes through which the programs show every message and ask for simple input.
// Each shows its dialog modally in the language (a language the dialog's table lacks
// leaves it in its design language) with the help topic of the help context (0 for
// none), and frees it before it returns. Tests answer them through ShowModalDialog.

void ShowInfo(const QString &caption, const QString &message, TLanguageType language, int helpContext = 0);
// True for OK.
bool ShowConfirm(const QString &caption, const QString &message, TLanguageType language, int helpContext = 0);
// mrYes, mrNo or mrCancel (also when the window is closed).
int ShowQuestion(const QString &caption, const QString &message, TLanguageType language, int helpContext = 0);
// The question with its first two buttons named by what they do (the first is the
// default) beside Cancel: mrYes for the first, mrNo for the second, mrCancel for Cancel
// (also when the window is closed).
int ShowActionQuestion(const QString &caption, const QString &message, const QString &firstAction,
                       const QString &secondAction, TLanguageType language, int helpContext = 0);
void ShowError(const QString &caption, const QString &message, TLanguageType language, int helpContext = 0);
// True for OK.
bool ShowWarning(const QString &caption, const QString &message, TLanguageType language, int helpContext = 0);
void ShowFileError(const QString &caption, const QString &fileName, const QString &message,
                   TLanguageType language, int helpContext = 0);

// The language of the component's translator; ltNone without one.
TLanguageType TranslatorLanguage(const TTranslatorClient &translator);
// The language the user reads: the main window's (a companion started with a language
// on its command line shows its window in it, whatever its settings say), else the base
// text level's; ltNone before either is there.
TLanguageType UserLanguage();

// The same boxes for a code of a translation component: the message is the text of
// the code, the caption the text of the code followed by "Title" (each the code in
// square brackets when the table lacks it), in the component's language.
bool ShowConfirmCode(const QString &code, const TTranslatorClient &translator, int helpContext = 0);
void ShowErrorCode(const QString &code, const TTranslatorClient &translator, int helpContext = 0);
bool ShowWarningCode(const QString &code, const TTranslatorClient &translator, int helpContext = 0);

// Asks for a line of text, starting from text. True for OK, and text receives what was
// typed; when cancelled, text keeps what it held.
bool InputText(const QString &caption, const QString &message, QString &text, TLanguageType language,
               int helpContext = 0);
// Shows a text of many lines to read. True for OK.
bool ShowMemo(const QString &caption, const QString &message, const QString &memoText, TLanguageType language,
              int helpContext = 0);
// Offers the items (one a line) with itemIndex selected (-1 for none). True for OK; then
// itemIndex receives the selection and itemsText the selected item's text (empty for
// none). When cancelled, both keep what they held.
bool SelectFromList(const QString &caption, const QString &message, QString &itemsText, int &itemIndex,
                    TLanguageType language, int helpContext = 0);
