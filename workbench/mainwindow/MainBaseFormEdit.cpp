/*
 * Lets the window's Cut, Copy, Paste, Delete and Select All commands act on the line or plain text
 * edit that has the focus. TTextTarget classifies the focused widget. UpdateEditActions derives
 * each command's enabled state from that widget and the clipboard, and RunEditAction carries out a
 * command and then refreshes those states. BindEditActions keeps the states current by following
 * focus changes, and selection changes in the focused field.
 */
#include "workbench/mainwindow/MainBaseFormUnit.h"

#include "ui_MainBaseFormUnit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>

namespace {

// What the standard edit commands can do in the text field that has the focus.
struct TTextTarget
{
    // QLineEdit and QPlainTextEdit are unrelated classes, so at most one of these two pointers is
    // set.
    QLineEdit *Edit = nullptr;
    QPlainTextEdit *Memo = nullptr;

    explicit TTextTarget(QWidget *focused)
        : Edit(qobject_cast<QLineEdit *>(focused)), Memo(qobject_cast<QPlainTextEdit *>(focused))
    {
    }
    bool Exists() const { return Edit || Memo; }
    // True only when the focused field accepts typing.
    bool Editable() const { return (Edit && !Edit->isReadOnly()) || (Memo && !Memo->isReadOnly()); }
    bool HasSelection() const
    {
        return (Edit && Edit->hasSelectedText()) || (Memo && Memo->textCursor().hasSelection());
    }
    // A plain text edit counts as having text when its document is not empty.
    bool HasText() const { return (Edit && !Edit->text().isEmpty()) || (Memo && !Memo->document()->isEmpty()); }
};

bool ClipboardHasText()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    // A clipboard without mime data counts as having no text.
    return data && data->hasText();
}

} // namespace

// The standard edit commands act on the text field that has the focus, and are enabled
// only where they can act: so Del and the other keys reach the field otherwise.
void TMainBaseForm::BindEditActions()
{
    const THandler handlers[] = {
        {FUi->EditCutAction, [this] { RunEditAction(TEditCommand::Cut); }},
        {FUi->EditCopyAction, [this] { RunEditAction(TEditCommand::Copy); }},
        {FUi->EditPasteAction, [this] { RunEditAction(TEditCommand::Paste); }},
        {FUi->EditDeleteAction, [this] { RunEditAction(TEditCommand::Delete); }},
        {FUi->EditSelectAllAction, [this] { RunEditAction(TEditCommand::SelectAll); }},
    };
    BindHandlers(handlers);
    // On each focus change, the selection connection to the field that lost the focus is dropped
    // and a new one is made to the field that now has it, so the states follow selection only in
    // the focused field.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        disconnect(FEditSelection);
        if (auto *edit = qobject_cast<QLineEdit *>(now))
            FEditSelection = connect(edit, &QLineEdit::selectionChanged, this, &TMainBaseForm::UpdateEditActions);
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(now))
            FEditSelection = connect(memo, &QPlainTextEdit::selectionChanged, this, &TMainBaseForm::UpdateEditActions);
        UpdateEditActions();
    });
    // Sets the states once for whatever has the focus at binding time.
    UpdateEditActions();
}

void TMainBaseForm::UpdateEditActions()
{
    const TTextTarget target(QApplication::focusWidget());
    TEditCommandStates &states = FCommandState.Edit;
    // Cut and Delete need an editable field with a selection, while Copy works in read-only fields
    // too: a read-only line edit with a selection enables Copy but not Cut.
    states.Cut = target.Editable() && target.HasSelection();
    states.Copy = target.HasSelection();
    // Paste needs an editable field and text on the clipboard.
    states.Paste = target.Editable() && ClipboardHasText();
    states.Delete = target.Editable() && target.HasSelection();
    states.SelectAll = target.Exists() && target.HasText();
    UpdateCommandStates();
}

void TMainBaseForm::RunEditAction(TEditCommand command)
{
    const TTextTarget target(QApplication::focusWidget());
    // Without a focused text field, the command does nothing.
    if (!target.Exists())
        return;
    switch (command) {
    case TEditCommand::Cut:
        // The line edit is used when there is one; otherwise Exists guarantees the memo.
        target.Edit ? target.Edit->cut() : target.Memo->cut();
        break;
    case TEditCommand::Copy:
        target.Edit ? target.Edit->copy() : target.Memo->copy();
        break;
    case TEditCommand::Paste:
        target.Edit ? target.Edit->paste() : target.Memo->paste();
        break;
    case TEditCommand::Delete:
        // QLineEdit::del removes the selection, or the character to the right of the cursor; for
        // the memo, only the selected text is removed.
        target.Edit ? target.Edit->del() : target.Memo->textCursor().removeSelectedText();
        break;
    case TEditCommand::SelectAll:
        target.Edit ? target.Edit->selectAll() : target.Memo->selectAll();
        break;
    }
    // Text or selection may have changed, so the states are refreshed.
    UpdateEditActions();
}
