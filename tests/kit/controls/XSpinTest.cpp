/*
 * Tests the age and duration spin controls as the user drives them: plain and Ctrl arrow keys in
 * the edit, and clicks on the two up-down controls. Take turns each TStep into one such action.
 * UpDown1 takes the same small step as a plain arrow, and UpDown2 the same large step as a Ctrl
 * arrow. Each table test builds a fresh control and counts OnChange. It expects one change when
 * the text moves and none when a step is stopped at a bound.
 */
#include "kit/controls/XSpin.h"

#include "kit/controls/UpDown.h"

#include "platform/rtl/Exceptions.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

enum class TStep { Up, Down, CtrlUp, CtrlDown, Up1Button, Down1Button, Up2Button, Down2Button };

// One step as the user takes it: an arrow key in the edit or a press on an up-down.
void Take(TXCustomSpin &spin, TStep step)
{
    switch (step) {
    case TStep::Up: QTest::keyClick(spin.Edit(), Qt::Key_Up); break;
    case TStep::Down: QTest::keyClick(spin.Edit(), Qt::Key_Down); break;
    case TStep::CtrlUp: QTest::keyClick(spin.Edit(), Qt::Key_Up, Qt::ControlModifier); break;
    case TStep::CtrlDown: QTest::keyClick(spin.Edit(), Qt::Key_Down, Qt::ControlModifier); break;
    case TStep::Up1Button: QTest::mouseClick(spin.UpDown1()->UpButton(), Qt::LeftButton); break;
    case TStep::Down1Button: QTest::mouseClick(spin.UpDown1()->DownButton(), Qt::LeftButton); break;
    case TStep::Up2Button: QTest::mouseClick(spin.UpDown2()->UpButton(), Qt::LeftButton); break;
    case TStep::Down2Button: QTest::mouseClick(spin.UpDown2()->DownButton(), Qt::LeftButton); break;
    }
}

struct AgeCase
{
    int Start;
    TStep Step;
    QString Text;
};

TEST(AgeSpin, StepsStayInsideZeroTo120)
{
    // An age moves by 1, or by 5 with Ctrl or the second up-down, and is clamped to 0 to 120. For
    // example, 118 + 5 becomes 120 and 2 - 5 becomes 0. The text is padded with trailing spaces to
    // three characters.
    const AgeCase cases[] = {
        {120, TStep::Up, "120"},      {120, TStep::CtrlDown, "115"}, {2, TStep::CtrlDown, "0  "},
        {0, TStep::Down, "0  "},      {7, TStep::Up, "8  "},         {9, TStep::Up, "10 "},
        {99, TStep::Up1Button, "100"}, {30, TStep::Down1Button, "29 "}, {30, TStep::Up2Button, "35 "},
        {118, TStep::CtrlUp, "120"},  {3, TStep::Down2Button, "0  "},  {10, TStep::Down, "9  "},
    };
    for (const AgeCase &c : cases) {
        TXAgeSpin spin;
        spin.SetAge(c.Start);
        int changes = 0;
        spin.OnChange = [&](QObject *sender) { EXPECT_EQ(sender, &spin); ++changes; };
        Take(spin, c.Step);
        EXPECT_EQ(spin.Text(), c.Text) << c.Start << " step " << int(c.Step);
        // The trimmed text is compared with the start, so a step stopped at a bound expects no
        // OnChange.
        EXPECT_EQ(changes, c.Text.trimmed().toInt() == c.Start ? 0 : 1) << c.Start << " step " << int(c.Step);
    }
}

TEST(AgeSpin, ValueIsWrittenPaddedAndReadHeld)
{
    TXAgeSpin spin;
    EXPECT_EQ(spin.Text(), "0  ");
    EXPECT_EQ(spin.MaxValue(), 120);
    struct Case
    {
        int Set;
        QString Text;
        int Read;
    };
    // SetAge clamps 150 to 120 and -4 to 0, and Age reads back the clamped value.
    for (const Case &c : {Case{7, "7  ", 7}, Case{42, "42 ", 42}, Case{100, "100", 100}, Case{150, "120", 120},
                          Case{-4, "0  ", 0}}) {
        spin.SetAge(c.Set);
        EXPECT_EQ(spin.Text(), c.Text) << c.Set;
        EXPECT_EQ(spin.Age(), c.Read) << c.Set;
    }
    // A text is normalised as it is set; a text without digits reads 0.
    spin.SetText("5");
    EXPECT_EQ(spin.Text(), "5  ");
    spin.SetText("ab");
    EXPECT_EQ(spin.Text(), "0  ");
}

TEST(AgeSpin, LoweringTheMaximumLowersTheValueAndItsText)
{
    TXAgeSpin spin;
    spin.SetAge(80);
    int changes = 0;
    spin.OnChange = [&](QObject *) { ++changes; };
    // Lowering the maximum below the age pulls the age down with one OnChange. Raising it again
    // leaves the age where it is.
    spin.SetMaxValue(65);
    EXPECT_EQ(spin.Age(), 65);
    EXPECT_EQ(spin.Text(), "65 ");
    EXPECT_EQ(changes, 1);
    spin.SetMaxValue(90);
    EXPECT_EQ(spin.Text(), "65 ");
}

TEST(AgeSpin, UncheckingDisablesTheValueWithOneChange)
{
    TXAgeSpin spin;
    spin.show();
    int changes = 0;
    spin.OnChange = [&](QObject *) { ++changes; };
    EXPECT_TRUE(spin.Checked());
    // Clicking the check box disables the edit and both up-downs with one OnChange. Setting the
    // same state again fires nothing, and checking it again fires the second change.
    QTest::mouseClick(spin.CheckBox(), Qt::LeftButton);
    EXPECT_FALSE(spin.Checked());
    EXPECT_FALSE(spin.Edit()->isEnabled());
    EXPECT_FALSE(spin.UpDown1()->isEnabled());
    EXPECT_FALSE(spin.UpDown2()->isEnabled());
    EXPECT_EQ(changes, 1);
    spin.SetChecked(false);
    EXPECT_EQ(changes, 1);
    spin.SetChecked(true);
    EXPECT_TRUE(spin.Edit()->isEnabled());
    EXPECT_TRUE(spin.UpDown2()->isEnabled());
    EXPECT_EQ(changes, 2);
}

TEST(AgeSpin, DoubleSpinShowsTheLargeStep)
{
    TXAgeSpin spin;
    const int width = spin.width();
    EXPECT_TRUE(spin.DoubleSpin());
    spin.SetDoubleSpin(false);
    EXPECT_TRUE(spin.UpDown2()->isHidden());
    // Hiding the second up-down narrows the control by 17 pixels, and repeating the call does not
    // narrow it again.
    EXPECT_EQ(spin.width(), width - 17);
    spin.SetDoubleSpin(false);
    EXPECT_EQ(spin.width(), width - 17);
    spin.SetDoubleSpin(true);
    EXPECT_FALSE(spin.UpDown2()->isHidden());
    EXPECT_EQ(spin.width(), width);
}

TEST(AgeSpin, OtherKeysAreLeftToTheEdit)
{
    TXAgeSpin spin;
    spin.SetAge(30);
    // Shift or Alt with Up, and typed digits, all leave the age at 30.
    QTest::keyClick(spin.Edit(), Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(spin.Edit(), Qt::Key_Up, Qt::AltModifier);
    QTest::keyClicks(spin.Edit(), "12");
    EXPECT_EQ(spin.Age(), 30);
}

struct DurationCase
{
    QString Start;
    TStep Step;
    QString Expected;
    bool Cycle = true;
    int MaxHour = 23;
    int Increment = 1;
};

TEST(DurationSpin, StepsOfMinutesAndHours)
{
    // With Cycle on, minutes carry into hours (0:59 becomes 1:00 and 1:00 becomes 0:59); with it
    // off, minutes stop at 0 and 59. A step that would pass 0:00 or MaxHour:59 is refused, not
    // clamped, so 0:30 with Ctrl+Down and 3:59 with MaxHour 3 both stay. MinuteIncrement sets the
    // small step: 1:55 plus 15 gives 2:10, and 12:25 plus 5 gives 12:30.
    const DurationCase cases[] = {
        {"0:59", TStep::Up, "1:00"},
        {"23:59", TStep::Up, "23:59"},
        {"0:00", TStep::Down, "0:00"},
        {"0:59", TStep::Up, "0:59", false},
        {"1:00", TStep::Down, "1:00", false},
        {"1:00", TStep::Down, "0:59"},
        {"0:30", TStep::CtrlDown, "0:30"},
        {"22:30", TStep::CtrlUp, "23:30"},
        {"23:30", TStep::CtrlUp, "23:30"},
        {"1:05", TStep::Up2Button, "2:05", false},
        {"1:05", TStep::Down2Button, "0:05"},
        {"1:55", TStep::Up1Button, "2:10", true, 23, 15},
        {"2:10", TStep::Down1Button, "1:55", true, 23, 15},
        {"3:59", TStep::Up, "3:59", true, 3},
        {"12:25", TStep::Up, "12:30", true, 23, 5},
    };
    for (const DurationCase &c : cases) {
        TXDurationSpin spin;
        spin.SetCycle(c.Cycle);
        spin.SetMaxHour(c.MaxHour);
        spin.SetMinuteIncrement(c.Increment);
        spin.SetTimeStr(c.Start);
        int changes = 0;
        spin.OnChange = [&](QObject *) { ++changes; };
        Take(spin, c.Step);
        EXPECT_EQ(spin.TimeStr(), c.Expected) << c.Start.toStdString() << " step " << int(c.Step);
        EXPECT_EQ(changes, c.Expected == c.Start ? 0 : 1) << c.Start.toStdString() << " step " << int(c.Step);
    }
}

TEST(DurationSpin, TimeAndItsParts)
{
    TXDurationSpin spin;
    // A new control shows " 0:00" with a leading space, while a time set later shows "1:05"
    // without one.
    EXPECT_EQ(spin.TimeStr(), " 0:00");
    EXPECT_EQ(spin.Time(), 0);
    spin.SetTime(EncodeTime(1, 5, 0, 0));
    EXPECT_EQ(spin.TimeStr(), "1:05");
    EXPECT_EQ(spin.Hour(), 1);
    EXPECT_EQ(spin.Minute(), 5);
    spin.SetHour(12);
    spin.SetMinute(30);
    EXPECT_EQ(spin.TimeStr(), "12:30");
    EXPECT_DOUBLE_EQ(spin.Value(), EncodeTime(12, 30, 0, 0));
    // Hour 24 and minute 60 are rejected, leaving 12:30.
    spin.SetHour(24);
    spin.SetMinute(60);
    EXPECT_EQ(spin.TimeStr(), "12:30");
    // Lowering MaxHour clamps the hour, so 12:30 becomes 8:30.
    spin.SetMaxHour(8);
    EXPECT_EQ(spin.TimeStr(), "8:30");
    // A point as separator throws EConvertError and leaves the time unchanged.
    EXPECT_THROW(spin.SetTimeStr("8.30"), EConvertError);
    EXPECT_EQ(spin.TimeStr(), "8:30");
}

TEST(DurationSpin, TimeIsReadAsShownWhateverTheTimeFormat)
{
    // Finnish writes times with a point.
    ZerTest::FormatsScope finnish(0x040B);
    TXDurationSpin spin;
    // The colon form is parsed even though the locale writes times with a point, and stepping
    // keeps the colon.
    spin.SetTimeStr("1:45");
    EXPECT_DOUBLE_EQ(spin.Time(), EncodeTime(1, 45, 0, 0));
    QTest::keyClick(spin.Edit(), Qt::Key_Up);
    EXPECT_EQ(spin.TimeStr(), "1:46");
}

TEST(DurationSpin, UncheckingDisablesTheValueWithOneChange)
{
    TXDurationSpin spin;
    int changes = 0;
    spin.OnChange = [&](QObject *) { ++changes; };
    // Unchecking from code also disables the edit and both up-downs with exactly one OnChange.
    spin.SetChecked(false);
    EXPECT_FALSE(spin.Edit()->isEnabled());
    EXPECT_FALSE(spin.UpDown1()->isEnabled());
    EXPECT_FALSE(spin.UpDown2()->isEnabled());
    EXPECT_EQ(changes, 1);
}

} // namespace
