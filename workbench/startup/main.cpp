// ZERProg: the program body (kit/program) with the main program's parts.
#include "core/bin/BinUnit.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "workbench/mainwindow/MainFormUnit.h"
#include "kit/program/ProgramBody.h"
#include "workbench/startup/initform/InitFormUnit.h"

int main(int argc, char *argv[])
{
    TProgramParts parts;
    parts.Title = QStringLiteral("ZER-Program");
    parts.Revision = TCoreRevision::MainProgram;
    parts.SingleInstance = true;
    // The window handed in is cast to TMainForm without a check; that holds because MainWindow
    // below creates a TMainForm, so both lambdas must change together.
    parts.HandOver = [](QWidget &window, const QStringList &arguments, const QString &folder) {
        static_cast<TMainForm &>(window).OpenHandedOverFile(arguments, folder);
    };
    // Each call makes a new TZERProgStartup, which owns the splash form and runs the start-up
    // sequence under it.
    parts.Startup = [] { return std::make_unique<TZERProgStartup>(); };
    parts.RegisterClasses = [] { RegisterStoredClasses(); };
    parts.DataModule = [] { return std::make_unique<TBin>(); };
    parts.MainWindow = [](QObject &, const QStringList &parameters) {
        return TMainBaseForm::Create<TMainForm>(parameters);
    };
    // The program body's result becomes the process's exit code.
    return RunProgramBody(argc, argv, parts);
}
