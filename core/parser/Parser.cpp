/*
 * Compiles a text expression into a flat list of operations over double slots, then evaluates it.
 * TCustomParser::Compile trims and upper-cases the text and rejects blanks and unbalanced
 * brackets. TExpressionCompiler then classifies the text top-down: each part is tried as brackets,
 * a number, a variable, a negation, each binary operator, and a one- or two-argument call, and the
 * result for each text range is remembered. The term tree is filed by depth and emitted deepest
 * level first, so every operand is computed before the operation that reads it. Value runs the
 * list in order. Variables are read through fixed slot pointers, so a new variable value needs no
 * recompile.
 */
#include "core/parser/Parser.h"

#include "core/support/StrUtils.h"
#include "core/support/Translate.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"

#include <QRegularExpression>

#include <cmath>
#include <deque>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <unordered_map>
#include <vector>

// One operation of a compiled expression: reads its operand slots, writes its result
// slot.
struct TOperation
{
    // Operand slots: a variable's slot, a constant slot, or the result slot of an earlier
    // operation.
    const double *X = nullptr;
    const double *Y = nullptr;
    double *Result = nullptr;
    // Exactly one of Unary and Binary is set. Value calls Binary with X and Y when it is set, and
    // otherwise calls Unary with X alone.
    TParserFunction1 Unary = nullptr;
    TParserFunction2 Binary = nullptr;
};

// The operations in evaluation order, the constant and result slots they use, and the
// slot of the whole expression (a variable's or a constant's slot when the expression
// is a lone name or number).
struct TCompiledExpression
{
    // A deque, because push_back keeps earlier elements in place, so the slot pointers already
    // handed to operations stay valid while more slots are added.
    std::deque<double> Slots;
    std::vector<TOperation> Operations;
    const double *Result = nullptr;
};

namespace {

// CollectOperations raises ETooManyNestings for an operation deeper than this.
// MaxOperationsPerLevel makes the 51st operation at one level raise EExpressionTooComplex.
constexpr int MaxLevel = 20;            // deepest level an operand may lie at
constexpr int MaxOperationsPerLevel = 50;
// Bounds of the analysis, far above what any expression within the limits needs:
// they keep an absurdly long text from exhausting the stack or holding the program up.
constexpr int MaxClassifyDepth = 4000;
// Counts the characters visited by every Split loop across one whole compile. The memo of ranges
// does not reset it.
constexpr qint64 MaxScannedCharacters = 2'000'000;

QString BaseText(const char *key)
{
    return Translate(TTextLevel::Base, QString::fromLatin1(key));
}

// Each value is used as a bit position in a TKindSet, so the 13 kinds fit into 32 bits.
enum class TTermKind : quint8 {
    Number,
    Variable,
    Negation,
    Add,
    Subtract,
    Multiply,
    IntDiv,
    Modulo,
    Divide,
    Power,
    Function1,
    Function2,
    Bracketed, // transparent: stands for its inner term
};

using TKindSet = quint32;

// Example: Kinds({Number, Add}) sets bits 0 and 3, which gives 9.
constexpr TKindSet Kinds(std::initializer_list<TTermKind> kinds)
{
    TKindSet set = 0;
    for (TTermKind kind : kinds)
        set |= TKindSet(1) << int(kind);
    return set;
}

constexpr bool Contains(TKindSet set, TTermKind kind)
{
    return (set & (TKindSet(1) << int(kind))) != 0;
}

using enum TTermKind;

// These sets encode precedence and grouping. For "A-B-C", the first "-" would leave "B-C" on the
// right, which is not in SubtractRight, so the cut falls at the second "-", giving (A-B)-C. Power
// allows only operands on both sides, so "A^B^C" without brackets has no valid cut.
constexpr TKindSet Operands = Kinds({Number, Variable, Bracketed, Function1, Function2});
constexpr TKindSet Products = Kinds({IntDiv, Modulo, Divide, Power});
constexpr TKindSet SumLeft = Operands | Products | Kinds({Negation, Subtract, Multiply});
constexpr TKindSet AddRight = Operands | Products | Kinds({Add, Subtract, Multiply});
constexpr TKindSet SubtractRight = Operands | Products | Kinds({Multiply});
constexpr TKindSet ProductLeft = Operands | Products | Kinds({Negation});
constexpr TKindSet MultiplyRight = Operands | Products | Kinds({Multiply});
constexpr TKindSet QuotientRight = Operands | Kinds({Power});
// A minus sign takes only an operand of these kinds. For "-A*B" the negation of "A*B" is refused,
// and the Multiply split gives (-A)*B; "-A^2" gives -(A^2).
constexpr TKindSet NegationOperand = Kinds({Bracketed, Variable, Power, Function1, Function2});

// A binary operator: its symbol, the kinds allowed on each side and its routine.
struct TOperator
{
    TTermKind Kind;
    const char *Symbol;
    TKindSet Left;
    TKindSet Right;
    TParserFunction2 Routine;
};

// In the order in which a term is tried; the power comes last.
constexpr std::array<TOperator, 7> Operators = {{
    {Add, "+", SumLeft, AddRight, ParserRoutines::Add},
    {Subtract, "-", SumLeft, SubtractRight, ParserRoutines::Subtract},
    {Multiply, "*", ProductLeft, MultiplyRight, ParserRoutines::Multiply},
    {IntDiv, "DIV", ProductLeft, QuotientRight, ParserRoutines::IntDiv},
    {Modulo, "MOD", ProductLeft, QuotientRight, ParserRoutines::Modulo},
    {Divide, "/", ProductLeft, QuotientRight, ParserRoutines::Divide},
    {Power, "^", Operands, Operands, nullptr},
}};

// A node of the term tree held in FTerms. Operands refer to other terms by their index, and -1
// means none.
struct TTerm
{
    TTermKind Kind;
    int Left = -1;  // first operand (inner term of brackets)
    int Right = -1; // second operand
    double Number = 0.0;
    double *Variable = nullptr;
    TParserFunction1 Function1 = nullptr;
    TParserFunction2 Function2 = nullptr;
    TParserFunction2 Routine = nullptr; // of a binary operator
};

// Where a term was last cut into two parts while its kind was sought.
struct TSplit
{
    // The last cut that was tried, so that a syntax error can show both of its parts.
    int LeftBegin = 0;
    int Cut = 0;
    int RightBegin = 0;
    int End = 0;
};

bool IsAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// ASCII letters, digits and underscore only, not starting with a digit.
bool IsValidIdentifier(const QString &name)
{
    if (name.isEmpty() || !(IsAsciiLetter(name[0]) || name[0] == u'_'))
        return false;
    for (QChar c : name)
        if (!(IsAsciiLetter(c) || IsDigit(c) || c == u'_'))
            return false;
    return true;
}

// Changes only a to z, so every other character stays as it was.
QString AsciiUpper(QStringView text)
{
    QString upper = text.toString();
    for (QChar &c : upper)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return upper;
}

// The run-time library's Trim: drops control characters and blanks at both ends.
QString TrimControls(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Everything at or below U+0020 counts as blank, tabs and line breaks included.
    while (begin < end && text[begin] <= u' ')
        ++begin;
    while (end > begin && text[end - 1] <= u' ')
        --end;
    return text.mid(begin, end - begin);
}

// Only counts brackets, so ")(" balances to 0 and passes the check in Compile.
int BracketBalance(QStringView text)
{
    int balance = 0;
    for (QChar c : text) {
        if (c == u'(')
            ++balance;
        else if (c == u')')
            --balance;
    }
    return balance;
}

// Number literals of the fixed format: the point is the decimal separator whatever
// the locale.
const TFormatSettings &PascalNumberSettings()
{
    // Built once on first use, a copy of the default settings with the point as decimal separator.
    static const TFormatSettings settings = [] {
        TFormatSettings fixed;
        fixed.DecimalSeparator = u'.';
        return fixed;
    }();
    return settings;
}

// Decomposes the upper-cased, trimmed text of an expression into terms and builds the
// operation list from them.
class TExpressionCompiler
{
public:
    TExpressionCompiler(const TCustomParser &parser, const QString &text)
        : FParser(parser), FText(text), FBalances(text.size() + 1, 0)
    {
        // Prefix sums of the bracket balance, plus matching through a stack. An unmatched ")" is
        // ignored. For "(A)+(B)", FClosing[0] is 2 and FClosing[4] is 6, and every other entry is
        // -1.
        std::vector<int> open;
        FClosing.assign(text.size(), -1);
        for (int i = 0; i < int(text.size()); ++i) {
            FBalances[i + 1] = FBalances[i] + (text[i] == u'(' ? 1 : (text[i] == u')' ? -1 : 0));
            if (text[i] == u'(') {
                open.push_back(i);
            } else if (text[i] == u')' && !open.empty()) {
                FClosing[open.back()] = i;
                open.pop_back();
            }
        }
    }

    std::unique_ptr<TCompiledExpression> Compile();

private:
    const TCustomParser &FParser;
    // Only a reference, so the text must outlive the compiler, as in TCustomParser::Compile, where
    // both live within one statement.
    const QString &FText;
    std::vector<int> FBalances; // bracket balance of each prefix of the text
    std::vector<int> FClosing;  // position of the bracket that closes an opening one
    qint64 FScanned = 0;
    std::vector<TTerm> FTerms;
    // The classification of each text range, failures (-1) included, so the same range is
    // classified only once however many splits try it.
    std::unordered_map<quint64, int> FKnownTerms;
    int FDepth = 0;
    // Index 0 holds only the top operation. Deeper indices hold the operations nested that many
    // levels down.
    std::vector<std::vector<int>> FLevels; // the operation terms of each level

    QStringView Part(int begin, int end) const { return QStringView(FText).mid(begin, end - begin); }
    // Example: for the part "(A", the balance is 1.
    int Balance(int begin, int end) const { return FBalances[end] - FBalances[begin]; }
    int NewTerm(TTerm term);
    int Classify(int begin, int end);
    int ClassifyTerm(int begin, int end, TSplit *lastSplit);
    bool IsEnclosed(int begin, int end) const;
    int Number(int begin, int end);
    int Negation(int begin, int end);
    int Split(const TOperator &op, int begin, int end, TSplit *lastSplit);
    int FunctionCall1(int begin, int end);
    int FunctionCall2(int begin, int end, TSplit *lastSplit);
    [[noreturn]] void RaiseSyntaxError(int begin, int end, const std::optional<TSplit> &split) const;

    int Unbracketed(int term) const;
    void CollectOperations(int term, int level);
    const double *Operand(int term, TCompiledExpression &compiled, std::vector<const double *> &results) const;
    void AddOperation(int term, TCompiledExpression &compiled, std::vector<const double *> &results) const;
};

int TExpressionCompiler::NewTerm(TTerm term)
{
    FTerms.push_back(term);
    return int(FTerms.size()) - 1;
}

// The term of a part of the text, or -1 when the part is no valid term.
int TExpressionCompiler::Classify(int begin, int end)
{
    // Packs begin into the high 32 bits and end into the low ones: begin 2 and end 5 give
    // 0x0000000200000005.
    const quint64 key = (quint64(quint32(begin)) << 32) | quint32(end);
    if (const auto known = FKnownTerms.find(key); known != FKnownTerms.end())
        return known->second;
    // Bounds the recursion. After a throw the count is not restored, but the throw ends the whole
    // compile.
    if (++FDepth > MaxClassifyDepth)
        throw ETooManyNestings(BaseText("ParserNestings"));
    const int term = ClassifyTerm(begin, end, nullptr);
    --FDepth;
    FKnownTerms.emplace(key, term);
    return term;
}

// lastSplit is given only by Compile for the whole text. Nested calls go through Classify with
// null, so a syntax error shows the last cut tried at the top.
int TExpressionCompiler::ClassifyTerm(int begin, int end, TSplit *lastSplit)
{
    if (begin >= end)
        return -1;
    if (IsEnclosed(begin, end)) {
        // Strips every redundant pair: "((A))" becomes one Bracketed term around A.
        int innerBegin = begin + 1;
        int innerEnd = end - 1;
        while (IsEnclosed(innerBegin, innerEnd)) {
            ++innerBegin;
            --innerEnd;
        }
        const int inner = Classify(innerBegin, innerEnd);
        return inner < 0 ? -1 : NewTerm({.Kind = Bracketed, .Left = inner});
    }
    if (const int number = Number(begin, end); number >= 0)
        return number;
    // The whole part must be a defined name. FindVariable expects it upper-cased, which the text
    // already is.
    if (double *slot = FParser.FindVariable(Part(begin, end)))
        return NewTerm({.Kind = Variable, .Variable = slot});
    if (const int negation = Negation(begin, end); negation >= 0)
        return negation;
    for (const TOperator &op : Operators)
        if (const int split = Split(op, begin, end, lastSplit); split >= 0)
            return split;
    if (const int call = FunctionCall1(begin, end); call >= 0)
        return call;
    return FunctionCall2(begin, end, lastSplit);
}

// "(" at the beginning whose closing bracket is the last character.
bool TExpressionCompiler::IsEnclosed(int begin, int end) const
{
    return end - begin >= 2 && FText[begin] == u'(' && FClosing[begin] == end - 1;
}

int TExpressionCompiler::Number(int begin, int end)
{
    const QStringView text = Part(begin, end);
    // PI and -PI are the only named constants.
    if (text == u"PI" || text == u"-PI")
        return NewTerm({.Kind = TTermKind::Number, .Number = text[0] == u'-' ? -std::numbers::pi : std::numbers::pi});
    // Literals use the point when PascalNumberformat is set, and the current format settings
    // otherwise. The first character must be a digit, a sign or that separator, and the whole part
    // must convert.
    const TFormatSettings &settings = FParser.PascalNumberformat() ? PascalNumberSettings() : FormatSettings();
    const QChar first = text[0];
    if (!(IsDigit(first) || first == u'+' || first == u'-' || first == settings.DecimalSeparator))
        return -1;
    double value = 0.0;
    if (!TryStrToFloat(text.toString(), value, settings))
        return -1;
    return NewTerm({.Kind = TTermKind::Number, .Number = value});
}

int TExpressionCompiler::Negation(int begin, int end)
{
    // Only a leading "-" makes a negation. For "-A+B" the operand "A+B" is refused, and the Add
    // split later yields (-A)+B.
    if (FText[begin] != u'-')
        return -1;
    const int operand = Classify(begin + 1, end);
    if (operand < 0 || !Contains(NegationOperand, FTerms[operand].Kind))
        return -1;
    return NewTerm({.Kind = TTermKind::Negation, .Left = operand});
}

// Tries the occurrences of the operator's symbol from the left; takes the first one
// whose two parts are balanced and of the kinds allowed on their sides.
int TExpressionCompiler::Split(const TOperator &op, int begin, int end, TSplit *lastSplit)
{
    const QLatin1String symbol(op.Symbol);
    const int width = int(symbol.size());
    // A sign in front is not split off by "+", "*", "/" or "^"; "-" is sought after it.
    if (width == 1 && op.Kind != Subtract && FText[begin] == symbol[0])
        return -1;
    const bool balanced = Balance(begin, end) == 0;
    // Subtract starts one place in, so a leading minus is never a cut. The condition i + width <
    // end leaves a non-empty right part.
    for (int i = op.Kind == Subtract ? begin + 1 : begin; i + width < end; ++i) {
        if (++FScanned > MaxScannedCharacters)
            throw EExpressionTooComplex(BaseText("ParserTooComplex"));
        // The word symbols DIV and MOD compare whole. SetVariable refuses names containing them,
        // so a cut can never fall inside a variable name.
        if (i == begin || FText[i] != symbol[0] || Part(i, i + width) != symbol)
            continue;
        // Recorded before the balance check, so the error message shows even a cut that fell
        // inside brackets.
        if (lastSplit)
            *lastSplit = {begin, i, i + width, end};
        // A cut inside brackets leaves the left part unbalanced. An unbalanced whole part cannot
        // be cut at all.
        if (!balanced || Balance(begin, i) != 0)
            continue;
        const int left = Classify(begin, i);
        if (left < 0 || !Contains(op.Left, FTerms[left].Kind))
            continue;
        const int right = Classify(i + width, end);
        if (right < 0 || !Contains(op.Right, FTerms[right].Kind))
            continue;
        return NewTerm({.Kind = op.Kind, .Left = left, .Right = right, .Routine = op.Routine});
    }
    return -1;
}

int TExpressionCompiler::FunctionCall1(int begin, int end)
{
    // The name is everything before the first "(", and that bracket must close at the end of the
    // part. Example: in "SIN(X)", open is 3 and the name is "SIN". The argument keeps its brackets
    // and so becomes a Bracketed term.
    const int open = int(FText.indexOf(u'(', begin));
    if (open < 0 || open >= end || !IsEnclosed(open, end))
        return -1;
    const TParserFunction1 routine = FParser.FindFunction1(Part(begin, open));
    if (!routine)
        return -1;
    const int argument = Classify(open, end);
    if (argument < 0)
        return -1;
    return NewTerm({.Kind = Function1, .Left = argument, .Function1 = routine});
}

int TExpressionCompiler::FunctionCall2(int begin, int end, TSplit *lastSplit)
{
    const int open = int(FText.indexOf(u'(', begin));
    if (open < 0 || open >= end || FText[end - 1] != u')')
        return -1;
    const TParserFunction2 routine = FParser.FindFunction2(Part(begin, open));
    if (!routine)
        return -1;
    // Tries each comma from the left and takes the first one where both sides classify. In
    // "MAX(MIN(A,B),C)" the first comma leaves "MIN(A" on the left, which fails, so the second
    // comma wins.
    for (int comma = open + 1; comma < end - 1; ++comma) {
        if (FText[comma] != u',')
            continue;
        if (lastSplit)
            *lastSplit = {open + 1, comma, comma + 1, end - 1};
        const int left = Classify(open + 1, comma);
        // The right side is classified only when the left one succeeded.
        const int right = left < 0 ? -1 : Classify(comma + 1, end - 1);
        if (right >= 0)
            return NewTerm({.Kind = Function2, .Left = left, .Right = right, .Function2 = routine});
    }
    return -1;
}

void TExpressionCompiler::RaiseSyntaxError(int begin, int end, const std::optional<TSplit> &split) const
{
    // The message, followed by the two parts of the recorded cut, or the whole text when there is
    // none, each after a CR.
    QString message = BaseText("ParserParseError");
    if (split) {
        message += u'\r' + Part(split->LeftBegin, split->Cut).toString();
        message += u'\r' + Part(split->RightBegin, split->End).toString();
    } else {
        message += u'\r' + Part(begin, end).toString();
    }
    throw ESyntaxError(message);
}

int TExpressionCompiler::Unbracketed(int term) const
{
    while (FTerms[term].Kind == Bracketed)
        term = FTerms[term].Left;
    return term;
}

// Walks the term tree from the top, checks the limits of nesting and of operations
// per level and files every operation under its level.
void TExpressionCompiler::CollectOperations(int term, int level)
{
    // Example: "A+B*C" files Add at level 0 and Multiply at level 1. Numbers and variables add no
    // operation.
    term = Unbracketed(term);
    if (level > MaxLevel)
        throw ETooManyNestings(BaseText("ParserNestings"));
    const TTerm &t = FTerms[term];
    if (t.Kind == TTermKind::Number || t.Kind == Variable)
        return;
    if (int(FLevels.size()) <= level)
        FLevels.resize(level + 1);
    if (int(FLevels[level].size()) == MaxOperationsPerLevel)
        throw EExpressionTooComplex(BaseText("ParserTooComplex"));
    FLevels[level].push_back(term);
    CollectOperations(t.Left, level + 1);
    if (t.Right >= 0)
        CollectOperations(t.Right, level + 1);
}

// The slot an operation reads for an operand: a variable's slot, a new constant slot
// or the result slot of the operand's operation.
const double *TExpressionCompiler::Operand(int term, TCompiledExpression &compiled,
                                           std::vector<const double *> &results) const
{
    // Each number operand gets a new constant slot of its own when its operation is added.
    term = Unbracketed(term);
    const TTerm &t = FTerms[term];
    if (t.Kind == Variable)
        return t.Variable;
    if (t.Kind == TTermKind::Number) {
        compiled.Slots.push_back(t.Number);
        return &compiled.Slots.back();
    }
    // Set when the operand's operation was added, which happens earlier because deeper levels are
    // emitted first.
    return results[term];
}

// Exponents 2, 3 and 4 get dedicated one-argument routines.
std::optional<TParserFunction1> WholePowerRoutine(double exponent)
{
    if (exponent == 2.0)
        return ParserRoutines::Square;
    if (exponent == 3.0)
        return ParserRoutines::Cube;
    if (exponent == 4.0)
        return ParserRoutines::FourthPower;
    return std::nullopt;
}

void TExpressionCompiler::AddOperation(int term, TCompiledExpression &compiled,
                                       std::vector<const double *> &results) const
{
    const TTerm &t = FTerms[term];
    TOperation operation;
    operation.X = Operand(t.Left, compiled, results);
    switch (t.Kind) {
    case TTermKind::Negation:
        operation.Unary = ParserRoutines::Negate;
        break;
    case Function1:
        operation.Unary = t.Function1;
        break;
    case Function2:
        operation.Binary = t.Function2;
        break;
    case Add:
    case Subtract:
    case Multiply:
    case IntDiv:
    case Modulo:
    case Divide:
        operation.Binary = t.Routine;
        break;
    case Power: {
        const TTerm &exponent = FTerms[Unbracketed(t.Right)];
        // Decided at compile time from a literal exponent only. "X^2" uses Square, "X^5"
        // IntegerPower, and "X^0.5" or "X^N" RealPower.
        const bool whole = exponent.Kind == TTermKind::Number && std::trunc(exponent.Number) == exponent.Number;
        if (const auto routine = whole ? WholePowerRoutine(exponent.Number) : std::nullopt)
            operation.Unary = *routine;
        else
            operation.Binary = whole ? ParserRoutines::IntegerPower : ParserRoutines::RealPower;
        break;
    }
    // Numbers, variables and brackets are never filed as operations, so any other kind reaching
    // here is an internal error.
    default:
        throw EParserInternalError(BaseText("ParserInternalError"));
    }
    // For Square, Cube and FourthPower the literal exponent gets no slot, since only Binary
    // routines read Y.
    if (operation.Binary)
        operation.Y = Operand(t.Right, compiled, results);
    compiled.Slots.push_back(0.0);
    operation.Result = &compiled.Slots.back();
    results[term] = operation.Result;
    compiled.Operations.push_back(operation);
}

std::unique_ptr<TCompiledExpression> TExpressionCompiler::Compile()
{

    TSplit split;
    // An End of -1 marks that no cut was recorded, so the error shows the whole text.
    split.End = -1;
    const int end = int(FText.size());
    const int top = ClassifyTerm(0, end, &split);
    if (top < 0)
        RaiseSyntaxError(0, end, split.End < 0 ? std::nullopt : std::optional<TSplit>(split));

    auto compiled = std::make_unique<TCompiledExpression>();
    CollectOperations(top, 0);
    // No operations means a lone number or variable, whose own slot is the result.
    if (FLevels.empty()) {
        std::vector<const double *> none;
        compiled->Result = Operand(top, *compiled, none);
        return compiled;
    }
    std::vector<const double *> results(FTerms.size(), nullptr);
    // Deepest level first, so the operand results exist before the operations that read them.
    for (auto level = FLevels.rbegin(); level != FLevels.rend(); ++level)
        for (int term : *level)
            AddOperation(term, *compiled, results);
    // Level 0 holds only the top term, so the last operation added computes the whole expression.
    compiled->Result = compiled->Operations.back().Result;
    return compiled;
}

} // namespace

TCustomParser::TCustomParser() = default;

TCustomParser::~TCustomParser() = default;

void TCustomParser::SetExpression(const QString &expression)
{
    // Reset first, so after a failed compile nothing stays compiled and Value returns 0.
    // FExpression keeps the text either way.
    FCompiled.reset();
    FExpression = expression;
    if (expression.isEmpty())
        return;
    try {
        Compile();
    } catch (const EMathParserError &error) {
        // With a handler set, parser errors go to it instead of being thrown. Other exceptions
        // always propagate.
        if (!FOnParserError)
            throw;
        FOnParserError(this, error);
    }
}

void TCustomParser::Compile()
{
    const QString text = AsciiUpper(TrimControls(FExpression));
    // A text of blanks only is taken like the empty expression: nothing to compute.
    if (text.isEmpty())
        return;
    // Blanks inside the trimmed text are refused. Example: "(A+B" has balance 1 and reports the
    // missing ")".
    if (text.contains(u' '))
        throw EExpressionHasBlanks(BaseText("ParserErrBlanks"));
    if (const int balance = BracketBalance(text); balance != 0) {
        const QString missing = balance > 0 ? QStringLiteral("\")\"") : QStringLiteral("\"(\"");
        throw EMissMatchingBracket(Format(BaseText("ParserMissingBrackets"), {Variant(missing)}));
    }
    FCompiled = TExpressionCompiler(*this, text).Compile();
}

double TCustomParser::Value() const
{
    // Returns 0.0 when nothing is compiled.
    if (!FCompiled)
        return 0.0;
    // Faults are cleared before the run and checked after the whole run, not after each step.
    ParserRoutines::ClearFloatingPointFaults();
    for (const TOperation &operation : FCompiled->Operations) {
        const long double result = operation.Binary ? operation.Binary(*operation.X, *operation.Y)
                                                    : operation.Unary(*operation.X);
        *operation.Result = static_cast<double>(result);
    }
    ParserRoutines::RaiseFloatingPointFaults();
    return *FCompiled->Result;
}

double *TCustomParser::SetVariable(const QString &name, double value)
{
    const QString upper = AsciiUpper(name);
    // A known name, compared in upper case, only gets its value changed. The slot stays the same,
    // so compiled operations read the new value, and the name is not checked again.
    if (const auto existing = FVariables.find(upper); existing != FVariables.end()) {
        *existing->second.Slot = value;
        return existing->second.Slot;
    }
    if (!IsValidIdentifier(name))
        throw EBadName(name);
    if (upper.contains(u"DIV") || upper.contains(u"MOD"))
        throw EBadName(upper);
    TVariableEntry entry;
    // The value is allocated on its own, so its address stays fixed whatever becomes of the map
    // entry.
    entry.Owned = std::make_unique<double>(value);
    entry.Slot = entry.Owned.get();
    return FVariables.emplace(upper, std::move(entry)).first->second.Slot;
}

void TCustomParser::ClearVariables()
{
    // Cleared before the variables, because the compiled operations point into the slots about to
    // be freed.
    SetExpression(QString());
    FVariables.clear();
}

double *TCustomParser::FindVariable(QStringView upperName) const
{
    const auto found = FVariables.find(upperName);
    return found == FVariables.end() ? nullptr : found->second.Slot;
}

TParserFunction1 TCustomParser::FindFunction1(QStringView upperName) const
{
    // Returns null when no function tables are set.
    if (!FFunctions)
        return nullptr;
    const auto found = FFunctions->OneArgument.find(upperName);
    return found == FFunctions->OneArgument.end() ? nullptr : found->second;
}

TParserFunction2 TCustomParser::FindFunction2(QStringView upperName) const
{
    if (!FFunctions)
        return nullptr;
    const auto found = FFunctions->TwoArgument.find(upperName);
    return found == FFunctions->TwoArgument.end() ? nullptr : found->second;
}

void TCustomParser::DefineBuiltInVariable(const QString &name, double *slot)
{
    // The slot belongs to the caller, and Owned stays null. The entry replaces any existing entry
    // of that name.
    FVariables[AsciiUpper(name)] = TVariableEntry{slot, nullptr};
}

// The same for every parser: built once, never changed.
static const TParserFunctionTables &StandardFunctions()
{
    // Built on first use from the routine lists of ParserRoutines, with names as given there.
    static const TParserFunctionTables tables = [] {
        TParserFunctionTables built;
        for (const auto &function : ParserRoutines::OneArgumentFunctions)
            built.OneArgument.emplace(QString::fromLatin1(function.Name), function.Routine);
        for (const auto &function : ParserRoutines::TwoArgumentFunctions)
            built.TwoArgument.emplace(QString::fromLatin1(function.Name), function.Routine);
        return built;
    }();
    return tables;
}

TParser::TParser()
{
    SetFunctionTables(&StandardFunctions());
    // Binds each built-in slot, in order, to a one-letter name.
    const char *names[] = {"A", "B", "C", "D", "E", "X", "Y", "T"};
    for (std::size_t i = 0; i < FBuiltIns.size(); ++i)
        DefineBuiltInVariable(QString::fromLatin1(names[i]), &FBuiltIns[i]);
}

bool TFormulaParser::IsReservedWord(const QString &word) const
{
    const QString upper = AsciiUpper(word);
    // MOD, DIV, PI and every known function name count as reserved.
    return upper == u"MOD" || upper == u"DIV" || upper == u"PI" || FindFunction1(upper) || FindFunction2(upper);
}

void TFormulaParser::SetFormula(const QString &formula)
{
    // Blanks are removed and the operator characters are turned into separators. Example:
    // "2*X+SIN(Y)" gives the words 2, X, SIN and Y, so only X and Y become variables.
    QString compact = formula;
    compact.remove(u' ');
    QString names = compact;
    for (QChar &c : names)
        if (QStringView(u"()*+-/^").contains(c))
            c = u' ';
    // Built once. Tabs and line breaks also separate words, since only blanks were removed.
    static const QRegularExpression separators(QStringLiteral("[ \t\r\n]+"));
    for (const QString &word : names.split(separators, Qt::SkipEmptyParts)) {
        if (IsReservedWord(word) || TStrUtils::IsNumber(word))
            continue;
        // Each remaining word gets the handler's value, or 0 without a handler, before the compact
        // formula is compiled, so that its names resolve.
        const double value = FOnGetVariable ? FOnGetVariable(word).ToDouble() : 0.0;
        SetVariable(word, value);
    }
    SetExpression(compact);
}
