/*
 * Tests small numeric helpers: bits numbered from one in a 32-bit set, range checks with clamping
 * and wrapping, and the larger or smaller of two Variant values. It also covers rounding to
 * decimal digits and a counter that steps on from a start value.
 */
#include "core/support/Counter.h"
#include "core/support/NumberUtils.h"

#include <gtest/gtest.h>

TEST(NumberUtils, Bits)
{
    // Bits are numbered 1 to 32: bit 10 is 512 and bit 32 is the top bit, while 0 gives no bit and
    // 33 gives the same value as bit 1.
    EXPECT_EQ(BitValue(0), 0u);
    EXPECT_EQ(BitValue(1), 1u);
    EXPECT_EQ(BitValue(10), 512u);
    EXPECT_EQ(BitValue(32), 0x80000000u);
    EXPECT_EQ(BitValue(33), 1u);

    quint32 cards = 0;
    SetBit(cards, 1, true);
    SetBit(cards, 10, true);
    SetBit(cards, 32, true);
    // Bits 1, 10 and 32 give 0x80000201; clearing bit 10 and the already clear bit 2 leaves
    // 0x80000001.
    EXPECT_EQ(cards, 0x80000201u);
    EXPECT_TRUE(IsBitSet(cards, 10));
    EXPECT_FALSE(IsBitSet(cards, 2));
    EXPECT_FALSE(IsBitSet(cards, 0));
    SetBit(cards, 10, false);
    SetBit(cards, 2, false);
    EXPECT_EQ(cards, 0x80000001u);
}

TEST(NumberUtils, Ranges)
{
    EXPECT_TRUE(IsInRange(1, 1, 10));
    EXPECT_TRUE(IsInRange(10, 1, 10));
    EXPECT_FALSE(IsInRange(11, 1, 10));
    EXPECT_EQ(EnsureInRange(0, 1, 10), 1);
    EXPECT_EQ(EnsureInRange(11, 1, 10), 10);
    EXPECT_EQ(EnsureInRange(5, 1, 10), 5);
    // A value just outside the range wraps to the other end: 0 gives 10 and 11 gives 1, while a
    // value inside is kept.
    EXPECT_EQ(WrapInRange(0, 1, 10), 10);
    EXPECT_EQ(WrapInRange(11, 1, 10), 1);
    EXPECT_EQ(WrapInRange(7, 1, 10), 7);
    EXPECT_EQ(IntMax(3, -4), 3);
    EXPECT_EQ(IntMin(3, -4), -4);
}

TEST(NumberUtils, VarMaxKeepsFirstOnTieVarMinSecond)
{
    // On a tie VarMax returns its first argument and VarMin its second, as the variant types below
    // show.
    EXPECT_EQ(VarMax(Variant(2), Variant(3.5)).ToDouble(), 3.5);
    EXPECT_EQ(VarMin(Variant(2), Variant(3.5)).ToDouble(), 2);
    EXPECT_EQ(VarMax(Variant("b"), Variant("a")).ToString(), "b");
    // 2 and 2.0 compare equal: the type tells which one was returned.
    EXPECT_EQ(VarMax(Variant(2), Variant(2.0)).VarType(), varInteger);
    EXPECT_EQ(VarMin(Variant(2), Variant(2.0)).VarType(), varDouble);
}

// Rounds the decimal digits half away from zero, as by hand: 3/40 is 0.08, not 0.07.
TEST(NumberUtils, RoundToDigits)
{
    struct Case { int digits; double value; double rounded; };
    // Negative ties also round away from zero: -1.25 gives -1.3 and -0.15 gives -0.2; 1e300 at two
    // digits comes back unchanged.
    const Case cases[] = {
        {1, 1.25, 1.3}, {1, 1.24, 1.2}, {1, -1.26, -1.3}, {0, -1, -1}, {1, -1.25, -1.3},
        {0, 2.5, 3}, {0, 0.49, 0}, {2, 12.345, 12.35}, {3, 0.0005, 0.001}, {4, 1.00005, 1.0001},
        {0, 0, 0}, {2, 1e300, 1e300},
        // ties that binary fractions hold just below the half
        {2, 3.0 / 40, 0.08}, {2, 1.005, 1.01}, {1, 0.15, 0.2}, {1, -0.15, -0.2}, {0, 0.5, 1},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(RoundToDigits(c.digits, c.value), c.rounded) << c.digits << " " << c.value;
}

TEST(NumberUtils, CounterCountsOnFromItsStart)
{
    // Next adds one before returning, so from 5 the first call gives 6; Start keeps the value it
    // was given.
    TCounter counter(5);
    EXPECT_EQ(counter.Next(), 6);
    EXPECT_EQ(counter.Next(), 7);
    EXPECT_EQ(counter.Value(), 7);
    EXPECT_EQ(counter.Start(), 5);
}
