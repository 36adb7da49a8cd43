#pragma once

class QByteArray;
class QTextDocument;

// Reads an RTF document into the text document, replacing what it held: character
// formatting (font, size, bold, italic, underline, colours), paragraphs (alignment,
// indents, spacing, tab stops), page breaks, tables and PNG or JPEG pictures.
// Destinations it does not know are skipped; malformed RTF never fails, what cannot be
// read is left out. Returns false, leaving the document empty, when the data does not
// begin as an RTF document.
bool ReadRTF(const QByteArray &rtf, QTextDocument &document);
