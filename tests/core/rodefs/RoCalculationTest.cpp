/*
 * Tests TRoCalculation on TRoProtocol. The fixture adds main responses card by card, runs
 * PrepareProtocol and either reads the ECalcTooFewResponses message or reads the integer values
 * that the calculation fills in. The tests cover the refusal thresholds, the per-card counts of
 * each response type, the card limit, the blend list and the layout of the value definition table.
 */
#include "core/rodefs/RoDefs.h"

#include "tests/core/rodefs/RoDefsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class RoCalculations : public ::testing::Test
{
protected:
    // Init runs before each test to reset the values, the Excluded count and the blends, as the
    // later tests check.
    void SetUp() override { FCalculation.Init(); }
    // number is a card number from 1 to 10, turned into TCards.
    TCard *Card(int number) const { return FProtocol.GetCard(TCards(number)); }
    // Main responses per card, from card I on.
    void AddPerCard(std::initializer_list<int> counts)
    {
        // The counts go to cards I, II, III and onward in the order given.
        int number = 1;
        for (int count : counts)
            AddMainResponses(Card(number++), count);
    }
    QString RefusalOf()
    {
        try {
            FCalculation.PrepareProtocol(&FProtocol);
        } catch (const ECalcTooFewResponses &e) {
            return e.Message();
        }
        // "<accepted>" marks a protocol that raised no refusal.
        return QStringLiteral("<accepted>");
    }
    int Value(const QString &name) const
    {
        const Variant value = FCalculation.GetValue(name);
        // Every value the tests read must be integer-typed.
        EXPECT_EQ(value.VarType(), varInteger) << name.toStdString();
        return value.ToInt();
    }

    TRoProtocol FProtocol;
    TRoCalculation FCalculation;
};

TEST_F(RoCalculations, ProtocolsWithTooFewResponsesOrTooManyVersagenAreRefused)
{
    // Comment responses are not main responses, so the protocol still counts as having none.
    AddResponses(Card(1), {rtComment, rtComment});
    EXPECT_EQ(RefusalOf(), "There are no responses to base the calculation on");
    AddPerCard({5});
    EXPECT_EQ(RefusalOf(), "Only 5 responses are registrered, and the calculation will not be valid");
    // Card IV gets one response, making 6 in all. Cards II and III and cards V to X have none,
    // which gives 8 Versagen.
    AddPerCard({0, 0, 0, 1});
    EXPECT_EQ(RefusalOf(), "There are 8 Versagen, and the calculation will not be valid");
}

TEST_F(RoCalculations, SixMainResponsesNeedFiveCards)
{
    AddPerCard({3, 1, 1, 1});
    EXPECT_EQ(RefusalOf(), "There are 6 Versagen, and the calculation will not be valid");
    FProtocol.GetCard(TCards::I)->DeleteResponse(0);
    AddPerCard({0, 0, 0, 0, 1});
    EXPECT_EQ(RefusalOf(), "<accepted>");
    EXPECT_EQ(Value("R"), 6);
    EXPECT_EQ(Value("Versagen"), 5);
}

TEST_F(RoCalculations, TheRefusalIsTheSilentAbortOfTheCalculation)
{
    // An empty Rorschach protocol is refused with an exception caught as EAbort; a plain TProtocol
    // causes no exception and produces no values.
    EXPECT_THROW(FCalculation.PrepareProtocol(&FProtocol), EAbort);
    TProtocol other; // not a Rorschach protocol: left alone
    EXPECT_NO_THROW(FCalculation.PrepareProtocol(&other));
    EXPECT_FALSE(FCalculation.IsValue("R"));
}

TEST_F(RoCalculations, TheCountsOfTheProtocolBecomeValues)
{
    AddPerCard({3, 1, 0, 2, 1, 1, 1, 1, 1, 1});
    AddResponses(Card(1), {rtComment, rtAdditional, rtWithdrawn});
    AddResponses(Card(3), {rtAdditional, rtAdditional});
    AddResponses(Card(10), {rtComment, rtWithdrawn, rtNone});
    ASSERT_EQ(RefusalOf(), "<accepted>");
    EXPECT_EQ(Value("R"), 12);
    EXPECT_EQ(Value("R-Total"), 12);
    EXPECT_EQ(FCalculation.Excluded(), 0);
    const int r[] = {3, 1, 0, 2, 1, 1, 1, 1, 1, 1};
    for (int number = 1; number <= CardCount; ++number)
        EXPECT_EQ(Value("R" + CardNames[number]), r[number - 1]) << number;
    EXPECT_EQ(Value("AR"), 3);
    EXPECT_EQ(Value("ARI"), 1);
    EXPECT_EQ(Value("ARIII"), 2);
    EXPECT_EQ(Value("CR"), 2);
    EXPECT_EQ(Value("CRX"), 1);
    EXPECT_EQ(Value("WR"), 2);
    EXPECT_EQ(Value("WRI"), 1);
    EXPECT_EQ(Value("WRII"), 0);
    EXPECT_EQ(Value("Versagen"), 1);
    EXPECT_EQ(FCalculation.GetVariable("R-Total")->Alias(), "Rtot");
}

TEST_F(RoCalculations, TheCardLimitCountsOnlyTheFirstMainResponsesOfEachCard)
{
    AddPerCard({3, 1, 0, 2, 1, 1, 1, 1, 1, 1});
    FProtocol.SetCardLimit(1);
    ASSERT_EQ(RefusalOf(), "<accepted>");
    EXPECT_EQ(Value("R"), 9);
    EXPECT_EQ(Value("R-Total"), 12);
    EXPECT_EQ(FCalculation.Excluded(), 3);
    EXPECT_EQ(Value("RI"), 3);

    FCalculation.Init();
    EXPECT_EQ(FCalculation.Excluded(), 0);
    // Init sets Excluded back to 0, and a limit that is not positive leaves all 12 responses in.
    FProtocol.SetCardLimit(-1); // not positive: no limit
    ASSERT_EQ(RefusalOf(), "<accepted>");
    EXPECT_EQ(Value("R"), 12);
    EXPECT_EQ(FCalculation.Excluded(), 0);

    // The refusal looks at the full counts.
    TRoProtocol few;
    // The refusal uses the full count of 5, so a limit of 20 cannot make this protocol pass.
    AddMainResponses(few.GetCard(TCards::I), 5);
    few.SetCardLimit(20);
    EXPECT_THROW(FCalculation.PrepareProtocol(&few), ECalcTooFewResponses);
}

TEST_F(RoCalculations, BlendsAreLinesAndInitClearsThem)
{
    EXPECT_EQ(FCalculation.Blends(), "");
    FCalculation.AddBlend("M.FC");
    FCalculation.AddBlend("FM.CF");
    // Blends are joined with CRLF in the order they were added.
    EXPECT_EQ(FCalculation.Blends(), "M.FC\r\nFM.CF");
    FCalculation.Init();
    EXPECT_EQ(FCalculation.Blends(), "");
}

TEST(RoValueDefinitionsTable, RowsInOrder)
{
    QStringList expected = {"R", "R-Total"};
    const QStringList numerals = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
    auto cards = [&](const QString &prefix) {
        for (const QString &numeral : numerals)
            expected << prefix + numeral;
    };
    cards("R");
    for (const QString kind : {"AR", "CR", "WR"}) {
        expected << kind;
        cards(kind);
    }
    expected << "Versagen";
    cards("RT");
    expected << "RTSec" << "RTCat" << "RTMissing";
    ASSERT_EQ(expected.size(), RoValueDefinitionCount);
    for (int row = 0; row < RoValueDefinitionCount; ++row) {
        const TValueDefinition &definition = RoValueDefinitions[row];
        EXPECT_EQ(definition.Name, expected[row]) << row;
        EXPECT_EQ(definition.Number, row);
        // Row 1 (R-Total) has the alias Rtot and row 58 (RTMissing) has the alias RTMIssing; every
        // other alias equals its name.
        const QString alias = row == 1 ? "Rtot" : row == 58 ? "RTMIssing" : expected[row];
        EXPECT_EQ(definition.Alias, alias) << row;
        // Row 56 (RTSec) uses vfFloat1, rows 57 and 58 (RTCat and RTMissing) use vfText, and every
        // other row uses vfInteger.
        const TViewFormat format = row == 56 ? vfFloat1 : row >= 57 ? vfText : vfInteger;
        EXPECT_EQ(definition.ViewFormat, format) << row;
    }
}

} // namespace
