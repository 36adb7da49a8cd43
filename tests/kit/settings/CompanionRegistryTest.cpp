/*
 * Tests the registry settings of a companion, kept in the store file set up by RegistryStoreTest.
 * Init on a fresh key writes four values. A key from an earlier start keeps FirstRun and Language,
 * while InstallDir and Version are overwritten. SetLanguage writes through to the store, and a
 * store that cannot be written raises ERegistryWriteError with the file name and the reason.
 */
#include "kit/settings/CompanionRegistry.h"

#include "core/support/DirUtils.h"
#include "platform/rtl/Exceptions.h"
#include "tests/platform/win/system/RegistryStoreFixture.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// The settings of a companion as the converter and the viewer keep theirs, under a key
// of their own; tests/converter/base and tests/viewer/base check each program's key and
// settings version.
const QString Group = "Software/Morvik/Lumero/Companion/";
// The message passed to Init in every test.
const QString InitError = "Registry error: initialization failed.";

class CompanionRegistryTest : public RegistryStoreTest
{
protected:
    // The key "Lumero\\Companion" shows up in the store as Group, with slashes.
    static TCompanionRegistry Registry() { return TCompanionRegistry("Lumero\\Companion", "1.3"); }
};

TEST_F(CompanionRegistryTest, AFreshKeyGetsTheFourValues)
{
    TCompanionRegistry reg = Registry();
    reg.Init(InitError);
    // Exactly four values, with nothing else written.
    EXPECT_EQ(StoredNames(Group).size(), 4);
    EXPECT_EQ(Stored(Group + "FirstRun").toString(), "FALSE");
    EXPECT_EQ(Stored(Group + "Language").toString(), "English (US)");
    EXPECT_EQ(Stored(Group + "InstallDir").toString(), TDirUtils::GetProgramPath());
    EXPECT_EQ(Stored(Group + "Version").toString(), "1.3");
    EXPECT_EQ(reg.GetLanguage(), "English (US)");
    EXPECT_EQ(reg.GetValue("InstallDir"), TDirUtils::GetProgramPath());
}

TEST_F(CompanionRegistryTest, ValuesOfEarlierStartsAreKeptExceptFolderAndVersion)
{
    // The store text is UTF-8, so the letter å is written as its two bytes.
    WriteStore("[Software/Morvik/Lumero/Companion]\n"
               "FirstRun=TRUE\n"
               "Language=Norsk (Bokm\xC3\xA5l)\n"
               "InstallDir=/old/place\n"
               "Version=1.0\n");
    TCompanionRegistry reg = Registry();
    reg.Init(InitError);
    EXPECT_EQ(reg.GetValue("FirstRun"), "TRUE");
    EXPECT_EQ(reg.GetLanguage(), QString::fromUtf8("Norsk (Bokmål)"));
    // InstallDir and Version are replaced with the current program folder and version.
    EXPECT_EQ(reg.GetValue("InstallDir"), TDirUtils::GetProgramPath());
    EXPECT_EQ(reg.GetValue("Version"), "1.3");

    reg.SetLanguage("English (US)");
    EXPECT_EQ(Stored(Group + "Language").toString(), "English (US)");
    // A new instance reads the language that SetLanguage saved.
    TCompanionRegistry next = Registry();
    next.Init(InitError);
    EXPECT_EQ(next.GetLanguage(), "English (US)");
}

TEST_F(CompanionRegistryTest, AStoreThatCannotBeWrittenRaisesItsFileAndTheReason)
{
    // The store's folder is a plain file, which binds every user, root too.
    const QString folder = QFileInfo(TRegistry::StoreFileName()).path();
    // The store's folder is replaced with a file, so writing fails with "Not a directory".
    QDir(folder).removeRecursively();
    ZerTest::WriteWholeFile(folder, "not a folder");
    TCompanionRegistry reg = Registry();
    try {
        reg.Init(InitError);
        ADD_FAILURE() << "nothing raised";
    } catch (const ERegistryWriteError &e) {
        EXPECT_EQ(e.FileName(), TRegistry::StoreFileName());
        EXPECT_EQ(e.Reason(), "Not a directory");
    }
    // After the failed Init the language reads as empty.
    EXPECT_EQ(reg.GetLanguage(), "");
    // Removes the file, which would otherwise block the store in later tests.
    QFile::remove(folder);
}

} // namespace
