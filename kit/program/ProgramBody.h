#pragma once

#include "core/support/CoreRevision.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QUrl;

// The start-up of a program that has one (ZERProg's splash, settings, language and
// folder checks), told by the program body how far it has come.
class TProgramStartup
{
public:
    virtual ~TProgramStartup() = default;
    // False when the start failed; the start-up has shown why.
    virtual bool Run() = 0;
    // The stored classes, the data module and the main window are being made.
    virtual void LoadingProgram() {}
    // The main window is made; the message loop starts next.
    virtual void MainWindowMade() {}
};

// What makes one program of the suite different from the others, as data for
// RunProgramBody.
struct TProgramParts
{
    // Application().Title: the name in captions and in the names derived from it.
    QString Title;
    TCoreRevision Revision = TCoreRevision::MainProgram;
    // With a single-instance guard, a second copy hands its command line to the first
    // copy (HandOver, on the first copy's main window) and ends.
    bool SingleInstance = false;
    std::function<void(QWidget &mainWindow, const QStringList &arguments, const QString &workingFolder)> HandOver;
    // Where the program has one.
    std::function<std::unique_ptr<TProgramStartup>()> Startup;
    // RegisterStoredClasses() and the program's own classes.
    std::function<void()> RegisterClasses;
    std::function<std::unique_ptr<QObject>()> DataModule;
    // The main window for the data module and the command line (the program's name left
    // out).
    std::function<std::unique_ptr<QWidget>(QObject &dataModule, const QStringList &parameters)> MainWindow;
};

// The body of every program's main(), in the one order of the suite:
//  1. the QApplication, the title, and what every program needs from the desktop: the
//     desktop's opener for documents, folders, mail and web addresses (a failed open is
//     reported to the user), the icon theme's fallback, the data module's error box,
//     the reasons of failed file operations in the user's language
//     (InstallSysErrorTexts), and for process tests the test script's answers
//     (platform/win/TestScript.h);
//  2. the core revision, before any core object exists;
//  3. the single-instance guard, where the program has one;
//  4. the start-up, where the program has one (a failed start ends the program here);
//  5. the stored classes, 6. the data module, 7. the main window (Application().MainForm);
//  8. the message loop (Application().Run()).
// An error that escapes any step is shown under the title. Returns the exit code: that
// of the message loop, 0 for a second copy that handed its command line over, 1 for a
// start that failed.
int RunProgramBody(int &argc, char **argv, const TProgramParts &parts);

// Tells the user that no program could open the file or address (the desktop's opener
// failed), in the language of the main window's translator, or without a main window in
// that of the base text level.
void ReportFailedOpen(const QUrl &url);

// The error box of the programs' dialogs, which the program body installs as the core's
// (core/support/ErrorBox.h).
void InstallDialogErrorBox();
