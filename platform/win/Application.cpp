#include "platform/win/Application.h"

#include "platform/win/system/ShellOpen.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

void TApplication::Terminate()
{
    FTerminated = true;
    QCoreApplication::exit(0);
}

bool TApplication::HelpContext(int context) const
{
    if (context == 0 || HelpFile.isEmpty() || !QFileInfo(HelpFile).isFile())
        return false;
    return ShellOpen(QUrl::fromLocalFile(HelpFile));
}

TApplication &Application()
{
    static TApplication application;
    return application;
}
