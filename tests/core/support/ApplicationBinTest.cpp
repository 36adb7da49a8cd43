/*
 * Tests how creating a TApplicationBin module sets up the shared translators and the version data,
 * and what happens as more modules are made or destroyed. The fixture empties the Base, Family and
 * Rorschach shared slots before and after each test, so one test's registrations never reach the
 * next. The first module's own base translator takes the Base slot and is listed after "Custom". A
 * later module keeps its own base translator unregistered. Destroying the owner empties the slot,
 * and language switches reach each registered level.
 */
#include "core/support/ApplicationBinUnit.h"

#include "core/support/BaseTranslatorUnit.h"
#include "core/support/CompanionBinUnit.h"
#include "core/support/DirUtils.h"
#include "core/support/LumeroTranslatorUnit.h"
#include "core/support/RoTranslatorUnit.h"
#include "tests/core/support/LanguageTestSupport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Name that LanguageName() returns after a switch to ltNorskBM, compared against the base and
// family translators.
const QString Bokmal = QString::fromUtf8("Norsk (Bokmål)");

// Every test starts and ends without shared translators.
class ApplicationBinTest : public ProcessFormatsTest
{
protected:
    ApplicationBinTest() { ClearSharedTranslators(); }
    ~ApplicationBinTest() override { ClearSharedTranslators(); }

    static void ClearSharedTranslators()
    {
        // These are the three levels the tests register; a level left out here could keep a
        // translator from the previous test, and the first-registration checks below would then
        // see it.
        for (TTextLevel level : {TTextLevel::Base, TTextLevel::Family, TTextLevel::Rorschach})
            SetSharedTranslator(level, nullptr);
    }
};

TEST_F(ApplicationBinTest, CreationRegistersItsOwnBaseTranslatorAndReadsTheProgramsVersion)
{
    TApplicationBin module;

    EXPECT_EQ(module.objectName(), "ApplicationBin");
    EXPECT_EQ(module.ClassName(), "TApplicationBin");
    auto *base = qobject_cast<TBaseTranslator *>(SharedTranslator(TTextLevel::Base));
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->parent(), &module);
    EXPECT_EQ(base->objectName(), "BaseTranslator");
    // TranslatorNames gives the module's list in registration order: "Custom" is the module's own
    // entry, then the base translator it registered on creation.
    EXPECT_EQ(TranslatorNames(module), QStringList({"Custom", "BaseTranslator"}));
    // Entry 1 holds the same translator object the shared base translator hands out, so both paths
    // translate alike.
    EXPECT_EQ(module.Translators().at(1).Translator, base->Translator());

    EXPECT_EQ(module.GetVersionInfo()->objectName(), "GetVersionInfo");
    EXPECT_EQ(module.GetVersionInfo()->parent(), &module);
    // Version info is read from the running test executable, the same file GetExeName resolves.
    EXPECT_EQ(module.GetVersionInfo()->FileName(), TDirUtils::GetExeName());
}

// The strings compiled into this test program by zer_set_program_version_info.
TEST_F(ApplicationBinTest, PublishesTheVersionStringsOfTheRunningProgram)
{
    TApplicationBin module;

    EXPECT_EQ(module.ProductCompanyName(), "Morvik");
    EXPECT_EQ(module.FileDescription(), "ZER \"support\" tests");
    EXPECT_EQ(module.FileVersion(), ZER_TEST_PROJECT_VERSION);
    EXPECT_EQ(module.InternalName(), "test_support");
    EXPECT_EQ(module.LegalCopyright(), QString::fromUtf8("Copyright © Morvik"));
    EXPECT_EQ(module.OriginalFilename(), "test_support");
    EXPECT_EQ(module.ProductName(), QString::fromUtf8("ZER-Program Ω tests"));
    EXPECT_EQ(module.ProductVersion(), ZER_TEST_PROJECT_VERSION);
}

TEST_F(ApplicationBinTest, VersionIsTheWordOfTheLanguageAndTheFileVersion)
{
    TApplicationBin module;
    const QString version = QStringLiteral(ZER_TEST_PROJECT_VERSION);
    // The expected strings assume a four-part dotted version; this stops early on any other form,
    // and the message names the version rather than a mismatched string.
    ASSERT_TRUE(QRegularExpression(R"(^\d+\.\d+\.\d+\.\d+$)").match(version).hasMatch()) << version.toStdString();

    EXPECT_EQ(module.Version(), "Version " + version);
    module.SetLanguageType(ltNorskBM);
    EXPECT_EQ(module.Version(), QString::fromUtf8("Versjon ") + version);
    // ltSuomi yields the English word again, while ltNorskBM has its own.
    module.SetLanguageType(ltSuomi);
    EXPECT_EQ(module.Version(), "Version " + version);
}

TEST_F(ApplicationBinTest, LanguageSwitchReachesTheBaseTranslator)
{
    TApplicationBin module;

    module.SetLanguageType(ltNorskBM);

    EXPECT_EQ(SharedTranslator(TTextLevel::Base)->LanguageName(), Bokmal);
    // Translate on the Base level goes through the shared slot, so it shows the module's base
    // translator switched with the module: "Sec" becomes "sek.".
    EXPECT_EQ(Translate(TTextLevel::Base, "Sec"), "sek.");
}

TEST_F(ApplicationBinTest, ASecondBaseTranslatorLeavesTheFirstRegistered)
{
    TApplicationBin first;
    TCustomTranslator *firstBase = SharedTranslator(TTextLevel::Base);

    // The Base slot is already taken, so this module's constructor leaves the first one's
    // translator in place.
    TApplicationBin second;

    EXPECT_EQ(SharedTranslator(TTextLevel::Base), firstBase);
    EXPECT_EQ(TranslatorNames(second), QStringList({"Custom"}));
    // The second module's own base translator stays with it, unregistered.
    auto *secondBase = second.findChild<TBaseTranslator *>("BaseTranslator", Qt::FindDirectChildrenOnly);
    ASSERT_NE(secondBase, nullptr);
    EXPECT_NE(secondBase, firstBase);

    auto *another = new TBaseTranslator(&first);
    // On an occupied level RegisterTranslator returns the translator already there, leaves the
    // module's list unchanged and keeps the new one's parent, so the module still owns it.
    EXPECT_EQ(first.RegisterTranslator(TTextLevel::Base, another), firstBase);
    EXPECT_EQ(SharedTranslator(TTextLevel::Base), firstBase);
    EXPECT_EQ(TranslatorNames(first), QStringList({"Custom", "BaseTranslator"}));
    EXPECT_EQ(another->parent(), &first);
}

TEST_F(ApplicationBinTest, TheBaseTranslatorGoesWithItsModule)
{
    auto first = std::make_unique<TApplicationBin>();
    // Destroying the module clears the Base slot, and Translate then hands the code "Sec" back
    // unchanged.
    first.reset();
    EXPECT_EQ(SharedTranslator(TTextLevel::Base), nullptr);
    EXPECT_EQ(Translate(TTextLevel::Base, "Sec"), "Sec");

    // With the slot empty, the next module's base translator is registered and answers in English,
    // giving "sec.".
    TApplicationBin next;
    EXPECT_EQ(SharedTranslator(TTextLevel::Base)->parent(), &next);
    EXPECT_EQ(Translate(TTextLevel::Base, "Sec"), "sec.");
}

TEST_F(ApplicationBinTest, RegisteringAnotherLevelSwitchesItToTheModulesLanguage)
{
    TApplicationBin module;
    module.SetLanguageType(ltNorskBM);
    // Created after the switch to ltNorskBM, so only registration can have set its language to
    // Bokmål.
    auto *family = new TLumeroTranslator(&module);

    // On a free level RegisterTranslator returns the translator it was given and puts it in the
    // shared slot.
    EXPECT_EQ(module.RegisterTranslator(TTextLevel::Family, family), family);

    EXPECT_EQ(SharedTranslator(TTextLevel::Family), family);
    EXPECT_EQ(TranslatorNames(module), QStringList({"Custom", "BaseTranslator", "LumeroTranslator"}));
    EXPECT_EQ(family->LanguageName(), Bokmal);
}

TEST_F(ApplicationBinTest, TheCompanionsModuleRegistersTheFamilyAndRorschachLevels)
{
    TCompanionBin module;
    EXPECT_EQ(module.objectName(), "Bin");
    // The companion module registers base, family and Rorschach translators in that order, each
    // parented to itself.
    EXPECT_EQ(TranslatorNames(module), QStringList({"Custom", "BaseTranslator", "LumeroTranslator", "RoTranslator"}));
    EXPECT_EQ(qobject_cast<TLumeroTranslator *>(SharedTranslator(TTextLevel::Family))->parent(), &module);
    EXPECT_EQ(qobject_cast<TRoTranslator *>(SharedTranslator(TTextLevel::Rorschach))->parent(), &module);
}

} // namespace
