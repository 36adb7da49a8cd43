#pragma once

#include "platform/rtl/DateTime.h"
#include "platform/rtl/NotifyEvent.h"

#include <QFrame>
#include <QString>

class QCheckBox;
class QLineEdit;
class TUpDown;

// A compact value editor: a panel with a check box that says whether a value is given
// ("CheckBox"), a read-only edit that shows the value ("Edit") and two up-downs: the
// right one ("UpDown1") steps by the small step, the left one ("UpDown2") by the large
// step. The user changes the value only by the up-downs and the arrow keys in the edit
// (Up and Down the small step, with Ctrl the large step); unchecking the check box
// disables the value.
class TXCustomSpin : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(Qt::LayoutDirection AlignValue READ AlignValue WRITE SetAlignValue)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(bool DoubleSpin READ DoubleSpin WRITE SetDoubleSpin)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(int MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(QString Text READ Text WRITE SetText)

public:
    explicit TXCustomSpin(QWidget *parent = nullptr);

    // The reading order of the edit: right-to-left keeps the digits at the right edge.
    Qt::LayoutDirection AlignValue() const;
    void SetAlignValue(Qt::LayoutDirection value);
    bool Checked() const;
    void SetChecked(bool value);
    // Whether the large-step up-down is shown; hiding it makes the panel 17 pixels
    // narrower.
    bool DoubleSpin() const;
    void SetDoubleSpin(bool value);
    // Lowering the maximum below the value lowers the value (and its text) at once.
    int MaxValue() const { return FMaxValue; }
    void SetMaxValue(int value);
    int MinValue() const { return FMinValue; }
    void SetMinValue(int value) { FMinValue = value; }
    // The edit's text. A new text fires OnChange.
    QString Text() const;
    void SetText(const QString &value);
    // The digits of the text as a number held to MinValue .. MaxValue (0 without
    // digits). Written as its digits padded with blanks to three characters.
    int Value() const;
    void SetValue(int value);

    QCheckBox *CheckBox() const { return FCheckBox; }
    QLineEdit *Edit() const { return FEdit; }
    TUpDown *UpDown1() const { return FUpDown1; }
    TUpDown *UpDown2() const { return FUpDown2; }

    TNotifyEvent OnChange;

protected:
    // Sets the edit's start text and length.
    virtual void InitMask() = 0;
    virtual void StepDown();
    virtual void FastStepDown();
    // The edit's text changed.
    virtual void EditChanged();
    // A key in the edit; true when it was used.
    virtual bool EditKeyDown(int key, Qt::KeyboardModifiers shift);
    virtual void StepUp();
    virtual void FastStepUp();

    // Sets the edit's text and fires OnChange, whether or not the text changed.
    void ShowText(const QString &text);
    // Room for the characters the edit may hold.
    void SetEditLength(int characters);
    void Changed();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CheckBoxClick();

    QCheckBox *FCheckBox;
    QLineEdit *FEdit;
    TUpDown *FUpDown1;
    TUpDown *FUpDown2;
    int FValue = 0;
    int FMinValue = 0;
    int FMaxValue = 99;
};

// The person's age, 0 to 120, its digits at the right.
class TXAgeSpin : public TXCustomSpin
{
    Q_OBJECT
    Q_PROPERTY(int Age READ Age WRITE SetAge)

public:
    explicit TXAgeSpin(QWidget *parent = nullptr);

    int Age() const { return Value(); }
    void SetAge(int value) { SetValue(value); }

protected:
    void InitMask() override;
};

// A duration as hours and minutes, shown as H:MM ("1:05", "12:30"). The small step is
// MinuteIncrement minutes, running over into the next or previous hour only with
// Cycle; the large step is one hour. The hours run from 0 to MaxHour.
class TXDurationSpin : public TXCustomSpin
{
    Q_OBJECT
    Q_PROPERTY(bool Cycle READ Cycle WRITE SetCycle)
    Q_PROPERTY(int Hour READ Hour WRITE SetHour)
    Q_PROPERTY(int MaxHour READ MaxHour WRITE SetMaxHour)
    Q_PROPERTY(int Minute READ Minute WRITE SetMinute)
    Q_PROPERTY(int MinuteIncrement READ MinuteIncrement WRITE SetMinuteIncrement)
    Q_PROPERTY(double Time READ Time WRITE SetTime)
    Q_PROPERTY(QString TimeStr READ TimeStr WRITE SetTimeStr)

public:
    explicit TXDurationSpin(QWidget *parent = nullptr);

    bool Cycle() const { return FCycle; }
    void SetCycle(bool value) { FCycle = value; }
    // Hours below 24 and minutes below 60 are taken; other values are ignored.
    int Hour() const { return FHour; }
    void SetHour(int value);
    int Minute() const { return FMinute; }
    void SetMinute(int value);
    // Lowering it below the hour lowers the hour.
    int MaxHour() const { return FMaxHour; }
    void SetMaxHour(int value);
    int MinuteIncrement() const { return FMinuteIncrement; }
    void SetMinuteIncrement(int value) { FMinuteIncrement = value; }

    // The time of day of the edit's text, read in the H:MM form that the edit shows
    // whatever the language's time format (0 when the text is no such time).
    // Writing it sets Hour and Minute, shows the time and fires OnChange.
    TDateTime Time() const;
    void SetTime(TDateTime value);
    TDateTime Value() const { return Time(); }
    void SetValue(TDateTime value) { SetTime(value); }
    // The edit's text; a written text is read as H:MM (EConvertError when it is not
    // such a time) and written as Time.
    QString TimeStr() const { return Text(); }
    void SetTimeStr(const QString &value);

protected:
    void InitMask() override;
    void StepDown() override;
    void FastStepDown() override;
    void EditChanged() override;
    void StepUp() override;
    void FastStepUp() override;

private:
    void SetHourMinute(int hour, int minute);

    int FHour = 0;
    int FMinute = 0;
    bool FCycle = true;
    int FMaxHour = 23;
    int FMinuteIncrement = 1;
};
