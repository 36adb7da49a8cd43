#include "platform/rtf/view/PageBreaks.h"

#include "platform/rtf/reader/RTFReader.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <limits>

namespace {

// A part of the layout that a page may not end in: a line or a table row.
struct Atom
{
    double Top = 0;
    double Bottom = 0;
    bool BreakBefore = false; // a new page starts with it
    bool GluedToNext = false; // no page may end right after it
    int HeaderBand = -1;      // the header rows that a page starting with it repeats
};

struct Band
{
    double Top = 0;
    double Bottom = 0;
};

// The atoms of the document's top level, from top to bottom.
class AtomCollector
{
public:
    AtomCollector(const QTextDocument &document, double scale) : FLayout(*document.documentLayout()), FScale(scale)
    {
        for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
            if (auto *table = qobject_cast<QTextTable *>(it.currentFrame()))
                AddTable(*table);
            else if (QTextFrame *frame = it.currentFrame())
                AddFrame(*frame);
            else
                AddBlock(it.currentBlock());
        }
    }

    std::vector<Atom> Atoms;
    std::vector<Band> HeaderBands;

private:
    void Add(Atom atom)
    {
        atom.BreakBefore |= FBreakPending;
        FBreakPending = false;
        Atoms.push_back(atom);
    }

    // The absolute top of the block's first line.
    double FirstLineTop(const QTextBlock &block) const
    {
        const QTextLayout *lines = block.layout();
        return FLayout.blockBoundingRect(block).top() + (lines->lineCount() > 0 ? lines->lineAt(0).y() : 0);
    }

    void AddBlock(const QTextBlock &block)
    {
        const QTextBlockFormat format = block.blockFormat();
        FBreakPending |= bool(format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
        const QTextLayout *lines = block.layout();
        if (block.length() <= 1) // an empty paragraph has nothing to cut
            return;
        const double top = FLayout.blockBoundingRect(block).top();
        const bool keep = format.boolProperty(KeepWithNextProperty);
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            Atom atom;
            atom.Top = top + line.y();
            atom.Bottom = atom.Top + line.height();
            atom.GluedToNext = keep;
            Add(atom);
        }
    }

    void AddFrame(QTextFrame &frame)
    {
        const QRectF rect = FLayout.frameBoundingRect(&frame);
        Add(Atom{rect.top(), rect.bottom()});
    }

    // The absolute bottom of the block's last line.
    double LastLineBottom(const QTextBlock &block) const
    {
        const QTextLayout *lines = block.layout();
        if (lines->lineCount() == 0)
            return FLayout.blockBoundingRect(block).top();
        const QTextLine last = lines->lineAt(lines->lineCount() - 1);
        return FLayout.blockBoundingRect(block).top() + last.y() + last.height();
    }

    // The top of the row's highest cell text.
    double RowTextTop(const QTextTable &table, int row) const
    {
        double top = std::numeric_limits<double>::max();
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            if (cell.isValid() && cell.row() == row)
                top = std::min(top, FirstLineTop(cell.firstCursorPosition().block()));
        }
        return top;
    }

    // The bottom of the row's lowest cell text.
    double RowTextBottom(const QTextTable &table, int row) const
    {
        double bottom = 0;
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            if (cell.isValid())
                bottom = std::max(bottom, LastLineBottom(cell.lastCursorPosition().block()));
        }
        return bottom;
    }

    // Each row from the top of its borders to the next row's; the header rows stay
    // with the first row below them.
    void AddTable(const QTextTable &table)
    {
        const QTextTableFormat format = table.format();
        const double border = format.border() * FScale;
        const int rows = table.rows();
        std::vector<double> tops(size_t(rows) + 1);
        for (int row = 0; row < rows; ++row) {
            const double textTop = RowTextTop(table, row);
            const double top = textTop - border * (row == 0 ? 2 : 1);
            tops[size_t(row)] = row > 0 ? std::clamp(top, tops[size_t(row) - 1], textTop) : top;
        }
        tops[size_t(rows)] = std::max(tops[size_t(rows) - 1], RowTextBottom(table, rows - 1) + 2 * border);
        FBreakPending |= bool(format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);

        const int headerRows = std::clamp(format.headerRowCount(), 0, rows - 1);
        int band = -1;
        if (headerRows > 0) {
            HeaderBands.push_back(Band{tops[0], tops[size_t(headerRows)]});
            band = int(HeaderBands.size()) - 1;
        }
        for (int row = 0; row < rows; ++row) {
            Atom atom{tops[size_t(row)], tops[size_t(row) + 1]};
            atom.GluedToNext = row < headerRows;
            atom.HeaderBand = row >= headerRows ? band : -1;
            Add(atom);
        }
    }

    const QAbstractTextDocumentLayout &FLayout;
    double FScale;
    bool FBreakPending = false;
};

class Paginator
{
public:
    Paginator(const std::vector<Atom> &atoms, const std::vector<Band> &bands, double pageHeight)
        : FAtoms(atoms), FBands(bands), FPageHeight(pageHeight)
    {
    }

    std::vector<TPageSlice> Run(double documentEnd)
    {
        size_t i = 0;
        while (i < FAtoms.size()) {
            const Atom &atom = FAtoms[i];
            const bool pageHasAtoms = i > FFirst;
            if (atom.BreakBefore && pageHasAtoms) {
                NextPage(i, FAtoms[i - 1].Bottom, atom.Top);
                continue;
            }
            const double room = FPageHeight - FPage.HeaderHeight();
            if (atom.Bottom - FPage.Top <= room) {
                ++i;
                continue;
            }
            if (!pageHasAtoms) {
                // taller than a page: cut where the page ends
                NextPage(i, FPage.Top + room, FPage.Top + room);
                continue;
            }
            size_t breakAt = i;
            while (breakAt > FFirst && FAtoms[breakAt - 1].GluedToNext)
                --breakAt;
            if (breakAt == FFirst) // the glued run fills the page from its top
                breakAt = i;
            i = breakAt;
            NextPage(i, FAtoms[i - 1].Bottom, FAtoms[i].Top);
        }
        // the last page ends with its last line; a document without one is one page
        FPage.Bottom = FAtoms.empty() ? std::min(documentEnd, FPageHeight) : FAtoms.back().Bottom;
        FPages.push_back(FPage);
        return FPages;
    }

private:
    // Ends the page at end; the next one starts at start with the atom. The space
    // between the two is left out.
    void NextPage(size_t atom, double end, double start)
    {
        FPage.Bottom = end;
        FPages.push_back(FPage);
        FPage = TPageSlice();
        FPage.Top = start;
        FFirst = atom;
        // a continued table repeats its header rows, unless they would fill half the page
        const int band = FAtoms[atom].HeaderBand;
        if (band < 0)
            return;
        const Band &header = FBands[size_t(band)];
        if (header.Bottom - header.Top < FPageHeight / 2) {
            FPage.HeaderTop = header.Top;
            FPage.HeaderBottom = header.Bottom;
        }
    }

    const std::vector<Atom> &FAtoms;
    const std::vector<Band> &FBands;
    double FPageHeight;
    std::vector<TPageSlice> FPages;
    TPageSlice FPage;
    size_t FFirst = 0;
};

} // namespace

std::vector<TPageSlice> BreakIntoPages(const QTextDocument &document, double pageHeight, double scale)
{
    const AtomCollector collector(document, scale);
    const double end = document.documentLayout()->documentSize().height();
    return Paginator(collector.Atoms, collector.HeaderBands, pageHeight).Run(end);
}
