// The viewer's start-up: the time from the start of the process until its window is
// shown with a protocol of 60 scored responses loaded, against a bare Qt window
// program started the same way (the same platform, fresh user folders). Both report
// their shown window through ZER_CLOSE_WHEN_SHOWN and end. The platform is that of
// QT_QPA_PLATFORM (offscreen when unset); for the figure of a real display run it as
// QT_QPA_PLATFORM=xcb xvfb-run -a bench_viewer_startup.
#include "core/globaldefs/DataKeys.h"
#include "core/support/CoreRevision.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "core/zerdefs/ZERv20Defs.h"
#include "tests/support/TestSupport.h"
#include "viewer/base/BinUnit.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

constexpr int CardResponses = 6;

QString ProtocolFile()
{
    static QTemporaryDir dir;
    static const QString fileName = [] {
        const QString name = dir.filePath("protocol.zer");
        TBin bin;
        auto file = TGenericFile::NewFile<TZERProgramFile>(name);
        file->Person()->SetData(DataKey::Name, QStringLiteral("Kari Nordmann"));
        TRoProtocol *protocol = file->DefaultProtocol();
        const QString scoring = QStringList{"W", "M.FC", "Gd", "H,Obj", "P", "Cop", ""}.join(ItemLineBreak) + ItemLineBreak;
        for (int card = 1; card <= CardCount; ++card)
            for (int i = 0; i < CardResponses; ++i)
                protocol->GetCard(TCards(card))
                    ->AddResponse(rtResponse, rotNone)
                    ->AddScoringItem(file->CurrentScoring(), new TZERv20ScoringItem(sscResponse, scoring));
        file->Save();
        return name;
    }();
    return fileName;
}

// Seconds from the start of the program until it wrote that its window is shown.
double SecondsUntilShown(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZER_CLOSE_WHEN_SHOWN"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    while (!process.readAllStandardOutput().contains("shown ")) {
        if (!process.waitForReadyRead(30000))
            throw std::runtime_error("the program did not show its window");
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    process.waitForFinished();
    return seconds;
}

double BareSeconds = 0;

// Runs the program once per iteration; the median start-up, which a busy machine
// disturbs less than the mean.
double Run(benchmark::State &state, const QString &program, const QStringList &arguments)
{
    std::vector<double> times;
    for (auto _ : state) {
        times.push_back(SecondsUntilShown(program, arguments));
        state.SetIterationTime(times.back());
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    state.counters["median_ms"] = median * 1000;
    return median;
}

void BM_BareWindowStartup(benchmark::State &state)
{
    BareSeconds = Run(state, QStringLiteral(ZER_PROGRAM_BareWindow), {});
}
BENCHMARK(BM_BareWindowStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ViewerStartupWithProtocol(benchmark::State &state)
{
    const double median = Run(state, QStringLiteral(ZER_PROGRAM_Viewer), {ProtocolFile()});
    if (BareSeconds > 0)
        state.counters["vs_bare_window"] = median / BareSeconds;
}
BENCHMARK(BM_ViewerStartupWithProtocol)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    ZerTest::IsolateUserFolders();
    QCoreApplication app(argc, argv);
    SetCoreRevision(TCoreRevision::Companion);
    RegisterStoredClasses();
    ProtocolFile();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
