#include "core/itemlists/ItemLists.h"

#include "platform/rtl/ClassRegistry.h"

void RegisterItemListClasses()
{
    RegisterClass<TCustomItemList>();
    RegisterClass<TItemList>();
}
