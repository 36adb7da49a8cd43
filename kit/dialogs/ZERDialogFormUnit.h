#pragma once

#include "kit/dialogs/DialogFormUnit.h"

#include <memory>

class QFrame;

namespace Ui {
class TZERDialogForm;
}

// The program's large dialog: a plain panel along the left edge, a title over a
// bevel, a subtitle, a text with an image beside it, a second text, and under a
// bevel an information text with its image; the buttons OK and Cancel at the right.
// The derived dialogs add their controls to the text column and the information
// column.
class TZERDialogForm : public TDialogForm
{
    Q_OBJECT

public:
    explicit TZERDialogForm(QWidget *owner = nullptr,
                            const QString &designLanguage = QString::fromUtf8("Norsk (Bokmål)"));
    ~TZERDialogForm() override;

protected:
    Ui::TZERDialogForm &Form() const { return *FUi; }
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();

    std::unique_ptr<Ui::TZERDialogForm> FUi;
    QFrame *FSidePanel;
};
