#include "tests/support/TestSupport.h"
#include "tests/viewer/base/ViewerTestFiles.h"
#include "viewer/base/BinUnit.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ViewerProcess, ShowsItsMainWindowAndEndsWhenItCloses)
{
    EXPECT_TRUE(ZerTest::ShownAndClosed(ZerTest::RunProgramUntilShown(QStringLiteral(ZER_PROGRAM_Viewer)),
                                        QStringLiteral("ViewerForm"), QStringLiteral("Lumero File Viewer")));
}

TEST(ViewerProcess, ShowsTheProtocolFileOfItsCommandLine)
{
    ViewerTestFiles::PrepareCore();
    const TBin bin;
    const QTemporaryDir folder;
    const QString fileName = folder.filePath("kari.zer");
    ViewerTestFiles::WriteProtocolFile(fileName);

    qputenv("ZER_VIEWER_REPORT_SHOWN", "1");
    const ZerTest::ProgramRun run = ZerTest::RunProgramUntilShown(QStringLiteral(ZER_PROGRAM_Viewer), {"-s", fileName});
    qunsetenv("ZER_VIEWER_REPORT_SHOWN");
    ASSERT_TRUE(run.Finished) << run.Errors.toStdString();
    EXPECT_EQ(run.ExitStatus, QProcess::NormalExit);
    EXPECT_EQ(run.ExitCode, 0);
    const QStringList output = run.Output.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(output.size(), 2) << run.Output.toStdString();
    EXPECT_TRUE(output[0].startsWith("viewing " + fileName + ": ")) << output[0].toStdString();
    EXPECT_GT(output[0].section(' ', 2, 2).toInt(), 30);
    EXPECT_EQ(output[1], "shown ViewerForm: Lumero File Viewer");
}
