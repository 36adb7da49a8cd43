#pragma once

#include <QString>

class QWidget;

// For the tests that start a program as a process: with the environment variable
// ZER_TEST_SCRIPT naming a file, the program answers its dialogs from the file's answers
// from its start (the program body starts the script), and its message loop runs the
// file's commands once the main form is shown, one line a turn of the loop, writing
// "ran <line>" to standard output after each. A line is one of
//   answer <modal result>        the next modal dialog, also one of the start-up, closes
//                                with that result (6 Yes, 7 No, 1 OK, 2 Cancel) without
//                                being shown
//   show-answer <modal result>   the same, after the dialog was shown until the window
//                                system made it the active window (at most 10 s)
//   dialog-type <objectName> <text>   the next modal dialog's edit box of that name gets
//                                the text before the dialog is answered
//   file <path>                  the next file dialog gives that file
//   qt-file-dialog               the next file dialog is Qt's own, which is a modal dialog
//                                as any other: it is written and answered as below
//   type <objectName> <text>     the main form's edit box of that name gets the text, or
//                                its memo of that name the text typed at the cursor
//   trigger <objectName>         the main form's command of that name runs
//   click <objectName>           clicks the main form's widget of that name (left mouse
//                                button, at its centre)
//   show <objectName>            writes "show <objectName>: <text>" with what the main
//                                form's widget of that name shows (an edit box's, a
//                                label's, a button's text, a combo box's current item, the
//                                lines of a memo or the items of a list joined by '|'), or
//                                the toolbar button of its command of that name
//   scroll-end <objectName>      scrolls the main form's text view of that name to its end
//                                (its vertical scroll bar to its maximum)
//   show-range <objectName>      writes "show-range <objectName>: <maximum> of <extent>"
//                                with the text view's vertical scroll bar's maximum and how
//                                far its laid-out content reaches below the view, once the
//                                two agree or after 10 s
//   show-scroll <objectName>     writes "show-scroll <objectName>: <value> of <maximum>,
//                                top <position>" with the text view's vertical scroll bar's
//                                value and maximum and the text position shown at its top
//   grab <file>                  saves a picture of the main form as a PNG file
//   wait-title <text>            waits until the main form's caption holds the text
//   close                        closes the main form
// Each modal dialog writes "dialog <caption>: <its labels' texts joined by '|'>" to
// standard output. A modal dialog without an answer is cancelled, and
// "unanswered <caption>" written to standard error; so is a line that cannot be run.
void StartTestScript(const QString &fileName);
// Runs the commands of the script (started here, unless the program body has started it).
void RunTestScript(QWidget *mainForm, const QString &fileName);
