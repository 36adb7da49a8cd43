#pragma once

#include "core/globaldefs/Scorings.h"
#include "core/itemlists/ItemLists.h"
#include "core/itemlists/ViewFormat.h"
#include "platform/rtl/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class TCalculation;
class TVariable;
class TFormulaParser;
struct TCompiledFormula;

// A named value of a calculation. Number is the row's index in its table.
struct TValueDefinition
{
    QString Name;
    QString Alias;
    quint8 Number;
    TViewFormat ViewFormat;
};

// A formula variable; the formula is written with the scores, values and earlier
// variables of its calculation.
struct TVariableDefinition
{
    QString Name;
    QString Alias;
    QString Formula;
    TViewFormat ViewFormat;
};

// A hash of the short names of a calculation, quicker than the general string hash.
struct TNameHash
{
    std::size_t operator()(QStringView name) const noexcept;
};

// The names of a calculation with what each stands for (an item, a position), filed by
// open addressing: the few hundred short names that a calculation declares for every
// protocol are filed and found without a node each. The value T() stands for "not
// there"; names are never taken out one by one, only all at once.
template <class T>
class TNameMap
{
public:
    T value(QStringView name) const
    {
        const TSlot *slot = FindSlot(name);
        return slot ? slot->Value : T();
    }
    bool contains(QStringView name) const { return FindSlot(name) != nullptr; }
    void insert(const QString &name, T value)
    {
        if (2 * (FCount + 1) > FSlots.size())
            Grow(std::max<std::size_t>(16, 2 * FSlots.size()));
        TSlot &slot = FSlots[SlotIndex(name)];
        FCount += slot.Used ? 0 : 1;
        slot = {name, value, true};
    }
    void reserve(std::size_t count)
    {
        if (2 * count > FSlots.size())
            Grow(std::bit_ceil(2 * count));
    }
    // Every name out; the room stays.
    void clear()
    {
        std::fill(FSlots.begin(), FSlots.end(), TSlot());
        FCount = 0;
    }

private:
    struct TSlot
    {
        QString Name;
        T Value{};
        bool Used = false;
    };
    std::vector<TSlot> FSlots; // a power of two of them, at most half used
    std::size_t FCount = 0;

    // The slot that holds the name, else the free slot where it goes.
    std::size_t SlotIndex(QStringView name) const
    {
        const std::size_t mask = FSlots.size() - 1;
        std::size_t index = TNameHash()(name) & mask;
        while (FSlots[index].Used && FSlots[index].Name != name)
            index = (index + 1) & mask;
        return index;
    }
    const TSlot *FindSlot(QStringView name) const
    {
        if (FSlots.empty())
            return nullptr;
        const TSlot &slot = FSlots[SlotIndex(name)];
        return slot.Used ? &slot : nullptr;
    }
    void Grow(std::size_t size)
    {
        std::vector<TSlot> old = std::exchange(FSlots, std::vector<TSlot>(size));
        for (TSlot &slot : old)
            if (slot.Used)
                FSlots[SlotIndex(slot.Name)] = std::move(slot);
    }
};

// Named results by name.
using TNameIndex = TNameMap<TVariable *>;

// The text of a result without value: a single soft hyphen.
inline const QString NoResultText = QString(QChar(0x00AD));

// One named result of a calculation: a score's count, a value or a formula variable.
// Its name is its key; formulas refer to it by its alias. A formula variable is linked
// to the calculation through which the names of its formula are resolved.
class TVariable : public TItemList
{
public:
    ZER_ITEM_CLASS(TVariable)

    TVariable() = default;
    // A score or a value.
    TVariable(const QString &alias, TViewFormat viewFormat, const Variant &value);
    // A formula variable, value Unassigned.
    TVariable(const QString &alias, TViewFormat viewFormat, const QString &formula,
              TCalculation *calculation);

    // The key under which the variable is filed (hides the item tree's value text).
    QString Name() const { return KeyAsString(); }
    const QString &Alias() const { return FAlias; }
    const QString &Formula() const { return FFormula; }
    TViewFormat ViewFormat() const { return FViewFormat; }
    // The value as text by ViewFormat; the soft hyphen while Unassigned.
    QString Formatted() const;
    bool IsUnassigned() const { return FValue.IsEmpty(); }

    // The variable holds its value itself: writing neither notifies nor marks the tree.
    Variant Value() const override { return FValue; }
    void SetValue(const Variant &value) override { FValue = value; }
    QString DisplayItemText() const override;

    // Evaluates the formula once (formula variables only: a score or a value raises "No
    // calculation object defined"). An arithmetic fault leaves the value Unassigned; the
    // parser's compile errors are raised with this variable's name and formula; other
    // errors (an unknown name ...) pass unchanged.
    void Calculate();
    // The same with the formula compiled once: the first call compiles it into
    // `compiled`, later calls only fill in the values of its names and evaluate. A
    // formula that does not compile is tried again, and fails again, the next time.
    void Calculate(TCompiledFormula &compiled);
    // The formula as the evaluator takes it: names written as their aliases, "|" as
    // "_", no blanks. Aliases that lead back to their own names are an error.
    QString FormulaText() const;
    // The value of a name that the evaluator asks for: its aliases turned back into
    // names and "_" into "|", then the calculation's result of that name.
    Variant ResolveName(const QString &parserName) const;

protected:
    // Evaluates the compiled formula and stores the result as the value.
    virtual void Evaluate(const TFormulaParser &parser);

private:
    QString FAlias;
    QString FFormula;
    TViewFormat FViewFormat = vfUnformatted;
    TCalculation *FCalculation = nullptr;

    const TCalculation &LinkedCalculation() const;
    [[noreturn]] void RaiseFormulaError(const QString &key) const;
    // Compiles the formula text, asking the calculation for the value of each name.
    void Compile(TCompiledFormula &compiled) const;
};

// The common calculation engine: score dimensions with a five-dimensional count table,
// named values and formula variables. The hooks do nothing here; a derived calculation
// declares its scores in DoInitScores and its values and variables in DoInitVariables,
// and counts in DoTabulateItem.
//
// Run (by TScoring::Calculate): Init; PrepareProtocol per protocol; Tabulate per
// scoring item; Finalize; CalculateVariables; PostProcess per protocol. Every error is
// a plain Exception whose message names the operation.
class TCalculation : public TItemList, public TCalculationRun
{
public:
    ZER_ITEM_CLASS(TCalculation)

    static constexpr int MaxDimensions = 5;

    TCalculation();

    // The scoring that runs the calculation; the companion programs' core never links
    // one, so there it stays nullptr.
    TScoring *Scoring() const { return FScoring; }
    void SetScoring(TScoring *scoring) override { FScoring = scoring; }
    int DimensionCount() const { return FDimensionCount; }
    bool Initialized() const { return FInitialized; }
    bool Finalized() const { return FFinalized; }

    TItemList *Values() const { return FValues; }
    TItemList *Variables() const { return FVariables; }

    // --- declaring ------------------------------------------------------------------
    virtual void AddScore(const QString &symbol, const QString &alias);
    // Closes the current dimension (which must hold a score); the next AddScore fills
    // the next one.
    void NextDimension();
    virtual void AddValue(const TValueDefinition &definition, const Variant &value);
    void AddVariable(const TVariableDefinition &definition);
    // The identifier that stands for the name in formulas: the alias when given, else
    // the name; either must be usable as an identifier.
    static QString CheckAlias(const QString &name, const QString &alias);

    // --- running --------------------------------------------------------------------
    // Declares the scores, values and variables. On a calculation that was initialised
    // before, it declares nothing and brings back the state that the first Init left:
    // the counts 0, the values as declared (those a run added gone), the variables
    // Unassigned, the scores' values 0, not finalised. So one calculation serves one
    // run after another without declaring its names anew each time.
    void Init() override;
    void PrepareProtocol(TProtocol *protocol) override;
    void Tabulate(TScoringItem *item) override;
    void Finalize() override;
    // Evaluates the formula variables in their order.
    void CalculateVariables() override;
    void PostProcess(TProtocol *protocol) override;

    // --- counting -------------------------------------------------------------------
    // Adds the amount to the cell of a score text (symbols of the dimensions joined
    // with "|").
    virtual void IncrScore(const QString &scoreText, int amount);
    // IncrScore of the score text that the parts joined with "|" make, without making
    // it where no part holds a "|".
    void IncrScoreParts(std::initializer_list<QStringView> parts, int amount);
    // IncrScoreParts of each first part followed by the same further parts, which are
    // looked up once (a response's codes, each at its form level).
    void IncrScoresWith(std::span<const QStringView> firstParts, std::initializer_list<QStringView> furtherParts,
                        int amount);
    void IncrValue(const QString &name, int amount);
    virtual void IncrResult(const QString &name, int amount);
    // The 1-based position of the symbol in dimension d; 0 above DimensionCount.
    int ScorePos(int d, const QString &symbol) const;

    // --- reading --------------------------------------------------------------------
    // The count of a score text over every index of the dimensions that it leaves out.
    int GetScore(const QString &scoreText) const;
    // The score texts read so far, each split at its bars and its symbols looked up (by
    // GetScore and by formulas as they compile): what reading a score from cells found
    // before saves.
    int ScoreTextsRead() const { return FScoreTextsRead; }
    Variant GetValue(const QString &name) const;
    virtual bool IsValue(const QString &name) const;
    bool IsVariable(const QString &name) const;
    // A value's value, else a variable's value, else the score count.
    virtual Variant GetResult(const QString &name) const;
    // A variable's text, else a value's text, else the score count in decimal.
    virtual QString GetFormattedResult(const QString &name) const;
    // The value item, else the variable item, else the score item (its value set to the
    // count) of the first dimension that holds the name.
    virtual TVariable *GetVariable(const QString &name) const;
    // "first:second" of the formatted results, a lone "-" shown as "0".
    QString FormatRatio(const QString &name1, const QString &name2) const;
    TItemList *GetDimensions(int d) const;
    int GetDimensionsCount(int d) const;
    static QString JoinBar(const QStringList &texts);

    // Names that differ from their alias, with that alias: the scores by dimension,
    // then the values, then the variables.
    struct TAliasedName
    {
        QString Name;
        QString Alias;
        bool operator==(const TAliasedName &) const = default;
    };
    const QList<TAliasedName> &AliasedNames() const;

    // The cells of the count table that a score text sums, found once for formulas that
    // read the text again and again; they hold while the calculation declares no other
    // score or variable.
    struct TScoreCells
    {
        std::array<int, MaxDimensions> Lowest{};
        std::array<int, MaxDimensions> Highest{};
        bool Found = false; // the text names a score (else GetScore raises for it)
        bool Empty = false; // it reaches beyond the fifth dimension: always 0
        bool Variable = false; // a formula variable has that name, and its value is read instead
        // Where at most one dimension is read over a range, the cells are a run of RunLength
        // cells from RunFirst, RunStep apart; 0: they are summed dimension by dimension.
        int RunFirst = 0;
        int RunLength = 0;
        int RunStep = 0;
    };
    TScoreCells FindScoreCells(const QString &scoreText) const;
    // GetResult of a name whose score cells were found before.
    Variant GetResult(const QString &name, const TScoreCells &cells) const;

protected:
    virtual void DoInitScores() {}
    virtual void DoInitVariables() {}
    virtual void DoPostProcess(TProtocol *protocol) { Q_UNUSED(protocol) }
    virtual void DoPrepareProtocol(TProtocol *protocol) { Q_UNUSED(protocol) }
    virtual void DoTabulateItem(TScoringItem *item) { Q_UNUSED(item) }

private:
    using TCellIndex = std::array<int, MaxDimensions>;

    class TCompiledFormulas;

    TScoring *FScoring = nullptr;
    int FDimensionCount = 1;
    bool FInitialized = false;
    bool FFinalized = false;
    TItemList *FValues = nullptr;
    TItemList *FVariables = nullptr;
    std::array<TItemList *, MaxDimensions> FDimensions{}; // sub-items "1" to "5" as made
    // What the first Init declared beside the scores and variables, for the next Init.
    int FDeclaredDimensionCount = 1;
    std::vector<std::pair<TValueDefinition, Variant>> FDeclaredValues;
    TNameIndex FValueIndex;
    TNameIndex FVariableIndex;
    TCellIndex FExtents{};
    std::vector<qint32> FCounts;
    // Each dimension's scores by symbol with their positions, made with the count table.
    std::array<TNameMap<int>, MaxDimensions> FPositions;
    bool FPositionsMade = false;
    mutable QList<TAliasedName> FAliasedNames;
    mutable bool FAliasedNamesValid = false;
    // The part of AliasedNames that the values give, kept as they are added.
    QList<TAliasedName> FAliasedValues;
    mutable int FScoreTextsRead = 0;
    // The compiled formulas that fit the scores and variables; declaring another score
    // or variable lets them go, and the next CalculateVariables looks them up again.
    std::shared_ptr<TCompiledFormulas> FFormulas;

    // Init of a calculation that was initialised before.
    void Restart();
    // The list of the scores of dimension d (1 to 5); nullptr while it has none.
    TItemList *Dimension(int d) const;
    int DimensionListCount() const;
    TScoreCells ScoreCellsOf(const QString &scoreText) const;
    void SizeCountTable();
    int CellOffset(const TCellIndex &index) const;
    int ScorePos(int d, QStringView symbol) const;
    // The 1-based position of the symbol among the scores of dimension d; 0 when the
    // dimension does not declare it.
    int DeclaredPosition(int d, QStringView symbol) const;
    int SumCells(const TCellIndex &lowest, const TCellIndex &highest) const;
    // The cells' run, where they make one (TScoreCells::RunLength).
    void FindRun(TScoreCells &cells) const;
    // The distance between neighbouring cells of each dimension.
    TCellIndex Strides() const;
    void IncrScoreOfParts(const QStringView *parts, int partCount, int amount);
    static QString JoinedParts(const QStringView *parts, int partCount);
    // The errors of counting a cell of so many parts: not initialised, fewer parts
    // than dimensions, more than MaxDimensions.
    void CheckPartCount(const QStringView *parts, int partCount) const;
    // Adds the amount to the cell of the parts; the score text is made only for an error.
    void CountCell(const QStringView *parts, int partCount, int amount);
    // Where a symbol is declared: the dimension (1 on) and the position in it (1 on).
    struct TScorePlace
    {
        int Dimension = 0; // 0: no dimension declares it
        int Position = 0;
    };
    // The first dimension that declares the symbol, as counts read it.
    TScorePlace FirstDeclaring(QStringView symbol) const;
    TVariable *ScoreAt(TScorePlace place) const;
    TScoreCells CellsFrom(TScorePlace first, const QStringView *parts, int partCount) const;
    int SumOf(const TScoreCells &cells) const;
    void RequireInitialized(const QString &operation) const;
    // AliasedNames without the values'.
    QList<TAliasedName> AliasedScoresAndVariables() const;
    // The names of the list's items that differ from their aliases, in list order.
    static QList<TAliasedName> AliasedNamesOf(const TItemList &list);
};
