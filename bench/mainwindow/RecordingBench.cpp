// Moving from one response to the next on the scoring page of the real main window, as
// the clinician does with Ctrl+Down while recording: the grid's row, the memos, the boxes
// and the scoring frame refreshed for the next response, and the card frame painted.
// The protocol holds 60 scored responses over the ten cards, so the walk passes every
// card. The anchor, measured in the same run: a bare 2.0 scoring frame showing each
// response's stored scoring and painted.

#include "bench/support/MainWindowBench.h"
#include "core/bin/BinUnit.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "workbench/frames/ZERv20CardFrameUnit.h"
#include "workbench/frames/ZERv20ScoringFrameUnit.h"
#include "workbench/mainwindow/MainFormUnit.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int Responses = 60;

// The stored scorings of the protocol's responses, in protocol order.
QList<std::pair<TCards, QString>> StoredScorings(TZERProgramFile &file)
{
    QList<std::pair<TCards, QString>> scorings;
    const TRoProtocol *protocol = file.CurrentProtocol();
    for (int number = 1; number <= CardCount; ++number) {
        const TCard *card = protocol->GetCard(TCards(number));
        for (int i = 0; i < card->ResponseCount(); ++i)
            if (const TScoringItem *item = card->GetResponse(i)->GetScoringItem(file.CurrentScoring()->Id()))
                scorings.append({TCards(number), item->Scoring()});
    }
    return scorings;
}

// The mean time a bare scoring frame takes to show and paint one stored scoring.
double AnchorMilliseconds(const QList<std::pair<TCards, QString>> &scorings)
{
    TZERv20ScoringFrame frame;
    frame.show();
    double fastest = 1e9;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (const auto &[card, text] : scorings) {
            frame.SetCard(card);
            frame.SetRotation(rotNone);
            frame.SetMode(2);
            frame.SetScoringText(text);
            frame.repaint();
        }
        fastest = std::min(fastest, Milliseconds(timer) / double(scorings.size()));
    }
    return fastest;
}

void NextResponseInMainWindow(benchmark::State &state, const char *view)
{
    QTemporaryDir folder;
    const QString fileName = folder.filePath("Sample.zer");
    SaveSampleProtocol(fileName, Responses);
    {
        const TBenchSettings settings;
        TBin bin;
        const std::unique_ptr<TMainForm> created = TMainBaseForm::Create<TMainForm>({fileName});
        TMainForm &form = *created;
        form.show();
        form.findChild<QAction *>(QStringLiteral("DataShowScoringAction"))->trigger();
        form.findChild<QAction *>(QLatin1String(view))->trigger();
        QApplication::processEvents();
        TZERv20CardFrame &frame = *form.ZERv20CardFrame();
        const int responses = form.CurrentProtocol()->ProtocolAllR();
        double total = 0;
        qint64 steps = 0;
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            frame.NextResponse();
            frame.repaint();
            total += Milliseconds(timer);
            ++steps;
        }
        if (responses != Responses || form.ProtocolFile()->Modified()) {
            state.SkipWithError("the walk changed the protocol or the protocol is not the sample");
        } else {
            const double anchor = AnchorMilliseconds(StoredScorings(*form.ProtocolFile()));
            const double step = total / double(steps);
            state.counters["step_ms"] = step;
            state.counters["anchor_ms"] = anchor;
            state.counters["ratio"] = step / anchor;
        }
    }
}
BENCHMARK_CAPTURE(NextResponseInMainWindow, ScoresView, "ScoringScoringsAction")
    ->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_CAPTURE(NextResponseInMainWindow, ResponsesView, "ScoringResponsesAction")
    ->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace

int main(int argc, char **argv)
{
    return RunMainWindowBenchmarks(argc, argv);
}
