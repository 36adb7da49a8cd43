#include "platform/win/desktop/DesktopShell.h"

#include "platform/win/system/ShellOpen.h"

#include <QDesktopServices>

void InstallDesktopShell(std::function<void(const QUrl &url)> reportFailure)
{
    SetShellOpenHandler([reportFailure = std::move(reportFailure)](const QUrl &url) {
        if (QDesktopServices::openUrl(url))
            return true;
        if (reportFailure)
            reportFailure(url);
        return false;
    });
}
