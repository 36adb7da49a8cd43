#pragma once

#include <QRectF>
#include <QString>

#include <memory>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QTextDocument;
class TRichView;

// Prints a rich-text view on pages with margins on every side, the header view's
// content at the top and the footer view's at the bottom of every page, and the
// source view's document paginated between them (see PageBreaks.h). Text is printed
// black.
class TRVPrint
{
public:
    explicit TRVPrint(QPrinter &printer);
    ~TRVPrint();

    double LeftMarginMM = 15;
    double RightMarginMM = 15;
    double TopMarginMM = 15;
    double BottomMarginMM = 15;

    void AssignSource(TRichView *source) { FSource = source; }
    void SetHeader(TRichView *header) { FHeader = header; }
    void SetFooter(TRichView *footer) { FFooter = footer; }

    // Lays out the pages for the printer's current paper; returns the page count.
    // Throws ERichViewError when there is no source, or when the header and footer
    // leave no room for the text.
    int FormatPages();
    int PagesCount() const;
    // Prints pages first to last (1-based) under the print-job title. The layout is
    // made again for the printer as it is now, so a paper chosen in the print dialog
    // counts. Copies the printer cannot make itself are printed one by one, in
    // collated order (1 2 3 1 2 3) or not (1 1 2 2 3 3).
    void PrintPages(int first, int last, const QString &title, int copies, bool collate);
    // The same drawn on the device: the printer, or a PDF of the printer's paper and
    // resolution that stands in for it. The caller has given the job its title.
    void PrintPages(QPagedPaintDevice &device, int first, int last, int copies, bool collate);
    // Releases the formatted pages.
    void Clear();

private:
    struct Layout;

    void PrintPage(QPainter &painter, int page) const;
    void DrawPart(QPainter &painter, QTextDocument &body, double top, double bottom, double y) const;
    std::unique_ptr<QTextDocument> PrintCopy(const TRichView *view, double width) const;

    QPrinter &FPrinter;
    TRichView *FSource = nullptr;
    TRichView *FHeader = nullptr;
    TRichView *FFooter = nullptr;
    std::unique_ptr<Layout> FLayout;
};
