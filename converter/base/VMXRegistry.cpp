/*
 * The converter's settings store, under its fixed key and settings version.
 */
#include "converter/base/VMXRegistry.h"

TVMXRegistry::TVMXRegistry() : TCompanionRegistry(QStringLiteral("Lumero\\Recaster"), QStringLiteral("1.2"))
{
}
