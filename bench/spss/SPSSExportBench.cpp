// The converter's SPSS export of 2,000 protocol files (each opened, its default
// scoring calculated afresh and written as one data row) against merely opening the
// same files. Every file is a copy of the golden protocol of the 2.0 calculation.
#include "bench/AnchoredTiming.h"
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
#include "tests/support/SharedTexts.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>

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
