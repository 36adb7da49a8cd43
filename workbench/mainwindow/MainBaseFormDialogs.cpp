/*
 * Wraps the window's message, question, input and list boxes. Each wrapper translates caption and
 * message codes through Text and passes them on with MessageLanguage. QuestionBox,
 * ActionQuestionBox, ConfirmBox and FileErrorBox take their message as already-translated text,
 * while ErrorBox, WarningBox and MemoBox translate a message code themselves. QuestionAnswer turns
 * the modal result into a Yes, No or Cancel answer.
 */
#include "workbench/mainwindow/MainBaseFormUnit.h"

#include "core/bin/BinUnit.h"
#include "kit/dialogs/SaveBoxes.h"
#include "kit/dialogs/ShowBoxes.h"
#include "platform/win/ModalDialogs.h"

TLanguageType TMainBaseForm::MessageLanguage() const
{
    // Without a Bin, the boxes fall back to US English.
    return Bin() ? Bin()->LanguageType() : ltEnglishUS;
}

TMainBaseForm::TQuestionAnswer TMainBaseForm::QuestionAnswer(int modalResult)
{
    switch (modalResult) {
    case mrYes:
        return TQuestionAnswer::Yes;
    case mrNo:
        return TQuestionAnswer::No;
    // Any result other than Yes or No, such as a closed box, counts as Cancel.
    default:
        return TQuestionAnswer::Cancel;
    }
}

TMainBaseForm::TQuestionAnswer TMainBaseForm::QuestionBox(const QString &captionCode, const QString &message,
                                                          int helpContext)
{
    return QuestionAnswer(ShowQuestion(Text(captionCode), message, MessageLanguage(), helpContext));
}

TMainBaseForm::TQuestionAnswer TMainBaseForm::ActionQuestionBox(const QString &captionCode, const QString &message,
                                                                const QString &yesCode, const QString &noCode,
                                                                int helpContext)
{
    return QuestionAnswer(
        ShowActionQuestion(Text(captionCode), message, Text(yesCode), Text(noCode), MessageLanguage(), helpContext));
}

bool TMainBaseForm::ConfirmBox(const QString &captionCode, const QString &message, int helpContext)
{
    return ShowConfirm(Text(captionCode), message, MessageLanguage(), helpContext);
}

void TMainBaseForm::FileErrorBox(const QString &fileName, const QString &message, int helpContext)
{
    ShowFileError(Text(QStringLiteral("FileErrorTitle")), fileName, message, MessageLanguage(), helpContext);
}

void TMainBaseForm::FileSaveErrorBox(const QString &fileName, const QString &message)
{
    ShowSaveError(fileName, message, MessageLanguage());
}

bool TMainBaseForm::SaveOrTell(const QString &wayOutCode, const std::function<void()> &save)
{
    // Returns what RunSave reports, with the way-out text translated from its code.
    return RunSave(MessageLanguage(), Text(wayOutCode), save);
}

bool TMainBaseForm::InputTextBox(const QString &captionCode, const QString &promptCode, QString &text,
                                 int helpContext)
{
    return InputText(Text(captionCode), Text(promptCode), text, MessageLanguage(), helpContext);
}

void TMainBaseForm::ErrorBox(const QString &captionCode, const QString &messageCode, int helpContext)
{
    ShowError(Text(captionCode), Text(messageCode), MessageLanguage(), helpContext);
}

bool TMainBaseForm::WarningBox(const QString &captionCode, const QString &messageCode, int helpContext)
{
    return ShowWarning(Text(captionCode), Text(messageCode), MessageLanguage(), helpContext);
}

bool TMainBaseForm::MemoBox(const QString &captionCode, const QString &messageCode, const QString &memoText,
                            int helpContext)
{
    return ShowMemo(Text(captionCode), Text(messageCode), memoText, MessageLanguage(), helpContext);
}

bool TMainBaseForm::SelectFromListBox(const QString &captionCode, const QString &messageCode, const QString &items,
                                      int &index, int helpContext)
{
    // SelectFromList gets a local copy, so the caller's items string is never changed; index goes
    // in and comes back out.
    QString itemsText = items;
    return SelectFromList(Text(captionCode), Text(messageCode), itemsText, index, MessageLanguage(), helpContext);
}
