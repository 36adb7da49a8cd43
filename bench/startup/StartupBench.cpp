// ZERProg's start with a protocol of 60 scored responses, from starting the process to
// its main window shown with the protocol and painted once (wall-clock, and the started
// program's CPU time until then), against a bare Qt window program (the viewer
// benchmark's, with and without a line of text) measured the same way. All run in user
// folders of their own, ZERProg with settings of a user who has run it before, so that
// no language question stops it; on the platform of
// QT_QPA_PLATFORM (offscreen when unset; for an X display run
// QT_QPA_PLATFORM=xcb xvfb-run -a bench_startup).
#include "bench/support/MainWindowBench.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

namespace {

QProcessEnvironment Environment(const QString &root)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const char *const folders[][2] = {{"HOME", ""},
                                      {"XDG_CONFIG_HOME", "/config"},
                                      {"XDG_DATA_HOME", "/data"},
                                      {"XDG_CACHE_HOME", "/cache"},
                                      {"XDG_RUNTIME_DIR", "/runtime"}};
    for (const auto &folder : folders) {
        QDir().mkpath(root + folder[1]);
        environment.insert(folder[0], root + folder[1]);
    }
    QFile::setPermissions(root + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!environment.contains("QT_QPA_PLATFORM"))
        environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("ZER_CLOSE_WHEN_SHOWN", "1");
    QDir().mkpath(root + "/config/Morvik");
    QFile settings(root + "/config/Morvik/Registry.ini");
    settings.open(QIODevice::WriteOnly);
    settings.write("[Software/Morvik/Lumero/ZER-Program/2]\nFirstRun=False\nLanguage=English (US)\n");
    return environment;
}

// The CPU time that the process's threads have taken so far, in milliseconds (the
// scheduler's nanoseconds of each thread).
double CpuMilliseconds(qint64 pid)
{
    double nanoseconds = 0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks + '/' + task + QStringLiteral("/schedstat"));
        if (schedstat.open(QIODevice::ReadOnly))
            nanoseconds += schedstat.readAll().split(' ').first().toDouble();
    }
    return nanoseconds / 1e6;
}

struct TStart
{
    double Milliseconds = -1; // wall-clock, -1 when the window was never reported
    double CpuMilliseconds = 0;
};

// From the start of the process to the line that reports its window shown and painted
// once, in wall-clock and in the CPU time of the started program.
TStart UntilShown(const QString &program, const QStringList &arguments, const QString &root,
                  const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(root);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    QByteArray output;
    while (!output.contains("shown") && process.waitForReadyRead(30000))
        output += process.readAllStandardOutput();
    TStart start;
    start.Milliseconds = double(timer.nsecsElapsed()) / 1e6;
    start.CpuMilliseconds = CpuMilliseconds(process.processId());
    process.waitForFinished(30000);
    if (!output.contains("shown"))
        start.Milliseconds = -1;
    return start;
}

// The user folders of every run: the first run of a program in fresh folders builds
// the font cache and the program's own folders, which a user pays once; each program
// runs once untimed before it is measured.
void StartUntilShown(benchmark::State &state, const QString &program, const QStringList &arguments = {})
{
    static QTemporaryDir root;
    static const QProcessEnvironment environment = Environment(root.path());
    UntilShown(program, arguments, root.path(), environment);
    double cpu = 0;
    for (auto _ : state) {
        const TStart start = UntilShown(program, arguments, root.path(), environment);
        if (start.Milliseconds < 0) {
            state.SkipWithError("the program did not show its window");
            break;
        }
        cpu += start.CpuMilliseconds;
        state.SetIterationTime(start.Milliseconds / 1000);
    }
    state.counters["cpu_ms"] = cpu / double(std::max<qint64>(1, state.iterations()));
}

void BM_BareQtWindow(benchmark::State &state)
{
    StartUntilShown(state, QStringLiteral(ZER_BARE_WINDOW));
}
BENCHMARK(BM_BareQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BareQtWindowWithText(benchmark::State &state)
{
    StartUntilShown(state, QStringLiteral(ZER_BARE_WINDOW), {QStringLiteral("text")});
}
BENCHMARK(BM_BareQtWindowWithText)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ZERProgStart(benchmark::State &state)
{
    static QTemporaryDir folder;
    const QString protocol = folder.filePath(QStringLiteral("Sixty responses.zer"));
    SaveSampleProtocol(protocol, 60);
    StartUntilShown(state, QStringLiteral(ZER_PROGRAM_ZERProg), {protocol});
}
BENCHMARK(BM_ZERProgStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    RegisterStoredClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
