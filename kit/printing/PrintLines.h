#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class QPaintDevice;
class QPrinter;

// Plain lines of text printed page by page, as the companion programs print their
// view or log. Every position is in units of 1/600 inch from the top left corner of
// the printer's printable area, so a page looks the same on every printer and in a
// PDF file. Each page carries the title at (180, 140), the page label right-aligned to
// end 180 units before the right edge at page height - 170, and a black frame from
// (180, 200) to (page width - 180, page height - 180); line n of a page (from 0) has
// its top at 205 + n * line height.
struct TLinePageLayout
{
    static constexpr int UnitsPerInch = 600;

    int PageWidth = 0;
    int PageHeight = 0;
    int LineHeight = 1;

    // The lines that fit on a page so that the last one ends inside the frame; at
    // least one, so that every line is printed on a page however small.
    int LinesPerPage() const;
    QRect Frame() const;
    int LineTop(int line) const { return 205 + line * LineHeight; }
    // The number of pages that the lines fill; one page for no lines.
    int PageCount(int lines) const;
};

// The layout of the printer's (or PDF's) current paper, with the line height of the
// print font.
TLinePageLayout LinePageLayout(const QPaintDevice &device);

// Prints the lines as the print job "title": the page label is Format(pageText, [page
// number]), pages counted from 1. A printer that cannot start the job raises
// Exception "Printer selected is not valid"; a file that cannot be printed to, the
// EFCreateError of RunPrintJob (PrintJob.h).
void PrintLines(QPrinter &printer, const QString &title, const QString &pageText, const QStringList &lines);
