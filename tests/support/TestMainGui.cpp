#include "tests/support/TestSupport.h"

#include "platform/win/ModalDialogs.h"

#include <QApplication>
#include <QDialog>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    ZerTest::IsolateUserFolders();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // No test waits for a user: a modal dialog that the test does not answer
    // (ZerTest::DialogAnswers) fails it and is cancelled.
    SetModalDialogFunction([](QDialog &dialog) {
        ADD_FAILURE() << "unanswered modal dialog " << dialog.metaObject()->className() << " \""
                      << dialog.windowTitle().toStdString() << "\"";
        return int(QDialog::Rejected);
    });
    return RUN_ALL_TESTS();
}
