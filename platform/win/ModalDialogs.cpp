/*
 * Every modal dialog runs through one replaceable function, which defaults to QDialog::exec. A
 * count of the calls still running lets ModalDialogOpen report a dialog in progress.
 */
#include "platform/win/ModalDialogs.h"

#include <QDialog>
#include <QScopedValueRollback>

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

int &OpenDialogs()
{
    static int count = 0;
    return count;
}

} // namespace

int ShowModalDialog(QDialog &dialog)
{
    // A copy, so that a function that replaces itself while it runs stays alive.
    const TModalDialogFunction function = DialogFunction();
    // The rollback lowers the count again when the function returns or throws. Nested dialogs
    // raise it above 1.
    const QScopedValueRollback<int> open(OpenDialogs(), OpenDialogs() + 1);
    return function(dialog);
}

bool ModalDialogOpen()
{
    return OpenDialogs() > 0;
}

TModalDialogFunction SetModalDialogFunction(TModalDialogFunction function)
{
    return std::exchange(DialogFunction(), function ? std::move(function) : ExecuteDialog);
}
