/*
 * Checks the answers of the leveled Translate lookup over the process-wide shared translators.
 * Create parents each translator to the fixture's Owner and installs it at one level, and the
 * fixture clears all three levels around every test. The tests pin the result with no translator
 * at any level, with only the primary, with one fallback, with a missing fallback, after a
 * language switch, and after the translator is deleted.
 */
#include "core/support/BaseTranslatorUnit.h"
#include "core/support/LumeroTranslatorUnit.h"
#include "core/support/RoTranslatorUnit.h"
#include "core/support/Translate.h"
#include "tests/core/support/LanguageTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The shared levels are process-wide: every test starts and ends without them.
class TranslateTest : public ProcessFormatsTest
{
protected:
    TranslateTest() { ClearLevels(); }
    ~TranslateTest() override { ClearLevels(); }

    // Returns the raw pointer so a test can go on setting it up, as with SetLanguageType, or
    // delete it.
    template <typename T>
    T *Create(TTextLevel level)
    {
        auto *translator = new T(&Owner);
        SetSharedTranslator(level, translator);
        return translator;
    }

private:
    static void ClearLevels()
    {
        for (TTextLevel level : {TTextLevel::Base, TTextLevel::Family, TTextLevel::Rorschach})
            SetSharedTranslator(level, nullptr);
    }

    // The destructor body clears the levels before this member is destroyed, so no level is left
    // pointing at a child freed with Owner.
    QObject Owner;
};

// With no translator at any level, the single-level and the two-level forms both return the code
// unchanged.
TEST_F(TranslateTest, EveryLookupGivesTheKeyBeforeTheTranslatorsExist)
{
    EXPECT_EQ(SharedTranslator(TTextLevel::Base), nullptr);
    EXPECT_EQ(Translate(TTextLevel::Base, "ItemStackEmpty"), "ItemStackEmpty");
    EXPECT_EQ(Translate(TTextLevel::Family, TTextLevel::Base, "Yes"), "Yes");
    EXPECT_EQ(Translate(TTextLevel::Rorschach, TTextLevel::Family, "AllRT"), "AllRT");
    EXPECT_EQ(Translate(TTextLevel::Rorschach, "Absent"), "Absent");
}

TEST_F(TranslateTest, WithoutFallbackThePrimaryAnswersAlone)
{
    Create<TBaseTranslator>(TTextLevel::Base);
    Create<TLumeroTranslator>(TTextLevel::Family);
    EXPECT_EQ(Translate(TTextLevel::Base, "ItemStackEmpty"), "Stack is empty");
    // The family table lacks "Sec". With no fallback, the result is the family translator's error
    // text naming its class, the code and the language.
    EXPECT_EQ(Translate(TTextLevel::Family, "Sec"),
              "Translation error in TLumeroTranslator. CodeString: Sec. Language: English (US)");
}

// Rorschach answers AllRT itself and the family level answers Session. ItemStackEmpty is in
// neither table, and the base level is not consulted, so the fallback's error text comes back.
TEST_F(TranslateTest, FallbackIsOneLevelOnly)
{
    Create<TBaseTranslator>(TTextLevel::Base);
    Create<TLumeroTranslator>(TTextLevel::Family);
    Create<TRoTranslator>(TTextLevel::Rorschach);

    EXPECT_EQ(Translate(TTextLevel::Rorschach, TTextLevel::Family, "AllRT"), "All");
    EXPECT_EQ(Translate(TTextLevel::Rorschach, TTextLevel::Family, "Session"), "Session");
    EXPECT_EQ(Translate(TTextLevel::Family, TTextLevel::Base, "Sec"), "sec.");
    EXPECT_EQ(Translate(TTextLevel::Rorschach, TTextLevel::Family, "ItemStackEmpty"),
              "Translation error in TLumeroTranslator. CodeString: ItemStackEmpty. Language: English (US)");
}

// With the family level empty, a code missing from the Rorschach table comes back unchanged, while
// one it holds still gets its text.
TEST_F(TranslateTest, MissingFallbackTranslatorGivesTheKey)
{
    Create<TBaseTranslator>(TTextLevel::Base);
    Create<TRoTranslator>(TTextLevel::Rorschach);
    EXPECT_EQ(Translate(TTextLevel::Rorschach, TTextLevel::Family, "ItemStackEmpty"), "ItemStackEmpty");
    EXPECT_EQ(Translate(TTextLevel::Rorschach, TTextLevel::Family, "MissingRT"), "(Missing: %s)");
}

// Family is switched to Norwegian and Rorschach stays English. RatShort is answered in English
// ("S") and Scoring in Norwegian.
TEST_F(TranslateTest, LookupsFollowEachTranslatorsLanguage)
{
    Create<TLumeroTranslator>(TTextLevel::Family)->SetLanguageType(ltNorskBM);
    Create<TRoTranslator>(TTextLevel::Rorschach);
    EXPECT_EQ(Translate(TTextLevel::Rorschach, TTextLevel::Family, "RatShort"), "S");
    EXPECT_EQ(Translate(TTextLevel::Rorschach, TTextLevel::Family, "Scoring"), QString::fromUtf8("Skåring"));
}

TEST_F(TranslateTest, DestroyedTranslatorGivesTheKeyAgain)
{
    // Only delete is called here, yet the level is expected to read null afterwards.
    delete Create<TBaseTranslator>(TTextLevel::Base);
    EXPECT_EQ(SharedTranslator(TTextLevel::Base), nullptr);
    EXPECT_EQ(Translate(TTextLevel::Base, "Yes"), "Yes");
}

} // namespace
