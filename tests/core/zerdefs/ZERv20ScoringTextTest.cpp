/*
 * Tests the text helpers around one 2.0 scoring of seven category lines: which scorings count as
 * complete, how the space code S is split from the localization, which codes ZERCodes yields, and
 * which captions and style texts come through the shared Rorschach translator. A fixture installs
 * its own translator for each text test and removes it afterwards. The last test runs without one
 * and so sees the bare keys.
 */
#include "core/support/RoTranslatorUnit.h"
#include "core/zerdefs/ZERv20Defs.h"
#include "platform/rtl/Exceptions.h"
#include "tests/core/zerdefs/ZERv20TableText.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

TEST(ZERv20ScoringText, CompleteNeedsLocalizationDeterminantsOrgLevelAndContents)
{
    // Lines follow the category order of CategoryRows. The four categories marked needed there
    // must be filled, the other three may be empty, and a lone S is not enough as a localization.
    const struct { QStringList Lines; bool Complete; } cases[] = {
        {{"WS", "M.FC", "Gd", "H,Obj", "P", "AgC", ""}, true},
        {{"W", "F", "Gd", "H", "", "", ""}, true},
        {{"DdS", "F", "÷", "Id", "", "", "Dv"}, true},
        {{"S", "F", "Gd", "H", "P", "", ""}, false},
        {{"", "F", "Gd", "H", "P", "", ""}, false},
        {{"W", "", "Gd", "H", "P", "", ""}, false},
        {{"W", "F", "", "H", "P", "", ""}, false},
        {{"W", "F", "Gd", "", "P", "Ag", "Dv"}, false},
        {{"", "", "", "", "", "", ""}, false},
    };
    for (const auto &example : cases)
        EXPECT_EQ(IsCompleteZERScoring(example.Lines), example.Complete)
            << example.Lines.join(u'/').toStdString();
}

TEST(ZERv20ScoringText, MissingCategoryLineIsAListIndexError)
{
    try {
        // With only three lines, index 3 (the Contents line) is out of range, and the error
        // carries that index.
        IsCompleteZERScoring({"W", "F", "Gd"});
        FAIL() << "no error";
    } catch (const EListError &error) {
        EXPECT_EQ(error.Message(), "List index out of bounds (3)");
    }
}

TEST(ZERv20ScoringText, SplitFormatSeparatesTheSpaceCode)
{
    // An S ending the first word moves into a word of its own, so WS becomes W S and DdS becomes
    // Dd S. Later words such as Sex are left alone.
    const struct { const char *Split; const char *Expected; } cases[] = {
        {"WS M FC Gd H Obj P AgC", "W S M FC Gd H Obj P AgC"},
        {"DdS M FC Gd H", "Dd S M FC Gd H"},
        {"WS", "W S"},
        {"W F Gd H", "W F Gd H"},
        {"D F Gd Sex", "D F Gd Sex"},
        {"", ""},
        // A lone "S" gets its blank as well; the readers collapse blanks.
        {"S F Gd H", " S F Gd H"},
    };
    for (const auto &example : cases)
        EXPECT_EQ(SplitLocalizationCodes(example.Split), QString::fromUtf8(example.Expected)) << example.Split;
}

// The calculation counts the codes that ZERCodes finds; they must be the words of the
// split format, the localization's "S" apart only in the text's first word.
TEST(ZERv20ScoringText, CodesAreTheWordsOfTheSplitFormat)
{
    const QStringList cases[] = {
        {"WS", "M.FC", "Gd", "H,Obj", "P", "AgC", ""},
        {"DdS", "F", "÷", "Id", "", "", "Dv"},
        {"S", "F", "Gd", "H", "P", "", ""},
        {"", "FS", "Gd", "H", "", "", ""},          // no localization: the first word is "FS"
        {"  WS", "F", "", "", "", "", ""},          // blanks in front are dropped
        {",WS", "F", "", "", "", "", ""},           // a comma in front: no first word
        {"W,S", "C'.K", "Vg", "(H), Hd", "", "", ""},
        {"DS.", ".", ",", "  ", "", "", "Fab,,Dr"},
        {"", "", "", "", "", "", ""},
        {"xSyS", "S", "", "", "", "", ""},
    };
    for (const QStringList &lines : cases) {
        QStringList codes;
        for (const QStringView code : ZERCodes(lines))
            codes.append(code.toString());
        // Splitting with empty parts skipped keeps runs of blanks in the split format from
        // counting as codes.
        EXPECT_EQ(codes, ZERSplitFormat(lines).split(u' ', Qt::SkipEmptyParts)) << lines.join(u'/').toStdString();
    }
}

// The Rorschach text level exists only inside each test.
class ZERv20TextsTest : public ::testing::Test
{
protected:
    // Owner owns the translator, and the destructor body runs before Owner is destroyed. So the
    // shared slot is cleared before the translator goes away.
    ZERv20TextsTest() : Translator(new TRoTranslator(&Owner)) { SetSharedTranslator(TTextLevel::Rorschach, Translator); }
    ~ZERv20TextsTest() override { SetSharedTranslator(TTextLevel::Rorschach, nullptr); }

    QObject Owner;
    TRoTranslator *Translator;
};

TEST_F(ZERv20TextsTest, CategoryCaptionsInEnglish)
{
    // Each row carries four quoted texts: the name, English caption, short name and English short
    // caption, so texts[1] and texts[3] are the captions. Rows are matched with
    // CategoryDefinitions by position.
    const QStringList rows = QString::fromUtf8(ZERv20TableText::CategoryRows).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), ZERCategoryCount);
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    for (int i = 0; i < rows.size(); ++i) {
        QStringList texts;
        for (const QRegularExpressionMatch &match : quoted.globalMatch(rows[i]))
            texts.append(match.captured(1));
        ASSERT_EQ(texts.size(), 4);
        EXPECT_EQ(CategoryCaption(CategoryDefinitions[i]), texts[1]);
        EXPECT_EQ(CategoryShortCaption(CategoryDefinitions[i]), texts[3]);
    }
}

TEST_F(ZERv20TextsTest, StyleTextsInEnglish)
{
    // The leading index of each style entry is not read, so only the pairs of key and text are
    // checked, not their positions.
    static const QRegularExpression entry(QStringLiteral("\"([^\"]+)\" \\(\"([^\"]+)\"\\)"));
    for (const char *table : {ZERv20TableText::EBStyleKeysText, ZERv20TableText::CopingStyleKeysText})
        for (const QRegularExpressionMatch &match : entry.globalMatch(QString::fromUtf8(table)))
            EXPECT_EQ(ZERv20Text(match.captured(1)), match.captured(2));
    EXPECT_EQ(ZERv20Text("EBStyle"), "EB Style");
    EXPECT_EQ(ZERv20Text("CopingStyle"), "Coping Style");
}

TEST_F(ZERv20TextsTest, EveryCaptionAndStyleHasANorwegianText)
{
    // Only the Norwegian side is checked for every key here; the English texts are covered by the
    // two tests above.
    Translator->SetLanguageType(ltNorskBM);
    QStringList keys = {"EBStyle", "CopingStyle"};
    for (const TCategoryDefinition &category : CategoryDefinitions)
        keys << category.Name << category.ShortName;
    keys += QStringList(EBStyleKeys.begin(), EBStyleKeys.end());
    keys += QStringList(CopingStyleKeys.begin(), CopingStyleKeys.end());
    for (const QString &key : keys) {
        const QString text = ZERv20Text(key);
        EXPECT_FALSE(text.isEmpty() || text.startsWith(u"Translation error")) << key.toStdString();
    }
    EXPECT_EQ(CategoryCaption(CategoryDefinitions[zcLocalization]), "Lokalisering");
}

TEST(ZERv20Texts, WithoutTheTranslatorTheKeysStand)
{
    // No fixture is set up here, so no translator sits at the Rorschach level and the captions
    // come back as their keys.
    EXPECT_EQ(CategoryCaption(CategoryDefinitions[zcOrgLevel]), "OrgLevel");
    EXPECT_EQ(CategoryShortCaption(CategoryDefinitions[zcOrgLevel]), "OrgLevelShort");
}

} // namespace
