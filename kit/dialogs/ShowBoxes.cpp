/*
 * Implements the modal message and input boxes as thin wrappers: each builds one stack dialog of
 * the matching kind, runs it in the requested language and turns the modal result into a bool, an
 * int or updated in-out arguments. The Code variants look up message and caption through a
 * translation component and take their language from it. UserLanguage resolves the language from
 * the main window's translator, else from the shared base level. Because each dialog lives on the
 * stack, it is destroyed as its function returns.
 */
#include "kit/dialogs/ShowBoxes.h"

#include "core/support/CustomTranslatorUnit.h"
#include "platform/translator/Translator.h"
#include "platform/win/Application.h"
#include "platform/win/ModalDialogs.h"
#include "kit/dialogs/CommonDlgUnit.h"
#include "kit/dialogs/ControlDlgUnit.h"

namespace {

// The caption key is the message code with "Title" appended, e.g. "FileNotSaved" becomes
// "FileNotSavedTitle".
QString CodeTitle(const QString &code, const TTranslatorClient &translator)
{
    return translator.GetText(code + QStringLiteral("Title"));
}

} // namespace

TLanguageType TranslatorLanguage(const TTranslatorClient &translator)
{
    // A client with no server has no language, so its boxes get ltNone.
    return translator.Server() ? LanguageTypeFromName(translator.Server()->Language()) : ltNone;
}

TLanguageType UserLanguage()
{
    const QWidget *window = Application().MainForm;
    // Only a direct child of the main form named "Translator" counts; a deeper translator or a
    // missing main form falls through to the base level.
    const auto *translator =
        window ? window->findChild<TTranslator *>(QStringLiteral("Translator"), Qt::FindDirectChildrenOnly) : nullptr;
    if (translator)
        return LanguageTypeFromName(translator->Language());
    const TCustomTranslator *base = SharedTranslator(TTextLevel::Base);
    // ltNone while neither the main window's translator nor a shared base translator exists.
    return base ? base->LanguageType() : ltNone;
}

void ShowInfo(const QString &caption, const QString &message, TLanguageType language, int helpContext)
{
    TInfoDlg dialog(caption, message, helpContext, false);
    dialog.ExecuteInLanguage(language);
}

bool ShowConfirm(const QString &caption, const QString &message, TLanguageType language, int helpContext)
{
    TConfirmDlg dialog(caption, message, helpContext, false);
    // Only mrOk gives true; any other modal result gives false.
    return dialog.ExecuteInLanguage(language) == mrOk;
}

int ShowQuestion(const QString &caption, const QString &message, TLanguageType language, int helpContext)
{
    TQuestionDlg dialog(caption, message, helpContext, true);
    return dialog.ExecuteInLanguage(language);
}

int ShowActionQuestion(const QString &caption, const QString &message, const QString &firstAction,
                       const QString &secondAction, TLanguageType language, int helpContext)
{
    TQuestionDlg dialog(caption, message, helpContext, true);
    // The language is set first and the answer names after it, and ShowModal runs directly instead
    // of ExecuteInLanguage, so the caller's names are the last labels put on the buttons.
    dialog.SetLanguage(language);
    dialog.NameAnswers(firstAction, secondAction);
    return dialog.ShowModal();
}

void ShowError(const QString &caption, const QString &message, TLanguageType language, int helpContext)
{
    TErrorDlg dialog(caption, message, helpContext, true);
    dialog.ExecuteInLanguage(language);
}

bool ShowWarning(const QString &caption, const QString &message, TLanguageType language, int helpContext)
{
    TWarningDlg dialog(caption, message, helpContext, true);
    return dialog.ExecuteInLanguage(language) == mrOk;
}

void ShowFileError(const QString &caption, const QString &fileName, const QString &message,
                   TLanguageType language, int helpContext)
{
    TFileErrorDlg dialog(caption, fileName, message, helpContext, true);
    dialog.ExecuteInLanguage(language);
}

bool ShowConfirmCode(const QString &code, const TTranslatorClient &translator, int helpContext)
{
    // The language comes from the same translator that supplies the texts, so caption, message and
    // dialog buttons agree.
    return ShowConfirm(CodeTitle(code, translator), translator.GetText(code), TranslatorLanguage(translator),
                       helpContext);
}

void ShowErrorCode(const QString &code, const TTranslatorClient &translator, int helpContext)
{
    ShowError(CodeTitle(code, translator), translator.GetText(code), TranslatorLanguage(translator), helpContext);
}

bool ShowWarningCode(const QString &code, const TTranslatorClient &translator, int helpContext)
{
    return ShowWarning(CodeTitle(code, translator), translator.GetText(code), TranslatorLanguage(translator),
                       helpContext);
}

bool InputText(const QString &caption, const QString &message, QString &text, TLanguageType language,
               int helpContext)
{
    TTextDlg dialog(caption, message, helpContext, false);
    // The dialog starts from the caller's text; on any result but mrOk the reference is left as it
    // was.
    dialog.SetText(text);
    if (dialog.ExecuteInLanguage(language) != mrOk)
        return false;
    // Written back only after OK.
    text = dialog.GetText();
    return true;
}

bool ShowMemo(const QString &caption, const QString &message, const QString &memoText, TLanguageType language,
              int helpContext)
{
    TMemoDlg dialog(caption, message, helpContext, false);
    dialog.SetText(memoText);
    return dialog.ExecuteInLanguage(language) == mrOk;
}

bool SelectFromList(const QString &caption, const QString &message, QString &itemsText, int &itemIndex,
                    TLanguageType language, int helpContext)
{
    TListDlg dialog(caption, message, helpContext, false);
    // The items arrive as one text, one item a line, and the index picks among them; -1 selects
    // none.
    dialog.SetText(itemsText);
    dialog.SetItemIndex(itemIndex);
    if (dialog.ExecuteInLanguage(language) != mrOk)
        return false;
    // Both outputs are read back only after OK, the index first, then the text, which now holds
    // the selected item rather than the whole list.
    itemIndex = dialog.GetItemIndex();
    itemsText = dialog.GetText();
    return true;
}
