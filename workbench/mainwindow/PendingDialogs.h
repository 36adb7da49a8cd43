#pragma once
// TEMPORARY stand-in for the show-box functions of the dialogs library; replaced by
// the real ones when they are on main. Never landed.

#include "core/support/LanguageUnit.h"

#include <QString>
#include <QStringList>

#include <functional>

enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

struct TPendingBox
{
    QString Kind;
    QString Caption;
    QString Message;
    int HelpContext;
};

// Answers of the boxes, in order; each box records itself.
struct TPendingAnswers
{
    QStringList Answers; // "Yes", "No", "Cancel", "Ok", "text:...", "index:N"
    QList<TPendingBox> Shown;
};
TPendingAnswers &PendingAnswers();

void ShowInfo(const QString &caption, const QString &message, TLanguageType language, int helpContext);
bool ShowConfirm(const QString &caption, const QString &message, TLanguageType language, int helpContext);
int ShowQuestion(const QString &caption, const QString &message, TLanguageType language, int helpContext);
void ShowError(const QString &caption, const QString &message, TLanguageType language, int helpContext);
void ShowFileError(const QString &caption, const QString &fileName, const QString &message, TLanguageType language,
                   int helpContext);
bool InputText(const QString &caption, const QString &message, QString &text, TLanguageType language, int helpContext);
bool SelectFromList(const QString &caption, const QString &message, QString &items, int &itemIndex,
                    TLanguageType language, int helpContext);
