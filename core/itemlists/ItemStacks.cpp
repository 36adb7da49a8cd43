#include "core/itemlists/ItemStacks.h"

#include "core/support/ErrorRaising.h"

// Every entry of a stack has the empty key: only accepting duplicates keeps a stored
// stack whole when it is read back (a replacing list would keep its last entry only).
TItemStack::TItemStack()
{
    SetSorted(false);
    SetDuplicates(dupAccept);
}

TCustomItemList *TItemStack::FirstItem() const
{
    if (IsEmpty())
        RaiseError(ItemListsTranslate(QStringLiteral("ItemStackEmpty")), QStringLiteral("GetFirst"));
    return GetItem(0);
}

TCustomItemList *TItemStack::Pop()
{
    FirstItem();
    return Extract(0);
}

void TItemStack::Push(TObject *object)
{
    AddObject(QString(), object);
}
