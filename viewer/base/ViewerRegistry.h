#pragma once

#include "kit/settings/CompanionRegistry.h"

// The viewer's settings under "\Software\Morvik\Lumero\Viewer", settings version "1.1".
class TViewerRegistry : public TCompanionRegistry
{
public:
    TViewerRegistry();
};
