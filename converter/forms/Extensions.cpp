/*
 * Lets the settings list read and write form widgets, and lets the kit's select controls and
 * select boxes store their own state in it. Each binding accessor finds the widget's kind with
 * qobject_cast and gives a neutral value (empty text, -1, no lines) or does nothing when the
 * widget is of another kind or gone. TXControlItem reaches its widget through its binding and
 * otherwise behaves as the base item.
 */
#include "converter/forms/Extensions.h"

#include "platform/rtl/ClassRegistry.h"
#include "kit/controls/Vintrel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

QString TWidgetBinding::Name() const
{
    // FWidget is a QPointer, so a destroyed widget reads as null and gives an empty name.
    return FWidget ? FWidget->objectName() : QString();
}

TControlClass TWidgetBinding::ControlClass() const
{
    if (qobject_cast<QLineEdit *>(FWidget))
        return TControlClass::Edit;
    if (qobject_cast<QComboBox *>(FWidget))
        return TControlClass::ComboBox;
    if (qobject_cast<QListWidget *>(FWidget))
        return TControlClass::ListBox;
    return TControlClass::Other;
}

QString TWidgetBinding::Text() const
{
    auto *edit = qobject_cast<QLineEdit *>(FWidget);
    return edit ? edit->text() : QString();
}

void TWidgetBinding::SetText(const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(FWidget))
        edit->setText(text);
}

int TWidgetBinding::ItemIndex() const
{
    auto *combo = qobject_cast<QComboBox *>(FWidget);
    // Gives -1 for a widget that is not a combo box, the same value a combo box without a current
    // item gives.
    return combo ? combo->currentIndex() : -1;
}

void TWidgetBinding::SetItemIndex(int index)
{
    if (auto *combo = qobject_cast<QComboBox *>(FWidget))
        combo->setCurrentIndex(index);
}

QStringList TWidgetBinding::Lines() const
{
    QStringList lines;
    if (auto *list = qobject_cast<QListWidget *>(FWidget))
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
    return lines;
}

void TWidgetBinding::SetLines(const QStringList &lines)
{
    if (auto *list = qobject_cast<QListWidget *>(FWidget)) {
        // Clearing first makes the list hold exactly the given lines instead of adding them to the
        // old ones.
        list->clear();
        list->addItems(lines);
    }
}

QWidget *TXControlItem::BoundWidget() const
{
    // Only a TWidgetBinding carries a widget; any other binding, or none, gives nullptr, and the
    // item then falls back to the base behaviour.
    const auto *binding = dynamic_cast<const TWidgetBinding *>(Control());
    return binding ? binding->Widget() : nullptr;
}

void TXControlItem::SetControlValue(const Variant &value)
{
    QWidget *widget = BoundWidget();
    // qobject_cast of a null widget is null, so an unbound item also ends in the base call.
    if (auto *control = qobject_cast<TVintrelControl *>(widget))
        control->SetChecked(value.ToBool());
    else if (auto *box = qobject_cast<TVintrelBox *>(widget))
        box->SetItemArray(value.ToInt());
    else
        TControlItem::SetControlValue(value);
}

Variant TXControlItem::GetControlValue() const
{
    QWidget *widget = BoundWidget();
    if (auto *control = qobject_cast<TVintrelControl *>(widget))
        return Variant(control->Checked());
    if (auto *box = qobject_cast<TVintrelBox *>(widget))
        return Variant(box->ItemArray());
    return TControlItem::GetControlValue();
}

void RegisterExtensionClasses()
{
    // Must run before a settings file naming this class is read.
    RegisterClass<TXControlItem>();
}
