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

enum TStep { stDefault, stStored, stStoredAndPainted };

// stDefault only shows the default scoring; stStoredAndPainted also draws the whole
// frame (into a picture) after each response.
void StepThroughResponses(benchmark::State &state, TStep step)
{
    const QList<TStoredScoring> scorings = StoredScorings();
    TZERv20ScoringFrame frame;
    frame.show();
    for (auto _ : state)
        for (const TStoredScoring &scoring : scorings) {
            frame.SetCard(scoring.Card);
            frame.SetRotation(rotNone);
            frame.SetMode(2);
            if (step != stDefault)
                frame.SetScoringText(scoring.Text);
            benchmark::DoNotOptimize(frame.GetScoringLines());
            if (step == stStoredAndPainted)
                benchmark::DoNotOptimize(frame.grab());
        }
    state.SetItemsProcessed(state.iterations() * scorings.size());
}
BENCHMARK_CAPTURE(StepThroughResponses, ShowStoredScoring, stStored)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StepThroughResponses, ShowStoredScoringAndPaint, stStoredAndPainted)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StepThroughResponses, ShowDefaultScoring, stDefault)->Unit(benchmark::kMicrosecond);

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
