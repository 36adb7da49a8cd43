#include "tests/support/TestSupport.h"
#include "tests/support/XServer.h"

#include "platform/win/ModalDialogs.h"

#include <QApplication>
#include <QDialog>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    ZerTest::IsolateUserFolders();
    // A test made with X_SERVER (zer_add_test) shows its windows on an X server of its own.
    std::unique_ptr<ZerTest::XServer> server;
    if (qEnvironmentVariableIsSet("ZER_TEST_X_SERVER")) {
        server = std::make_unique<ZerTest::XServer>();
        if (!server->Running()) {
            std::fprintf(stderr, "%s\n", qPrintable(server->Problem()));
            return 1;
        }
        qputenv("DISPLAY", server->Display().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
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
