#include "core/globaldefs/GlobalDefs.h"
#include "core/globaldefs/Versions.h"

#include "platform/rtl/ClassRegistry.h"

void RegisterLGFClasses()
{
    RegisterClass<TVersion>();
    RegisterClass<TFileVersion>();
}
