#include "platform/win/Application.h"

#include "platform/rtl/Exceptions.h"

#include <QCoreApplication>
#include <QMessageBox>

void TApplication::HandleException(const std::exception &error)
{
    if (dynamic_cast<const EAbort *>(&error))
        return;
    if (OnException) {
        OnException(error);
        return;
    }
    const auto *exception = dynamic_cast<const Exception *>(&error);
    const QString message = exception ? exception->Message() : QString::fromUtf8(error.what());
    QMessageBox::critical(MainForm, Title, message);
}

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
