#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

TEST(ZERProgProcess, ShowsItsMainWindowAndEndsWhenItCloses)
{
    EXPECT_TRUE(ZerTest::ShownAndClosed(ZerTest::RunProgramUntilShown(QStringLiteral(ZER_PROGRAM_ZERProg)),
                                        QStringLiteral("MainForm"), QStringLiteral("ZER-Program")));
}
