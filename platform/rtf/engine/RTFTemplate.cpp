#include "platform/rtf/engine/RTFTemplate.h"

#include "platform/rtf/engine/EkRTF.h"
#include "platform/rtf/engine/RTFCharacters.h"
#include "platform/rtl/Win1252.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <optional>

namespace RTFTemplate {

namespace {

// Groups whose text is not document text: their backslashes are never fields.
bool IsTextlessDestination(const QByteArray &word)
{
    // Words that, as the first token of a group, make that group and every group inside it
    // non-document text (see ScanControlWord).
    static const QSet<QByteArray> words = {
        "fonttbl", "colortbl", "stylesheet", "info", "pict", "object", "objdata",
        "listtable", "listoverridetable", "revtbl", "rsidtbl", "filetbl", "generator",
        "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore",
        "nonshppict",
    };
    return words.contains(word);
}

using namespace RTFCharacters;

// A field between two document-text backslashes. Control words and groups that stand
// between its letters (a word processor splits text into runs) are kept in Inside and
// written after the field's value, so the RTF around the field stays intact.
struct Field
{
    // The visible letters, decoded with Win1252ToChar, with CR and LF dropped; \{, \} and \'hh
    // inside a field add their characters here.
    QString Text;
    QByteArray Inside;
    // Group depth at the opening and at the closing backslash; the parser requires both to be
    // equal for If, Else, EndIf, Scan and EndScan fields.
    int DepthBefore = 0;
    int DepthAfter = 0;
};

// The template cut into RTF source and fields.
struct Piece
{
    QByteArray Source;
    // Scan makes pieces alternate: a source piece (possibly empty), then a piece with empty Source
    // holding a field, then a source piece again.
    std::optional<Field> FieldOf;
};

class Scanner
{
public:
    explicit Scanner(const QByteArray &rtf) : FRtf(rtf) {}

    // Starts with an empty source piece so Sink always has a target. Example: '{\rtf1 \\Name\\}'
    // gives the source '{\rtf1 ' (the delimiting space stays with the word), the field Name, then
    // the source '}'.
    std::vector<Piece> Scan()
    {
        FPieces.push_back(Piece());
        while (FPos < FRtf.size())
            ScanNext();
        if (FField)
            throw EEkRTFError(QStringLiteral("The report template has a field without its closing backslash: \\%1")
                                  .arg(FField->Text.left(40)));
        if (FDepth != 0)
            throw EEkRTFError(QStringLiteral("The report template has unbalanced braces"));
        return std::move(FPieces);
    }

private:
    // Bytes that are not field text go to the open field's Inside, otherwise to the last source
    // piece.
    QByteArray &Sink() { return FField ? FField->Inside : FPieces.back().Source; }
    // FTextless holds one entry per open group plus a base entry for outside all groups; true
    // marks a destination without document text.
    bool InDocumentText() const { return !FTextless.back(); }
    // Returns '\0' past the end, so lookahead at the last byte finds no character.
    char At(qsizetype pos) const { return pos < FRtf.size() ? FRtf[pos] : '\0'; }

    void ScanNext()
    {
        const char c = FRtf[FPos];
        // Only the first token after '{' can name a destination, so the flag is taken and cleared
        // before this token is handled.
        const bool groupStart = FGroupStart;
        FGroupStart = false;
        if (c == '{')
            OpenGroup();
        else if (c == '}')
            CloseGroup();
        else if (c == '\\')
            ScanControl(groupStart);
        else
            ScanText(c);
    }

    void OpenGroup()
    {
        Sink().append('{');
        ++FDepth;
        // A group inside a textless destination is textless too.
        FTextless.push_back(FTextless.back());
        FGroupStart = true;
        ++FPos;
    }

    void CloseGroup()
    {
        // A '}' with no open group is rejected before the depth and the FTextless stack are
        // lowered, so the base entry is never popped.
        if (FDepth == 0)
            throw EEkRTFError(QStringLiteral("The report template has unbalanced braces"));
        Sink().append('}');
        --FDepth;
        FTextless.pop_back();
        ++FPos;
    }

    void ScanText(char c)
    {
        ++FPos;
        // Outside a field, or in a textless group inside one, the byte is RTF source. In a field's
        // document text it becomes a field character, and CR and LF, which RTF does not show, are
        // dropped.
        if (!FField || !InDocumentText())
            Sink().append(c);
        else if (c != '\r' && c != '\n')
            FField->Text += Win1252ToChar(static_cast<unsigned char>(c));
    }

    void ScanControl(bool groupStart)
    {
        const char next = At(FPos + 1);
        if (next == '\\' && InDocumentText())
            ToggleField();
        else if (IsAsciiLetter(next))
            ScanControlWord(groupStart);
        else if (FField && InDocumentText() && (next == '{' || next == '}' || next == '\''))
            ScanFieldSymbol(next);
        else
            CopyControlSymbol(next, groupStart);
    }

    void ToggleField()
    {
        FPos += 2;
        if (!FField) {
            FField = Field();
            FField->DepthBefore = FDepth;
            return;
        }
        FField->DepthAfter = FDepth;
        // A fresh source piece follows the field piece, so Sink has a source piece to write to
        // again.
        FPieces.push_back(Piece{QByteArray(), std::move(FField)});
        FField.reset();
        FPieces.push_back(Piece());
    }

    void ScanControlWord(bool groupStart)
    {
        // Takes the letters, an optional '-' with its digits, and one delimiting space, then
        // copies them unchanged to Sink. For \bin the parameter's count of raw bytes is copied
        // too, so binary data is never read as braces or backslashes: '\bin4 ' with four bytes
        // after it copies ten bytes.
        qsizetype end = FPos + 1;
        while (IsAsciiLetter(At(end)))
            ++end;
        const QByteArray word = FRtf.mid(FPos + 1, end - FPos - 1);
        const qsizetype parameterStart = end;
        if (At(end) == '-')
            ++end;
        while (IsAsciiDigit(At(end)))
            ++end;
        // A missing parameter, or a lone '-', converts to 0.
        const long long parameter = FRtf.mid(parameterStart, end - parameterStart).toLongLong();
        if (At(end) == ' ')
            ++end;
        if (word == "bin" && parameter > 0)
            end = std::min<qsizetype>(FRtf.size(), end + parameter);
        // E.g. '{\fonttbl' marks its group textless; '\fonttbl' later in a group does not.
        if (groupStart && IsTextlessDestination(word))
            FTextless.back() = true;
        Sink().append(FRtf.mid(FPos, end - FPos));
        FPos = end;
    }

    void ScanFieldSymbol(char symbol)
    {
        // A valid \'hh adds the character for its byte (\'e9 is byte 233); an invalid one adds
        // nothing. Both skip four bytes.
        if (symbol == '\'') {
            const int high = HexValue(At(FPos + 2));
            const int low = HexValue(At(FPos + 3));
            if (high >= 0 && low >= 0)
                FField->Text += Win1252ToChar(static_cast<unsigned char>(high * 16 + low));
            FPos += 4;
            return;
        }
        FField->Text += QChar::fromLatin1(symbol);
        FPos += 2;
    }

    void CopyControlSymbol(char symbol, bool groupStart)
    {
        // \* at a group's start marks an ignorable destination, which is treated as textless.
        if (symbol == '*' && groupStart)
            FTextless.back() = true;
        // \'hh takes four bytes; every other control symbol takes two.
        const qsizetype length = symbol == '\'' ? 4 : 2;
        Sink().append(FRtf.mid(FPos, length));
        FPos += length;
    }

    const QByteArray &FRtf;
    qsizetype FPos = 0;
    int FDepth = 0;
    bool FGroupStart = false;
    std::vector<bool> FTextless{false};
    std::optional<Field> FField;
    std::vector<Piece> FPieces;
};

// The field as messages show it, e.g. '\Total\' for the text ' Total '.
QString FieldName(const Field &field)
{
    return QStringLiteral("\\%1\\").arg(field.Text.trimmed());
}

// Accepts one name without parentheses, backslash or '=', optionally followed by empty
// parentheses: 'Total' gives Name 'Total'; 'PageNo ( )' gives Name 'PageNo' with IsCall set;
// 'a(b)' and empty text are rejected. Errors name the whole field, not just the expression.
Expression ParseExpression(const QString &text, const Field &field)
{
    static const QRegularExpression form(QStringLiteral(R"(^([^()\\=]+?)\s*(\(\s*\))?$)"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        throw EEkRTFError(QStringLiteral("Report field %1 is not a valid field").arg(FieldName(field)));
    return Expression{match.captured(1), match.hasCaptured(2), FieldName(field)};
}

// Each pattern is compiled once: compiling costs far more than matching, and a large
// template holds thousands of fields.
QRegularExpressionMatch MatchKeyword(const QString &pattern, const QString &text)
{
    // Receives only the five patterns AddField passes, so the cache holds at most five. Every
    // keyword matches regardless of case.
    static QHash<QString, QRegularExpression> compiled;
    auto expression = compiled.find(pattern);
    if (expression == compiled.end())
        expression = compiled.insert(pattern, QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption));
    return expression->match(text);
}

// Builds the tree of conditions and loops from the scanned pieces.
class Parser
{
public:
    Nodes Parse(std::vector<Piece> pieces)
    {
        // Each piece's source goes to the current part before its field is handled, which keeps
        // the template's order.
        for (Piece &piece : pieces) {
            AppendSource(piece.Source);
            if (piece.FieldOf)
                AddField(*piece.FieldOf);
        }
        if (!FOpen.empty())
            throw EEkRTFError(QStringLiteral("Report field %1 is not closed by %2")
                                  .arg(FOpen.back().FieldText, ClosingOf(*FOpen.back().Construct)));
        return std::move(FRoot);
    }

private:
    // One open condition or loop: its node, the part that now receives nodes (Body, or Otherwise
    // after Else), the depth at which that part began, and the name of the field that began it,
    // for messages.
    struct OpenPart
    {
        // Points into the vector of the enclosing part. It stays valid because nothing is appended
        // to that vector while this construct is open: Current() then returns this construct's
        // part.
        Node *Construct;
        Nodes *Part;
        int Depth;
        QString FieldText;
    };

    Nodes &Current() { return FOpen.empty() ? FRoot : *FOpen.back().Part; }

    static QString ClosingOf(const Node &construct)
    {
        return construct.Type == Node::Kind::Loop ? QStringLiteral("\\EndScan\\") : QStringLiteral("\\EndIf\\");
    }

    void AppendSource(const QByteArray &source)
    {
        if (source.isEmpty())
            return;
        Nodes &nodes = Current();
        // Consecutive source is merged into one Source node, e.g. the RTF before a condition field
        // together with that field's Inside.
        if (nodes.empty() || nodes.back().Type != Node::Kind::Source) {
            Node node;
            nodes.push_back(std::move(node));
        }
        nodes.back().Source += source;
    }

    void AddField(const Field &field)
    {
        const QString text = field.Text.trimmed();
        // The keyword is found in the trimmed text: 'If(x)' opens a condition, 'Else' divides it,
        // 'EndIf' closes it, 'Scan(), While(x)' opens a loop, and 'EndScan' or 'EndScan, Step()'
        // closes it. Any other text is a value. E.g. 'IF ( Ready() )' tests Ready as a call.
        if (const auto ifMatch = MatchKeyword(QStringLiteral(R"(^if\s*\((.*)\)$)"), text); ifMatch.hasMatch())
            Open(Node::Kind::Condition, ParseExpression(ifMatch.captured(1), field), field);
        else if (MatchKeyword(QStringLiteral("^else$"), text).hasMatch())
            Divide(field);
        else if (MatchKeyword(QStringLiteral("^endif$"), text).hasMatch())
            Close(Node::Kind::Condition, Expression(), field);
        else if (const auto scanMatch =
                     MatchKeyword(QStringLiteral(R"(^scan\s*\(\s*\)\s*,\s*while\s*\((.*)\)$)"), text);
                 scanMatch.hasMatch())
            Open(Node::Kind::Loop, ParseExpression(scanMatch.captured(1), field), field);
        else if (const auto endMatch = MatchKeyword(QStringLiteral(R"(^endscan\s*(?:,(.*))?$)"), text);
                 endMatch.hasMatch())
            Close(Node::Kind::Loop,
                  endMatch.hasCaptured(1) ? ParseExpression(endMatch.captured(1), field) : Expression(), field);
        else
            AddValue(field);
    }

    void AddValue(const Field &field)
    {
        Node node;
        node.Type = Node::Kind::Value;
        // The whole field text is the expression. The field's Inside follows the value in the same
        // part, so RTF split off between the letters comes after the written value.
        node.Test = ParseExpression(field.Text, field);
        Current().push_back(std::move(node));
        AppendSource(field.Inside);
    }

    static void RequireNoGroupChange(const Field &field)
    {
        // A field whose Inside holds more '{' than '}', or the other way round, ends at a
        // different depth than it began.
        if (field.DepthBefore != field.DepthAfter)
            throw EEkRTFError(QStringLiteral("Report field %1 opens or closes an RTF group").arg(FieldName(field)));
    }

    void RequireOpen(Node::Kind kind, const Field &field) const
    {
        if (FOpen.empty() || FOpen.back().Construct->Type != kind)
            throw EEkRTFError(QStringLiteral("Report field %1 has no matching %2")
                                  .arg(FieldName(field), kind == Node::Kind::Loop ? QStringLiteral("\\Scan\\")
                                                                                  : QStringLiteral("\\If\\")));
    }

    // A part that is left out or repeated must close every group it opens.
    void RequireBalancedPart(const Field &field) const
    {
        // The depth where the part began (after its If, Scan or Else field) must equal the depth
        // where this field begins.
        if (FOpen.back().Depth != field.DepthBefore)
            throw EEkRTFError(QStringLiteral("The part of the report template between %1 and %2 has unbalanced braces")
                                  .arg(FOpen.back().FieldText, FieldName(field)));
    }

    void Open(Node::Kind kind, Expression test, const Field &field)
    {
        RequireNoGroupChange(field);
        AppendSource(field.Inside);
        Node node;
        node.Type = kind;
        node.Test = std::move(test);
        Nodes &nodes = Current();
        nodes.push_back(std::move(node));
        // The part begins at DepthAfter. RequireNoGroupChange makes that equal to DepthBefore.
        FOpen.push_back(OpenPart{&nodes.back(), &nodes.back().Body, field.DepthAfter, FieldName(field)});
    }

    void Divide(const Field &field)
    {
        RequireNoGroupChange(field);
        RequireOpen(Node::Kind::Condition, field);
        RequireBalancedPart(field);
        OpenPart &open = FOpen.back();
        // A second Else in the same condition is rejected instead of replacing Otherwise.
        if (open.Part == &open.Construct->Otherwise)
            throw EEkRTFError(QStringLiteral("Report field %1 follows another \\Else\\").arg(FieldName(field)));
        open.Part = &open.Construct->Otherwise;
        open.FieldText = FieldName(field);
        // After the switch, this field's Inside goes into the Otherwise part.
        AppendSource(field.Inside);
    }

    void Close(Node::Kind kind, Expression step, const Field &field)
    {
        RequireNoGroupChange(field);
        RequireOpen(kind, field);
        RequireBalancedPart(field);
        // A condition's Step stays empty; a loop's Step is the function after EndScan's comma, if
        // any.
        FOpen.back().Construct->Step = std::move(step);
        FOpen.pop_back();
        // After the pop, the closing field's Inside goes to the part around the construct.
        AppendSource(field.Inside);
    }

    Nodes FRoot;
    std::vector<OpenPart> FOpen;
};

} // namespace

Nodes Parse(const QByteArray &rtf)
{
    // Scanner only refers to rtf, which lives until Parse returns; the pieces are moved into the
    // parser.
    return Parser().Parse(Scanner(rtf).Scan());
}

} // namespace RTFTemplate
