// A small program guarded by TOneInstance, started by the tests as another copy.
//   OneInstanceProbe <title> check [arguments...]  runs the check; 0 as first copy,
//                                                 3 when it ended as a later copy
//   OneInstanceProbe <title> crash                 as first copy, ends at once without
//                                                 releasing anything (4)
//   OneInstanceProbe <title> hold                  as first copy, prints "ready" and waits
//                                                 for one later copy (0) or the end of its
//                                                 standard input (5)
// Every message of a later copy is printed as "argument:" lines and a "directory:" line.
#include "platform/win/Application.h"
#include "platform/win/OneInstance.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTextStream>

#include <cstdlib>

#include <unistd.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 3)
        return 2;
    Application().Title = arguments[1];
    const QString mode = arguments[2];

    QTextStream out(stdout);
    TOneInstance guard;
    QObject::connect(&guard, &TOneInstance::SecondInstanceStarted,
                     [&](const QStringList &received, const QString &directory) {
                         for (const QString &argument : received)
                             out << "argument:" << argument << '\n';
                         out << "directory:" << directory << '\n';
                         out.flush();
                         app.exit(0);
                     });
    guard.Loaded();
    if (Application().Terminated())
        return 3;
    if (mode == QLatin1String("crash"))
        std::_Exit(4);
    if (mode != QLatin1String("hold"))
        return 0;
    out << "ready\n";
    out.flush();
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[64];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            app.exit(5);
        }
    });
    return app.exec();
}
