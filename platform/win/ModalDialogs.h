#pragma once

#include <functional>

class QDialog;

// The modal results that the family's dialogs return; the numbers are those the
// programs have always used.
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrYes = 6,
    mrNo = 7,
};

// Shows the dialog modally and returns its result. Every modal dialog of the programs
// is shown through here, so that tests can answer it without a real modal loop.
int ShowModalDialog(QDialog &dialog);

// Whether a dialog shown through ShowModalDialog is open: the command that showed it has
// not finished yet.
bool ModalDialogOpen();

// What ShowModalDialog runs: QDialog::exec, or a test's function that answers the
// dialog (and returns the result it closed the dialog with). Returns the function it
// replaced; an empty function puts exec back.
using TModalDialogFunction = std::function<int(QDialog &dialog)>;
TModalDialogFunction SetModalDialogFunction(TModalDialogFunction function);
