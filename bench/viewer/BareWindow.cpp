// The anchor of the viewer's start-up benchmark: a program that shows a bare main
// window of the same size through the same message loop as the suite's programs, and
// reports it shown as they do.
#include "platform/win/Application.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setObjectName(QStringLiteral("BareWindow"));
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(763, 535);
    Application().MainForm = &window;
    return Application().Run();
}
