#include "platform/win/ModalDialogs.h"

#include <QDialog>

#include <utility>

namespace {

int ExecuteDialog(QDialog &dialog)
{
    return dialog.exec();
}

TModalDialogFunction &DialogFunction()
{
    static TModalDialogFunction function = ExecuteDialog;
    return function;
}

} // namespace

int ShowModalDialog(QDialog &dialog)
{
    // A copy, so that a function that replaces itself while it runs stays alive.
    const TModalDialogFunction function = DialogFunction();
    return function(dialog);
}

TModalDialogFunction SetModalDialogFunction(TModalDialogFunction function)
{
    return std::exchange(DialogFunction(), function ? std::move(function) : ExecuteDialog);
}
