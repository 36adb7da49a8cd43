// Compiling and evaluating the 86 formula variables of the 2.0 calculation, as the
// calculation hands them to the parser (aliases in place, "|" written as "_").
#include "core/parser/Parser.h"

#include <benchmark/benchmark.h>

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <memory>
#include <vector>

namespace {

const char *const Formulas[] = {
    "(RVIII+RIX+RX)/(RI+RII+RIII+RIV+RV+RVI+RVII)",
    "W/R",
    "(W_Gd+W_Absd+W_Absdm)/W",
    "(W_Md+W_Minus)/W",
    "(W_Vg+W_Amph)/W",
    "D/R",
    "(D_Gd+D_Absd+D_Absdm)/D",
    "(D_Md+D_Minus)/D",
    "(D_Vg+D_Amph)/D",
    "Dd/R",
    "F/R",
    "M_Minus",
    "M_Gd+M_Md+M_Absd",
    "M_Gd+M_Md",
    "M_Amph",
    "FM+mm",
    "FC+CF+C",
    "CF+C",
    "CF+C-FC",
    "(FC*0.5)+CF+(C*1.5)",
    "M/FM",
    "(2*M)/(FM+mm)",
    "FC/(CF+C)",
    "Cachr/(2*AllC)",
    "W/M",
    "(Gd+Md+Minus+Absd+Absdm)/R",
    "Gd/R",
    "(Vg+Amph)/R",
    "(F_Gd+F_Md+F_Absd)/F",
    "(Gd+Md+Absd)/R",
    "(Minus+Absdm)/R",
    "H+Hd+HPar+HdPar",
    "Hd+HdPar",
    "HPar+Hd+HdPar",
    "H/NonH",
    "H+HPar+A+APar",
    "Hd+HdPar+Ad+AdPar",
    "HA/HdAd",
    "(A+APar+AdPar+Ad)/R",
    "Nat/R",
    "(Ag+AgC+AgPot+AgPast)/R",
    "S/R",
    "S_Minus",
    "(Dd+S)/R",
    "F/(R-F)",
    "P/R",
    "Dys+AgPast",
    "M+SumC",
    "M/SumC",
    "H+Hd",
    "HPar+HdPar",
    "cm_Gd+cm_Md+cm_Minus+cm_Absd+cm_Absdm",
    "cm_Vg+cm_Amph",
    "Dv+Dr+Incom+Fabcom",
    "Dv+(Fab*2)+(Dr*3)",
    "Incom+(Fabcom*2)+(Contam*3)",
    "Dv+Dr+Incom+Fabcom+Contam+Alog",
    "Dv*2+Dr*6+Incom*4+Fabcom*7+Contam*7+Alog*5",
    "(At+Bl+Sex+Ag+AgPast+Dys)/R",
    "M_Gd",
    "M_Md",
    "M_Vg",
    "M_Absd",
    "M_Absdm",
    "M_Amph",
    "W_Gd+D_Gd",
    "W_Md+D_Md",
    "W_Minus+D_Minus",
    "W_Vg+D_Vg",
    "W_Absd+D_Absd",
    "W_Absdm+D_Absdm",
    "W_Amph+D_Amph",
    "(W_Gd+W_Md+W_Absd+D_Gd+D_Md+D_Absd)/R",
    "Cachr+cm+K",
    "cm_Minus",
    "H_Gd+H_Md+Hd_Gd+Hd_Md+HPar_Gd+HPar_Md+HdPar_Gd+HdPar_Md",
    "H_Minus+Hd_Minus+HPar_Minus+HdPar_Minus",
    "FC_Minus",
    "Cachr_Gd+Cachr_Md",
    "K_Gd+K_Md",
    "Dys_Gd+Dys_Md",
    "Cachr_Vg",
    "K_Vg",
    "Cachr_Minus",
    "K_Minus",
    "mm_Gd+mm_Md",
};
static_assert(std::size(Formulas) == 86);

// Every name of the formulas with a count of its own (none zero, so no formula divides
// by zero).
QHash<QString, Variant> Counts()
{
    static const QRegularExpression names(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    QHash<QString, Variant> counts;
    for (const char *formula : Formulas)
        for (const auto &match : names.globalMatch(QString::fromLatin1(formula)))
            if (!counts.contains(match.captured()))
                counts.insert(match.captured(), Variant(int(counts.size()) % 7 + 1));
    return counts;
}

std::unique_ptr<TFormulaParser> Compiled(const QString &formula, const QHash<QString, Variant> &counts)
{
    auto parser = std::make_unique<TFormulaParser>();
    parser->SetOnGetVariable([&counts](const QString &name) { return counts.value(name); });
    parser->SetFormula(formula);
    return parser;
}

std::vector<std::unique_ptr<TFormulaParser>> CompiledAll(const QHash<QString, Variant> &counts)
{
    std::vector<std::unique_ptr<TFormulaParser>> parsers;
    for (const char *formula : Formulas)
        parsers.push_back(Compiled(QString::fromLatin1(formula), counts));
    return parsers;
}

// As the calculation does it: a new parser per formula, its names asked for, compiled
// and evaluated once.
void CompileAndEvaluateAll(benchmark::State &state)
{
    const QHash<QString, Variant> counts = Counts();
    for (auto _ : state) {
        double sum = 0;
        for (const char *formula : Formulas)
            sum += Compiled(QString::fromLatin1(formula), counts)->Result();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(CompileAndEvaluateAll)->Unit(benchmark::kMicrosecond);

// Compiling alone: the names are defined beforehand.
void CompileAll(benchmark::State &state)
{
    const QHash<QString, Variant> counts = Counts();
    const std::vector<std::unique_ptr<TFormulaParser>> parsers = CompiledAll(counts);
    for (auto _ : state) {
        for (std::size_t i = 0; i < parsers.size(); ++i)
            parsers[i]->SetExpression(QString::fromLatin1(Formulas[i]));
    }
}
BENCHMARK(CompileAll)->Unit(benchmark::kMicrosecond);

// Evaluating the compiled lists.
void EvaluateAll(benchmark::State &state)
{
    const QHash<QString, Variant> counts = Counts();
    const std::vector<std::unique_ptr<TFormulaParser>> parsers = CompiledAll(counts);
    for (auto _ : state) {
        double sum = 0;
        for (const auto &parser : parsers)
            sum += parser->Result();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(EvaluateAll)->Unit(benchmark::kMicrosecond);

// Long texts that the parser turns down, whatever their error: a sum of n terms and n
// nested brackets around a name with an operator after them. The fitted complexity
// ("BigO") shows how the cost grows with the length; it should stay near N.
void RefusingLongTexts(benchmark::State &state)
{
    const int length = int(state.range(0));
    const QString sum = QStringList(length, QStringLiteral("A")).join(u'+');
    const QString brackets = QString(length, u'(') + u'A' + QString(length, u')') + u'+';
    TFormulaParser parser;
    parser.SetOnGetVariable([](const QString &) { return Variant(7); });
    int refused = 0;
    for (auto _ : state) {
        for (const QString &text : {sum, brackets}) {
            try {
                parser.SetExpression(text);
            } catch (const EMathParserError &) {
                ++refused;
            }
        }
    }
    if (refused != 2 * int(state.iterations()))
        state.SkipWithError("a long text was accepted");
    state.SetComplexityN(length);
}
BENCHMARK(RefusingLongTexts)->RangeMultiplier(4)->Range(1000, 64000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
