// Stepping through scored responses in the 2.0 scoring frame: each response shows its
// stored scoring (the defaults, every code checked, the rules applied, the scoring
// built and shown) and gives back its category lines, as the card frame does for every
// response it makes current. The anchor is merely showing the default scoring.
#include "tests/core/zerdefs/ZERv20GoldenProtocol.h"
#include "workbench/frames/ZERv20ScoringFrameUnit.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QList>

namespace {

struct TStoredScoring
{
    TCards Card;
    QString Text;
};

// The scored responses of the golden protocol, their scorings as stored.
QList<TStoredScoring> StoredScorings()
{
    QList<TStoredScoring> scorings;
    for (const Golden::TResponseRow &row : Golden::Responses)
        if (!row.Lines.isEmpty())
            scorings.append({row.Card, row.Lines.join("\r\n") + "\r\n"});
    return scorings;
}

// Painted: the whole frame is also drawn (into a picture) after each response.
void ShowStoredScoring(benchmark::State &state, bool painted)
{
    const QList<TStoredScoring> scorings = StoredScorings();
    TZERv20ScoringFrame frame;
    frame.show();
    for (auto _ : state)
        for (const TStoredScoring &scoring : scorings) {
            frame.SetCard(scoring.Card);
            frame.SetRotation(rotNone);
            frame.SetMode(2);
            frame.SetScoringText(scoring.Text);
            benchmark::DoNotOptimize(frame.GetScoringLines());
            if (painted)
                benchmark::DoNotOptimize(frame.grab());
        }
    state.SetItemsProcessed(state.iterations() * scorings.size());
}
BENCHMARK_CAPTURE(ShowStoredScoring, Built, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ShowStoredScoring, BuiltAndPainted, true)->Unit(benchmark::kMicrosecond);

void ShowDefaultScoring(benchmark::State &state)
{
    const QList<TStoredScoring> scorings = StoredScorings();
    TZERv20ScoringFrame frame;
    frame.show();
    for (auto _ : state)
        for (const TStoredScoring &scoring : scorings) {
            frame.SetCard(scoring.Card);
            frame.SetMode(2);
            benchmark::DoNotOptimize(frame.GetScoringLines());
        }
    state.SetItemsProcessed(state.iterations() * scorings.size());
}
BENCHMARK(ShowDefaultScoring)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
