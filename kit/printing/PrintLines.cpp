/*
 * Prints a list of text lines across as many pages as needed, in a fixed coordinate system of
 * 1/600 inch. LinePageLayout measures the device's paper and the print font's line height in those
 * units, and the painter is scaled so those numbers land the same at any resolution.
 * TLinePagePainter begins its painter on construction, draws header and frame on each page, breaks
 * pages at the layout's line count and ends the painter after the last line. PrintLines wraps it
 * in RunPrintJob, so printers and PDF files share it.
 */
#include "kit/printing/PrintLines.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "kit/printing/PrintJob.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

namespace {

// A monospaced font, so that the blanks of indented lines keep their columns. Its line
// height of 59 units leaves the title in the band between its top at 140 and the frame
// at 200; about 6 points.
QFont PrintFont()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(51);
    return font;
}

class TLinePagePainter
{
public:
    TLinePagePainter(QPagedPaintDevice &device, const QString &title, const QString &pageText)
        : FDevice(device),
          FTitle(title),
          FPageText(pageText),
          FLayout(LinePageLayout(device))
    {
        // begin() fails on an unusable device, so the job stops with an exception before anything
        // is drawn.
        if (!FPainter.begin(&device))
            throw Exception(QStringLiteral("Printer selected is not valid"));
        // E.g. on a 1200 dpi printer the factor is 2, so 600 units land 1200 device pixels in, one
        // inch.
        FPainter.scale(device.logicalDpiX() / double(TLinePageLayout::UnitsPerInch),
                       device.logicalDpiY() / double(TLinePageLayout::UnitsPerInch));
        FPainter.setFont(PrintFont());
        FPainter.setPen(QPen(Qt::black, 1));
        FPainter.setBrush(Qt::NoBrush);
    }

    void Print(const QStringList &lines)
    {
        // An empty list still prints page 1 with its header and frame, matching PageCount's one
        // page.
        int page = 1;
        PrintHeader(page);
        int line = 0;
        for (const QString &text : lines) {
            // The break is checked before each line, so a page starts only when another line is
            // left: 10 lines at 5 a page give exactly 2 pages.
            if (line == FLayout.LinesPerPage()) {
                FDevice.newPage();
                PrintHeader(++page);
                line = 0;
            }
            PrintText(200, FLayout.LineTop(line++), text);
        }
        FPainter.end();
    }

private:
    // Text with the top of its line at y, as the printer canvas places it.
    void PrintText(int x, int y, const QString &text)
    {
        // QPainter draws text from its baseline, so the ascent is added to put the line's top at
        // y.
        FPainter.drawText(QPoint(x, y + FPainter.fontMetrics().ascent()), text);
    }

    void PrintHeader(int page)
    {
        PrintText(180, 140, FTitle);
        const QString label = Format(FPageText, {page});
        const int labelWidth = FPainter.fontMetrics().horizontalAdvance(label);
        // Right-aligned: a 300-unit label on a 4800-unit-wide page starts at 4800 - 180 - 300 =
        // 4320.
        PrintText(FLayout.PageWidth - 180 - labelWidth, FLayout.PageHeight - 170, label);
        FPainter.drawRect(FLayout.Frame());
    }

    QPagedPaintDevice &FDevice;
    QString FTitle;
    QString FPageText;
    TLinePageLayout FLayout;
    QPainter FPainter;
};

} // namespace

int TLinePageLayout::LinesPerPage() const
{
    // Lines from the first line's top (205) to the frame's bottom: a 6600-unit page with 59-unit
    // lines gives (6600 - 180 - 205) / 59 = 105.
    const int lines = (PageHeight - 180 - LineTop(0)) / LineHeight;
    return qMax(lines, 1);
}

QRect TLinePageLayout::Frame() const
{
    return QRect(QPoint(180, 200), QPoint(PageWidth - 180, PageHeight - 180));
}

int TLinePageLayout::PageCount(int lines) const
{
    // Ceiling division: 106 lines at 105 a page give 2 pages; 0 lines gives 0, raised to 1.
    return qMax(1, (lines + LinesPerPage() - 1) / LinesPerPage());
}

TLinePageLayout LinePageLayout(const QPaintDevice &device)
{
    TLinePageLayout layout;
    // Device pixels become 1/600 inch: a 2480-pixel page at 300 dpi gives 4960 units; the integer
    // division truncates.
    layout.PageWidth = device.width() * TLinePageLayout::UnitsPerInch / device.logicalDpiX();
    layout.PageHeight = device.height() * TLinePageLayout::UnitsPerInch / device.logicalDpiY();
    // At least 1, so LinesPerPage never divides by zero.
    layout.LineHeight = qMax(QFontMetrics(PrintFont(), &device).height(), 1);
    return layout;
}

void PrintLines(QPrinter &printer, const QString &title, const QString &pageText, const QStringList &lines)
{
    // The painter is a temporary built on each call of the callback, and it is destroyed right
    // after Print.
    RunPrintJob(printer, title,
                [&](QPagedPaintDevice &device) { TLinePagePainter(device, title, pageText).Print(lines); });
}
