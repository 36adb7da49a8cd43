/*
 * Tests TControlItem and TControlList against TFakeControl, which implements TControlBinding by
 * keeping every property in a public field. A test can set a field as if the user had typed into
 * the form, then read it back through the item. The cases cover how the control class decides
 * which property is used, the error for a class the item cannot handle, the list's defaults and
 * case-insensitive keys, and a save and load round trip that keeps existing items and their
 * bindings.
 */
#include "core/itemlists/ControlItems.h"
#include "core/itemlists/ItemStreams.h"

#include "tests/core/itemlists/ItemListsTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A control of a form as the widget side would bind it: one class, its property.
class TFakeControl : public TControlBinding
{
public:
    // Only the name and class are given here; every other property starts from its field default.
    TFakeControl(const QString &name, TControlClass controlClass) : FName(name), FClass(controlClass) {}

    QString Name() const override { return FName; }
    TControlClass ControlClass() const override { return FClass; }
    QString Text() const override { return FText; }
    void SetText(const QString &text) override { FText = text; }
    // Position and ItemIndex share FNumber, so the up-down, radio group and combo cases all read
    // the same field.
    int Position() const override { return FNumber; }
    void SetPosition(int position) override { FNumber = position; }
    int ItemIndex() const override { return FNumber; }
    void SetItemIndex(int index) override { FNumber = index; }
    bool Checked() const override { return FChecked; }
    void SetChecked(bool checked) override { FChecked = checked; }
    TDateTimeKind Kind() const override { return FKind; }
    // Date and Time share FDateTime; FKind is the picker kind the item sees.
    TDateTime Date() const override { return FDateTime; }
    void SetDate(TDateTime date) override { FDateTime = date; }
    TDateTime Time() const override { return FDateTime; }
    void SetTime(TDateTime time) override { FDateTime = time; }
    QStringList Lines() const override { return FLines; }
    void SetLines(const QStringList &lines) override { FLines = lines; }

    QString FName;
    TControlClass FClass;
    QString FText;
    int FNumber = 0;
    bool FChecked = false;
    TDateTimeKind FKind = TDateTimeKind::dtkDate;
    TDateTime FDateTime = 0;
    QStringList FLines;
};

} // namespace

TEST(ControlItem, ValuesGoIntoAndComeFromTheControlByItsClass)
{
    // A mask edit holds text. The value goes in as text, and reading gives whatever the box holds,
    // which is also the stored value.
    TFakeControl edit("NameEdit", TControlClass::MaskEdit);
    TControlItem item(&edit);
    int setValueCalls = 0;
    // Counts the notifications SetValue sends; one call gives exactly one.
    item.OnSetValue = [&] { ++setValueCalls; };
    item.SetValue(42);
    EXPECT_EQ(edit.FText, "42");
    EXPECT_EQ(setValueCalls, 1);
    edit.FText = "typed";
    EXPECT_EQ(item.Value(), Variant("typed"));
    EXPECT_EQ(item.StoredValue(), Variant("typed"));
    EXPECT_FALSE(item.Modified()); // stored directly

    // An up-down turns the text into a number that reads back as a small-integer variant. A
    // non-numeric text raises EVariantError.
    TFakeControl upDown("Spin", TControlClass::UpDown);
    TControlItem spin(&upDown);
    spin.SetValue("7");
    EXPECT_EQ(upDown.FNumber, 7);
    EXPECT_EQ(spin.Value().VarType(), varSmallint);
    EXPECT_THROW(spin.SetValue("seven"), EVariantError);

    TFakeControl group("Choice", TControlClass::RadioGroup);
    TControlItem choice(&group);
    choice.SetValue(2);
    EXPECT_EQ(group.FNumber, 2);
    choice.SetValue(Variant());
    EXPECT_EQ(group.FNumber, -1); // an empty value selects nothing
    // Reading back gives -1, not an empty variant.
    EXPECT_EQ(choice.Value(), Variant(-1));

    TFakeControl check("Check", TControlClass::CheckBox);
    TControlItem checked(&check);
    checked.SetValue(true);
    EXPECT_TRUE(check.FChecked);
    EXPECT_EQ(checked.Value(), Variant(true));

    TFakeControl memo("Memo", TControlClass::Memo);
    // A memo splits the value into lines at CRLF and joins them with CRLF when read, so a line
    // added on the control shows up in the value.
    TControlItem lines(&memo);
    lines.SetValue("a\r\nb");
    EXPECT_EQ(memo.FLines, QStringList({"a", "b"}));
    memo.FLines << "c";
    EXPECT_EQ(lines.Value(), Variant("a\r\nb\r\nc"));

    TFakeControl combo("Combo", TControlClass::ComboBox);
    // A temporary item is enough here, because the effect lands in the control.
    TControlItem(&combo).SetValue(3);
    EXPECT_EQ(combo.FNumber, 3);
}

TEST(ControlItem, DateTimePickerByKind)
{
    TFakeControl picker("Picker", TControlClass::DateTimePicker);
    TControlItem item(&picker);
    item.SetValue(Variant());
    EXPECT_NEAR(picker.FDateTime, Now(), 1.0 / 24); // empty: the current date and time
    item.SetValue(Variant::FromDate(44197.0));
    EXPECT_EQ(item.Value(), Variant::FromDate(44197.0));
    // After switching to the time kind, the picker's date-time field receives the value, which
    // still reads back as a date variant.
    picker.FKind = TDateTimeKind::dtkTime;
    item.SetValue(Variant::FromDate(0.5));
    EXPECT_EQ(picker.FDateTime, 0.5);
    EXPECT_EQ(item.Value().VarType(), varDate);
}

TEST(ControlItem, UnknownControlClassOnEveryAccess)
{
    TFakeControl label("TitleLabel", TControlClass::Other);
    TControlItem item(&label);
    // The same error, naming the control and the AddControl routine, comes from setting, reading
    // and clearing, while binding the label itself raises nothing.
    const QString error = "Cannot handle TitleLabel objects\r\nFunc: AddControl\r\n";
    EXPECT_EQ(ErrorOf([&] { item.SetValue(1); }), error);
    EXPECT_EQ(ErrorOf([&] { item.Value(); }), error);
    EXPECT_EQ(ErrorOf([&] { item.ClearControl(); }), error);

    // An item without a control keeps its own value, and GetControlValue gives an empty variant.
    TControlItem unbound(Variant(5), true);
    EXPECT_EQ(unbound.Value(), Variant(5));
    EXPECT_EQ(unbound.GetControlValue(), Variant());
}

TEST(ControlItem, DisplayNamesTheControl)
{
    TControlList list;
    TFakeControl edit("NameEdit", TControlClass::Edit);
    TControlItem *item = list.AddControlNamed(&edit);
    edit.FText = "Ann";
    // The display text joins the control name, the control's current text, and the control name
    // again.
    EXPECT_EQ(item->DisplayItemText(), "NameEdit: Ann (Control: NameEdit)");
}

TEST(ControlList, SettingsAndBinding)
{
    // The list gets its value and a factory for new items. The defaults checked below are: owned
    // sub-items, duplicates replaced, unsorted, case-insensitive keys, persistent.
    TControlList list(Variant("Settings"), [] { return new TControlItem(); });
    EXPECT_TRUE(list.OwnsSubItems());
    EXPECT_EQ(list.Duplicates(), dupReplace);
    EXPECT_FALSE(list.Sorted());
    EXPECT_FALSE(list.CaseSensitive());
    EXPECT_TRUE(list.Persistent());
    EXPECT_EQ(list.Value(), Variant("Settings"));

    // A plain entry under a lower-case key, which the mixed-case control name matches because keys
    // ignore case.
    list.AddNew("targetedit", "abc");
    TFakeControl edit("TargetEdit", TControlClass::Edit);
    TCustomItemList *stored = list.GetItem(0);
    Q_UNUSED(stored)
    // A plain entry is not a control item: a new one replaces it under the key.
    TControlItem *item = list.AddControlNamed(&edit);
    // Still one entry, so the key matched across case.
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(item->Control(), &edit);

    // The control is removed and SetName is called before the item is bound again under an
    // upper-case key. The lookup finds the same item and the box shows abc.
    item->SetControl(nullptr);
    item->SetName("abc");
    TControlItem *again = list.AddControl(&edit, "TARGETEDIT");
    EXPECT_EQ(again, item);
    EXPECT_EQ(edit.FText, "abc"); // the stored value goes into the box
    edit.FText = "new";
    EXPECT_EQ(again->Value(), Variant("new"));
}

TEST(ControlList, StoredSettingsLoadIntoTheBoundControls)
{
    // Registers the item classes before LoadFromFile rebuilds the stored items, whose class names
    // are checked below.
    RegisterItemListClasses();
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.cus");

    TFakeControl kind("KindCombo", TControlClass::ComboBox);
    TFakeControl target("TargetEdit", TControlClass::Edit);
    TFakeControl confirm("ConfirmCheck", TControlClass::CheckBox);
    {
        TControlList saved(Variant("Settings"), [] { return new TControlItem(); });
        saved.AddControlNamed(&kind);
        saved.AddControlNamed(&target);
        saved.AddControlNamed(&confirm);
        // The values are set on the controls after binding, and saving reads them from there.
        kind.FNumber = 2;
        target.FText = "/out/data.txt";
        confirm.FChecked = true;
        saved.AddNew("Extra", 9); // beyond the dialog's controls
        saved.SaveToFile(path);
    }

    // New controls with the same names, so loading can reach them only through the form's own
    // bindings.
    TFakeControl kind2("KindCombo", TControlClass::ComboBox);
    TFakeControl target2("TargetEdit", TControlClass::Edit);
    TFakeControl confirm2("ConfirmCheck", TControlClass::CheckBox);
    TControlList form(Variant("Settings"), [] { return new TControlItem(); });
    TControlItem *kindItem = form.AddControlNamed(&kind2);
    form.AddControlNamed(&target2);
    form.AddControlNamed(&confirm2);
    int kindChanges = 0;
    kindItem->OnSetValue = [&] { ++kindChanges; };

    QString error;
    // Loading reports its error through the pointer; the assert stops the test here and prints it
    // if loading fails.
    ASSERT_TRUE(form.LoadFromFile(path, &error)) << error.toStdString();
    EXPECT_EQ(kind2.FNumber, 2);
    EXPECT_EQ(target2.FText, "/out/data.txt");
    EXPECT_TRUE(confirm2.FChecked);
    EXPECT_EQ(kindChanges, 2); // cleared by the copy of a non-persistent item, then the stored value
    // The three bound items plus the extra entry, which loading appends after them at index 3.
    ASSERT_EQ(form.Count(), 4);
    EXPECT_EQ(form.GetItem(0), kindItem); // items and bindings kept
    EXPECT_EQ(kindItem->Control(), &kind2);
    // The extra entry comes back as a plain item list, not a control item, and keeps its value of
    // 9.
    EXPECT_EQ(form.GetItem(3)->ClassName(), "TCustomItemList");
    EXPECT_EQ(form.GetItem(3)->Value(), Variant(9));
}
