#pragma once

#include <QString>

class QWidget;

// For the tests that start a program as a process: with the environment variable
// ZER_TEST_SCRIPT naming a file, the program's message loop runs the file's lines once
// the main form is shown, one line a turn of the loop, and writes "ran <line>" to
// standard output after each. A line is one of
//   answer <modal result>        the next modal dialog closes with that result (6 Yes,
//                                7 No, 1 OK, 2 Cancel) without being shown
//   show-answer <modal result>   the same, after the dialog was shown until the window
//                                system made it the active window (at most 10 s)
//   dialog-type <objectName> <text>   the next modal dialog's edit box of that name gets
//                                the text before the dialog is answered
//   file <path>                  the next file dialog gives that file
//   type <objectName> <text>     the main form's edit box of that name gets the text
//   trigger <objectName>         the main form's command of that name runs
//   focus <objectName>           the main form's widget of that name gets the focus
//   wait-title <text>            waits until the main form's caption holds the text
//   close                        closes the main form
// A modal dialog without an answer is cancelled, and "unanswered <caption>" written to
// standard error; so is a line that cannot be run.
void RunTestScript(QWidget *mainForm, const QString &fileName);
