/*
 * Keeps one process-wide high-resolution printer and routes the print and page setup dialogs
 * through a replaceable function. By default that function shows Qt's dialogs through
 * ShowModalDialog.
 */
#include "kit/printing/PrinterDialogs.h"

#include "platform/win/ModalDialogs.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <utility>

namespace {

bool ShowQtPrinterDialog(TPrinterDialogKind kind, QPrinter &printer, QWidget *owner)
{
    if (kind == TPrinterDialogKind::PrinterSetup) {
        QPageSetupDialog dialog(&printer, owner);
        return ShowModalDialog(dialog) == QDialog::Accepted;
    }
    QPrintDialog dialog(&printer, owner);
    // A toPage of 0 means no range is set, so the dialog keeps its default page limits.
    if (printer.toPage() > 0)
        dialog.setMinMax(printer.fromPage(), printer.toPage());
    return ShowModalDialog(dialog) == QDialog::Accepted;
}

TPrinterDialogFunction &DialogFunction()
{
    // A static local, set to the Qt dialogs on first use.
    static TPrinterDialogFunction function = ShowQtPrinterDialog;
    return function;
}

} // namespace

QPrinter &Printer()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

bool ExecutePrintDialog(QPrinter &printer, QWidget *owner)
{
    return DialogFunction()(TPrinterDialogKind::Print, printer, owner);
}

bool ExecutePrinterSetup(QPrinter &printer, QWidget *owner)
{
    return DialogFunction()(TPrinterDialogKind::PrinterSetup, printer, owner);
}

TPrinterDialogFunction SetPrinterDialogFunction(TPrinterDialogFunction function)
{
    // An empty function restores the Qt dialogs instead of leaving nothing to call; the previous
    // function is returned so a test can put it back.
    return std::exchange(DialogFunction(), function ? std::move(function) : ShowQtPrinterDialog);
}
