#pragma once

#include <QByteArray>
#include <QStringList>

#include <memory>

class QPrinter;
class QTextDocument;

// A filled report read and laid out as it prints: at the text width of an A4 page with
// margins of 15 mm, in the printer's metrics.
std::unique_ptr<QTextDocument> PrintLayout(const QByteArray &rtf, QPrinter &printer);

// The paragraphs, in table cells too, that the layout breaks inside a word.
QStringList WordsBrokenInsideLines(const QTextDocument &document);
