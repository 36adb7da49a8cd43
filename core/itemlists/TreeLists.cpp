/*
 * Implements outline navigation, groups, expanding and collapsing, and streaming for tree lists.
 * Every navigation link comes from the item's position in its owner and its Level, reached step by
 * step through Neighbour, so only the level is stored. Groups live in the group table of the list
 * that holds the members. Each entry is keyed by group number and is a non-owning list that keeps
 * the First and Last members, and AddToGroup chains the members through FGroupLink. Reading
 * rebuilds the groups from the group numbers of the sub-items once the base record has been read.
 */
#include "core/itemlists/TreeLists.h"

#include "core/itemlists/ItemStreams.h"
#include "core/support/ErrorRaising.h"

namespace {

const QString FirstKey = QStringLiteral("First");
const QString LastKey = QStringLiteral("Last");

// The member stored under the First or Last key of a group entry, as a tree list; null when the
// stored object is not a tree list.
TTreeList *Member(const TCustomItemList *group, const QString &key)
{
    return dynamic_cast<TTreeList *>(group->Objects(group->IndexOf(key)));
}

} // namespace

TTreeList::TTreeList()
    : TTreeList(Variant(), true)
{
}

// ownsSubItems is ignored and the base list is always made owning. The group table is kept sorted
// by its integer keys, the group numbers.
TTreeList::TTreeList(const Variant &value, bool ownsSubItems)
    : TItemList(value, true), FGroupTable(std::make_unique<TItemList>())
{
    Q_UNUSED(ownsSubItems)
    FGroupTable->SetIntegerSorted(true);
}

TTreeList::~TTreeList() = default;

void TTreeList::SetSubStatus(TSubStatus status)
{
    FSubStatus = status;
    SubStatusChanged(status);
}

// The item that lies step places away in the owner's order. It is null for an item without an
// owner and past either end: Position 0 with step -1 gives index -1, so null.
TTreeList *TTreeList::Neighbour(int step) const
{
    const TCustomItemList *owner = Owner();
    if (!owner)
        return nullptr;
    const int index = Position() + step;
    if (index < 0 || index >= owner->Count())
        return nullptr;
    return dynamic_cast<TTreeList *>(owner->Objects(index));
}

TTreeList *TTreeList::Next() const
{
    return Neighbour(1);
}

TTreeList *TTreeList::Prior() const
{
    return Neighbour(-1);
}

TTreeList *TTreeList::NextVisible() const
{
    TTreeList *item = Next();
    while (item && !item->Visible())
        item = item->Next();
    return item;
}

TTreeList *TTreeList::PriorVisible() const
{
    TTreeList *item = Prior();
    while (item && !item->Visible())
        item = item->Prior();
    return item;
}

// Walks back past every item at this Level or deeper, and the first shallower item is the parent.
// Example with levels 0,1,2,1: from the last item it skips the 2 and the 1 and stops at index 0.
TTreeList *TTreeList::Parent() const
{
    TTreeList *item = Prior();
    while (item && item->Level() >= FLevel)
        item = item->Prior();
    return item;
}

// Only the very next item can be the child, and only when it lies deeper. A jump from level 0
// straight to level 2 still counts.
TTreeList *TTreeList::Child() const
{
    TTreeList *next = Next();
    return next && next->Level() > FLevel ? next : nullptr;
}

// Passes deeper items in the direction of step and stops at the first item of this Level or
// higher, which is a sibling only at the same Level. Example with levels 1,2,2,0,1 from index 0
// forward: it meets the 0 and returns null.
TTreeList *TTreeList::SiblingBy(int step) const
{
    TTreeList *item = Neighbour(step);
    while (item && item->Level() > FLevel)
        item = item->Neighbour(step);
    return item && item->Level() == FLevel ? item : nullptr;
}

TTreeList *TTreeList::NextSibling() const
{
    return SiblingBy(1);
}

TTreeList *TTreeList::PriorSibling() const
{
    return SiblingBy(-1);
}

QList<TTreeList *> TTreeList::Children() const
{
    QList<TTreeList *> children;
    for (TTreeList *child = Child(); child; child = child->NextSibling())
        children << child;
    return children;
}

// Indenting by one keeps the Level at most one deeper than the prior item, so the prior item must
// lie at least as deep as this one.
bool TTreeList::CanIndent() const
{
    const TTreeList *prior = Prior();
    return prior && prior->Level() >= FLevel;
}

int TTreeList::GroupCount() const
{
    // Counts by following GroupLink from the First member of the group entry in the owner's table.
    // It gives 0 when the item is ungrouped, has no tree-list owner, or its number has no entry in
    // that table.
    const auto *owner = dynamic_cast<const TTreeList *>(Owner());
    if (!IsGrouped() || !owner || !owner->FGroupTable->HasKey(FGroupNo))
        return 0;
    int count = 0;
    for (const TTreeList *member = Member(owner->FGroupTable->GetItemByKey(FGroupNo), FirstKey); member;
         member = member->GroupLink())
        ++count;
    return count;
}

void TTreeList::AddToGroup(TTreeList *item)
{
    // For a known number, the item joins only if CanJoinGroup allows it and, with Consecutive,
    // only if it sits right after Last or right before First. It is then linked after the current
    // Last and filed as Last.
    if (TCustomItemList *group = FGroupTable->FindItem(item->GroupNo())) {
        TTreeList *first = Member(group, FirstKey);
        TTreeList *last = Member(group, LastKey);
        const bool neighbouring = item->Prior() == last || item->Next() == first;
        if (!CanJoinGroup(item) || (FConsecutive && !neighbouring))
            return;
        last->FGroupLink = item;
        group->AddKeyObject(LastKey, item);
        return;
    }
    // An unknown number starts an entry that holds the item as both First and Last, filed in the
    // table under the group number.
    auto *group = new TItemList(Variant(), false); // refers to its members
    group->AddKeyObject(FirstKey, item);
    group->AddKeyObject(LastKey, item);
    FGroupTable->AddSubItem(item->GroupNo(), group);
}

void TTreeList::Expand()
{
    // A hidden item first expands its parent, whose expansion shows this item through ShowItem;
    // this recurses up through hidden ancestors.
    if (!FVisible) {
        if (TTreeList *parent = Parent())
            parent->Expand();
    }
    if (Expanded())
        return;
    // Only direct children are shown. Without children the status becomes ssNoSub and the hooks
    // are not called. The status stays ssExpanding while ShowItem runs.
    const QList<TTreeList *> children = Children();
    if (children.isEmpty()) {
        SetSubStatus(ssNoSub);
        return;
    }
    BeforeExpand();
    SetSubStatus(ssExpanding);
    for (TTreeList *child : children)
        ShowItem(child);
    AfterExpand();
    SetSubStatus(ssExpanded);
}

void TTreeList::Collapse()
{
    // Hides only the direct children, not deeper descendants, and does not check whether the item
    // is already collapsed.
    const QList<TTreeList *> children = Children();
    if (children.isEmpty()) {
        SetSubStatus(ssNoSub);
        return;
    }
    BeforeCollapse();
    SetSubStatus(ssCollapsing);
    for (TTreeList *child : children)
        HideItem(child);
    AfterCollapse();
    SetSubStatus(ssCollapsed);
}

void TTreeList::BeginUpdate()
{
    TItemList::BeginUpdate();
    FInUpdate = true;
}

void TTreeList::EndUpdate()
{
    // Raises before the base count is touched, so an unmatched EndUpdate leaves the update state
    // as it was.
    if (!FInUpdate)
        RaiseError(ItemListsTranslate(QStringLiteral("ItemNotInUpdateMode")), QStringLiteral("EndUpdate"));
    TItemList::EndUpdate();
    // Stays true while outer BeginUpdate calls are still open.
    FInUpdate = UpdateCount() > 0;
}

void TTreeList::MoveBy(int delta)
{
    if (!CanMoveItem())
        return;
    TItemList::MoveBy(delta);
    // Clamps the level to the new position. A level-3 item placed under a level-1 item becomes
    // level 2, and one moved to the top becomes 0. A level is never raised.
    const TTreeList *prior = Prior();
    if (!prior)
        FLevel = 0;
    else if (FLevel > prior->Level() + 1)
        FLevel = prior->Level() + 1;
}

void TTreeList::AssignData(const TCustomItemList *source)
{
    TItemList::AssignData(source);
    // Group number and level are copied only from a tree list. The group chain and the group table
    // are not copied.
    if (const auto *tree = dynamic_cast<const TTreeList *>(source)) {
        FGroupNo = tree->FGroupNo;
        FLevel = tree->FLevel;
    }
}

void TTreeList::ReadData(TItemStreamer &streamer)
{
    // The fields are read in the same order WriteData writes them: the base record, the group
    // number, then the level. The sub-items, already read by the base, are entered into this
    // list's groups between the last two reads, and this reads no bytes.
    TItemList::ReadData(streamer);
    FGroupNo = streamer.ReadInteger();
    for (int i = 0; i < Count(); ++i) {
        auto *item = dynamic_cast<TTreeList *>(Objects(i));
        if (item && item->IsGrouped())
            AddToGroup(item);
    }
    FLevel = streamer.ReadByte();
}

void TTreeList::WriteData(TItemStreamer &streamer)
{
    TItemList::WriteData(streamer);
    streamer.WriteInteger(FGroupNo);
    streamer.WriteByte(FLevel);
}
