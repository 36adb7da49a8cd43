#include "workbench/mainwindow/MainBaseFormUnit.h"

#include "platform/win/Application.h"
#include "platform/win/MessageBoxes.h"
#include "workbench/frames/RoCardFrameUnit.h"
#include "workbench/frames/StringGrid.h"

#include "ui_MainBaseFormUnit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QKeyEvent>
#include <QKeySequence>

// The window sees every key before its controls: the shortcuts of its commands hold
// everywhere in it, also where a control has a meaning of its own for the key (Shift+Ins
// in a memo makes a new comment while the clinician types), and the keys of the pages
// are handled here first.
bool TMainBaseForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this || widget != (QApplication::focusWidget() ? QApplication::focusWidget() : this))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (event->type() == QEvent::ShortcutOverride) {
        UpdateEditActions();
        // In a text field Ctrl+Del deletes the next word, as in every text field: the
        // field keeps the key.
        if (IsTextField(widget) && key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Delete)) {
            key->accept();
            return true;
        }
        // Not claimed by the control: the command's shortcut fires.
        if (!IsShortcutOfWindow(key))
            return false;
        key->ignore();
        return true;
    }
    // A command that fails on a key says why, and the key is spent.
    bool handled = true;
    Application().Guarded([this, key, &handled] { handled = FormKeyDown(key); });
    return handled;
}

// A character typed where no control takes it (no text has the focus, or the list of
// responses has it) would be lost without a sign: the clinician hears that it went
// nowhere.
void TMainBaseForm::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.front().isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        ErrorBeep();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool TMainBaseForm::IsShortcutOfWindow(QKeyEvent *event) const
{
    const QKeySequence pressed(event->keyCombination());
    const QList<QAction *> actions = findChildren<QAction *>();
    for (const QAction *action : actions)
        if (action->isEnabled() && action->shortcuts().contains(pressed))
            return true;
    return false;
}

bool TMainBaseForm::FormKeyDown(QKeyEvent *event)
{
    const bool ctrlOnly = event->modifiers() == Qt::ControlModifier;
    if (ctrlOnly && (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp)) {
        CyclePage(event->key() == Qt::Key_PageDown ? 1 : -1);
        return true;
    }
    return CardFrameKeyDown(event) || QuestionMarkKeyDown(event);
}

// The entry of the next response takes the focus when the move left a memo.
void TMainBaseForm::MoveFromEntry(bool inMemo, const std::function<void()> &move)
{
    const bool left = inMemo && LeaveResponseEntry();
    move();
    if (left)
        CardFrame->FocusEntry();
}

bool TMainBaseForm::IsTextField(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget)
           || qobject_cast<const QTextEdit *>(widget);
}

// The keys that move through the cards and responses of the scoring page, wherever
// the focus is on it, except in a combo box; in the controls that use a key for
// themselves the key stays theirs.
bool TMainBaseForm::CardFrameKeyDown(QKeyEvent *event)
{
    QWidget *focused = QApplication::focusWidget();
    if (!CardFrame || !FUi->DataShowScoringAction->isChecked() || qobject_cast<QComboBox *>(focused))
        return false;
    const bool inGrid = focused == CardFrame->DataGrid() || CardFrame->DataGrid()->isAncestorOf(focused);
    const bool inMemo = qobject_cast<QPlainTextEdit *>(focused) || qobject_cast<QTextEdit *>(focused);
    const bool inEdit = qobject_cast<QLineEdit *>(focused);
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    const bool ctrlOnly = modifiers == Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (!plain || inGrid)
            return false;
        MoveFromEntry(inMemo, [&] { event->key() == Qt::Key_PageUp ? CardFrame->PriorCard() : CardFrame->NextCard(); });
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!plain || inMemo || inEdit || inGrid)
            return false;
        event->key() == Qt::Key_Left ? CardFrame->PriorCard() : CardFrame->NextCard();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!((plain && !inMemo && !inGrid) || (ctrlOnly && (inMemo || inGrid))))
            return false;
        MoveFromEntry(inMemo, [&] {
            event->key() == Qt::Key_Up ? CardFrame->PriorResponse() : CardFrame->NextResponse();
        });
        return true;
    case Qt::Key_Insert:
        if (!ctrlOnly)
            return false;
        MoveFromEntry(inMemo, [this] { CardFrame->NextCard(); });
        FUi->ScoringNewResponseAction->trigger();
        SaveIfAutoSave();
        return true;
    default:
        return false;
    }
}
