/*
 * Checks ReplaceWord and the 1.x-to-2.0 conversion of one response scoring, under the companion
 * core revision. A scoring is one CRLF-ended line per category, and ScoringWith fills just one
 * category's line, so each case also shows that the other lines stay empty. ConvertScoringItem
 * reads the old item and fills a new one that starts empty.
 */
#include "converter/conversion/ImportZER1x.h"

#include "core/support/CoreRevision.h"
#include "core/zerdefs/ZERv1xDefs.h"

#include <gtest/gtest.h>

namespace {

struct TWordCase {
    const char *OldWord;
    const char *NewWord;
    const char *Text;
    const char *Expected;
};

TEST(ReplaceWord, ReplacesWholeWordsBetweenBlanksCommasAndFullStops)
{
    // In "Nat,Nat,Nat" the first "Nat,Nat" becomes "Nat", leaving "Nat" followed by ",Nat"; the
    // scan goes on after the inserted "Nat", so the two cannot form a new match. "Matx,xMat" stays
    // as it is because neither "Mat" stands between separators or the ends of the text.
    const TWordCase cases[] = {
        {"Y", "c", "FY", "FY"},          // no word boundary
        {"Y", "c", "Y,T", "c,T"},
        {"Y", "c", "V.Y", "V.c"},
        {"Y", "c", "Y Y", "c c"},
        {"Y", "c", "y", "y"},            // case-sensitive
        {"Nat,Nat", "Nat", "Nat,Nat,Nat", "Nat,Nat"}, // the search resumes after the inserted text
        {"Klt", "", "Klt", ""},
        {"Mat", "Fd", "Matx,xMat", "Matx,xMat"},
        {"Ex", "Gd", "", ""},
    };
    for (const TWordCase &c : cases)
        EXPECT_EQ(ReplaceWord(c.OldWord, c.NewWord, c.Text), QString(c.Expected))
            << c.OldWord << " in " << c.Text;
}

struct TCategoryCase {
    TZERCategory Category;
    const char *Old;
    const char *Expected;
};

// With an empty line the result is line breaks only, which is how a category looks once its every
// code is removed, as with "Klt" in the contents.
QString ScoringWith(TZERCategory category, const QString &line)
{
    QString text;
    for (int k = 0; k < ZERCategoryCount; ++k)
        text += (k == category ? line : QString()) + QStringLiteral("\r\n");
    return text;
}

TEST(ConvertScoringItem, MapsTheCodesOfEachCategory)
{
    const TCoreRevisionScope revision(TCoreRevision::Companion);
    // The determinant, zcOrgLevel, contents and cognitive deviance lines convert; localization,
    // populars and affect copy their text even where it holds a code that is converted elsewhere.
    // A removed code takes its comma with it wherever it stands, and a code glued to other
    // letters, as "Kltx", stays.
    const TCategoryCase cases[] = {
        {zcDeterminants, "Y", "c"},
        {zcDeterminants, "T", "c"},
        {zcDeterminants, "V", "K"},
        {zcDeterminants, "FY", "FY"},
        {zcDeterminants, "Y,T", "c,c"},
        {zcDeterminants, "V.Y", "K.c"},
        {zcDeterminants, "FV,TF,YF", "FV,TF,YF"},
        {zcOrgLevel, "Ex", "Gd"},
        {zcOrgLevel, "Amf", "Amph"},
        {zcOrgLevel, "Exx", "Exx"},
        {zcContents, "Rtg", "At"},
        {zcContents, "Blod", "Bl"},
        {zcContents, "Mat", "Fd"},
        {zcContents, "H,Skyer", "H,Nat"},
        {zcContents, "Kart,A", "Nat,A"},
        {zcContents, "Ild", "Nat"},
        {zcContents, "Nat,Nat", "Nat"},
        {zcContents, "Nat,Nat,Nat", "Nat,Nat"},
        {zcContents, "Skyer,Ild", "Nat"},
        {zcContents, "A,Klt,B", "A,B"},
        {zcContents, "Klt,A", "A"},
        {zcContents, "A,Klt", "A"},
        {zcContents, "Klt", ""},
        {zcContents, "Klt,Klt,Klt", ""},
        {zcContents, "Kltx", "Kltx"},
        {zcContents, "Blodx,Rtg", "Blodx,At"},
        {zcCognitiveDeviance, "Psv", ""},
        {zcCognitiveDeviance, "DV,Psv", "DV"},
        {zcCognitiveDeviance, "Psv,DR", "DR"},
        {zcCognitiveDeviance, "DV,Psv,DR", "DV,DR"},
        {zcCognitiveDeviance, "Psvx", "Psvx"},
        {zcLocalization, "Y", "Y"},
        {zcPopulars, "Mat", "Mat"},
        {zcAffect, "Klt", "Klt"},
    };
    for (const TCategoryCase &c : cases) {
        const TZERv1xScoringItem oldItem(sscResponse, ScoringWith(c.Category, c.Old));
        TZERv20ScoringItem newItem(sscResponse, QString());
        TZERConvert1xTo20Protocol().ConvertScoringItem(oldItem, newItem);
        EXPECT_EQ(newItem.Scoring(), ScoringWith(c.Category, c.Expected)) << c.Old;
    }
}

TEST(ConvertScoringItem, AnAgPastAffectEmptiesThePopulars)
{
    const TCoreRevisionScope revision(TCoreRevision::Companion);
    struct TAffectCase {
        const char *Affect;
        const char *Populars;
    };
    // The match is case-sensitive but may sit inside a longer word; when it is found the populars
    // line comes out empty, and every other line is copied.
    const TAffectCase cases[] = {
        {"AgPast", ""},
        {"AgPast,Cop", ""},
        {"Cop,AgPastx", ""}, // anywhere in the line
        {"agpast", "P"},
        {"AGPAST", "P"},
        {"Cop", "P"},
    };
    for (const TAffectCase &c : cases) {
        const QString old = QStringLiteral("W\r\nF\r\n+\r\nA\r\nP\r\n%1\r\nDV\r\n").arg(c.Affect);
        const TZERv1xScoringItem oldItem(sscResponse, old);
        TZERv20ScoringItem newItem(sscResponse, QString());
        TZERConvert1xTo20Protocol().ConvertScoringItem(oldItem, newItem);
        EXPECT_EQ(newItem.Populars(), QString(c.Populars)) << c.Affect;
        EXPECT_EQ(newItem.Affect(), QString(c.Affect));
        EXPECT_EQ(newItem.Localization(), "W");
        EXPECT_EQ(newItem.CognDev(), "DV");
    }
}

TEST(ConvertScoringItem, ConvertsEveryLineOfOneScoringTogether)
{
    const TCoreRevisionScope revision(TCoreRevision::Companion);
    const TZERv1xScoringItem oldItem(sscResponse, "DdS\r\nFY,T\r\nEx\r\nRtg,Klt,Mat\r\nP\r\nAgPast\r\nPsv,DV\r\n");
    TZERv20ScoringItem newItem(sscResponse, QString());
    TZERConvert1xTo20Protocol().ConvertScoringItem(oldItem, newItem);
    // One call converts every line: "FY,T" maps only "T", "Rtg,Klt,Mat" becomes "At,Fd", the
    // populars "P" empties because of the AgPast affect, and "Psv" is dropped before "DV".
    EXPECT_EQ(newItem.Scoring(), "DdS\r\nFY,c\r\nGd\r\nAt,Fd\r\n\r\nAgPast\r\nDV\r\n");
    // The source item keeps its text, since the import keeps the original scoring beside the
    // converted one.
    EXPECT_EQ(oldItem.Scoring(), "DdS\r\nFY,T\r\nEx\r\nRtg,Klt,Mat\r\nP\r\nAgPast\r\nPsv,DV\r\n");
}

} // namespace
