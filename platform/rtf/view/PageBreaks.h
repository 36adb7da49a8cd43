#pragma once

#include <vector>

class QTextDocument;

// One printed page of a document laid out as one long page: the part of the layout
// from Top to Bottom, below the header rows (from HeaderTop to HeaderBottom) of the
// table that the page continues, when it has them.
struct TPageSlice
{
    double Top = 0;
    double Bottom = 0;
    double HeaderTop = 0;
    double HeaderBottom = 0;

    double HeaderHeight() const { return HeaderBottom - HeaderTop; }
};

// Splits a document laid out without page height into pages of the given height (in
// the layout's units; scale is the layout's device pixels per document pixel). A
// page never ends inside a line or a table row; a paragraph that asks for a new page
// starts one; a paragraph kept with the next one (a heading) moves to the next page
// with it rather than stand at a page's foot; a table continued on a page repeats its
// header rows there. Only what is taller than a page is cut at the page's end.
std::vector<TPageSlice> BreakIntoPages(const QTextDocument &document, double pageHeight, double scale);
