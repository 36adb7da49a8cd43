/*
 * Checks the three translation tables against the code lists below. Each table must hold exactly
 * the listed codes, have five languages in a fixed order, and give a non-empty text for every code
 * in every column. ExpectCompleteTable compares a table's language list, code count and code set
 * with a list, then looks up each code in each column. A second test spot-checks the English and
 * Norwegian texts of chosen codes. The counts at the end of the first test pin the length of each
 * list.
 */
#include "core/support/BaseTranslatorUnit.h"
#include "core/support/LumeroTranslatorUnit.h"
#include "core/support/RoTranslatorUnit.h"

#include <gtest/gtest.h>

#include <QSet>

#include <memory>

namespace {

// The codes each shared table must hold, each with a text in all five columns.
const char *const BaseCodes[] = {
    "CharactersNotStored", "FALSE", "FileNotSaved", "FileSaveErrorTitle", "FolderNotSynced", "FolderNotSyncedTitle",
    "FormatDay", "FormatDays", "IOErrorNoFmt", "ItemAlreadyGrouped",
    "ItemCannotHandleObject", "ItemCouldNotLoadFile", "ItemCouldNotSaveFile", "ItemFileTooLarge", "ItemFileUnreadable",
    "ItemKeptCopy", "ItemCurrentSubItemNotInitialized", "ItemDisplayListNotAssigned", "ItemFieldNoNotFound",
    "ItemFieldNotFound", "ItemFirstItemNotZero", "ItemGroupNotPositive", "ItemIncompatibleTypes",
    "ItemInheritedNotApplicable", "ItemInvalidFormat", "ItemItemIsRoot", "ItemLevelCannotExceed",
    "ItemListOutOfBounds", "ItemNoObjectForPos", "ItemNoRecordSelected", "ItemNoRecordsInList",
    "ItemNoSubItems", "ItemNotInUpdateMode", "ItemOperationInvalid", "ItemPriorCurrent",
    "ItemStackEmpty", "MyDocumentsDir", "No", "NotARegularFile", "ParserErrBlanks", "ParserInternalError",
    "ParserMissingBrackets", "ParserNestings", "ParserParseError", "ParserTooComplex", "PrintFileNotWritten",
    "Sec", "SelectControlIndexOutOfBounds", "SelectItemIndexOutOfBounds",
    "TableAutoDetailTableNotAssigned", "TableAutoIndexTableFieldNotFound", "TableAutoTableClosed",
    "TableCannotInsertWhileSubmitted", "TableFieldNotInteger", "TableFieldNotNumber",
    "TableIndexOpenFailed", "TableMustBeIndexed", "TableMustHavePrimaryKey", "TableNoAutoIndex",
    "TableOpenAutoIndexTableFailed", "TRUE", "Yes",
};

// Followed in the base table by "WinError" and each of these numbers.
const int WinErrorNumbers[] = {1,  2,  3,  4,  5,  6,  15, 16, 17,  18,  19,  20,  21,  22,  26,  29,  30,
                               31, 32, 33, 36, 38, 39, 80, 81, 108, 110, 111, 112, 123, 183, 206, 267, 1921};

// Family-level codes. "No" and "Yes" also appear in the base list, since each table is checked on
// its own.
const char *const LumeroCodes[] = {
    "LGFFormat", "CalcIncompleteScoring", "CalcMissingData", "CalcNoScoring", "HQWFormat", "Email",
    "ErrorAliasNotFound", "ErrorCannotDeleteSystemData", "ErrorCyclicAlias", "ErrorDimensionEmpty",
    "ErrorDimensionLacking", "ErrorDimensionsOutOfRange", "ErrorFinRequired", "ErrorInitRequired",
    "ErrorMissMatchingBracket", "ErrorNameRequiresAlias", "ErrorNoCalculation",
    "ErrorNoLegalDimSepInSymbol", "ErrorNoParser", "ErrorNoParsing", "ErrorNoScoresAfterInit",
    "ErrorNoScoringDefined", "ErrorNoWrapper", "ErrorNoWrapperFile", "ErrorParserInternalError",
    "ErrorScoreNotInDimension", "ErrorScoringNotFound", "ErrorScoringSystemNotFound",
    "ErrorSessionNotFound", "ErrorSignatureNotFound", "ErrorSymbolEqualsFormula",
    "ErrorSyntaxError", "ErrorTooComplex", "ErrorTooManyNestings", "ErrorValueNotFound",
    "ErrorVariableNotFound", "ErrorVariantCannotInc", "InvalidAlias", "No", "Person", "PhoneMobile",
    "PhoneOther", "PhonePrivate", "PhoneWork", "PreferedContact", "Protocol", "Responses",
    "ZERFormat", "Scoring", "Scorings", "Session", "SlashProtocol", "Variables", "Yes",
    // The names of the scoring types 0 to 6.
    "ScoringTypeOriginal", "ScoringTypeCoscoring", "ScoringTypeFinal", "ScoringTypeExtended",
    "ScoringTypeEnvoy", "ScoringTypeEnvoyed", "ScoringTypeConverted",
};

// Rorschach-level codes, 46 in all, as the first test checks.
const char *const RoCodes[] = {
    "Affect", "AffectShort", "AllRT", "CalcNoResponses", "CalcNotValid", "CalcTooManyVersagen",
    "CognitiveDeviance", "CognitiveDevianceShort", "Contents", "ContentsShort", "CopingStyle",
    "cosAmbitent", "cosAvoidant", "cosExtratensive", "cosIntroversive", "cosNone",
    "cosPervasiveExtra", "cosPervasiveIntro", "Determinants", "DeterminantsShort", "ebsAmbitent",
    "ebsExtratensive", "ebsIntroversive", "ebsNone", "EBStyle", "ErrorNoRorschachProtocol",
    "ErrorNotRoScoringItem", "Localization", "LocalizationShort", "MissingRT", "NoPostRorschach",
    "NoResponses", "NoScoring", "Num", "OrgLevel", "OrgLevelShort", "Populars", "PopularsShort",
    "PRQuestionOutOfRange", "RatExtraLong", "RatLong", "RatMiddle", "RatNone", "RatShort", "Rot",
    "Versagen",
};

// The column order of every table. Index 0 is English (US) and index 1 is Norwegian, which the
// second test reads by number.
const QStringList TableLanguages{"English (US)", QString::fromUtf8("Norsk (Bokmål)"), "Svenska", "Dansk",
                                 "Suomi"};

// Copies a range of C strings into a list in their order, decoding each as UTF-8.
QStringList Codes(const char *const *begin, const char *const *end)
{
    QStringList codes;
    for (const char *const *code = begin; code != end; ++code)
        codes << QString::fromUtf8(*code);
    return codes;
}

// The base list is the named codes plus one "WinError" code per number; for example, 5 gives
// WinError5. The 62 names and 34 numbers make the 96 checked later.
QStringList ExpectedBaseCodes()
{
    QStringList codes = Codes(std::begin(BaseCodes), std::end(BaseCodes));
    for (int number : WinErrorNumbers)
        codes << QStringLiteral("WinError%1").arg(number);
    return codes;
}

// Both the count and the set are compared. The set alone would pass a table that repeats a code;
// the count alone would pass one holding a wrong code in place of a right one. A lookup fails here
// both when FindString returns false and when it finds an empty text.
void ExpectCompleteTable(const TCustomTranslator &module, const QStringList &expected)
{
    // Tags every failure below with the class name of the table under check.
    SCOPED_TRACE(module.ClassName().toStdString());
    const TTranslatedStrings &strings = module.Translator()->Strings();
    // The languages are compared as an ordered list, so a swapped column fails even though all
    // five names are present.
    EXPECT_EQ(strings.Languages(), TableLanguages);
    EXPECT_EQ(strings.Codes().size(), expected.size());
    // The codes are compared as sets, so their order in the table does not matter.
    const QSet<QString> held(strings.Codes().begin(), strings.Codes().end());
    EXPECT_EQ(held, QSet<QString>(expected.begin(), expected.end()));
    for (const QString &code : expected) {
        for (int column = 0; column < TableLanguages.size(); ++column) {
            QString text;
            // The streamed text names the code and the language of a failing lookup, since one
            // table can fail in many places.
            EXPECT_TRUE(strings.FindString(code, column, text) && !text.isEmpty())
                << code.toStdString() << " in " << TableLanguages.at(column).toStdString();
        }
    }
}

// Each translator is built as a temporary without a parent and is never installed at a level; its
// table is read directly. The last three lines pin the list sizes, so a code dropped from both a
// list and its table still fails.
TEST(TranslationTables, EveryCodeHasAllFiveTexts)
{
    ExpectCompleteTable(TBaseTranslator(), ExpectedBaseCodes());
    ExpectCompleteTable(TLumeroTranslator(), Codes(std::begin(LumeroCodes), std::end(LumeroCodes)));
    ExpectCompleteTable(TRoTranslator(), Codes(std::begin(RoCodes), std::end(RoCodes)));
    EXPECT_EQ(ExpectedBaseCodes().size(), 96);
    EXPECT_EQ(std::size(LumeroCodes), 61u);
    EXPECT_EQ(std::size(RoCodes), 46u);
}

// Column 0 is compared with the English text and column 1 with the Norwegian one. A null Norwegian
// entry means only English is checked for that row.
TEST(TranslationTables, EnglishAndNorwegianTexts)
{
    struct Row { const char *Code; const char *English; const char *Norwegian; };
    // Held through shared_ptr to the common base, so the three translator types fit in one array
    // together with their expected rows.
    const std::pair<std::shared_ptr<TCustomTranslator>, std::vector<Row>> tables[] = {
        {std::make_shared<TBaseTranslator>(),
         {{"TRUE", "TRUE", "SANT"}, {"FALSE", "FALSE", "USANT"}, {"Yes", "Yes", "Ja"}, {"No", "No", "Nei"},
          {"Sec", "sec.", "sek."}, {"FormatDay", "day", "dag"}, {"FormatDays", "days", "dager"},
          {"MyDocumentsDir", "My Documents", "Mine dokumenter"},
          {"IOErrorNoFmt", "I/O-error no. %d", "I/O-feil nr. %d"},
          {"WinError5", "Access is denied", "Ingen tilgang"},
          {"WinError39", "The disk is full", "Disken er full"},
          {"ItemListOutOfBounds", "List position out of bounds: %d", nullptr},
          {"ParserParseError", "Error parsing expression:", nullptr}}},
        {std::make_shared<TLumeroTranslator>(),
         {{"LGFFormat", "Lumero Generic File Format", "Lumero generisk filformat"},
          {"ZERFormat", "ZER-Program File Format", "ZER-Program-filformat"},
          {"HQWFormat", "HWQ-Program File Format", "HQW-Program-filformat"},
          {"SlashProtocol", "Protocol", "-protokoll"},
          {"ErrorDimensionsOutOfRange", "Dimensions must be in range of 1-%d (current: %d)", nullptr},
          {"CalcMissingData", "One or more responses were not completely scored", nullptr}}},
        {std::make_shared<TRoTranslator>(),
         {{"MissingRT", "(Missing: %s)", "(Mangler: %s)"}, {"AllRT", "All", "Alle"}, {"Num", "No", "Nr"},
          {"RatNone", "-", "-"}, {"RatShort", "S", "K"}, {"RatMiddle", "M", "M"}, {"RatLong", "L", "L"},
          {"RatExtraLong", "L+", "L+"},
          {"CalcNotValid", "Only %d responses are registrered, and the calculation will not be valid", nullptr},
          {"cosNone", "(No style)", nullptr}, {"CognitiveDevianceShort", "Cogn.dev.", nullptr}}},
    };
    for (const auto &[module, rows] : tables) {
        const TTranslatedStrings &strings = module->Translator()->Strings();
        for (const Row &row : rows) {
            QString english, norwegian;
            // The return values of FindString are not checked here. A missing code is caught only
            // through the comparison of the text with the expected one.
            strings.FindString(row.Code, 0, english);
            strings.FindString(row.Code, 1, norwegian);
            EXPECT_EQ(english, QString::fromUtf8(row.English)) << row.Code;
            if (row.Norwegian) {
                EXPECT_EQ(norwegian, QString::fromUtf8(row.Norwegian)) << row.Code;
            }
        }
    }
}

} // namespace
