#include "platform/win/desktop/DesktopShell.h"

#include "platform/win/system/ShellOpen.h"

#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

#include <unistd.h>

namespace {

// The opener of the address, not yet started: xdg-open in a session of its own, as the
// desktop starts a program, with the program's output and no input.
std::unique_ptr<QProcess> Opener(const QString &program, const QUrl &url)
{
    auto opener = std::make_unique<QProcess>();
    opener->setProgram(program);
    opener->setArguments({QString::fromLatin1(url.toEncoded())});
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setChildProcessModifier([] { ::setsid(); });
    return opener;
}

// The openers still running when their wait ended, each until it ends. The holder is never
// destroyed: destroying a running QProcess kills it, which could stop the program it
// started.
QObject *RunningOpeners()
{
    static QObject *const openers = new QObject;
    return openers;
}

// Runs the window's events until the opener ends or the patience has passed.
void WaitForOpener(QProcess &opener, std::chrono::milliseconds patience)
{
    QEventLoop loop;
    QObject::connect(&opener, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&opener, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(patience, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

bool OpenWithDesktopOpener(const QUrl &url, std::chrono::milliseconds patience)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty())
        return false;
    std::unique_ptr<QProcess> opener = Opener(program, url);
    opener->start();
    if (opener->state() != QProcess::NotRunning)
        WaitForOpener(*opener, patience);
    if (opener->error() == QProcess::FailedToStart)
        return false;
    if (opener->state() == QProcess::NotRunning)
        return opener->exitStatus() == QProcess::NormalExit && opener->exitCode() == 0;
    QProcess *running = opener.release();
    running->setParent(RunningOpeners());
    QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
    return true;
}

void InstallDesktopShell(std::function<void(const QUrl &url)> reportFailure)
{
    SetShellOpenHandler([reportFailure = std::move(reportFailure)](const QUrl &url) {
        if (OpenWithDesktopOpener(url))
            return true;
        if (reportFailure)
            reportFailure(url);
        return false;
    });
}
