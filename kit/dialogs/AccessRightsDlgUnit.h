#pragma once

#include "kit/dialogs/ZERDialogFormUnit.h"

#include <QtGlobal>

class QPlainTextEdit;
class TBaseTranslator;
class TCustomTranslator;
class Tk4tUrlLabel;

// Tells the user at start-up that a folder of the program cannot be written: the
// folder and the system's text of the error, what must be done, and a mail link to
// the support address. Only Cancel closes it.
class TAccessRightsDlg : public TZERDialogForm
{
    Q_OBJECT

public:
    explicit TAccessRightsDlg(QWidget *owner = nullptr);
    ~TAccessRightsDlg() override;

    // Fills the error memo with the folder and the text of the Windows error code, in
    // the dialog's language. Without a process-wide base translator the dialog makes
    // its own for as long as it lives.
    void SetError(const QString &folder, quint32 code);

protected:
    void showEvent(QShowEvent *event) override;

private:
    TCustomTranslator *EnsureBaseTranslator();

    QPlainTextEdit *FErrorMemo;
    Tk4tUrlLabel *FSupportUrlLabel;
    TBaseTranslator *FOwnBaseTranslator = nullptr;
};

// The address of the maker's support, from the build's setting ZER_SUPPORT_MAIL.
QString SupportMailAddress();
