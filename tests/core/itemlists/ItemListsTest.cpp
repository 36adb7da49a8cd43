/*
 * Checks the item-list tree. The checks cover splitting text at line breaks, a new item's
 * defaults, and value writes that mark only the root as modified. They also cover key lookup in
 * sorted, case-insensitive, unsorted and integer-sorted lists, the duplicate rules, moves, the
 * sub-item cursor, clearing and held-back change notices. The kinds of assignment, display texts
 * and text dumps come last. A global environment installs the base texts, so raised messages are
 * the English ones that Expected rebuilds, and TCountedItem counts destructor runs in a static
 * counter that each check resets before counting.
 */
#include "core/itemlists/ItemLists.h"
#include "core/itemlists/TextLines.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"

#include "tests/core/itemlists/ItemListsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Registering during static initialization installs the base texts before the first test runs;
// gtest takes ownership of the environment object.
const auto *const BaseTexts = ::testing::AddGlobalTestEnvironment(new TBaseTextsEnvironment);

// The message of a text with its arguments and the routine line, as the item lists raise it.
QString Expected(const char *format, const QList<Variant> &args = {}, const QString &routine = QString())
{
    // Rebuilds a raised message: ("No object found for item %d", {4}, "DoGetPos") gives "No object
    // found for item 4\r\nFunc: DoGetPos\r\n", and without a routine only the first line is given.
    QString text = Format(QString::fromLatin1(format), args) + QStringLiteral("\r\n");
    if (!routine.isEmpty())
        text += QStringLiteral("Func: ") + routine + QStringLiteral("\r\n");
    return text;
}

// An unsorted list with the keys a, b, c, d holding the values 1 to 4.
std::unique_ptr<TItemList> FourItems()
{
    auto list = std::make_unique<TItemList>();
    // Unsorted, so the keys keep their insertion order a, b, c, d, and value++ gives them 1 to 4.
    list->SetSorted(false);
    int value = 1;
    for (const char *key : {"a", "b", "c", "d"})
        list->AddNew(key, value++);
    return list;
}

QStringList Keys(const TCustomItemList &list)
{
    QStringList keys;
    // Strings(i) is the key text at position i, so the result shows the list's order.
    for (int i = 0; i < list.Count(); ++i)
        keys << list.Strings(i);
    return keys;
}

// Counts how often an item is freed.
class TCountedItem : public TItemList
{
public:
    ZER_ITEM_CLASS(TCountedItem)
    static inline int Freed = 0;
    // The counter is static and shared by every test, so each test sets it to 0 before it counts.
    ~TCountedItem() override { ++Freed; }
};

} // namespace

TEST(ItemLists, SplitAtLineBreaksOfEachKind)
{
    // A trailing break ends the last line without adding an empty one, while each further break
    // adds one. "\r\n\r\n" gives two empty lines, "a\r\r\nb" reads as CR then CRLF with an empty
    // line between a and b, and "a\n\r" reads as LF then CR.
    const struct
    {
        QString Text;
        QStringList Lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"\r\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\r", {"a", ""}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SplitAtLineBreaks(c.Text), c.Lines) << c.Text.toStdString();
        // The same lines as views of the text's own characters.
        const TTextLines lines(c.Text);
        QStringList viewed;
        for (const QStringView line : lines.Lines()) {
            // An empty view may point anywhere, so only non-empty lines are checked to lie inside
            // the text's own buffer, which shows that TTextLines views the text instead of copying
            // it.
            if (!line.isEmpty()) {
                EXPECT_TRUE(line.data() >= c.Text.data() && line.data() < c.Text.data() + c.Text.size());
            }
            viewed.append(line.toString());
        }
        EXPECT_EQ(viewed, c.Lines) << c.Text.toStdString();
    }
}

TEST(ItemList, NewItemDefaults)
{
    // A new item is sorted, case-sensitive and owns its sub-items; it replaces duplicates, shows
    // key and value, and has its cursor at -1 before any walk.
    TItemList item;
    EXPECT_TRUE(item.Value().IsEmpty());
    EXPECT_TRUE(item.Sorted());
    EXPECT_TRUE(item.CaseSensitive());
    EXPECT_TRUE(item.OwnsSubItems());
    EXPECT_FALSE(item.IntegerSorted());
    EXPECT_EQ(item.Duplicates(), dupReplace);
    EXPECT_FALSE(item.Persistent());
    EXPECT_TRUE(item.DisplayEmpty());
    EXPECT_FALSE(item.IgnoreSubItems());
    EXPECT_EQ(item.DisplayTextOptions(), TDisplayTextOptions(dtoKey | dtoValue));
    EXPECT_EQ(item.CurrentSubItemNo(), -1);
    EXPECT_FALSE(item.IsFirstSubItem());
    EXPECT_FALSE(item.IsLastSubItem());
    EXPECT_TRUE(item.IsRoot());
    EXPECT_FALSE(item.Modified());
    // A Null value reads back as empty, and false as the second argument leaves the item without
    // ownership of its sub-items.
    TItemList withNull(Variant::Null(), false);
    EXPECT_TRUE(withNull.Value().IsEmpty());
    EXPECT_FALSE(withNull.OwnsSubItems());
}

TEST(ItemList, ValueWritesMarkTheRootAndNotify)
{
    TItemList root;
    TCustomItemList *child = root.AddNew("a", 1);
    root.SetModified(false);
    QList<TCustomItemList *> modifiedSenders;
    QList<TCustomItemList *> changeSenders;
    root.OnModifiedChanged = [&](TCustomItemList *sender) { modifiedSenders << sender; };
    // The change handler sits on the child, while the modified handler sits on the root, the only
    // item that holds the flag.
    child->OnChange = [&](TCustomItemList *sender) { changeSenders << sender; };

    child->SetValue(1); // the same value: nothing
    EXPECT_FALSE(root.Modified());
    EXPECT_TRUE(changeSenders.isEmpty());

    // A new value marks the root and reports to both handlers with the child as the sender.
    child->SetValue(2);
    EXPECT_TRUE(root.Modified());
    EXPECT_FALSE(child->Modified()); // only the root holds the flag
    EXPECT_EQ(modifiedSenders, QList<TCustomItemList *>{child});
    EXPECT_EQ(changeSenders, QList<TCustomItemList *>{child});

    child->SetValue(Variant::Null());
    EXPECT_TRUE(child->Value().IsEmpty());
    EXPECT_EQ(modifiedSenders.size(), 1); // already modified: no second notification

    // A text replacing a number is a different value, not a comparison error.
    child->SetValue(5);
    child->SetValue("abc");
    EXPECT_EQ(child->AsString(), "abc");

    root.SetModified(false);
    // SetName stores "direct" as the value, as Value then shows, but unlike SetValue it leaves the
    // root unmodified.
    child->SetName("direct");
    EXPECT_EQ(child->Value(), Variant("direct"));
    EXPECT_FALSE(root.Modified());
}

TEST(ItemList, ValueConversions)
{
    // The text "12" converts to 12; a text with no number raises EVariantError instead of giving
    // 0.
    TItemList item(Variant("12"), true);
    EXPECT_EQ(item.AsInteger(), 12);
    item.SetValue("no number");
    EXPECT_THROW(item.AsInteger(), EVariantError);
    // AsStrings splits at CRLF and LF alike and drops nothing but the end after the trailing
    // break.
    item.SetValue("one\r\ntwo\nthree\n");
    EXPECT_EQ(item.AsStrings(), QStringList({"one", "two", "three"}));
    // A date with a time part shows the date alone in US order; a value whose date part is 0 shows
    // the time alone, with seconds and AM/PM.
    item.SetValue(Variant::FromDate(EncodeDate(2021, 3, 4) + EncodeTime(10, 5, 0, 0)));
    EXPECT_EQ(item.AsString(), "3/4/2021");
    item.SetValue(Variant::FromDate(EncodeTime(10, 5, 7, 0)));
    EXPECT_EQ(item.AsString(), "10:05:07 AM");
}

TEST(ItemList, SubItemsByKeyInSortedAndUnsortedLists)
{
    TItemList list;
    list.AddNew("b", 2);
    list.AddNew("a", 1);
    list.AddNew("C", 3);
    EXPECT_EQ(Keys(list), QStringList({"C", "a", "b"})); // ordinal: capitals first
    EXPECT_TRUE(list.HasKey("a"));
    EXPECT_FALSE(list.HasKey("A"));
    // Turning case sensitivity off re-sorts the existing keys, moving C after b, and lets "A" find
    // "a".
    list.SetCaseSensitive(false);
    EXPECT_EQ(Keys(list), QStringList({"a", "b", "C"}));
    EXPECT_TRUE(list.HasKey("A"));
    EXPECT_EQ(list.GetItemByKey("c")->AsInteger(), 3);
    EXPECT_EQ(list.FindItem("x"), nullptr);
    // A key that is not found reaches the position check as -1, so lookup and delete both raise
    // the out-of-bounds message with -1.
    EXPECT_EQ(ErrorOf([&] { list.GetItemByKey("x"); }), Expected("List position out of bounds: %d", {-1}));
    EXPECT_EQ(ErrorOf([&] { list.DeleteKey("x"); }), Expected("List position out of bounds: %d", {-1}));
    list.DeleteKey("B");
    EXPECT_EQ(Keys(list), QStringList({"a", "C"}));

    auto unsorted = FourItems();
    // An unsorted list appends "0" after d instead of filing it first.
    unsorted->AddNew("0", 0);
    EXPECT_EQ(Keys(*unsorted), QStringList({"a", "b", "c", "d", "0"}));
    // IndexOfValue searches values, not keys: 3 is held by c at position 2.
    EXPECT_EQ(unsorted->IndexOfValue(3), 2);
    EXPECT_TRUE(unsorted->HasValue(4));
    EXPECT_FALSE(unsorted->HasValue(9));
    EXPECT_TRUE(unsorted->HasItem(unsorted->GetItem(1)));
    EXPECT_FALSE(unsorted->HasItem(&list));
    EXPECT_EQ(unsorted->GetItem(3)->Owner(), unsorted.get());
    EXPECT_EQ(unsorted->GetItem(3)->Key(), Variant("d"));
}

TEST(ItemList, DuplicateKeys)
{
    TCountedItem::Freed = 0;
    TItemList list;
    auto *first = list.AddSubItem("k", new TCountedItem());
    auto *second = list.AddSubItem("k", new TCountedItem()); // dupReplace: replaces, frees
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0), second);
    // The replaced first item was freed by the list, hence one count.
    EXPECT_EQ(TCountedItem::Freed, 1);
    Q_UNUSED(first)

    for (TItemDuplicates rule : {dupIgnore, dupAccept, dupError}) {
        list.SetDuplicates(rule);
        // Each stranger lives on the stack, so its destructor adds 1 to Freed at the end of each
        // of the three rounds.
        TCountedItem stranger;
        // Under dupIgnore, dupAccept and dupError alike, a second "k" is not filed, and the caller
        // gets its own item back without an error.
        EXPECT_EQ(list.AddSubItem("k", &stranger), &stranger);
        EXPECT_EQ(list.Count(), 1);
        EXPECT_EQ(list.GetItem(0), second);
        EXPECT_TRUE(stranger.IsRoot()); // not taken in: stays the caller's
        // AddNew gives the item already filed there, so that changes are not lost.
        EXPECT_EQ(list.AddNew("k", 7), second);
    }
    EXPECT_EQ(TCountedItem::Freed, 4); // the three strangers and nothing else
}

TEST(ItemList, IntegerSortedKeys)
{
    TItemList list;
    list.SetSorted(false);
    // Integer sorting turns Sorted on even after SetSorted(false).
    list.SetIntegerSorted(true);
    EXPECT_TRUE(list.Sorted());
    list.AddNew(10, "ten");
    list.AddNew(9, "nine");
    list.AddNew(100, "hundred");
    // Integer keys are kept as ten-digit zero-padded texts, so 9, 10 and 100 sort as numbers:
    // "0000000009" < "0000000010" < "0000000100".
    EXPECT_EQ(Keys(list), QStringList({"0000000009", "0000000010", "0000000100"}));
    EXPECT_TRUE(list.HasKey(9));
    EXPECT_TRUE(list.HasKey("10"));
    // KeyAsString drops the padding, giving "100", and the number or its text finds the key alike.
    EXPECT_EQ(list.GetItemByKey(100)->KeyAsString(), "100");
    EXPECT_EQ(list.GetItemByKey(100)->KeyAsInteger(), 100);
    list.DeleteKey(10);
    EXPECT_EQ(list.Count(), 2);
    list.AddNew(0, "zero");
    // 0 pads to "0000000000", files first and shows as "0".
    EXPECT_EQ(list.GetItem(0)->KeyAsString(), "0");
    // Turning integer sorting off also turns Sorted off.
    list.SetIntegerSorted(false);
    EXPECT_FALSE(list.Sorted());
}

TEST(ItemList, PositionsDeleteExtractReplace)
{
    auto list = FourItems();
    // Positions run 0 to 3, so 4 and -1 each raise with the position asked for.
    EXPECT_EQ(ErrorOf([&] { list->GetItem(4); }), Expected("List position out of bounds: %d", {4}));
    EXPECT_EQ(ErrorOf([&] { list->GetItem(-1); }), Expected("List position out of bounds: %d", {-1}));
    TObject plain;
    // A plain TObject, not an item, becomes the entry x at position 4.
    list->AddKeyObject("x", &plain);
    list->SetOwnsSubItems(false);
    // GetItem at position 4 finds an object that is not an item and raises the DoGetPos message,
    // not the out-of-bounds one.
    EXPECT_EQ(ErrorOf([&] { list->GetItem(4); }), Expected("No object found for item %d", {4}, "DoGetPos"));
    // Removed while ownership is off; ownership is then turned back on for the rest.
    list->DeleteAt(4);
    list->SetOwnsSubItems(true);

    list->SetModified(false);
    // Extract takes b from position 1 and leaves it as a root without an owner; the caller must
    // free it, hence the unique_ptr, and the list is marked modified.
    TCustomItemList *extracted = list->Extract(1);
    std::unique_ptr<TCustomItemList> owned(extracted);
    EXPECT_TRUE(extracted->IsRoot());
    EXPECT_EQ(extracted->AsInteger(), 2);
    EXPECT_TRUE(list->Modified());
    EXPECT_EQ(Keys(*list), QStringList({"a", "c", "d"}));

    auto *replacement = new TItemList(Variant(9), true);
    // ReplaceKey puts the replacement in c's place, position 1 now that b is gone.
    list->ReplaceKey("c", replacement);
    EXPECT_EQ(list->GetItem(1), replacement);
    EXPECT_EQ(ErrorOf([&] { list->ReplaceKey("zz", nullptr); }), Expected("List position out of bounds: %d", {-1}));
    EXPECT_EQ(ErrorOf([&] { list->IndexOfName("a"); }), Expected("Inherited function not applicable", {}, "IndexOfName"));
    // A root has no position or key: the message names the root's value, "R", or an empty text for
    // an item with no value.
    EXPECT_EQ(ErrorOf([] { TItemList root(Variant("R"), true); root.Position(); }),
              Expected("Invalid operation on root item (%s)", {"R"}));
    EXPECT_EQ(ErrorOf([] { TItemList root; root.Key(); }), Expected("Invalid operation on root item (%s)", {""}));

    // Insert into an unsorted list files a key at the given place, and the item found there has no
    // owner.
    list->Insert(0, "first");
    EXPECT_EQ(list->Strings(0), "first");
    EXPECT_TRUE(list->GetItem(0)->IsRoot()); // inserted without an owner
    TItemList sorted;
    // A sorted list refuses a placed insert, and position 9 lies beyond the five entries.
    EXPECT_THROW(sorted.Insert(0, "x"), EListError);
    EXPECT_THROW(list->Insert(9, "x"), EListError);
}

TEST(ItemList, ExchangeAndMoveBy)
{
    auto list = FourItems();
    list->SetModified(false);
    TCustomItemList *b = list->GetItem(1);
    b->MoveBy(-3); // stops at position 0
    EXPECT_EQ(Keys(*list), QStringList({"b", "a", "c", "d"}));
    // The cursor follows the moved item to its new place.
    EXPECT_EQ(list->CurrentSubItemNo(), 0);
    EXPECT_TRUE(list->Modified());
    list->MoveDown(b);
    EXPECT_EQ(Keys(*list), QStringList({"a", "b", "c", "d"}));
    // A move past the end stops at the last place, 3, and the cursor goes with it.
    list->MoveItemBy(b, 10);
    EXPECT_EQ(Keys(*list), QStringList({"a", "c", "d", "b"}));
    EXPECT_EQ(list->CurrentSubItemNo(), 3);
    // A move by 0 and a move up from position 0 change nothing.
    b->MoveBy(0);
    list->MoveUp(list->GetItem(0));
    EXPECT_EQ(Keys(*list), QStringList({"a", "c", "d", "b"}));
    list->Exchange(0, 3);
    EXPECT_EQ(Keys(*list), QStringList({"b", "c", "d", "a"}));

    TItemList root; // a root does not move
    root.MoveBy(-1);
    TItemList sorted;
    sorted.AddNew("a", 1);
    sorted.AddNew("b", 2);
    // A sorted list keeps its key order whatever move or exchange is asked for.
    sorted.GetItem(1)->MoveBy(-1);
    sorted.Exchange(0, 1);
    EXPECT_EQ(Keys(sorted), QStringList({"a", "b"}));
}

TEST(ItemList, CursorWalk)
{
    auto list = FourItems();
    QStringList visited;
    // IsLastSubItem turns true only once NextSubItem is called on the last entry, so the walk
    // visits d too, and the cursor stays at 3 afterwards.
    for (list->FirstSubItem(); !list->IsLastSubItem(); list->NextSubItem())
        visited << list->CurrentSubItem()->KeyAsString();
    EXPECT_EQ(visited, QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(list->CurrentSubItemNo(), 3); // still on the last sub-item

    TItemList empty;
    int visits = 0;
    // On an empty list FirstSubItem makes IsLastSubItem true at once, so the body never runs.
    for (empty.FirstSubItem(); !empty.IsLastSubItem(); empty.NextSubItem())
        ++visits;
    EXPECT_EQ(visits, 0);
    EXPECT_TRUE(empty.IsFirstSubItem());
    EXPECT_EQ(ErrorOf([&] { empty.CurrentSubItem(); }), Expected("Current list has no subitems", {}, "GetCurrentSubItem"));
    // On an empty list GotoSubItem returns false instead of raising, and the cursor stays at -1.
    EXPECT_FALSE(empty.GotoSubItem(0));
    EXPECT_TRUE(empty.IsFirstSubItem());
    EXPECT_TRUE(empty.IsLastSubItem());
    EXPECT_EQ(empty.CurrentSubItemNo(), -1);

    auto fresh = FourItems();
    // Until a walk or GotoSubItem sets the cursor, it is not initialized and CurrentSubItem raises
    // its own message.
    EXPECT_FALSE(fresh->CurrentInitialized());
    EXPECT_EQ(ErrorOf([&] { fresh->CurrentSubItem(); }),
              Expected("CurrentSubItem not initialized", {}, "GetCurrentSubItem"));
    // Out of range, GotoSubItem raises instead of returning false.
    EXPECT_EQ(ErrorOf([&] { fresh->GotoSubItem(4); }), Expected("List position out of bounds: %d", {4}));
    EXPECT_TRUE(fresh->GotoSubItem(3));
    fresh->DeleteAt(3); // the cursor was on the removed last entry
    // The cursor steps back to the new last entry, 2.
    EXPECT_EQ(fresh->CurrentSubItemNo(), 2);
    fresh->GotoSubItem(0);
    fresh->DeleteAt(1); // other positions stay
    EXPECT_EQ(fresh->CurrentSubItemNo(), 0);
    // Deleting the entries down to none sets the cursor to -1, where both end checks are true.
    fresh->DeleteAt(1);
    fresh->DeleteAt(0); // the only entry
    EXPECT_EQ(fresh->CurrentSubItemNo(), -1);
    EXPECT_TRUE(fresh->IsFirstSubItem());
    EXPECT_TRUE(fresh->IsLastSubItem());
}

TEST(ItemList, ClearFreesOwnedItemsAndKeepsTheCursor)
{
    TCountedItem::Freed = 0;
    TItemList list(Variant("v"), true);
    list.AddSubItem("a", new TCountedItem());
    list.AddSubItem("b", new TCountedItem());
    list.GotoSubItem(1);
    list.SetModified(false);
    // Clear frees both owned sub-items and empties the value, and that value write marks the list
    // modified; the cursor keeps its number 1 though no entries are left.
    list.Clear();
    EXPECT_EQ(TCountedItem::Freed, 2);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.Value().IsEmpty());
    EXPECT_TRUE(list.Modified()); // through the value write
    EXPECT_EQ(list.CurrentSubItemNo(), 1);

    TCountedItem::Freed = 0;
    TCountedItem kept;
    {
        // kept lives on the stack, and the list that does not own it leaves it alone when it goes,
        // so Freed stays 0 until kept itself is destroyed at the end.
        TItemList notOwning(Variant(), false);
        notOwning.AddSubItem("k", &kept);
    }
    EXPECT_EQ(TCountedItem::Freed, 0);
}

TEST(ItemList, ChangeNotificationsAreHeldBackDuringAnUpdate)
{
    TItemList list;
    int changes = 0;
    list.OnChange = [&](TCustomItemList *) { ++changes; };
    // Outside an update each AddNew reports a change.
    list.AddNew("a", 1);
    EXPECT_EQ(changes, 1);
    // Between BeginUpdate and EndUpdate the two additions report nothing; EndUpdate reports them
    // as one change, and a later value write reports again.
    list.BeginUpdate();
    list.AddNew("b", 1);
    list.AddNew("c", 1);
    EXPECT_EQ(changes, 1);
    list.EndUpdate();
    EXPECT_EQ(changes, 2);
    list.SetValue("x");
    EXPECT_EQ(changes, 3);
}

TEST(ItemList, AssignCopiesDeepOrInPlace)
{
    TItemList source(Variant("src"), true);
    source.SetSorted(false);
    // x holds a nested sub-item, inner, so only a deep copy brings it along.
    source.AddNew("x", 1)->AddNew("inner", 2);
    source.AddSubItem("y", new TCountedItem())->SetValue(3);

    TItemList target;
    target.AddNew("old", 0);
    target.SetDisplayEmpty(false);
    // Assign drops the target's "old" entry and copies the order setting and the value. The
    // sub-items become new objects of the source's classes, owned by the target, while
    // DisplayEmpty keeps the target's false.
    target.Assign(&source);
    EXPECT_EQ(Keys(target), QStringList({"x", "y"}));
    EXPECT_FALSE(target.Sorted());
    EXPECT_FALSE(target.DisplayEmpty()); // not copied
    EXPECT_EQ(target.Value(), Variant("src"));
    EXPECT_EQ(target.GetItem(0)->GetItemByKey("inner")->AsInteger(), 2);
    EXPECT_EQ(target.GetItem(1)->ClassName(), "TCountedItem");
    EXPECT_EQ(target.GetItem(1)->Owner(), &target);
    EXPECT_NE(target.GetItem(0), source.GetItem(0));

    // A persistent source keeps the target's items and their keys; values are updated.
    TItemList settings;
    settings.SetSorted(false);
    settings.SetPersistent(true);
    settings.AddNew("first", 1);
    settings.AddNew("second", 2);
    TCustomItemList *kept = settings.GetItem(0);
    TItemList stored;
    stored.SetSorted(false);
    stored.SetPersistent(true);
    stored.AddNew("one", 10);
    stored.AddNew("two", 20);
    stored.AddNew("three", 30);
    // The target keeps its own items and keys and takes values by position, so first gets 10 and
    // second 20; the source entry beyond its count, three with 30, is added.
    settings.Assign(&stored);
    EXPECT_EQ(settings.GetItem(0), kept);
    EXPECT_EQ(Keys(settings), QStringList({"first", "second", "three"}));
    EXPECT_EQ(settings.GetItem(0)->AsInteger(), 10);
    EXPECT_EQ(settings.GetItem(2)->AsInteger(), 30);
}

TEST(ItemList, AnAssignmentFromAGivenUpTreeMovesItsSubItems)
{
    TItemList source(Variant("src"), true);
    source.SetSorted(false);
    TCustomItemList *moved = source.AddNew("x", 1);
    moved->AddNew("inner", 2);
    source.AddSubItem("y", new TCountedItem());
    source.GiveUpSubItems();
    // A snapshot of the counter, since earlier tests leave it nonzero.
    const int freed = TCountedItem::Freed;

    TItemList target;
    // The given-up sub-items are moved, not copied: the same objects now have the target as owner,
    // inner goes along with x, and the source is left with no entries.
    target.Assign(&source);
    EXPECT_EQ(Keys(target), QStringList({"x", "y"}));
    EXPECT_EQ(target.GetItem(0), moved);
    EXPECT_EQ(moved->Owner(), &target);
    EXPECT_EQ(moved->GetItemByKey("inner")->AsInteger(), 2);
    EXPECT_EQ(target.GetItem(1)->ClassName(), "TCountedItem");
    EXPECT_EQ(target.Value(), Variant("src"));
    EXPECT_EQ(source.Count(), 0);
    EXPECT_EQ(TCountedItem::Freed, freed); // moved, not copied and freed

    // A persistent target keeps its own items and takes the values into them.
    TItemList settings;
    settings.SetSorted(false);
    settings.SetPersistent(true);
    TCustomItemList *kept = settings.AddNew("first", 1);
    TItemList stored;
    stored.SetSorted(false);
    stored.SetPersistent(true);
    stored.AddNew("one", 10);
    stored.AddNew("two", 20);
    stored.GiveUpSubItems();
    // kept takes one's value 10 by position; two, beyond the target's single entry, is added under
    // its own key.
    settings.Assign(&stored);
    EXPECT_EQ(settings.GetItem(0), kept);
    EXPECT_EQ(kept->AsInteger(), 10);
    EXPECT_EQ(Keys(settings), QStringList({"first", "two"}));
}

TEST(ItemList, AssignByKeyKeepsTheEntriesOfTheSameKey)
{
    TItemList data;
    data.SetSorted(false);
    TCustomItemList *kept = data.AddNew("b", 1);
    kept->SetDisplayEmpty(false);
    data.AddNew("only here", 7);

    TItemList source;
    source.SetSorted(false);
    source.AddNew("a", 10);
    source.AddNew("b", 20)->AddNew("inner", 3);
    source.AddSubItem("c", new TCountedItem());
    // AssignByKey matches entries by key. b stays the same object and takes 20 and the inner
    // entry, while keeping its own DisplayEmpty; "only here" stays. a and c, absent from data, are
    // added after them in the source's order, c as a new TCountedItem.
    data.AssignByKey(&source);
    EXPECT_EQ(Keys(data), QStringList({"b", "only here", "a", "c"}));
    EXPECT_EQ(data.GetItem(0), kept);
    EXPECT_EQ(kept->AsInteger(), 20);
    EXPECT_FALSE(kept->DisplayEmpty());
    EXPECT_EQ(kept->GetItemByKey("inner")->AsInteger(), 3);
    EXPECT_EQ(data.GetItem(3)->ClassName(), "TCountedItem");
    EXPECT_NE(data.GetItem(3), source.GetItem(2));

    // A list that owns nothing still frees the entries that it made.
    const int freed = TCountedItem::Freed;
    {
        TItemList refers(Variant(), false);
        // Among the entries that AssignByKey makes here, c is the one TCountedItem, so freeing
        // them all adds exactly 1 to the counter.
        refers.AssignByKey(&source);
    }
    EXPECT_EQ(TCountedItem::Freed, freed + 1);
}

TEST(ItemList, AssignToChecksTheClass)
{
    TItemList plain;
    TCountedItem counted;
    plain.AssignTo(&plain); // the same object: nothing happens
    // Assigning the base class into a derived one raises with both class names.
    EXPECT_EQ(ErrorOf([&] { plain.AssignTo(&counted); }), "Cannot assign a TItemList to a TCountedItem");
    counted.SetValue(4);
    counted.AssignTo(&plain); // derived into base is fine
    EXPECT_EQ(plain.AsInteger(), 4);
}

TEST(ItemList, DisplayItemText)
{
    // A root has no key, so with key and value shown it displays only its value.
    TItemList root(Variant("/data/file.zer"), true);
    EXPECT_EQ(root.DisplayItemText(), "/data/file.zer");
    root.SetDisplayTextOptions(dtoKey);
    EXPECT_EQ(root.DisplayItemText(), "");
    // A key starting with ¤ is shown without that sign unless dtoSystemPrefix is set.
    TCustomItemList *person = root.AddNew(QString::fromUtf8("¤PERSON"), Variant());
    EXPECT_EQ(person->DisplayItemText(), "PERSON");
    person->SetDisplayTextOptions(TDisplayTextOptions(dtoKey | dtoSystemPrefix));
    EXPECT_EQ(person->DisplayItemText(), QString::fromUtf8("¤PERSON"));
    TCustomItemList *entry = root.AddNew("Age", 42);
    // Key and value are joined by a colon and a space.
    EXPECT_EQ(entry->DisplayItemText(), "Age: 42");
    entry->SetDisplayTextOptions(dtoValue);
    EXPECT_EQ(entry->DisplayItemText(), "42");
}

TEST(ItemList, TextDump)
{
    TItemList root(Variant("Protocol"), true);
    root.AddNew("a", 1)->AddNew("b", 2);
    // Each level indents by five more spaces below the root's line, which holds the value
    // "Protocol".
    EXPECT_EQ(root.GetDisplayLines(), QStringList({"Protocol", "     a: 1", "          b: 2"}));

    TItemList unnamed;
    unnamed.AddNew("a", 1);
    TCustomItemList *hidden = unnamed.AddNew("hidden", 5);
    hidden->SetDisplayEmpty(false);
    TCustomItemList *ignoring = unnamed.AddNew("ignoring", Variant());
    ignoring->AddNew("never", 1);
    ignoring->SetIgnoreSubItems(true);
    // With an empty root value no root line is written. hidden is left out once its DisplayEmpty
    // is off, though it holds 5. ignoring shows with no value text, and its sub-item never is not
    // listed.
    EXPECT_EQ(unnamed.GetDisplayLines(), QStringList({"     a: 1", "     ignoring"}));

    // Outside a dump AddDisplayLine has no line list to write to and raises.
    EXPECT_EQ(ErrorOf([] { TCustomItemList::AddDisplayLine("x"); }),
              Expected("Display List variable not assigned", {}, "AddDisplayLine"));
}

namespace {

// Adds lines of its own before and after its sub-items.
class TDumpingList : public TItemList
{
public:
    ZER_ITEM_CLASS(TDumpingList)

protected:
    // These lines follow the item's own line at its sub-items' indent and come before the
    // sub-items.
    void DisplayData() override
    {
        AddDisplayValue("Caption", "text");
        // An empty value passed with true is left out, as is the empty line passed with true
        // below; neither appears among the expected lines.
        AddDisplayValue("Empty", "", true);
        AddDisplayInteger("Count", Count());
        AddDisplayFormat("%s-%d", {"f", 7});
        AddDisplayLine("", true);
    }
    // The trailer comes after the sub-items' lines.
    void DisplayTrailer() override { AddDisplayLine("end"); }
};

} // namespace

TEST(ItemList, DumpLinesOfSubclasses)
{
    TItemList root;
    auto *list = new TDumpingList();
    root.AddSubItem("list", list);
    list->AddNew("x", 1);
    // Count is 1 because x was added before the dump.
    EXPECT_EQ(root.GetDisplayLines(),
              QStringList({"     list", "          Caption: text", "          Count: 1", "          f-7",
                           "          x: 1", "          end"}));
}

TEST(ItemList, GetDisplayTextOfEveryFormat)
{
    struct Case { Variant value; TViewFormat format; QString text; };
    // Numbers round half away from zero: 7.6 gives 8, 2.345 gives 2.35 and 12.5 sec gives 13. The
    // percent formats multiply by 100, and vfPercentSign0 gives " 5%" with a leading space where
    // "50%" has none. 44197.75 is a day plus three quarters, so vfDate shows the day and vfTime
    // puts 0.75 × 24 = 18 hours on day 0, 12/30/1899. Texts that are no number, such as "x7", "-"
    // and "1.2.3", pass through unchanged.
    const Case cases[] = {
        {Variant(), vfFloat2, ""},
        {Variant(1234.5678), vfUnformatted, "1234.5678"},
        {Variant(7.6), vfInteger, "8"},
        {Variant("x7"), vfInteger, "x7"},
        {Variant(1234.5678), vfFloat1, "1,234.6"},
        {Variant(2.345), vfFloat2, "2.35"},
        {Variant(-2.345), vfFloat2, "-2.35"}, // half away from zero also below zero
        {Variant(0.0005), vfFloat3, "0.001"},
        {Variant(0.25), vfFrac1, "0.3"},
        {Variant(0.125), vfFrac2, "0.13"},
        {Variant(1.0), vfFrac3, "1.000"},
        {Variant(0.05), vfPercent0, "5"},
        {Variant(0.0512), vfPercent1, "5.1"},
        {Variant(0.0512), vfPercent2, "5.12"},
        {Variant(0.05), vfPercentSign0, " 5%"},
        {Variant(0.5), vfPercentSign0, "50%"},
        {Variant(0.05), vfPercentSign1, "5.0%"},
        {Variant(0.05), vfPercentSign2, "5.00%"},
        {Variant(true), vfLogical, "TRUE"},
        {Variant(false), vfLogical, "FALSE"},
        {Variant(1), vfConfirm, "Yes"},
        {Variant(0), vfConfirm, "No"},
        {Variant(12.5), vfSeconds0, "13 sec."},
        {Variant(12.25), vfSeconds1, "12.3 sec."},
        {Variant(12.0), vfSeconds2, "12.00 sec."},
        {Variant(44197.75), vfDate, "1/1/2021"},
        {Variant(44197.75), vfTime, "12/30/1899 6:00:00 PM"},
        {Variant(12.5), vfCurrency, ""},
        {Variant::FromDate(44197.0), vfText, "1/1/2021"},
        {Variant("a\r\nb\nc"), vfList, "a\r\nb\r\nc"},
        {Variant("abc"), vfFloat2, "abc"},
        {Variant("-"), vfFloat2, "-"},
        {Variant("1.2.3"), vfFloat2, "1.2.3"}, // numeric characters, but no number
        {Variant("maybe"), vfLogical, "maybe"},
    };
    for (const Case &c : cases) {
        TItemList item(c.value, true);
        EXPECT_EQ(item.GetDisplayText(c.format), c.text) << int(c.format) << " " << VarToStr(c.value).toStdString();
    }
}
