/*
 * Connects item-list items to form controls through TControlBinding. A TControlItem moves its
 * value into and out of the bound control according to the control's class, and TControlList files
 * such items by key. Reading Value polls the control and caches the result in FValue. SetValue
 * stores the value first, then writes it into the control, then fires OnSetValue. AddControl
 * rebinds an item already filed under the key and writes its stored value into the new control, so
 * values loaded before the dialog binds its controls still reach them.
 */
#include "core/itemlists/ControlItems.h"

#include "core/support/ErrorRaising.h"
#include "platform/rtl/Format.h"

TControlItem::TControlItem(const Variant &value, bool ownsSubItems)
    : TCustomItemList(Variant(), ownsSubItems)
{
    // Assigned directly rather than through SetValue, so construction neither marks the tree
    // modified nor fires OnChange, and no control is written.
    FValue = value.IsNull() ? Variant() : value;
}

TControlItem::TControlItem(TControlBinding *control)
    : FControl(control)
{
}

void TControlItem::CannotHandle() const
{
    // Raises with the control's name as the format argument and AddControl as the reported method;
    // declared noreturn, so callers need no value after it.
    RaiseErrorFmt(ItemListsTranslate(QStringLiteral("ItemCannotHandleObject")), {FControl->Name()},
                  QStringLiteral("AddControl"));
}

void TControlItem::SetControlValue(const Variant &value)
{
    // An item without a bound control keeps only its stored value.
    if (!FControl)
        return;
    switch (FControl->ControlClass()) {
    case TControlClass::Edit:
    case TControlClass::LabeledEdit:
    case TControlClass::MaskEdit:
        FControl->SetText(VarToStr(value));
        break;
    case TControlClass::UpDown:
        FControl->SetPosition(value.ToInt());
        break;
    case TControlClass::RadioGroup:
        // An empty value selects no radio button (index -1).
        FControl->SetItemIndex(value.IsEmpty() ? -1 : value.ToInt());
        break;
    case TControlClass::RadioButton:
    case TControlClass::CheckBox:
        FControl->SetChecked(value.ToBool());
        break;
    case TControlClass::DateTimePicker:
        // Time pickers take the time part; a date picker given an empty value shows the current
        // moment from Now().
        if (FControl->Kind() == TDateTimeKind::dtkTime)
            FControl->SetTime(value.ToDateTime());
        else
            FControl->SetDate(value.IsEmpty() ? Now() : value.ToDateTime());
        break;
    case TControlClass::ListBox:
    case TControlClass::Memo:
        // Multi-line text is split at line breaks, the reverse of the join in GetControlValue.
        FControl->SetLines(SplitAtLineBreaks(VarToStr(value)));
        break;
    case TControlClass::ComboBox:
        FControl->SetItemIndex(value.ToInt());
        break;
    case TControlClass::Other:
        CannotHandle();
    }
}

Variant TControlItem::GetControlValue() const
{
    if (!FControl)
        return Variant();
    switch (FControl->ControlClass()) {
    case TControlClass::Edit:
    case TControlClass::LabeledEdit:
    case TControlClass::MaskEdit:
        return Variant(FControl->Text());
    case TControlClass::UpDown:
        // The position is narrowed to qint16 and returned as a Smallint variant.
        return Variant::FromSmallint(qint16(FControl->Position()));
    case TControlClass::RadioGroup:
    case TControlClass::ComboBox:
        return Variant(FControl->ItemIndex());
    case TControlClass::RadioButton:
    case TControlClass::CheckBox:
        return Variant(FControl->Checked());
    case TControlClass::DateTimePicker:
        // Both picker kinds return a date variant, holding the time or the date according to Kind.
        return Variant::FromDate(FControl->Kind() == TDateTimeKind::dtkTime ? FControl->Time() : FControl->Date());
    case TControlClass::ListBox:
    case TControlClass::Memo:
        // Lines are joined with ItemLineBreak, so SplitAtLineBreaks in SetControlValue restores
        // them.
        return Variant(FControl->Lines().join(ItemLineBreak));
    case TControlClass::Other:
        break;
    }
    // Reached only for Other; CannotHandle never returns.
    CannotHandle();
}

Variant TControlItem::Value() const
{
    // Each read refreshes the cache from the control, so StoredValue afterwards matches what the
    // control last showed.
    if (FControl)
        FValue = GetControlValue();
    return FValue;
}

void TControlItem::SetValue(const Variant &value)
{
    // Unlike the base SetValue, this skips the same-value check, the modified flag and OnChange.
    FValue = value.IsNull() ? Variant() : value;
    SetControlValue(value);
    if (OnSetValue)
        OnSetValue();
}

QString TControlItem::DisplayItemText() const
{
    const QString text = TCustomItemList::DisplayItemText();
    if (!FControl)
        return text;
    // Appends the bound control's name to the base text, e.g. "Width: 5 (Control: EditWidth)".
    return Format(QStringLiteral("%s (Control: %s)"), {text, FControl->Name()});
}

void TControlItem::ReadData(TItemStreamer &streamer)
{
    // Resets the bound control before the stored record is read; the value read afterwards goes
    // back into the control through the overridden SetValue.
    ClearControl();
    TCustomItemList::ReadData(streamer);
}

TControlList::TControlList()
    : TControlList(Variant(), [] { return new TControlItem(); })
{
}

TControlList::TControlList(const Variant &value, TControlItemClass itemClass)
    : TItemList(value, true), FItemClass(std::move(itemClass))
{
    // Replacing duplicates lets a stored list loaded on top overwrite items key by key, and
    // persistence makes Assign update existing items in place, keeping their bindings.
    SetDuplicates(dupReplace);
    SetSorted(false);
    SetCaseSensitive(false);
    SetPersistent(true);
}

TControlItem *TControlList::AddControl(TControlBinding *control, const Variant &key)
{
    // An item already filed under the key, such as one read from settings before the dialog bound
    // its controls, keeps its stored value and receives the new control.
    if (auto *existing = dynamic_cast<TControlItem *>(FindItem(key))) {
        existing->SetControl(control);
        // StoredValue is used rather than Value, which would read the new control and overwrite
        // the stored value.
        existing->SetControlValue(existing->StoredValue());
        return existing;
    }
    // New items come from the item class factory, so subclasses of TControlItem can be filed.
    TControlItem *item = FItemClass();
    item->SetControl(control);
    AddSubItem(key, item);
    return item;
}
