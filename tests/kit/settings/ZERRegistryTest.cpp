/*
 * Tests TZERRegistry's settings group against a store file that the fixture seeds and reads back
 * as raw text. Most tests first build an object through Started, which mirrors start-up by calling
 * WriteDefaults. They then check the typed getters, the raw stored text, or a fresh TZERRegistry
 * that can only see what was written. The rules covered: absent names get defaults; present ones
 * are kept except InstallDir and Version; booleans read true only for two spellings; integers
 * parse leniently; damaged entries read as empty values; and a failed write leaves the file
 * untouched while the object keeps its values in memory with the error.
 */
#include "kit/settings/ZERRegistry.h"

#include "core/support/DirUtils.h"
#include "platform/rtl/Exceptions.h"
#include "tests/platform/win/system/RegistryStoreFixture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// Keys are built as Group + name, so the trailing slash is needed; the section headers given to
// WriteStore name the same path without it.
const QString Group = "Software/Morvik/Lumero/ZER-Program/2/";

class ZERRegistryTest : public RegistryStoreTest
{
protected:
    // A settings object as the start-up makes it.
    static std::unique_ptr<TZERRegistry> Started()
    {
        auto reg = std::make_unique<TZERRegistry>();
        // WriteDefaults runs right after construction, before any getter is used, as the start-up
        // does.
        reg->WriteDefaults("Registry error: initialization failed.");
        return reg;
    }
};

} // namespace

TEST_F(ZERRegistryTest, FreshKeyReceivesAllTwelveDefaults)
{
    const auto reg = Started();
    const struct { const char *name; QString value; } expected[] = {
        {"AutoSave", "FALSE"}, {"Company", ""}, {"FirstRun", "TRUE"}, {"ForceScoringView", "FALSE"},
        {"InstallDir", TDirUtils::GetProgramPath()}, {"Language", "English (US)"}, {"LimitCalc", "FALSE"},
        {"LimitCalcTo", "5"}, {"PageBreak", "FALSE"}, {"ScoringView", "1"}, {"UserName", ""},
        {"Version", "2.2"},
    };
    for (const auto &e : expected) {
        EXPECT_TRUE(StoredNames(Group).contains(e.name)) << e.name;
        // Stored returns the raw text, so this checks spelling: the defaults store booleans as
        // upper-case TRUE and FALSE and numbers as text.
        EXPECT_EQ(Stored(Group + e.name).toString(), e.value) << e.name;
        EXPECT_TRUE(reg->HasValue(e.name)) << e.name;
    }
    // Exactly twelve names means WriteDefaults adds nothing beyond the table above.
    EXPECT_EQ(StoredNames(Group).size(), 12);

    EXPECT_FALSE(reg->GetAutoSave());
    EXPECT_TRUE(reg->GetFirstRun());
    EXPECT_FALSE(reg->GetForceScoringView());
    EXPECT_EQ(reg->GetInstallDir(), TDirUtils::GetProgramPath());
    EXPECT_EQ(reg->GetLanguage(), "English (US)");
    EXPECT_FALSE(reg->GetLimitCalc());
    EXPECT_EQ(reg->GetLimitCalcTo(), 5);
    EXPECT_FALSE(reg->GetPageBreak());
    EXPECT_EQ(reg->GetScoringView(), 1);
    EXPECT_EQ(reg->GetCompany(), "");
    EXPECT_EQ(reg->GetUserName(), "");
    EXPECT_EQ(reg->GetVersion(), "2.2");
}

TEST_F(ZERRegistryTest, ExistingValuesAreKeptInstallDirAndVersionRewritten)
{
    WriteStore("[Software/Morvik/Lumero/ZER-Program/2]\n"
               "Language=Norsk (Bokm\xC3\xA5l)\n"
               "FirstRun=False\n"
               "LimitCalcTo=3\n"
               "Company=\n"
               "InstallDir=/old/place\n"
               "Version=2.1\n");
    // A value already in the store survives start-up, even an empty Company. Only InstallDir and
    // Version are replaced, and ScoringView, which the store lacks, gets its default 1;
    // FirstRun=False reads false by the boolean rule tested below.
    const auto reg = Started();
    EXPECT_EQ(reg->GetLanguage(), QString::fromUtf8("Norsk (Bokmål)"));
    EXPECT_FALSE(reg->GetFirstRun());
    EXPECT_EQ(reg->GetLimitCalcTo(), 3);
    EXPECT_TRUE(reg->HasValue("Company"));
    EXPECT_EQ(reg->GetInstallDir(), TDirUtils::GetProgramPath());
    EXPECT_EQ(reg->GetVersion(), "2.2");
    EXPECT_EQ(reg->GetScoringView(), 1);
    EXPECT_EQ(Stored(Group + "InstallDir").toString(), TDirUtils::GetProgramPath());
}

TEST_F(ZERRegistryTest, DefaultsAreWrittenOnlyOnce)
{
    // Each Started call makes a new object and runs WriteDefaults again; the third still sees
    // Suomi and AutoSave true, so defaults only fill names that are absent.
    Started()->SetLanguage("Suomi");
    Started()->SetAutoSave(true);
    const auto third = Started();
    EXPECT_EQ(third->GetLanguage(), "Suomi");
    EXPECT_TRUE(third->GetAutoSave());
    // A setter writes mixed-case True, unlike the upper-case TRUE the defaults write; both read as
    // true.
    EXPECT_EQ(Stored(Group + "AutoSave").toString(), "True");
}

TEST_F(ZERRegistryTest, BooleansRoundTrip)
{
    const auto reg = Started();
    using Getter = bool (TZERRegistry::*)() const;
    using Setter = void (TZERRegistry::*)(bool);
    const struct { const char *name; Getter get; Setter set; } flags[] = {
        {"AutoSave", &TZERRegistry::GetAutoSave, &TZERRegistry::SetAutoSave},
        {"FirstRun", &TZERRegistry::GetFirstRun, &TZERRegistry::SetFirstRun},
        {"ForceScoringView", &TZERRegistry::GetForceScoringView, &TZERRegistry::SetForceScoringView},
        {"LimitCalc", &TZERRegistry::GetLimitCalc, &TZERRegistry::SetLimitCalc},
        {"PageBreak", &TZERRegistry::GetPageBreak, &TZERRegistry::SetPageBreak},
    };
    for (const auto &f : flags) {
        for (bool value : {true, false}) {
            (reg.get()->*f.set)(value);
            EXPECT_EQ((reg.get()->*f.get)(), value) << f.name;
            EXPECT_EQ(Stored(Group + f.name).toString(), value ? "True" : "False") << f.name;
            // A temporary TZERRegistry has only the store to read from, so this shows the setter
            // persisted the value rather than keeping it in the object.
            EXPECT_EQ((TZERRegistry().*f.get)(), value) << f.name;
        }
    }
}

TEST_F(ZERRegistryTest, BooleansReadTrueOnlyForTRUEOrTrue)
{
    const struct { const char *text; bool value; } cases[] = {
        {"TRUE", true}, {"True", true}, {"true", false}, {"1", false}, {"-1", false}, {"yes", false},
        {"FALSE", false}, {" True", false}, {"", false},
    };
    for (const auto &c : cases) {
        // The value is quoted, so " True" keeps its leading space; that case reading false shows
        // the text is not trimmed before the comparison.
        WriteStore(QByteArray("[Software/Morvik/Lumero/ZER-Program/2]\nAutoSave=\"") + c.text + "\"\n");
        EXPECT_EQ(TZERRegistry().GetAutoSave(), c.value) << c.text;
    }
}

TEST_F(ZERRegistryTest, IntegersRoundTripAndReadLeniently)
{
    const auto reg = Started();
    // 2147483647 is the largest int, so the full positive range must survive the text round trip.
    for (int value : {0, 7, -3, 2147483647}) {
        reg->SetLimitCalcTo(value);
        reg->SetScoringView(value);
        EXPECT_EQ(TZERRegistry().GetLimitCalcTo(), value);
        EXPECT_EQ(TZERRegistry().GetScoringView(), value);
    }
    EXPECT_EQ(Stored(Group + "ScoringView").toString(), "2147483647");

    // The expectations show the parse: spaces anywhere are dropped ("1 2" gives 12), one leading
    // sign is taken, and reading stops at the first other character ("12x" gives 12, "5-3" gives
    // 5); "--4" and text without digits give 0.
    const struct { const char *text; int value; } cases[] = {
        {"12x", 12}, {"", 0}, {"x", 0}, {"  42 ", 42}, {"-5", -5}, {"+8", 8}, {"1 2", 12}, {"5-3", 5},
        {"--4", 0},
    };
    for (const auto &c : cases) {
        WriteStore(QByteArray("[Software/Morvik/Lumero/ZER-Program/2]\nLimitCalcTo=\"") + c.text + "\"\n");
        EXPECT_EQ(TZERRegistry().GetLimitCalcTo(), c.value) << c.text;
    }
}

TEST_F(ZERRegistryTest, TextsRoundTrip)
{
    const auto reg = Started();
    reg->SetCompany("Morvik, Inc. & Co");
    reg->SetUserName(QString::fromUtf8("Åse Ødegård"));
    reg->SetInstallDir("/opt/zer");
    reg->SetVersion("2.3");
    const TZERRegistry again;
    EXPECT_EQ(again.GetCompany(), "Morvik, Inc. & Co");
    EXPECT_EQ(again.GetUserName(), QString::fromUtf8("Åse Ødegård"));
    EXPECT_EQ(again.GetInstallDir(), "/opt/zer");
    EXPECT_EQ(again.GetVersion(), "2.3");
}

TEST_F(ZERRegistryTest, DamagedValuesReadEmptyAndDoNotStopTheStart)
{
    // Entries stored as a byte array, a comma list and a variant are not single plain texts; the
    // getters return empty text, 0 and false, and start-up still completes and writes Version.
    WriteStore("[Software/Morvik/Lumero/ZER-Program/2]\n"
               "Language=@ByteArray(Dansk)\n"
               "LimitCalcTo=a, b\n"
               "AutoSave=@Variant(\\0\\0\\0\\x1\\x1)\n");
    std::unique_ptr<TZERRegistry> reg;
    // ASSERT ends the test on a throw, before a null reg is dereferenced.
    ASSERT_NO_THROW(reg = Started());
    EXPECT_EQ(reg->GetLanguage(), "");
    EXPECT_EQ(reg->GetLimitCalcTo(), 0);
    EXPECT_FALSE(reg->GetAutoSave());
    EXPECT_EQ(reg->GetVersion(), "2.2");
}

// A store that was read but cannot be written (a full disk) stays as it was; what it
// held and the defaults it lacked go on in memory, with the reason.
TEST_F(ZERRegistryTest, AFailedWriteKeepsTheStoreAndHoldsTheValuesInMemoryWithTheReason)
{
    const QByteArray stored = "[Software/Morvik/Lumero/ZER-Program/2]\nLanguage=Dansk\n";
    WriteStore(stored);
    TZERRegistry reg;
    {
        // The size limit equals the current file's size, so rewriting it with the missing defaults
        // added must fail; the scope ends at the brace so the later file read is not limited.
        ZerTest::FileSizeLimitScope diskFull(stored.size());
        EXPECT_NO_THROW(reg.WriteDefaults("Registry error: initialization failed."));
    }
    // HasCurrentKey false with HeldInMemory true is the state a failed write leaves;
    // UnwrittenReason and UnwrittenError carry the system text and errno of the size limit.
    EXPECT_FALSE(reg.HasCurrentKey());
    EXPECT_TRUE(reg.HeldInMemory());
    EXPECT_EQ(reg.UnwrittenReason(), "File too large");
    EXPECT_EQ(reg.UnwrittenError(), EFBIG);
    EXPECT_EQ(reg.GetLanguage(), "Dansk");
    EXPECT_EQ(reg.GetScoringView(), 1);
    EXPECT_EQ(reg.GetVersion(), "2.2");
    // Byte-for-byte equality shows that nothing, not even a truncated file, was written.
    EXPECT_EQ(ZerTest::ReadWholeFile(TRegistry::StoreFileName()), stored);
}
