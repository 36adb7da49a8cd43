/*
 * Tests the beep and confirmation helpers by putting recording functions in place of the beep and
 * the box. ConfirmBox plays the question beep first and then asks the box function with the
 * caption, the text and the help context, and returns its answer. A separate widget test replaces
 * the modal runner, so it can inspect the real QMessageBox that ConfirmBox builds and press one of
 * its buttons.
 */
#include "platform/win/MessageBoxes.h"
#include "platform/win/ModalDialogs.h"

#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Puts recording functions in place of the beep and the box for the test's lifetime.
class MessageBoxesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each setter returns the function it replaced. TearDown restores both, so no other test
        // sees these recorders.
        FSavedBeep = SetMessageBeepFunction([this](TMessageBeepType type) {
            Log << (type == TMessageBeepType::Question ? "question beep" : "error beep");
        });
        FSavedBox = SetConfirmBoxFunction([this](const QString &caption, const QString &text, int helpContext) {
            Log << QStringLiteral("box %1|%2|%3").arg(caption, text).arg(helpContext);
            // Answer is read at each call, so a test can change it between two ConfirmBox calls.
            return Answer;
        });
    }
    void TearDown() override
    {
        SetMessageBeepFunction(FSavedBeep);
        SetConfirmBoxFunction(FSavedBox);
    }

    QStringList Log;
    bool Answer = true;

private:
    TMessageBeepFunction FSavedBeep;
    TConfirmBoxFunction FSavedBox;
};

TEST_F(MessageBoxesTest, BeepsOfTheQuestionAndTheErrorIcon)
{
    QuestionBeep();
    ErrorBeep();
    MessageBeep(TMessageBeepType::Error);
    // MessageBeep with the Error type logs the same entry as ErrorBeep.
    EXPECT_EQ(Log, QStringList({"question beep", "error beep", "error beep"}));
}

TEST_F(MessageBoxesTest, TheConfirmationBoxPlaysTheQuestionBeepAndAnswersOk)
{
    EXPECT_TRUE(ConfirmBox("Overwrite", "One or more target files exists. Overwrite all?", 2010));
    Answer = false;
    EXPECT_FALSE(ConfirmBox("Save", "Save the file?", 0));
    // For each call the beep is logged before the box, and the help context arrives unchanged as a
    // number.
    EXPECT_EQ(Log, QStringList({"question beep", "box Overwrite|One or more target files exists. Overwrite all?|2010",
                                "question beep", "box Save|Save the file?|0"}));
}

// The box the user sees: a question with OK and Cancel, OK the default; the test
// presses a button of the box that ShowModalDialog is given.
TEST(ConfirmBoxWidget, OkAndCancel)
{
    // A silent beep function is installed for the whole loop and restored at its end.
    const TMessageBeepFunction savedBeep = SetMessageBeepFunction([](TMessageBeepType) {});
    for (const QMessageBox::StandardButton pressed : {QMessageBox::Ok, QMessageBox::Cancel}) {
        SCOPED_TRACE(int(pressed));
        QString caption;
        QString text;
        QMessageBox::StandardButtons buttons;
        // The replacement gets the dialog in place of a running event loop. Anything that is not a
        // QMessageBox fails the test and counts as Rejected.
        const TModalDialogFunction savedDialog = SetModalDialogFunction([&](QDialog &dialog) {
            auto *box = qobject_cast<QMessageBox *>(&dialog);
            if (!box) {
                ADD_FAILURE() << "not a message box";
                return int(QDialog::Rejected);
            }
            caption = box->windowTitle();
            text = box->text();
            buttons = box->standardButtons();
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Ok));
            // The click sets the box's result, and that result is returned as the dialog's result.
            // The OK case must yield true and the Cancel case false.
            box->button(pressed)->click();
            return box->result();
        });
        const bool answer = ConfirmBox("Caption", "Really?", 5);
        // Each pass installs a new function that captures that pass's locals, so the old runner is
        // restored inside the loop.
        SetModalDialogFunction(savedDialog);
        EXPECT_EQ(answer, pressed == QMessageBox::Ok);
        EXPECT_EQ(caption, "Caption");
        EXPECT_EQ(text, "Really?");
        EXPECT_EQ(buttons, QMessageBox::Ok | QMessageBox::Cancel);
    }
    SetMessageBeepFunction(savedBeep);
}

} // namespace
