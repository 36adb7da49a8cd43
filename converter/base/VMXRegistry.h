#pragma once

#include "kit/settings/CompanionRegistry.h"

// The converter's settings under "\Software\Morvik\Lumero\Recaster", settings version
// "1.2". The main program finds the converter through its "InstallDir".
class TVMXRegistry : public TCompanionRegistry
{
public:
    TVMXRegistry();
};
