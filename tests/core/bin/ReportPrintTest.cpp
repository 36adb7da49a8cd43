/*
 * Checks how the filled reports print, from start to finish. GoldenReports fills each named
 * template from one shared sample protocol. It then either loads the result into rich views for a
 * real PDF print or lays it out with the printer's metrics. The tests check the word boxes and
 * text of the PDF, the page slices that BreakIntoPages returns, which headings keep with the next
 * paragraph, and wraps inside a word. The PDF is written into a temporary folder that lives as
 * long as the fixture.
 */
#include "tests/core/bin/ReportRunSample.h"

#include "platform/rtf/reader/RTFReader.h"
#include "platform/rtf/view/PageBreaks.h"
#include "platform/rtf/view/RVPrint.h"
#include "platform/rtf/view/RichView.h"
#include "tests/core/bin/ReportLayout.h"
#include "tests/core/support/LanguageTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// PDF coordinates are in points, 72 to the inch, so 3 mm is 3 * 72 / 25.4 ≈ 8.5 points.
constexpr double PointsPerMM = 72 / 25.4;

// The reports of the golden protocol of the 2.0 calculation, as a report run fills
// them, shown, laid out and printed as the results page does.
class GoldenReports : public ProcessFormatsTest
{
protected:
    GoldenReports()
    {
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setPageSize(QPageSize(QPageSize::A4));
        Printer.setOutputFileName(PdfPath);
    }

    void Load(TRichView &view, const QString &templateName)
    {
        QByteArray rtf = Sample.Fill(templateName);
        QBuffer stream(&rtf);
        stream.open(QIODevice::ReadOnly);
        ASSERT_TRUE(view.LoadRTFFromStream(stream)) << templateName.toStdString();
    }

    // The filled report laid out as it prints.
    std::unique_ptr<QTextDocument> PrintLayout(const QString &templateName)
    {
        // The leading :: picks the free function in ReportLayout.h, which this member of the same
        // name hides.
        return ::PrintLayout(Sample.Fill(templateName), Printer);
    }

    // One sample serves every Fill of a test, so several templates are filled from the same
    // protocol.
    TReportRunSample Sample;
    QPrinter Printer{QPrinter::HighResolution};
    QTemporaryDir Folder;
    // Declared after Folder, so the folder is already built when its path is taken.
    QString PdfPath = Folder.filePath("report.pdf");
};

TEST_F(GoldenReports, AllDataPrintsWithNoTextCutAtAPageEdge)
{
    // The word boxes and page texts below come from the pdftotext tool, so without it the test is
    // skipped, not failed.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    TRichView header, footer, results;
    Load(header, "HeaderTemplate");
    Load(footer, "FooterTemplate");
    Load(results, "AllTemplate");
    TRVPrint print(Printer);
    print.AssignSource(&results);
    print.SetHeader(&header);
    print.SetFooter(&footer);
    const int pages = print.FormatPages();
    // At least three pages, so there are real page edges to check.
    ASSERT_GE(pages, 3);
    print.PrintPages(1, pages, "ZER-Program", 1, true);

    // The body of a page lies 3 mm below the header's line and 3 mm above the footer's:
    // a line cut at a page edge would reach into that space with its whole height.
    const std::vector<ZerTest::PdfWord> words = ZerTest::PdfWords(PdfPath);
    // Three millimetres less one point of slack, about 7.5 points.
    const double gap = 3 * PointsPerMM - 1;
    for (int page = 0; page < pages; ++page) {
        // 1e9 marks "not found". The header's line is found by its topmost "Ref." word and the
        // footer's by the program-name word.
        double headerTop = 1e9, headerBottom = 0, footerTop = 1e9, footerBottom = 0;
        for (const ZerTest::PdfWord &word : words)
            if (word.Page == page) {
                if (word.Text == "Ref." && word.Box.top() < headerTop) {
                    headerTop = word.Box.top();
                    headerBottom = word.Box.bottom();
                }
                if (word.Text == "ZER-Program") {
                    footerTop = word.Box.top();
                    footerBottom = word.Box.bottom();
                }
            }
        ASSERT_LT(headerTop, 1e9) << "page " << page + 1;
        ASSERT_LT(footerTop, 1e9) << "page " << page + 1;
        // The other words of the header's and the footer's lines (the bold caption's box
        // may reach a little further than the plain words').
        const auto onLine = [](const ZerTest::PdfWord &word, double top, double bottom) {
            // The two boxes overlap vertically, so the word shares the line's height band.
            return word.Box.top() < bottom && word.Box.bottom() > top;
        };
        for (const ZerTest::PdfWord &word : words)
            if (word.Page == page) {
                if (onLine(word, headerTop, headerBottom))
                    headerBottom = std::max(headerBottom, word.Box.bottom());
                if (onLine(word, footerTop, footerBottom))
                    footerTop = std::min(footerTop, word.Box.top());
            }
        for (const ZerTest::PdfWord &word : words) {
            // Only words that reach into the body band are checked; the header's and footer's own
            // words are skipped.
            if (word.Page != page || word.Box.bottom() <= headerBottom || word.Box.top() >= footerTop)
                continue;
            // A body word that starts less than gap below the header's line, or ends less than gap
            // above the footer's, stands where a cut line would reach.
            EXPECT_GE(word.Box.top(), headerBottom + gap) << word.Text.toStdString() << " on page " << page + 1;
            EXPECT_LE(word.Box.bottom(), footerTop - gap) << word.Text.toStdString() << " on page " << page + 1;
        }
    }
    // every response of the protocol is printed, each once (words without ligatures)
    const QString printed = ZerTest::PdfPageTexts(PdfPath).join(u'\n');
    auto count = [&printed](const QString &phrase) {
        // Each space becomes \s+, so a phrase that wraps across lines in the extracted text still
        // matches. For example, "Structural Summary" becomes "Structural\s+Summary".
        return printed.count(QRegularExpression(QString(phrase).replace(" ", "\\s+")));
    };
    // The ten sample texts repeat from the eleventh response on. So the first inquiry is expected
    // twice, while the tenth free text is expected once.
    EXPECT_EQ(count("Her er vingene, og her er hodet"), 2);
    EXPECT_EQ(count(QString::fromUtf8("Et røntgenbilde av et bekken.")), 1);
    EXPECT_EQ(count("Structural Summary"), 1);
}

// Every line of the document, in table cells too, and where it stands.
struct LineBox
{
    // Document coordinates in device pixels: the block's top plus the line's offset inside the
    // block.
    double Top, Bottom;
    QString Text;
};

std::vector<LineBox> Lines(const QTextDocument &document)
{
    std::vector<LineBox> lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // QTextLine::y() is relative to its block, so the block's top is added. The block walk
        // also reaches the blocks inside table cells.
        const double top = document.documentLayout()->blockBoundingRect(block).top();
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            lines.push_back({top + line.y(), top + line.y() + line.height(),
                             block.text().mid(line.textStart(), line.textLength())});
        }
    }
    return lines;
}

TEST_F(GoldenReports, PagesEndBetweenLinesAndRows)
{
    // Three templates, each broken at three page heights, so that breaks fall at different places.
    for (const QString name : {"AllTemplate", "StructureTemplate", "VariablesTemplate"}) {
        const auto document = PrintLayout(name);
        const std::vector<LineBox> lines = Lines(*document);
        for (const double heightMM : {120.0, 170.0, 240.0}) {
            SCOPED_TRACE(name.toStdString() + ", pages of " + std::to_string(int(heightMM)) + " mm");
            // Millimetres to device pixels, in the same units as the line boxes.
            const double pageHeight = heightMM * Printer.logicalDpiY() / 25.4;
            // The last argument is the printer's dpi over 96, for example 6.25 at 600 dpi.
            const std::vector<TPageSlice> pages = BreakIntoPages(*document, pageHeight, Printer.logicalDpiY() / 96.0);
            ASSERT_FALSE(pages.empty());
            for (size_t i = 0; i < pages.size(); ++i) {
                // A slice together with its header height must fit on the page, with half a pixel
                // of rounding slack.
                EXPECT_LE(pages[i].Bottom - pages[i].Top + pages[i].HeaderHeight(), pageHeight + 0.5) << "page " << i;
                if (i > 0) {
                    // Consecutive slices may overlap by at most one pixel.
                    EXPECT_GE(pages[i].Top, pages[i - 1].Bottom - 1);
                }
            }
            // each line on one page, whole (an empty one shows nothing)
            for (const LineBox &line : lines) {
                if (line.Text.trimmed().isEmpty())
                    continue;
                int on = 0;
                for (const TPageSlice &page : pages) {
                    // A line is cut if it starts above a page's bottom and ends below it, each by
                    // more than half a pixel.
                    EXPECT_FALSE(line.Top < page.Bottom - 0.5 && line.Bottom > page.Bottom + 0.5)
                        << "\"" << line.Text.toStdString() << "\" is cut at " << page.Bottom;
                    // Counts the pages that hold the whole line. Exactly one must, so no line is
                    // lost or shown twice.
                    on += line.Top >= page.Top - 0.5 && line.Bottom <= page.Bottom + 0.5;
                }
                EXPECT_EQ(on, 1) << "\"" << line.Text.toStdString() << "\"";
            }
        }
    }
}

// The heading of each part of a report is kept with the paragraph after it, so that no
// page ends on a heading.
TEST_F(GoldenReports, EachHeadingIsKeptWithWhatFollowsIt)
{
    // The expected first words of the kept-with-next blocks, in document order, for each template.
    const std::pair<QString, QStringList> reports[] = {
        {"ProtocolTemplate", {"Person", "Session", "Protocol"}},
        {"ResponsesTemplate", {"Responses"}},
        {"RespScoreTemplate", {"Responses"}},
        {"ScoringTemplate", {"Scoring:"}},
        {"VariablesTemplate", {"Variables:", "Extended"}},
        {"StructureTemplate", {"Structural"}},
        {"AllTemplate",
         {"Person", "Session", "Protocol", "Responses", "Scoring:", "Variables:", "Extended", "Structural"}},
    };
    for (const auto &[name, headings] : reports) {
        const auto document = PrintLayout(name);
        QStringList kept;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            if (block.blockFormat().boolProperty(KeepWithNextProperty))
                kept << block.text().trimmed().section(QRegularExpression("\\s"), 0, 0);
        EXPECT_EQ(kept, headings) << name.toStdString();
    }
}

TEST_F(GoldenReports, NoWordOfTheReportsBreaksInsideItsTableCell)
{
    // Each body template is checked; an empty list means no paragraph wraps inside a word.
    for (const QString name : {"AllTemplate", "ProtocolTemplate", "ResponsesTemplate", "RespScoreTemplate",
                               "ScoringTemplate", "VariablesTemplate", "StructureTemplate"})
        EXPECT_EQ(WordsBrokenInsideLines(*PrintLayout(name)), QStringList()) << name.toStdString();
}

} // namespace
