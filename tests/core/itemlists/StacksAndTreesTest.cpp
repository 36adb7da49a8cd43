/*
 * Checks the item stack and tree list types through their public methods only. A stack returns
 * entries in push order and reports an empty state through an error text. A tree built by Outline
 * gets its parent, child and sibling links from each item's level and its place in list order, and
 * collapsing, moving and grouping change those links. Stacks and trees are saved to a temporary
 * file and loaded back after RegisterItemListClasses, to show which fields survive the round trip.
 */
#include "core/itemlists/ItemStacks.h"
#include "core/itemlists/ItemStreams.h"
#include "core/itemlists/TreeLists.h"

#include "tests/core/itemlists/ItemListsTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

TEST(ItemStack, FirstInFirstOut)
{
    TStringStack stack;
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_FALSE(stack.Sorted());
    const QString empty = "Stack is empty\r\nFunc: GetFirst\r\n";
    // The error text names the failing method after "Func:", so First and Pop each give their own
    // line.
    EXPECT_EQ(ErrorOf([&] { stack.First(); }), empty);
    EXPECT_EQ(ErrorOf([&] { stack.Pop(); }), empty);
    auto *one = new TItemList(Variant("one"), true);
    auto *two = new TItemList(Variant("two"), true);
    stack.Push(one);
    stack.Push(two);
    EXPECT_EQ(stack.First(), "one");
    // The test wraps the popped lists in unique_ptr, so it frees them itself.
    std::unique_ptr<TCustomItemList> first(stack.Pop());
    std::unique_ptr<TCustomItemList> second(stack.Pop());
    // The first pop returns the first push, so the stack is first-in first-out despite its name.
    EXPECT_EQ(first.get(), one);
    EXPECT_EQ(second.get(), two);
    EXPECT_TRUE(stack.IsEmpty());

    TIntegerStack numbers;
    numbers.Push(new TItemList(Variant(12), true));
    EXPECT_EQ(numbers.First(), 12);
}

// Every stack entry has the empty key: the stack keeps duplicates, or a stored stack would
// read back with its last entry only.
TEST(ItemStack, StoredStackReadsBackWhole)
{
    RegisterItemListClasses();
    QTemporaryDir dir;
    TIntegerStack stack;
    for (int value : {3, 1, 2})
        stack.Push(new TItemList(Variant(value), true));
    stack.SaveToFile(dir.filePath("stack.lst"));
    TIntegerStack loaded;
    ASSERT_TRUE(loaded.LoadFromFile(dir.filePath("stack.lst")));
    ASSERT_EQ(loaded.Count(), 3);
    // The loaded stack keeps push order 3, 1, 2, not sorted order, and it keeps all three entries
    // although every entry has the same key.
    EXPECT_EQ(loaded.First(), 3);
    EXPECT_EQ(loaded.GetItem(2)->AsInteger(), 2);
}

namespace {

// An outline: a(0) b(1) c(2) d(1) e(0).
std::unique_ptr<TTreeList> Outline()
{
    auto tree = std::make_unique<TTreeList>();
    // Unsorted, the list keeps the order of the AddSubItem calls, and the outline links are read
    // from that order.
    tree->SetSorted(false);
    const std::pair<const char *, quint8> items[] = {{"a", 0}, {"b", 1}, {"c", 2}, {"d", 1}, {"e", 0}};
    for (const auto &[key, level] : items) {
        auto *item = new TTreeList(Variant(key), true);
        item->SetLevel(level);
        tree->AddSubItem(key, item);
    }
    return tree;
}

TTreeList *At(const TTreeList &tree, int index)
{
    // This gives null if the item at that index is not a TTreeList.
    return dynamic_cast<TTreeList *>(tree.GetItem(index));
}

} // namespace

TEST(TreeList, DefaultsAndUpdateMode)
{
    TTreeList tree(Variant(), false);
    EXPECT_TRUE(tree.OwnsSubItems());
    EXPECT_EQ(tree.GroupNo(), -1);
    EXPECT_FALSE(tree.IsGrouped());
    EXPECT_EQ(tree.Level(), 0);
    EXPECT_EQ(tree.SubStatus(), ssNoSub);
    EXPECT_TRUE(tree.Visible());
    EXPECT_FALSE(tree.CanUnindent());
    // EndUpdate with no open BeginUpdate raises this error instead of doing nothing.
    EXPECT_EQ(ErrorOf([&] { tree.EndUpdate(); }), "Not in update mode\r\nFunc: EndUpdate\r\n");
    tree.BeginUpdate();
    // Update mode counts its calls: after two BeginUpdate calls the first EndUpdate still leaves
    // the tree in update mode.
    tree.BeginUpdate();
    EXPECT_TRUE(tree.InUpdate());
    tree.EndUpdate();
    EXPECT_TRUE(tree.InUpdate());
    tree.EndUpdate();
    EXPECT_FALSE(tree.InUpdate());
}

TEST(TreeList, OutlineLinks)
{
    auto tree = Outline();
    // Indices 0 to 4 hold a to e in the order Outline added them.
    TTreeList *a = At(*tree, 0), *b = At(*tree, 1), *c = At(*tree, 2), *d = At(*tree, 3), *e = At(*tree, 4);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_EQ(c->Parent(), b);
    // The parent is the nearest earlier item on a lower level: d(1) skips c(2) and b(1) and
    // reaches a(0).
    EXPECT_EQ(d->Parent(), a);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(a->Child(), b);
    EXPECT_EQ(c->Child(), nullptr);
    EXPECT_EQ(b->NextSibling(), d);
    EXPECT_EQ(d->PriorSibling(), b);
    EXPECT_EQ(a->NextSibling(), e);
    EXPECT_EQ(d->NextSibling(), nullptr);
    EXPECT_FALSE(c->CanIndent()); // its prior item lies above it
    EXPECT_TRUE(d->CanIndent());
    EXPECT_FALSE(a->CanIndent());
    EXPECT_TRUE(d->CanUnindent());

    b->Collapse();
    EXPECT_EQ(b->SubStatus(), ssCollapsed);
    EXPECT_FALSE(c->Visible());
    // Only the collapsed item's subitem c is hidden, so visible navigation steps from b straight
    // to d.
    EXPECT_EQ(b->NextVisible(), d);
    EXPECT_EQ(d->PriorVisible(), b);
    c->Expand(); // hidden: its parent opens first
    EXPECT_TRUE(c->Visible());
    EXPECT_TRUE(b->Expanded());
    EXPECT_EQ(c->SubStatus(), ssNoSub);

    c->MoveBy(-2); // to the top: level 0
    EXPECT_EQ(At(*tree, 0), c);
    EXPECT_EQ(c->Level(), 0);
    d->MoveBy(-1); // after c(0), b... level stays 1
    EXPECT_EQ(d->Level(), 1);
}

TEST(TreeList, GroupsAndStoredFields)
{
    auto tree = Outline();
    // In consecutive mode AddToGroup only joins an item that sits next to a member of the group.
    tree->SetConsecutive(true);
    TTreeList *a = At(*tree, 0), *b = At(*tree, 1), *d = At(*tree, 3);
    for (TTreeList *item : {a, b, d})
        item->SetGroupNo(4);
    tree->AddToGroup(a);
    tree->AddToGroup(b);
    tree->AddToGroup(d); // not next to the group's members
    // The group forms a chain of links from a to b, and the group's count is read on its first
    // member.
    EXPECT_EQ(a->GroupLink(), b);
    EXPECT_EQ(a->GroupCount(), 2);
    // With consecutive mode off, d joins even though c lies between it and b.
    tree->SetConsecutive(false);
    tree->AddToGroup(d);
    EXPECT_EQ(a->GroupCount(), 3);

    RegisterItemListClasses();
    QTemporaryDir dir;
    // The level is saved as set, even though b's outline place would not give level 3.
    b->SetLevel(3);
    tree->SaveToFile(dir.filePath("tree.lst"));
    TTreeList loaded;
    ASSERT_TRUE(loaded.LoadFromFile(dir.filePath("tree.lst")));
    EXPECT_EQ(At(loaded, 1)->GroupNo(), 4);
    EXPECT_EQ(At(loaded, 1)->Level(), 3);
    // e was never given a group number, so it loads with the default of -1.
    EXPECT_EQ(At(loaded, 4)->GroupNo(), -1);
}
