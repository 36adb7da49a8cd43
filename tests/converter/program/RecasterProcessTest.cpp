#include "tests/support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(RecasterProcess, ShowsItsMainWindowAndEndsWhenItCloses)
{
    EXPECT_TRUE(ZerTest::ShownAndClosed(ZerTest::RunProgramUntilShown(QStringLiteral(ZER_PROGRAM_Recaster)),
                                        QStringLiteral("MainForm"), QStringLiteral("Lumero Conversion Utility")));
}

// The main program starts the converter with the language number, a word and the
// protocol file.
TEST(RecasterProcess, TheMainProgramsCommandLineGivesTheSPSSExportOfTheFileInItsLanguage)
{
    const QTemporaryDir folder;
    const QString fileName = folder.filePath("Kari Nordmann.zer");

    qputenv("ZER_RECASTER_REPORT_STATE", "1");
    const ZerTest::ProgramRun run = ZerTest::RunProgramUntilShown(QStringLiteral(ZER_PROGRAM_Recaster),
                                                                  {"3", "ZERv20ToSPSSSingle", fileName});
    qunsetenv("ZER_RECASTER_REPORT_STATE");
    ASSERT_TRUE(run.Finished) << run.Errors.toStdString();
    EXPECT_EQ(run.ExitStatus, QProcess::NormalExit);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Output.split('\n', Qt::SkipEmptyParts),
              QStringList({"kind 2: " + fileName, QString::fromUtf8("shown MainForm: Lumero konverteringsverktøy")}));
}
