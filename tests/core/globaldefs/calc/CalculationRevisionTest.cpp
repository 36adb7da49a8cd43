// The calculation guards of the two core revisions: the main program sizes the count
// table, declares the values and variables and finalises only when scores were
// declared; the companion programs' core always does.

#include "tests/core/globaldefs/calc/CalculationTestSupport.h"

#include "core/support/CoreRevision.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// One value and one formula variable over it, and the scores given.
std::unique_ptr<TTestCalculation> MakeCalculation(const QList<QList<TTestCalculation::TScore>> &dimensions)
{
    auto calculation = std::make_unique<TTestCalculation>();
    calculation->Dimensions = dimensions;
    // The one value R starts at 3, so with nothing counted the variable Twice evaluates to 3*2 =
    // 6.
    calculation->ValueRows = {{{"R", "R", 0, vfInteger}, Variant(3)}};
    calculation->VariableRows = {{"Twice", "Twice", "R*2", vfInteger}};
    return calculation;
}

TEST(CalculationRevision, ACalculationWithoutScores)
{
    struct TCase
    {
        TCoreRevision Revision;
        bool Declared;
        bool Finalized;
        int DimensionCount;
    };
    // Without scores the main program neither declares R and Twice nor finalises, yet still
    // reports one dimension; the companion declares both, finalises and reports none.
    const TCase cases[] = {
        {TCoreRevision::MainProgram, false, false, 1},
        {TCoreRevision::Companion, true, true, 0},
    };
    for (const TCase &c : cases) {
        // Failures are labelled with the revision's number, so the two passes can be told apart.
        SCOPED_TRACE(int(c.Revision));
        // The scope object lives for a single pass, so each case runs under its own revision.
        const TCoreRevisionScope revision(c.Revision);
        auto calculation = MakeCalculation({});
        calculation->Init();
        EXPECT_TRUE(calculation->Initialized());
        EXPECT_EQ(calculation->IsValue("R"), c.Declared);
        EXPECT_EQ(calculation->IsVariable("Twice"), c.Declared);
        calculation->Finalize();
        EXPECT_EQ(calculation->Finalized(), c.Finalized);
        EXPECT_EQ(calculation->DimensionCount(), c.DimensionCount);
        calculation->CalculateVariables();
        // Only a declared calculation reaches the score lookup, which fails because no score W
        // exists; otherwise the finalisation check fails first.
        if (c.Declared) {
            EXPECT_EQ(calculation->GetFormattedResult("Twice"), "6");
            EXPECT_EQ(ErrorOf([&] { calculation->GetScore("W"); }), ErrorText("Score W not found", "GetScore"));
        } else {
            EXPECT_EQ(ErrorOf([&] { calculation->GetScore("W"); }),
                      ErrorText("Finalization required before this operation", "GetScore"));
        }
    }
}

// Every calculation of the companion programs declares its scores first, so both
// revisions give the same results.
TEST(CalculationRevision, WithScoresBothRevisionsAgree)
{
    for (const TCoreRevision revision : {TCoreRevision::MainProgram, TCoreRevision::Companion}) {
        SCOPED_TRACE(int(revision));
        const TCoreRevisionScope scope(revision);
        // Two dimensions: W and D in the first, Gd and Md in the second.
        auto calculation = MakeCalculation({{{"W", ""}, {"D", ""}}, {{"Gd", ""}, {"Md", ""}}});
        calculation->Init();
        calculation->IncrResult("W|Gd", 2);
        calculation->IncrResult("D|Md", 1);
        // R rises from its declared 3 to 7, so Twice gives 14; W totals 2 from W|Gd and Md totals
        // 1 from D|Md.
        calculation->IncrResult("R", 4);
        calculation->Finalize();
        calculation->CalculateVariables();
        EXPECT_TRUE(calculation->Finalized());
        EXPECT_EQ(calculation->DimensionCount(), 2);
        EXPECT_EQ(calculation->GetScore("W"), 2);
        EXPECT_EQ(calculation->GetScore("Md"), 1);
        EXPECT_EQ(calculation->GetScore("W|Gd"), 2);
        EXPECT_EQ(calculation->GetFormattedResult("Twice"), "14");
    }
}

TEST(CalculationRevision, OnlyTheMainProgramLinksTheCalculationToItsScoring)
{
    // The scoring system, scoring and session are built once and reused by both passes of the
    // loop.
    TItemList systems;
    auto *system = static_cast<TScoringSystem *>(systems.AddSubItem(1, new TScoringSystem("ZER", {}, {})));
    auto *scoring = static_cast<TScoring *>(system->AddSubItem(7, new TScoring("S", nullptr, true)));
    TPerson person;
    TSession *session = person.AddSession(new TSession());
    for (const TCoreRevision revision : {TCoreRevision::MainProgram, TCoreRevision::Companion}) {
        SCOPED_TRACE(int(revision));
        const TCoreRevisionScope scope(revision);
        // Released from its unique_ptr before Calculate gets it, so the test no longer deletes it.
        auto *calculation = MakeCalculation({{{"W", ""}}}).release();
        scoring->Calculate(calculation, new TScoringParser(scoring, session), session);
        // Under the companion revision the calculation keeps a null scoring.
        EXPECT_EQ(calculation->Scoring(), revision == TCoreRevision::MainProgram ? scoring : nullptr);
        EXPECT_TRUE(calculation->Finalized());
        // Nothing was counted, so R stays 3 and Twice reads 6.
        EXPECT_EQ(calculation->GetFormattedResult("Twice"), "6");
    }
}

} // namespace
