#pragma once

#include "core/support/LanguageUnit.h"

#include "platform/win/ModalDialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <variant>

class QDialog;

namespace ZerTest {

// A modal dialog as the user saw it, and how it was answered.
struct ShownDialog
{
    QString Kind;       // the dialog's class: "TQuestionDlg", "TTextDlg", "TLanguageDlg" ...
    QString Caption;    // the window title
    QString Text;       // the message (MessageLabel, or a message box's text)
    QString FileName;   // the file name of a file dialog (FilenameLabel)
    QStringList Buttons; // the captions of the buttons that answer it, left to right
    QString DefaultButton; // the caption of the one that Return presses
    int HelpContext = 0;
    TLanguageType Language = ltNone; // the dialog's language when it was shown
    int Answer = mrNone; // the modal result it returned
};

// Answers the modal dialogs that the code under test shows, in order, without a real
// modal loop: each dialog is shown (so it is laid out, and plays its sound, as for the
// user), recorded, answered and closed. While it lives it replaces the function of
// ShowModalDialog; it puts the previous one back when it goes.
//
//   ZerTest::DialogAnswers answers;
//   answers.SetNextAnswer(mrNo);                    // the button the user presses
//   answers.SetNextAnswer([](QDialog &dialog) {     // or drive the dialog yourself
//       dialog.findChild<QLineEdit *>("Edit")->setText("Oslo");
//       return mrOk;
//   });
//   ... the code under test ...
//   EXPECT_EQ(answers.Shown().at(0).Text, "Save data before exiting?");
//
// A modal result presses the visible, enabled button that gives it (the buttons of the
// family's dialogs carry their "ModalResult"; a message box's OK, Cancel, Yes and No
// stand for mrOk, mrCancel, mrYes and mrNo); mrCancel without such a button closes
// the window. A dialog with a single button
// needs no answer: that button is pressed. Any other dialog without an answer, or an
// answer that no button gives, fails the test and is cancelled. An action gets the
// shown dialog and returns the modal result; when it closed the dialog itself (by a
// click), the dialog's own result counts.
class DialogAnswers
{
public:
    using Action = std::function<int(QDialog &dialog)>;

    DialogAnswers();
    ~DialogAnswers();
    DialogAnswers(const DialogAnswers &) = delete;
    DialogAnswers &operator=(const DialogAnswers &) = delete;

    void SetNextAnswer(int modalResult);
    void SetNextAnswer(Action action);

    const QList<ShownDialog> &Shown() const { return FShown; }
    // The last dialog shown; fails the test when none was.
    ShownDialog Last() const;
    // Answers queued but not used yet.
    int Pending() const { return int(FAnswers.size()); }

private:
    int Answer(QDialog &dialog);

    QList<std::variant<int, Action>> FAnswers;
    QList<ShownDialog> FShown;
    TModalDialogFunction FSaved;
};

// Presses the visible, enabled button of the shown dialog that gives the modal result,
// as DialogAnswers does for a queued modal result; for an action that looks at the
// dialog first. Returns the result (mrCancel, and a test failure, when no button
// gives it).
int PressButton(QDialog &dialog, int modalResult);

} // namespace ZerTest
