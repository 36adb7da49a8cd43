#include "platform/win/Application.h"

#include "platform/rtl/Exceptions.h"
#include "platform/win/MessageBoxes.h"
#include "platform/win/TestScript.h"
#include "platform/win/system/ShellOpen.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include <cstdio>

namespace {

void CloseWhenShown(QWidget *form)
{
    QTimer::singleShot(0, form, [form] {
        if (form->isVisible()) {
            const QString line = QStringLiteral("shown %1: %2\n").arg(form->objectName(), form->windowTitle());
            std::fputs(line.toLocal8Bit().constData(), stdout);
            std::fflush(stdout);
        }
        form->close();
        QCoreApplication::quit();
    });
}

} // namespace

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
    StandardMessageBox(QMessageBox::Critical, Title, message);
}

void TApplication::Guarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        HandleException(error);
    }
}

void TApplication::Terminate()
{
    FTerminated = true;
    QCoreApplication::exit(0);
}

int TApplication::Run()
{
    if (FTerminated)
        return 0;
    if (MainForm && ShowMainForm)
        MainForm->show();
    if (MainForm && qEnvironmentVariableIsSet("ZER_CLOSE_WHEN_SHOWN"))
        CloseWhenShown(MainForm);
    if (MainForm && qEnvironmentVariableIsSet("ZER_TEST_SCRIPT"))
        RunTestScript(MainForm, qEnvironmentVariable("ZER_TEST_SCRIPT"));
    return QCoreApplication::exec();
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
