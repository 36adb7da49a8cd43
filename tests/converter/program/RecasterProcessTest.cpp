#include "converter/base/BinUnit.h"
#include "core/support/CoreRevision.h"
#include "tests/converter/base/ConverterTestFiles.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/TestSupport.h"
#include "tests/support/XServer.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <utility>

#include <gtest/gtest.h>

namespace {

const QString Program = QStringLiteral(ZER_PROGRAM_Recaster);

} // namespace

TEST(RecasterProcess, ShowsItsMainWindowAndEndsWhenItCloses)
{
    EXPECT_TRUE(ZerTest::ShownAndClosed(ZerTest::RunProgramUntilShown(Program), QStringLiteral("MainForm"),
                                        QStringLiteral("Lumero Conversion Utility")));
}

// The main program starts the converter with the language number, a word and the
// protocol file.
TEST(RecasterProcess, TheMainProgramsCommandLineGivesTheSPSSExportOfTheFileInItsLanguage)
{
    const ZerTest::ProgramFolders folders;
    const QString fileName = folders.Root() + "/Kari Nordmann.zer";

    const ZerTest::ProgramRun run = ZerTest::RunProgramWithScript(
        folders.Environment(), folders.Root(), Program, {"3", "ZERv20ToSPSSSingle", fileName},
        {"show ToComboBox", "show SourceFilesListBox", "close"});
    ASSERT_TRUE(run.Finished) << run.Errors.toStdString();
    EXPECT_EQ(run.ExitStatus, QProcess::NormalExit);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Output.split('\n', Qt::SkipEmptyParts).filter(QRegularExpression("^show ")),
              QStringList(
                  {"show ToComboBox: SPSS-datafil (tabulatordelt tekstfil)", "show SourceFilesListBox: " + fileName}));
}

// Under a real X server, as on a desktop: the SPSS run's "open syntax file on
// completion" reaches the desktop's opener with the syntax file.
TEST(RecasterProcess, OpensTheSyntaxFileOfAnSPSSRunThroughTheDesktop)
{
    const ZerTest::XServer server;
    ASSERT_TRUE(server.Running()) << server.Problem().toStdString();
    const ZerTest::RecordingOpener opener;
    const ZerTest::ProgramFolders folders;
    const QString fileName = folders.Root() + "/Kari Nordmann.zer";
    {
        const TCoreRevisionScope revision(TCoreRevision::Companion);
        ConverterTest::PrepareCore();
        const TBin bin;
        ConverterTest::SaveGoldenProtocol(fileName);
    }

    const ZerTest::ProgramRun run = ZerTest::RunProgramWithScript(
        opener.Environment(server.Environment(folders.Environment())), folders.Root(), Program,
        {"1", "ZERv20ToSPSSSingle", fileName},
        {"type TargetFilesEdit " + folders.Root() + "/SPSS.txt", "click SPSSRunSyntaxSelectControl",
         "trigger ExecuteAction", "show LogMemo", "close"});
    ASSERT_TRUE(run.Finished) << run.Errors.toStdString();
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_EQ(opener.Opened(), QStringList{QUrl::fromLocalFile(folders.Root() + "/LoadZERData.sps").toString()})
        << run.Output.toStdString();
}

// Under a real X server, as on a desktop: Help opens the suite's guide in the window's
// language, which the build puts into the language's folder beside the program.
TEST(RecasterProcess, HelpOpensTheGuideOfTheWindowsLanguageThroughTheDesktop)
{
    const ZerTest::XServer server;
    ASSERT_TRUE(server.Running()) << server.Problem().toStdString();
    for (const auto &[number, folder] : {std::pair{"-l:1", "ENU"}, std::pair{"-l:3", "NOR"}}) {
        SCOPED_TRACE(folder);
        const ZerTest::RecordingOpener opener;
        const ZerTest::ProgramFolders folders;
        const ZerTest::ProgramRun run =
            ZerTest::RunProgramWithScript(opener.Environment(server.Environment(folders.Environment())), folders.Root(),
                                          Program, {number}, {"trigger HelpContentsAction", "close"});
        ASSERT_TRUE(run.Finished) << run.Errors.toStdString();
        EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
        const QString guide = QFileInfo(Program).path() + "/" + folder + "/ZERProg.html";
        EXPECT_TRUE(QFileInfo(guide).isFile()) << guide.toStdString();
        EXPECT_EQ(opener.Opened(), QStringList{QUrl::fromLocalFile(guide).toString()}) << run.Output.toStdString();
    }
}
