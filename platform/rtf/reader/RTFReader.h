#pragma once

#include <QTextFormat>

class QByteArray;
class QTextDocument;

// The block property of a paragraph that the RTF keeps with the next one (\keepn):
// printing starts a new page before it rather than leave it alone at a page's foot.
constexpr int KeepWithNextProperty = QTextFormat::UserProperty + 1;

// Reads an RTF document into the text document, replacing what it held: character
// formatting (font, size, bold, italic, underline, colours), paragraphs (alignment,
// indents, spacing, tab stops, keep with next), page breaks, tables (column widths,
// borders, cell shading, header rows repeated on each page) and PNG or JPEG pictures.
// The space of paragraphs next to a table is kept as the RTF gives it. Destinations it
// does not know are skipped; malformed RTF never fails, what cannot be read is left out.
// Returns false, leaving the document empty, when the data does not begin as an RTF
// document.
bool ReadRTF(const QByteArray &rtf, QTextDocument &document);
