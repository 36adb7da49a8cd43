/*
 * Tests TOneInstance across processes. Copies started under one application title share a lock
 * file named from that title: the first copy to call Loaded holds it. A later copy sends its
 * arguments and working directory to the first copy and marks itself Terminated. Copies of the
 * probe program play either the first or the later copy against this test process. Each test uses
 * its own title, and TOneInstance::MessageBox is swapped for a recorder that is restored in
 * TearDown.
 */
#include "platform/win/Application.h"
#include "platform/win/OneInstance.h"

#include "tests/support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct MessageBoxCall
{
    QString Caption;
    QString Text;
};

class OneInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Resets the global application object so Terminated, ShowMainForm and MainForm from an
        // earlier test do not carry over.
        Application() = TApplication();
        // A title of its own per test, so that tests in one process do not meet.
        Title = QStringLiteral("ZER-Test-")
                + QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        Application().Title = Title;
        TOneInstance::MessageBox = [this](const QString &caption, const QString &text) {
            Boxes.push_back({caption, text});
        };
    }

    // SavedMessageBox was taken when the fixture was built, before SetUp replaced MessageBox.
    void TearDown() override { TOneInstance::MessageBox = SavedMessageBox; }

    std::unique_ptr<QProcess> StartProbe(const QString &title, const QStringList &arguments,
                                         const QString &workingDirectory = QString())
    {
        auto probe = std::make_unique<QProcess>();
        probe->setProgram(QStringLiteral(ZER_ONEINSTANCE_PROBE));
        // The probe expects the title as its first argument and the mode as its second.
        probe->setArguments(QStringList{title} + arguments);
        if (!workingDirectory.isEmpty())
            probe->setWorkingDirectory(workingDirectory);
        probe->start();
        EXPECT_TRUE(probe->waitForStarted()) << probe->errorString().toStdString();
        return probe;
    }

    // Runs a probe to its end while this process keeps serving its own events.
    int RunProbe(const QString &title, const QStringList &arguments,
                 const QString &workingDirectory = QString())
    {
        auto probe = StartProbe(title, arguments, workingDirectory);
        EXPECT_TRUE(ZerTest::WaitUntil([&] { return probe->state() == QProcess::NotRunning; }, 60000));
        // The probe's crash mode ends through _Exit(4), which still counts as a normal exit with
        // code 4.
        EXPECT_EQ(probe->exitStatus(), QProcess::NormalExit);
        return probe->exitCode();
    }

    // A probe that holds the first copy of the title until a later copy reports or its
    // standard input is closed.
    std::unique_ptr<QProcess> HoldingProbe()
    {
        auto probe = StartProbe(Title, {QStringLiteral("hold")});
        // The probe prints "ready" only after its Loaded found no other copy, so once the line is
        // read the probe holds the title.
        EXPECT_TRUE(probe->waitForReadyRead(60000));
        EXPECT_EQ(probe->readLine(), QByteArray("ready\n"));
        return probe;
    }

    static QString ProbeOutput(QProcess &probe)
    {
        // A holding probe ends by itself: with 0 after a later copy's message, or with 5 once its
        // standard input is closed.
        EXPECT_TRUE(probe.waitForFinished(60000));
        return QString::fromUtf8(probe.readAllStandardOutput());
    }

    QString Title;
    std::vector<MessageBoxCall> Boxes;
    TOneInstance::TMessageBoxFunction SavedMessageBox = TOneInstance::MessageBox;
};

TEST_F(OneInstanceTest, InstanceNamesComeFromTheTitle)
{
    // The folder is taken from the computed name itself; the last line of the test then checks it
    // is "runtime" in the test home folder.
    const QString folder = QFileInfo(TOneInstance::InstanceFileName(Title, "Default")).path();
    EXPECT_EQ(TOneInstance::InstanceFileName("ZER-Program", "Default"),
              folder + "/ZER-Program.OneInstance.Default.lock");
    EXPECT_EQ(TOneInstance::InstanceFileName("ZER-Program", "CriticalSection"),
              folder + "/ZER-Program.OneInstance.CriticalSection.lock");
    // Each of '/', ' ', ':' and the non-ASCII letter becomes '_', and a suffix after '-' is added
    // before ".OneInstance".
    EXPECT_EQ(TOneInstance::InstanceFileName("Zer/Prog ram:Ø", "Default"),
              folder + "/Zer_Prog_ram__-94066dec.OneInstance.Default.lock");
    // Titles of 61 characters that differ only in their last character still give different names.
    const QString longTitle(60, u'Z');
    EXPECT_NE(TOneInstance::InstanceFileName(longTitle + "1", "Default"),
              TOneInstance::InstanceFileName(longTitle + "2", "Default"));
    EXPECT_EQ(folder, QDir(ZerTest::HomeFolder()).filePath("runtime"));
}

TEST_F(OneInstanceTest, LaterCopyEndsAndHandsItsCommandLineToTheFirst)
{
    // A minimised main form lets the test see that a later copy's message brings it back (checked
    // further down).
    QWidget mainForm;
    mainForm.showMinimized();
    Application().MainForm = &mainForm;
    TOneInstance guard;
    QStringList receivedArguments;
    QString receivedDirectory;
    int messages = 0;
    QObject::connect(&guard, &TOneInstance::SecondInstanceStarted,
                     [&](const QStringList &arguments, const QString &directory) {
                         ++messages;
                         receivedArguments = arguments;
                         receivedDirectory = directory;
                     });
    // No other copy holds the title, so this process stays running and keeps ShowMainForm.
    guard.Loaded();
    EXPECT_FALSE(Application().Terminated());
    EXPECT_TRUE(Application().ShowMainForm);
    // Checking again in the copy that holds the guard finds no other copy.
    EXPECT_FALSE(TOneInstance().IsRunning());

    QTemporaryDir workingDirectory;
    // A space, a non-ASCII letter, an option-like argument and an empty argument, each of which
    // must arrive unchanged.
    const QStringList arguments{"check", "Protokoll Ø 1.zer", "--x", ""};
    // 3 is the probe's code for a later copy: its Loaded found this process's guard.
    EXPECT_EQ(RunProbe(Title, arguments, workingDirectory.path()), 3);
    // WaitUntil keeps this process's events running, so the guard can handle the incoming message.
    ASSERT_TRUE(ZerTest::WaitUntil([&] { return messages == 1; }));
    // The received list is the probe's arguments after its program name, so the title comes before
    // these arguments.
    EXPECT_EQ(receivedArguments, QStringList{Title} + arguments);
    EXPECT_EQ(QFileInfo(receivedDirectory).canonicalFilePath(),
              QFileInfo(workingDirectory.path()).canonicalFilePath());
    EXPECT_FALSE(mainForm.isMinimized());
    EXPECT_TRUE(Boxes.empty());

    // Another program's title is not guarded by this copy.
    EXPECT_EQ(RunProbe(Title + "-Other", {"check"}), 0);
    // Under the other title the probe is a first copy and ends with 0, so no second message
    // reaches this guard.
    EXPECT_EQ(messages, 1);
}

TEST_F(OneInstanceTest, StaleLockOfACrashedCopyIsTakenOver)
{
    EXPECT_EQ(RunProbe(Title, {"crash"}), 4);
    const QString lockName = TOneInstance::InstanceFileName(Title, "Default");
    ASSERT_TRUE(QFileInfo::exists(lockName));
    // chopped(5) drops ".lock" to give the socket's path next to the lock.
    ASSERT_TRUE(QFileInfo::exists(lockName.chopped(5))); // the socket it left

    TOneInstance guard;
    int messages = 0;
    QObject::connect(&guard, &TOneInstance::SecondInstanceStarted, [&] { ++messages; });
    // The dead copy's lock does not count as a running copy. After this call the guard serves the
    // title, as the next probe shows by ending as a later copy and reaching this guard.
    EXPECT_FALSE(guard.IsRunning());

    EXPECT_EQ(RunProbe(Title, {"check", "after-crash.zer"}), 3);
    EXPECT_TRUE(ZerTest::WaitUntil([&] { return messages == 1; }));
}

// One way a later copy inside this process can behave, and what the test then expects of the boxes
// and of Terminated.
struct SecondCopyCase
{
    const char *Name;
    bool ShowMessage;
    QString Message;
    bool HandlerKeepsRunning; // an OnShowMessage handler that clears Terminate
    std::vector<MessageBoxCall> ExpectedBoxes;
    bool ExpectTerminated;
};

TEST_F(OneInstanceTest, LaterCopyInThisProcessShowsItsMessageAndEnds)
{
    const QString defaultText = QString("Application \"%1\" is already running").arg(Title);
    // With ShowMessage off no box appears. An empty Message gives the default text, and a message
    // of its own is shown as written. A handler that clears Terminate shows no box and keeps this
    // copy running.
    const std::vector<SecondCopyCase> cases{
        {"no message", false, "", false, {}, true},
        {"default message", true, "", false, {{Title, defaultText}}, true},
        {"own message", true, "Schon offen", false, {{Title, "Schon offen"}}, true},
        {"handler keeps running", true, "", true, {}, false},
    };
    for (const SecondCopyCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh holding probe for each case, because a probe ends after the first message it
        // receives.
        auto first = HoldingProbe();
        // Resets the application so the previous case's Terminated does not decide this one.
        Application() = TApplication();
        Application().Title = Title;
        Boxes.clear();
        TOneInstance guard;
        guard.ShowMessage = c.ShowMessage;
        guard.Message = c.Message;
        QObject *handlerSender = nullptr;
        if (c.HandlerKeepsRunning)
            guard.OnShowMessage = [&](TOneInstance *Sender, bool &Terminate) {
                handlerSender = Sender;
                Terminate = false;
            };
        guard.Loaded();

        ASSERT_EQ(Boxes.size(), c.ExpectedBoxes.size());
        for (size_t i = 0; i < Boxes.size(); ++i) {
            EXPECT_EQ(Boxes[i].Caption, c.ExpectedBoxes[i].Caption);
            EXPECT_EQ(Boxes[i].Text, c.ExpectedBoxes[i].Text);
        }
        // The handler is called with the guard itself as Sender, and only when one was set.
        EXPECT_EQ(handlerSender, c.HandlerKeepsRunning ? &guard : nullptr);
        EXPECT_EQ(Application().Terminated(), c.ExpectTerminated);
        // In every case ShowMainForm is the opposite of Terminated.
        EXPECT_EQ(Application().ShowMainForm, !c.ExpectTerminated);
        // The first copy was asked to come to the front, with this copy's command line.
        const QString output = ProbeOutput(*first);
        EXPECT_EQ(first->exitCode(), 0);
        // This process's current directory is the later copy's working directory, so the first
        // copy must report it.
        EXPECT_TRUE(output.contains("directory:" + QDir::currentPath())) << output.toStdString();
    }
}

TEST_F(OneInstanceTest, LaterCopyOfALongRunningFirstLeavesItAloneWithoutActivatePrevInstance)
{
    auto first = HoldingProbe();
    // A first copy that has run for an hour still counts.
    QFile lock(TOneInstance::InstanceFileName(Title, "Default"));
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    lock.close();
    TOneInstance guard;
    // Without ActivatePrevInstance the later copy sends nothing: the probe prints nothing and ends
    // with 5 only when its input is closed.
    guard.ActivatePrevInstance = false;
    guard.Loaded();
    EXPECT_TRUE(Application().Terminated());
    first->closeWriteChannel();
    EXPECT_EQ(ProbeOutput(*first), QString());
    EXPECT_EQ(first->exitCode(), 5);
}

} // namespace
