/*
 * Provides the application object: it runs handlers under a catch that passes errors to
 * OnException or an error box, ends the program, opens the help file, and runs the message loop.
 * For process tests, Run can use CloseWhenShown and TFirstPaintWatch to print the main form's name
 * and caption after its first paint, then quit.
 */
#include "platform/win/Application.h"

#include "platform/rtl/Exceptions.h"
#include "platform/win/MessageBoxes.h"
#include "platform/win/TestScript.h"
#include "platform/win/system/ShellOpen.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include <cstdio>

namespace {

void ReportShownAndClose(QWidget *form)
{
    if (form->isVisible()) {
        const QString line = QStringLiteral("shown %1: %2\n").arg(form->objectName(), form->windowTitle());
        // Flushed at once so a test reading the piped output sees the line before the process
        // ends.
        std::fputs(line.toLocal8Bit().constData(), stdout);
        std::fflush(stdout);
    }
    form->close();
    QCoreApplication::quit();
}

// Waits for the shown form's first paint: when the pass that paints the window is over,
// it is reported and closed. A form that is not shown is closed at once.
class TFirstPaintWatch : public QObject
{
public:
    // Parented to the form, so the watcher is destroyed with it.
    explicit TFirstPaintWatch(QWidget *form) : QObject(form), FForm(form) { form->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // FPainted makes later paint events do nothing.
        if (watched == FForm && event->type() == QEvent::Paint && !FPainted) {
            FPainted = true;
            // The zero-delay timer runs after control returns to the loop, once the paint pass is
            // over; because the form is its context, the call is dropped if the form is destroyed
            // first.
            QTimer::singleShot(0, FForm, [form = FForm] { ReportShownAndClose(form); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *FForm;
    bool FPainted = false;
};

void CloseWhenShown(QWidget *form)
{
    if (!form->isVisible()) {
        // A hidden form prints nothing; it is only closed, and the program quits.
        QTimer::singleShot(0, form, [form] { ReportShownAndClose(form); });
        return;
    }
    new TFirstPaintWatch(form);
}

} // namespace

void TApplication::HandleException(const std::exception &error)
{
    // EAbort is dropped before OnException can see it.
    if (dynamic_cast<const EAbort *>(&error))
        return;
    if (OnException) {
        OnException(error);
        return;
    }
    const auto *exception = dynamic_cast<const Exception *>(&error);
    // An Exception gives its Message; any other std::exception gives what(), decoded as UTF-8.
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
    // Runs after the handler returns or after a caught std::exception; any other thrown type
    // passes through and skips it.
    if (OnHandlerDone)
        OnHandlerDone();
}

void TApplication::Terminate()
{
    FTerminated = true;
    // Outside a running loop exit has no effect, so the flag is what makes a later Run return 0.
    QCoreApplication::exit(0);
}

int TApplication::Run()
{
    if (FTerminated)
        return 0;
    if (MainForm && ShowMainForm)
        MainForm->show();
    // This comes after show so CloseWhenShown sees the form as visible; with ShowMainForm cleared,
    // the form is closed at once.
    if (MainForm && qEnvironmentVariableIsSet("ZER_CLOSE_WHEN_SHOWN"))
        CloseWhenShown(MainForm);
    if (MainForm && qEnvironmentVariableIsSet("ZER_TEST_SCRIPT"))
        RunTestScript(MainForm, qEnvironmentVariable("ZER_TEST_SCRIPT"));
    return QCoreApplication::exec();
}

bool TApplication::HelpContext(int context) const
{
    // Apart from this zero check the context is not used, so every nonzero context opens the same
    // file.
    if (context == 0 || HelpFile.isEmpty() || !QFileInfo(HelpFile).isFile())
        return false;
    return ShellOpen(QUrl::fromLocalFile(HelpFile));
}

TApplication &Application()
{
    static TApplication application;
    return application;
}
