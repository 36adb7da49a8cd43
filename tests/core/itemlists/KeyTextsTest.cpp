#include "core/itemlists/KeyTexts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Whether the texts of a key read twice share their characters.
bool IsKept(const std::string &key)
{
    return KeyTexts::Shared(key).constData() == KeyTexts::Shared(key).constData();
}

// Only keys of at most MaxKeptLength bytes are kept; a longer one is still read as its text.
TEST(KeyTexts, OnlyShortKeysAreKept)
{
    const std::string longest(KeyTexts::MaxKeptLength, 'k');
    EXPECT_TRUE(IsKept(longest));
    EXPECT_FALSE(IsKept(longest + "k"));
    EXPECT_EQ(KeyTexts::Shared(longest + "k"), QString::fromStdString(longest + "k"));
}

// The table keeps at most MaxKeptTexts keys; a key after that is still read as its text,
// and the kept ones stay kept. The table is the process's own, so a process of its own
// fills it.
TEST(KeyTexts, AFullTableKeepsNoFurtherKey)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string first = "the first key";
            const bool firstKept = IsKept(first);
            for (std::size_t i = 0; i < KeyTexts::MaxKeptTexts; ++i)
                KeyTexts::Shared("filling " + std::to_string(i));
            const std::string late = "a key after the table is full";
            const bool sound =
                firstKept && IsKept(first) && !IsKept(late) && KeyTexts::Shared(late) == QString::fromStdString(late);
            std::exit(sound ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
