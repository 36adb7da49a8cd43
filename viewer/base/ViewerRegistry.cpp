/*
 * Fixes the key and settings version under which the companion registry stores the viewer's
 * settings.
 */
#include "viewer/base/ViewerRegistry.h"

TViewerRegistry::TViewerRegistry() : TCompanionRegistry(QStringLiteral("Lumero\\Viewer"), QStringLiteral("1.1"))
{
}
