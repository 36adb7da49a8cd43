// Recaster's program body, in the order that every program of the suite follows (see
// workbench/startup/main.cpp): it carries the companions' revision of the core and
// has neither a single-instance guard nor a start-up of its own.
#include "converter/base/BinUnit.h"
#include "converter/conversion/ImportZER1x.h"
#include "converter/forms/ConvertFormUnit.h"
#include "converter/forms/Extensions.h"
#include "core/support/CoreRevision.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "platform/win/Application.h"
#include "platform/win/desktop/DesktopShell.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Application().Title = QStringLiteral("VMX");
    InstallDesktopShell();
    // The toolbar's pictures come from the desktop's icon theme; where it lacks one,
    // from this theme.
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));

    SetCoreRevision(TCoreRevision::Companion);

    RegisterStoredClasses();
    RegisterConversionClasses();
    RegisterExtensionClasses();
    TBin bin;
    // The about box is made by the main window, which owns it.
    TMainForm mainForm(bin, QApplication::arguments().mid(1));
    Application().MainForm = &mainForm;
    return Application().Run();
}
