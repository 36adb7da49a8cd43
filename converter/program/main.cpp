// Recaster's program body, in the order that every program of the suite follows (see
// workbench/startup/main.cpp): it carries the companions' revision of the core and
// has neither a single-instance guard nor a start-up of its own.
#include "converter/conversion/ImportZER1x.h"
#include "converter/forms/ConvertFormUnit.h"
#include "core/support/ApplicationBinUnit.h"
#include "core/support/CoreRevision.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "platform/win/Application.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Application().Title = QStringLiteral("VMX");

    SetCoreRevision(TCoreRevision::Companion);

    RegisterStoredClasses();
    RegisterConversionClasses();
    TApplicationBin bin;
    TMainForm mainForm;
    Application().MainForm = &mainForm;
    return Application().Run();
}
