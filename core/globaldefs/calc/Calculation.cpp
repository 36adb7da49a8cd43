#include "core/globaldefs/calc/Calculation.h"

#include "core/parser/Parser.h"
#include "core/support/CoreRevision.h"
#include "core/support/ErrorRaising.h"
#include "core/support/NumberUtils.h"
#include "core/support/StrUtils.h"
#include "core/support/Translate.h"
#include "platform/rtl/CharSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"

#include <QStringTokenizer>
#include <QVarLengthArray>

#include <cmath>
#include <deque>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace {

const QString ValuesKey = QStringLiteral("\u00A4VALUES");
const QString VariablesKey = QStringLiteral("\u00A4VARIABLES");
const QChar DimensionSeparator = u'_';
const QChar Bar = u'|';

QString CalcText(const QString &key)
{
    return Translate(TTextLevel::Family, TTextLevel::Base, key);
}

[[noreturn]] void RaiseCalcError(const QString &key, const QString &operation)
{
    RaiseError(CalcText(key), operation);
}

[[noreturn]] void RaiseCalcErrorFmt(const QString &key, const QList<Variant> &args, const QString &operation)
{
    RaiseErrorFmt(CalcText(key), args, operation);
}

void CheckNoDimensionSeparator(const QString &name, const QString &operation)
{
    if (name.contains(DimensionSeparator))
        RaiseCalcErrorFmt(QStringLiteral("ErrorNoLegalDimSepInSymbol"), {QString(DimensionSeparator)}, operation);
}

// Characters that a name used in formulas must not hold: blank to plus sign, minus,
// slash, colon to at sign, square brackets, backslash, caret, grave accent, braces,
// bar, tilde, and the euro, pound, currency, section, diaeresis and acute signs.
bool IsIdentifierBreaker(QChar c)
{
    const ushort code = c.unicode();
    switch (code) {
    case 0x20AC: case 0x00A3: case 0x00A4: case 0x00A7: case 0x00A8: case 0x00B4:
        return true;
    default:
        return (code >= 32 && code <= 43) || code == 45 || code == 47 || (code >= 58 && code <= 64)
               || (code >= 91 && code <= 94) || code == 96 || (code >= 123 && code <= 126);
    }
}

bool IsUsableInFormulas(const QString &name)
{
    if (!name.isEmpty() && name.front() >= u'0' && name.front() <= u'9')
        return false;
    return std::none_of(name.begin(), name.end(), IsIdentifierBreaker);
}

// Replaces every occurrence of the word whose neighbours are the ends of the text or
// characters of the set; whether anything was replaced.
bool ReplaceWholeWord(QString &text, const QString &word, const QString &replacement, const TCharSet &neighbours)
{
    bool replaced = false;
    qsizetype from = 0;
    while ((from = text.indexOf(word, from)) >= 0) {
        const qsizetype end = from + word.size();
        const bool startsWord = from == 0 || neighbours.Contains(text.at(from - 1));
        const bool endsWord = end == text.size() || neighbours.Contains(text.at(end));
        if (startsWord && endsWord) {
            text.replace(from, word.size(), replacement);
            from += replacement.size();
            replaced = true;
        } else {
            ++from;
        }
    }
    return replaced;
}

using TAliasedNames = QList<TCalculation::TAliasedName>;

// The formula with its names written as their aliases. Names are replaced until none is
// left; an alias leads to a name at most once per aliased name unless the aliases refer
// to each other, so a pass that still replaces after that many is a cycle (false).
bool WriteWithAliases(QString &formula, const TAliasedNames &aliasedNames)
{
    static const TCharSet neighbours(u" ()*+-/^|");
    for (int pass = 0; pass <= aliasedNames.size(); ++pass) {
        bool replaced = false;
        for (const TCalculation::TAliasedName &entry : aliasedNames)
            replaced |= ReplaceWholeWord(formula, entry.Name, entry.Alias, neighbours);
        if (!replaced)
            return true;
    }
    return false;
}

// A name that the parser asks for, with its aliases turned back into names and the
// dimensions joined with "|" again.
QString NameOfParserName(const QString &parserName, const TAliasedNames &aliasedNames)
{
    static const TCharSet neighbours{DimensionSeparator};
    QString name = parserName;
    for (const TCalculation::TAliasedName &entry : aliasedNames)
        ReplaceWholeWord(name, entry.Alias, entry.Name, neighbours);
    name.replace(DimensionSeparator, Bar);
    return name;
}

// The key of the message for a compile error of a formula; empty for the errors that
// pass unchanged.
QString FormulaErrorKey(const EMathParserError &error)
{
    static const QHash<QString, QString> keys{
        {QStringLiteral("ESyntaxError"), QStringLiteral("ErrorSyntaxError")},
        {QStringLiteral("EExpressionTooComplex"), QStringLiteral("ErrorTooComplex")},
        {QStringLiteral("ETooManyNestings"), QStringLiteral("ErrorTooManyNestings")},
        {QStringLiteral("EMissMatchingBracket"), QStringLiteral("ErrorMissMatchingBracket")},
        {QStringLiteral("EParserInternalError"), QStringLiteral("ErrorParserInternalError")},
    };
    return keys.value(error.ClassName());
}

// Numbers are rounded to the format's decimals (halves away from zero) before they are
// written.
QString FormatNumber(const Variant &value, const TNumberView &view)
{
    const double rounded = RoundToDigits(view.Decimals, value.ToDouble() * view.Factor);
    return FormatFixed(rounded, view.Decimals, true).rightJustified(view.Width) + view.Suffix;
}

QString TimeOfDayText(double value)
{
    return TimeToStr(value - std::trunc(value));
}

} // namespace

// FNV-1a over the UTF-16 code units: a calculation's names are a few units long, where
// it takes fewer instructions than hashing them a word at a time.
std::size_t TNameHash::operator()(QStringView name) const noexcept
{
    std::size_t hash = 14695981039346656037ULL;
    for (const QChar c : name) {
        hash ^= c.unicode();
        hash *= 1099511628211ULL;
    }
    return hash;
}

// --- compiled formulas --------------------------------------------------------------

// One formula variable compiled: the parser with its compiled expression and, for each
// name in the order in which the parser asked for them, the parser's slot, the
// calculation name it stands for and the cells of that name when it is a score.
struct TCompiledFormula
{
    struct TInput
    {
        double *Slot = nullptr;
        QString Name;
        TCalculation::TScoreCells Cells;
    };
    std::unique_ptr<TFormulaParser> Parser; // none until compiled
    std::vector<TInput> Inputs;
};

// The formulas of one calculation class for one set of its declarations: the scores of
// each dimension, the formula variables with their formulas, and the aliases of both.
// Each set lives for the process and serves every calculation of the class that
// declares the same; a class keeps its few most recent sets. The values that a protocol
// adds or leaves out can change the aliases too, so within a set the formulas are
// compiled once for each list of aliased values, the few most recent kept.
class TCalculation::TCompiledFormulas
{
public:
    static std::shared_ptr<TCompiledFormulas> For(const TCalculation &calculation);
    // The formulas, one per variable, compiled for the calculation's aliased values.
    std::vector<TCompiledFormula> &CompiledFor(const TCalculation &calculation);

private:
    static constexpr std::size_t SetsPerClass = 4;
    static constexpr std::size_t ValueAliasingsPerSet = 4;

    QList<QStringList> FScores;
    QList<TAliasedName> FAliasedScoresAndVariables;
    QStringList FVariables;
    QStringList FFormulas;
    std::deque<std::pair<QList<TAliasedName>, std::vector<TCompiledFormula>>> FCompiled;

    explicit TCompiledFormulas(const TCalculation &calculation);
    // The calculation declares what this set was made for.
    bool Fits(const TCalculation &calculation) const;
    static QStringList KeysOf(const TCustomItemList &list);
};

QStringList TCalculation::TCompiledFormulas::KeysOf(const TCustomItemList &list)
{
    QStringList keys;
    keys.reserve(list.Count());
    for (int i = 0; i < list.Count(); ++i)
        keys << list.Strings(i);
    return keys;
}

TCalculation::TCompiledFormulas::TCompiledFormulas(const TCalculation &calculation)
    : FAliasedScoresAndVariables(calculation.AliasedScoresAndVariables()),
      FVariables(KeysOf(*calculation.FVariables))
{
    for (int d = 1; d <= calculation.DimensionListCount(); ++d)
        FScores << KeysOf(*calculation.Dimension(d));
    for (int i = 0; i < calculation.FVariables->Count(); ++i)
        FFormulas << static_cast<const TVariable *>(calculation.FVariables->GetItem(i))->Formula();
}

bool TCalculation::TCompiledFormulas::Fits(const TCalculation &calculation) const
{
    if (calculation.DimensionListCount() != FScores.size() || calculation.FVariables->Count() != FVariables.size()
        || calculation.AliasedScoresAndVariables() != FAliasedScoresAndVariables)
        return false;
    for (int d = 1; d <= FScores.size(); ++d)
        if (KeysOf(*calculation.Dimension(d)) != FScores.at(d - 1))
            return false;
    for (int i = 0; i < FVariables.size(); ++i)
        if (calculation.FVariables->Strings(i) != FVariables.at(i)
            || static_cast<const TVariable *>(calculation.FVariables->GetItem(i))->Formula() != FFormulas.at(i))
            return false;
    return true;
}

std::shared_ptr<TCalculation::TCompiledFormulas> TCalculation::TCompiledFormulas::For(const TCalculation &calculation)
{
    static std::unordered_map<std::type_index, std::deque<std::shared_ptr<TCompiledFormulas>>> sets;
    std::deque<std::shared_ptr<TCompiledFormulas>> &ofClass = sets[std::type_index(typeid(calculation))];
    for (const std::shared_ptr<TCompiledFormulas> &set : ofClass)
        if (set->Fits(calculation))
            return set;
    ofClass.push_front(std::shared_ptr<TCompiledFormulas>(new TCompiledFormulas(calculation)));
    if (ofClass.size() > SetsPerClass)
        ofClass.pop_back();
    return ofClass.front();
}

std::vector<TCompiledFormula> &TCalculation::TCompiledFormulas::CompiledFor(const TCalculation &calculation)
{
    for (auto &[aliasedValues, compiled] : FCompiled)
        if (aliasedValues == calculation.FAliasedValues)
            return compiled;
    // References to the other entries stay valid when one is added or taken at an end.
    FCompiled.emplace_front(calculation.FAliasedValues, std::vector<TCompiledFormula>(std::size_t(FVariables.size())));
    if (FCompiled.size() > ValueAliasingsPerSet)
        FCompiled.pop_back();
    return FCompiled.front().second;
}

// --- TVariable ----------------------------------------------------------------------

TVariable::TVariable(const QString &alias, TViewFormat viewFormat, const Variant &value)
    : FAlias(alias), FViewFormat(viewFormat)
{
    FValue = value;
}

TVariable::TVariable(const QString &alias, TViewFormat viewFormat, const QString &formula,
                     TCalculation *calculation)
    : FAlias(alias), FFormula(formula), FViewFormat(viewFormat), FCalculation(calculation)
{
}

QString TVariable::Formatted() const
{
    if (IsUnassigned())
        return NoResultText;
    TNumberView view;
    const bool numberView = NumberViewOf(FViewFormat, view);
    if (!numberView && FViewFormat != vfTime)
        return GetDisplayText(FViewFormat);
    const QString plain = VarToStr(FValue);
    try {
        if (numberView)
            return TStrUtils::IsNumber(plain) ? FormatNumber(FValue, view) : plain;
        return TStrUtils::IsNumber(plain) ? TimeOfDayText(FValue.ToDouble()) : plain;
    } catch (const std::exception &) {
        return plain;
    }
}

QString TVariable::DisplayItemText() const
{
    const QString text = FAlias == Name() ? Format(QStringLiteral("%s: %s"), {Name(), Formatted()})
                                          : Format(QStringLiteral("%s (%s): %s"), {Name(), FAlias, Formatted()});
    if (FFormula.isEmpty())
        return text;
    return Format(QStringLiteral("%s Formula: %s"), {text, FFormula});
}

void TVariable::Calculate()
{
    TCompiledFormula once;
    Calculate(once);
}

void TVariable::Calculate(TCompiledFormula &compiled)
{
    try {
        if (compiled.Parser) {
            const TCalculation &calculation = LinkedCalculation();
            for (const TCompiledFormula::TInput &input : compiled.Inputs)
                *input.Slot = calculation.GetResult(input.Name, input.Cells).ToDouble();
        } else {
            Compile(compiled);
        }
        Evaluate(*compiled.Parser);
    } catch (const EExternal &) {
        FValue = Variant(); // an arithmetic fault: the variable has no value
    }
}

// The names are resolved as the parser meets them; each keeps its slot in the parser,
// the calculation name it stands for and, for a score, the cells it sums.
void TVariable::Compile(TCompiledFormula &compiled) const
{
    const QString text = FormulaText();
    const TCalculation &calculation = LinkedCalculation();
    auto parser = std::make_unique<TFormulaParser>();
    std::vector<std::pair<QString, double>> values;
    std::vector<TCompiledFormula::TInput> inputs;
    parser->SetOnGetVariable([&](const QString &parserName) {
        TCompiledFormula::TInput input;
        input.Name = NameOfParserName(parserName, calculation.AliasedNames());
        input.Cells = calculation.FindScoreCells(input.Name);
        const Variant value = calculation.GetResult(input.Name, input.Cells);
        values.emplace_back(parserName, value.ToDouble());
        inputs.push_back(input);
        return value;
    });
    try {
        parser->SetFormula(text);
    } catch (const EMathParserError &error) {
        const QString key = FormulaErrorKey(error);
        if (key.isEmpty())
            throw;
        RaiseFormulaError(key);
    }
    parser->SetOnGetVariable(nullptr);
    for (std::size_t i = 0; i < inputs.size(); ++i)
        inputs[i].Slot = parser->SetVariable(values[i].first, values[i].second);
    compiled.Parser = std::move(parser);
    compiled.Inputs = std::move(inputs);
}

QString TVariable::FormulaText() const
{
    QString text = FFormula;
    if (!WriteWithAliases(text, LinkedCalculation().AliasedNames()))
        RaiseFormulaError(QStringLiteral("ErrorCyclicAlias"));
    text.replace(Bar, DimensionSeparator);
    text.remove(u' ');
    return text;
}

void TVariable::Evaluate(const TFormulaParser &parser)
{
    FValue = Variant(parser.Result());
}

Variant TVariable::ResolveName(const QString &parserName) const
{
    const TCalculation &calculation = LinkedCalculation();
    return calculation.GetResult(NameOfParserName(parserName, calculation.AliasedNames()));
}

// Scores and values are not linked: they have no formula to evaluate.
const TCalculation &TVariable::LinkedCalculation() const
{
    if (FCalculation == nullptr)
        RaiseCalcError(QStringLiteral("ErrorNoCalculation"), QStringLiteral("Calculate"));
    return *FCalculation;
}

void TVariable::RaiseFormulaError(const QString &key) const
{
    RaiseCalcErrorFmt(key, {Name(), FFormula}, QStringLiteral("Calculate"));
}

// --- TCalculation: declaring --------------------------------------------------------

TCalculation::TCalculation()
{
    FValues = new TItemList();
    FValues->SetSorted(false);
    AddSubItem(ValuesKey, FValues);
    FVariables = new TItemList();
    FVariables->SetSorted(false);
    AddSubItem(VariablesKey, FVariables);
    // Room for the 2.0 calculation's names without a rehash.
    FValueIndex.reserve(128);
    FVariableIndex.reserve(128);
}

QString TCalculation::CheckAlias(const QString &name, const QString &alias)
{
    if (alias.isEmpty()) {
        if (!IsUsableInFormulas(name))
            RaiseCalcErrorFmt(QStringLiteral("ErrorNameRequiresAlias"), {name}, QStringLiteral("CheckAlias"));
        return name;
    }
    if (!IsUsableInFormulas(alias))
        RaiseCalcErrorFmt(QStringLiteral("InvalidAlias"), {alias, name}, QStringLiteral("CheckAlias"));
    return alias;
}

void TCalculation::AddScore(const QString &symbol, const QString &alias)
{
    const QString operation = QStringLiteral("AddScore");
    if (FInitialized)
        RaiseCalcError(QStringLiteral("ErrorNoScoresAfterInit"), operation);
    CheckNoDimensionSeparator(symbol, operation);
    const QString checkedAlias = CheckAlias(symbol, alias);
    TItemList *dimension = Dimension(FDimensionCount);
    if (dimension == nullptr) {
        dimension = new TItemList();
        AddSubItem(FDimensionCount, dimension);
        FDimensions[FDimensionCount - 1] = dimension;
    }
    dimension->AddSubItem(symbol, new TVariable(checkedAlias, vfInteger, Variant(0)));
    FAliasedNamesValid = false;
    FFormulas.reset();
}

void TCalculation::NextDimension()
{
    const QString operation = QStringLiteral("NextDimension");
    const TCustomItemList *dimension = Dimension(FDimensionCount);
    if (dimension == nullptr || !dimension->HasSubItems())
        RaiseCalcErrorFmt(QStringLiteral("ErrorDimensionEmpty"), {FDimensionCount}, operation);
    if (FDimensionCount == MaxDimensions)
        RaiseCalcErrorFmt(QStringLiteral("ErrorDimensionsOutOfRange"), {MaxDimensions, FDimensionCount + 1},
                          operation);
    ++FDimensionCount;
}

void TCalculation::AddValue(const TValueDefinition &definition, const Variant &value)
{
    CheckNoDimensionSeparator(definition.Name, QStringLiteral("AddValue"));
    // The definitions always give an alias; a value without one is named by its name.
    const QString alias = definition.Alias.isEmpty() ? definition.Name : definition.Alias;
    auto *item = new TVariable(alias, definition.ViewFormat, value);
    if (FValueIndex.contains(definition.Name)) {
        // Filed in the place of the value of that name.
        FValues->AddSubItem(definition.Name, item);
        FAliasedValues = AliasedNamesOf(*FValues);
    } else {
        FValues->AddNewSubItem(definition.Name, item);
        if (alias != definition.Name)
            FAliasedValues.append({definition.Name, alias});
    }
    FValueIndex.insert(definition.Name, item);
    FAliasedNamesValid = false;
}

void TCalculation::AddVariable(const TVariableDefinition &definition)
{
    const QString operation = QStringLiteral("AddVariable");
    const QString alias = CheckAlias(definition.Name, definition.Alias);
    if (definition.Formula == definition.Name)
        RaiseCalcErrorFmt(QStringLiteral("ErrorSymbolEqualsFormula"), {definition.Name}, operation);
    CheckNoDimensionSeparator(definition.Name, operation);
    auto *item = new TVariable(alias, definition.ViewFormat, definition.Formula, this);
    if (FVariableIndex.contains(definition.Name))
        FVariables->AddSubItem(definition.Name, item);
    else
        FVariables->AddNewSubItem(definition.Name, item);
    FVariableIndex.insert(definition.Name, item);
    FAliasedNamesValid = false;
    FFormulas.reset();
}

const QList<TCalculation::TAliasedName> &TCalculation::AliasedNames() const
{
    if (!FAliasedNamesValid) {
        FAliasedNames.clear();
        for (int d = 1; d <= MaxDimensions; ++d)
            if (const TItemList *dimension = Dimension(d))
                FAliasedNames.append(AliasedNamesOf(*dimension));
        FAliasedNames.append(FAliasedValues);
        FAliasedNames.append(AliasedNamesOf(*FVariables));
        FAliasedNamesValid = true;
    }
    return FAliasedNames;
}

QList<TCalculation::TAliasedName> TCalculation::AliasedScoresAndVariables() const
{
    QList<TAliasedName> names;
    for (int d = 1; d <= MaxDimensions; ++d)
        if (const TItemList *dimension = Dimension(d))
            names.append(AliasedNamesOf(*dimension));
    names.append(AliasedNamesOf(*FVariables));
    return names;
}

QList<TCalculation::TAliasedName> TCalculation::AliasedNamesOf(const TItemList &list)
{
    QList<TAliasedName> names;
    for (int i = 0; i < list.Count(); ++i) {
        const QString name = list.Strings(i);
        const QString &alias = static_cast<const TVariable *>(list.GetItem(i))->Alias();
        if (alias != name)
            names.append({name, alias});
    }
    return names;
}

// --- TCalculation: running ----------------------------------------------------------

void TCalculation::RequireInitialized(const QString &operation) const
{
    if (!FInitialized)
        RaiseCalcError(QStringLiteral("ErrorInitRequired"), operation);
}

TItemList *TCalculation::Dimension(int d) const
{
    return d >= 1 && d <= MaxDimensions ? FDimensions[d - 1] : nullptr;
}

int TCalculation::DimensionListCount() const
{
    int count = 0;
    while (count < MaxDimensions && Dimension(count + 1) != nullptr)
        ++count;
    return count;
}

// The companion programs' core sizes the table and declares the values and variables
// also when no score was declared.
void TCalculation::Init()
{
    if (FInitialized) {
        Restart();
        return;
    }
    DoInitScores();
    if (DimensionListCount() > 0 || IsCompanionRevision()) {
        SizeCountTable();
        DoInitVariables();
    }
    FInitialized = true;
    FDeclaredDimensionCount = FDimensionCount;
    FDeclaredValues.clear();
    for (int i = 0; i < FValues->Count(); ++i) {
        const auto *value = static_cast<const TVariable *>(FValues->GetItem(i));
        FDeclaredValues.push_back({{FValues->Strings(i), value->Alias(), 0, value->ViewFormat()}, value->Value()});
    }
}

// The declarations stay; what the run counted, added and evaluated goes.
void TCalculation::Restart()
{
    std::fill(FCounts.begin(), FCounts.end(), 0);
    FValues->Clear();
    FValueIndex.clear();
    FAliasedValues.clear();
    for (const auto &[definition, value] : FDeclaredValues)
        AddValue(definition, value);
    for (int i = 0; i < FVariables->Count(); ++i)
        static_cast<TVariable *>(FVariables->GetItem(i))->SetValue(Variant());
    FDimensionCount = FDeclaredDimensionCount;
    FFinalized = false;
    FAliasedNamesValid = false;
}

// A declared dimension has one index per score and index 0 for counts that name no
// score of it; every other dimension has the extent 2 and uses index 0 only.
void TCalculation::SizeCountTable()
{
    int cells = 1;
    for (int d = 1; d <= MaxDimensions; ++d) {
        const TCustomItemList *dimension = Dimension(d);
        FExtents[d - 1] = dimension != nullptr ? dimension->Count() + 1 : 2;
        cells *= FExtents[d - 1];
        FPositions[d - 1].clear();
        FPositions[d - 1].reserve(dimension != nullptr ? dimension->Count() : 0);
        for (int i = 0; dimension && i < dimension->Count(); ++i)
            FPositions[d - 1].insert(dimension->Strings(i), i + 1);
    }
    FCounts.assign(cells, 0);
    FPositionsMade = true;
}

void TCalculation::PrepareProtocol(TProtocol *protocol)
{
    RequireInitialized(QStringLiteral("PrepareProtocol"));
    DoPrepareProtocol(protocol);
}

void TCalculation::Tabulate(TScoringItem *item)
{
    RequireInitialized(QStringLiteral("Tabulate"));
    DoTabulateItem(item);
}

// The counts of a score are read by summing over the dimensions that a score text
// leaves out (GetScore), so no totals are stored: index 0 of a declared dimension
// stays 0 and nothing is counted twice, whatever the number of dimensions.
// A calculation without scores stays unfinalised in the main program; the companion
// programs' core finalises it with DimensionCount 0.
void TCalculation::Finalize()
{
    RequireInitialized(QStringLiteral("Finalize"));
    const int lists = DimensionListCount();
    if (lists == 0 && !IsCompanionRevision())
        return;
    FDimensionCount = lists;
    FFinalized = true;
}

void TCalculation::CalculateVariables()
{
    if (!FFormulas)
        FFormulas = TCompiledFormulas::For(*this);
    std::vector<TCompiledFormula> &compiled = FFormulas->CompiledFor(*this);
    for (int i = 0; i < FVariables->Count(); ++i)
        static_cast<TVariable *>(FVariables->GetItem(i))->Calculate(compiled[std::size_t(i)]);
}

void TCalculation::PostProcess(TProtocol *protocol)
{
    RequireInitialized(QStringLiteral("PostProcess"));
    DoPostProcess(protocol);
}

// --- TCalculation: counting ---------------------------------------------------------

int TCalculation::ScorePos(int d, const QString &symbol) const
{
    return ScorePos(d, QStringView(symbol));
}

int TCalculation::ScorePos(int d, QStringView symbol) const
{
    if (d > FDimensionCount)
        return 0;
    if (const int position = DeclaredPosition(d, symbol); position > 0)
        return position;
    RaiseCalcErrorFmt(QStringLiteral("ErrorScoreNotInDimension"), {symbol.toString(), d}, QStringLiteral("ScorePos"));
}

int TCalculation::DeclaredPosition(int d, QStringView symbol) const
{
    if (d < 1 || d > MaxDimensions)
        return 0;
    if (FPositionsMade)
        return FPositions[d - 1].value(symbol);
    int index = -1;
    const TCustomItemList *dimension = Dimension(d);
    return dimension && dimension->Find(symbol.toString(), index) ? index + 1 : 0;
}

int TCalculation::CellOffset(const TCellIndex &index) const
{
    int offset = 0;
    for (int d = 0; d < MaxDimensions; ++d)
        offset = offset * FExtents[d] + index[d];
    return offset;
}

void TCalculation::IncrScore(const QString &scoreText, int amount)
{
    // The parts between the bars are walked in place; more than the dimensions is an
    // error that CheckPartCount reports before any part is read.
    std::array<QStringView, MaxDimensions> parts;
    int partCount = 0;
    for (const QStringView part : QStringTokenizer(scoreText, Bar)) {
        if (partCount < MaxDimensions)
            parts[partCount] = part;
        ++partCount;
    }
    CountCell(parts.data(), partCount, amount);
}

void TCalculation::IncrScoreParts(std::initializer_list<QStringView> parts, int amount)
{
    IncrScoreOfParts(parts.begin(), int(parts.size()), amount);
}

void TCalculation::IncrScoreOfParts(const QStringView *parts, int partCount, int amount)
{
    if (std::any_of(parts, parts + partCount, [](QStringView part) { return part.contains(Bar); }))
        IncrScore(JoinedParts(parts, partCount), amount);
    else
        CountCell(parts, partCount, amount);
}

void TCalculation::IncrScoresWith(std::span<const QStringView> firstParts,
                                  std::initializer_list<QStringView> furtherParts, int amount)
{
    const int partCount = 1 + int(furtherParts.size());
    QVarLengthArray<QStringView, MaxDimensions> parts(partCount);
    std::copy(furtherParts.begin(), furtherParts.end(), parts.begin() + 1);
    const bool furtherPlain = partCount <= MaxDimensions
                              && std::none_of(furtherParts.begin(), furtherParts.end(),
                                              [](QStringView part) { return part.contains(Bar); });
    TCellIndex index{};
    bool furtherFound = false; // the positions of the further parts, in `index` from the first cell on
    for (const QStringView first : firstParts) {
        parts[0] = first;
        if (!furtherPlain || first.contains(Bar)) {
            IncrScoreOfParts(parts.data(), partCount, amount);
            continue;
        }
        CheckPartCount(parts.data(), partCount);
        index[0] = ScorePos(1, first);
        for (int k = 1; k < partCount && !furtherFound; ++k)
            index[k] = ScorePos(k + 1, parts[k]);
        furtherFound = true;
        FCounts[CellOffset(index)] += amount;
    }
}

QString TCalculation::JoinedParts(const QStringView *parts, int partCount)
{
    QStringList texts;
    for (int k = 0; k < partCount; ++k)
        texts.append(parts[k].toString());
    return JoinBar(texts);
}

// The score text of an error is the parts joined again: they are all there whenever
// there are fewer than the dimensions.
void TCalculation::CheckPartCount(const QStringView *parts, int partCount) const
{
    const QString operation = QStringLiteral("IncrScore");
    RequireInitialized(QStringLiteral("Inc"));
    if (partCount < FDimensionCount)
        RaiseCalcErrorFmt(QStringLiteral("ErrorDimensionLacking"), {JoinedParts(parts, partCount)}, operation);
    if (partCount > MaxDimensions)
        RaiseCalcErrorFmt(QStringLiteral("ErrorDimensionsOutOfRange"), {MaxDimensions, partCount}, operation);
}

void TCalculation::CountCell(const QStringView *parts, int partCount, int amount)
{
    CheckPartCount(parts, partCount);
    TCellIndex index{};
    for (int k = 0; k < partCount; ++k)
        index[k] = ScorePos(k + 1, parts[k]);
    FCounts[CellOffset(index)] += amount;
}

void TCalculation::IncrValue(const QString &name, int amount)
{
    TVariable *value = FValueIndex.value(name);
    if (value == nullptr)
        return;
    const Variant current = value->Value();
    if (value->ViewFormat() != vfInteger)
        RaiseCalcErrorFmt(QStringLiteral("ErrorVariantCannotInc"), {VarToStr(current)}, QStringLiteral("IncrValue"));
    value->SetValue(Variant(current.ToInt() + amount));
}

void TCalculation::IncrResult(const QString &name, int amount)
{
    if (IsValue(name))
        IncrValue(name, amount);
    else
        IncrScore(name, amount);
}

// --- TCalculation: reading ----------------------------------------------------------

// A dimension read at one index adds a fixed offset; only the dimensions read over a
// range are walked, like an odometer, the innermost of them as a run of cells.
TCalculation::TCellIndex TCalculation::Strides() const
{
    TCellIndex stride;
    stride[MaxDimensions - 1] = 1;
    for (int d = MaxDimensions - 2; d >= 0; --d)
        stride[d] = stride[d + 1] * FExtents[d + 1];
    return stride;
}

int TCalculation::SumCells(const TCellIndex &lowest, const TCellIndex &highest) const
{
    const TCellIndex stride = Strides();
    std::array<int, MaxDimensions> ranged{}; // the dimensions read over a range, outermost first
    int rangedCount = 0;
    for (int d = 0; d < MaxDimensions; ++d) {
        if (highest[d] < lowest[d])
            return 0;
        if (highest[d] > lowest[d])
            ranged[rangedCount++] = d;
    }
    const qint32 *first = FCounts.data() + CellOffset(lowest);
    if (rangedCount == 0)
        return *first;
    const int inner = ranged[rangedCount - 1];
    const int runLength = highest[inner] - lowest[inner] + 1;
    TCellIndex steps{}; // how far each outer ranged dimension is from its lowest index
    int sum = 0;
    for (;;) {
        const qint32 *cell = first;
        for (int k = 0; k + 1 < rangedCount; ++k)
            cell += steps[k] * stride[ranged[k]];
        for (int i = 0; i < runLength; ++i)
            sum += cell[i * stride[inner]];
        int k = rangedCount - 2;
        while (k >= 0 && ++steps[k] > highest[ranged[k]] - lowest[ranged[k]])
            steps[k--] = 0;
        if (k < 0)
            return sum;
    }
}

TCalculation::TScorePlace TCalculation::FirstDeclaring(QStringView symbol) const
{
    for (int d = 1; d <= FDimensionCount; ++d)
        if (const int position = DeclaredPosition(d, symbol); position > 0)
            return {d, position};
    return {};
}

TVariable *TCalculation::ScoreAt(TScorePlace place) const
{
    return static_cast<TVariable *>(Dimension(place.Dimension)->GetItem(place.Position - 1));
}

// The cells of the text's score, or the error of GetScore.
TCalculation::TScoreCells TCalculation::ScoreCellsOf(const QString &scoreText) const
{
    ++FScoreTextsRead;
    const QString operation = QStringLiteral("GetScore");
    // The parts between the bars, walked in place.
    std::array<QStringView, MaxDimensions> parts;
    int partCount = 0;
    for (const QStringView part : QStringTokenizer(scoreText, Bar)) {
        if (partCount == MaxDimensions)
            RaiseCalcErrorFmt(QStringLiteral("ErrorDimensionsOutOfRange"),
                              {MaxDimensions, int(scoreText.count(Bar) + 1)}, operation);
        parts[partCount++] = part;
    }
    const TScorePlace first = FirstDeclaring(parts[0]);
    if (first.Dimension == 0)
        RaiseCalcErrorFmt(QStringLiteral("ErrorVariableNotFound"), {parts[0].toString()}, operation);
    return CellsFrom(first, parts.data(), partCount);
}

// Only the cells that can hold counts: a declared dimension counts at its scores'
// positions (1 on), every other dimension at index 0. The first part is at `first`, each
// further part in the dimension after the one before.
TCalculation::TScoreCells TCalculation::CellsFrom(TScorePlace first, const QStringView *parts, int partCount) const
{
    TScoreCells cells;
    for (int d = 0; d < MaxDimensions; ++d) {
        const bool declared = d < FDimensionCount;
        cells.Lowest[d] = declared ? 1 : 0;
        cells.Highest[d] = declared ? FExtents[d] - 1 : 0;
    }
    for (int k = 0; k < partCount; ++k) {
        const int d = first.Dimension + k;
        const int position = k == 0 ? first.Position : ScorePos(d, parts[k]);
        if (d <= MaxDimensions)
            cells.Lowest[d - 1] = cells.Highest[d - 1] = position;
    }
    cells.Found = true;
    cells.Empty = first.Dimension + partCount - 1 > MaxDimensions;
    FindRun(cells);
    return cells;
}

void TCalculation::FindRun(TScoreCells &cells) const
{
    int ranged = -1;
    for (int d = 0; d < MaxDimensions; ++d) {
        if (cells.Highest[d] < cells.Lowest[d])
            return;
        if (cells.Highest[d] > cells.Lowest[d]) {
            if (ranged >= 0)
                return;
            ranged = d;
        }
    }
    cells.RunFirst = CellOffset(cells.Lowest);
    cells.RunLength = ranged < 0 ? 1 : cells.Highest[ranged] - cells.Lowest[ranged] + 1;
    cells.RunStep = ranged < 0 ? 1 : Strides()[ranged];
}

int TCalculation::SumOf(const TScoreCells &cells) const
{
    if (cells.Empty)
        return 0;
    if (cells.RunLength == 0)
        return SumCells(cells.Lowest, cells.Highest);
    const qint32 *cell = FCounts.data() + cells.RunFirst;
    int sum = 0;
    for (int i = 0; i < cells.RunLength; ++i, cell += cells.RunStep)
        sum += *cell;
    return sum;
}

int TCalculation::GetScore(const QString &scoreText) const
{
    if (!FFinalized)
        RaiseCalcError(QStringLiteral("ErrorFinRequired"), QStringLiteral("GetScore"));
    return SumOf(ScoreCellsOf(scoreText));
}

TCalculation::TScoreCells TCalculation::FindScoreCells(const QString &scoreText) const
{
    try {
        TScoreCells cells = ScoreCellsOf(scoreText);
        cells.Variable = IsVariable(scoreText);
        return cells;
    } catch (const Exception &) {
        return {};
    }
}

Variant TCalculation::GetValue(const QString &name) const
{
    const TVariable *value = FValueIndex.value(name);
    if (value == nullptr)
        RaiseCalcErrorFmt(QStringLiteral("ErrorValueNotFound"), {name}, QStringLiteral("GetValue"));
    return value->Value();
}

bool TCalculation::IsValue(const QString &name) const
{
    return FValueIndex.contains(name);
}

bool TCalculation::IsVariable(const QString &name) const
{
    return FVariableIndex.contains(name);
}

Variant TCalculation::GetResult(const QString &name) const
{
    return GetResult(name, TScoreCells());
}

Variant TCalculation::GetResult(const QString &name, const TScoreCells &cells) const
{
    if (const TVariable *value = FValueIndex.value(name))
        return value->Value();
    const bool counted = cells.Found && FFinalized;
    if (counted && !cells.Variable)
        return Variant(SumOf(cells));
    if (const TVariable *variable = FVariableIndex.value(name))
        return variable->Value();
    return Variant(counted ? SumOf(cells) : GetScore(name));
}

QString TCalculation::GetFormattedResult(const QString &name) const
{
    if (const TVariable *variable = FVariableIndex.value(name))
        return variable->Formatted();
    if (const TVariable *value = FValueIndex.value(name))
        return value->Formatted();
    return QString::number(GetScore(name));
}

TVariable *TCalculation::GetVariable(const QString &name) const
{
    if (TVariable *value = FValueIndex.value(name))
        return value;
    if (TVariable *variable = FVariableIndex.value(name))
        return variable;
    // A name without "|" is a symbol: its cells are those of the first dimension that
    // declares it, found once. A symbol that holds "|" is read as the text of a tuple;
    // before the counts are final GetScore raises, and the name is not found.
    const TScorePlace place = FirstDeclaring(name);
    try {
        if (place.Dimension > 0) {
            const QStringView part = name;
            TVariable *score = ScoreAt(place);
            const bool symbol = !name.contains(Bar);
            score->SetValue(Variant(symbol && FFinalized ? SumOf(CellsFrom(place, &part, 1)) : GetScore(name)));
            return score;
        }
    } catch (const Exception &) {
        // reported below as a name that was not found
    }
    RaiseCalcErrorFmt(QStringLiteral("ErrorVariableNotFound"), {name}, QStringLiteral("GetVariable"));
}

QString TCalculation::FormatRatio(const QString &name1, const QString &name2) const
{
    const auto shown = [this](const QString &name) {
        const QString text = GetFormattedResult(name);
        return text == QStringLiteral("-") ? QStringLiteral("0") : text;
    };
    return shown(name1) + u':' + shown(name2);
}

TItemList *TCalculation::GetDimensions(int d) const
{
    if (d < 1 || d > FDimensionCount)
        RaiseCalcErrorFmt(QStringLiteral("ErrorDimensionsOutOfRange"), {FDimensionCount, d},
                          QStringLiteral("GetDimensions"));
    return Dimension(d);
}

int TCalculation::GetDimensionsCount(int d) const
{
    if (d < 1 || d > MaxDimensions)
        RaiseCalcErrorFmt(QStringLiteral("ErrorDimensionsOutOfRange"), {MaxDimensions, d},
                          QStringLiteral("GetDimensionsCount"));
    if (d > FDimensionCount)
        return 1;
    const TCustomItemList *dimension = Dimension(d);
    return dimension != nullptr ? dimension->Count() : 0;
}

QString TCalculation::JoinBar(const QStringList &texts)
{
    return texts.join(Bar);
}
