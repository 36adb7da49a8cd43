#include "tests/support/XServer.h"

#include <QDeadlineTimer>
#include <QStandardPaths>

namespace ZerTest {

namespace {

constexpr int StartTimeoutMs = 30000;

} // namespace

XServer::XServer()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) {
        FProblem = QStringLiteral("Xvfb is not installed (Debian package xvfb, scripts/packages.txt)");
        return;
    }
    // -displayfd: the server picks a free display and writes its number once it takes
    // connections.
    FServer.start(program,
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                   QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!FServer.waitForStarted(StartTimeoutMs)) {
        FProblem = QStringLiteral("Xvfb did not start: ") + FServer.errorString();
        return;
    }
    QByteArray output;
    const QDeadlineTimer deadline(StartTimeoutMs);
    while (!output.contains('\n') && FServer.state() == QProcess::Running && !deadline.hasExpired()) {
        FServer.waitForReadyRead(100);
        output += FServer.readAllStandardOutput();
    }
    bool number = false;
    const int display = output.trimmed().toInt(&number);
    if (!number) {
        FProblem = QStringLiteral("Xvfb gave no display: ") + QString::fromLocal8Bit(FServer.readAllStandardError());
        return;
    }
    FDisplay = QStringLiteral(":%1").arg(display);
}

XServer::~XServer()
{
    if (FServer.state() == QProcess::NotRunning)
        return;
    FServer.terminate();
    if (!FServer.waitForFinished(10000)) {
        FServer.kill();
        FServer.waitForFinished();
    }
}

QProcessEnvironment XServer::Environment(QProcessEnvironment environment) const
{
    environment.insert(QStringLiteral("DISPLAY"), FDisplay);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Under the address sanitizer the X platform's own libraries are not ours to check:
    // libxkbcommon-x11 hands strndup a buffer without a closing NUL (reported as an
    // overflow by the strict string checks) and libdbus leaves memory at exit. A program
    // on the X server runs without those two checks (the last setting counts); the
    // offscreen tests check our own code with them.
    QString sanitizerOptions = environment.value(QStringLiteral("ASAN_OPTIONS"));
    if (!sanitizerOptions.isEmpty())
        sanitizerOptions += u':';
    environment.insert(QStringLiteral("ASAN_OPTIONS"), sanitizerOptions + QStringLiteral("strict_string_checks=0:detect_leaks=0"));
    return environment;
}

} // namespace ZerTest
