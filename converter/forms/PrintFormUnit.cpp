/*
 * Forwards line printing to the kit's routine with the program's printer.
 */
#include "converter/forms/PrintFormUnit.h"

#include "kit/printing/PrintLines.h"
#include "kit/printing/PrinterDialogs.h"

void PrintLines(const QString &title, const QString &pageText, const QStringList &lines)
{
    PrintLines(Printer(), title, pageText, lines);
}
