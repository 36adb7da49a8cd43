#pragma once

#include "core/itemlists/ItemLists.h"

#include "platform/rtl/DateTime.h"

#include <functional>

// The form controls whose values control items read and write, in the order in which
// a control item tests them.
enum class TControlClass {
    Edit, LabeledEdit, MaskEdit, UpDown, RadioGroup, RadioButton, CheckBox, DateTimePicker,
    ListBox, ComboBox, Memo, Other,
};

enum class TDateTimeKind { dtkDate, dtkTime };

// A form control as the core sees it: its name, its class and the property of that
// class that holds its value. The widget side implements one binding per control; each
// binding serves the properties of its own class (the others keep these defaults).
class TControlBinding
{
public:
    virtual ~TControlBinding() = default;

    virtual QString Name() const = 0;
    virtual TControlClass ControlClass() const = 0;

    virtual QString Text() const { return {}; } // edit boxes
    virtual void SetText(const QString &text) { Q_UNUSED(text) }
    virtual int Position() const { return 0; } // up-down control
    virtual void SetPosition(int position) { Q_UNUSED(position) }
    virtual int ItemIndex() const { return -1; } // radio group, combo box
    virtual void SetItemIndex(int index) { Q_UNUSED(index) }
    virtual bool Checked() const { return false; } // radio button, check box
    virtual void SetChecked(bool checked) { Q_UNUSED(checked) }
    virtual TDateTimeKind Kind() const { return TDateTimeKind::dtkDate; } // date-time picker
    virtual TDateTime Date() const { return 0; }
    virtual void SetDate(TDateTime date) { Q_UNUSED(date) }
    virtual TDateTime Time() const { return 0; }
    virtual void SetTime(TDateTime time) { Q_UNUSED(time) }
    virtual QStringList Lines() const { return {}; } // list box, memo
    virtual void SetLines(const QStringList &lines) { Q_UNUSED(lines) }
};

// An item whose value is the value of a bound form control: reading the value reads
// the control, writing it writes the control. The control is a reference, not owned.
class TControlItem : public TCustomItemList
{
public:
    ZER_ITEM_CLASS(TControlItem)

    TControlItem() = default;
    TControlItem(const Variant &value, bool ownsSubItems);
    explicit TControlItem(TControlBinding *control); // CreateForControl

    TControlBinding *Control() const { return FControl; }
    void SetControl(TControlBinding *control) { FControl = control; }
    // Raised after a value was written into the control.
    std::function<void()> OnSetValue;

    // The value into the control by its class; "Cannot handle %s objects" for others.
    virtual void SetControlValue(const Variant &value);
    virtual Variant GetControlValue() const;
    void ClearControl() { SetControlValue(Variant()); }
    // The value last stored or read, without asking the control.
    Variant StoredValue() const { return FValue; }

    Variant Value() const override;
    // Stored directly (no modified flag, no notification), then written into the control.
    void SetValue(const Variant &value) override;
    QString DisplayItemText() const override;

protected:
    void ReadData(TItemStreamer &streamer) override;
    [[noreturn]] void CannotHandle() const;

private:
    TControlBinding *FControl = nullptr;
};

using TControlItemClass = std::function<TControlItem *()>;

// The persistent, unsorted list of control items that loads stored settings straight
// into a dialog's controls: loading a stored list into it keeps its items and their
// bindings and writes each stored value into its control; saving stores the controls'
// current values.
class TControlList : public TItemList
{
public:
    ZER_ITEM_CLASS(TControlList)

    TControlList();
    TControlList(const Variant &value, TControlItemClass itemClass);

    // Binds the item of the key to the control and writes its stored value into it, or
    // files a new item of the item class bound to the control.
    TControlItem *AddControl(TControlBinding *control, const Variant &key);
    TControlItem *AddControlNamed(TControlBinding *control) { return AddControl(control, control->Name()); }

private:
    TControlItemClass FItemClass;
};
