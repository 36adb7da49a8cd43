#pragma once

#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPrinter;

// What draws the pages of a print job on the device it is given: it begins its painter
// on the device, starts each further page with newPage() and ends the painter.
using TPrintPages = std::function<void(QPagedPaintDevice &device)>;

// Runs a print job under the title. On a printer the pages are drawn on the printer
// itself. A printer that prints to a file gets the pages drawn into a PDF of the
// printer's paper, resolution and title whose bytes go to the file through an atomic
// save: a file that cannot be written whole is not left behind, empty or cut (a file
// that was there stays as it was), and the job raises EFCreateError that names the file
// and the system's reason in the user's language.
void RunPrintJob(QPrinter &printer, const QString &title, const TPrintPages &printPages);
