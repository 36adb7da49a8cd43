#pragma once

#include "kit/dialogs/DialogFormUnit.h"

#include <memory>

class QLabel;

namespace Ui {
class TCommonDlg;
class TFileDlg;
}

// A message box: an icon and a message above a centred button row, without Help.
// When shown, the form widens so that the message's longest word fits on one line and
// grows by the lines the message takes.
class TCommonDlg : public TDialogForm
{
    Q_OBJECT

public:
    TCommonDlg(const QString &caption, const QString &message, int helpContext);
    ~TCommonDlg() override;

    // The icon's name: "DLG_INFOICON", "DLG_QUESTIONICON", "DLG_STOPICON",
    // "DLG_WARNINGICON" or "DLG_FILEERRORICON"; empty before one is set.
    QString IconName() const { return FIconName; }

protected:
    // Shows the desktop style's standard icon for the name.
    void SetIcon(const QString &name);
    QLabel *MessageLabel() const;
    // Puts a panel above the message.
    void InsertAboveMessage(QWidget *panel);
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();

    std::unique_ptr<Ui::TCommonDlg> FUi;
    QString FIconName;
};

// Information: OK only.
class TInfoDlg : public TCommonDlg
{
    Q_OBJECT

public:
    TInfoDlg(const QString &caption, const QString &message, int helpContext, bool sound);
};

// Confirmation: OK and Cancel.
class TConfirmDlg : public TCommonDlg
{
    Q_OBJECT

public:
    TConfirmDlg(const QString &caption, const QString &message, int helpContext, bool sound);
};

// Question: Yes, No and Cancel.
class TQuestionDlg : public TCommonDlg
{
    Q_OBJECT

public:
    TQuestionDlg(const QString &caption, const QString &message, int helpContext, bool sound);

    // Names the Yes and No buttons by what they do; they keep their modal results. A
    // language switch gives them the table's captions again: name them after it.
    void NameAnswers(const QString &yesCaption, const QString &noCaption);
};

// An error: OK only.
class TErrorDlg : public TInfoDlg
{
    Q_OBJECT

public:
    TErrorDlg(const QString &caption, const QString &message, int helpContext, bool sound);
};

// A warning: OK and Cancel.
class TWarningDlg : public TConfirmDlg
{
    Q_OBJECT

public:
    TWarningDlg(const QString &caption, const QString &message, int helpContext, bool sound);
};

// A message about an operation on a file: the file name (shortened to the label's
// width) between "Operation on file:" and "returned the following message:", then the
// message; with the Help button when it has a help context.
class TFileDlg : public TCommonDlg
{
    Q_OBJECT

public:
    TFileDlg(const QString &caption, const QString &fileName, const QString &message, int helpContext);
    ~TFileDlg() override;

private:
    std::unique_ptr<Ui::TFileDlg> FFileUi;
};

// A file error: OK and Cancel.
class TFileErrorDlg : public TFileDlg
{
    Q_OBJECT

public:
    TFileErrorDlg(const QString &caption, const QString &fileName, const QString &message, int helpContext,
                  bool sound);
};
