// ZERProg's start, from starting the process to its main window shown, against the
// smallest Qt window program measured the same way. Both run on the offscreen
// platform in user folders of their own; ZERProg with settings of a user who has run it
// before, so that no language question stops it.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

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
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("ZER_CLOSE_WHEN_SHOWN", "1");
    QDir().mkpath(root + "/config/Morvik");
    QFile settings(root + "/config/Morvik/Registry.ini");
    settings.open(QIODevice::WriteOnly);
    settings.write("[Software/Morvik/Lumero/ZER-Program/2]\nFirstRun=False\nLanguage=English (US)\n");
    return environment;
}

// The time from the start of the process to the line that reports its shown window.
void StartUntilShown(benchmark::State &state, const QString &program)
{
    QTemporaryDir root;
    const QProcessEnvironment environment = Environment(root.path());
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(root.path());
        QElapsedTimer timer;
        timer.start();
        process.start(program, {});
        QByteArray output;
        while (!output.contains("shown") && process.waitForReadyRead(30000))
            output += process.readAllStandardOutput();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        process.waitForFinished(30000);
        if (!output.contains("shown"))
            state.SkipWithError("the program did not show its window");
    }
}

void BM_BareQtWindow(benchmark::State &state)
{
    StartUntilShown(state, QStringLiteral(ZER_BARE_WINDOW));
}
BENCHMARK(BM_BareQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ZERProgStart(benchmark::State &state)
{
    StartUntilShown(state, QStringLiteral(ZER_PROGRAM_ZERProg));
}
BENCHMARK(BM_ZERProgStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
