#pragma once

#include "core/zerdefs/ZERProgramDefs.h"
#include "tests/core/bin/ReportRunSample.h"
#include "kit/settings/ZERRegistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <memory>

// What the benchmarks of ZERProg's main window share.

inline double Milliseconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// A protocol file of the report run's sample with `responses` scored responses, saved
// under the file name, for the window to open.
inline void SaveSampleProtocol(const QString &fileName, int responses)
{
    auto file = TGenericFile::NewFile<TZERProgramFile>(fileName);
    TReportRunSample::FillProtocol(*file, responses);
    file->Save();
}

// The settings with their defaults while it lives, as the program has them.
class TBenchSettings
{
public:
    TBenchSettings()
    {
        SetZERRegistry(std::make_unique<TZERRegistry>());
        ZERRegistry()->WriteDefaults(QStringLiteral("Registry error."));
    }
    ~TBenchSettings() { SetZERRegistry(nullptr); }
    TBenchSettings(const TBenchSettings &) = delete;
    TBenchSettings &operator=(const TBenchSettings &) = delete;
};

// Runs the benchmarks of the program with an application object, the stored classes
// and Qt's thread pool capped at one worker, as the program body caps it. The window
// reads and writes the user's settings and data folder: a folder of its own, never the
// user's.
inline int RunMainWindowBenchmarks(int argc, char **argv)
{
    QTemporaryDir home;
    for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, home.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    RegisterStoredClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
