/*
 * Joins a check box and a date edit with a calendar popup into one widget, in which the box
 * switches the edit on and off. Each change in either child reaches OnChange through Changed.
 * SetChecked and SetDate raise FWriting around their writes, so the same signals then fire no
 * event.
 */
#include "kit/controls/DateTimePicker.h"

#include "platform/rtl/FormatSettings.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>

TDateTimePicker::TDateTimePicker(QWidget *parent)
    : QWidget(parent), FCheckBox(new QCheckBox(this)), FDateEdit(new QDateEdit(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(FCheckBox);
    layout->addWidget(FDateEdit, 1);
    FCheckBox->setObjectName(QStringLiteral("CheckBox"));
    FDateEdit->setObjectName(QStringLiteral("DateEdit"));
    FDateEdit->setCalendarPopup(true);
    // Disabled to match the check box, which starts unchecked; after this, the toggled handler
    // keeps the two in step.
    FDateEdit->setEnabled(false);
    // Keyboard focus given to the picker goes to the date edit.
    setFocusProxy(FDateEdit);
    UpdateFormat();
    // toggled fires only on a real change of state, so setting the box to the value it already has
    // neither enables nor disables anything.
    connect(FCheckBox, &QCheckBox::toggled, this, [this](bool checked) {
        FDateEdit->setEnabled(checked);
        Changed();
    });
    connect(FDateEdit, &QDateEdit::dateChanged, this, &TDateTimePicker::Changed);
}

bool TDateTimePicker::Checked() const
{
    return FCheckBox->isChecked();
}

void TDateTimePicker::SetChecked(bool value)
{
    // Changed sees this flag and stays silent while the property is written.
    FWriting = true;
    FCheckBox->setChecked(value); // the box's toggle enables or disables the date
    FWriting = false;
}

TDateTime TDateTimePicker::Date() const
{
    return DateFromQt(FDateEdit->date());
}

void TDateTimePicker::SetDate(TDateTime value)
{
    FWriting = true;
    FDateEdit->setDate(DateToQt(value));
    FWriting = false;
}

void TDateTimePicker::UpdateFormat()
{
    FDateEdit->setDisplayFormat(FormatSettings().ShortDateFormat);
}

void TDateTimePicker::Changed()
{
    if (!FWriting && OnChange)
        OnChange(this);
}
