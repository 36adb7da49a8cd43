/*
 * Answers the message, question, input and list boxes without showing anything. Each call appends
 * a TPendingBox to PendingAnswers().Shown, then takes and removes the first queued answer, or
 * gives "Cancel" when none is queued. The language argument is ignored.
 */
#include "workbench/mainwindow/PendingDialogs.h"

TPendingAnswers &PendingAnswers()
{
    // This is a function-local static, so there is one answer queue and one record for the whole
    // program, created on first use.
    static TPendingAnswers answers;
    return answers;
}

static QString Next(const QString &kind, const QString &caption, const QString &message, int helpContext)
{
    PendingAnswers().Shown << TPendingBox{kind, caption, message, helpContext};
    return PendingAnswers().Answers.isEmpty() ? QStringLiteral("Cancel") : PendingAnswers().Answers.takeFirst();
}

void ShowInfo(const QString &caption, const QString &message, TLanguageType, int helpContext)
{
    Next("info", caption, message, helpContext);
}
bool ShowConfirm(const QString &caption, const QString &message, TLanguageType, int helpContext)
{
    // Any answer other than "Ok", including the default "Cancel", counts as a refusal.
    return Next("confirm", caption, message, helpContext) == "Ok";
}
int ShowQuestion(const QString &caption, const QString &message, TLanguageType, int helpContext)
{
    const QString a = Next("question", caption, message, helpContext);
    // A queued "Yes" gives mrYes (6); "Ok", any other text or an empty queue gives mrCancel (2).
    return a == "Yes" ? mrYes : a == "No" ? mrNo : mrCancel;
}
void ShowError(const QString &caption, const QString &message, TLanguageType, int helpContext)
{
    Next("error", caption, message, helpContext);
}
void ShowFileError(const QString &caption, const QString &fileName, const QString &message, TLanguageType,
                   int helpContext)
{
    Next("fileerror", caption, fileName + " | " + message, helpContext);
}
bool InputText(const QString &caption, const QString &message, QString &text, TLanguageType, int helpContext)
{
    const QString a = Next("input", caption, message, helpContext);
    if (!a.startsWith("text:"))
        return false;
    // For "text:abc", mid(5) leaves "abc" in text; any other answer leaves text untouched.
    text = a.mid(5);
    return true;
}
bool SelectFromList(const QString &caption, const QString &message, QString &items, int &itemIndex, TLanguageType,
                    int helpContext)
{
    const QString a = Next("list", caption, message + " | " + items, helpContext);
    if (!a.startsWith("index:"))
        return false;
    // For "index:3", toInt gives 3; text after the prefix that is not a number gives 0.
    itemIndex = a.mid(6).toInt();
    return true;
}
