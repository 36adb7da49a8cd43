// The converter's SPSS export of protocol files (each opened, its default scoring
// calculated afresh and written as one data row) against merely opening the same
// files: 2,000 copies of the golden protocol of the 2.0 calculation, and whole runs of
// 2,000 and 20,000 varied protocols (those of the rows test) with their peak memory.
#include "bench/AnchoredTiming.h"
#include "converter/base/ConversionRun.h"
#include "converter/conversion/ImportZER1x.h"
#include "converter/spss/SPSSDataRows.h"
#include "core/globaldefs/DataKeys.h"
#include "core/globaldefs/GenericFile.h"
#include "core/globaldefs/GlobalDefs.h"
#include "core/itemlists/ItemLists.h"
#include "core/rodefs/RoDefs.h"
#include "core/support/CoreRevision.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "tests/converter/base/ConverterTestFiles.h"
#include "tests/converter/base/VariedProtocols.h"
#include "tests/support/SharedTexts.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <memory>

namespace {

constexpr int ProtocolCount = 2000;

// The folder of the 2,000 files, made once for both benchmarks.
const QStringList &ProtocolFiles()
{
    static QTemporaryDir dir;
    static const QStringList files = ConverterTest::SaveGoldenProtocols(dir.path(), ProtocolCount);
    return files;
}

// Against merely loading the same files, as the export itself opens each of them.
void SPSSExportOfAllFiles(benchmark::State &state)
{
    const QStringList &files = ProtocolFiles();
    const TSPSSRowOptions options;
    const TTextLookup texts = [](const QString &key) { return key; };
    ZerBench::RunAgainstAnchor(
        state,
        [&] {
            // As in a run of the converter, the header row comes from the first file only.
            QString header;
            QStringList rows;
            for (const QString &fileName : files) {
                QString fileHeader;
                QString row;
                DoConvertZERv20ToSPSS(fileName, int(rows.size()), options, texts, &fileHeader, row);
                if (rows.isEmpty())
                    header = fileHeader;
                rows += row;
            }
            benchmark::DoNotOptimize(rows);
        },
        [&] {
            for (const QString &fileName : files)
                benchmark::DoNotOptimize(TGenericFile::OpenFile<TZERProgramFile>(fileName, true));
        });
    state.counters["files"] = double(files.size());
}
BENCHMARK(SPSSExportOfAllFiles)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2);

// A folder in memory where there is one: every save of a protocol is flushed to the disk.
std::unique_ptr<QTemporaryDir> MemoryFolder()
{
    const QString shm = QStringLiteral("/dev/shm");
    return std::make_unique<QTemporaryDir>((QDir(shm).exists() ? shm : QDir::tempPath())
                                           + QStringLiteral("/zer-spss-bench-XXXXXX"));
}

// The varied protocols of a run of `count` files, made once each.
const QStringList &VariedFiles(int count, QString &folder)
{
    static std::map<int, std::pair<std::unique_ptr<QTemporaryDir>, QStringList>> made;
    auto &entry = made[count];
    if (!entry.first) {
        entry.first = MemoryFolder();
        entry.second = ConverterTest::TVariedProtocols().SaveAll(entry.first->path(), count);
    }
    folder = entry.first->path();
    return entry.second;
}

// The highest resident memory of the process since the last call, in MB: Linux keeps
// the peak, and writing 5 to clear_refs sets it back to what is resident now.
double PeakResidentMB(bool restart)
{
    if (restart) {
        QFile refs(QStringLiteral("/proc/self/clear_refs"));
        if (refs.open(QIODevice::WriteOnly))
            refs.write("5");
        return 0;
    }
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// A whole run of the converter without its window, as Recaster makes it: the data file
// with its header row and a log line per file, against merely opening the same files.
// The per-file times of the 2,000 and the 20,000 show whether the run grows linearly,
// the peak memory whether it holds what it has written.
void SPSSRunOfVariedFiles(benchmark::State &state)
{
    QString folder;
    const QStringList &files = VariedFiles(int(state.range(0)), folder);
    TConversionOptions options;
    options.State = cvsZERv20ToSPSS;
    options.SourceFiles = files;
    options.TargetFiles = folder + QStringLiteral("/out/SPSS.txt");
    double peakMB = 0;
    double runSeconds = 0;
    int logLines = 0;
    ZerBench::RunAgainstAnchor(
        state,
        [&] {
            PeakResidentMB(true);
            QElapsedTimer timer;
            timer.start();
            TConversionRun run(options, [](const QString &key) { return key; });
            run.OnLog = [&logLines](const QString &) { ++logLines; };
            run.Execute();
            runSeconds += double(timer.nsecsElapsed()) / 1e9;
            peakMB = std::max(peakMB, PeakResidentMB(false));
        },
        [&] {
            for (const QString &fileName : files)
                benchmark::DoNotOptimize(TGenericFile::OpenFile<TZERProgramFile>(fileName, true));
        });
    state.counters["files"] = double(files.size());
    state.counters["us_per_file"] = runSeconds * 1e6 / double(std::max<qint64>(1, state.iterations())) / double(files.size());
    state.counters["peak_MB"] = peakMB;
    state.counters["log_lines"] = double(logLines) / double(std::max<qint64>(1, state.iterations()));
}
BENCHMARK(SPSSRunOfVariedFiles)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    SetCoreRevision(TCoreRevision::Companion);
    const ZerTest::SharedTextsScope texts;
    RegisterConversionClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
