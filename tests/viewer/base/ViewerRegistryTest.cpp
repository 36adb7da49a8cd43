#include "viewer/base/ViewerRegistry.h"

#include "core/support/DirUtils.h"
#include "tests/platform/win/system/RegistryStoreFixture.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

const QString Group = "Software/Morvik/Lumero/Viewer/";
const QString InitError = "Registry error: initialization failed.";

using ViewerRegistryTest = RegistryStoreTest;

TEST_F(ViewerRegistryTest, AFreshKeyGetsTheFourValues)
{
    TViewerRegistry reg;
    reg.Init(InitError);
    EXPECT_EQ(StoredNames(Group).size(), 4);
    EXPECT_EQ(Stored(Group + "FirstRun").toString(), "FALSE");
    EXPECT_EQ(Stored(Group + "Language").toString(), "English (US)");
    EXPECT_EQ(Stored(Group + "InstallDir").toString(), TDirUtils::GetProgramPath());
    EXPECT_EQ(Stored(Group + "Version").toString(), "1.1");
    EXPECT_EQ(reg.GetLanguage(), "English (US)");
    EXPECT_EQ(reg.GetValue("InstallDir"), TDirUtils::GetProgramPath());
}

TEST_F(ViewerRegistryTest, ValuesOfEarlierStartsAreKeptExceptFolderAndVersion)
{
    WriteStore("[Software/Morvik/Lumero/Viewer]\n"
               "FirstRun=TRUE\n"
               "Language=Norsk (Bokm\xC3\xA5l)\n"
               "InstallDir=/old/place\n"
               "Version=1.0\n");
    TViewerRegistry reg;
    reg.Init(InitError);
    EXPECT_EQ(reg.GetValue("FirstRun"), "TRUE");
    EXPECT_EQ(reg.GetLanguage(), QString::fromUtf8("Norsk (Bokmål)"));
    EXPECT_EQ(reg.GetValue("InstallDir"), TDirUtils::GetProgramPath());
    EXPECT_EQ(reg.GetValue("Version"), "1.1");

    reg.SetLanguage("English (US)");
    EXPECT_EQ(Stored(Group + "Language").toString(), "English (US)");
    TViewerRegistry next;
    next.Init(InitError);
    EXPECT_EQ(next.GetLanguage(), "English (US)");
}

TEST_F(ViewerRegistryTest, AStoreThatCannotBeWrittenRaisesTheGivenText)
{
    // The store's folder is a plain file, which binds every user, root too.
    const QString folder = QFileInfo(TRegistry::StoreFileName()).path();
    QDir(folder).removeRecursively();
    ZerTest::WriteWholeFile(folder, "not a folder");
    TViewerRegistry reg;
    try {
        reg.Init(InitError);
        ADD_FAILURE() << "nothing raised";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().startsWith(InitError)) << e.Message().toStdString();
    }
    EXPECT_EQ(reg.GetLanguage(), "");
    QFile::remove(folder);
}

} // namespace
