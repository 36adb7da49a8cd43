/*
 * Tests printing of plain lines. TLinePageLayout works out the frame, the line positions, how many
 * lines fit on a page and how many pages a count of lines needs. PrintLines then prints a header,
 * page numbers and the lines to an A4 PDF in a temporary folder. The pdftotext tool reads the PDF
 * back, as text split into pages or as word boxes in points, and the PDF tests are skipped when
 * the tool is missing.
 */
#include "kit/printing/PrintLines.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(LinePageLayoutTest, LinesEndInsideTheFrame)
{
    struct Case
    {
        int PageHeight, LineHeight, LinesPerPage;
    };
    // The frame's bottom edge is at page height - 180 and the first line's top at 205.
    const Case cases[] = {
        {1000, 59, 10}, // 205 + 10 * 59 = 795 <= 820
        {1000, 41, 15}, // 205 + 15 * 41 = 820: the last line ends on the edge
        {1000, 42, 14}, // 15 lines would end at 835
        {400, 59, 1},   // no room: still one line per page
    };
    // Each case uses a fresh layout of the same width.
    for (const Case &c : cases) {
        TLinePageLayout layout;
        layout.PageWidth = 800;
        layout.PageHeight = c.PageHeight;
        layout.LineHeight = c.LineHeight;
        EXPECT_EQ(layout.LinesPerPage(), c.LinesPerPage) << c.PageHeight << " " << c.LineHeight;
        // The top of the line after the last one is where the last line ends; a forced single line
        // is exempt, as it does not fit.
        if (c.LinesPerPage > 1) {
            EXPECT_LE(layout.LineTop(layout.LinesPerPage()), layout.Frame().bottom() + 1);
        }
    }
    TLinePageLayout layout;
    layout.PageWidth = 800;
    layout.PageHeight = 1000;
    layout.LineHeight = 59;
    // For an 800 by 1000 page the frame runs from 180 to 800 - 180 = 620 across and from 200 to
    // 820 down.
    EXPECT_EQ(layout.Frame(), QRect(QPoint(180, 200), QPoint(620, 820)));
    // Even no lines need one page; with 10 lines a page, 11 lines need two pages.
    EXPECT_EQ(layout.PageCount(0), 1);
    EXPECT_EQ(layout.PageCount(10), 1);
    EXPECT_EQ(layout.PageCount(11), 2);
    EXPECT_EQ(layout.PageCount(20), 2);
    EXPECT_EQ(layout.PageCount(21), 3);
}

// A word that pdftotext found, in points from the top left corner of its page.
struct Word
{
    // Counted from 1, as each "<page " tag raises it before the page's words.
    int Page;
    QRectF Box;
    QString Text;
};

class PrintLinesPdf : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipped rather than failed when the tool is missing.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setOutputFileName(PdfPath);
        Printer.setPageSize(QPageSize(QPageSize::A4));
    }

    // Each line starts with five blanks and is numbered from 1; the blank after the number keeps
    // "Line1 " from matching "Line10".
    static QStringList Lines(int count)
    {
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << QStringLiteral("     Line%1 of the text").arg(i);
        return lines;
    }

    QStringList PdfPages() const
    {
        QProcess process;
        process.start("pdftotext", {"-layout", PdfPath, "-"});
        EXPECT_TRUE(process.waitForFinished(60000));
        // Pages are separated by form feeds; the empty piece after the last one is dropped.
        QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }

    QList<Word> PdfWords() const
    {
        QProcess process;
        process.start("pdftotext", {"-bbox", PdfPath, "-"});
        EXPECT_TRUE(process.waitForFinished(60000));
        const QString html = QString::fromUtf8(process.readAllStandardOutput());
        // One pattern matches both page starts and words, so the order of the matches gives each
        // word's page.
        static const QRegularExpression token(
            R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
        QList<Word> words;
        int page = 0;
        for (auto it = token.globalMatch(html); it.hasNext();) {
            const auto match = it.next();
            if (match.captured(0) == "<page ") {
                ++page;
                continue;
            }
            const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
            const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
            words.append({page, QRectF(topLeft, bottomRight), match.captured(5)});
        }
        return words;
    }

    // HighResolution gives the device's full resolution to the layout.
    QPrinter Printer{QPrinter::HighResolution};
    QTemporaryDir Folder;
    // Initialised after Folder, as members are built in declaration order, so the temporary folder
    // already exists.
    QString PdfPath = Folder.filePath("lines.pdf");
};

TEST_F(PrintLinesPdf, PagesForOneAFullPageAndOneLineMore)
{
    // More than 20 lines a page keeps the first, last and next line of a page apart.
    const int perPage = LinePageLayout(Printer).LinesPerPage();
    ASSERT_GT(perPage, 20);
    struct Case
    {
        int Lines, Pages;
    };
    // One line, a full page, one line more, and exactly two full pages.
    for (const Case c : {Case{1, 1}, Case{perPage, 1}, Case{perPage + 1, 2}, Case{2 * perPage, 2}}) {
        PrintLines(Printer, "/home/user/protocol.zer", "Page %d", Lines(c.Lines));
        const QStringList pages = PdfPages();
        ASSERT_EQ(pages.size(), c.Pages) << c.Lines << " lines";
        int printed = 0;
        for (int page = 0; page < c.Pages; ++page) {
            const QString text = pages[page];
            EXPECT_TRUE(text.contains("/home/user/protocol.zer")) << page;
            EXPECT_TRUE(text.contains(QStringLiteral("Page %1").arg(page + 1))) << page;
            // A page must not show the next page's number.
            EXPECT_FALSE(text.contains(QStringLiteral("Page %1").arg(page + 2))) << page;
            const int first = printed + 1;
            // The last line expected on this page; with perPage + 1 lines, page 2 holds only line
            // perPage + 1.
            printed = qMin(c.Lines, printed + perPage);
            EXPECT_TRUE(text.contains(QStringLiteral("Line%1 ").arg(first))) << page;
            EXPECT_TRUE(text.contains(QStringLiteral("Line%1 ").arg(printed))) << page;
            EXPECT_FALSE(text.contains(QStringLiteral("Line%1 ").arg(printed + 1))) << page;
        }
        // Every line was found on some page.
        EXPECT_EQ(printed, c.Lines);
    }
}

TEST_F(PrintLinesPdf, NoLinesPrintOnePageWithItsHeader)
{
    // The page text contains %d, which PrintLines replaces with the page number.
    PrintLines(Printer, "Empty", "Side %d av alt", {});
    const QStringList pages = PdfPages();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("Empty"));
    EXPECT_TRUE(pages[0].contains("Side 1 av alt"));
}

TEST_F(PrintLinesPdf, PositionsInSixHundredthsOfAnInch)
{
    // Without margins the layout's page is the whole A4 sheet.
    Printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    const TLinePageLayout layout = LinePageLayout(Printer);
    const int perPage = layout.LinesPerPage();
    PrintLines(Printer, "Title", "Page %d", Lines(perPage + 1));

    // Converts layout units into PDF points, 72 to the inch.
    const double point = 72.0 / TLinePageLayout::UnitsPerInch;
    // The frame's right and bottom edges lie at width - 1 and height - 1 from its left and top, so
    // the rectangle in points is one unit smaller.
    const QRectF frame(layout.Frame().left() * point, layout.Frame().top() * point,
                       (layout.Frame().width() - 1) * point, (layout.Frame().height() - 1) * point);
    const double pageWidth = layout.PageWidth * point;
    const double pageHeight = layout.PageHeight * point;
    // A4 measures about 595.3 by 841.9 points.
    EXPECT_NEAR(pageWidth, 595.3, 0.5); // A4 without margins
    EXPECT_NEAR(pageHeight, 841.9, 0.5);
    int lineWords = 0;
    for (const Word &word : PdfWords()) {
        if (word.Text.startsWith("Line")) {
            ++lineWords;
            EXPECT_TRUE(frame.contains(word.Box)) << word.Text.toStdString();
            // Each line's first word starts after the five leading blanks.
            EXPECT_NEAR(word.Box.left(), (200 + 5 * 51 * 0.602) * point, 2); // after five blanks
        } else if (word.Text == "Title") {
            EXPECT_NEAR(word.Box.left(), 180 * point, 1);
            // The title sits in the header, between 140 units and the top of the frame.
            EXPECT_GE(word.Box.top(), 140 * point - 1);
            EXPECT_LE(word.Box.bottom(), frame.top() + 0.5);
        } else if (word.Text == "Page") {
            // The page number's label lies below the frame.
            EXPECT_GE(word.Box.top(), frame.bottom());
        } else if (word.Text == "1" || word.Text == "2") {
            // The page number's right edge is 180 units from the page's right edge.
            EXPECT_NEAR(word.Box.right(), pageWidth - 180 * point, 1.5);
        }
    }
    // The single line on the second page is counted too.
    EXPECT_EQ(lineWords, perPage + 1);
}

} // namespace
