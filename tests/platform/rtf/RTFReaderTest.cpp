/*
 * Tests ReadRTF, which fills a QTextDocument from RTF bytes and returns whether the input was RTF.
 * Read wraps each body in a fixed header, and FormatOf, BlockOf, FirstTable and TopOf locate text,
 * tables and laid-out positions for the checks. Cases cover character and paragraph formats, with
 * twips converted at 96 pixels per inch, and page breaks, escaped and Unicode characters, and
 * skipped destinations. They also cover tables with spans, header rows, shading and cell gaps; the
 * keep-with-next property; spacing around tables; PNG and JPEG pictures; and malformed or random
 * input.
 */
#include "platform/rtf/reader/RTFReader.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

QTextDocument *Read(const QByteArray &body, QTextDocument &document)
{
    // The header makes font 0 Arial and font 1 Courier New; the color table's entry 0 is empty, so
    // \cf1 is red and \highlight2 is blue.
    EXPECT_TRUE(ReadRTF("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
                        "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                        + body + "}",
                        document));
    return &document;
}

// The character format of the first character of a text in the document.
QTextCharFormat FormatOf(QTextDocument &document, const QString &text)
{
    QTextCursor found = document.find(text);
    EXPECT_FALSE(found.isNull()) << text.toStdString();
    // A cursor's charFormat is the format of the character before its position, so stepping one
    // past the match start gives the format of the match's first character.
    found.setPosition(found.selectionStart() + 1);
    return found.charFormat();
}

QTextBlock BlockOf(QTextDocument &document, const QString &text)
{
    QTextCursor found = document.find(text);
    EXPECT_FALSE(found.isNull()) << text.toStdString();
    return found.block();
}

TEST(RTFReader, CharacterFormatting)
{
    QTextDocument document;
    Read("\\f0\\fs24 plain {\\b bold} {\\i italic} {\\ul under\\ulnone  over} {\\f1\\fs40 big} "
         "{\\cf1 red}{\\highlight2 marked}\\b on\\b0 off\\par",
         document);
    EXPECT_EQ(document.toPlainText(), QString("plain bold italic under over big redmarkedonoff"));

    const QTextCharFormat plain = FormatOf(document, "plain");
    EXPECT_EQ(plain.fontFamilies().toStringList(), QStringList{"Arial"});
    EXPECT_DOUBLE_EQ(plain.fontPointSize(), 12.0);
    EXPECT_EQ(plain.fontWeight(), QFont::Normal);
    // Without \cf no foreground is set at all, rather than an explicit black.
    EXPECT_FALSE(plain.hasProperty(QTextFormat::ForegroundBrush));

    EXPECT_EQ(FormatOf(document, "bold").fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatOf(document, "italic").fontItalic());
    EXPECT_TRUE(FormatOf(document, "under").fontUnderline());
    EXPECT_FALSE(FormatOf(document, "over").fontUnderline());
    EXPECT_EQ(FormatOf(document, "big").fontFamilies().toStringList(), QStringList{"Courier New"});
    EXPECT_DOUBLE_EQ(FormatOf(document, "big").fontPointSize(), 20.0);
    EXPECT_EQ(FormatOf(document, "red").foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(FormatOf(document, "marked").background().color(), QColor(0, 0, 255));
    EXPECT_EQ(FormatOf(document, "on").fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatOf(document, "off").fontWeight(), QFont::Normal);
}

TEST(RTFReader, ParagraphFormatting)
{
    QTextDocument document;
    Read("\\pard\\qc centered\\par"
         "\\pard\\qr\\li720\\ri360\\fi-360\\sb240\\sa120\\tx1440\\tqr\\tx2880 right\\tab x\\par"
         "\\pard left\\line second line\\par",
         document);
    ASSERT_EQ(document.blockCount(), 3);
    EXPECT_EQ(BlockOf(document, "centered").blockFormat().alignment(), Qt::AlignHCenter);

    // At 1440 twips per inch and 96 pixels per inch one pixel is 15 twips: \li720 gives 48,
    // \fi-360 gives -24, \sb240 gives 16 and \tx2880 gives 192.
    const QTextBlockFormat right = BlockOf(document, "right").blockFormat();
    EXPECT_EQ(right.alignment(), Qt::AlignRight);
    EXPECT_DOUBLE_EQ(right.leftMargin(), 48.0); // twips at 96 pixels per inch
    EXPECT_DOUBLE_EQ(right.rightMargin(), 24.0);
    EXPECT_DOUBLE_EQ(right.textIndent(), -24.0);
    EXPECT_DOUBLE_EQ(right.topMargin(), 16.0);
    EXPECT_DOUBLE_EQ(right.bottomMargin(), 8.0);
    // \tqr applies to the tab stop defined after it, so only the second stop is a right tab.
    const QList<QTextOption::Tab> tabs = right.tabPositions();
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_DOUBLE_EQ(tabs[0].position, 96.0);
    EXPECT_EQ(tabs[0].type, QTextOption::LeftTab);
    EXPECT_DOUBLE_EQ(tabs[1].position, 192.0);
    EXPECT_EQ(tabs[1].type, QTextOption::RightTab);
    EXPECT_EQ(BlockOf(document, "right").text(), QString("right\tx"));

    const QTextBlock left = BlockOf(document, "left");
    // \pard resets the alignment and margins of the previous paragraph.
    EXPECT_EQ(left.blockFormat().alignment(), Qt::AlignLeft);
    EXPECT_DOUBLE_EQ(left.blockFormat().leftMargin(), 0.0);
    EXPECT_EQ(left.text(), QString("left") + QChar(QChar::LineSeparator) + "second line");
}

TEST(RTFReader, PageBreakStartsTheNextParagraphOnANewPage)
{
    // The break follows a paragraph end, falls inside a paragraph, or sits in its own group; each
    // form gives two paragraphs, with the break on the second and none on the first.
    for (const QByteArray &body : {QByteArray("one\\par\\page two\\par"), QByteArray("one\\page two"),
                                   QByteArray("one\\par{\\page}\\pard two\\par")}) {
        QTextDocument document;
        Read(body, document);
        ASSERT_EQ(document.blockCount(), 2) << body.constData();
        EXPECT_EQ(document.firstBlock().text(), QString("one"));
        EXPECT_EQ(document.firstBlock().blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_Auto);
        EXPECT_EQ(document.lastBlock().text(), QString("two"));
        EXPECT_EQ(document.lastBlock().blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore)
            << body.constData();
    }
}

TEST(RTFReader, SpecialCharacters)
{
    struct Case
    {
        const char *Rtf;
        const char16_t *Text;
    };
    const Case cases[] = {
        {"\\'f8\\'e6\\'e5\\'80\\'96", u"øæå€–"},
        {"\\u248?\\u8364?!", u"ø€!"},
        {"\\uc2\\u8364\\'80\\'80!{\\uc0\\u248}", u"€!ø"},
        {"\\u-10179?\\u-8704?", u"\U0001F600"},
        {"a\\{b\\}c\\\\d\\~e\\emdash f\\ldblquote g\\rdblquote", u"a{b}c\\d\u00a0e\u2014f\u201cg\u201d"},
    };
    for (const Case &c : cases) {
        QTextDocument document;
        Read(c.Rtf, document);
        // toRawText keeps the non-breaking space, which toPlainText would turn into a plain space.
        EXPECT_EQ(document.toRawText(), QString::fromUtf16(c.Text)) << c.Rtf;
    }
}

TEST(RTFReader, UnknownAndHiddenDestinationsAreSkipped)
{
    QTextDocument document;
    // Starred unknown destinations, the style sheet, document info, headers and bookmarks add no
    // text; of a field only its result is shown.
    Read("{\\*\\unknown secret}{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}{\\header head}"
         "{\\*\\bkmkstart mark}visible{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}",
         document);
    EXPECT_EQ(document.toPlainText(), QString("visible1"));
}

TEST(RTFReader, TablesBecomeTextTables)
{
    QTextDocument document;
    // The second row's three boundaries widen the table to three columns; c\par c2 puts two
    // paragraphs in one cell and \cell\cell leaves one cell empty.
    Read("before\\par"
         "\\trowd\\clbrdrt\\brdrs\\cellx1440\\cellx2880\\pard\\intbl a\\cell b\\cell\\row"
         "\\trowd\\cellx1440\\cellx2880\\cellx4320\\pard\\intbl c\\par c2\\cell\\cell e\\cell\\row"
         "\\pard after\\par",
         document);
    QTextCursor cursor(&document);
    QTextTable *table = nullptr;
    // Walks paragraph by paragraph until one lies inside a table.
    while (!table && !cursor.atEnd()) {
        cursor.movePosition(QTextCursor::NextBlock);
        table = cursor.currentTable();
    }
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 3);
    auto cellText = [table](int row, int column) {
        QTextCursor cell = table->cellAt(row, column).firstCursorPosition();
        cell.setPosition(table->cellAt(row, column).lastPosition(), QTextCursor::KeepAnchor);
        return cell.selectedText();
    };
    EXPECT_EQ(cellText(0, 0), QString("a"));
    EXPECT_EQ(cellText(0, 1), QString("b"));
    EXPECT_EQ(cellText(1, 0), QString("c") + QChar(QChar::ParagraphSeparator) + "c2");
    EXPECT_EQ(cellText(1, 1), QString());
    EXPECT_EQ(cellText(1, 2), QString("e"));
    // half a pixel of border on each side of every cell and around the table, inside the
    // column widths so that the table ends at its last boundary
    EXPECT_EQ(table->format().border(), 0.5);
    ASSERT_GE(table->format().columnWidthConstraints().size(), 2);
    // 1440 twips is 96 pixels; less the cell's two half-pixel borders, the first column is 95
    // wide.
    EXPECT_DOUBLE_EQ(table->format().columnWidthConstraints()[0].rawValue(), 95.0);

    // The paragraphs around the table stay outside it, and the following one starts after the
    // table's end.
    EXPECT_EQ(BlockOf(document, "after").position() > table->lastPosition(), true);
    EXPECT_EQ(document.find("after").currentTable(), nullptr);
    EXPECT_EQ(document.find("before").currentTable(), nullptr);
}

// The first table of the document.
QTextTable *FirstTable(QTextDocument &document)
{
    // Only frames directly under the root frame are searched, so a table nested in a cell is not
    // found.
    for (QTextFrame *frame : document.rootFrame()->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(frame))
            return table;
    return nullptr;
}

TEST(RTFReader, RowDefinitionsGiveHeaderRowsShadingAndTheGapBetweenCells)
{
    QTextDocument document;
    // \trgaph60 is 60 twips, 4 pixels, used as the left and right margin of each cell paragraph;
    // \clcbpat1 shades only the cell whose \cellx follows it; the fourth row has \trhdr but comes
    // after a plain row, so it stays a body row.
    Read("\\trowd\\trgaph60\\trhdr\\clcbpat1\\clbrdrt\\brdrs\\cellx1440\\cellx2880"
         "\\pard\\intbl Card\\cell Text\\cell\\row"
         "\\trowd\\trgaph60\\trhdr\\cellx1440\\cellx2880\\pard\\intbl Unit\\cell \\cell\\row"
         "\\trowd\\trgaph60\\cellx1440\\cellx2880\\pard\\intbl I\\cell Bat\\cell\\row"
         "\\trowd\\trgaph60\\trhdr\\cellx1440\\cellx2880\\pard\\intbl II\\cell Not a header\\cell\\row"
         "\\pard after\\par",
         document);
    QTextTable *table = FirstTable(document);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 4);
    EXPECT_EQ(table->format().headerRowCount(), 2); // only the rows at the top
    EXPECT_EQ(table->cellAt(0, 0).format().background().color(), QColor(255, 0, 0));
    EXPECT_EQ(table->cellAt(0, 1).format().background().style(), Qt::NoBrush);
    EXPECT_EQ(table->cellAt(2, 0).format().background().style(), Qt::NoBrush);
    const QTextBlockFormat cell = BlockOf(document, "Bat").blockFormat();
    EXPECT_DOUBLE_EQ(cell.leftMargin(), 4.0);
    EXPECT_DOUBLE_EQ(cell.rightMargin(), 4.0);
    EXPECT_DOUBLE_EQ(BlockOf(document, "after").blockFormat().leftMargin(), 0.0);
}

TEST(RTFReader, ACellOfARowWithFewerCellsSpansTheColumnsUpToItsBoundary)
{
    QTextDocument document;
    // the table ends the document: its last cell keeps its own paragraph format
    Read("\\trowd\\trgaph60\\cellx1000\\cellx2000\\cellx3000\\pard\\intbl a\\cell b\\cell c\\cell\\row"
         "\\trowd\\trgaph60\\cellx1000\\cellx2990\\pard\\intbl d\\cell wide\\cell\\row",
         document);
    QTextTable *table = FirstTable(document);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columns(), 3);
    EXPECT_EQ(table->cellAt(1, 1).columnSpan(), 2);
    EXPECT_EQ(table->cellAt(1, 0).columnSpan(), 1);
    EXPECT_EQ(table->cellAt(1, 1).firstCursorPosition().block().text(), QString("wide"));
    EXPECT_DOUBLE_EQ(BlockOf(document, "wide").blockFormat().leftMargin(), 4.0);
}

TEST(RTFReader, KeepWithNextIsAParagraphProperty)
{
    QTextDocument document;
    // \keepn0 clears the property even when \keepn came earlier in the same paragraph.
    Read("\\pard\\keepn Heading\\par Body\\par\\pard\\keepn\\keepn0 Not kept\\par", document);
    EXPECT_TRUE(BlockOf(document, "Heading").blockFormat().boolProperty(KeepWithNextProperty));
    EXPECT_TRUE(BlockOf(document, "Body").blockFormat().boolProperty(KeepWithNextProperty)); // until \pard
    EXPECT_FALSE(BlockOf(document, "Not kept").blockFormat().boolProperty(KeepWithNextProperty));
}

// The top of the first line of the paragraph that holds the text, laid out.
double TopOf(QTextDocument &document, const QString &text)
{
    // Setting a text width makes the document lay itself out, so the block rectangle and line
    // positions are valid.
    document.setTextWidth(600);
    const QTextBlock block = BlockOf(document, text);
    return document.documentLayout()->blockBoundingRect(block).top() + block.layout()->lineAt(0).y();
}

TEST(RTFReader, SpaceAndEmptyParagraphsNextToATableAreKept)
{
    // A one-cell table; each case below compares where after or cell lands against a document
    // without the extra space or empty paragraph.
    const QByteArray table = "\\trowd\\cellx1440\\pard\\intbl cell\\cell\\row";
    QTextDocument plain;
    Read(table + "\\pard after\\par", plain);
    const double plainTop = TopOf(plain, "after");
    auto spaceBelow = [&](const QByteArray &after) {
        QTextDocument document;
        Read(table + after, document);
        return TopOf(document, "after") - plainTop;
    };
    // 240 twips is 16 pixels, with half a pixel of tolerance for layout rounding.
    EXPECT_NEAR(spaceBelow("\\pard\\sb240 after\\par"), 16, 0.5); // the paragraph's space before
    const double emptyLine = spaceBelow("\\pard\\par\\pard after\\par");
    EXPECT_GT(emptyLine, 12); // a line of 12 points
    // and the empty line's space after
    EXPECT_NEAR(spaceBelow("\\pard\\sa240\\par\\pard after\\par"), emptyLine + 16, 0.5);

    auto cellTop = [&](const QByteArray &before) {
        QTextDocument document;
        Read(before + table, document);
        return TopOf(document, "cell");
    };
    const double plainCellTop = cellTop("\\pard before\\par");
    EXPECT_NEAR(cellTop("\\pard\\sa240 before\\par") - plainCellTop, 16, 0.5); // the space after
    EXPECT_GT(cellTop("\\pard before\\par\\par") - plainCellTop, 12); // an empty line

    // an empty line between two tables is one line
    QTextDocument twoTables;
    // Compared with two tables separated by the one-line paragraph x, within 2 pixels.
    Read(table + "\\pard\\par" + table + "\\pard after\\par", twoTables);
    QTextDocument adjacent;
    Read(table + "\\pard x\\par" + table + "\\pard after\\par", adjacent);
    EXPECT_NEAR(TopOf(twoTables, "after"), TopOf(adjacent, "after"), 2);
}

QByteArray PictureHex(const char *format)
{
    // A 30 by 20 red image is saved in the given format and hex-encoded, as RTF picture data is
    // written.
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return buffer.data().toHex();
}

TEST(RTFReader, PngAndJpegPictures)
{
    for (const char *format : {"PNG", "JPEG"}) {
        QTextDocument document;
        const QByteArray blip = QByteArray(format) == "PNG" ? "\\pngblip" : "\\jpegblip";
        // The picture sits in \shppict with a \nonshppict alternative, and a bare \wmetafile8
        // picture follows; the expected text shows that only the first becomes an image.
        // \picwgoal600 is 40 pixels and \pichgoal300 is 20.
        Read("x{\\*\\shppict{\\pict" + blip + "\\picwgoal600\\pichgoal300\n" + PictureHex(format)
                 + "}}{\\nonshppict{\\pict\\wmetafile8 0102}}y{\\pict\\wmetafile8 0102}",
             document);
        EXPECT_EQ(document.toPlainText(), QString("x") + QChar(QChar::ObjectReplacementCharacter) + "y");
        QTextCursor cursor(&document);
        // Position 2 is just after the image character at index 1, so charFormat reads the image's
        // format.
        cursor.setPosition(2);
        const QTextImageFormat image = cursor.charFormat().toImageFormat();
        ASSERT_TRUE(image.isValid()) << format;
        EXPECT_DOUBLE_EQ(image.width(), 40.0);
        EXPECT_DOUBLE_EQ(image.height(), 20.0);
        // The shown size comes from the goal sizes, while the stored resource keeps the image's
        // own 30 by 20 pixels.
        const QImage stored = document.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
        EXPECT_EQ(stored.size(), QSize(30, 20)) << format;
    }
}

TEST(RTFReader, NotRtfLeavesTheDocumentEmpty)
{
    QTextDocument document;
    document.setPlainText("old");
    // Input that is not RTF returns false and still clears what the document held.
    EXPECT_FALSE(ReadRTF("plain text", document));
    EXPECT_TRUE(document.isEmpty());
}

// Found by fuzzing: an empty paragraph in a cell that spans two columns once replaced
// the cell's own format, after which Qt's table hung on the next added column and
// corrupted memory on the next merge.
TEST(RTFReader, AnEmptyParagraphInMergedCellsKeepsTheTableWhole)
{
    const auto read = [](const QString &name, QTextDocument &document) {
        // Reads saved input files from the fixture folder.
        return ReadRTF(ZerTest::ReadWholeFile(ZerTest::FixturePath("fuzz/" + name)), document);
    };
    QTextDocument merged;
    ASSERT_TRUE(read("rtf-empty-paragraph-in-merged-cells.rtf", merged));
    QTextTable *table = FirstTable(merged);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 3);
    EXPECT_EQ(table->cellAt(1, 0).columnSpan(), 2);
    EXPECT_EQ(table->cellAt(2, 0).columnSpan(), 2);
    EXPECT_EQ(table->cellAt(2, 0).firstCursorPosition().block().text(), QString("c"));

    QTextDocument added;
    ASSERT_TRUE(read("rtf-column-added-after-an-empty-merged-cell.rtf", added));
    // simplified and removing spaces collapse the whitespace between cells and paragraphs, so only
    // the letters remain.
    EXPECT_EQ(added.toPlainText().simplified().remove(u' '), "ad");
    table = FirstTable(added);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columns(), 3);
    // Asking for row 1, column 2 gives a cell that reports row 1, so the added column exists in
    // that row.
    EXPECT_EQ(table->cellAt(1, 2).row(), 1);
}

TEST(RTFReader, MalformedInputIsReadWithoutFailing)
{
    // Each case stresses one part of the reader: unbalanced braces, huge numbers, a huge \bin
    // count, a truncated or non-hex \' escape, table controls out of order, broken picture data, a
    // bad color table and out-of-range color indexes, 200000 levels of nesting, and 100000
    // repeated cell boundaries and tab stops.
    const QByteArray cases[] = {
        "{\\rtf1 {{{{{ open",
        "{\\rtf1 a}}}}} after",
        "{\\rtf1 \\u99999999999999 \\fs99999999999 \\li-99999999999 x}",
        "{\\rtf1 \\bin999999999 x}",
        "{\\rtf1 \\'",
        "{\\rtf1 \\'zz\\",
        "{\\rtf1 \\cell\\cell\\row\\cell\\intbl\\row\\page\\trowd\\cellx-5\\cellx99999999 x\\cell}",
        "{\\rtf1 {\\pict\\pngblip 89504e47zz}{\\pict\\jpegblip\\bin5 abc}}",
        "{\\rtf1 {\\colortbl\\red999;;\\red1}\\cf1 x\\cf999 y\\cf-1 z}",
        "{\\rtf1 " + QByteArray(200000, '{') + "deep" + QByteArray(200000, '}') + "}",
        "{\\rtf1 " + QByteArray(100000, 'x').replace("x", "\\cellx1\\tx1") + "}",
    };
    for (const QByteArray &rtf : cases) {
        QTextDocument document;
        // Each case starts with {\rtf1, and each must still be read and accepted.
        EXPECT_TRUE(ReadRTF(rtf, document)) << rtf.left(60).constData();
    }
    // A fixed seed makes the 300 random inputs the same on every run, so a failure can be
    // repeated.
    QRandomGenerator random(4711);
    const QByteArray alphabet = "{}\\'abcdefuxrowtbl0123456789- ;*\n";
    for (int i = 0; i < 300; ++i) {
        QByteArray rtf = "{\\rtf1 ";
        for (int n = 0; n < 400; ++n)
            rtf.append(alphabet[random.bounded(int(alphabet.size()))]);
        QTextDocument document;
        // The result is not checked: these inputs only have to be read without crashing or
        // hanging.
        ReadRTF(rtf, document);
    }
}

} // namespace
