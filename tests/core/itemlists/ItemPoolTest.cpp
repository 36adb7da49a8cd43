#include "core/itemlists/ItemLists.h"
#include "core/itemlists/ItemPool.h"
#include "core/itemlists/ItemPoolCount.h"

#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <thread>
#include <vector>

namespace {

// An item class whose nodes are larger than a plain item's.
class TWideItem : public TItemList
{
public:
    ZER_ITEM_CLASS(TWideItem)
    std::array<char, 64> Extra{};
};

// An item class whose nodes are too large for the pool.
class THugeItem : public TItemList
{
public:
    ZER_ITEM_CLASS(THugeItem)
    std::array<char, ItemPool::LargestPooledSize> Extra{};
};

} // namespace

TEST(ItemPool, AFreedNodesBlockServesTheNextNodeOfItsSizeOnly)
{
    auto *first = new TItemList();
    const void *block = first;
    delete first;
#ifdef __SANITIZE_ADDRESS__
    // A kept block stays out of bounds for the sanitizer until it is taken again.
    EXPECT_TRUE(__asan_address_is_poisoned(block));
#endif
    // The block stays with the pool: the heap does not hand it to its next caller.
    void *heapBlock = ::operator new(sizeof(TItemList));
    EXPECT_NE(heapBlock, block);
    ::operator delete(heapBlock);
    const std::unique_ptr<TWideItem> wide(new TWideItem());
    EXPECT_NE(static_cast<const void *>(wide.get()), block);
    const std::unique_ptr<TItemList> second(new TItemList());
    EXPECT_EQ(static_cast<const void *>(second.get()), block);
    second->AddNew("key", 1);
    EXPECT_EQ(second->GetItemByKey("key")->AsInteger(), 1);
}

TEST(ItemPool, TreesOfEverySizeAreMadeAndFreed)
{
    for (int round = 0; round < 3; ++round) {
        TItemList root;
        for (int i = 0; i < 500; ++i) {
            TCustomItemList *item = i % 3 == 0   ? root.AddSubItem(i, new THugeItem())
                                    : i % 3 == 1 ? root.AddSubItem(i, new TWideItem())
                                                 : root.AddNew(i, i);
            item->AddNew("value", i);
        }
        ASSERT_EQ(root.Count(), 500);
        EXPECT_EQ(root.GetItemByKey(499)->GetItemByKey("value")->AsInteger(), 499);
        root.DeleteKey(250);
        delete root.Extract(0);
        EXPECT_EQ(root.Count(), 498);
    }
}

// Nodes made on one thread may be freed on another; a thread that ends gives the blocks
// it kept back to the heap (the leak checker of the sanitizer build sees any it does not).
TEST(ItemPool, NodesCrossThreadsAndAnEndingThreadGivesBackItsBlocks)
{
    std::vector<std::unique_ptr<TItemList>> madeHere;
    for (int i = 0; i < 100; ++i)
        madeHere.push_back(std::make_unique<TItemList>(Variant(i), true));
    std::vector<std::unique_ptr<TItemList>> madeThere;
    std::thread([&] {
        madeHere.clear();
        for (int i = 0; i < 100; ++i) {
            madeThere.push_back(std::make_unique<TItemList>(Variant(i), true));
            madeThere.back()->AddNew("sub", i);
        }
        std::vector<std::unique_ptr<TItemList>> freedThere(50);
        for (auto &item : freedThere)
            item = std::make_unique<TItemList>();
    }).join();
    ASSERT_EQ(madeThere.size(), 100u);
    EXPECT_EQ(madeThere.at(42)->GetItemByKey("sub")->AsInteger(), 42);
    madeThere.clear();
}

// A thread keeps at most MaxKeptBlocks freed blocks; the blocks freed beyond them go back
// to the heap at once.
TEST(ItemPool, AThreadKeepsNoMoreBlocksThanTheCap)
{
    std::size_t keptAfterwards = 0;
    std::thread([&] {
        std::vector<std::unique_ptr<TItemList>> items(ItemPool::MaxKeptBlocks + 10);
        for (auto &item : items)
            item = std::make_unique<TItemList>();
        items.clear();
        keptAfterwards = ItemPool::KeptBlockCount();
    }).join();
    EXPECT_EQ(keptAfterwards, ItemPool::MaxKeptBlocks);
}

// The kept blocks of a size form a chain through the blocks themselves; the leak checker
// must follow it in the middle of the process, not only see them given back at the end.
TEST(ItemPool, KeptBlocksAreNoLeakWhileTheyAreKept)
{
#ifdef __SANITIZE_ADDRESS__
    std::vector<std::unique_ptr<TItemList>> items(50);
    for (auto &item : items)
        item = std::make_unique<TItemList>();
    items.clear();
    ASSERT_GE(ItemPool::KeptBlockCount(), 50u);
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "the leak checker lost kept blocks (see its report above)";
#else
    GTEST_SKIP() << "needs the leak checker of the sanitizer build";
#endif
}
