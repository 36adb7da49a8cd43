// The Viewer's program body, in the order that every program of the suite follows (see
// workbench/startup/main.cpp): it carries the companions' revision of the core and
// has neither a single-instance guard nor a start-up of its own.
#include "core/support/ApplicationBinUnit.h"
#include "core/support/CoreRevision.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "platform/win/Application.h"
#include "viewer/forms/ViewerFormUnit.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Application().Title = QStringLiteral("Viewer");

    SetCoreRevision(TCoreRevision::Companion);

    RegisterStoredClasses();
    TApplicationBin bin;
    TViewerForm viewerForm;
    Application().MainForm = &viewerForm;
    return Application().Run();
}
