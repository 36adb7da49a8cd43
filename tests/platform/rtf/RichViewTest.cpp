/*
 * Tests TRichView loading and saving RTF, and TRVPrint paginating and printing RTF to a PDF file
 * with a header and a footer. The fixture fills its header, footer and results views by running
 * RTF templates through a TEkRTF engine, whose user functions drive a loop of report sections. It
 * binds the three views to the TRVPrint and points the printer at a PDF file. Most print tests run
 * FormatPages before PrintPages, then read the printed text or word boxes back through
 * poppler-based helpers, and skip where pdftotext is missing.
 */
#include "platform/rtf/engine/EkRTF.h"
#include "platform/rtf/view/RVPrint.h"
#include "platform/rtf/view/RichView.h"
#include "platform/rtl/Classes.h"
#include "resources/templates/ReportTemplates.h"

#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(RichView, SavesTheLoadedRtfByteForByte)
{
    // The \'f8 escape is expected to read as ø, and the unknown \*\custom group must produce no
    // text, yet both must survive the save byte for byte, CRLFs and the double blank included.
    const QByteArray rtf = "{\\rtf1\\ansi  {\\*\\custom kept}R\\'f8d {\\b text}\\par\r\n}\r\n";
    QBuffer stream;
    stream.setData("prefix" + rtf);
    stream.open(QIODevice::ReadOnly);
    // Skips the 6 bytes of "prefix", so the load must start at the stream's current position
    // rather than at the buffer's start.
    stream.seek(6);

    TRichView view;
    EXPECT_TRUE(view.LoadRTFFromStream(stream));
    // the second blank after \ansi is text
    EXPECT_EQ(view.toPlainText(), QString::fromUtf8(" R\u00f8d text"));
    EXPECT_TRUE(view.isReadOnly());

    QTemporaryDir folder;
    const QString path = folder.filePath("report.rtf");
    view.SaveRTF(path);
    EXPECT_EQ(ZerTest::ReadWholeFile(path), rtf);

    TRichView again;
    EXPECT_TRUE(again.LoadRTF(path));
    EXPECT_EQ(again.toPlainText(), view.toPlainText());
    // The view still held a document here, so a failed load returns false and also clears what was
    // shown.
    EXPECT_FALSE(again.LoadRTF(folder.filePath("missing.rtf")));
    EXPECT_TRUE(again.toPlainText().isEmpty());

    view.Clear();
    EXPECT_TRUE(view.toPlainText().isEmpty());
    // After Clear, RTF() is empty, yet SaveRTF still writes a document that opens with {\rtf1
    // rather than an empty file.
    EXPECT_TRUE(view.RTF().isEmpty());
    view.SaveRTF(path);
    EXPECT_TRUE(ZerTest::ReadWholeFile(path).startsWith("{\\rtf1"));
}

TEST(RichView, SaveFailureIsAnError)
{
    TRichView view;
    QTemporaryDir folder;
    // A folder that does not exist makes the save throw EFCreateError rather than fail silently.
    EXPECT_THROW(view.SaveRTF(folder.filePath("no/such/folder/report.rtf")), EFCreateError);
}

// Header, footer and results views filled by the report engine, as a report run does.
class PrintFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The UDF list must be set before any template is executed, since the templates call these
        // functions.
        Engine.SetUDFList(&Functions);
        Engine.AddVariable("RefNo", "A-17");
        // These functions drive the template's Scan loop. For example, with Sections = 3 the
        // passes run with Section 0, 1 and 2 and print Section 1 to 3. IsMore puts a \page after
        // the first two passes only, and IncSection ends each pass.
        Functions.Add("IsSection", [this](TEkResult &r) { r.SetAsBoolean(Section < Sections); });
        Functions.Add("Section", [this](TEkResult &r) { r.SetAsText(QString::number(Section + 1)); });
        Functions.Add("IsMore", [this](TEkResult &r) { r.SetAsBoolean(Section + 1 < Sections); });
        Functions.Add("IncSection", [this](TEkResult &) { ++Section; });
        // The RefNo field between the double backslashes is filled from the variable above, giving
        // the "Header A-17" that the tests look for.
        Load(Header, R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\pard\qr\fs18 Header \\RefNo\\\par})");
        Load(Footer, R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\pard\qc\fs16 Footer line\par})");
        // Print holds pointers to the three views; they are declared before Print, so they are
        // destroyed after it.
        Print.AssignSource(&Results);
        Print.SetHeader(&Header);
        Print.SetFooter(&Footer);
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setPageSize(QPageSize(QPageSize::A4));
        Printer.setOutputFileName(PdfPath);
    }

    void Load(TRichView &view, const QByteArray &rtf)
    {
        Engine.SetTemplate(rtf);
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        Engine.ExecuteToStream(stream);
        // ASSERT_TRUE in a void helper ends only this helper on failure; the calling test goes on.
        ASSERT_TRUE(view.LoadRTFFromStream(stream));
    }

    // One section per page: a red heading and a line of text, a page break between.
    void LoadSections(int sections)
    {
        Sections = sections;
        // Resetting the counter lets each LoadSections run the loop from the first section again.
        Section = 0;
        Load(Results, R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0 Arial;}}{\colortbl;\red255\green0\blue0;})"
                      R"(\\Scan(), While(IsSection())\\\pard\fs28{\cf1 Section \\Section()\\}\par)"
                      R"(\pard\fs20 Text of section \\Section()\\.\par)"
                      R"(\\if(IsMore())\\\page \\endif\\\\EndScan, IncSection()\\})");
    }

    // The text of each printed page.
    QStringList PdfPages() const { return ZerTest::PdfPageTexts(PdfPath); }

    // Tests that read PDF text skip without this tool; the room test below needs no PDF and does
    // not check it.
    static bool HavePdfTools() { return !QStandardPaths::findExecutable("pdftotext").isEmpty(); }

    // Loads the RTF document into the results view.
    void LoadResults(QByteArray rtf)
    {
        QBuffer stream(&rtf);
        stream.open(QIODevice::ReadOnly);
        ASSERT_TRUE(Results.LoadRTFFromStream(stream));
    }

    // Prints every page of the results.
    int PrintAll()
    {
        // FormatPages paginates and returns the page count, which then bounds the single collated
        // copy printed.
        const int pages = Print.FormatPages();
        Print.PrintPages(1, pages, "ZER-Program", 1, true);
        return pages;
    }

    TEkRTF Engine;
    TEkUDFList Functions;
    int Sections = 0;
    int Section = 0;
    TRichView Header;
    TRichView Footer;
    TRichView Results;
    // High resolution makes the printer's resolution differ from the screen's, which the indent
    // test relies on.
    QPrinter Printer{QPrinter::HighResolution};
    TRVPrint Print{Printer};
    QTemporaryDir Folder;
    // Initialised from Folder, which must stay declared before this member to be constructed
    // first.
    QString PdfPath = Folder.filePath("report.pdf");
};

TEST_F(PrintFixture, ThreePagesWithHeaderAndFooterOnEveryPage)
{
    if (!HavePdfTools())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    LoadSections(3);
    EXPECT_EQ(Print.FormatPages(), 3);
    // PagesCount reports the pages formatted by the call before.
    EXPECT_EQ(Print.PagesCount(), 3);
    Print.PrintPages(1, 3, "ZER-Program", 1, false);

    const QStringList pages = PdfPages();
    ASSERT_EQ(pages.size(), 3);
    for (int page = 0; page < 3; ++page) {
        const QString text = pages[page];
        EXPECT_TRUE(text.contains("Header A-17")) << page << text.toStdString();
        EXPECT_TRUE(text.contains("Footer line")) << page << text.toStdString();
        EXPECT_TRUE(text.contains(QString("Section %1").arg(page + 1))) << page << text.toStdString();
        EXPECT_TRUE(text.contains(QString("Text of section %1.").arg(page + 1))) << page;
        // Within each page's text, the header comes before the section and the section before the
        // footer.
        EXPECT_LT(text.indexOf("Header"), text.indexOf("Section"));
        EXPECT_LT(text.indexOf("Section"), text.indexOf("Footer"));
    }
    Print.Clear();
    // Clear drops the formatted pages.
    EXPECT_EQ(Print.PagesCount(), 0);
}

TEST_F(PrintFixture, PageRangeCopiesAndCollation)
{
    if (!HavePdfTools())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    LoadSections(3);
    // a PDF printer makes no copies itself: each copy is printed in turn, collated or not
    struct Case
    {
        int First, Last, Copies;
        bool Collate;
        std::vector<int> Sections;
    };
    // Each case is the first and last page, the copies, collation, and the section expected on
    // each printed page. For example, pages 2–3 times 2 uncollated print 2, 2, 3, 3.
    const Case cases[] = {
        {2, 3, 1, false, {2, 3}},
        {2, 3, 2, true, {2, 3, 2, 3}},
        {2, 3, 2, false, {2, 2, 3, 3}},
        {1, 1, 3, true, {1, 1, 1}},
    };
    for (const Case &c : cases) {
        // Each case rereads the PDF and expects only this call's pages, so each print produces the
        // file anew.
        Print.PrintPages(c.First, c.Last, "ZER-Program", c.Copies, c.Collate);
        const QStringList pages = PdfPages();
        ASSERT_EQ(pages.size(), int(c.Sections.size()));
        for (size_t i = 0; i < c.Sections.size(); ++i)
            EXPECT_TRUE(pages[int(i)].contains(QString("Section %1").arg(c.Sections[i])))
                << c.First << "-" << c.Last << " x" << c.Copies << " page " << i;
    }
    // A first page below 1, a last page beyond the 3 formatted, or a reversed range each throws.
    EXPECT_THROW(Print.PrintPages(0, 2, "ZER-Program", 1, false), ERichViewError);
    EXPECT_THROW(Print.PrintPages(2, 4, "ZER-Program", 1, false), ERichViewError);
    EXPECT_THROW(Print.PrintPages(3, 2, "ZER-Program", 1, false), ERichViewError);
}

TEST_F(PrintFixture, LongTextFlowsOverPagesWithoutLosingALine)
{
    if (!HavePdfTools())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\fs24 ";
    for (int line = 1; line <= 150; ++line)
        rtf += QStringLiteral("Entry %1 of the list\\par ").arg(line, 3, 10, QChar(u'0')).toLatin1();
    LoadResults(rtf + "}");

    const int pages = PrintAll();
    EXPECT_GE(pages, 3);
    const QStringList printed = PdfPages();
    ASSERT_EQ(printed.size(), pages);
    const QString all = printed.join(u'\n');
    for (int line = 1; line <= 150; ++line)
        EXPECT_EQ(all.count(QStringLiteral("Entry %1 of the list").arg(line, 3, 10, QChar(u'0'))), 1) << line;
    for (const QString &page : printed)
        EXPECT_TRUE(page.contains("Header A-17") && page.contains("Footer line"));
}

TEST_F(PrintFixture, MarginsAndBlackText)
{
    const QString raster = QStandardPaths::findExecutable("pdftoppm");
    if (!HavePdfTools() || raster.isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    LoadSections(1);
    Print.PrintPages(1, 1, "ZER-Program", 1, false);

    // word boxes in points: 15 mm are 42.5 points from each edge of the A4 page
    double left = 1e9, top = 1e9, right = 0, bottom = 0;
    for (const ZerTest::PdfWord &word : ZerTest::PdfWords(PdfPath)) {
        left = std::min(left, word.Box.left());
        top = std::min(top, word.Box.top());
        right = std::max(right, word.Box.right());
        bottom = std::max(bottom, word.Box.bottom());
    }
    // 15 mm is 15 / 25.4 * 72 ≈ 42.5 points. A4 is 595.3 by 841.9 points, the sizes used below.
    const double margin = 15 / 25.4 * 72;
    EXPECT_GE(left, margin - 1);
    EXPECT_LT(left, margin + 6); // the section heading starts at the left margin
    EXPECT_GE(top, margin - 1);
    EXPECT_LT(top, margin + 12); // the header starts at the top margin
    EXPECT_LE(right, 595.3 - margin + 1);
    EXPECT_GT(right, 595.3 - margin - 6); // the header is right-aligned
    EXPECT_LE(bottom, 841.9 - margin + 1);
    EXPECT_GT(bottom, 841.9 - margin - 14); // the footer ends at the bottom margin

    // the red heading prints black
    QProcess render;
    const QString prefix = Folder.filePath("page");
    // Renders page 1 at 50 dpi; pdftoppm names it prefix-1.png.
    render.start(raster, {"-r", "50", "-png", PdfPath, prefix});
    ASSERT_TRUE(render.waitForFinished(60000));
    const QImage page(prefix + "-1.png");
    ASSERT_FALSE(page.isNull());
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // A pixel strongly red with little green and blue would be the heading's red. Over 50
            // dark pixels shows that text printed at all.
            EXPECT_FALSE(c.red() > 150 && c.green() < 120 && c.blue() < 120) << x << "," << y;
            dark += c.lightness() < 100;
        }
    EXPECT_GT(dark, 50);
}

// Each indent prints at its size on paper, whatever the printer's resolution: the left
// one, the first line's and the right one (1440 twips are an inch, 72 points).
TEST_F(PrintFixture, AnIndentPrintsAtItsSizeOnPaper)
{
    if (!HavePdfTools())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    LoadResults("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\fs24\\pard Flush\\par"
                "\\pard\\li1440 Indented\\par"
                "\\pard\\fi720 FirstLine\\par"
                "\\pard\\qr FlushRight\\par"
                "\\pard\\qr\\ri1440 RightIndented\\par}");
    PrintAll();
    std::map<QString, QRectF> boxes;
    for (const ZerTest::PdfWord &word : ZerTest::PdfWords(PdfPath))
        boxes[word.Text] = word.Box;
    for (const char *word : {"Flush", "Indented", "FirstLine", "FlushRight", "RightIndented"})
        ASSERT_TRUE(boxes.count(word)) << word;
    // \li1440 is 1440 twips, 72 points; \fi720 is 36 points; \ri1440 pulls the right edge in by
    // 72.
    EXPECT_NEAR(boxes["Indented"].left() - boxes["Flush"].left(), 72.0, 1.0);
    EXPECT_NEAR(boxes["FirstLine"].left() - boxes["Flush"].left(), 36.0, 1.0);
    EXPECT_NEAR(boxes["FlushRight"].right() - boxes["RightIndented"].right(), 72.0, 1.0);
}

TEST_F(PrintFixture, HeaderAndFooterTemplatesPrintOnOneLineEach)
{
    if (!HavePdfTools())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    Engine.AddVariable("Protocol", "Protocol");
    Engine.AddVariable("RefNoTi", "Ref. No.");
    Engine.AddVariable("Hidden", "(Hidden)");
    Engine.AddVariable("ZERProgram", "ZER-Program 2.0.0.0");
    Engine.AddVariable("CurrentDate", "12/14/2026 7:22:05 PM");
    Functions.Add("HideData", [](TEkResult &r) { r.SetAsBoolean(false); });
    Load(Header, ReportTemplates::TemplateData("HeaderTemplate"));
    Load(Footer, ReportTemplates::TemplateData("FooterTemplate"));
    LoadSections(1);
    PrintAll();

    // the text after the right tab at the text's edge ends the same line
    const QStringList pages = PdfPages();
    ASSERT_EQ(pages.size(), 1);
    QStringList lines = pages[0].split(u'\n', Qt::SkipEmptyParts);
    // Drops blank-only lines so that the first and last lines are the header's and the footer's.
    lines.removeIf([](const QString &line) { return line.trimmed().isEmpty(); });
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines.first().contains(QRegularExpression("^\\s*Protocol\\s+Ref\\. No\\.: A-17\\s*$")))
        << lines.first().toStdString();
    EXPECT_TRUE(lines.last().contains(QRegularExpression("^\\s*ZER-Program 2\\.0\\.0\\.0\\s+12/14/2026 7:22:05 PM\\s*$")))
        << lines.last().toStdString();
}

// A bordered table of the rows, its first row a header row repeated on every page.
QByteArray TableOfRows(int rows)
{
    // \trhdr makes the first row a header row. Each data row has a \line break in its second cell,
    // so a row split over two pages would show one line on each.
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\fs24 Before the table\\par"
                     "\\trowd\\trgaph60\\trhdr\\clbrdrt\\brdrs\\cellx2000\\cellx9000"
                     "\\pard\\intbl\\b Card\\cell Response\\b0\\cell\\row";
    for (int row = 1; row <= rows; ++row)
        rtf += QStringLiteral("\\trowd\\trgaph60\\clbrdrt\\brdrs\\cellx2000\\cellx9000\\pard\\intbl Row %1\\cell "
                              "First line\\line second line of row %1\\cell\\row")
                   .arg(row)
                   .toLatin1();
    return rtf + "\\pard After the table\\par}";
}

TEST_F(PrintFixture, ATableRepeatsItsHeaderRowOnEveryPageAndKeepsEachRowWhole)
{
    if (!HavePdfTools())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    constexpr int Rows = 60;
    LoadResults(TableOfRows(Rows));
    const int pages = PrintAll();
    ASSERT_GE(pages, 2);
    const QStringList printed = PdfPages();
    ASSERT_EQ(printed.size(), pages);
    for (int page = 0; page < pages; ++page) {
        const QString text = printed[page];
        const int header = text.indexOf(QRegularExpression("Card\\s+Response"));
        EXPECT_GE(header, 0) << "page " << page + 1;
        const int firstRow = text.indexOf("Row ");
        if (firstRow >= 0) {
            // The header row must come before the first data row on each page that has one.
            EXPECT_LT(header, firstRow) << "page " << page + 1;
        }
    }
    // both lines of a row on one page, and each row printed once
    for (int row = 1; row <= Rows; ++row) {
        const QRegularExpression name(QString("Row %1\\b").arg(row));
        const QRegularExpression second(QString("second line of row %1\\b").arg(row));
        int found = 0;
        for (const QString &page : printed) {
            const int names = int(page.count(name));
            // Equal counts of a row's name and its second line on every page mean no row was
            // split.
            EXPECT_EQ(names, page.count(second)) << "row " << row;
            found += names;
        }
        EXPECT_EQ(found, 1) << "row " << row;
    }
}

TEST_F(PrintFixture, AHeadingKeptWithTheNextParagraphMovesToTheNextPage)
{
    if (!HavePdfTools())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    auto report = [](int lines, const QByteArray &keep) {
        QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\fs24 ";
        for (int line = 1; line <= lines; ++line)
            rtf += "Line of text\\par ";
        return rtf + "\\pard" + keep + "\\b\\fs28 Heading\\par\\pard\\b0\\fs24 Text below the heading\\par}";
    };
    // the number of lines that leaves the heading alone at the foot of the first page
    int lines = 1;
    // Finds the fewest lines that make two pages. If none up to 200 does, lines ends at 200 and
    // the asserts below fail.
    for (; lines < 200; ++lines) {
        LoadResults(report(lines, ""));
        if (Print.FormatPages() == 2)
            break;
    }
    // One line fewer still fits on one page, so the overflow at lines is the first one.
    LoadResults(report(lines - 1, "")); // the heading still fits on the first page
    ASSERT_EQ(Print.FormatPages(), 1);
    LoadResults(report(lines, ""));
    PrintAll();
    QStringList pages = PdfPages();
    ASSERT_EQ(pages.size(), 2);
    // Without \keepn the overflow leaves the heading alone at the foot of page 1. With it, the
    // heading must move to page 2 ahead of its paragraph.
    ASSERT_TRUE(pages[0].contains("Heading")) << "the heading must stand at the foot of the first page";
    ASSERT_FALSE(pages[0].contains("Text below the heading"));

    LoadResults(report(lines, "\\keepn"));
    PrintAll();
    pages = PdfPages();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_FALSE(pages[0].contains("Heading"));
    EXPECT_TRUE(pages[1].contains(QRegularExpression("Heading\\s+Text below the heading")));
}

TEST_F(PrintFixture, HeaderAndFooterMustLeaveRoomForTheText)
{
    QByteArray tall = "{\\rtf1\\ansi\\fs24 ";
    // Forty 12-point header lines leave no room for the text on an A4 page, so formatting throws.
    for (int line = 0; line < 40; ++line)
        tall += "Header line\\par ";
    Load(Header, tall + "}");
    LoadSections(1);
    EXPECT_THROW(Print.FormatPages(), ERichViewError);

    TRVPrint unbound(Printer);
    // A TRVPrint with no source view assigned cannot format either.
    EXPECT_THROW(unbound.FormatPages(), ERichViewError);
}

} // namespace
