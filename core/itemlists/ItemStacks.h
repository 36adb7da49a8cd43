#pragma once

#include "core/itemlists/ItemLists.h"

// Items in first-in order: Push appends, First and Pop take the oldest entry.
class TItemStack : public TCustomItemList
{
public:
    ZER_ITEM_CLASS(TItemStack)

    TItemStack();

    // Sub-item 0; "Stack is empty" on an empty stack.
    TCustomItemList *First() const { return FirstItem(); }
    virtual TCustomItemList *FirstItem() const;
    // The first sub-item, removed and handed to the caller, who then owns it.
    virtual TCustomItemList *Pop();
    // Files the object under an empty key.
    virtual void Push(TObject *object);
    bool IsEmpty() const { return !HasSubItems(); }
};

class TStringStack : public TItemStack
{
public:
    ZER_ITEM_CLASS(TStringStack)
    QString First() const { return FirstItem()->AsString(); }
};

class TIntegerStack : public TItemStack
{
public:
    ZER_ITEM_CLASS(TIntegerStack)
    int First() const { return FirstItem()->AsInteger(); }
};
