// The SPSS export of 2,000 protocol files started from the converter's window (log and
// progress bar shown, the window repainted after each file) against the same run
// through the runner alone, with the window's options. Each iteration times both, in
// turns; the counters give the mean of each and their ratio, and how often the
// progress bar was painted in a window run. Both wall-clock and CPU time of the thread
// are taken: on a busy machine the CPU time is the steadier. Runs on the offscreen
// platform unless QT_QPA_PLATFORM says otherwise.
#include "converter/base/BinUnit.h"
#include "converter/base/ConversionRun.h"
#include "converter/forms/ConvertFormUnit.h"
#include "core/support/CoreRevision.h"
#include "platform/translator/Translator.h"
#include "tests/converter/base/ConverterTestFiles.h"
#include "tests/support/TestSupport.h"
#include "kit/controls/Vintrel.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QTemporaryDir>

#include <functional>

#include <ctime>

namespace {

constexpr int ProtocolCount = 2000;

class TPaintCounter : public QObject
{
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return QObject::eventFilter(watched, event);
    }
};

// Seconds of wall-clock and of CPU time of this thread.
struct TTimes
{
    double Wall = 0;
    double Cpu = 0;

    TTimes &operator+=(const TTimes &other)
    {
        Wall += other.Wall;
        Cpu += other.Cpu;
        return *this;
    }
};

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

TTimes Timed(const std::function<void()> &work)
{
    QElapsedTimer timer;
    const double cpu = ThreadCpuSeconds();
    timer.start();
    work();
    return {double(timer.nsecsElapsed()) / 1e9, ThreadCpuSeconds() - cpu};
}

TTimes RunnerAlone(const TMainForm &form)
{
    QStringList log;
    TConversionRun run(form.Options(), [&form](const QString &key) { return form.Translator()->GetText(key); });
    run.OnLog = [&log](const QString &line) { log << line; };
    const TTimes times = Timed([&run] { run.Execute(); });
    benchmark::DoNotOptimize(log);
    return times;
}

TTimes FromTheWindow(TMainForm &form)
{
    return Timed([&form] { form.findChild<QAction *>(QStringLiteral("ExecuteAction"))->trigger(); });
}

void SPSSExportFromTheWindow(benchmark::State &state)
{
    QTemporaryDir dir;
    const QStringList files = ConverterTest::SaveGoldenProtocols(dir.path(), ProtocolCount);
    TBin bin;
    TMainForm form(bin, {});
    form.show();
    QCoreApplication::processEvents();
    form.SourceFilesActionAccept(files);
    form.findChild<QLineEdit *>(QStringLiteral("TargetFilesEdit"))->setText(dir.filePath(QStringLiteral("out/SPSS.txt")));
    form.findChild<TVintrelControl *>(QStringLiteral("ConfirmOverwriteSelectControl"))->SetChecked(false);
    form.findChild<TVintrelControl *>(QStringLiteral("SPSSMakeSyntaxSelectControl"))->SetChecked(false);
    form.SPSSMakeSyntaxSelectControlClick();
    TPaintCounter paints;
    form.findChild<QProgressBar *>(QStringLiteral("ProgressBar"))->installEventFilter(&paints);

    TTimes runner;
    TTimes window;
    int runs = 0;
    for (auto _ : state) {
        if (runs % 2 == 0) {
            runner += RunnerAlone(form);
            window += FromTheWindow(form);
        } else {
            window += FromTheWindow(form);
            runner += RunnerAlone(form);
        }
        ++runs;
    }
    state.counters["runner_s"] = runner.Wall / runs;
    state.counters["window_s"] = window.Wall / runs;
    state.counters["ratio"] = window.Wall / runner.Wall;
    state.counters["cpu_ratio"] = window.Cpu / runner.Cpu;
    state.counters["progress_paints_per_run"] = double(paints.Paints) / runs;
}
BENCHMARK(SPSSExportFromTheWindow)->Unit(benchmark::kSecond)->Iterations(4)->UseRealTime();

// A v1.x run of one file that fails at once, listed n times: the checks of each target
// against the run's sources and earlier targets alone. The fitted complexity ("BigO")
// says how the run's cost grows with the number of files; it should stay near N.
void V1xTargetChecks(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.rpd"));
    ConverterTest::WriteBrokenV1xFile(broken);
    TConversionOptions options;
    options.State = cvsZERv1xTo20;
    options.SourceFiles = QStringList(int(state.range(0)), broken);
    options.TargetFiles = dir.filePath(QStringLiteral("out/*.zer"));
    for (auto _ : state) {
        TConversionRun run(options, [](const QString &key) { return key; });
        run.Execute();
        benchmark::DoNotOptimize(run.Errors());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(V1xTargetChecks)->RangeMultiplier(4)->Range(100, 6400)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

int main(int argc, char **argv)
{
    ZerTest::IsolateUserFolders();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetCoreRevision(TCoreRevision::Companion);
    ConverterTest::PrepareCore();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
