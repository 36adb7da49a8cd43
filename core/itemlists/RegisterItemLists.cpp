/*
 * Registers seven item-list classes, the base classes included, with the platform's class
 * registry, through one RegisterClass call for each class.
 */
#include "core/itemlists/ControlItems.h"
#include "core/itemlists/ItemLists.h"
#include "core/itemlists/ItemStacks.h"
#include "core/itemlists/TreeLists.h"

#include "platform/rtl/ClassRegistry.h"

void RegisterItemListClasses()
{
    RegisterClass<TCustomItemList>();
    RegisterClass<TItemList>();
    RegisterClass<TControlItem>();
    RegisterClass<TControlList>();
    RegisterClass<TTreeList>();
    RegisterClass<TStringStack>();
    RegisterClass<TIntegerStack>();
}
