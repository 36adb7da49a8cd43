#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

// The message beeps of the message icons.
enum class TMessageBeepType { Question, Error, Information, Warning };

// Plays the message beep of the icon. The desktop has one beep for all of them.
void MessageBeep(TMessageBeepType type);
inline void QuestionBeep() { MessageBeep(TMessageBeepType::Question); }
inline void ErrorBeep() { MessageBeep(TMessageBeepType::Error); }

// The desktop's standard message box, owned by the main form and shown through
// ShowModalDialog; the button the user pressed (NoButton when the box was closed
// without one).
QMessageBox::StandardButton StandardMessageBox(QMessageBox::Icon icon, const QString &caption, const QString &text,
                                               QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                               QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// Plays the question beep, then asks in the standard confirmation box (question icon,
// OK and Cancel, owned by the main form, shown through ShowModalDialog); true for OK.
// The desktop's message box has no context help, so the help context only travels to
// the hook.
bool ConfirmBox(const QString &caption, const QString &text, int helpContext);

// What sounds a beep and what shows the box. Tests put their own in place, so that no
// beep sounds and no modal loop runs; each setter returns the function it replaced.
using TMessageBeepFunction = std::function<void(TMessageBeepType type)>;
using TConfirmBoxFunction = std::function<bool(const QString &caption, const QString &text, int helpContext)>;
TMessageBeepFunction SetMessageBeepFunction(TMessageBeepFunction function);
TConfirmBoxFunction SetConfirmBoxFunction(TConfirmBoxFunction function);
