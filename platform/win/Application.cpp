#include "platform/win/Application.h"

#include <QCoreApplication>

void TApplication::Terminate()
{
    FTerminated = true;
    QCoreApplication::exit(0);
}

TApplication &Application()
{
    static TApplication application;
    return application;
}
