#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

TEST(ViewerProcess, ShowsItsMainWindowAndEndsWhenItCloses)
{
    EXPECT_TRUE(ZerTest::ShownAndClosed(ZerTest::RunProgramUntilShown(QStringLiteral(ZER_PROGRAM_Viewer)),
                                        QStringLiteral("ViewerForm"), QStringLiteral("Lumero File Viewer")));
}
