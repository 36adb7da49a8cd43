// ZERProg's program body, in the order that every program of the suite follows:
// application object and title, core revision, single-instance guard (where the
// program has one), start-up, stored classes, data module, main window, message loop.
#include "core/bin/BinUnit.h"
#include "core/support/CoreRevision.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "platform/win/Application.h"
#include "platform/win/OneInstance.h"
#include "workbench/mainwindow/MainFormUnit.h"
#include "workbench/startup/initform/InitFormUnit.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Application().Title = QStringLiteral("ZER-Program");

    // Before any core object exists; it holds for the life of the process.
    SetCoreRevision(TCoreRevision::MainProgram);

    // A second copy hands its command line to the first copy and ends here.
    TOneInstance oneInstance;
    oneInstance.Loaded();
    if (Application().Terminated())
        return 0;

    // Splash, settings, language and the write tests of the folders; a failed start
    // has shown why, and the program ends before anything below is made.
    TInitForm splash;
    splash.ShowSplash();
    if (!TStartupSequence(splash).RunStartup())
        return 0;

    RegisterStoredClasses();
    splash.ShowLoadingProgram();
    TBin bin;
    const std::unique_ptr<TMainForm> mainForm = TMainBaseForm::Create<TMainForm>(app.arguments().mid(1));
    splash.ShowLoadingAlmostDone();
    splash.HideSplash();
    Application().MainForm = mainForm.get();
    QObject::connect(&oneInstance, &TOneInstance::SecondInstanceStarted, mainForm.get(),
                     &TMainForm::OpenHandedOverFile);
    return Application().Run();
}
