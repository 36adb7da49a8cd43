#pragma once

#include "platform/rtl/DateTime.h"
#include "platform/rtl/NotifyEvent.h"

#include <QWidget>

class QCheckBox;
class QDateEdit;

// A date with a check box that says whether a date is given: the date is shown in the
// short date format of the active language and chosen in the edit or its calendar;
// unchecking the box disables the date. OnChange follows every change the user makes
// to the date or the box; writing the properties fires nothing.
class TDateTimePicker : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)

public:
    explicit TDateTimePicker(QWidget *parent = nullptr);

    bool Checked() const;
    void SetChecked(bool value);
    // The date, without a time of day.
    TDateTime Date() const;
    void SetDate(TDateTime value);

    // Shows the date in the short date format of the language now active.
    void UpdateFormat();

    QCheckBox *CheckBox() const { return FCheckBox; }
    QDateEdit *DateEdit() const { return FDateEdit; }

    TNotifyEvent OnChange;

private:
    void Changed();

    QCheckBox *FCheckBox;
    QDateEdit *FDateEdit;
    bool FWriting = false;
};
