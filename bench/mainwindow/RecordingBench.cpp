// Moving from one response to the next on the scoring page of the real main window, as
// the clinician does with Ctrl+Down while recording: the grid's row, the memos, the boxes
// and the scoring frame refreshed for the next response, and the card frame painted.
// The protocol holds 60 scored responses over the ten cards, so the walk passes every
// card. The anchor, measured in the same run: a bare 2.0 scoring frame showing each
// response's stored scoring and painted. Each view is also measured with a CPU load
// beside it (a busy thread for every core), as on a busy machine, where a step that
// waits for other threads waits long; the CPU time of a step is given as well.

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
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <ctime>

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

// Threads that keep every core busy while they live.
class TCpuLoad
{
public:
    explicit TCpuLoad(bool on)
    {
        if (!on)
            return;
        for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
            FThreads.emplace_back([this] {
                while (!FStop.load(std::memory_order_relaxed))
                    benchmark::DoNotOptimize(FStop);
            });
    }
    ~TCpuLoad()
    {
        FStop = true;
        for (std::thread &thread : FThreads)
            thread.join();
    }

private:
    std::atomic<bool> FStop{false};
    std::vector<std::thread> FThreads;
};

double ThreadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void NextResponseInMainWindow(benchmark::State &state, const char *view, bool underLoad)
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
        double cpu = 0;
        qint64 steps = 0;
        {
            const TCpuLoad load(underLoad);
            for (auto _ : state) {
                QElapsedTimer timer;
                const double cpuBefore = ThreadCpuMilliseconds();
                timer.start();
                frame.NextResponse();
                frame.repaint();
                total += Milliseconds(timer);
                cpu += ThreadCpuMilliseconds() - cpuBefore;
                ++steps;
            }
        }
        if (responses != Responses || form.ProtocolFile()->Modified()) {
            state.SkipWithError("the walk changed the protocol or the protocol is not the sample");
        } else {
            const double anchor = AnchorMilliseconds(StoredScorings(*form.ProtocolFile()));
            const double step = total / double(steps);
            state.counters["step_ms"] = step;
            state.counters["step_cpu_ms"] = cpu / double(steps);
            state.counters["anchor_ms"] = anchor;
            state.counters["ratio"] = step / anchor;
        }
    }
}
BENCHMARK_CAPTURE(NextResponseInMainWindow, ScoresView, "ScoringScoringsAction", false)
    ->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_CAPTURE(NextResponseInMainWindow, ResponsesView, "ScoringResponsesAction", false)
    ->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_CAPTURE(NextResponseInMainWindow, ScoresViewUnderLoad, "ScoringScoringsAction", true)
    ->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_CAPTURE(NextResponseInMainWindow, ResponsesViewUnderLoad, "ScoringResponsesAction", true)
    ->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace

int main(int argc, char **argv)
{
    return RunMainWindowBenchmarks(argc, argv);
}
