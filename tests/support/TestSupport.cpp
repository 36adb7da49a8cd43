#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace ZerTest {

namespace {
std::unique_ptr<QTemporaryDir> &Home()
{
    static std::unique_ptr<QTemporaryDir> home;
    return home;
}
} // namespace

void IsolateUserFolders()
{
    Home() = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/zer-test-XXXXXX");
    const QString root = Home()->path();
    const char *names[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"};
    const char *folders[] = {"/config", "/data", "/cache", "/state"};
    qputenv("HOME", root.toLocal8Bit());
    for (int i = 0; i < 4; ++i) {
        QDir().mkpath(root + folders[i]);
        qputenv(names[i], (root + folders[i]).toLocal8Bit());
    }
    const QString runtime = root + "/runtime";
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

QString HomeFolder()
{
    return Home() ? Home()->path() : QString();
}

QString FixturePath(const QString &relative)
{
    QString root = qEnvironmentVariable("ZER_SOURCE_DIR");
    if (root.isEmpty())
        root = QStringLiteral(ZER_SOURCE_DIR);
    return root + "/tests/fixtures/" + relative;
}

QByteArray ReadWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << path.toStdString();
    return file.readAll();
}

void WriteWholeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

QString Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

bool WaitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

} // namespace ZerTest
