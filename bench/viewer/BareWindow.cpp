// The anchor of the start-up benchmarks: a program that shows a bare main window of
// the same size through the same message loop as the suite's programs, and reports it
// shown as they do. With the argument "text" the window shows a line of text, so that
// it loads the fonts as every real window does.
#include "platform/win/Application.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setObjectName(QStringLiteral("BareWindow"));
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(763, 535);
    if (app.arguments().contains(QStringLiteral("text")))
        window.setCentralWidget(new QLabel(QStringLiteral("Bare"), &window));
    Application().MainForm = &window;
    return Application().Run();
}
