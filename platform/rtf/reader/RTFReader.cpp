#include "platform/rtf/reader/RTFReader.h"

#include "platform/rtf/engine/RTFCharacters.h"
#include "platform/rtl/Win1252.h"

#include <QByteArray>
#include <QColor>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace {

// Lengths in RTF are twips; the document measures in pixels of 96 per inch, which the
// layout scales to the printer.
constexpr double PixelsPerTwip = 96.0 / 1440.0;
// Bounds that keep malformed input from building absurd documents.
constexpr int MaxGroupDepth = 1000;
// AddCellBoundary drops boundaries past 63, and EnterCell caps a cell's column at 62.
constexpr int MaxTableColumns = 63;
constexpr int MaxTabStops = 64;
// In pixels this is 2112.
constexpr int MaxTwips = 31680; // 22 inches
// In pixels, applied after the picture's scaling.
constexpr double MaxPictureSide = 10000.0;
// Table borders: each cell draws its border inside its own width, and so does the table
// around its cells; a line between two cells, or at the table's edge, is two of them.
constexpr double CellBorderPixels = 0.5;

// Where the current group's text goes: Text to the document, FontTable and ColorTable into their
// entries, Picture into the hex data, Skip nowhere.
enum class Destination { Text, Skip, FontTable, ColorTable, Picture };

struct CharacterState
{
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int Font = -1; // the document's default font
    // Half points, as \fs gives them: 24 is 12 pt.
    int HalfPoints = 24;
    int Color = 0; // 0: automatic
    int Background = 0;
};

struct ParagraphState
{
    Qt::Alignment Alignment = Qt::AlignLeft;
    int LeftTwips = 0;
    int RightTwips = 0;
    int FirstLineTwips = 0;
    int BeforeTwips = 0;
    int AfterTwips = 0;
    // Filled by \tx. NextTabType is the kind the next \tx gets; it returns to left after each
    // stop.
    QList<QTextOption::Tab> Tabs;
    QTextOption::TabType NextTabType = QTextOption::LeftTab;
    // Set by \intbl. Content of a paragraph with it goes into the current table cell; content
    // without it closes any open table.
    bool InTable = false;
    bool KeepWithNext = false;
};

// What a table row definition (\trowd up to the row's first paragraph) gives.
struct RowDefinition
{
    std::vector<int> CellBoundaries; // twips from the left margin
    std::vector<int> CellShading;    // colour table index of each cell; 0: none
    int PendingShading = 0;          // of the cell whose \cellx is still to come
    int GapTwips = 0;                // half the space between the texts of two cells
    bool HasBorders = false;
    bool IsHeader = false;
};

struct GroupState
{
    CharacterState Character;
    ParagraphState Paragraph;
    Destination Dest = Destination::Text;
    int UnicodeSkip = 1;
};

struct Picture
{
    // Null unless \pngblip or \jpegblip was read; InsertPicture then drops the picture.
    const char *Format = nullptr; // only PNG and JPEG are shown
    // Hex holds the picture's digits as text; Binary holds the bytes of \bin, which InsertPicture
    // uses instead when present.
    QByteArray Hex;
    QByteArray Binary;
    // Goal sizes are in twips, scales in percent.
    int GoalWidth = 0;
    int GoalHeight = 0;
    int ScaleX = 100;
    int ScaleY = 100;
};

int ClampTwips(int twips)
{
    return std::clamp(twips, -MaxTwips, MaxTwips);
}

// E.g. 720 twips gives 48 pixels; 40000 is first clamped to 31680, giving 2112.
double TwipsToPixels(int twips)
{
    return ClampTwips(twips) * PixelsPerTwip;
}

using namespace RTFCharacters;

class Reader
{
public:
    Reader(const QByteArray &rtf, QTextDocument &document)
        : FRtf(rtf), FDocument(document), FCursor(&document)
    {
        // Entry 0 is the state outside the document's own group, so State() always has an entry.
        FGroups.push_back(GroupState());
    }

    // Reads until the source ends or the document's group closes, then writes the last text run.
    // If \par has already formatted the last paragraph (FParagraphPending), no empty block follows
    // it; otherwise the open block gets the paragraph format here.
    void Read()
    {
        while (FPos < FRtf.size() && !FFinished)
            ReadNext();
        Flush();
        // a document that ends with a table row leaves its last cell as it is
        if (!FParagraphPending && !FTable) {
            FCursor.setBlockFormat(BlockFormat());
            if (FCursor.block().length() > 1)
                KeepSpaceAfterTable();
        }
    }

private:
    // AddsCharacter marks words that only add a character, so ControlWord does not write the text
    // run before them. The template constructor lets a lambda be assigned straight into the
    // handler map.
    struct WordHandler
    {
        WordHandler() = default;
        template <class Function>
        WordHandler(Function run, bool addsCharacter = false) : Run(std::move(run)), AddsCharacter(addsCharacter)
        {
        }

        std::function<void(Reader &, bool hasParameter, int parameter)> Run;
        bool AddsCharacter = false;
    };

    GroupState &State() { return FGroups.back(); }
    CharacterState &Character() { return State().Character; }
    ParagraphState &Paragraph() { return State().Paragraph; }
    char At(qsizetype pos) const { return pos < FRtf.size() ? FRtf[pos] : '\0'; }

    void ReadNext()
    {
        const char c = FRtf[FPos++];
        switch (c) {
        case '{':
            OpenGroup();
            break;
        case '}':
            CloseGroup();
            break;
        case '\\':
            ReadControl();
            break;
        // CR and LF in RTF source only break the file's lines; they are not text.
        case '\r':
        case '\n':
            break;
        default:
            AddByte(static_cast<unsigned char>(c));
        }
    }

    void OpenGroup()
    {
        // The text so far is written with the format in effect before this group's changes.
        Flush();
        // \* applies only to the control word right after it.
        FPendingIgnorable = false;
        // Groups past 1000 are only counted. Their changes go to the deepest state that is kept,
        // and their '}' only lowers the count.
        if (FGroups.size() >= MaxGroupDepth) {
            ++FGroupsOverDepth;
            return;
        }
        FGroups.push_back(State());
        State().UnicodeSkip = FGroups[FGroups.size() - 2].UnicodeSkip;
        FSkipCount = 0;
    }

    void CloseGroup()
    {
        Flush();
        FSkipCount = 0;
        if (FGroupsOverDepth > 0) {
            --FGroupsOverDepth;
            return;
        }
        // Index 0 is outside all groups and index 1 is the document's group, so a size of 2 means
        // this '}' closes '{\rtf'.
        if (FGroups.size() <= 2) {
            // the document's own group has closed; anything after it is not read
            FGroups.resize(1);
            FFinished = true;
            return;
        }
        const Destination closed = State().Dest;
        FGroups.pop_back();
        // Groups inside \pict inherit the Picture destination. Only the '}' of the \pict group
        // itself inserts the picture.
        if (closed == Destination::Picture && State().Dest != Destination::Picture)
            InsertPicture();
    }

    // Plain text, \'hh and \uN land here.
    void AddCharacter(QChar c)
    {
        if (FSkipCount > 0) {
            --FSkipCount;
            return;
        }
        switch (State().Dest) {
        case Destination::Text:
            FText += c;
            break;
        case Destination::FontTable:
            AddFontNameCharacter(c);
            break;
        case Destination::ColorTable:
            // Each ';' ends an entry; one without \red, \green or \blue is invalid, meaning
            // automatic. E.g. '{\colortbl;\red255\green0\blue0;}' gives entry 0 automatic and
            // entry 1 red.
            if (c == u';') {
                FColors.push_back(FColorComplete ? FColor : QColor());
                FColorComplete = false;
            }
            break;
        case Destination::Picture:
            // Only the low seven bits are kept; an ASCII hex digit is unchanged by this.
            FPicture.Hex.append(static_cast<char>(c.unicode() & 0x7F));
            break;
        case Destination::Skip:
            break;
        }
    }

    void AddByte(unsigned char byte)
    {
        AddCharacter(Win1252ToChar(byte));
    }

    void AddFontNameCharacter(QChar c)
    {
        if (c != u';') {
            FFontName += c;
            return;
        }
        // E.g. '{\f1\fswiss Arial;}' stores 'Arial' under 1. The space after the unhandled word
        // \fswiss is consumed as its delimiter.
        FFonts[FFontNumber] = FFontName.trimmed();
        FFontName.clear();
    }

    void ReadControl()
    {
        // A letter starts a control word. Anything else is a one-character control symbol,
        // consumed below.
        const char next = At(FPos);
        if (IsAsciiLetter(next)) {
            ReadControlWord();
            return;
        }
        ++FPos;
        switch (next) {
        case '\'':
            ReadHexCharacter();
            break;
        case '*':
            FPendingIgnorable = true;
            break;
        case '~':
            AddCharacter(QChar(0x00A0));
            break;
        case '-':
            AddCharacter(QChar(0x00AD));
            break;
        case '_':
            AddCharacter(QChar(0x2011));
            break;
        case '\r':
        case '\n':
            // A backslash before a line break ends a paragraph, like \par.
            ControlWord("par", false, 0);
            break;
        case '\\':
        case '{':
        case '}':
            AddCharacter(QChar::fromLatin1(next));
            break;
        default:
            break; // other control symbols carry nothing we show
        }
    }

    void ReadHexCharacter()
    {
        const int high = HexValue(At(FPos));
        const int low = HexValue(At(FPos + 1));
        // Without two hex digits, only \' is consumed, and the bytes after it are read as ordinary
        // text.
        if (high < 0 || low < 0)
            return;
        FPos += 2;
        AddByte(static_cast<unsigned char>(high * 16 + low));
    }

    void ReadControlWord()
    {
        const qsizetype start = FPos;
        // Words are cut at 32 letters; the letters after that are then read as text.
        while (IsAsciiLetter(At(FPos)) && FPos - start < 32)
            ++FPos;
        const QByteArray word = FRtf.mid(start, FPos - start);
        bool negative = false;
        // '-' is a sign only before a digit: in '\li-' the word has no parameter and the '-' is
        // read as text.
        if (At(FPos) == '-' && IsAsciiDigit(At(FPos + 1))) {
            negative = true;
            ++FPos;
        }
        const bool hasParameter = IsAsciiDigit(At(FPos));
        long long parameter = 0;
        // Digits past the tenth are consumed but not added, and the value is clamped to int. E.g.
        // '\fs99999999999' gives 9999999999, clamped to 2147483647, which the \fs handler then
        // limits to 3276.
        for (int digits = 0; IsAsciiDigit(At(FPos)); ++FPos, ++digits)
            if (digits < 10)
                parameter = parameter * 10 + (At(FPos) - '0');
        if (At(FPos) == ' ')
            ++FPos;
        parameter = std::clamp<long long>(negative ? -parameter : parameter, INT_MIN, INT_MAX);
        ControlWord(word, hasParameter, static_cast<int>(parameter));
    }

    void ControlWord(const QByteArray &word, bool hasParameter, int parameter)
    {
        // \bin is handled before any destination test, so its bytes are skipped even in a skipped
        // group and are never read as RTF.
        if (word == "bin") {
            SkipBinary(hasParameter ? parameter : 0);
            return;
        }
        // The word after \* is not run. Its group is skipped, except for \shppict, whose inner
        // \pict group holds the picture to show.
        if (FPendingIgnorable) {
            FPendingIgnorable = false;
            if (word != "shppict")
                State().Dest = Destination::Skip;
            return;
        }
        // In a skipped group every other word is ignored; only its braces still count.
        if (State().Dest == Destination::Skip)
            return;
        const auto handler = Handlers().find(word);
        if (handler == Handlers().end())
            return;
        // a word that adds a character continues the text run; every other word may
        // change the format or the structure, so the run so far is written first
        if (!handler->second.AddsCharacter)
            Flush();
        handler->second.Run(*this, hasParameter, parameter);
    }

    void SkipBinary(int length)
    {
        // A length past the end of the source is cut to what remains, and a negative one becomes
        // 0.
        const qsizetype count = std::clamp<qsizetype>(length, 0, FRtf.size() - FPos);
        if (State().Dest == Destination::Picture)
            FPicture.Binary.append(FRtf.mid(FPos, count));
        FPos += count;
    }

    // Flags: a word alone or with a parameter other than 0 switches on.
    static bool FlagOf(bool hasParameter, int parameter) { return !hasParameter || parameter != 0; }

    static const std::map<QByteArray, WordHandler> &Handlers()
    {
        // Built on first use and shared by every Reader.
        static const std::map<QByteArray, WordHandler> handlers = BuildHandlers();
        return handlers;
    }

    static std::map<QByteArray, WordHandler> BuildHandlers()
    {
        std::map<QByteArray, WordHandler> h;
        // Each of these words adds one character and continues the text run.
        auto character = [&h](const char *word, char16_t c) {
            h[word] = {[c](Reader &r, bool, int) { r.AddCharacter(QChar(c)); }, true};
        };
        character("tab", u'\t');
        character("line", QChar::LineSeparator);
        character("emdash", 0x2014);
        character("endash", 0x2013);
        character("bullet", 0x2022);
        character("lquote", 0x2018);
        character("rquote", 0x2019);
        character("ldblquote", 0x201C);
        character("rdblquote", 0x201D);
        character("emspace", 0x2003);
        character("enspace", 0x2002);
        h["u"] = {[](Reader &r, bool, int p) { r.AddUnicode(p); }, true};
        h["uc"] = [](Reader &r, bool, int p) { r.State().UnicodeSkip = std::clamp(p, 0, 16); };

        // Destination words change only the current group's destination, which lasts until that
        // group's '}'.
        h["fonttbl"] = [](Reader &r, bool, int) { r.State().Dest = Destination::FontTable; };
        h["colortbl"] = [](Reader &r, bool, int) { r.StartColorTable(); };
        h["pict"] = [](Reader &r, bool, int) { r.StartPicture(); };
        h["red"] = [](Reader &r, bool, int p) { r.SetColorPart(&QColor::setRed, p); };
        h["green"] = [](Reader &r, bool, int p) { r.SetColorPart(&QColor::setGreen, p); };
        h["blue"] = [](Reader &r, bool, int p) { r.SetColorPart(&QColor::setBlue, p); };
        h["pngblip"] = [](Reader &r, bool, int) { r.FPicture.Format = "PNG"; };
        h["jpegblip"] = [](Reader &r, bool, int) { r.FPicture.Format = "JPEG"; };
        h["picwgoal"] = [](Reader &r, bool, int p) { r.FPicture.GoalWidth = p; };
        h["pichgoal"] = [](Reader &r, bool, int p) { r.FPicture.GoalHeight = p; };
        // Scales are limited to 1 to 1000 percent.
        h["picscalex"] = [](Reader &r, bool, int p) { r.FPicture.ScaleX = std::clamp(p, 1, 1000); };
        h["picscaley"] = [](Reader &r, bool, int p) { r.FPicture.ScaleY = std::clamp(p, 1, 1000); };
        // \deff gives the font used while no \f has been given (Font -1).
        h["deff"] = [](Reader &r, bool, int p) { r.FDefaultFont = p; };
        h["f"] = [](Reader &r, bool, int p) { r.SetFont(p); };

        h["plain"] = [](Reader &r, bool, int) { r.Character() = CharacterState(); };
        h["b"] = [](Reader &r, bool has, int p) { r.Character().Bold = FlagOf(has, p); };
        h["i"] = [](Reader &r, bool has, int p) { r.Character().Italic = FlagOf(has, p); };
        // All these underline styles become a single plain underline.
        for (const char *word : {"ul", "uld", "uldb", "uldash", "ulw", "ulth"})
            h[word] = [](Reader &r, bool has, int p) { r.Character().Underline = FlagOf(has, p); };
        h["ulnone"] = [](Reader &r, bool, int) { r.Character().Underline = false; };
        // 2 to 3276 half points is 1 pt to 1638 pt.
        h["fs"] = [](Reader &r, bool, int p) { r.Character().HalfPoints = std::clamp(p, 2, 3276); };
        h["cf"] = [](Reader &r, bool, int p) { r.Character().Color = p; };
        // \highlight and \cb both set the text background from the colour table.
        h["highlight"] = [](Reader &r, bool, int p) { r.Character().Background = p; };
        h["cb"] = [](Reader &r, bool, int p) { r.Character().Background = p; };

        // \pard also clears InTable, so the paragraphs after it leave the table unless \intbl
        // follows.
        h["pard"] = [](Reader &r, bool, int) { r.Paragraph() = ParagraphState(); };
        h["ql"] = [](Reader &r, bool, int) { r.Paragraph().Alignment = Qt::AlignLeft; };
        h["qc"] = [](Reader &r, bool, int) { r.Paragraph().Alignment = Qt::AlignHCenter; };
        h["qr"] = [](Reader &r, bool, int) { r.Paragraph().Alignment = Qt::AlignRight; };
        h["qj"] = [](Reader &r, bool, int) { r.Paragraph().Alignment = Qt::AlignJustify; };
        h["li"] = [](Reader &r, bool, int p) { r.Paragraph().LeftTwips = ClampTwips(p); };
        h["ri"] = [](Reader &r, bool, int p) { r.Paragraph().RightTwips = ClampTwips(p); };
        h["fi"] = [](Reader &r, bool, int p) { r.Paragraph().FirstLineTwips = ClampTwips(p); };
        // Space before and after cannot be negative.
        h["sb"] = [](Reader &r, bool, int p) { r.Paragraph().BeforeTwips = std::clamp(p, 0, MaxTwips); };
        h["sa"] = [](Reader &r, bool, int p) { r.Paragraph().AfterTwips = std::clamp(p, 0, MaxTwips); };
        h["tqr"] = [](Reader &r, bool, int) { r.Paragraph().NextTabType = QTextOption::RightTab; };
        h["tqc"] = [](Reader &r, bool, int) { r.Paragraph().NextTabType = QTextOption::CenterTab; };
        h["tqdec"] = [](Reader &r, bool, int) { r.Paragraph().NextTabType = QTextOption::DelimiterTab; };
        h["tx"] = [](Reader &r, bool, int p) { r.AddTabStop(p); };
        h["intbl"] = [](Reader &r, bool, int) { r.Paragraph().InTable = true; };
        h["keepn"] = [](Reader &r, bool has, int p) { r.Paragraph().KeepWithNext = FlagOf(has, p); };

        // \sect only ends the paragraph; nothing else of the section is kept.
        h["par"] = [](Reader &r, bool, int) { r.EndParagraph(); };
        h["sect"] = [](Reader &r, bool, int) { r.EndParagraph(); };
        h["page"] = [](Reader &r, bool, int) { r.PageBreak(); };
        h["trowd"] = [](Reader &r, bool, int) { r.StartRowDefinition(); };
        h["cellx"] = [](Reader &r, bool, int p) { r.AddCellBoundary(p); };
        for (const char *word : {"brdrs", "brdrth", "brdrdb", "brdrdot", "brdrdash", "brdrsh"})
            h[word] = [](Reader &r, bool, int) { r.FRowDefinition.HasBorders |= r.FInRowDefinition; };
        // \clcbpat comes before its cell's \cellx, and AddCellBoundary pairs the two.
        h["clcbpat"] = [](Reader &r, bool, int p) { r.FRowDefinition.PendingShading = p; };
        h["trgaph"] = [](Reader &r, bool, int p) { r.FRowDefinition.GapTwips = std::clamp(p, 0, MaxTwips); };
        h["trhdr"] = [](Reader &r, bool has, int p) { r.FRowDefinition.IsHeader = FlagOf(has, p); };
        h["cell"] = [](Reader &r, bool, int) { r.EndCell(); };
        h["row"] = [](Reader &r, bool, int) { r.EndRow(); };

        // These destinations are not shown: the rest of the group is skipped.
        for (const char *word : {"stylesheet", "info", "header", "headerl", "headerr", "headerf", "footer",
                                 "footerl", "footerr", "footerf", "footnote", "annotation", "object",
                                 "listtable", "listoverridetable", "revtbl", "rsidtbl", "filetbl",
                                 "xmlnstbl", "themedata", "colorschememapping", "latentstyles",
                                 "datastore", "generator", "nonshppict", "fldinst", "bkmkstart",
                                 "bkmkend", "txe", "xe", "tc", "template", "userprops"})
            h[word] = [](Reader &r, bool, int) { r.State().Dest = Destination::Skip; };
        return h;
    }

    void AddUnicode(int code)
    {
        if (code < 0)
            code += 65536;
        if (code >= 0 && code < 65536)
            AddCharacter(QChar(static_cast<char16_t>(code)));
        // Set after the character is added, so the count applies only to what follows it.
        FSkipCount = State().UnicodeSkip;
    }

    void StartColorTable()
    {
        State().Dest = Destination::ColorTable;
        // A second colour table replaces the first.
        FColors.clear();
        FColorComplete = false;
    }

    void SetColorPart(void (QColor::*set)(int), int value)
    {
        if (State().Dest != Destination::ColorTable)
            return;
        // The first component of an entry starts it from black, so '\red128;' gives (128, 0, 0).
        if (!FColorComplete)
            FColor = QColor(0, 0, 0);
        (FColor.*set)(std::clamp(value, 0, 255));
        FColorComplete = true;
    }

    void SetFont(int number)
    {
        // Inside the font table \fN begins entry N; elsewhere it selects font N for the text.
        if (State().Dest == Destination::FontTable) {
            FFontNumber = number;
            FFontName.clear();
        } else {
            Character().Font = number;
        }
    }

    void StartPicture()
    {
        State().Dest = Destination::Picture;
        FPicture = Picture();
    }

    void AddTabStop(int twips)
    {
        ParagraphState &paragraph = Paragraph();
        // At most 64 stops, and negative positions become 0. E.g. '\tqr\tx4320' gives a right tab
        // at 288 px, and the next \tx is a left tab again.
        if (paragraph.Tabs.size() < MaxTabStops)
            paragraph.Tabs.append(QTextOption::Tab(TwipsToPixels(std::max(twips, 0)), paragraph.NextTabType));
        paragraph.NextTabType = QTextOption::LeftTab;
    }

    QColor ColorAt(int index) const
    {
        // Index 0 and indexes past the table give an invalid colour, which CharFormat and
        // ShadeCell leave unset.
        return index > 0 && index < int(FColors.size()) ? FColors[index] : QColor();
    }

    QTextCharFormat CharFormat() const
    {
        const CharacterState &state = FGroups.back().Character;
        QTextCharFormat format;
        // A font number missing from the table gives an empty name, and the family is then left to
        // the document's default.
        const QString family = FFonts.value(state.Font < 0 ? FDefaultFont : state.Font);
        if (!family.isEmpty())
            format.setFontFamilies({family});
        // E.g. \fs21 gives 10.5 pt.
        format.setFontPointSize(state.HalfPoints / 2.0);
        format.setFontWeight(state.Bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(state.Italic);
        format.setFontUnderline(state.Underline);
        if (const QColor color = ColorAt(state.Color); color.isValid())
            format.setForeground(color);
        if (const QColor color = ColorAt(state.Background); color.isValid())
            format.setBackground(color);
        return format;
    }

    QTextBlockFormat BlockFormat() const
    {
        const ParagraphState &state = FGroups.back().Paragraph;
        QTextBlockFormat format;
        format.setAlignment(state.Alignment);
        // in a table cell the row's gap keeps the text off the cell's edges
        const int gap = state.InTable ? FRowDefinition.GapTwips : 0;
        // E.g. \li360 in a cell of a row with \trgaph108 gives (360 + 108) twips, a 31.2 px left
        // margin.
        format.setLeftMargin(TwipsToPixels(state.LeftTwips + gap));
        format.setRightMargin(TwipsToPixels(state.RightTwips + gap));
        format.setTextIndent(TwipsToPixels(state.FirstLineTwips));
        format.setTopMargin(TwipsToPixels(state.BeforeTwips));
        format.setBottomMargin(TwipsToPixels(state.AfterTwips));
        format.setTabPositions(state.Tabs);
        // Only the paragraph after \page carries this; EndParagraph clears the flag.
        if (FPageBreakBefore)
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        if (state.KeepWithNext)
            format.setProperty(KeepWithNextProperty, true);
        return format;
    }

    // Puts the cursor where the next content belongs: into the current table cell or
    // out of the table, and into a new paragraph when the last one has ended.
    void PrepareForContent()
    {
        // The content decides the table state: content of a paragraph without \intbl closes any
        // open table.
        if (Paragraph().InTable)
            EnterCell();
        else
            LeaveTable();
        if (FParagraphPending) {
            // The paragraph that \par ended is followed by a new block only now, so a final \par
            // leaves no empty block.
            FCursor.insertBlock(BlockFormat(), CharFormat());
            FParagraphPending = false;
        }
    }

    void Flush()
    {
        // Called before each group brace and each word that is not a character, so every run is
        // written with the format that was in effect while its text was read.
        if (FText.isEmpty())
            return;
        PrepareForContent();
        FCursor.insertText(FText, CharFormat());
        FText.clear();
    }

    // The char format of an empty paragraph, which gives its line its height. That of a
    // table cell's first paragraph also holds the cell (its table, its spans), which a
    // replaced format would lose, leaving Qt's table broken: it takes the new properties
    // in, keeping the cell's.
    void SetEmptyLineFormat()
    {
        if (FCursor.blockCharFormat().objectIndex() >= 0)
            FCursor.mergeBlockCharFormat(CharFormat());
        else
            FCursor.setBlockCharFormat(CharFormat());
    }

    void EndParagraph()
    {
        PrepareForContent();
        // The paragraph format in effect at its end applies to the whole paragraph, e.g. \qc just
        // before \par centres it.
        FCursor.setBlockFormat(BlockFormat());
        // An empty block gets its line height from its char format, having no text to give one.
        if (FCursor.block().length() <= 1)
            SetEmptyLineFormat();
        // If this paragraph follows a table, its space goes into that table's bottom margin.
        KeepSpaceAfterTable();
        FPageBreakBefore = false;
        FParagraphPending = true;
    }

    // The next paragraph starts a new page; a paragraph with text ends here.
    void PageBreak()
    {
        if (Paragraph().InTable)
            return;
        // An empty block outside a table can take the page break itself. A block with text is
        // ended first, so the break falls before the next paragraph.
        const bool blockIsEmpty = FCursor.block().length() <= 1 && !FTable;
        if (!FParagraphPending && !blockIsEmpty)
            EndParagraph();
        FPageBreakBefore = true;
        // A block still open gets the break at once; otherwise the pending paragraph gets it when
        // BlockFormat is next used.
        if (!FParagraphPending)
            FCursor.setBlockFormat(BlockFormat());
    }

    void InsertPicture()
    {
        if (!FPicture.Format)
            return;
        // Data that does not decode in the named format gives a null image, and nothing is
        // inserted.
        const QByteArray data = FPicture.Binary.isEmpty() ? QByteArray::fromHex(FPicture.Hex) : FPicture.Binary;
        const QImage image = QImage::fromData(data, FPicture.Format);
        if (image.isNull())
            return;
        // The number counts up for each picture in this read, so every picture gets its own
        // resource name.
        const QUrl name(QStringLiteral("rtfimage:%1").arg(++FPictureCount));
        FDocument.addResource(QTextDocument::ImageResource, name, image);
        QTextImageFormat format;
        format.setName(name.toString());
        const double width = FPicture.GoalWidth > 0 ? TwipsToPixels(FPicture.GoalWidth) : image.width();
        const double height = FPicture.GoalHeight > 0 ? TwipsToPixels(FPicture.GoalHeight) : image.height();
        // E.g. \picwgoal2880 with \picscalex50: 2880 twips is 192 px, halved to 96 px. Without a
        // goal, the image's pixel width is scaled instead.
        format.setWidth(std::min(width * FPicture.ScaleX / 100.0, MaxPictureSide));
        format.setHeight(std::min(height * FPicture.ScaleY / 100.0, MaxPictureSide));
        PrepareForContent();
        FCursor.insertImage(format);
    }

    void StartRowDefinition()
    {
        FRowDefinition = RowDefinition();
        // The definition is kept after its row ends, until the next \trowd replaces it.
        FInRowDefinition = true;
    }

    void AddCellBoundary(int twips)
    {
        RowDefinition &row = FRowDefinition;
        // Boundaries past 63 are dropped, but the pending shading is still reset.
        if (int(row.CellBoundaries.size()) < MaxTableColumns) {
            row.CellBoundaries.push_back(std::clamp(twips, 0, MaxTwips));
            row.CellShading.push_back(row.PendingShading);
        }
        row.PendingShading = 0;
    }

    // The height of an empty paragraph of the block: its line, its space before.
    static double EmptyBlockHeight(const QTextBlock &block)
    {
        // Line spacing of the block's char format font plus its space before.
        return QFontMetricsF(block.charFormat().font()).lineSpacing() + block.blockFormat().topMargin();
    }

    // A table is laid out right below the paragraph before it and right above the one
    // after it, without their space between; an empty paragraph next to a table is not
    // shown at all. The table's own margins keep that space.
    double SpaceBeforeTable() const
    {
        const QTextBlock before = FCursor.block();
        // At the document's start nothing comes before the table.
        if (!before.isValid() || FCursor.position() == 0)
            return 0;
        const double after = before.blockFormat().bottomMargin();
        // an empty paragraph between two tables is the space below the first one
        const bool empty = before.length() <= 1 && before.blockNumber() != FEmptyBlockAfterTable;
        // E.g. an empty paragraph with 18 px line spacing and 6 px space after gives 24 px; a
        // paragraph with text gives only its 6 px space after.
        return empty ? EmptyBlockHeight(before) - before.blockFormat().topMargin() + after : after;
    }

    void KeepSpaceAfterTable()
    {
        // Done once per table, for the first paragraph after it.
        if (!FTableBefore)
            return;
        const QTextBlock block = FCursor.block();
        const bool empty = block.length() <= 1;
        // Remembered so that a following table does not count this empty paragraph again as space
        // before itself.
        FEmptyBlockAfterTable = empty ? block.blockNumber() : -1;
        QTextTableFormat format = FTableBefore->format();
        format.setBottomMargin(empty ? EmptyBlockHeight(block) : block.blockFormat().topMargin());
        FTableBefore->setFormat(format);
        FTableBefore = nullptr;
    }

    void StartTable()
    {
        // A table right after another one first gives the earlier table the space of the paragraph
        // between them.
        KeepSpaceAfterTable();
        FInRowDefinition = false;
        const RowDefinition &row = FRowDefinition;
        // A row with no \cellx still gets one column.
        const int columns = std::max<int>(1, int(row.CellBoundaries.size()));
        const double border = row.HasBorders ? CellBorderPixels : 0;
        QTextTableFormat format;
        format.setBorder(border);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderBrush(Qt::black);
        format.setCellSpacing(0);
        format.setCellPadding(0);
        format.setTopMargin(SpaceBeforeTable());
        // each column's borders stand inside its width, the table's around the last one
        QList<QTextLength> widths;
        int left = 0;
        for (size_t i = 0; i < row.CellBoundaries.size(); ++i) {
            // E.g. boundaries 2880 and 5760 with borders: each column spans 192 px; the first gets
            // 192 - 1 = 191 px, and the last, which also holds the table's border, gets 192 - 2 =
            // 190 px.
            const double bordersInside = 2 * border * (i + 1 == row.CellBoundaries.size() ? 2 : 1);
            // Each column is at least 1 twip and 1 px wide, so boundaries out of order give narrow
            // columns, not negative widths.
            const double width = TwipsToPixels(std::max(row.CellBoundaries[i] - left, 1)) - bordersInside;
            widths.append(QTextLength(QTextLength::FixedLength, std::max(width, 1.0)));
            left = row.CellBoundaries[i];
        }
        format.setColumnWidthConstraints(widths);
        format.setHeaderRowCount(row.IsHeader ? 1 : 0);
        // The table starts with one row; AppendRow adds the others.
        FTable = FCursor.insertTable(1, columns, format);
        // Cells of later rows are mapped against the first row's boundaries.
        FTableBoundaries = row.CellBoundaries;
        FRowIndex = 0;
        FColumn = 0;
        FRowEnded = false;
        MapRowCells();
    }

    // The table column where each cell of the row starts, and how many columns it
    // spans: a row of fewer cells than its table's first row has cells that reach over
    // several columns, to the column boundary nearest to their own.
    void MapRowCells()
    {
        FCellColumns.clear();
        int column = 0;
        // E.g. table boundaries 2000, 4000, 6000 and a row with 4100 and 6000: the first cell lies
        // nearer 4000 than 2000, so it spans columns 0 and 1, which are merged; the second cell
        // takes column 2.
        for (int boundary : FRowDefinition.CellBoundaries) {
            int last = column;
            while (last + 1 < int(FTableBoundaries.size())
                   && std::abs(FTableBoundaries[size_t(last) + 1] - boundary)
                          < std::abs(FTableBoundaries[size_t(last)] - boundary))
                ++last;
            FCellColumns.push_back({column, last - column + 1});
            if (last > column && last < FTable->columns())
                FTable->mergeCells(FRowIndex, column, 1, last - column + 1);
            column = last + 1;
        }
    }

    // The table column of the row's cell; cells beyond the row definition follow the
    // last one.
    int TableColumn(int cell) const
    {
        if (cell < int(FCellColumns.size()))
            return FCellColumns[size_t(cell)].first;
        // E.g. cells mapped as (0, 2) and (2, 1): cell 3 goes to column 3 + 3 - 2 = 4.
        const int next = FCellColumns.empty() ? 0 : FCellColumns.back().first + FCellColumns.back().second;
        return next + cell - int(FCellColumns.size());
    }

    void AppendRow()
    {
        FTable->appendRows(1);
        ++FRowIndex;
        FColumn = 0;
        FRowEnded = false;
        // header rows are those at the top of the table
        QTextTableFormat format = FTable->format();
        // A \trhdr row raises the header count only while every row above it is a header row.
        if (FRowDefinition.IsHeader && format.headerRowCount() == FRowIndex) {
            format.setHeaderRowCount(FRowIndex + 1);
            FTable->setFormat(format);
        }
        MapRowCells();
    }

    void EnterCell()
    {
        // The first content of a row creates the table, so a row definition alone makes no table.
        if (!FTable) {
            StartTable();
            FInCell = false;
        }
        // A row ended by \row gets its successor only when content for that next row arrives, so a
        // final \row adds no empty row.
        if (FRowEnded) {
            AppendRow();
            FInCell = false;
        }
        if (FInCell)
            return;
        // Cells beyond the table's columns add columns, up to 63 in all.
        const int column = std::min(TableColumn(FColumn), MaxTableColumns - 1);
        if (column >= FTable->columns())
            FTable->appendColumns(column - FTable->columns() + 1);
        QTextTableCell cell = FTable->cellAt(FRowIndex, column);
        ShadeCell(cell, FColumn);
        // The cursor moves to the end of the cell, which already holds a block, so no paragraph is
        // pending.
        FCursor = cell.lastCursorPosition();
        FInCell = true;
        FParagraphPending = false;
    }

    // The cell's background, as the row definition gives it for the row's nth cell.
    void ShadeCell(QTextTableCell &cell, int nth) const
    {
        const std::vector<int> &shading = FRowDefinition.CellShading;
        const QColor color = nth < int(shading.size()) ? ColorAt(shading[size_t(nth)]) : QColor();
        if (!color.isValid())
            return;
        QTextTableCellFormat format = cell.format().toTableCellFormat();
        format.setBackground(color);
        cell.setFormat(format);
    }

    void LeaveTable()
    {
        if (!FTable)
            return;
        FTableBefore = FTable;
        FTable = nullptr;
        FInCell = false;
        // The cursor moves past the table to the document's end, and the block there takes the
        // next content, so no block is inserted.
        FCursor.movePosition(QTextCursor::End);
        FParagraphPending = false;
    }

    void EndCell()
    {
        // Entering first gives even an empty cell its place and shading.
        EnterCell();
        // The cell's last paragraph takes the paragraph format in effect at \cell.
        FCursor.setBlockFormat(BlockFormat());
        ++FColumn;
        FInCell = false;
    }

    void EndRow()
    {
        if (!FTable)
            return;
        // Only marks the row; AppendRow runs when content for the next row arrives.
        FRowEnded = true;
        FInCell = false;
        FInRowDefinition = false;
    }

    const QByteArray &FRtf;
    QTextDocument &FDocument;
    QTextCursor FCursor;
    qsizetype FPos = 0;
    bool FFinished = false;
    std::vector<GroupState> FGroups;
    // Groups opened past MaxGroupDepth that have not yet closed.
    int FGroupsOverDepth = 0;
    bool FPendingIgnorable = false;
    int FSkipCount = 0;
    // The text run not yet written to the document.
    QString FText;

    QHash<int, QString> FFonts;
    int FDefaultFont = 0;
    // The font table entry being read.
    int FFontNumber = 0;
    QString FFontName;
    std::vector<QColor> FColors;
    QColor FColor;
    // Whether the colour table entry being read has any component yet.
    bool FColorComplete = false;
    Picture FPicture;
    int FPictureCount = 0;

    // The last paragraph has ended, but the block for the next one is not inserted yet.
    bool FParagraphPending = false;
    bool FPageBreakBefore = false;

    // The table being filled, or null outside a table.
    QTextTable *FTable = nullptr;
    QTextTable *FTableBefore = nullptr; // the table that the next paragraph follows
    int FEmptyBlockAfterTable = -1;     // the block number of an empty paragraph that follows one
    RowDefinition FRowDefinition;
    std::vector<int> FTableBoundaries;              // of the table's first row
    std::vector<std::pair<int, int>> FCellColumns; // of the row's cells: first column, span
    bool FInRowDefinition = false;
    int FRowIndex = 0;
    // The row's cell index, counted by \cell; TableColumn maps it to a table column.
    int FColumn = 0;
    bool FRowEnded = false;
    // The cursor is inside cell FColumn; \cell and \row clear this.
    bool FInCell = false;
};

} // namespace

bool ReadRTF(const QByteArray &rtf, QTextDocument &document)
{
    // The document is cleared even for input that is not RTF; the call then returns false and
    // leaves it empty.
    document.clear();
    if (!rtf.startsWith("{\\rtf"))
        return false;
    // One edit block without undo: the document is brought up to date once at the end
    // rather than after every table row.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    QTextCursor edit(&document);
    edit.beginEditBlock();
    Reader(rtf, document).Read();
    edit.endEditBlock();
    document.setUndoRedoEnabled(undo);
    return true;
}
