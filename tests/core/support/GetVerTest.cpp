/*
 * Tests TGetVersionInfoFromFile, which reads named version strings through the first translation
 * of a file's version resource. ResourceReader replaces the resource loading with a
 * TVersionResource that the test fills, so SetFileName runs the real reading on it. The fixture
 * writes a small file so that the path exists. The tests show the reading order, the stop at a
 * missing name, the skipping of empty values, the shorter name list of the companion revision, and
 * the emptying of the results for a path that is not a file. The last tests read the resource
 * built into the test program itself.
 */
#include "core/support/getver.h"

#include "core/support/CoreRevision.h"
#include "core/support/DirUtils.h"
#include "core/support/ProgramVersionInfo.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The nine names in the order the reader queries them, which is also the order of
// VersionCategories and VersionStrings.
const QStringList AllNames = {"CompanyName",    "FileDescription", "FileVersion",
                              "InternalName",   "LegalCopyright",  "LegalTrademarks",
                              "OriginalFilename", "ProductName",   "ProductVersion"};

// A reader of a file that carries the given version information.
class ResourceReader : public TGetVersionInfoFromFile
{
public:
    // What LoadVersionResource hands to the reader; each test fills it before calling SetFileName.
    TVersionResource Resource;

protected:
    // With this override the strings come from Resource and not from the file's bytes, so a file
    // that merely exists is enough.
    TVersionResource LoadVersionResource() const override { return Resource; }
};

class GetVerTest : public ::testing::Test
{
protected:
    // The file must exist, because a missing path or a folder makes SetFileName empty the name and
    // both lists.
    GetVerTest() { ZerTest::WriteWholeFile(File, "program"); }

    // Every name of the list with the value "<name> of <tag>" in the translation.
    void SetStrings(TVersionTranslation translation, const QStringList &names, const QString &tag)
    {
        // Each value names its key and the tag, so a test can see which translation a read came
        // from.
        for (const QString &name : names)
            Reader.Resource.SetString(translation, name, name + " of " + tag);
    }

    QTemporaryDir Dir;
    const QString File = Dir.filePath("Program.exe");
    ResourceReader Reader;
};

// 1252 is 04E4 in hex, which is why the paths below contain 041404E4 and 040904E4.
const TVersionTranslation NorwegianAnsi{0x0414, 1252};
const TVersionTranslation EnglishAnsi{0x0409, 1252};

TEST(StringFileInfoPathTest, LanguageAndCodePageAreFourUpperCaseHexDigitsEach)
{
    // Language and code page are each padded to four upper-case hex digits: 0x0009 becomes 0009
    // and 0x04B0 stays 04B0.
    EXPECT_EQ(StringFileInfoPath(NorwegianAnsi, "CompanyName"), "\\StringFileInfo\\041404E4\\CompanyName");
    EXPECT_EQ(StringFileInfoPath({0x0009, 0x04B0}, "FileVersion"), "\\StringFileInfo\\000904B0\\FileVersion");
}

TEST_F(GetVerTest, ReadsEveryNameInOrderFromTheFirstTranslation)
{
    // Norwegian stands first in the table, so its strings are read even though English strings
    // exist too.
    Reader.Resource.Translations = {NorwegianAnsi, EnglishAnsi};
    SetStrings(EnglishAnsi, AllNames, "English");
    SetStrings(NorwegianAnsi, AllNames, "Norwegian");

    Reader.SetFileName(File);

    EXPECT_EQ(Reader.FileName(), File);
    EXPECT_EQ(Reader.VersionCategories(), AllNames);
    ASSERT_EQ(Reader.VersionStrings().size(), AllNames.size());
    EXPECT_EQ(Reader.VersionStrings().first(), "CompanyName of Norwegian");
    const QStringList properties = {Reader.CompanyName(),      Reader.FileDescription(),
                                    Reader.FileVersion(),      Reader.InternalName(),
                                    Reader.LegalCopyright(),   Reader.LegalTrademarks(),
                                    Reader.OriginalFilename(), Reader.ProductName(),
                                    Reader.ProductVersion()};
    // Each named getter returns the entry of VersionStrings that stands at its name's place.
    EXPECT_EQ(properties, Reader.VersionStrings());
}

TEST_F(GetVerTest, AMissingNameEndsTheReading)
{
    Reader.Resource.Translations = {EnglishAnsi};
    QStringList withoutInternalName = AllNames;
    withoutInternalName.removeOne("InternalName");
    // Without InternalName the reading ends at that name, so only the three names before it are
    // kept, and later names read as empty even though the resource holds them.
    SetStrings(EnglishAnsi, withoutInternalName, "English");

    Reader.SetFileName(File);

    EXPECT_EQ(Reader.VersionCategories(), QStringList({"CompanyName", "FileDescription", "FileVersion"}));
    EXPECT_EQ(Reader.FileVersion(), "FileVersion of English");
    EXPECT_EQ(Reader.InternalName(), "");
    EXPECT_EQ(Reader.LegalCopyright(), "");
    EXPECT_EQ(Reader.ProductVersion(), "");
}

TEST_F(GetVerTest, EmptyValuesAreLeftOutAndTheReadingGoesOn)
{
    Reader.Resource.Translations = {EnglishAnsi};
    SetStrings(EnglishAnsi, AllNames, "English");
    // Empty values are skipped but, unlike a missing name, do not stop the reading, so seven
    // entries remain and the indexes shift: entry 1 is now FileVersion.
    Reader.Resource.SetString(EnglishAnsi, "FileDescription", "");
    Reader.Resource.SetString(EnglishAnsi, "LegalTrademarks", "");

    Reader.SetFileName(File);

    EXPECT_EQ(Reader.VersionCategories(),
              QStringList({"CompanyName", "FileVersion", "InternalName", "LegalCopyright",
                           "OriginalFilename", "ProductName", "ProductVersion"}));
    EXPECT_EQ(Reader.VersionStrings().at(1), "FileVersion of English");
    EXPECT_EQ(Reader.ProductVersion(), "ProductVersion of English");
}

TEST_F(GetVerTest, WithoutTranslationTableNothingIsRead)
{
    // Strings are set but no translation is listed, so no query path can be built; the lists stay
    // empty while the file name is still kept.
    SetStrings(EnglishAnsi, AllNames, "English");

    Reader.SetFileName(File);

    EXPECT_EQ(Reader.FileName(), File);
    EXPECT_TRUE(Reader.VersionCategories().isEmpty());
    EXPECT_TRUE(Reader.VersionStrings().isEmpty());
    EXPECT_EQ(Reader.CompanyName(), "");
}

TEST_F(GetVerTest, TheCompanionProgramsReadEightNamesWithoutLegalTrademarks)
{
    Reader.Resource.Translations = {EnglishAnsi};
    SetStrings(EnglishAnsi, AllNames, "English");
    QStringList withoutTrademarks = AllNames;
    withoutTrademarks.removeOne("LegalTrademarks");
    struct TCase
    {
        TCoreRevision Revision;
        QStringList Names;
    };
    // Under each revision, VersionInfoNames gives the list the reader queries. The companion list
    // lacks LegalTrademarks, yet GetVersionString still finds ProductVersion, which comes after
    // it.
    for (const TCase &c : {TCase{TCoreRevision::MainProgram, AllNames},
                           TCase{TCoreRevision::Companion, withoutTrademarks}}) {
        SCOPED_TRACE(int(c.Revision));
        // The revision is set through a scope object made anew in each pass, so each pass runs
        // under its own revision.
        const TCoreRevisionScope revision(c.Revision);
        EXPECT_EQ(VersionInfoNames(), c.Names);
        Reader.SetFileName(File);
        EXPECT_EQ(Reader.VersionCategories(), c.Names);
        EXPECT_EQ(Reader.VersionStrings().size(), c.Names.size());
        EXPECT_EQ(Reader.GetVersionString("productversion"), "ProductVersion of English");
    }
}

// The companion programs stop at the first failed query as well: a resource without
// "InternalName" gives the three names before it.
TEST_F(GetVerTest, TheCompanionProgramsStopAtTheFirstMissingName)
{
    const TCoreRevisionScope revision(TCoreRevision::Companion);
    Reader.Resource.Translations = {EnglishAnsi};
    QStringList withoutInternalName = AllNames;
    withoutInternalName.removeOne("InternalName");
    SetStrings(EnglishAnsi, withoutInternalName, "English");
    // An empty FileDescription is skipped as usual, so of the three names before the missing
    // InternalName only two are kept.
    Reader.Resource.SetString(EnglishAnsi, "FileDescription", "");

    Reader.SetFileName(File);

    EXPECT_EQ(Reader.VersionCategories(), QStringList({"CompanyName", "FileVersion"}));
}

TEST_F(GetVerTest, GetVersionStringIgnoresCase)
{
    Reader.Resource.Translations = {EnglishAnsi};
    SetStrings(EnglishAnsi, AllNames, "English");
    Reader.SetFileName(File);

    // The lookup ignores case; a name outside the list, or an empty name, gives an empty string.
    EXPECT_EQ(Reader.GetVersionString("fileversion"), "FileVersion of English");
    EXPECT_EQ(Reader.GetVersionString("PRODUCTNAME"), "ProductName of English");
    EXPECT_EQ(Reader.GetVersionString("Comments"), "");
    EXPECT_EQ(Reader.GetVersionString(""), "");
}

TEST_F(GetVerTest, AMissingFileOrAFolderEmptiesNameAndLists)
{
    Reader.Resource.Translations = {EnglishAnsi};
    SetStrings(EnglishAnsi, AllNames, "English");

    // Each pass first reads the good file so that the lists are filled, then shows that a missing
    // file, a folder and an empty path each clear the name and the lists.
    for (const QString &notAFile : {Dir.filePath("Missing.exe"), Dir.path(), QString()}) {
        SCOPED_TRACE(notAFile.toStdString());
        Reader.SetFileName(File);
        ASSERT_FALSE(Reader.VersionCategories().isEmpty());

        Reader.SetFileName(notAFile);

        EXPECT_EQ(Reader.FileName(), "");
        EXPECT_TRUE(Reader.VersionCategories().isEmpty());
        EXPECT_TRUE(Reader.VersionStrings().isEmpty());
        EXPECT_EQ(Reader.FileVersion(), "");
    }
}

// The strings compiled into this test program by zer_set_program_version_info.
TEST(ProgramVersionInfoTest, TheRunningProgramCarriesTheStringsOfTheBuild)
{
    TGetVersionInfoFromFile reader;
    // The plain reader, without the override, loads the resource of the running test program.
    reader.SetFileName(TDirUtils::GetExeName());

    EXPECT_EQ(reader.FileName(), TDirUtils::GetExeName());
    // "LegalTrademarks" is empty and so left out.
    EXPECT_EQ(reader.VersionCategories(),
              QStringList({"CompanyName", "FileDescription", "FileVersion", "InternalName",
                           "LegalCopyright", "OriginalFilename", "ProductName", "ProductVersion"}));
    // The version string is a build macro, so the test still matches when the project version
    // changes.
    EXPECT_EQ(reader.VersionStrings(),
              QStringList({"Morvik", "ZER \"support\" tests", ZER_TEST_PROJECT_VERSION, "test_support",
                           QString::fromUtf8("Copyright © Morvik"), "test_support",
                           QString::fromUtf8("ZER-Program Ω tests"), ZER_TEST_PROJECT_VERSION}));
}

TEST(ProgramVersionInfoTest, TheResourceHoldsEveryNameUnderEnglishAnsi)
{
    // The built-in resource carries exactly one translation, and every one of the nine names,
    // LegalTrademarks included, answers a query under its path, even where the value is empty.
    const TVersionResource resource = ProgramVersionResource();
    ASSERT_EQ(resource.Translations.size(), 1);
    EXPECT_EQ(resource.Translations.first().Language, 0x0409);
    EXPECT_EQ(resource.Translations.first().CodePage, 1252);
    for (const QString &name : AllNames) {
        QString value = "unset";
        EXPECT_TRUE(resource.QueryString("\\StringFileInfo\\040904E4\\" + name, value)) << name.toStdString();
    }
}

TEST(ProgramVersionInfoTest, OtherFilesHaveNoVersionInformation)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath("test_support");
    // A byte-for-byte copy of the test program gives no version information, so these strings
    // belong to the running program and are not read from the file's contents.
    ASSERT_TRUE(QFile::copy(TDirUtils::GetExeName(), copy));
    TGetVersionInfoFromFile reader;

    reader.SetFileName(copy);

    EXPECT_EQ(reader.FileName(), copy);
    EXPECT_TRUE(reader.VersionCategories().isEmpty());
}

} // namespace
