// The "All data" report of a 60-response protocol as the user gets it in ZERProg: the
// results page's command in the real main window (the report lists and variables,
// the 2.0 calculation, the header, footer and report filled, read into the three
// views, the first screen painted). The anchor, measured in the same run: the same
// report's RTF read into a bare text document.

#include "bench/support/MainWindowBench.h"
#include "core/bin/BinUnit.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "platform/rtf/reader/RTFReader.h"
#include "platform/rtf/view/RichView.h"
#include "workbench/mainwindow/MainFormUnit.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int Responses = 60;

// The fastest of a few reads of the report into a bare text document.
double AnchorMilliseconds(const QByteArray &rtf)
{
    double fastest = 1e9;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        QTextDocument document;
        ReadRTF(rtf, document);
        fastest = std::min(fastest, Milliseconds(timer));
    }
    return fastest;
}

void ShowAllDataReportInMainWindow(benchmark::State &state)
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
        QApplication::processEvents();
        QAction *allData = form.findChild<QAction *>(QStringLiteral("DataShowResultsAction"));
        auto *view = form.findChild<TRichView *>(QStringLiteral("ResultsRichView"));
        double total = 0;
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            allData->trigger();
            view->viewport()->repaint();
            total += Milliseconds(timer);
        }
        if (!view->toPlainText().contains(QStringLiteral("Structural Summary"))) {
            state.SkipWithError("the view does not hold the whole report");
        } else {
            const double anchor = AnchorMilliseconds(view->RTF());
            const double run = total / double(state.iterations());
            state.counters["report_ms"] = run;
            state.counters["anchor_ms"] = anchor;
            state.counters["ratio"] = run / anchor;
            state.counters["bytes"] = double(view->RTF().size());
        }
    }
}
BENCHMARK(ShowAllDataReportInMainWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunMainWindowBenchmarks(argc, argv);
}
