/*
 * Implements the spin panel and its age and duration variants. Up-down clicks, and the Up and Down
 * keys caught by the event filter on the edit, call the virtual step methods. The base step
 * methods pass through SetValue and SetText. The duration overrides pass through SetHourMinute and
 * SetTime, which calls ShowText. Setting the edit's text fires OnChange and also the edit's
 * textChanged signal, which runs EditChanged. In the base class EditChanged rewrites the parsed
 * value, and in the duration class it reads H:MM back into the hour and minute. Each derived
 * constructor calls InitMask itself to set its edit length and starting text.
 */
#include "kit/controls/XSpin.h"

#include "kit/controls/UpDown.h"

#include "platform/rtl/Exceptions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Width of each up-down; SetDoubleSpin grows or shrinks the panel by exactly this amount.
constexpr int UpDownWidth = 17;

// "H:MM" (blanks around it allowed) as hour and minute; false for any other text.
bool ReadHourMinute(const QString &text, int &hour, int &minute)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})\\s*$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return false;
    hour = match.captured(1).toInt();
    minute = match.captured(2).toInt();
    // The regular expression allows "25:00", which fails here, but hour and minute are written
    // before the range check even when false is returned.
    return hour < 24 && minute < 60;
}

} // namespace

// ---------------------------------------------------------------- spin base

TXCustomSpin::TXCustomSpin(QWidget *parent)
    : QFrame(parent),
      FCheckBox(new QCheckBox(this)),
      FEdit(new QLineEdit(this)),
      FUpDown1(new TUpDown(this)),
      FUpDown2(new TUpDown(this))
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    setPalette(white);
    // Without automatic fill the frame would not paint the white Window colour behind its parts.
    setAutoFillBackground(true);

    FCheckBox->setObjectName(QStringLiteral("CheckBox"));
    // Checked from the start, so the edit and up-downs start enabled, in step with CheckBoxClick's
    // rule.
    FCheckBox->setChecked(true);
    FEdit->setObjectName(QStringLiteral("Edit"));
    FEdit->setFrame(false);
    // Typing is blocked, but key presses still reach the event filter, so the arrow keys keep
    // working.
    FEdit->setReadOnly(true);
    FEdit->setMaxLength(3);
    // The panel sees the edit's key presses before the edit does, and can consume the arrow keys.
    FEdit->installEventFilter(this);
    FUpDown1->setObjectName(QStringLiteral("UpDown1"));
    FUpDown2->setObjectName(QStringLiteral("UpDown2"));
    for (TUpDown *upDown : {FUpDown1, FUpDown2})
        upDown->setFixedSize(UpDownWidth, 15);

    // Check box, large-step up-down, edit, small-step up-down.
    auto *layout = new QHBoxLayout(this);
    // Keeps the panel at least as large as its parts' minimum sizes, so a wider edit from
    // SetEditLength enlarges it.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    layout->setContentsMargins(3, 1, 2, 1);
    layout->setSpacing(1);
    layout->addWidget(FCheckBox);
    layout->addWidget(FUpDown2);
    layout->addWidget(FEdit, 1);
    layout->addWidget(FUpDown1);
    // The base size; the age and duration constructors widen it afterwards.
    resize(72, 21);

    connect(FCheckBox, &QCheckBox::toggled, this, [this] { CheckBoxClick(); });
    connect(FEdit, &QLineEdit::textChanged, this, [this] { EditChanged(); });
    // btNext steps up. UpDown1 makes small steps and UpDown2 large ones.
    FUpDown1->OnClick = [this](QObject *, TUDBtnType button) { button == btNext ? StepUp() : StepDown(); };
    FUpDown2->OnClick = [this](QObject *, TUDBtnType button) { button == btNext ? FastStepUp() : FastStepDown(); };
}

Qt::LayoutDirection TXCustomSpin::AlignValue() const
{
    return FEdit->layoutDirection();
}

void TXCustomSpin::SetAlignValue(Qt::LayoutDirection value)
{
    FEdit->setLayoutDirection(value);
    FEdit->setAlignment(value == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
}

bool TXCustomSpin::Checked() const
{
    return FCheckBox->isChecked();
}

void TXCustomSpin::SetChecked(bool value)
{
    FCheckBox->setChecked(value);
}

bool TXCustomSpin::DoubleSpin() const
{
    // isHidden reports the setting even before the panel is shown, which isVisible would not.
    return !FUpDown2->isHidden();
}

void TXCustomSpin::SetDoubleSpin(bool value)
{
    if (value == DoubleSpin())
        return;
    FUpDown2->setVisible(value);
    // For example, a width of 72 becomes 55 when the large-step up-down is hidden.
    resize(width() + (value ? UpDownWidth : -UpDownWidth), height());
}

void TXCustomSpin::SetMaxValue(int value)
{
    FMaxValue = value;
    // SetValue clamps the value and rewrites the text, so lowering the maximum below the value
    // shows the new value at once.
    if (FValue > FMaxValue)
        SetValue(FMaxValue);
    else if (FValue < FMinValue)
        SetValue(FMinValue);
}

QString TXCustomSpin::Text() const
{
    return FEdit->text();
}

void TXCustomSpin::SetText(const QString &value)
{
    // Writing an equal text does nothing and fires no OnChange, which ends the textChanged
    // round-trip started by EditChanged.
    if (value != FEdit->text())
        ShowText(value);
}

int TXCustomSpin::Value() const
{
    // Blanks are removed, and text that still does not parse gives 0, which is then clamped. "7  "
    // gives 7.
    const int number = QString(Text()).remove(u' ').toInt();
    // std::clamp needs the lower bound not above the upper, so when MaxValue is below MinValue
    // every value becomes MinValue.
    return std::clamp(number, FMinValue, std::max(FMinValue, FMaxValue));
}

void TXCustomSpin::SetValue(int value)
{
    FValue = std::clamp(value, FMinValue, std::max(FMinValue, FMaxValue));
    QString text = QString::number(FValue);
    // Pads to three characters: 7 becomes "7  ", 42 becomes "42 " and 120 stays "120".
    if (FValue < 100)
        text += u' ';
    if (FValue < 10)
        text += u' ';
    SetText(text);
}

void TXCustomSpin::StepDown()
{
    // The guard only checks the bound; SetValue's clamp stops the step at it. At value 3 with
    // minimum 0, FastStepDown gives -2, clamped to 0.
    if (Value() > FMinValue)
        SetValue(Value() - 1);
}

void TXCustomSpin::FastStepDown()
{
    if (Value() > FMinValue)
        SetValue(Value() - 5);
}

void TXCustomSpin::StepUp()
{
    if (Value() < FMaxValue)
        SetValue(Value() + 1);
}

void TXCustomSpin::FastStepUp()
{
    if (Value() < FMaxValue)
        SetValue(Value() + 5);
}

void TXCustomSpin::EditChanged()
{
    // Normalises whatever text was set. After SetText("0"), this writes "0  ", whose own
    // textChanged comes back here and stops in SetText because the text is then equal.
    SetValue(Value());
}

bool TXCustomSpin::EditKeyDown(int key, Qt::KeyboardModifiers shift)
{
    // Arrow keys on the keypad carry this modifier; dropping it makes them count as plain or Ctrl
    // arrows.
    shift &= ~Qt::KeypadModifier;
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    const bool up = key == Qt::Key_Up;
    if (shift == Qt::NoModifier)
        up ? StepUp() : StepDown();
    else if (shift == Qt::ControlModifier)
        up ? FastStepUp() : FastStepDown();
    else
        return false;
    return true;
}

void TXCustomSpin::ShowText(const QString &text)
{
    FEdit->setText(text);
    Changed();
}

void TXCustomSpin::SetEditLength(int characters)
{
    FEdit->setMaxLength(characters);
    const QFontMetrics metrics(FEdit->font());
    // Room for that many '8' characters plus 6 pixels. Three characters give the width of "888"
    // plus 6.
    FEdit->setMinimumWidth(metrics.horizontalAdvance(QString(characters, u'8')) + 6);
}

void TXCustomSpin::Changed()
{
    // OnChange may be unset, in which case no one is told.
    if (OnChange)
        OnChange(this);
}

bool TXCustomSpin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FEdit && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (EditKeyDown(key->key(), key->modifiers()))
            return true;
    }
    return QFrame::eventFilter(watched, event);
}

void TXCustomSpin::CheckBoxClick()
{
    const bool checked = FCheckBox->isChecked();
    // Nothing happens, and no OnChange fires, when the parts already have the requested enabled
    // state.
    if (FEdit->isEnabled() == checked)
        return;
    // The check box itself is not disabled, so the user can check it again.
    for (QWidget *part : {static_cast<QWidget *>(FEdit), static_cast<QWidget *>(FUpDown1),
                          static_cast<QWidget *>(FUpDown2)})
        part->setEnabled(checked);
    Changed();
}

// ---------------------------------------------------------------- age

TXAgeSpin::TXAgeSpin(QWidget *parent) : TXCustomSpin(parent)
{
    SetAlignValue(Qt::RightToLeft);
    SetMaxValue(120);
    InitMask();
    resize(width() + 5, height());
}

void TXAgeSpin::InitMask()
{
    SetEditLength(3);
    // The text "0" differs from the empty start text, so EditChanged runs and shows "0  ".
    SetText(QStringLiteral("0"));
}

// ---------------------------------------------------------------- duration

TXDurationSpin::TXDurationSpin(QWidget *parent) : TXCustomSpin(parent)
{
    // The textChanged connection calls the duration override of EditChanged here, so " 0:00" is
    // read as hour 0 and minute 0.
    InitMask();
    resize(width() + 10, height());
}

void TXDurationSpin::InitMask()
{
    SetEditLength(5);
    SetText(QStringLiteral(" 0:00"));
}

void TXDurationSpin::SetHour(int value)
{
    // Out-of-range values are ignored, not clamped; MaxHour is not checked here.
    if (value >= 0 && value < 24)
        SetHourMinute(value, FMinute);
}

void TXDurationSpin::SetMinute(int value)
{
    if (value >= 0 && value < 60)
        SetHourMinute(FHour, value);
}

void TXDurationSpin::SetMaxHour(int value)
{
    FMaxHour = value;
    if (FHour > FMaxHour)
        SetHour(FMaxHour);
}

TDateTime TXDurationSpin::Time() const
{
    int hour = 0, minute = 0;
    // Any text not in H:MM form gives 0.
    return ReadHourMinute(Text(), hour, minute) ? EncodeTime(hour, minute, 0, 0) : 0;
}

void TXDurationSpin::SetTime(TDateTime value)
{
    int second = 0, msec = 0;
    // The hour and minute are taken from the decoded value; the hour is shown unpadded and the
    // minute as two digits, so 1 and 5 give "1:05".
    DecodeTime(value, FHour, FMinute, second, msec);
    ShowText(QStringLiteral("%1:%2").arg(FHour).arg(FMinute, 2, 10, QLatin1Char('0')));
}

void TXDurationSpin::SetTimeStr(const QString &value)
{
    int hour = 0, minute = 0;
    if (!ReadHourMinute(value, hour, minute))
        throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(value));
    SetHourMinute(hour, minute);
}

void TXDurationSpin::SetHourMinute(int hour, int minute)
{
    SetTime(EncodeTime(hour, minute, 0, 0));
}

void TXDurationSpin::StepUp()
{
    const int minute = FMinute + FMinuteIncrement;
    if (minute < 60)
        SetHourMinute(FHour, minute);
    else if (FCycle && FHour < FMaxHour)
        SetHourMinute(FHour + 1, minute - 60);
}

void TXDurationSpin::StepDown()
{
    const int minute = FMinute - FMinuteIncrement;
    if (minute >= 0)
        SetHourMinute(FHour, minute);
    else if (FCycle && FHour >= 1)
        SetHourMinute(FHour - 1, minute + 60);
}

void TXDurationSpin::FastStepUp()
{
    if (FHour < FMaxHour)
        SetHourMinute(FHour + 1, FMinute);
}

void TXDurationSpin::FastStepDown()
{
    if (FHour > 0)
        SetHourMinute(FHour - 1, FMinute);
}

void TXDurationSpin::EditChanged()
{
    int hour = 0, minute = 0;
    // Text that is not H:MM leaves the hour and minute as they were. Unlike the base class, no
    // normalised text is written back.
    if (ReadHourMinute(Text(), hour, minute)) {
        FHour = hour;
        FMinute = minute;
    }
}
