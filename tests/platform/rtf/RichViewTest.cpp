#include "platform/rtf/engine/EkRTF.h"
#include "platform/rtf/view/RVPrint.h"
#include "platform/rtf/view/RichView.h"

#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(RichView, SavesTheLoadedRtfByteForByte)
{
    const QByteArray rtf = "{\\rtf1\\ansi  {\\*\\custom kept}R\\'f8d {\\b text}\\par\r\n}\r\n";
    QBuffer stream;
    stream.setData("prefix" + rtf);
    stream.open(QIODevice::ReadOnly);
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
    EXPECT_FALSE(again.LoadRTF(folder.filePath("missing.rtf")));
    EXPECT_TRUE(again.toPlainText().isEmpty());

    view.Clear();
    EXPECT_TRUE(view.toPlainText().isEmpty());
    EXPECT_TRUE(view.RTF().isEmpty());
    view.SaveRTF(path);
    EXPECT_TRUE(ZerTest::ReadWholeFile(path).startsWith("{\\rtf1"));
}

TEST(RichView, SaveFailureIsAnError)
{
    TRichView view;
    QTemporaryDir folder;
    EXPECT_THROW(view.SaveRTF(folder.filePath("no/such/folder/report.rtf")), ERichViewError);
}

// Header, footer and results views filled by the report engine, as a report run does.
class PrintFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine.SetUDFList(&Functions);
        Engine.AddVariable("RefNo", "A-17");
        Functions.Add("IsSection", [this](TEkResult &r) { r.SetAsBoolean(Section < Sections); });
        Functions.Add("Section", [this](TEkResult &r) { r.SetAsText(QString::number(Section + 1)); });
        Functions.Add("IsMore", [this](TEkResult &r) { r.SetAsBoolean(Section + 1 < Sections); });
        Functions.Add("IncSection", [this](TEkResult &) { ++Section; });
        Load(Header, R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\pard\qr\fs18 Header \\RefNo\\\par})");
        Load(Footer, R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\pard\qc\fs16 Footer line\par})");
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
        ASSERT_TRUE(view.LoadRTFFromStream(stream));
    }

    // One section per page: a red heading and a line of text, a page break between.
    void LoadSections(int sections)
    {
        Sections = sections;
        Section = 0;
        Load(Results, R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0 Arial;}}{\colortbl;\red255\green0\blue0;})"
                      R"(\\Scan(), While(IsSection())\\\pard\fs28{\cf1 Section \\Section()\\}\par)"
                      R"(\pard\fs20 Text of section \\Section()\\.\par)"
                      R"(\\if(IsMore())\\\page \\endif\\\\EndScan, IncSection()\\})");
    }

    // The text of each printed page.
    QStringList PdfPages()
    {
        const QString tool = QStandardPaths::findExecutable("pdftotext");
        if (tool.isEmpty())
            return {};
        QProcess process;
        process.start(tool, {"-layout", PdfPath, "-"});
        EXPECT_TRUE(process.waitForFinished(60000));
        QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }

    TEkRTF Engine;
    TEkUDFList Functions;
    int Sections = 0;
    int Section = 0;
    TRichView Header;
    TRichView Footer;
    TRichView Results;
    QPrinter Printer{QPrinter::HighResolution};
    TRVPrint Print{Printer};
    QTemporaryDir Folder;
    QString PdfPath = Folder.filePath("report.pdf");
};

TEST_F(PrintFixture, ThreePagesWithHeaderAndFooterOnEveryPage)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    LoadSections(3);
    EXPECT_EQ(Print.FormatPages(), 3);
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
        EXPECT_LT(text.indexOf("Header"), text.indexOf("Section"));
        EXPECT_LT(text.indexOf("Section"), text.indexOf("Footer"));
    }
    Print.Clear();
    EXPECT_EQ(Print.PagesCount(), 0);
}

TEST_F(PrintFixture, PageRangeCopiesAndCollation)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    LoadSections(3);
    struct Case
    {
        int First, Last, Copies;
        bool Collate;
        std::vector<int> Sections;
    };
    const Case cases[] = {
        {2, 3, 1, false, {2, 3}},
        {2, 3, 2, true, {2, 3, 2, 3}},
        {2, 3, 2, false, {2, 2, 3, 3}},
        {1, 1, 3, true, {1, 1, 1}},
    };
    for (const Case &c : cases) {
        Print.PrintPages(c.First, c.Last, "ZER-Program", c.Copies, c.Collate);
        const QStringList pages = PdfPages();
        ASSERT_EQ(pages.size(), int(c.Sections.size()));
        for (size_t i = 0; i < c.Sections.size(); ++i)
            EXPECT_TRUE(pages[int(i)].contains(QString("Section %1").arg(c.Sections[i])))
                << c.First << "-" << c.Last << " x" << c.Copies << " page " << i;
    }
    EXPECT_THROW(Print.PrintPages(0, 2, "ZER-Program", 1, false), ERichViewError);
    EXPECT_THROW(Print.PrintPages(2, 4, "ZER-Program", 1, false), ERichViewError);
    EXPECT_THROW(Print.PrintPages(3, 2, "ZER-Program", 1, false), ERichViewError);
}

TEST_F(PrintFixture, LongTextFlowsOverPagesWithoutLosingALine)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\fs24 ";
    for (int line = 1; line <= 150; ++line)
        rtf += QStringLiteral("Entry %1 of the list\\par ").arg(line, 3, 10, QChar(u'0')).toLatin1();
    QBuffer stream(&rtf);
    stream.open(QIODevice::ReadOnly);
    ASSERT_TRUE(Results.LoadRTFFromStream(stream));

    const int pages = Print.FormatPages();
    EXPECT_GE(pages, 3);
    Print.PrintPages(1, pages, "ZER-Program", 1, true);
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
    const QString bbox = QStandardPaths::findExecutable("pdftotext");
    const QString raster = QStandardPaths::findExecutable("pdftoppm");
    if (bbox.isEmpty() || raster.isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    LoadSections(1);
    Print.PrintPages(1, 1, "ZER-Program", 1, false);

    // word boxes in points: 15 mm are 42.5 points from each edge of the A4 page
    QProcess process;
    process.start(bbox, {"-bbox", PdfPath, "-"});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    double left = 1e9, top = 1e9, right = 0, bottom = 0;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        left = std::min(left, match.captured(1).toDouble());
        top = std::min(top, match.captured(2).toDouble());
        right = std::max(right, match.captured(3).toDouble());
        bottom = std::max(bottom, match.captured(4).toDouble());
    }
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
    render.start(raster, {"-r", "50", "-png", PdfPath, prefix});
    ASSERT_TRUE(render.waitForFinished(60000));
    const QImage page(prefix + "-1.png");
    ASSERT_FALSE(page.isNull());
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            EXPECT_FALSE(c.red() > 150 && c.green() < 120 && c.blue() < 120) << x << "," << y;
            dark += c.lightness() < 100;
        }
    EXPECT_GT(dark, 50);
}

TEST_F(PrintFixture, HeaderAndFooterMustLeaveRoomForTheText)
{
    QByteArray tall = "{\\rtf1\\ansi\\fs24 ";
    for (int line = 0; line < 40; ++line)
        tall += "Header line\\par ";
    Load(Header, tall + "}");
    LoadSections(1);
    EXPECT_THROW(Print.FormatPages(), ERichViewError);

    TRVPrint unbound(Printer);
    EXPECT_THROW(unbound.FormatPages(), ERichViewError);
}

} // namespace
