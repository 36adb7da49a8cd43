// The anchor of the start-up benchmark: the smallest Qt window program that shows a
// line of text (so that it loads the fonts as every real window does), shown and closed
// through the same message loop as the suite's programs.
#include "platform/win/Application.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setObjectName(QStringLiteral("BareWindow"));
    window.setCentralWidget(new QLabel(QStringLiteral("Hello"), &window));
    window.resize(778, 538);
    Application().MainForm = &window;
    return Application().Run();
}
