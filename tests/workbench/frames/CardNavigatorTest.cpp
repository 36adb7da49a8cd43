#include "workbench/frames/CardNavigator.h"

#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A navigator on screen that counts its card changes.
struct TNavigatorFixture
{
    TCardNavigator Navigator;
    int Changes = 0;

    TNavigatorFixture()
    {
        // Each call checks that the sender is the navigator itself, so a report passed on with
        // another sender fails here.
        Navigator.OnCardChange = [this](QObject *sender) {
            EXPECT_EQ(sender, &Navigator);
            ++Changes;
        };
        Navigator.show();
    }

    QToolButton *Button(const char *name) const
    {
        auto *button = Navigator.findChild<QToolButton *>(name);
        // EXPECT_NE is used because gtest's ASSERT macros work only in functions returning void.
        // The name is streamed so a failure says which child was not found.
        EXPECT_NE(button, nullptr) << name;
        return button;
    }

    QString Numeral() const { return Navigator.findChild<QLabel *>("CardText")->text(); }

    // Back, Forward, First, Last enabled, as a text such as "+-+-".
    QString ArrowStates() const
    {
        QString states;
        for (const char *name : {"BackButton", "ForwardButton", "FirstButton", "LastButton"})
            states += Button(name)->isEnabled() ? u'+' : u'-';
        return states;
    }

    void Click(const char *name) { QTest::mouseClick(Button(name), Qt::LeftButton); }
};

TEST(CardNavigator, StartsWithoutACardAndEveryButtonEnabled)
{
    TNavigatorFixture fixture;
    EXPECT_EQ(fixture.Navigator.Card(), TCards::O);
    EXPECT_EQ(fixture.Navigator.CardNo(), 0);
    EXPECT_EQ(fixture.Navigator.CardStr(), "");
    EXPECT_EQ(fixture.Numeral(), "");
    EXPECT_EQ(fixture.ArrowStates(), "++++");
    EXPECT_TRUE(fixture.Button("SelectButton")->isEnabled());
    EXPECT_EQ(fixture.Changes, 0);
}

TEST(CardNavigator, EveryWriteShowsTheCardSetsTheButtonsAndFires)
{
    struct TCase
    {
        std::function<void(TCardNavigator &)> Write;
        TCards Card;
        const char *Numeral;
        const char *Arrows;
    };
    const TCase cases[] = {
        {[](TCardNavigator &n) { n.SetCard(TCards::I); }, TCards::I, "I", "-+-+"},
        {[](TCardNavigator &n) { n.SetCard(TCards::I); }, TCards::I, "I", "-+-+"}, // the same again
        {[](TCardNavigator &n) { n.SetCardNo(10); }, TCards::X, "X", "+-+-"},
        {[](TCardNavigator &n) { n.SetCardStr("VII"); }, TCards::VII, "VII", "++++"},
        {[](TCardNavigator &n) { n.SetCardNo(11); }, TCards::O, "", "++++"},
        {[](TCardNavigator &n) { n.SetCardStr("IV"); }, TCards::IV, "IV", "++++"},
        {[](TCardNavigator &n) { n.SetCardStr(""); }, TCards::O, "", "++++"},
        {[](TCardNavigator &n) { n.SetCardStr("XI"); }, TCards::O, "", "++++"},
        {[](TCardNavigator &n) { n.SetCardStr("ix"); }, TCards::O, "", "++++"},
    };
    TNavigatorFixture fixture;
    int expectedChanges = 0;
    for (const TCase &c : cases) {
        c.Write(fixture.Navigator);
        EXPECT_EQ(fixture.Navigator.Card(), c.Card) << c.Numeral;
        EXPECT_EQ(fixture.Navigator.CardStr(), c.Numeral);
        EXPECT_EQ(fixture.Numeral(), c.Numeral);
        EXPECT_EQ(fixture.ArrowStates(), c.Arrows) << c.Numeral;
        EXPECT_TRUE(fixture.Button("SelectButton")->isEnabled());
        // The pre-increment raises the expected count by one per case, so a write that fires zero
        // times or twice fails on that row.
        EXPECT_EQ(fixture.Changes, ++expectedChanges);
    }
}

TEST(CardNavigator, NextAndPriorWrapAround)
{
    struct TCase
    {
        TCards From;
        TCards Next;
        TCards Prior;
    };
    const TCase cases[] = {
        {TCards::O, TCards::I, TCards::X},
        {TCards::I, TCards::II, TCards::X},
        {TCards::V, TCards::VI, TCards::IV},
        {TCards::X, TCards::I, TCards::IX},
    };
    for (const TCase &c : cases) {
        TNavigatorFixture fixture;
        fixture.Navigator.SetCard(c.From);
        fixture.Navigator.NextCard();
        EXPECT_EQ(fixture.Navigator.Card(), c.Next);
        fixture.Navigator.SetCard(c.From);
        fixture.Navigator.PriorCard();
        EXPECT_EQ(fixture.Navigator.Card(), c.Prior);
        // Each fixture sees four writes: two SetCard calls and two steps. This holds even for From
        // O, which shows that SetCard(O) on a fresh navigator still fires.
        EXPECT_EQ(fixture.Changes, 4);
    }
}

TEST(CardNavigator, TheButtonsStepWithinITillX)
{
    struct TCase
    {
        TCards From;
        const char *Button;
        TCards To;
    };
    const TCase cases[] = {
        {TCards::O, "BackButton", TCards::I},     {TCards::O, "ForwardButton", TCards::I},
        {TCards::V, "BackButton", TCards::IV},    {TCards::V, "ForwardButton", TCards::VI},
        {TCards::V, "FirstButton", TCards::I},    {TCards::V, "LastButton", TCards::X},
        {TCards::II, "BackButton", TCards::I},    {TCards::IX, "ForwardButton", TCards::X},
        {TCards::I, "BackButton", TCards::I},     {TCards::I, "FirstButton", TCards::I},
        {TCards::X, "ForwardButton", TCards::X},  {TCards::X, "LastButton", TCards::X},
    };
    for (const TCase &c : cases) {
        TNavigatorFixture fixture;
        fixture.Navigator.SetCard(c.From);
        fixture.Click(c.Button);
        // The button name and the start card are streamed so a failure names its row.
        EXPECT_EQ(fixture.Navigator.Card(), c.To) << c.Button << " from " << int(c.From);
    }
}

TEST(CardNavigator, TheMenuListsTheTenCardsBelowTheSelectButton)
{
    TNavigatorFixture fixture;
    // Moving the navigator away from the origin keeps the expected menu position from matching a
    // menu left at (0,0).
    fixture.Navigator.move(40, 30);
    QMenu *menu = fixture.Navigator.CardMenu();
    QStringList captions;
    for (const QAction *item : menu->actions())
        captions << item->text();
    EXPECT_EQ(captions, QStringList({"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"}));

    fixture.Click("SelectButton");
    ASSERT_TRUE(menu->isVisible());
    QToolButton *select = fixture.Button("SelectButton");
    // The menu's left edge lines up with the navigator's left edge, and its top with the bottom of
    // the select button, both in global coordinates.
    EXPECT_EQ(menu->pos(), QPoint(fixture.Navigator.mapToGlobal(QPoint(0, 0)).x(),
                                  select->mapToGlobal(QPoint(0, select->height())).y()));
    // Index 7 is the eighth caption, VIII. Triggering it fires exactly one change.
    menu->actions().at(7)->trigger();
    menu->hide();
    EXPECT_EQ(fixture.Navigator.Card(), TCards::VIII);
    EXPECT_EQ(fixture.Numeral(), "VIII");
    EXPECT_EQ(fixture.Changes, 1);

    // A context-menu event on the select button opens the same menu as a left click.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(3, 3), select->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(select, &rightClick);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
}

TEST(CardNavigator, TheNumeralTakesTheFontSize)
{
    TNavigatorFixture fixture;
    fixture.Navigator.SetFontSize(28);
    EXPECT_EQ(fixture.Navigator.FontSize(), 28);
    // Only the size read back and the numeral's bold weight are checked here.
    EXPECT_TRUE(fixture.Navigator.findChild<QLabel *>("CardText")->font().bold());
}

TEST(CardNavigator, ResetLeavesNoCardWithoutAnEvent)
{
    TNavigatorFixture fixture;
    fixture.Navigator.SetCard(TCards::X);
    // SetCard(O) fires, but ResetNavigator clears to O silently. The count stays at the one change
    // from SetCard(X).
    fixture.Navigator.ResetNavigator();
    EXPECT_EQ(fixture.Navigator.Card(), TCards::O);
    EXPECT_EQ(fixture.Numeral(), "");
    EXPECT_EQ(fixture.ArrowStates(), "++++");
    EXPECT_EQ(fixture.Changes, 1);
}

} // namespace
