#include "converter/base/VMXRegistry.h"

#include "core/support/DirUtils.h"
#include "tests/platform/win/system/RegistryStoreFixture.h"

#include <gtest/gtest.h>

namespace {

const QString Group = "Software/Morvik/Lumero/Recaster/";
const QString InitError = "Registry error: initialization failed.";

using VMXRegistryTest = RegistryStoreTest;

TEST_F(VMXRegistryTest, AFreshKeyGetsTheFourValuesAndAnExistingLanguageIsKept)
{
    TVMXRegistry reg;
    reg.Init(InitError);
    EXPECT_EQ(StoredNames(Group).size(), 4);
    EXPECT_EQ(Stored(Group + "FirstRun").toString(), "FALSE");
    EXPECT_EQ(Stored(Group + "Language").toString(), "English (US)");
    EXPECT_EQ(Stored(Group + "Version").toString(), "1.2");
    EXPECT_EQ(Stored(Group + "InstallDir").toString(), TDirUtils::GetProgramPath());

    reg.SetLanguage(QString::fromUtf8("Norsk (Bokmål)"));
    TVMXRegistry next;
    next.Init(InitError);
    EXPECT_EQ(next.GetLanguage(), QString::fromUtf8("Norsk (Bokmål)"));
}

} // namespace
