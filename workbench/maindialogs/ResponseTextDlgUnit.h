#pragma once

#include "kit/dialogs/DialogFormUnit.h"

#include <memory>

class QKeyEvent;
class QLineEdit;
class TTextListBox;
class TVintrelControl;

namespace Ui {
class TResponseTextDlg;
}

// What the response-text dialog offers: an administrator's statement or a description
// of the person's behaviour.
enum TResponseTextKind { rtkAdministrator, rtkBehavior };

// Inserts a formatted text into a response: one page per kind, of which only the
// chosen one is shown, each with a free text and a list of standard texts. The owner
// formats the chosen Text ("[-%s]" for a statement, "(%s)" for a behaviour).
class TResponseTextDlg : public TDialogForm
{
    Q_OBJECT

public:
    explicit TResponseTextDlg(QWidget *owner = nullptr);
    ~TResponseTextDlg() override;

    TResponseTextKind Kind() const { return FKind; }
    // Shows the kind's page alone and selects its first standard text.
    void SetKind(TResponseTextKind kind);

    // The free text when "Free text" is checked on the shown page, else the selected
    // standard text (empty when none is selected).
    QString Text() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The controls of one page.
    struct TPage
    {
        QWidget *Sheet;
        QLineEdit *FreeEdit;
        TTextListBox *ListBox;
        TVintrelControl *FreeSelectControl;
        TVintrelControl *StandardSelectControl;
    };

    const TPage &ShownPage() const;
    void BindPage(const TPage &page);
    bool FormKeyDown(QKeyEvent &event);

    std::unique_ptr<Ui::TResponseTextDlg> FUi;
    TPage FAdminPage;
    TPage FBehaviorPage;
    TResponseTextKind FKind = rtkAdministrator;
};
