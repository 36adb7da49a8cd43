/*
 * Registers each stored class of the general definitions with the class registry, from the version
 * types through person, session, protocol and scoring types to the file root.
 */
#include "core/globaldefs/GenericFile.h"
#include "core/globaldefs/GlobalDefs.h"
#include "core/globaldefs/Scorings.h"
#include "core/globaldefs/Versions.h"

#include "platform/rtl/ClassRegistry.h"

void RegisterLGFClasses()
{
    RegisterClass<TVersion>();
    RegisterClass<TFileVersion>();
    RegisterClass<TPerson>();
    RegisterClass<TSession>();
    RegisterClass<TProtocol>();
    RegisterClass<TScoringSystem>();
    RegisterClass<TScoring>();
    RegisterClass<TScoringItem>();
    RegisterClass<TGenericFile>();
}
