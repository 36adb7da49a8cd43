#pragma once

#include "core/itemlists/ItemLists.h"

#include <memory>

enum TSubStatus : quint8 { ssNoSub, ssCollapsing, ssCollapsed, ssExpanding, ssExpanded };

// An outline item. The outline is the order of the tree lists in their owner: Next and
// Prior are the neighbouring entries; an item's Parent is the nearest item before it
// with a lower Level, its Child the item right after it when that one lies deeper, its
// siblings the nearest items of its own Level before the outline climbs above it. The
// links are worked out from that order, so moving items keeps them right.
//
// Groups: a tree list keeps a table of the groups of its sub-items, one entry per
// group number with the group's first and last member; members are chained from the
// first through GroupLink.
class TTreeList : public TItemList
{
public:
    ZER_ITEM_CLASS(TTreeList)

    TTreeList();
    TTreeList(const Variant &value, bool ownsSubItems); // always owning
    ~TTreeList() override;

    quint8 Level() const { return FLevel; }
    void SetLevel(quint8 level) { FLevel = level; }
    qint32 GroupNo() const { return FGroupNo; }
    void SetGroupNo(qint32 groupNo) { FGroupNo = groupNo; }
    bool IsGrouped() const { return FGroupNo >= 0; }
    TTreeList *GroupLink() const { return FGroupLink; }
    bool Consecutive() const { return FConsecutive; }
    void SetConsecutive(bool value) { FConsecutive = value; }
    bool InUpdate() const { return FInUpdate; }
    TSubStatus SubStatus() const { return FSubStatus; }
    void SetSubStatus(TSubStatus status);
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible) { FVisible = visible; }

    TTreeList *Next() const;
    TTreeList *Prior() const;
    TTreeList *NextVisible() const;
    TTreeList *PriorVisible() const;
    TTreeList *Parent() const;
    TTreeList *Child() const;
    TTreeList *NextSibling() const;
    TTreeList *PriorSibling() const;
    bool Expanded() const { return FSubStatus == ssExpanded; }
    bool HasChildren() const { return Child() != nullptr; }
    bool CanUnindent() const { return FLevel != 0; }
    bool CanIndent() const;
    // The number of members of this item's group (0 when it is in none).
    int GroupCount() const;

    void Expand();
    void Collapse();
    // Enters a sub-item in its group: it joins an existing group when allowed (with
    // Consecutive only right after the last or right before the first member) and
    // becomes its last member; an unknown group number starts a group.
    void AddToGroup(TTreeList *item);

    void BeginUpdate() override;
    void EndUpdate() override; // "Not in update mode" without BeginUpdate
    // Moves the item and keeps its Level at most one below its new prior item.
    void MoveBy(int delta) override;

protected:
    virtual bool CanJoinGroup(const TTreeList *item) const { Q_UNUSED(item) return true; }
    virtual bool CanMoveItem() const { return true; }
    virtual void BeforeExpand() {}
    virtual void AfterExpand() {}
    virtual void BeforeCollapse() {}
    virtual void AfterCollapse() {}
    virtual void ShowItem(TTreeList *item) { item->SetVisible(true); }
    virtual void HideItem(TTreeList *item) { item->SetVisible(false); }
    virtual void SubStatusChanged(TSubStatus status) { Q_UNUSED(status) }

    void AssignData(const TCustomItemList *source) override;
    void ReadData(TItemStreamer &streamer) override;
    void WriteData(TItemStreamer &streamer) override;

private:
    quint8 FLevel = 0;
    qint32 FGroupNo = -1;
    TTreeList *FGroupLink = nullptr;
    std::unique_ptr<TItemList> FGroupTable;
    bool FConsecutive = false;
    bool FInUpdate = false;
    TSubStatus FSubStatus = ssNoSub;
    bool FVisible = true;

    TTreeList *Neighbour(int step) const;
    TTreeList *SiblingBy(int step) const;
    QList<TTreeList *> Children() const;
};
