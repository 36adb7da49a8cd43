#include "viewer/base/ViewerRegistry.h"

#include "tests/platform/win/system/RegistryStoreFixture.h"

#include <gtest/gtest.h>

namespace {

using ViewerRegistryTest = RegistryStoreTest;

// The viewer keeps the companions' settings (tests/kit/settings) under its own key.
TEST_F(ViewerRegistryTest, TheViewerKeepsItsSettingsUnderItsOwnKeyAndVersion)
{
    TViewerRegistry reg;
    reg.Init("Registry error: initialization failed.");
    EXPECT_EQ(StoredNames("Software/Morvik/Lumero/Viewer").size(), 4);
    EXPECT_EQ(Stored("Software/Morvik/Lumero/Viewer/Version").toString(), "1.1");
}

} // namespace
