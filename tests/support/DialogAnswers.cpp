/*
 * Implements DialogAnswers, which takes over the modal-dialog function for its lifetime and
 * answers each dialog from a first-in, first-out queue of modal results or actions. Answer shows
 * the dialog, records it with Describe, applies the next answer and closes the dialog. PressButton
 * finds the button through ButtonFor: a message box is matched by its standard buttons, and other
 * dialogs by a "ModalResult" property on their push buttons. The constructor saves the previous
 * function, and the destructor restores it and fails the test if answers were left unused.
 */
#include "tests/support/DialogAnswers.h"

#include "kit/dialogs/DialogFormUnit.h"

#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace ZerTest {

namespace {

QString LabelText(const QDialog &dialog, const char *name)
{
    // findChild searches all descendants by object name; a missing label gives an empty string.
    const auto *label = dialog.findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QString();
}

// The visible, enabled buttons that close the dialog with a modal result.
QList<QPushButton *> ModalButtons(const QDialog &dialog);

ShownDialog Describe(const QDialog &dialog)
{
    ShownDialog shown;
    shown.Kind = QString::fromLatin1(dialog.metaObject()->className());
    shown.Caption = dialog.windowTitle();
    shown.Text = LabelText(dialog, "MessageLabel");
    shown.FileName = LabelText(dialog, "FilenameLabel");
    // A message box's own text replaces whatever MessageLabel gave.
    if (const auto *box = qobject_cast<const QMessageBox *>(&dialog))
        shown.Text = box->text();
    if (const auto *form = qobject_cast<const TDialogForm *>(&dialog)) {
        shown.HelpContext = form->HelpContext();
        shown.Language = form->Language();
    }
    // Left to right: their order in the button row.
    QList<QPushButton *> buttons = ModalButtons(dialog);
    // Buttons are ordered by their index in their parent's layout, not by screen position.
    const auto place = [](QPushButton *button) { return button->parentWidget()->layout()->indexOf(button); };
    std::sort(buttons.begin(), buttons.end(), [&](QPushButton *a, QPushButton *b) { return place(a) < place(b); });
    for (const QPushButton *button : buttons) {
        shown.Buttons << button->text();
        // If several buttons are default, the last one in row order is recorded.
        if (button->isDefault())
            shown.DefaultButton = button->text();
    }
    return shown;
}

QMessageBox::StandardButton MessageBoxButton(int modalResult)
{
    switch (modalResult) {
    case mrOk: return QMessageBox::Ok;
    case mrCancel: return QMessageBox::Cancel;
    case mrYes: return QMessageBox::Yes;
    case mrNo: return QMessageBox::No;
    // Any other result, mrNone included, maps to NoButton, for which the box has no button, so
    // ButtonFor finds nothing.
    default: return QMessageBox::NoButton;
    }
}

// The visible, enabled buttons that close the dialog with a modal result.
QList<QPushButton *> ModalButtons(const QDialog &dialog)
{
    QList<QPushButton *> buttons;
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        // Only the presence of the property counts here, not its value; hidden or disabled buttons
        // are left out because a user could not press them.
        if (button->isVisible() && button->isEnabled() && button->property("ModalResult").isValid())
            buttons.append(button);
    }
    return buttons;
}

QPushButton *ButtonFor(const QDialog &dialog, int modalResult)
{
    // A message box is matched only through its four standard buttons, without the visibility
    // checks of ModalButtons.
    if (const auto *box = qobject_cast<const QMessageBox *>(&dialog))
        return qobject_cast<QPushButton *>(box->button(MessageBoxButton(modalResult)));
    for (QPushButton *button : ModalButtons(dialog)) {
        if (button->property("ModalResult").toInt() == modalResult)
            return button;
    }
    return nullptr;
}

} // namespace

DialogAnswers::DialogAnswers()
    : FSaved(SetModalDialogFunction([this](QDialog &dialog) { return Answer(dialog); }))
{
}

DialogAnswers::~DialogAnswers()
{
    // Restored before the expectation, so a failing test still leaves the previous function in
    // place.
    SetModalDialogFunction(FSaved);
    EXPECT_TRUE(FAnswers.isEmpty()) << FAnswers.size() << " dialog answers were not used";
}

void DialogAnswers::SetNextAnswer(int modalResult)
{
    FAnswers.append(modalResult);
}

void DialogAnswers::SetNextAnswer(Action action)
{
    FAnswers.append(std::move(action));
}

ShownDialog DialogAnswers::Last() const
{
    if (FShown.isEmpty()) {
        ADD_FAILURE() << "no dialog was shown";
        return ShownDialog();
    }
    return FShown.last();
}

int DialogAnswers::Answer(QDialog &dialog)
{
    // Showing first lays the dialog out and makes isVisible meaningful for the checks below.
    dialog.show();
    ShownDialog shown = Describe(dialog);
    // mrCancel is the result whenever no answer applies.
    int result = mrCancel;
    if (!FAnswers.isEmpty()) {
        const std::variant<int, Action> answer = FAnswers.takeFirst();
        if (const int *modalResult = std::get_if<int>(&answer)) {
            result = PressButton(dialog, *modalResult);
        } else {
            result = std::get<Action>(answer)(dialog);
            // When the action closed the dialog itself, the dialog's own result overrides the
            // action's return value.
            if (!dialog.isVisible())
                result = dialog.result();
        }
    } else if (const QList<QPushButton *> buttons = ModalButtons(dialog); buttons.size() == 1) {
        result = PressButton(dialog, buttons.first()->property("ModalResult").toInt());
    } else {
        ADD_FAILURE() << "no answer for the dialog " << shown.Kind.toStdString() << " \""
                      << shown.Caption.toStdString() << "\": " << shown.Text.toStdString();
    }
    // A dialog still open after a click that did not close it, or after a failure, is closed here
    // with the result, so none stays shown.
    if (dialog.isVisible())
        dialog.done(result);
    shown.Answer = result;
    FShown.append(shown);
    return result;
}

int PressButton(QDialog &dialog, int modalResult)
{
    if (QPushButton *button = ButtonFor(dialog, modalResult)) {
        button->click();
        return modalResult;
    }
    // mrCancel without a matching button closes the window instead of failing.
    if (modalResult == mrCancel) {
        dialog.close();
        return mrCancel;
    }
    ADD_FAILURE() << "the dialog " << dialog.metaObject()->className() << " has no button for the answer "
                  << modalResult;
    return mrCancel;
}

} // namespace ZerTest
