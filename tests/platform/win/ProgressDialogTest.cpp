/*
 * Tests TProgressDialog. It stores a title, three text lines, a maximum and a position. During a
 * run (Execute to Stop) it shows these in a QProgressDialog and passes later writes straight to
 * that window. A cancel by button, Escape or closing the window only marks the window. A poll
 * timer named "PollTimer" picks the cancel up, closes the window and then calls OnCancel once. The
 * tests fire that timer by sending it timer events instead of running the event loop.
 */
#include "platform/win/ProgressDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QTimerEvent>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The progress windows the user sees.
QList<QProgressDialog *> VisibleProgressWindows()
{
    // Every visible top-level QProgressDialog, so a test can check that none is left after Stop or
    // a cancel.
    QList<QProgressDialog *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<QProgressDialog *>(widget); window && window->isVisible())
            windows << window;
    return windows;
}

QProgressDialog *VisibleProgressWindow()
{
    const QList<QProgressDialog *> windows = VisibleProgressWindows();
    // Exactly one window is expected. value(0) gives nullptr when there is none, which the callers
    // then ASSERT on.
    EXPECT_EQ(windows.size(), 1);
    return windows.value(0);
}

QPushButton *CancelButton(QProgressDialog *window)
{
    // The window's only push button is taken as its cancel button.
    return window->findChild<QPushButton *>();
}

class ProgressDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Records how often OnCancel ran, its sender, and how many progress windows were still
        // visible at that moment.
        Progress.OnCancel = [this](QObject *Sender) {
            ++Cancels;
            CancelSender = Sender;
            WindowsAtCancel = VisibleProgressWindows().size();
        };
    }

    // The poll's timer fires `ticks` times, as the event loop lets it every
    // PollMilliseconds while it runs (a stopped timer fires no more).
    void Poll(int ticks = 1)
    {
        auto *timer = Progress.findChild<QTimer *>(QStringLiteral("PollTimer"));
        ASSERT_TRUE(timer);
        EXPECT_EQ(timer->interval(), TProgressDialog::PollMilliseconds);
        // Stops early once the timer is inactive, as a real stopped timer would fire no more.
        for (int tick = 0; tick < ticks && timer->isActive(); ++tick) {
            QTimerEvent event(timer->timerId());
            // A timer event carrying the QTimer's own id makes it emit timeout at once, in this
            // call.
            QCoreApplication::sendEvent(timer, &event);
        }
    }

    TProgressDialog Progress;
    int Cancels = 0;
    QObject *CancelSender = nullptr;
    // -1 means OnCancel never ran.
    qsizetype WindowsAtCancel = -1;
};

TEST_F(ProgressDialogTest, Defaults)
{
    const TProgressDialog dialog;
    EXPECT_EQ(dialog.CommonAVI, aviNone);
    EXPECT_EQ(dialog.Max(), 100);
    EXPECT_EQ(dialog.Position(), 0);
    EXPECT_FALSE(dialog.Modal);
    EXPECT_TRUE(dialog.AutoCalcFooter);
}

TEST_F(ProgressDialogTest, RunShowsStoredValuesAndPassesWritesOn)
{
    Progress.SetMax(100);
    Progress.SetPosition(30);
    Progress.SetTitle("ZER-Program");
    Progress.SetTextLine1("Calculating data");
    Progress.SetTextLine2("Card III");
    Progress.SetTextFooter("Footer");
    // Writes while no run is on only store the values.
    EXPECT_TRUE(VisibleProgressWindows().isEmpty());
    EXPECT_EQ(Progress.Position(), 30);

    Progress.Execute();
    QProgressDialog *window = VisibleProgressWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), "ZER-Program");
    EXPECT_EQ(window->labelText(), "Calculating data\nCard III\nFooter");
    EXPECT_EQ(window->maximum(), 100);
    EXPECT_EQ(window->value(), 30);
    // The window offers no minimise button.
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(window->windowModality(), Qt::NonModal);

    Progress.SetPosition(75);
    Progress.SetTextLine1("Writing report");
    Progress.SetTitle("Report");
    EXPECT_EQ(window->value(), 75);
    EXPECT_EQ(window->labelText(), "Writing report\nCard III\nFooter");
    EXPECT_EQ(window->windowTitle(), "Report");
    Progress.SetMax(0);
    EXPECT_EQ(window->maximum(), 0); // busy bar

    Progress.Stop();
    EXPECT_TRUE(VisibleProgressWindows().isEmpty());
    Progress.Modal = true;
    // Modal is read when a run starts, so this run's window is application modal. The texts
    // written during the previous run are kept.
    Progress.Execute();
    window = VisibleProgressWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(window->labelText(), "Writing report\nCard III\nFooter");
    Progress.Stop();
}

TEST_F(ProgressDialogTest, LongPathsAreShortenedInTheMiddle)
{
    // 300 'x' characters make the first line far too long for the window.
    const QString path = "/home/clinician/" + QString(300, u'x') + "/protocol.zer";
    Progress.SetTextLine1(path);
    Progress.Execute();
    QProgressDialog *window = VisibleProgressWindow();
    ASSERT_TRUE(window);
    const QString shown = window->labelText().section(u'\n', 0, 0);
    EXPECT_LT(shown.size(), path.size());
    EXPECT_TRUE(shown.startsWith("/home/")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("protocol.zer")) << shown.toStdString();
    // U+2026 is the ellipsis character, shown where the middle of the path was cut out.
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
}

TEST_F(ProgressDialogTest, CancelIsPolledAndFiresOnCancelOnce)
{
    Progress.SetTextLine1("Calculating data");
    Progress.SetTextCancel("Cancelling...");
    Progress.Execute();
    QProgressDialog *window = VisibleProgressWindow();
    ASSERT_TRUE(window);
    CancelButton(window)->click();

    // Until the poll picks the cancel up, the window shows the cancel text.
    EXPECT_EQ(Cancels, 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->labelText(), "Cancelling...");
    // The cancel button is disabled, so the cancel cannot be pressed again while it waits for the
    // poll.
    EXPECT_FALSE(CancelButton(window)->isEnabled());

    // The next poll picks it up.
    Poll();
    EXPECT_EQ(Cancels, 1);
    EXPECT_EQ(CancelSender, &Progress);
    EXPECT_EQ(WindowsAtCancel, 0); // the window is closed before OnCancel runs
    EXPECT_TRUE(VisibleProgressWindows().isEmpty());
    // The cancel stopped the timer, so further polls end early and OnCancel is not called again.
    Poll(3);
    EXPECT_EQ(Cancels, 1);

    Progress.Stop();
    // Stop after a cancel calls no OnCancel.
    EXPECT_EQ(Cancels, 1);

    // The next run starts afresh with the stored texts.
    Progress.Execute();
    window = VisibleProgressWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->labelText(), "Calculating data\n\n");
    EXPECT_TRUE(CancelButton(window)->isEnabled());
    // Polls while nothing was cancelled call nothing.
    Poll(2);
    Progress.Stop();
    EXPECT_EQ(Cancels, 1);
}

TEST_F(ProgressDialogTest, EscapeAndClosingTheWindowCancel)
{
    // Pressing Escape and closing the window are each treated as a cancel, like the button.
    const std::vector<std::pair<const char *, std::function<void(QProgressDialog *)>>> ways{
        {"Escape",
         [](QProgressDialog *window) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(window, &escape);
         }},
        {"close", [](QProgressDialog *window) { window->close(); }},
    };
    for (const auto &[name, cancel] : ways) {
        SCOPED_TRACE(name);
        Cancels = 0;
        Progress.Execute();
        QProgressDialog *window = VisibleProgressWindow();
        ASSERT_TRUE(window);
        cancel(window);
        // As with the button, the window stays until the poll picks the cancel up.
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(Cancels, 0);
        Poll();
        EXPECT_EQ(Cancels, 1);
        EXPECT_TRUE(VisibleProgressWindows().isEmpty());
    }
}

TEST_F(ProgressDialogTest, StopAndDestructionEndTheRunWithoutOnCancel)
{
    Progress.Execute();
    Progress.Stop();
    EXPECT_TRUE(VisibleProgressWindows().isEmpty());
    // Stop with no run on is allowed.
    Progress.Stop();

    int otherCancels = 0;
    {
        // Destroying a dialog during a run closes its window without calling OnCancel.
        TProgressDialog other;
        other.OnCancel = [&](QObject *) { ++otherCancels; };
        other.Execute();
        ASSERT_TRUE(VisibleProgressWindow());
    }
    EXPECT_TRUE(VisibleProgressWindows().isEmpty());
    // Progress has no run on, so its timer is inactive and these polls do nothing.
    Poll(2);
    EXPECT_EQ(Cancels, 0);
    EXPECT_EQ(otherCancels, 0);
}

} // namespace
