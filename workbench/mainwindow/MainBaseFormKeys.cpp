#include "workbench/mainwindow/MainBaseFormUnit.h"

#include <QAction>
#include <QApplication>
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
        // Not claimed by the control: the command's shortcut fires.
        if (!IsShortcutOfWindow(key))
            return false;
        key->ignore();
        return true;
    }
    return FormKeyDown(key);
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
    return false;
}
