/*
 * Converts between field values and the widgets that edit them, choosing by TFieldKind.
 * ControlValue reads a control into a TFieldValue, ShowControlValue writes one back, and
 * OnControlChange links the control's change notice to a callback. The caller must pass a control
 * of the type the kind implies, because the static casts do no type check.
 */
#include "workbench/mainwindow/FieldControls.h"

#include "kit/controls/DateTimePicker.h"
#include "kit/controls/Vintrel.h"
#include "kit/controls/XSpin.h"
#include "workbench/frames/FrameSupport.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

template <class T>
T &ControlAs(QWidget &control)
{
    return *static_cast<T *>(&control);
}

template <class T>
const T &ControlAs(const QWidget &control)
{
    return *static_cast<const T *>(&control);
}

// The edit box's or the memo's text; a memo's lines are ended by CR LF as stored.
QString TextOf(const QWidget &control)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(&control))
        return edit->text();
    // Any control that is not a line edit is taken to be a memo.
    return MemoText(qobject_cast<const QPlainTextEdit *>(&control));
}

void ShowText(QWidget &control, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(&control))
        edit->setText(text);
    else
        SetMemoText(qobject_cast<QPlainTextEdit *>(&control), text);
}

} // namespace

TFieldValue ControlValue(const QWidget &control, TFieldKind kind)
{
    switch (kind) {
    case TFieldKind::Text:
        return {TextOf(control)};
    case TFieldKind::Index:
        return {ControlAs<TVintrelBox>(control).ItemIndex()};
    case TFieldKind::Mask:
        return {ControlAs<TVintrelBox>(control).ItemArray()};
    case TFieldKind::Age: {
        const auto &spin = ControlAs<TXAgeSpin>(control);
        // Age, Duration and Date values carry the control's check state as the second member.
        return {spin.Age(), spin.Checked()};
    }
    case TFieldKind::Duration: {
        const auto &spin = ControlAs<TXDurationSpin>(control);
        return {spin.Time(), spin.Checked()};
    }
    case TFieldKind::Date: {
        const auto &picker = ControlAs<TDateTimePicker>(control);
        return {picker.Date(), picker.Checked()};
    }
    }
    // Reached only for a kind outside the enum's listed values, giving a default TFieldValue.
    return {};
}

void ShowControlValue(QWidget &control, TFieldKind kind, const TFieldValue &value)
{
    switch (kind) {
    case TFieldKind::Text:
        ShowText(control, value.Value.ToString());
        break;
    case TFieldKind::Index:
        ControlAs<TVintrelBox>(control).SetItemIndex(value.Value.ToInt());
        break;
    case TFieldKind::Mask:
        // A Mask value is held as an int and set as the box's item array.
        ControlAs<TVintrelBox>(control).SetItemArray(value.Value.ToInt());
        break;
    case TFieldKind::Age: {
        auto &spin = ControlAs<TXAgeSpin>(control);
        spin.SetAge(value.Value.ToInt());
        spin.SetChecked(value.Checked);
        break;
    }
    case TFieldKind::Duration: {
        auto &spin = ControlAs<TXDurationSpin>(control);
        spin.SetTime(value.Value.ToDouble());
        spin.SetChecked(value.Checked);
        break;
    }
    case TFieldKind::Date: {
        auto &picker = ControlAs<TDateTimePicker>(control);
        picker.SetDate(value.Value.ToDateTime());
        picker.SetChecked(value.Checked);
        break;
    }
    }
}

void OnControlChange(QWidget &control, TFieldKind kind, const std::function<void()> &changed)
{
    // Adapts the callback to the sender-taking signature of the OnChange handlers; the sender is
    // ignored.
    const auto notify = [changed](QObject *) { changed(); };
    switch (kind) {
    case TFieldKind::Text:
        // The edit is the connection's context, so the connection ends when the widget is
        // destroyed; each call adds another connection.
        if (auto *edit = qobject_cast<QLineEdit *>(&control))
            QObject::connect(edit, &QLineEdit::textChanged, edit, changed);
        else
            QObject::connect(qobject_cast<QPlainTextEdit *>(&control), &QPlainTextEdit::textChanged, &control,
                             changed);
        break;
    case TFieldKind::Index:
    case TFieldKind::Mask:
        // Assigning OnChange replaces any handler set before, unlike the Qt connection above.
        ControlAs<TVintrelBox>(control).OnChange = notify;
        break;
    case TFieldKind::Age:
    case TFieldKind::Duration:
        // Both spin kinds share the TXCustomSpin handler.
        ControlAs<TXCustomSpin>(control).OnChange = notify;
        break;
    case TFieldKind::Date:
        ControlAs<TDateTimePicker>(control).OnChange = notify;
        break;
    }
}
