#include "platform/rtf/view/RVPrint.h"

#include "platform/rtf/view/PageBreaks.h"
#include "platform/rtf/view/RichView.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace {
// Space between the header and the text, and between the text and the footer.
constexpr double HeaderGapMM = 3;
// The text must keep at least this share of the space inside the margins.
constexpr double MinimumBodyShare = 0.25;
constexpr double MillimetresPerInch = 25.4;
// Lengths in a document are pixels of 96 per inch, scaled to the printer's resolution.
constexpr double DocumentDpi = 96;

bool InTable(const QTextBlock &block)
{
    return QTextCursor(block).currentTable() != nullptr;
}

// Makes the document's paragraphs ready for a printer of scale printer pixels per
// document pixel. The layout scales vertical spacing and tab stops to the printer but
// takes indents as they are, so they are scaled here. A tab stop beyond the end of its
// line stands at its end, so that the text after a right tab at the text's edge (as in
// the page header) ends there rather than wrap to a line of its own.
void PrepareParagraphs(QTextDocument &document, double textWidth, double scale)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        const double left = format.leftMargin();
        const double right = format.rightMargin();
        const double indent = format.textIndent();
        QList<QTextOption::Tab> tabs = format.tabPositions();
        if (left == 0 && right == 0 && indent == 0 && tabs.isEmpty())
            continue;
        format.setLeftMargin(left * scale);
        format.setRightMargin(right * scale);
        format.setTextIndent(indent * scale);
        if (!InTable(block)) {
            const double lineEnd = textWidth / scale - left - right;
            for (QTextOption::Tab &tab : tabs)
                tab.position = std::min(tab.position, lineEnd);
            format.setTabPositions(tabs);
        }
        QTextCursor(block).setBlockFormat(format);
    }
}

} // namespace

struct TRVPrint::Layout
{
    std::unique_ptr<QTextDocument> Body;
    std::unique_ptr<QTextDocument> Header;
    std::unique_ptr<QTextDocument> Footer;
    QRectF Content; // inside the margins, in printer pixels from the paper's corner
    double BodyTop = 0;
    double BodyHeight = 0;
    double FooterTop = 0;
    std::vector<TPageSlice> Pages; // of the body, laid out as one long page
};

TRVPrint::TRVPrint(QPrinter &printer) : FPrinter(printer)
{
}

TRVPrint::~TRVPrint() = default;

// A copy of the view's document laid out for the printer at the given width, its text
// black.
std::unique_ptr<QTextDocument> TRVPrint::PrintCopy(const TRichView *view, double width) const
{
    if (!view || view->document()->isEmpty())
        return nullptr;
    std::unique_ptr<QTextDocument> copy(view->document()->clone());
    copy->documentLayout()->setPaintDevice(&FPrinter);
    copy->setDocumentMargin(0);
    copy->setTextWidth(width);
    PrepareParagraphs(*copy, width, FPrinter.logicalDpiX() / DocumentDpi);
    QTextCursor all(copy.get());
    all.select(QTextCursor::Document);
    QTextCharFormat black;
    black.setForeground(Qt::black);
    all.mergeCharFormat(black);
    return copy;
}

int TRVPrint::FormatPages()
{
    if (!FSource)
        throw ERichViewError(QStringLiteral("There is no report to print"));
    FPrinter.setFullPage(true);
    const QRectF paper = FPrinter.paperRect(QPrinter::DevicePixel);
    const double pixelsPerMMX = FPrinter.logicalDpiX() / MillimetresPerInch;
    const double pixelsPerMMY = FPrinter.logicalDpiY() / MillimetresPerInch;

    auto layout = std::make_unique<Layout>();
    layout->Content = QRectF(paper.left() + LeftMarginMM * pixelsPerMMX, paper.top() + TopMarginMM * pixelsPerMMY,
                             paper.width() - (LeftMarginMM + RightMarginMM) * pixelsPerMMX,
                             paper.height() - (TopMarginMM + BottomMarginMM) * pixelsPerMMY);
    const double width = layout->Content.width();
    const double gap = HeaderGapMM * pixelsPerMMY;
    layout->Header = PrintCopy(FHeader, width);
    layout->Footer = PrintCopy(FFooter, width);
    const double headerHeight = layout->Header ? layout->Header->size().height() + gap : 0;
    const double footerHeight = layout->Footer ? layout->Footer->size().height() + gap : 0;
    layout->BodyTop = layout->Content.top() + headerHeight;
    layout->BodyHeight = layout->Content.height() - headerHeight - footerHeight;
    layout->FooterTop = layout->Content.bottom() - footerHeight + gap;
    if (width <= 0 || layout->BodyHeight < layout->Content.height() * MinimumBodyShare)
        throw ERichViewError(QStringLiteral("The page header and footer leave no room for the report on the page"));

    layout->Body = PrintCopy(FSource, width);
    if (!layout->Body)
        layout->Body = std::make_unique<QTextDocument>();
    layout->Pages = BreakIntoPages(*layout->Body, layout->BodyHeight, FPrinter.logicalDpiY() / DocumentDpi);
    FLayout = std::move(layout);
    return PagesCount();
}

int TRVPrint::PagesCount() const
{
    return FLayout ? int(FLayout->Pages.size()) : 0;
}

void TRVPrint::PrintPages(int first, int last, const QString &title, int copies, bool collate)
{
    FPrinter.setDocName(title);
    PrintPages(FPrinter, first, last, copies, collate);
}

void TRVPrint::PrintPages(QPagedPaintDevice &device, int first, int last, int copies, bool collate)
{
    const int pages = FormatPages();
    if (first < 1 || last < first || last > pages)
        throw ERichViewError(QStringLiteral("Pages %1 to %2 are not pages of the report (1 to %3)")
                                 .arg(first)
                                 .arg(last)
                                 .arg(pages));
    copies = std::max(copies, 1);
    const bool onPrinter = &device == &FPrinter;
    if (!onPrinter)
        device.setPageLayout(FPrinter.pageLayout()); // the paper the pages were laid out for
    const bool printerCopies = onPrinter && FPrinter.supportsMultipleCopies();
    FPrinter.setCopyCount(printerCopies ? copies : 1);
    FPrinter.setCollateCopies(collate);
    const int ownCopies = printerCopies ? 1 : copies;

    std::vector<int> sequence;
    const int outer = collate ? ownCopies : 1;
    const int inner = collate ? 1 : ownCopies;
    for (int copy = 0; copy < outer; ++copy)
        for (int page = first; page <= last; ++page)
            sequence.insert(sequence.end(), inner, page);

    QPainter painter;
    if (!painter.begin(&device))
        throw ERichViewError(QStringLiteral("Printing could not be started"));
    for (size_t i = 0; i < sequence.size(); ++i) {
        if (i > 0 && !device.newPage())
            throw ERichViewError(QStringLiteral("Printing stopped at page %1").arg(sequence[i]));
        PrintPage(painter, sequence[i] - 1);
    }
    painter.end();
}

// Draws the part of the body from top to bottom with its top at y on the page.
void TRVPrint::DrawPart(QPainter &painter, QTextDocument &body, double top, double bottom, double y) const
{
    if (bottom <= top)
        return;
    painter.save();
    painter.translate(FLayout->Content.left(), y - top);
    // The layout draws every line that touches the clip, so a line starting exactly at
    // the part's bottom would be drawn here as well (invisible, but in the printed
    // text); half a pixel inside on each edge keeps each line in its own part only.
    body.drawContents(&painter, QRectF(0, top + 0.5, FLayout->Content.width(), bottom - top - 1));
    painter.restore();
}

void TRVPrint::PrintPage(QPainter &painter, int page) const
{
    const Layout &layout = *FLayout;
    if (layout.Header) {
        painter.save();
        painter.translate(layout.Content.left(), layout.Content.top());
        layout.Header->drawContents(&painter);
        painter.restore();
    }
    const TPageSlice &slice = layout.Pages[size_t(page)];
    DrawPart(painter, *layout.Body, slice.HeaderTop, slice.HeaderBottom, layout.BodyTop);
    DrawPart(painter, *layout.Body, slice.Top, slice.Bottom, layout.BodyTop + slice.HeaderHeight());
    if (layout.Footer) {
        painter.save();
        painter.translate(layout.Content.left(), layout.FooterTop);
        layout.Footer->drawContents(&painter);
        painter.restore();
    }
}

void TRVPrint::Clear()
{
    FLayout.reset();
}
