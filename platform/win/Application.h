#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>

// What the programs' components ask of the component library's application object
// beyond Qt's own application: the program's title, its main form, its help file,
// whether the main form is shown when the message loop starts, and whether a component
// told the program to end before (or while) its loop runs.
class TApplication
{
public:
    // The program's name in captions and in the names derived from it ("ZER-Program").
    QString Title;
    QPointer<QWidget> MainForm;
    // The program's help file, opened by the help commands.
    QString HelpFile;
    bool ShowMainForm = true;

    // What becomes of an error that an event handler of a control let through:
    // OnException when assigned, else the message in an error box under the title.
    // EAbort, the silent exception, is dropped.
    std::function<void(const std::exception &error)> OnException;
    void HandleException(const std::exception &error);
    // Runs the handler of a command or an event; an error it raises goes to
    // HandleException, and the program goes on. Then OnHandlerDone, where assigned: the
    // program body tells there what the handler's saves noted for the user (files saved
    // whose folder could not be synced).
    void Guarded(const std::function<void()> &handler);
    std::function<void()> OnHandlerDone;

    // Opens the help file at the topic of the context. The desktop has no viewer that
    // jumps to a topic, so the file is opened as a whole with the desktop's program for
    // it. False, and nothing opened, for context 0, without a help file, or when the
    // file does not exist or cannot be opened.
    bool HelpContext(int context) const;

    // Tells the program to end: the program body does not enter its message loop when
    // Terminated is set, and a loop that already runs ends.
    void Terminate();
    bool Terminated() const { return FTerminated; }

    // The message loop of the program body: returns at once when the program was told
    // to terminate; otherwise shows the main form (unless ShowMainForm was cleared) and
    // runs until the main form closes. Returns the process's exit code.
    //
    // For the tests that start a program as a process: with the environment variable
    // ZER_CLOSE_WHEN_SHOWN set, the loop writes "shown <objectName>: <caption>" to
    // standard output as soon as the shown main form has been painted once, then
    // closes the main form and ends. With ZER_TEST_SCRIPT set, it runs that script's lines once
    // the main form is shown (platform/win/TestScript.h).
    int Run();

private:
    bool FTerminated = false;
};

// The process-wide application object.
TApplication &Application();
