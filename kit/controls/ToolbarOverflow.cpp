#include "kit/controls/ToolbarOverflow.h"

#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {

// A button's submenu in the overflow: its command first, then its entries; a list that
// its own menu fills as it opens is filled the same way.
void AddButtonMenu(QMenu *overflow, QToolButton *button)
{
    QMenu *inner = button->menu();
    QMenu *submenu = overflow->addMenu(button->text());
    submenu->setObjectName(button->objectName());
    submenu->menuAction()->setEnabled(button->isEnabled());
    QObject::connect(submenu, &QMenu::aboutToShow, submenu, [submenu, button, inner] {
        submenu->clear();
        emit inner->aboutToShow();
        if (QAction *command = button->defaultAction()) {
            submenu->addAction(command);
            submenu->addSeparator();
        }
        submenu->addActions(inner->actions());
    });
}

// The entries that the toolbar's layout has hidden for want of room, in their order and
// groups. Fields (combo boxes, edits) are not commands and stay on the toolbar.
void FillOverflowMenu(QMenu *overflow, const QToolBar *toolbar)
{
    overflow->clear();
    qDeleteAll(overflow->findChildren<QMenu *>(Qt::FindDirectChildrenOnly));
    bool separatorDue = false;
    for (QAction *action : toolbar->actions()) {
        if (action->isSeparator()) {
            separatorDue = !overflow->isEmpty();
            continue;
        }
        auto *button = qobject_cast<QToolButton *>(toolbar->widgetForAction(action));
        if (!action->isVisible() || !button || button->isVisibleTo(toolbar))
            continue;
        if (separatorDue)
            overflow->addSeparator();
        separatorDue = false;
        if (button->menu())
            AddButtonMenu(overflow, button);
        else if (button->defaultAction())
            overflow->addAction(button->defaultAction());
    }
}

} // namespace

// The "»" button is the toolbar's private child of this name (QToolBarLayout's extension),
// checked against Qt 6.4.2. On an upgrade, check that the child still has this name and
// class and still shows only while entries do not fit: the tests of ToolbarOverflow
// (tests/kit/controls) fail when it is gone.
QToolButton *OverflowButton(const QToolBar *toolbar)
{
    return toolbar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"), Qt::FindDirectChildrenOnly);
}

QMenu *OverflowMenu(const QToolBar *toolbar)
{
    QToolButton *button = OverflowButton(toolbar);
    return button ? button->menu() : nullptr;
}

void ShowOverflowAsMenu(QToolBar *toolbar)
{
    QToolButton *button = OverflowButton(toolbar);
    if (!button)
        return;
    // The toolbar's own answer to a click is to unfold, which only a main window shows.
    QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
    button->setCheckable(false);
    auto *menu = new QMenu(button);
    menu->setObjectName(toolbar->objectName() + QStringLiteral("Overflow"));
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, toolbar] { FillOverflowMenu(menu, toolbar); });
}
