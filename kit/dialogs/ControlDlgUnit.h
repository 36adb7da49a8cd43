#pragma once

#include "kit/dialogs/DialogFormUnit.h"

#include <memory>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace Ui {
class TControlDlg;
}

// A dialog of one input control under a message: the buttons OK and Cancel, Help
// only with a help context. The forms below make the control.
class TControlDlg : public TDialogForm
{
    Q_OBJECT

public:
    TControlDlg(const QString &caption, const QString &message, int helpContext, bool questionSound);
    ~TControlDlg() override;

    QWidget *Control() const { return FControl; }
    virtual QString GetText() const { return QString(); }
    virtual void SetText(const QString &text) { Q_UNUSED(text) }

protected:
    // Makes the control the dialog's own (parented to the form and active). A control
    // that fills the form takes the height the form gains.
    void SetControl(QWidget *control, bool fillsForm);
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();

    std::unique_ptr<Ui::TControlDlg> FUi;
    QWidget *FControl = nullptr;
};

// A single-line text.
class TTextDlg : public TControlDlg
{
    Q_OBJECT

public:
    TTextDlg(const QString &caption, const QString &message, int helpContext, bool questionSound);

    QString GetText() const override;
    void SetText(const QString &text) override;

private:
    QLineEdit *FEdit;
};

// A read-only text of many lines; it gives back no text.
class TMemoDlg : public TControlDlg
{
    Q_OBJECT

public:
    TMemoDlg(const QString &caption, const QString &message, int helpContext, bool questionSound);

    void SetText(const QString &text) override;

private:
    QPlainTextEdit *FMemo;
};

// A choice from a list: the text is the items, one a line, when set, and the selected
// item's text (empty without a selection) when read.
class TListDlg : public TControlDlg
{
    Q_OBJECT

public:
    TListDlg(const QString &caption, const QString &message, int helpContext, bool questionSound);

    QString GetText() const override;
    void SetText(const QString &text) override;
    // The selected item; -1 for none. An index outside the items clears the selection.
    int GetItemIndex() const;
    void SetItemIndex(int index);

private:
    QListWidget *FListBox;
};
