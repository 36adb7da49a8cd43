/*
 * Tests the language table in LanguageUnit: for each TLanguageType its display name, code, locale
 * number and base language, and the reverse lookups by name and by code. It also checks which
 * words count as capital words in English and that each language's formats come from the locale
 * table. Last, it checks that ApplyLanguageFormats replaces the process-wide format settings and
 * locale record. ProcessFormatsTest restores the US English starting state around each test that
 * changes them.
 */
#include "core/support/LanguageUnit.h"
#include "tests/core/support/LanguageTestSupport.h"

#include <gtest/gtest.h>

namespace {

// One expected row per language, in enum order; Primary and Sub are the locale record's language
// parts the row's language must set.
struct LanguageRow
{
    TLanguageType Type;
    const char *Name;
    const char *Code;
    quint16 Locale;
    quint8 Primary;
    quint8 Sub;
    // Base is the language a variant falls back to: English (UK) to English (US), Nynorsk to
    // Bokmål, Finland-svensk to Svenska, and ltNone to ltNorskBM.
    TLanguageType Base;
};

const LanguageRow LanguageRows[] = {
    {ltNone, "(None)", "(None)", 0x0400, 0x00, 0, ltNorskBM},
    {ltEnglishUS, "English (US)", "ENU", 0x0409, 0x09, 1, ltEnglishUS},
    {ltEnglishUK, "English (UK)", "ENG", 0x0809, 0x09, 2, ltEnglishUS},
    {ltNorskBM, "Norsk (Bokmål)", "NOR", 0x0414, 0x14, 1, ltNorskBM},
    {ltNorskNN, "Norsk (Nynorsk)", "NON", 0x0814, 0x14, 2, ltNorskBM},
    {ltSvenska, "Svenska", "SVE", 0x041D, 0x1D, 1, ltSvenska},
    {ltDansk, "Dansk", "DAN", 0x0406, 0x06, 1, ltDansk},
    {ltSuomi, "Suomi", "FIN", 0x040B, 0x0B, 1, ltSuomi},
    {ltFiSvensk, "Finland-svensk", "FSV", 0x081D, 0x1D, 2, ltSvenska},
};

TEST(LanguageUnit, NamesCodesLocalesAndBaseLanguages)
{
    // The table must have one row per enum value; the index check below makes sure the rows are
    // also in enum order.
    ASSERT_EQ(std::size(LanguageRows), size_t(LanguageTypeCount));
    for (const LanguageRow &row : LanguageRows) {
        SCOPED_TRACE(row.Name);
        // The row's position in the table must equal its enum value.
        EXPECT_EQ(int(row.Type), &row - LanguageRows);
        EXPECT_EQ(LanguageName(row.Type), QString::fromUtf8(row.Name));
        EXPECT_EQ(LanguageCode(row.Type), QString::fromUtf8(row.Code));
        EXPECT_EQ(LanguageLocale(row.Type), row.Locale);
        EXPECT_EQ(BaseLanguageOf(row.Type), row.Base);
        EXPECT_EQ(LanguageTypeFromName(QString::fromUtf8(row.Name)), row.Type);
        EXPECT_EQ(LanguageTypeFromCode(QString::fromUtf8(row.Code)), row.Type);
    }
}

TEST(LanguageUnit, UnknownNamesAndCodesGiveNone)
{
    // Name lookups are exact, so a different case, a trailing blank, an empty string or a partial
    // name gives ltNone; code lookups likewise reject lower case and blanks.
    const char *names[] = {"english (us)", "English (US) ", "ENGLISH (US)", "", "Norsk", "Klingon"};
    for (const char *name : names)
        EXPECT_EQ(LanguageTypeFromName(name), ltNone) << name;
    const char *codes[] = {"(None)", "enu", "ENU ", "", "NO"};
    for (const char *code : codes)
        EXPECT_EQ(LanguageTypeFromCode(code), ltNone) << code;
}

TEST(LanguageUnit, CapitalWordsOnlyInEnglish)
{
    struct Case { const char *Word; TLanguageType Language; bool Capital; };
    // Only the two English languages count the lower-case weekday names and "i". The word must
    // match exactly, so a capitalised form, a trailing blank, an empty word or a month name does
    // not count.
    const Case cases[] = {
        {"sunday", ltEnglishUS, true},   {"i", ltEnglishUK, true},
        {"monday", ltEnglishUS, true},   {"saturday", ltEnglishUK, true},
        {"Monday", ltEnglishUS, false},  {"I", ltEnglishUS, false},
        {"monday", ltNorskBM, false},    {"i", ltNone, false},
        {"sunday", ltSvenska, false},    {"january", ltEnglishUS, false},
        {"", ltEnglishUS, false},        {"friday ", ltEnglishUS, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsCapitalWord(c.Word, c.Language), c.Capital) << c.Word << " " << int(c.Language);
}

TEST(LanguageUnit, FormatsComeFromTheLocaleTable)
{
    // Each language's short date format equals that of its locale number, including ltNone with
    // 0x0400; the two spot checks pin down the US and Norwegian patterns.
    for (const LanguageRow &row : LanguageRows)
        EXPECT_EQ(LanguageFormats(row.Type).ShortDateFormat, LocaleFormatSettings(row.Locale).ShortDateFormat)
            << row.Name;
    EXPECT_EQ(LanguageFormats(ltEnglishUS).ShortDateFormat, "M/d/yyyy");
    EXPECT_EQ(LanguageFormats(ltNorskBM).ShortDateFormat, "dd.MM.yyyy");
}

using ApplyLanguageFormatsTest = ProcessFormatsTest;

TEST_F(ApplyLanguageFormatsTest, InstallsFormatsAndLocaleRecordProcessWide)
{
    for (const LanguageRow &row : LanguageRows) {
        SCOPED_TRACE(row.Name);
        // The languages are applied one after another in the same process, so each call must set
        // every field, not just those that differ from the language before.
        ApplyLanguageFormats(row.Type);
        const TFormatSettings expected = LocaleFormatSettings(row.Locale);
        EXPECT_EQ(FormatSettings().DecimalSeparator, expected.DecimalSeparator);
        EXPECT_EQ(FormatSettings().ShortDateFormat, expected.ShortDateFormat);
        EXPECT_EQ(FormatSettings().LongMonthNames, expected.LongMonthNames);
        EXPECT_EQ(FormatSettings().CurrencyString, expected.CurrencyString);
        EXPECT_EQ(SysLocale().DefaultLocale, row.Locale);
        EXPECT_EQ(SysLocale().PrimaryLanguage, row.Primary);
        EXPECT_EQ(SysLocale().SubLanguage, row.Sub);
        // None of the languages in the table sets the FarEast or MiddleEast flag.
        EXPECT_FALSE(SysLocale().FarEast);
        EXPECT_FALSE(SysLocale().MiddleEast);
    }
}

TEST_F(ApplyLanguageFormatsTest, NorwegianUsesTheDecimalComma)
{
    ApplyLanguageFormats(ltNorskBM);
    EXPECT_EQ(FormatSettings().DecimalSeparator, u',');
    // Switching back to English brings the point back, so the comma does not linger.
    ApplyLanguageFormats(ltEnglishUS);
    EXPECT_EQ(FormatSettings().DecimalSeparator, u'.');
}

} // namespace
