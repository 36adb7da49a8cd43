/*
 * Tests TDateTimePicker through its setters, its check box and its date editor. Setting values in
 * code must not fire OnChange, while each change made through the check box or the editor fires it
 * once with the picker as sender. The shown text must follow the active short date format.
 */
#include "kit/controls/DateTimePicker.h"

#include "platform/rtl/FormatSettings.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(DateTimePicker, WritingFiresNothingAndTheUsersChangesFireOnce)
{
    TDateTimePicker picker;
    int changes = 0;
    picker.OnChange = [&](QObject *sender) {
        EXPECT_EQ(sender, &picker);
        ++changes;
    };
    picker.show();
    // Both setters run before anything is counted, so the 0 below shows that code-set values fire
    // nothing.
    picker.SetDate(EncodeDate(2024, 2, 29));
    picker.SetChecked(true);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(picker.Date(), EncodeDate(2024, 2, 29));
    EXPECT_TRUE(picker.DateEdit()->isEnabled());

    QTest::mouseClick(picker.CheckBox(), Qt::LeftButton);
    EXPECT_FALSE(picker.Checked());
    EXPECT_FALSE(picker.DateEdit()->isEnabled()) << "no date without the check";
    EXPECT_EQ(changes, 1);
    picker.DateEdit()->setDate(QDate(2024, 3, 1));
    EXPECT_EQ(changes, 2);
}

TEST(DateTimePicker, ShowsTheShortDateFormatOfTheActiveLanguage)
{
    // Format settings are global. The saved copy is restored at the end so later tests see the
    // default, which shows March 5 as 3/5/2024.
    const TFormatSettings saved = FormatSettings();
    TDateTimePicker picker;
    picker.SetDate(EncodeDate(2024, 3, 5));
    EXPECT_EQ(picker.DateEdit()->text(), "3/5/2024");
    TFormatSettings norwegian = saved;
    norwegian.ShortDateFormat = "dd.MM.yyyy";
    SetFormatSettings(norwegian);
    // After changing the settings, the test calls UpdateFormat before reading the shown text.
    picker.UpdateFormat();
    EXPECT_EQ(picker.DateEdit()->text(), "05.03.2024");
    SetFormatSettings(saved);
}

} // namespace
