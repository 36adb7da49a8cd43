#pragma once

#include "core/zerdefs/ZERProgramDefs.h"
#include "workbench/settings/ZERRegistry.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

// What the benchmarks of ZERProg's main window share.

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

// Runs the benchmarks of the program with an application object and the stored
// classes. The window reads and writes the user's settings and data folder: a folder
// of its own, never the user's.
inline int RunMainWindowBenchmarks(int argc, char **argv)
{
    QTemporaryDir home;
    for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, home.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterStoredClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
