#include "converter/forms/PrintFormUnit.h"

#include "workbench/printing/PrintLines.h"
#include "workbench/printing/PrinterDialogs.h"

void PrintLines(const QString &title, const QString &pageText, const QStringList &lines)
{
    PrintLines(Printer(), title, pageText, lines);
}
