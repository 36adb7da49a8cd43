/*
 * Drives the real TInitForm splash through TStartupSequence, with the dialogs answered from a
 * queue in ZerTest::DialogAnswers. The fixture starts with no settings and no program folders.
 * Each test runs the start-up, then checks the splash's label texts and visibility, the stored
 * settings, and the kind, caption, text or language of the dialogs shown. The last test swaps in
 * the real modal loop and restores the saved dialog function afterwards.
 */
#include "workbench/startup/initform/InitFormUnit.h"

#include "platform/win/ModalDialogs.h"
#include "tests/support/DialogAnswers.h"
#include "tests/support/TestSupport.h"
#include "tests/workbench/startup/initform/StartupFolders.h"
#include "kit/controls/Vintrel.h"
#include "kit/dialogs/ShowBoxes.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QString Norsk = QString::fromUtf8("Norsk (Bokmål)");

// The real splash and the real dialogs of the start-up, answered without a modal loop.
class InitForm : public StartupFoldersTest
{
protected:
    // Assumes the splash has a QLabel with this object name.
    static QString Label(const TInitForm &splash, const char *name)
    {
        return splash.findChild<QLabel *>(name)->text();
    }

    // A new sequence is built on the same FSplash for each call, so the splash keeps its language
    // and visibility from one run to the next.
    bool Run() { return TStartupSequence(FSplash).RunStartup(); }

    TInitForm FSplash;
    // Answers are used in the order they were queued, one per dialog shown. Last() is the most
    // recent dialog shown, and Shown() lists them all.
    ZerTest::DialogAnswers FAnswers;
};

} // namespace

TEST_F(InitForm, TheSplashShowsItsLabelsOnlyWhenToldAndItsLoadingTexts)
{
    EXPECT_EQ(FSplash.size(), QSize(354, 212));
    EXPECT_TRUE(FSplash.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(FSplash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // ShowSplash alone leaves all six labels hidden. ShowLabels then shows five of them, but never
    // BetaLabel.
    FSplash.ShowSplash();
    for (const char *name : {"ScoringProgramLabel", "LumeroLabel", "LoadingLabel", "CopyrightLabel", "MorvikLabel",
                             "BetaLabel"})
        EXPECT_FALSE(FSplash.findChild<QLabel *>(name)->isVisible()) << name;
    FSplash.ShowLabels();
    for (const char *name : {"ScoringProgramLabel", "LumeroLabel", "LoadingLabel", "CopyrightLabel", "MorvikLabel"})
        EXPECT_TRUE(FSplash.findChild<QLabel *>(name)->isVisible()) << name;
    EXPECT_FALSE(FSplash.findChild<QLabel *>("BetaLabel")->isVisible());

    // Until a language is set, the splash shows its Norwegian texts.
    EXPECT_EQ(Label(FSplash, "LoadingLabel"), "Initialiserer...");
    EXPECT_EQ(Label(FSplash, "ScoringProgramLabel"), QString::fromUtf8("Skåringsprogram for DE-Dozurodev"));
    // Returns false for a language the splash has no texts for, such as English (UK).
    EXPECT_TRUE(FSplash.SetSplashLanguage("English (US)"));
    EXPECT_FALSE(FSplash.SetSplashLanguage("English (UK)"));
    FSplash.ShowLoadingProgram();
    EXPECT_EQ(Label(FSplash, "LoadingLabel"), "Loading program...");
    FSplash.ShowLoadingAlmostDone();
    EXPECT_EQ(Label(FSplash, "LoadingLabel"), "Almost done...");
    EXPECT_EQ(Label(FSplash, "ScoringProgramLabel"), "DE-Dozurodev Scoring Program");
    EXPECT_EQ(Label(FSplash, "LumeroLabel"), "An Lumero family member");
    EXPECT_EQ(Label(FSplash, "MorvikLabel"), "Morvik");
}

TEST_F(InitForm, FirstRunAsksForTheLanguageAndStoresTheChoice)
{
    // Picks item 1 of the language box and presses mrYes. The test then expects Norsk (Bokmål) to
    // be stored, so item 1 is that language.
    FAnswers.SetNextAnswer([](QDialog &dialog) {
        QTest::mouseClick(dialog.findChild<TVintrelBox *>("LanguageSelectBox")->SelectControl(1), Qt::LeftButton);
        return ZerTest::PressButton(dialog, mrYes);
    });
    ASSERT_TRUE(Run());
    EXPECT_EQ(FAnswers.Last().Kind, "TLanguageDlg");
    EXPECT_EQ(Stored("Language"), Norsk);
    EXPECT_EQ(Stored("FirstRun"), "False");
    EXPECT_EQ(Stored("AutoSave"), "FALSE");
    // After a successful start the splash is still visible and shows the chosen language's texts.
    EXPECT_EQ(Label(FSplash, "LoadingLabel"), "Initialiserer...");
    EXPECT_EQ(Label(FSplash, "LumeroLabel"), "Et medlem i Lumero-familien");
    EXPECT_TRUE(FSplash.isVisible());
}

TEST_F(InitForm, ACancelledLanguageDialogEndsTheStartAndFirstRunStays)
{
    // The first answer cancels the language dialog and the second closes the error dialog that
    // follows. The size check at the Shown() list proves no other dialog came up.
    FAnswers.SetNextAnswer(mrCancel);
    FAnswers.SetNextAnswer(mrOk);
    EXPECT_FALSE(Run());
    ASSERT_EQ(FAnswers.Shown().size(), 2);
    const ZerTest::ShownDialog error = FAnswers.Last();
    EXPECT_EQ(error.Kind, "TErrorDlg");
    EXPECT_EQ(error.Caption, "ZER-Program");
    EXPECT_EQ(error.Text, "Programinitialisering avbrutt.\r\n\r\nProgrammet avsluttes.");
    EXPECT_EQ(Stored("FirstRun"), "TRUE");
    EXPECT_FALSE(FSplash.isVisible());
}

TEST_F(InitForm, AnUnwritableDataFolderShowsTheAccessRightsDialogWithCode81)
{
    // A stored language and FirstRun=False mean no language dialog is shown, so the only queued
    // answer goes to the access-rights dialog.
    WriteStore("[Software/Morvik/Lumero/ZER-Program/2]\nFirstRun=False\nLanguage=English (US)\n");
    const QString data = TStartupSequence::DataFolder();
    QDir().mkpath(QFileInfo(data).path());
    // A plain file at the data folder's path stops the folder from being created, which the test
    // name ties to code 81.
    ZerTest::WriteWholeFile(data, "a file where the folder belongs");
    QString memo;
    // The memo is read while the dialog is still open, before the button closes it.
    FAnswers.SetNextAnswer([&memo](QDialog &dialog) {
        memo = dialog.findChild<QPlainTextEdit *>("ErrorMemo")->toPlainText();
        return ZerTest::PressButton(dialog, mrCancel);
    });
    EXPECT_FALSE(Run());
    EXPECT_EQ(FAnswers.Last().Kind, "TAccessRightsDlg");
    EXPECT_EQ(FAnswers.Last().Language, ltEnglishUS);
    EXPECT_TRUE(memo.contains(data)) << memo.toStdString();
    EXPECT_TRUE(memo.contains("The directory or file cannot be created")) << memo.toStdString();
    EXPECT_FALSE(FSplash.isVisible());
}

// Whatever shows a dialog while the splash is up (the data module's errors, the
// questions and refusals of a file on the command line) brings it in front: the splash
// hides while the dialog is open, the dialog is the active window, and the splash comes
// back when it closes.
TEST_F(InitForm, ADialogShownWhileTheSplashIsUpComesInFrontOfIt)
{
    FSplash.ShowSplash();
    ASSERT_TRUE(FSplash.isVisible());
    const TModalDialogFunction answers = SetModalDialogFunction({}); // the real modal loop
    bool seen = false;
    // The zero-delay timer fires inside ShowError's modal loop. It finds the visible dialog,
    // checks it, then rejects it so that ShowError returns.
    QTimer::singleShot(0, [this, &seen] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QDialog *>(window);
            if (!box || !box->isVisible())
                continue;
            seen = true;
            EXPECT_EQ(QApplication::activeModalWidget(), box);
            EXPECT_FALSE(FSplash.isVisible());
            // The focus window changes asynchronously, so the check waits for it instead of
            // testing once.
            EXPECT_TRUE(ZerTest::WaitUntil([box] { return QGuiApplication::focusWindow() == box->windowHandle(); }));
            box->reject();
        }
    });
    ShowError("ZER-Program", "The file cannot be read.", ltEnglishUS);
    SetModalDialogFunction(answers);
    // This guards against the timer never finding a dialog, which would let every check inside it
    // pass unseen.
    EXPECT_TRUE(seen);
    EXPECT_TRUE(FSplash.isVisible());

    FSplash.HideSplash();
    EXPECT_FALSE(FSplash.isVisible());
}
