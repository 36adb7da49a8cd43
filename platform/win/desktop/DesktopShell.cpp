#include "platform/win/desktop/DesktopShell.h"

#include "platform/win/system/ShellOpen.h"

#include <QDesktopServices>

void InstallDesktopShell()
{
    SetShellOpenHandler([](const QUrl &url) { return QDesktopServices::openUrl(url); });
}
