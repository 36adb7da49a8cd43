/*
 * Lays out a filled RTF report with the printer's own metrics and finds paragraphs whose lines
 * wrap inside a word. PrintLayout reads the RTF into a new document, binds its layout to the
 * printer and forces the layout. WordsBrokenInsideLines then reads the finished line positions
 * block by block.
 */
#include "tests/core/bin/ReportLayout.h"

#include "platform/rtf/reader/RTFReader.h"

#include <QAbstractTextDocumentLayout>
#include <QPrinter>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>

std::unique_ptr<QTextDocument> PrintLayout(const QByteArray &rtf, QPrinter &printer)
{
    auto document = std::make_unique<QTextDocument>();
    ReadRTF(rtf, *document);
    document->documentLayout()->setPaintDevice(&printer);
    document->setDocumentMargin(0);
    // 180 mm in the printer's device pixels. At 600 dpi this is 180 * 600 / 25.4 ≈ 4252.
    document->setTextWidth(180 * printer.logicalDpiX() / 25.4);
    // Asking for the size runs the layout, so the returned document already holds its lines.
    document->documentLayout()->documentSize();
    return document;
}

QStringList WordsBrokenInsideLines(const QTextDocument &document)
{
    QStringList broken;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, block.text());
        // The last line ends the block, so only the line ends before it are checked.
        for (int i = 0; i + 1 < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            breaks.setPosition(line.textStart() + line.textLength());
            if (!breaks.isAtBoundary()) {
                broken << block.text();
                break;
            }
        }
    }
    return broken;
}
