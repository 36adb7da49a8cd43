// The 86 formula variables of the 2.0 tables over a filled count table (53 codes at 7
// form levels): evaluated by the engine (a parser per variable: aliases written in,
// names resolved, compiled, evaluated), and the parts of that run on their own.
#include "core/globaldefs/calc/Calculation.h"
#include "core/parser/Parser.h"
#include "core/zerdefs/ZERv20Defs.h"

#include <benchmark/benchmark.h>

#include <QRegularExpression>
#include <QSet>

#include <memory>
#include <vector>

namespace {

// The names of the formulas that are neither codes nor variables: the values.
QStringList ValueNames()
{
    QSet<QString> declared;
    for (const TScoreDefinition &score : ScoreDefinitions)
        declared << score.Symbol << score.Alias;
    for (const TVariableDefinition &variable : VariableDefinitions)
        declared << variable.Name << variable.Alias;
    static const QRegularExpression separators(QStringLiteral("[ ()*+\\-/^|]+"));
    QStringList names;
    for (const TVariableDefinition &variable : VariableDefinitions)
        for (const QString &word : variable.Formula.split(separators, Qt::SkipEmptyParts))
            if (!word.front().isDigit() && !declared.contains(word) && !names.contains(word))
                names << word;
    return names;
}

class TBenchCalculation : public TCalculation
{
protected:
    void DoInitScores() override
    {
        for (const TScoreDefinition &score : ScoreDefinitions)
            AddScore(score.Symbol, score.Alias);
        NextDimension();
        for (int row = FirstFormLevelRow; row <= LastFormLevelRow; ++row)
            AddScore(ScoreDefinitions[row].Symbol, ScoreDefinitions[row].Alias);
    }
    void DoInitVariables() override
    {
        const QStringList values = ValueNames();
        for (int i = 0; i < values.size(); ++i)
            AddValue({values.at(i), values.at(i), quint8(i), vfInteger}, Variant(1000 + i));
        for (const TVariableDefinition &variable : VariableDefinitions)
            AddVariable(variable);
    }
};

// Every code counted at every form level (1 to 3 times), so no formula divides by 0.
std::unique_ptr<TBenchCalculation> FilledCalculation()
{
    auto calculation = std::make_unique<TBenchCalculation>();
    calculation->Init();
    for (int code = 0; code < ScoreDefinitionCount; ++code)
        for (int level = FirstFormLevelRow; level <= LastFormLevelRow; ++level)
            calculation->IncrScore(TCalculation::JoinBar({ScoreDefinitions[code].Symbol, ScoreDefinitions[level].Symbol}),
                                   (code + level) % 3 + 1);
    calculation->Finalize();
    return calculation;
}

std::vector<const TVariable *> FormulaVariables(const TCalculation &calculation)
{
    std::vector<const TVariable *> variables;
    for (int i = 0; i < calculation.Variables()->Count(); ++i)
        variables.push_back(static_cast<const TVariable *>(calculation.Variables()->GetItem(i)));
    return variables;
}

int UnassignedCount(const TCalculation &calculation)
{
    int count = 0;
    for (const TVariable *variable : FormulaVariables(calculation))
        count += variable->IsUnassigned() ? 1 : 0;
    return count;
}

// A parser compiled as the engine compiles the variable's formula.
std::unique_ptr<TFormulaParser> Compiled(const TVariable *variable, const QString &formulaText)
{
    auto parser = std::make_unique<TFormulaParser>();
    parser->SetOnGetVariable([variable](const QString &name) { return variable->ResolveName(name); });
    parser->SetFormula(formulaText);
    return parser;
}

// The whole evaluation as a report run does it.
void CalculateVariables(benchmark::State &state)
{
    const auto calculation = FilledCalculation();
    for (auto _ : state)
        calculation->CalculateVariables();
    state.counters["variables"] = double(calculation->Variables()->Count());
    state.counters["unassigned"] = double(UnassignedCount(*calculation));
}
BENCHMARK(CalculateVariables)->Unit(benchmark::kMicrosecond);

// Writing the aliases into the formulas.
void FormulaTexts(benchmark::State &state)
{
    const auto calculation = FilledCalculation();
    const std::vector<const TVariable *> variables = FormulaVariables(*calculation);
    for (auto _ : state)
        for (const TVariable *variable : variables)
            benchmark::DoNotOptimize(variable->FormulaText());
}
BENCHMARK(FormulaTexts)->Unit(benchmark::kMicrosecond);

// Compiling with the names resolved by the engine.
void CompileAll(benchmark::State &state)
{
    const auto calculation = FilledCalculation();
    calculation->CalculateVariables();
    const std::vector<const TVariable *> variables = FormulaVariables(*calculation);
    std::vector<QString> texts;
    for (const TVariable *variable : variables)
        texts.push_back(variable->FormulaText());
    for (auto _ : state) {
        for (std::size_t i = 0; i < variables.size(); ++i)
            benchmark::DoNotOptimize(Compiled(variables[i], texts[i]));
    }
}
BENCHMARK(CompileAll)->Unit(benchmark::kMicrosecond);

// Evaluating the 86 compiled formulas.
void EvaluateCompiled(benchmark::State &state)
{
    const auto calculation = FilledCalculation();
    calculation->CalculateVariables();
    std::vector<std::unique_ptr<TFormulaParser>> parsers;
    for (const TVariable *variable : FormulaVariables(*calculation))
        parsers.push_back(Compiled(variable, variable->FormulaText()));
    for (auto _ : state) {
        double sum = 0;
        for (const auto &parser : parsers)
            sum += parser->Result();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(EvaluateCompiled)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
