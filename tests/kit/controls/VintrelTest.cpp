/*
 * Tests the select box, which makes one item control for each non-empty line of its items, and
 * also tests a single item control on its own. The SelectBoxTest fixture places a 200 by 120 box
 * captioned &Gender on a 300 by 300 window. It records every OnClick as the box's ItemIndex at
 * that moment and counts OnChange. Tests that rely on focus or Alt accelerators call ShowWindow
 * first to get an active window. The box tests cover layout, clamping of index, columns and
 * height, the bit mask, Text, enabling, look propagation, hints, form properties, translation and
 * subclass hooks. The SelectControl tests cover radio grouping, toggling and the control's initial
 * state.
 */
#include "kit/controls/Vintrel.h"

#include "core/support/BaseTranslatorUnit.h"
#include "platform/rtl/Exceptions.h"
#include "platform/translator/Translator.h"
#include "platform/win/Application.h"
#include "tests/support/WindowWaits.h"

#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

int TextHeight(const QWidget &widget)
{
    // This is the line height of the box's font, which the layout reserves for the caption above
    // the items.
    return QFontMetrics(widget.font()).height();
}

// A select box on a shown, active window, so that the Alt accelerators work.
class SelectBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(300, 300);
        box = new TVintrelBox(&window);
        box->setGeometry(10, 10, 200, 120);
        box->SetCaption("&Gender");
        // The handler reads ItemIndex inside itself, so each recorded entry shows the state after
        // the click was applied.
        box->OnClick = [this](QObject *sender) {
            EXPECT_EQ(sender, box);
            clicks.append(box->ItemIndex());
        };
        box->OnChange = [this](QObject *) { ++changes; };
    }

    void ShowWindow()
    {
        window.show();
        window.activateWindow();
        // An ASSERT in a void helper only returns from the helper; gtest still records the failure
        // for the test.
        ASSERT_TRUE(ZerTest::WaitForWindowActive(&window));
    }

    // SelectControl throws for an index outside 0 to count - 1, as the bounds test shows.
    TXGroupControl *Item(int index) const { return box->SelectControl(index); }
    QList<bool> CheckedItems() const
    {
        QList<bool> checked;
        for (int i = 0; i < box->SelectControlCount(); ++i)
            checked.append(Item(i)->Checked());
        return checked;
    }

    QWidget window;
    TVintrelBox *box = nullptr;
    QList<int> clicks;
    int changes = 0;
};

TEST_F(SelectBoxTest, EmptyLinesLeaveGapsInTheLayout)
{
    // The empty line makes no control, so only two exist, but it still takes a row.
    box->SetItems({"A", "", "B"});
    ASSERT_EQ(box->SelectControlCount(), 2);
    EXPECT_EQ(Item(0)->Caption(), "A");
    EXPECT_EQ(Item(1)->Caption(), "B");

    // Three rows share the height below the caption; B takes the third.
    const int t = TextHeight(*box);
    // For example, with t = 16 the free height is 120 - 16 - 4 = 100 and each row is 100 / 3 - 1 =
    // 32 high. The first item's top is 16 + (100 % 3) / 2 + 4 = 20, so the leftover of the split
    // is halved above the rows. B, in the third row, starts at 20 + 64 = 84.
    const int freeHeight = 120 - t - 4;
    const int itemHeight = freeHeight / 3 - 1;
    const int top = t + (freeHeight % 3) / 2 + 4;
    EXPECT_EQ(Item(0)->geometry(), QRect(3, top, 195, itemHeight));
    EXPECT_EQ(Item(1)->geometry(), QRect(3, top + 2 * itemHeight, 195, itemHeight));
    EXPECT_TRUE(Item(0)->isVisibleTo(box));

    // Mask bits count controls, not rows, so B is bit 1 even though it sits in the third row. Text
    // joins the checked captions with CRLF.
    box->SetItemArray(0b11);
    box->SetControlType(ctCheck);
    EXPECT_EQ(box->Text(), "A\r\nB");
}

TEST_F(SelectBoxTest, ColumnsAndControlHeight)
{
    box->SetItems({"A", "B", "C", "D", "E"});
    box->SetColumns(2);
    // Five items in two columns give three rows per column. The column width is (200 - 4) / 2 - 1
    // = 97, so item 3 opens the second column at x 100, level with item 0. A fixed control height
    // of 20 sets the row pitch.
    box->SetControlHeight(20);
    // Three rows per column; the column width is (200 - 4) / 2 - 1.
    EXPECT_EQ(Item(2)->geometry().topLeft().x(), 3);
    EXPECT_EQ(Item(3)->geometry().x(), 97 + 3);
    EXPECT_EQ(Item(3)->geometry().y(), Item(0)->geometry().y());
    EXPECT_EQ(Item(4)->geometry().y() - Item(3)->geometry().y(), 20);
    EXPECT_EQ(Item(4)->geometry().size(), QSize(97, 20));

    struct Case
    {
        int Columns, ExpectedColumns, Height, ExpectedHeight;
    };
    // Columns are clamped to 1 to 16, so 0 and -1 become 1 and 20 becomes 16. The control height
    // is clamped to 0 to 100, so 150 becomes 100 and -5 becomes 0.
    for (const Case &c : {Case{0, 1, 150, 100}, Case{20, 16, 100, 100}, Case{16, 16, -5, 0}, Case{-1, 1, 0, 0}}) {
        box->SetColumns(c.Columns);
        box->SetControlHeight(c.Height);
        EXPECT_EQ(box->Columns(), c.ExpectedColumns);
        EXPECT_EQ(box->ControlHeight(), c.ExpectedHeight);
    }
}

TEST_F(SelectBoxTest, RightToLeftMirrorsTheColumns)
{
    box->setLayoutDirection(Qt::RightToLeft);
    box->SetItems({"A", "B"});
    box->SetColumns(2);
    // Right to left reflects each column across the box width. The first column moves from x 3 to
    // 200 - 3 - 97 = 100, and the second from x 100 to 200 - 100 - 97 = 3.
    EXPECT_EQ(Item(0)->geometry().x(), 200 - 3 - 97);
    EXPECT_EQ(Item(1)->geometry().x(), 200 - 100 - 97);
}

TEST_F(SelectBoxTest, ItemIndexIsHeldToTheItems)
{
    box->SetItems({"Not Registered", "Woman", "Man"});
    struct Case
    {
        int Set, Expected, ExpectedArray;
    };
    // An index past the last item clamps to the last (5 becomes 2), and any negative index becomes
    // -1 with an empty mask. Otherwise the mask is 1 shifted left by the index. Setting the index
    // from code fires neither OnClick nor OnChange.
    for (const Case &c : {Case{1, 1, 0b10}, Case{5, 2, 0b100}, Case{-3, -1, 0}, Case{0, 0, 0b1}}) {
        box->SetItemIndex(c.Set);
        EXPECT_EQ(box->ItemIndex(), c.Expected) << c.Set;
        EXPECT_EQ(box->ItemArray(), c.ExpectedArray) << c.Set;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Item(i)->Checked(), i == c.Expected) << c.Set << " item " << i;
    }
    EXPECT_TRUE(clicks.isEmpty());
    EXPECT_EQ(changes, 0);

    // Fewer lines take the index along; the item of the index is checked.
    box->SetItemIndex(2);
    // Index 2 no longer exists among two lines, so it drops to the last index, 1.
    box->SetItems({"Short", "Long"});
    EXPECT_EQ(box->ItemIndex(), 1);
    EXPECT_TRUE(Item(1)->Checked());
    EXPECT_EQ(box->Text(), "Long");
}

TEST_F(SelectBoxTest, ItemArrayChecksItsBits)
{
    QStringList lines;
    for (int i = 0; i < 32; ++i)
        lines << QString("Item %1").arg(i);
    box->SetControlType(ctCheck);
    box->SetItems(lines);
    // 0x80000005 sets bits 0, 2 and 31. Among 32 controls, only items 0 and 2 come out checked.
    box->SetItemArray(int(0x80000005u));
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(Item(i)->Checked(), i == 0 || i == 2) << i;
    EXPECT_EQ(box->Text(), "Item 0\r\nItem 2");
    box->SetItemArray(0);
    EXPECT_EQ(CheckedItems().count(true), 0);
}

TEST_F(SelectBoxTest, TextDropsAmpersandsAndFollowsTheCheckedItems)
{
    // Text drops the single ampersands that mark accelerators, and it is empty while nothing is
    // checked.
    box->SetItems({"&Short", "&Long", "&Other"});
    EXPECT_EQ(box->Text(), "");
    box->SetItemIndex(1);
    EXPECT_EQ(box->Text(), "Long");
    // The text splits at CRLF, and the trailing empty line adds no item. The stored items keep
    // their ampersands. Index 1 stays checked, and Text shows C&D as CD.
    box->SetItemsText("A&&B\r\nC&D\r\n");
    EXPECT_EQ(box->Items(), QStringList({"A&&B", "C&D"}));
    EXPECT_EQ(box->Text(), "CD");
}

TEST_F(SelectBoxTest, OutOfBoundsItemControlRaisesTheBaseText)
{
    QObject owner;
    // The error message comes from the shared base-level translator, so one is installed here and
    // removed at the end.
    SetSharedTranslator(TTextLevel::Base, new TBaseTranslator(&owner));
    box->SetItems({"A"});
    try {
        box->SelectControl(1);
        ADD_FAILURE() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), "Select control index out of bounds: 1");
    }
    // A negative index throws as well.
    EXPECT_THROW(box->SelectControl(-1), Exception);
    SetSharedTranslator(TTextLevel::Base, nullptr);
}

TEST_F(SelectBoxTest, MouseClickReportsTheNewChoice)
{
    box->SetItems({"Not Registered", "Woman", "Man"});
    ShowWindow();
    // Each click checks its item, fires OnClick and OnChange once, and moves the focus to that
    // item.
    QTest::mouseClick(Item(1), Qt::LeftButton);
    QTest::mouseClick(Item(2), Qt::LeftButton);
    EXPECT_EQ(clicks, QList<int>({1, 2}));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(CheckedItems(), QList<bool>({false, false, true}));
    EXPECT_EQ(box->ItemArray(), 0b100);
    EXPECT_TRUE(Item(2)->hasFocus());

    // A ctSelectOne item stays checked when clicked again, by mouse or Space.
    QTest::mouseClick(Item(2), Qt::LeftButton);
    QTest::keyClick(Item(2), Qt::Key_Space);
    EXPECT_TRUE(Item(2)->Checked());
    // Clicking or pressing Space on the checked item still fires OnClick with the same index.
    EXPECT_EQ(clicks, QList<int>({1, 2, 2, 2}));

}

// What the desktop sends for a double click: a click, then a press, the double click
// and a release.
void DoubleClick(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
    QTest::mousePress(widget, Qt::LeftButton);
    QTest::mouseDClick(widget, Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton);
}

TEST(SelectControl, DoubleClickChangesOnceAndClicksTwice)
{
    // For every control type, a double click checks the control once. Both OnClick calls see it
    // checked, so the double-click event itself does not toggle it again.
    for (TControlType type : {ctCheck, ctSelectOne, ctSelectNone}) {
        TVintrelControl control;
        control.SetControlType(type);
        QList<bool> seen;
        control.OnClick = [&](QObject *) { seen << control.Checked(); };
        DoubleClick(&control);
        EXPECT_EQ(seen, QList<bool>({true, true})) << type;
    }
}

TEST_F(SelectBoxTest, KeyboardReportsTheNewChoice)
{
    box->SetItems({"&Short", "&Long", "&Other", "&Unknown"});
    box->SetItemIndex(1);
    ShowWindow();
    Item(0)->setFocus();
    // Space checks the focused item, and Return checks the item it is sent to. The earlier index 1
    // is not recorded, because SetItemIndex does not click.
    QTest::keyClick(Item(0), Qt::Key_Space);
    EXPECT_EQ(clicks, QList<int>({0}));
    QTest::keyClick(Item(2), Qt::Key_Return);
    EXPECT_EQ(clicks, QList<int>({0, 2}));
    EXPECT_EQ(CheckedItems(), QList<bool>({false, false, true, false}));

    // The accelerator selects its item and never clears it.
    QTest::keyClick(&window, Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(clicks, QList<int>({0, 2, 3}));
    EXPECT_TRUE(Item(3)->hasFocus());
    QTest::keyClick(&window, Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(clicks, QList<int>({0, 2, 3, 3}));
    EXPECT_EQ(CheckedItems(), QList<bool>({false, false, false, true}));
    EXPECT_EQ(box->Text(), "Unknown");

    // The box's accelerator moves the focus to its first item.
    QTest::keyClick(&window, Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(Item(0)->hasFocus());
    // The box's accelerator only moves the focus and fires no click.
    EXPECT_EQ(clicks.size(), 4);
}

TEST_F(SelectBoxTest, SelectNoneItemsCanBeCleared)
{
    // ctSelectNone acts as a radio group whose checked item clears on a second click or Space,
    // which is reported as index -1.
    box->SetControlType(ctSelectNone);
    box->SetItems({"Top to the left", "Top to the right", "Upside down", "Edging"});
    ShowWindow();
    QTest::mouseClick(Item(2), Qt::LeftButton);
    EXPECT_EQ(box->ItemIndex(), 2);
    QTest::mouseClick(Item(2), Qt::LeftButton);
    EXPECT_EQ(box->ItemIndex(), -1);
    EXPECT_EQ(box->ItemArray(), 0);
    QTest::keyClick(Item(0), Qt::Key_Space);
    EXPECT_EQ(box->ItemIndex(), 0);
    QTest::keyClick(Item(0), Qt::Key_Space);
    EXPECT_EQ(box->ItemIndex(), -1);
    EXPECT_EQ(clicks, QList<int>({2, -1, 0, -1}));
    EXPECT_EQ(CheckedItems().count(true), 0);
}

TEST_F(SelectBoxTest, CheckBoxKeepsEveryChoiceInItsMask)
{
    box->SetControlType(ctCheck);
    box->SetItems({"Informal", "ICD-9", "ICD-10"});
    ShowWindow();
    QTest::mouseClick(Item(0), Qt::LeftButton);
    QTest::mouseClick(Item(2), Qt::LeftButton);
    // Each checked item sets its own bit, so items 0 and 2 give 0b101, and Space on item 0 clears
    // only bit 0.
    EXPECT_EQ(box->ItemArray(), 0b101);
    EXPECT_EQ(box->Text(), "Informal\r\nICD-10");
    QTest::keyClick(Item(0), Qt::Key_Space);
    EXPECT_EQ(box->ItemArray(), 0b100);
    EXPECT_EQ(box->Text(), "ICD-10");
}

TEST_F(SelectBoxTest, DisablingTheBoxDisablesEveryItemAndEnablingEnablesThem)
{
    box->SetItems({"A", "B"});
    Item(1)->setEnabled(false);
    // Disabling the box disables every item.
    box->setEnabled(false);
    EXPECT_FALSE(Item(0)->isEnabled());
    // Enabling the box also re-enables item 1, even though it was disabled on its own.
    box->setEnabled(true);
    EXPECT_TRUE(Item(0)->isEnabled());
    EXPECT_TRUE(Item(1)->isEnabled());
    // A new item takes the box's state.
    box->setEnabled(false);
    box->SetItems({"A", "B", "C"});
    EXPECT_FALSE(Item(2)->isEnabled());
}

// The window around the box goes off and on with its page; the items keep what their
// owner set, and a box turned off and on while its window is off still does so to its items.
TEST_F(SelectBoxTest, OnlyTheBoxesOwnSwitchReachesItsItems)
{
    box->SetItems({"A", "B"});
    Item(1)->setEnabled(false);
    window.setEnabled(false);
    window.setEnabled(true);
    EXPECT_TRUE(Item(0)->isEnabled());
    EXPECT_FALSE(Item(1)->isEnabled());

    // The box is switched off and on while the window is off, and that switch reaches item 1,
    // enabling it again. Item 0 is then turned off by its owner, and the new item C is enabled.
    // Turning the window back on keeps all three states.
    window.setEnabled(false);
    box->setEnabled(false);
    box->setEnabled(true);
    Item(0)->setEnabled(false);
    box->SetItems({"A", "B", "C"});
    window.setEnabled(true);
    EXPECT_EQ(QList<bool>({Item(0)->isEnabled(), Item(1)->isEnabled(), Item(2)->isEnabled()}),
              QList<bool>({false, true, true}));
}

TEST_F(SelectBoxTest, LookReachesEveryItem)
{
    box->SetItems({"A"});
    // These look settings are made before the second SetItems, and they still reach the controls
    // it creates.
    box->SetImageType(itFatCrossRed);
    box->SetFlat(false);
    box->SetSelectedStyle(slsBold);
    box->SetHotTrackStyle(htsColor | htsShading);
    box->SetItems({"A", "B"});
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Item(i)->ImageType(), itFatCrossRed);
        EXPECT_FALSE(Item(i)->Flat());
        EXPECT_EQ(Item(i)->SelectedStyle(), slsBold);
        EXPECT_EQ(Item(i)->HotTrackStyle(), htsColor | htsShading);
        // By default, items are ctSelectOne radio controls in group 1.
        EXPECT_EQ(Item(i)->ControlType(), ctSelectOne);
        EXPECT_EQ(Item(i)->GroupIndex(), 1u);
    }
    box->SetItemIndex(1);
    // slsBold makes only the checked item bold.
    EXPECT_TRUE(Item(1)->font().bold());
    EXPECT_FALSE(Item(0)->font().bold());
    // The bold checked item still follows the box's font size.
    QFont bigger = box->font();
    bigger.setPointSize(bigger.pointSize() + 6);
    box->setFont(bigger);
    EXPECT_EQ(Item(1)->font().pointSize(), bigger.pointSize());
    EXPECT_TRUE(Item(1)->font().bold());
}

TEST_F(SelectBoxTest, ItemHintsReplaceTheBoxHintWhileTheMouseIsOverThem)
{
    box->setToolTip("Reaction time");
    box->SetItems({"Not registered", "Short"});
    // Each hint line goes to the item with the same index.
    box->SetHints({"Not registered", "0-4 sec."});
    EXPECT_EQ(Item(1)->toolTip(), "0-4 sec.");
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(Item(1), &enter);
    // Entering an item puts its hint into the box's tool tip and marks the item hot. Leaving
    // restores the box's own hint and clears hot.
    EXPECT_EQ(box->toolTip(), "0-4 sec.");
    EXPECT_TRUE(Item(1)->Hot());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Item(1), &leave);
    EXPECT_EQ(box->toolTip(), "Reaction time");
    EXPECT_FALSE(Item(1)->Hot());
}

TEST_F(SelectBoxTest, FormsSetThePropertiesByNameAndTranslateTheLines)
{
    box->setObjectName("InstructionSelectBox");
    // Properties take enum values by name as strings, flag sets as names joined by |, and items as
    // newline-separated text.
    ASSERT_TRUE(box->setProperty("ControlType", "ctSelectNone"));
    ASSERT_TRUE(box->setProperty("HotTrackStyle", "htsColor|htsShading"));
    ASSERT_TRUE(box->setProperty("Items", "&Short\n&Long\n&Other\n&Unknown"));
    ASSERT_TRUE(box->setProperty("ItemIndex", 1));
    EXPECT_EQ(box->ControlType(), ctSelectNone);
    EXPECT_EQ(box->HotTrackStyle(), htsColor | htsShading);
    EXPECT_EQ(box->Text(), "Long");

    TTranslator translator(&window);
    translator.SetStrings(TTranslatedStrings::FromTable(
        "Code\tEnglish (US)\tNorsk (Bokm\u00e5l)\n"
        "InstructionSelectBox.Caption\tInstruction\tInstruksjon\n"
        "InstructionSelectBox.Items\t&Short\\n&Long\\n&Other\\n&Unknown\t&Kort\\n&Lang\\n&Annen\\n&Ukjent\n"));
    translator.SetLanguage(QString::fromUtf8("Norsk (Bokm\u00e5l)"));
    EXPECT_EQ(box->Caption(), "Instruksjon");
    EXPECT_EQ(box->Items(), QStringList({"&Kort", "&Lang", "&Annen", "&Ukjent"}));
    // Translation replaces the lines but keeps the index, so Text follows the translated caption.
    EXPECT_EQ(box->ItemIndex(), 1);
    EXPECT_EQ(box->Text(), "Lang");
}

// A box whose items may not be changed by the user.
class TLockedBox : public TVintrelBox
{
public:
    using TVintrelBox::TVintrelBox;
    // Returning false makes the box ignore user clicks and keys: nothing is checked and OnClick
    // never runs.
    bool CanModify() const override { return false; }
};

TEST(SelectBox, ALockedBoxSwallowsClicksAndKeys)
{
    QWidget window;
    auto *box = new TLockedBox(&window);
    box->resize(150, 80);
    box->SetItems({"A", "B"});
    int clicks = 0;
    box->OnClick = [&](QObject *) { ++clicks; };
    window.show();
    QTest::mouseClick(box->SelectControl(0), Qt::LeftButton);
    QTest::keyClick(box->SelectControl(1), Qt::Key_Space);
    EXPECT_FALSE(box->SelectControl(0)->Checked());
    EXPECT_FALSE(box->SelectControl(1)->Checked());
    EXPECT_EQ(clicks, 0);
}

TEST(SelectBox, AnErrorOfAClickHandlerGoesToTheApplication)
{
    QWidget window;
    auto *box = new TVintrelBox(&window);
    box->resize(150, 80);
    box->SetItems({"A", "B"});
    box->OnClick = [](QObject *) { throw Exception("Broken handler"); };
    QStringList errors;
    // An exception thrown in the click handler reaches Application().OnException, and the
    // selection made by the click stays.
    Application().OnException = [&](const std::exception &error) { errors << QString::fromUtf8(error.what()); };
    window.show();
    QTest::mouseClick(box->SelectControl(1), Qt::LeftButton);
    // The handler is reset so later tests do not call this lambda, whose captures go out of scope.
    Application().OnException = nullptr;
    EXPECT_EQ(errors, QStringList({"Broken handler"}));
    EXPECT_EQ(box->ItemIndex(), 1);
}

// A box that makes its own kind of item control, as the scoring boxes do.
class TCountingControl : public TXGroupControl
{
public:
    using TXGroupControl::TXGroupControl;
};

class TOwnItemsBox : public TVintrelBox
{
public:
    using TVintrelBox::TVintrelBox;
    // The box calls this for each non-empty line, so the override decides the class of every item
    // control.
    TXGroupControl *CreateItemControl() override { return new TCountingControl(this); }
};

TEST(SelectBox, SubclassMakesItsOwnItemControls)
{
    TOwnItemsBox box;
    // Four lines with one empty give three controls, and control 2 is the S line.
    box.SetItems({"W", "D", "", "S"});
    ASSERT_EQ(box.SelectControlCount(), 3);
    EXPECT_NE(dynamic_cast<TCountingControl *>(box.SelectControl(2)), nullptr);
    // Deleting a control directly removes it from the box's count.
    delete box.SelectControl(0);
    EXPECT_EQ(box.SelectControlCount(), 2);
}

TEST(SelectControl, RadioGroupsByParentAndGroupIndex)
{
    QWidget parent;
    auto *a = new TVintrelControl(&parent);
    auto *b = new TVintrelControl(&parent);
    auto *other = new TVintrelControl(&parent);
    auto *check = new TVintrelControl(&parent);
    // Radio exclusion goes by parent and group index. a and b share the default group, so checking
    // b clears a. other, in group 2, and check, a check box, stay checked.
    for (TVintrelControl *radio : {a, b})
        radio->SetControlType(ctSelectOne);
    other->SetControlType(ctSelectNone);
    other->SetGroupIndex(2);
    check->SetChecked(true);
    other->SetChecked(true);
    a->SetChecked(true);
    b->SetChecked(true);
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(b->Checked());
    EXPECT_TRUE(other->Checked());
    EXPECT_TRUE(check->Checked());

    // A checked item that becomes a radio item of the group clears the group.
    check->SetControlType(ctSelectNone);
    EXPECT_FALSE(b->Checked());
    EXPECT_TRUE(check->Checked());
}

TEST(SelectControl, CheckingBeforeItHasAParentLeavesTheGroupAlone)
{
    QWidget parent;
    auto *a = new TVintrelControl(&parent);
    a->SetControlType(ctSelectOne);
    a->SetChecked(true);
    // b is checked while it has no parent, so nothing clears a, and giving b a parent afterwards
    // does not clear either one.
    auto b = std::make_unique<TVintrelControl>();
    b->SetControlType(ctSelectOne);
    b->SetChecked(true);
    b->setParent(&parent);
    EXPECT_TRUE(a->Checked());
    EXPECT_TRUE(b->Checked());
    // The parent now owns b, so the unique_ptr releases it instead of deleting it a second time.
    b.release();
}

TEST(SelectControl, CheckBoxTogglesByMouseSpaceAndAccelerator)
{
    QWidget window;
    auto *control = new TVintrelControl(&window);
    control->SetCaption("Post-Rorschach &Was Administered");
    control->SetSelectedStyle(slsUnderLine);
    QList<bool> seen;
    control->OnClick = [&](QObject *sender) { seen << qobject_cast<TVintrelControl *>(sender)->Checked(); };
    window.show();
    window.activateWindow();
    ASSERT_TRUE(ZerTest::WaitForWindowActive(&window));
    // A mouse click, Space, the Alt+W accelerator and keypad Enter each toggle the check box.
    // Under slsUnderLine, the underline shows the checked state.
    QTest::mouseClick(control, Qt::LeftButton);
    QTest::keyClick(control, Qt::Key_Space);
    QTest::keyClick(&window, Qt::Key_W, Qt::AltModifier);
    EXPECT_TRUE(control->font().underline());
    QTest::keyClick(control, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(seen, QList<bool>({true, false, true, false}));
    EXPECT_FALSE(control->font().underline());
}

TEST(SelectControl, HintSecondLineIsAddedToAHint)
{
    TVintrelControl control;
    // A second line is appended only to a tool tip that already exists; on an empty tool tip it is
    // dropped.
    control.SetHintSecondLine("ignored");
    EXPECT_EQ(control.toolTip(), "");
    control.setToolTip("Automatic Save");
    control.SetHintSecondLine("every 5 minutes");
    EXPECT_EQ(control.toolTip(), "Automatic Save\nevery 5 minutes");
}

TEST(SelectControl, InitialLook)
{
    TVintrelControl control;
    // A new control is 97 by 19, unchecked, and a ctCheck control. It shows a pointing hand until
    // SetShowHandCursor(false) turns it into the arrow cursor.
    EXPECT_EQ(control.size(), QSize(97, 19));
    EXPECT_FALSE(control.Checked());
    EXPECT_EQ(control.ControlType(), ctCheck);
    EXPECT_EQ(control.ImageType(), itHookGreen);
    EXPECT_EQ(control.HotTrackStyle(), THotTrackStyles(htsLowered));
    EXPECT_EQ(control.HotColor(), QColor(Qt::blue));
    EXPECT_EQ(control.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(control.focusPolicy() & Qt::TabFocus);
    control.SetShowHandCursor(false);
    EXPECT_EQ(control.cursor().shape(), Qt::ArrowCursor);
}

} // namespace
