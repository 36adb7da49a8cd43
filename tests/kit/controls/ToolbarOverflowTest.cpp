/*
 * Tests ShowOverflowAsMenu on a toolbar too narrow for its content. The fixture builds a 200-pixel
 * page holding two 60-pixel buttons, a 20-pixel field, a button with a drop-down whose list fills
 * on opening, a separator and a menu-only button. It then shows the page and waits until it is
 * exposed. The tests check which widgets the toolbar hides and which entries the overflow menu
 * builds, read by emitting aboutToShow as an opening would. They also check that a command
 * triggered through the menu runs, and that widening the page brings every widget back.
 */
#include "kit/controls/ToolbarOverflow.h"

#include "tests/support/WindowWaits.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A page of 200 pixels with a toolbar of buttons of 60 pixels, too wide for it: two commands, a
// field, a command with a submenu whose list is filled as it opens, a separator and a
// submenu without a command of its own.
class ToolbarOverflow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixed width of 200 is set against 60+60+20+60+60 = 260 pixels of buttons and field
        // plus a separator, so items at the end must overflow.
        FPage.setFixedSize(200, 80);
        auto *layout = new QVBoxLayout(&FPage);
        FToolbar = new QToolBar(&FPage);
        FToolbar->setObjectName("PageToolbar");
        layout->addWidget(FToolbar);
        layout->addStretch();
        for (const char *name : {"Administrator", "Behavior"})
            AddButton(Command(name));
        auto *field = new QLineEdit;
        field->setObjectName("Field");
        field->setFixedWidth(20);
        FToolbar->addWidget(field);
        QMenu *newMenu = AddButton(Command("New Response"), {Command("New Comment")});
        // The extra entry is added only while the menu holds its single starting entry, so
        // repeated openings do not add it twice. FListsFilled counts every opening.
        QObject::connect(newMenu, &QMenu::aboutToShow, newMenu, [this, newMenu] {
            ++FListsFilled;
            if (newMenu->actions().size() == 1)
                newMenu->addAction(Command("Bat [W F A P]"));
        });
        FToolbar->addSeparator();
        // A button without a command gets an empty name from AddButton, so it is named here to be
        // found in the hidden list.
        AddButton(nullptr, {Command("Move Scoring Up")})->parentWidget()->setObjectName("MoveSubmenuItem");
        ShowOverflowAsMenu(FToolbar);
        FPage.show();
        // The tests inspect widget visibility, so each one starts only after the page is exposed.
        ASSERT_TRUE(ZerTest::WaitForWindowExposed(&FPage));
    }

    QAction *Command(const char *caption)
    {
        auto *action = new QAction(QString::fromLatin1(caption), &FPage);
        // Each trigger appends the action's caption to FRun, giving the tests a log of what ran.
        QObject::connect(action, &QAction::triggered, action, [this, action] { FRun << action->text(); });
        return action;
    }

    QMenu *AddButton(QAction *command, const QList<QAction *> &entries = {})
    {
        auto *button = new QToolButton(FToolbar);
        button->setFixedWidth(60);
        // The name is the caption without spaces plus "Item". For example, "New Response" becomes
        // NewResponseItem.
        button->setObjectName(command ? command->text().remove(u' ') + "Item" : QString());
        if (command)
            button->setDefaultAction(command);
        else
            button->setText("Move");
        if (entries.isEmpty()) {
            FToolbar->addWidget(button);
            return nullptr;
        }
        auto *menu = new QMenu(button);
        menu->addActions(entries);
        button->setMenu(menu);
        // With a command, a click runs it and the arrow opens the menu. Without one, any click
        // opens the menu.
        button->setPopupMode(command ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
        FToolbar->addWidget(button);
        return menu;
    }

    // The overflow's entries as it opens, a submenu as "Caption: entries".
    static QStringList Entries(QMenu *menu)
    {
        // Emitting aboutToShow runs the handlers that fill lists, without opening the menu.
        // Submenus are read recursively.
        emit menu->aboutToShow();
        QStringList entries;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                entries << "-";
            else if (action->menu())
                entries << action->text() + ": " + Entries(action->menu()).join(", ");
            else
                entries << action->text();
        }
        return entries;
    }

    QWidget FPage;
    QToolBar *FToolbar = nullptr;
    QStringList FRun;
    int FListsFilled = 0;
};

} // namespace

TEST_F(ToolbarOverflow, TheOverflowButtonOffersTheCommandsThatDoNotFit)
{
    QToolButton *overflow = OverflowButton(FToolbar);
    ASSERT_NE(overflow, nullptr);
    ASSERT_TRUE(overflow->isVisible()) << "the toolbar does not fit";
    QStringList hidden;
    for (QAction *action : FToolbar->actions()) {
        if (QWidget *widget = FToolbar->widgetForAction(action); !action->isSeparator() && !widget->isVisible())
            hidden << widget->objectName();
    }
    // Separators are skipped, and only the New Response and Move buttons are expected to be
    // hidden.
    EXPECT_EQ(hidden, QStringList({"NewResponseItem", "MoveSubmenuItem"}));

    // The New Response entry is expected to repeat its own command, then a separator, then its
    // menu's entries, including the one added on opening.
    EXPECT_EQ(Entries(OverflowMenu(FToolbar)),
              QStringList({"New Response: New Response, -, New Comment, Bat [W F A P]", "-", "Move: Move Scoring Up"}));
    // Reading the overflow menu is expected to have run the button menu's filling handler exactly
    // once.
    EXPECT_EQ(FListsFilled, 1) << "the button's list is filled as its own menu fills it";

    QMenu *menu = OverflowMenu(FToolbar);
    emit menu->aboutToShow();
    QMenu *newMenu = menu->actions().at(0)->menu();
    emit newMenu->aboutToShow();
    // The submenu's first entry is the button's command, and triggering it must log "New
    // Response".
    newMenu->actions().at(0)->trigger();
    EXPECT_EQ(FRun, QStringList({"New Response"}));
}

TEST_F(ToolbarOverflow, AClickOnTheOverflowButtonOpensItsMenu)
{
    QToolButton *overflow = OverflowButton(FToolbar);
    QMenu *menu = OverflowMenu(FToolbar);
    bool opened = false;
    QObject::connect(menu, &QMenu::aboutToShow, menu, [&] {
        opened = true;
        // Closing is queued so the click returns from the menu's popup instead of waiting there
        // for the test.
        QMetaObject::invokeMethod(menu, &QMenu::close, Qt::QueuedConnection);
    });
    QTest::mouseClick(overflow, Qt::LeftButton);
    EXPECT_TRUE(opened);
    // Once the menu has closed, the overflow button must not stay checked.
    EXPECT_FALSE(overflow->isChecked());
}

TEST_F(ToolbarOverflow, AWideEnoughPageShowsEverythingOnTheToolbar)
{
    // The layout is activated and events are processed so the toolbar lays out at the new width
    // before visibility is read.
    FPage.setFixedSize(1200, 80);
    FPage.layout()->activate();
    QApplication::processEvents();
    EXPECT_FALSE(OverflowButton(FToolbar)->isVisible());
    for (QAction *action : FToolbar->actions()) {
        if (QWidget *widget = FToolbar->widgetForAction(action)) {
            EXPECT_TRUE(widget->isVisible()) << qPrintable(widget->objectName());
        }
    }
}
