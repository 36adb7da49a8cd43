#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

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

    // Opens the help file at the topic of the context. The desktop has no viewer that
    // jumps to a topic, so the file is opened as a whole with the desktop's program for
    // it. False, and nothing opened, for context 0, without a help file, or when the
    // file does not exist or cannot be opened.
    bool HelpContext(int context) const;

    // Tells the program to end: the program body does not enter its message loop when
    // Terminated is set, and a loop that already runs ends.
    void Terminate();
    bool Terminated() const { return FTerminated; }

private:
    bool FTerminated = false;
};

// The process-wide application object.
TApplication &Application();
