#include "converter/base/VMXRegistry.h"

#include "tests/platform/win/system/RegistryStoreFixture.h"

#include <gtest/gtest.h>

namespace {

using VMXRegistryTest = RegistryStoreTest;

// The converter keeps the companions' settings (tests/kit/settings) under its own
// key, where the main program looks for its folder.
TEST_F(VMXRegistryTest, TheConverterKeepsItsSettingsUnderItsOwnKeyAndVersion)
{
    TVMXRegistry reg;
    reg.Init("Registry error: initialization failed.");
    EXPECT_EQ(StoredNames("Software/Morvik/Lumero/Recaster").size(), 4);
    EXPECT_EQ(Stored("Software/Morvik/Lumero/Recaster/Version").toString(), "1.2");
}

} // namespace
