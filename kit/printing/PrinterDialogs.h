#pragma once

#include <functional>

class QPrinter;
class QWidget;

// The programs' printer: one for the process, so that what the printer setup chose
// holds for the next print.
QPrinter &Printer();

enum class TPrinterDialogKind { Print, PrinterSetup };

// Shows the print dialog (printer, pages, copies) or the printer setup (paper and
// orientation) for the printer; true when the user accepted. A printer whose page
// range is set (fromPage .. toPage) offers page numbers within that range.
bool ExecutePrintDialog(QPrinter &printer, QWidget *owner = nullptr);
bool ExecutePrinterSetup(QPrinter &printer, QWidget *owner = nullptr);

// What shows the two dialogs. Tests put their own in place, so that no modal loop
// runs. Returns the function it replaced; an empty function restores Qt's dialogs.
using TPrinterDialogFunction = std::function<bool(TPrinterDialogKind kind, QPrinter &printer, QWidget *owner)>;
TPrinterDialogFunction SetPrinterDialogFunction(TPrinterDialogFunction function);
