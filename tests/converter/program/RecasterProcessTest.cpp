#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

TEST(RecasterProcess, ShowsItsMainWindowAndEndsWhenItCloses)
{
    EXPECT_TRUE(ZerTest::ShownAndClosed(ZerTest::RunProgramUntilShown(QStringLiteral(ZER_PROGRAM_Recaster)),
                                        QStringLiteral("MainForm"), QStringLiteral("Lumero Conversion Utility")));
}
