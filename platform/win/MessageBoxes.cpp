#include "platform/win/MessageBoxes.h"

#include "platform/win/Application.h"
#include "platform/win/ModalDialogs.h"

#include <QApplication>
#include <QMessageBox>

#include <utility>

namespace {

void SoundBeep(TMessageBeepType)
{
    QApplication::beep();
}

bool ShowConfirmBox(const QString &caption, const QString &text, int)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                    Application().MainForm);
    box.setDefaultButton(QMessageBox::Ok);
    ShowModalDialog(box);
    return box.clickedButton() == box.button(QMessageBox::Ok);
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

void MessageBeep(TMessageBeepType type)
{
    BeepFunction()(type);
}

bool ConfirmBox(const QString &caption, const QString &text, int helpContext)
{
    QuestionBeep();
    return BoxFunction()(caption, text, helpContext);
}

TMessageBeepFunction SetMessageBeepFunction(TMessageBeepFunction function)
{
    return std::exchange(BeepFunction(), function ? std::move(function) : SoundBeep);
}

TConfirmBoxFunction SetConfirmBoxFunction(TConfirmBoxFunction function)
{
    return std::exchange(BoxFunction(), function ? std::move(function) : ShowConfirmBox);
}
