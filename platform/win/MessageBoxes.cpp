/*
 * Beeps and confirmation boxes go through replaceable function slots, each a function-local static
 * that starts with the real Qt behaviour. MessageBeep and ConfirmBox call whatever the slot holds,
 * so tests can put their own function in place. The setters put the default back when they are
 * given an empty function.
 */
#include "platform/win/MessageBoxes.h"

#include "platform/win/Application.h"
#include "platform/win/ModalDialogs.h"

#include <QApplication>

#include <utility>

namespace {

void SoundBeep(TMessageBeepType)
{
    QApplication::beep();
}

bool ShowConfirmBox(const QString &caption, const QString &text, int)
{
    return StandardMessageBox(QMessageBox::Question, caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                              QMessageBox::Ok)
           == QMessageBox::Ok;
}

TMessageBeepFunction &BeepFunction()
{
    static TMessageBeepFunction function = SoundBeep;
    return function;
}

TConfirmBoxFunction &BoxFunction()
{
    static TConfirmBoxFunction function = ShowConfirmBox;
    return function;
}

} // namespace

QMessageBox::StandardButton StandardMessageBox(QMessageBox::Icon icon, const QString &caption, const QString &text,
                                               QMessageBox::StandardButtons buttons,
                                               QMessageBox::StandardButton defaultButton)
{
    // ShowModalDialog runs the box, so a test's modal function can answer it. If that function
    // never clicks a button, clickedButton is null and the result is NoButton.
    QMessageBox box(icon, caption, text, buttons, Application().MainForm);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    ShowModalDialog(box);
    return box.clickedButton() ? box.standardButton(box.clickedButton()) : QMessageBox::NoButton;
}

void MessageBeep(TMessageBeepType type)
{
    BeepFunction()(type);
}

bool ConfirmBox(const QString &caption, const QString &text, int helpContext)
{
    // The beep goes through the beep slot, so it still sounds when only the box slot is replaced.
    QuestionBeep();
    return BoxFunction()(caption, text, helpContext);
}

TMessageBeepFunction SetMessageBeepFunction(TMessageBeepFunction function)
{
    // Calling an empty std::function throws, so an empty argument puts SoundBeep back instead.
    return std::exchange(BeepFunction(), function ? std::move(function) : SoundBeep);
}

TConfirmBoxFunction SetConfirmBoxFunction(TConfirmBoxFunction function)
{
    return std::exchange(BoxFunction(), function ? std::move(function) : ShowConfirmBox);
}
