#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace ZerTest {

// A virtual X server (Xvfb) of the test's own, for a process test that needs a real X
// server (what the offscreen platform cannot show: the desktop's opener, the stacking
// and activation of windows). The constructor starts it on a free display and waits
// until it takes connections; the destructor ends it. Xvfb is in scripts/packages.txt:
// a test fails, rather than skips, when it does not run:
//     const ZerTest::XServer server;
//     ASSERT_TRUE(server.Running()) << server.Problem().toStdString();
//     process.setProcessEnvironment(server.Environment(folders.Environment()));
class XServer
{
public:
    XServer();
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    bool Running() const { return !FDisplay.isEmpty(); }
    // ":<number>"; empty when the server does not run.
    QString Display() const { return FDisplay; }
    // Why the server does not run.
    QString Problem() const { return FProblem; }

    // The environment with the programs shown on this server: DISPLAY set to it and
    // Qt's platform the X server's (xcb).
    QProcessEnvironment Environment(QProcessEnvironment environment) const;

private:
    QProcess FServer;
    QString FDisplay;
    QString FProblem;
};

} // namespace ZerTest
