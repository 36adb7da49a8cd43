// The Viewer's program body, in the order that every program of the suite follows (see
// workbench/startup/main.cpp): it carries the companions' revision of the core and
// has neither a single-instance guard nor a start-up of its own.
#include "core/support/CoreRevision.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "platform/win/Application.h"
#include "platform/win/desktop/DesktopShell.h"
#include "viewer/base/BinUnit.h"
#include "viewer/forms/ViewerFormUnit.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Application().Title = QStringLiteral("Viewer");
    InstallDesktopShell();
    // The toolbar's pictures come from the desktop's icon theme; where it lacks one,
    // from this theme.
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));

    SetCoreRevision(TCoreRevision::Companion);

    RegisterStoredClasses();
    TBin bin;
    TViewerForm viewerForm(bin, QApplication::arguments().mid(1));
    Application().MainForm = &viewerForm;
    return Application().Run();
}
