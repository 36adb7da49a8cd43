/*
 * Tests the process-wide core revision: it is MainProgram by default and SetCoreRevision changes
 * it until the next call. TCoreRevisionScope sets it for a block and restores the earlier value on
 * leaving, so nested scopes unwind in order.
 */
#include "core/support/CoreRevision.h"

#include <gtest/gtest.h>

namespace {

TEST(CoreRevisionTest, TheMainProgramIsTheDefault)
{
    EXPECT_EQ(CoreRevision(), TCoreRevision::MainProgram);
    EXPECT_FALSE(IsCompanionRevision());
}

TEST(CoreRevisionTest, AScopeSetsTheRevisionAndRestoresTheOneBefore)
{
    {
        const TCoreRevisionScope companion(TCoreRevision::Companion);
        EXPECT_TRUE(IsCompanionRevision());
        {
            const TCoreRevisionScope main(TCoreRevision::MainProgram);
            EXPECT_EQ(CoreRevision(), TCoreRevision::MainProgram);
        }
        EXPECT_EQ(CoreRevision(), TCoreRevision::Companion);
    }
    EXPECT_EQ(CoreRevision(), TCoreRevision::MainProgram);
}

TEST(CoreRevisionTest, SetCoreRevisionHoldsUntilChanged)
{
    // Saves the current revision first, so whatever SetCoreRevision leaves is restored for later
    // tests.
    const TCoreRevisionScope restore(CoreRevision());
    SetCoreRevision(TCoreRevision::Companion);
    EXPECT_EQ(CoreRevision(), TCoreRevision::Companion);
    SetCoreRevision(TCoreRevision::MainProgram);
    EXPECT_EQ(CoreRevision(), TCoreRevision::MainProgram);
}

} // namespace
