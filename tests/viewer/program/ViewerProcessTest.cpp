/*
 * Runs the built viewer as a separate process and judges it only by what it prints and leaves
 * behind. The checks cover four things: the main window appears and the process ends when it
 * closes, a protocol file named on the command line is shown, a language option sets the run's
 * texts without changing the stored setting, and the web-page action either reaches the desktop's
 * opener or makes the viewer report the address. Most tests give the run its own folders and
 * environment through ProgramFolders and hand RunProgramWithScript script lines such as "show",
 * "answer", "trigger" and "close". Each returned run is checked for Finished first, so the test
 * stops before reading exit fields or output of a run that never ended.
 */
#include "core/support/WebAddresses.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/TestSupport.h"
#include "tests/support/XServer.h"
#include "tests/viewer/base/ViewerTestFiles.h"
#include "viewer/base/BinUnit.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The viewer's executable, as the ZER_PROGRAM_Viewer build macro names it; every test starts this
// same program.
const QString Program = QStringLiteral(ZER_PROGRAM_Viewer);

} // namespace

TEST(ViewerProcess, ShowsItsMainWindowAndEndsWhenItCloses)
{
    // The run lasts only until the main form appears; ShownAndClosed then checks it by the form's
    // object name and window title.
    EXPECT_TRUE(ZerTest::ShownAndClosed(ZerTest::RunProgramUntilShown(Program), QStringLiteral("ViewerForm"),
                                        QStringLiteral("Lumero File Viewer")));
}

TEST(ViewerProcess, ShowsTheProtocolFileOfItsCommandLine)
{
    // The core is prepared, and a TBin is kept in scope for the rest of the test, before
    // WriteProtocolFile is called.
    ViewerTestFiles::PrepareCore();
    const TBin bin;
    const ZerTest::ProgramFolders folders;
    const QString fileName = folders.Root() + "/kari.zer";
    ViewerTestFiles::WriteProtocolFile(fileName);

    // "-s" comes with the file's name; the script then asks for the file-name panel and the
    // display memo before closing the window.
    const ZerTest::ProgramRun run =
        ZerTest::RunProgramWithScript(folders.Environment(), folders.Root(), Program, {"-s", fileName},
                                      {"show FileNamePanel", "show DisplayMemo", "close"});
    ASSERT_TRUE(run.Finished) << run.Errors.toStdString();
    EXPECT_EQ(run.ExitStatus, QProcess::NormalExit);
    EXPECT_EQ(run.ExitCode, 0);
    const QStringList output = run.Output.split('\n', Qt::SkipEmptyParts);
    // Exactly five non-empty lines are expected, but only the first and third are checked; the
    // first must carry the file's full path after two blanks.
    ASSERT_EQ(output.size(), 5) << run.Output.toStdString();
    EXPECT_EQ(output[0], "show FileNamePanel:  " + fileName);
    EXPECT_TRUE(output[2].startsWith("show DisplayMemo: ")) << output[2].toStdString();
    // More than 30 '|' characters on the memo's line show a memo filled from the file rather than
    // an empty one.
    EXPECT_GT(output[2].count('|'), 30);
}

// Started with a language, as the converter starts it in its own: the window and its
// boxes speak it, and the viewer's own setting stays as the user chose it.
TEST(ViewerProcess, ALanguageOfTheCommandLineIsTheLanguageOfTheRun)
{
    const ZerTest::ProgramFolders folders;
    const QString fileName = folders.Root() + "/old.rpd";
    ViewerTestFiles::WriteV1File(fileName);

    // The old-format file brings up a dialog, which the first output line records; "answer 1"
    // stands first in the script so that an answer is ready for it.
    const ZerTest::ProgramRun run =
        ZerTest::RunProgramWithScript(folders.Environment(), folders.Root(), Program, {"-l:3", fileName},
                                      {"answer 1", "show LanguageMenuAction", "close"});
    ASSERT_TRUE(run.Finished) << run.Errors.toStdString();
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    const QStringList output = run.Output.split('\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(output.contains(QString::fromUtf8("show LanguageMenuAction: Norsk (Bokmål)")))
        << run.Output.toStdString();
    // Both the menu action and the dialog title are compared in the language given on the command
    // line.
    EXPECT_TRUE(output.value(0).startsWith(QString::fromUtf8("dialog Feil ved åpning av fil: ")))
        << run.Output.toStdString();
    // The run's settings live in an INI file under the folder root; after the run, its language
    // entry must still read "English (US)".
    EXPECT_EQ(QSettings(folders.Root() + "/config/Morvik/Registry.ini", QSettings::IniFormat)
                  .value("Software/Morvik/Lumero/Viewer/Language"),
              "English (US)");
}

// Under a real X server, as on a desktop: the command reaches the desktop's opener.
TEST(ViewerProcess, OpensTheFamilysWebPageThroughTheDesktop)
{
    const ZerTest::XServer server;
    // Without a running X server there is no desktop to test, so the test stops here and shows why
    // the server did not start.
    ASSERT_TRUE(server.Running()) << server.Problem().toStdString();
    const ZerTest::RecordingOpener opener;
    const ZerTest::ProgramFolders folders;

    // Each Environment call takes the previous environment and adds its own entries, so the run
    // gets the program folders, the X display and the recording opener together.
    const ZerTest::ProgramRun run =
        ZerTest::RunProgramWithScript(opener.Environment(server.Environment(folders.Environment())), folders.Root(),
                                      Program, {}, {"trigger WebPageAction", "close"});
    ASSERT_TRUE(run.Finished) << run.Errors.toStdString();
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    // Exactly one address reaches the opener, and it is the family's web address.
    EXPECT_EQ(opener.Opened(), QStringList{ZER_FAMILY_URL}) << run.Output.toStdString();
}

// A desktop without a program for the address, either without the desktop's opener or
// with one that finds no program (xdg-open's exit code 3): the user is told which
// address could not be opened.
TEST(ViewerProcess, TellsTheUserWhenTheDesktopHasNoProgramForTheWebPage)
{
    const ZerTest::XServer server;
    ASSERT_TRUE(server.Running()) << server.Problem().toStdString();
    const ZerTest::RecordingOpener opener(ZerTest::RecordingOpener::oaFindsNoProgram);
    // The opener is made once, outside the loop, so its record of opened addresses spans both
    // passes.
    for (const bool withOpener : {false, true}) {
        SCOPED_TRACE(withOpener ? "an opener that finds no program" : "no opener");
        const ZerTest::ProgramFolders folders;
        QProcessEnvironment environment = server.Environment(folders.Environment());
        // PATH points at a folder under the root, and both browser variables are removed, so no
        // program of the machine running the test can open the address.
        environment.insert("PATH", folders.Root() + "/no-programs");
        environment.remove("BROWSER");
        environment.remove("DEFAULT_BROWSER");
        // Only this pass puts the recording opener, set to find no program, on top of the stripped
        // environment.
        if (withOpener)
            environment = opener.Environment(environment);

        // "answer 1" is ready for the message box that the failure brings up.
        const ZerTest::ProgramRun run = ZerTest::RunProgramWithScript(environment, folders.Root(), Program, {},
                                                                      {"answer 1", "trigger WebPageAction", "close"});
        ASSERT_TRUE(run.Finished) << run.Errors.toStdString();
        EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
        EXPECT_TRUE(run.Output.contains(
            QStringLiteral("dialog Viewer: No program on this computer could open \"%1\".").arg(ZER_FAMILY_URL)))
            << run.Output.toStdString();
    }
    // The single recorded address comes from the pass with the opener; the pass without one has
    // nothing to record it.
    EXPECT_EQ(opener.Opened(), QStringList{ZER_FAMILY_URL});
}
