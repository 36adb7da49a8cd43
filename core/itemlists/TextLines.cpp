/*
 * Splits a text into views of its lines. CR LF counts as one break, and any text after the last
 * break forms a final line.
 */
#include "core/itemlists/TextLines.h"

TLineViews LineViewsOf(QStringView text)
{
    TLineViews lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.sliced(start));
    return lines;
}
