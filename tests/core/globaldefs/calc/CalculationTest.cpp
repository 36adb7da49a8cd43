#include "tests/core/globaldefs/calc/CalculationTestSupport.h"

#include "core/parser/Parser.h"
#include "platform/rtl/Win1252.h"

#include <QVarLengthArray>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QString SoftHyphen = QString(QChar(0x00AD));

// Codes at two form levels; "C'" and "÷" need aliases in formulas. R and the text
// "Name" are values.
std::unique_ptr<TTestCalculation> MakeTwoDimensionCalculation()
{
    auto calculation = std::make_unique<TTestCalculation>();
    calculation->Dimensions = {
        {{"W", ""}, {"D", ""}, {"Dd", ""}, {"F", ""}, {"FM", ""}, {"M", ""}, {"C'", "Cachr"}},
        {{"Gd", ""}, {"Md", ""}, {QString::fromUtf8("÷"), "Minus"}},
    };
    calculation->ValueRows = {
        {{"R", "R", 0, vfInteger}, Variant(0)},
        {{"Name", "Name", 1, vfText}, Variant("abc")},
    };
    return calculation;
}

// Counts each response's code at its form level and the response itself in R.
void CountResponses(TCalculation &calculation, const QStringList &responses)
{
    for (const QString &response : responses) {
        calculation.IncrResult(response, 1);
        calculation.IncrResult("R", 1);
    }
}

const QStringList SevenResponses = {"W|Gd", "W|Gd", "W|Md", "D|Gd", "F|Gd", QString::fromUtf8("F|÷"), "C'|Md"};

void RunCalculation(TCalculation &calculation, const QStringList &responses)
{
    calculation.Init();
    CountResponses(calculation, responses);
    calculation.Finalize();
    calculation.CalculateVariables();
}

// The two-dimension calculation with these variables (and extra values).
std::unique_ptr<TTestCalculation> MakeCalculationWith(const std::vector<TVariableDefinition> &variables,
                                                      const std::vector<std::pair<TValueDefinition, Variant>> &values = {})
{
    auto calculation = MakeTwoDimensionCalculation();
    calculation->ValueRows.insert(calculation->ValueRows.end(), values.begin(), values.end());
    calculation->VariableRows = variables;
    return calculation;
}

// The message that evaluating the variables raises after counting nothing.
QString EvaluationErrorOf(TCalculation &calculation)
{
    calculation.Init();
    calculation.Finalize();
    return ErrorOf([&] { calculation.CalculateVariables(); });
}

// --- names --------------------------------------------------------------------------

// Names as a calculation declares them, filed through several growths: each is found
// with its own value, a name replaced keeps one entry, and names that differ from one
// in a single character, in length or only beyond the fourth character are not there.
TEST(CalculationNames, EveryNameFiledIsFoundAndNoOther)
{
    QStringList names = {"R", "R-Total", "W|Gd", QString::fromUtf8("M÷"), "Dd+S%", "CDsum", "CDsum6", "Wdiff%"};
    for (const char *prefix : {"R", "AR", "CR", "WR", "RT", "Loc"})
        for (const char *numeral : {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"})
            names << QString::fromLatin1(prefix) + QString::fromLatin1(numeral);
    for (int i = 0; i < 200; ++i)
        names << QStringLiteral("Name%1").arg(i);
    TNameMap<int> map;
    for (int i = 0; i < names.size(); ++i)
        map.insert(names.at(i), i + 1);
    map.insert(QStringLiteral("R"), 1000);
    for (int i = 1; i < names.size(); ++i)
        EXPECT_EQ(map.value(names.at(i)), i + 1) << names.at(i).toStdString();
    EXPECT_EQ(map.value(u"R"), 1000);
    const QStringList absent = {"", "r", "RTotal", "R-Totals", "W|G", "CDsum7", "RXI", "LocXI", "Name200", "Name1 ",
                                "Wdiff&", QString::fromUtf8("M÷÷")};
    for (const QString &name : absent) {
        EXPECT_FALSE(map.contains(name)) << name.toStdString();
        EXPECT_EQ(map.value(name), 0) << name.toStdString();
    }
    map.clear();
    EXPECT_FALSE(map.contains(u"R"));
    map.insert(QStringLiteral("R"), 2);
    EXPECT_EQ(map.value(u"R"), 2);
}

// --- counting -----------------------------------------------------------------------

TEST(CalculationCounting, TwoDimensionsWithTotals)
{
    auto calculation = MakeTwoDimensionCalculation();
    RunCalculation(*calculation, SevenResponses);
    const std::pair<QString, int> cases[] = {
        {"W", 3}, {"D", 1}, {"Dd", 0}, {"F", 2}, {"M", 0}, {"C'", 1},
        {"Gd", 4}, {"Md", 2}, {QString::fromUtf8("÷"), 1},
        {"W|Gd", 2}, {"W|Md", 1}, {QString::fromUtf8("W|÷"), 0}, {QString::fromUtf8("F|÷"), 1},
        // A third part names dimension 3, above the two declared: W|Gd|X reads as W|Gd.
        {"W|Gd|X", 2},
        // Five parts from dimension 2 would reach dimension 6.
        {"Gd|W|X|Y|Z", 0},
    };
    for (const auto &[text, count] : cases)
        EXPECT_EQ(calculation->GetScore(text), count) << text.toStdString();
    EXPECT_EQ(calculation->GetValue("R").ToInt(), 7);
    EXPECT_EQ(calculation->DimensionCount(), 2);
    EXPECT_EQ(calculation->GetDimensionsCount(1), 7);
    EXPECT_EQ(calculation->GetDimensionsCount(2), 3);
    EXPECT_EQ(calculation->GetDimensionsCount(3), 1);
    EXPECT_EQ(calculation->GetDimensions(2)->Count(), 3);
}

TEST(CalculationCounting, AmountsAndTheSameTupleTwice)
{
    auto calculation = MakeTwoDimensionCalculation();
    calculation->Init();
    calculation->IncrScore("W|Gd", 2);
    calculation->IncrScore("W|Gd", 3);
    calculation->IncrScore("W|Md", -1);
    calculation->Finalize();
    EXPECT_EQ(calculation->GetScore("W"), 4);
    EXPECT_EQ(calculation->GetScore("W|Gd"), 5);
    EXPECT_EQ(calculation->GetScore("Md"), -1);
}

// Counting by parts is counting the text the parts make joined with "|", a part with a
// "|" of its own included.
TEST(CalculationCounting, PartsCountAsTheirJoinedText)
{
    auto byText = MakeTwoDimensionCalculation();
    auto byParts = MakeTwoDimensionCalculation();
    byText->Init();
    byParts->Init();
    const std::pair<QString, QString> tuples[] = {{"W", "Gd"}, {"W", "Md"}, {"F", "Gd|X"}, {"D", QString::fromUtf8("÷")}};
    for (const auto &[first, second] : tuples) {
        byText->IncrScore(first + u'|' + second, 1);
        byParts->IncrScoreParts({first, second}, 1);
    }
    byText->Finalize();
    byParts->Finalize();
    for (const char *text : {"W", "F", "D", "Gd", "Md", "W|Gd", "F|Gd"})
        EXPECT_EQ(byParts->GetScore(text), byText->GetScore(text)) << text;
    EXPECT_EQ(byParts->GetScore("F|Gd"), 1);
    EXPECT_EQ(ErrorOf([&] { byParts->IncrScoreParts({u"W"}, 1); }), ErrorOf([&] { byText->IncrScore("W", 1); }));
    EXPECT_EQ(ErrorOf([&] { byParts->IncrScoreParts({u"W", u"X"}, 1); }),
              ErrorOf([&] { byText->IncrScore("W|X", 1); }));
}

// Counting several first parts with the same further parts is counting each of them
// with those parts, up to the same error; without a first part nothing is looked up.
TEST(CalculationCounting, FirstPartsWithTheSameFurtherPartsCountAsEachWithThem)
{
    const struct
    {
        QStringList Firsts;
        QString Further;
    } cases[] = {
        {{"W", "D", "W", "C'"}, "Gd"},
        {{"M", "F|Gd", "F"}, "Md"},      // a part with a "|" of its own
        {{"W", "D"}, "Gd|X"},            // the further part holds a "|"
        {{"W", "X", "D"}, "Md"},         // an unknown first part after one counted
        {{"W", "D"}, "X"},               // an unknown further part
        {{}, "X"},                       // nothing to count: no error
    };
    for (const auto &c : cases) {
        auto each = MakeTwoDimensionCalculation();
        auto with = MakeTwoDimensionCalculation();
        each->Init();
        with->Init();
        const QString eachError = ErrorOf([&] {
            for (const QString &first : c.Firsts)
                each->IncrScoreParts({first, c.Further}, 1);
        });
        QVarLengthArray<QStringView, 4> firsts;
        for (const QString &first : c.Firsts)
            firsts.append(first);
        const QString withError = ErrorOf([&] { with->IncrScoresWith(firsts, {c.Further}, 1); });
        EXPECT_EQ(withError, eachError) << c.Firsts.join(u' ').toStdString();
        each->Finalize();
        with->Finalize();
        for (const char *text : {"W", "D", "F", "M", "C'", "Gd", "Md", "W|Gd", "F|Gd", "M|Md", "F|Md"})
            EXPECT_EQ(with->GetScore(text), each->GetScore(text)) << text << " of " << c.Firsts.join(u' ').toStdString();
    }
    auto calculation = MakeTwoDimensionCalculation();
    calculation->Init();
    const QStringView codes[] = {u"W", u"W", u"D"};
    calculation->IncrScoresWith(codes, {u"Md"}, 2);
    calculation->Finalize();
    EXPECT_EQ(calculation->GetScore("W|Md"), 4);
    EXPECT_EQ(calculation->GetScore("D|Md"), 2);
    EXPECT_EQ(calculation->GetScore("Md"), 6);
}

// Every part of every dimension names a score: the totals of each dimension are read by
// summing, never stored, so nothing is counted twice.
TEST(CalculationCounting, FiveDimensionsCountEachTupleOnce)
{
    TTestCalculation calculation;
    calculation.Dimensions = {{{"a1", ""}, {"a2", ""}}, {{"b1", ""}, {"b2", ""}}, {{"c1", ""}},
                              {{"d1", ""}}, {{"e1", ""}, {"e2", ""}}};
    calculation.Init();
    calculation.IncrScore("a1|b1|c1|d1|e1", 1);
    calculation.IncrScore("a2|b1|c1|d1|e2", 1);
    calculation.Finalize();
    EXPECT_EQ(calculation.DimensionCount(), 5);
    const std::pair<QString, int> cases[] = {
        {"a1", 1}, {"a2", 1}, {"b1", 2}, {"c1", 2}, {"e2", 1}, {"a1|b1", 1},
        {"b1|c1|d1", 2}, {"a2|b1|c1|d1|e2", 1}, {"a1|b1|c1|d1|e2", 0}, {"d1|e1", 1},
        // From dimension 4, two parts more reach dimension 6.
        {"d1|e1|a1", 0},
    };
    for (const auto &[text, count] : cases)
        EXPECT_EQ(calculation.GetScore(text), count) << text.toStdString();
}

TEST(CalculationCounting, ScoreNeverCountedReadsZero)
{
    TTestCalculation calculation;
    calculation.Dimensions = {{{"W", ""}, {"D", ""}}};
    calculation.Init();
    calculation.IncrScore("W", 1);
    EXPECT_EQ(ErrorOf([&] { calculation.GetScore("D"); }),
              ErrorText("Finalization required before this operation", "GetScore"));
    calculation.Finalize();
    EXPECT_EQ(calculation.GetScore("D"), 0);
    EXPECT_EQ(calculation.GetScore("W"), 1);
}

TEST(CalculationCounting, ValuesIncrementOnlyAsIntegers)
{
    auto calculation = MakeTwoDimensionCalculation();
    calculation->ValueRows.push_back({{"RTSec", "RTSec", 2, vfFloat1}, Variant(1.5)});
    calculation->Init();
    calculation->IncrValue("R", 2);
    calculation->IncrResult("R", 1);
    calculation->IncrValue("Unknown", 1); // no value of that name: nothing happens
    EXPECT_EQ(calculation->GetValue("R").ToInt(), 3);
    EXPECT_FALSE(calculation->IsValue("Unknown"));
    EXPECT_EQ(ErrorOf([&] { calculation->IncrValue("RTSec", 1); }),
              ErrorText("Variant cannot be incremented (value: 1.5)", "IncrValue"));
    EXPECT_EQ(calculation->GetValue("RTSec").ToDouble(), 1.5);
}

// --- declaring and reading: the failure table -----------------------------------------

TEST(CalculationErrors, EachErrorWithItsText)
{
    const QString lacking = "Dimension is lacking: W";
    struct TCase
    {
        const char *Name;
        std::function<void(TTestCalculation &)> Operation;
        QString Message;
    };
    const TCase cases[] = {
        {"score after Init", [](TTestCalculation &c) { c.Init(); c.AddScore("X", ""); },
         ErrorText("Scores cannot be added after initialization", "AddScore")},
        {"underscore in a score", [](TTestCalculation &c) { c.AddScore("W_x", ""); },
         ErrorText("The character _ is not allowed in score or variable names", "AddScore")},
        {"underscore in a value", [](TTestCalculation &c) { c.AddValue({"R_x", "Rx", 0, vfInteger}, Variant(0)); },
         ErrorText("The character _ is not allowed in score or variable names", "AddValue")},
        {"underscore in a variable", [](TTestCalculation &c) { c.AddVariable({"V_x", "Vx", "1", vfInteger}); },
         ErrorText("The character _ is not allowed in score or variable names", "AddVariable")},
        {"formula equal to the name", [](TTestCalculation &c) { c.AddVariable({"V", "", "V", vfInteger}); },
         ErrorText("Variable symbol cannot equal its formula (V)", "AddVariable")},
        {"name without alias", [](TTestCalculation &c) { c.AddScore("C'", ""); },
         ErrorText("Name C' requires alias", "CheckAlias")},
        {"invalid alias", [](TTestCalculation &c) { c.AddVariable({"C'x", "2Cx", "1", vfInteger}); },
         ErrorText("2Cx is an invalid alias for C'x", "CheckAlias")},
        {"empty dimension", [](TTestCalculation &c) { c.NextDimension(); },
         ErrorText("Dimension 1 is empty", "NextDimension")},
        {"counting before Init", [](TTestCalculation &c) { c.IncrScore("W|Gd", 1); },
         ErrorText("Initialization required before this operation", "Inc")},
        {"protocol before Init", [](TTestCalculation &c) { c.PrepareProtocol(nullptr); },
         ErrorText("Initialization required before this operation", "PrepareProtocol")},
        {"item before Init", [](TTestCalculation &c) { c.Tabulate(nullptr); },
         ErrorText("Initialization required before this operation", "Tabulate")},
        {"Finalize before Init", [](TTestCalculation &c) { c.Finalize(); },
         ErrorText("Initialization required before this operation", "Finalize")},
        {"post-processing before Init", [](TTestCalculation &c) { c.PostProcess(nullptr); },
         ErrorText("Initialization required before this operation", "PostProcess")},
        {"score before Finalize", [](TTestCalculation &c) { c.Init(); c.GetScore("W"); },
         ErrorText("Finalization required before this operation", "GetScore")},
        {"one part of two", [](TTestCalculation &c) { c.Init(); c.IncrScore("W", 1); },
         ErrorText(lacking, "IncrScore")},
        {"six parts counted", [](TTestCalculation &c) { c.Init(); c.IncrScore("W|Gd|a|b|c|d", 1); },
         ErrorText("Dimensions must be in range of 1-5 (current: 6)", "IncrScore")},
        {"six parts read", [](TTestCalculation &c) { c.Init(); c.Finalize(); c.GetScore("W|Gd|a|b|c|d"); },
         ErrorText("Dimensions must be in range of 1-5 (current: 6)", "GetScore")},
        {"dimension list above the count", [](TTestCalculation &c) { c.Init(); c.GetDimensions(3); },
         ErrorText("Dimensions must be in range of 1-2 (current: 3)", "GetDimensions")},
        {"dimension count above five", [](TTestCalculation &c) { c.GetDimensionsCount(6); },
         ErrorText("Dimensions must be in range of 1-5 (current: 6)", "GetDimensionsCount")},
        {"dimension count below one", [](TTestCalculation &c) { c.GetDimensionsCount(0); },
         ErrorText("Dimensions must be in range of 1-5 (current: 0)", "GetDimensionsCount")},
        {"code not in its dimension", [](TTestCalculation &c) { c.Init(); c.IncrScore("W|D", 1); },
         ErrorText("Score D not found in dimension 2", "ScorePos")},
        {"unknown score read", [](TTestCalculation &c) { c.Init(); c.Finalize(); c.GetScore("X|Gd"); },
         ErrorText("Score X not found", "GetScore")},
        {"unknown result", [](TTestCalculation &c) { c.Init(); c.Finalize(); c.GetResult("X"); },
         ErrorText("Score X not found", "GetScore")},
        {"unknown variable", [](TTestCalculation &c) { c.Init(); c.Finalize(); c.GetVariable("X"); },
         ErrorText("Score X not found", "GetVariable")},
        {"score item before Finalize", [](TTestCalculation &c) { c.Init(); c.GetVariable("W"); },
         ErrorText("Score W not found", "GetVariable")},
        {"unknown value", [](TTestCalculation &c) { c.GetValue("X"); },
         ErrorText("Value variable X not found", "GetValue")},
    };
    for (const TCase &c : cases) {
        auto calculation = MakeTwoDimensionCalculation();
        EXPECT_EQ(ErrorOf([&] { c.Operation(*calculation); }), c.Message) << c.Name;
    }
}

TEST(CalculationErrors, AtMostFiveDimensions)
{
    TTestCalculation calculation;
    calculation.Dimensions = {{{"a", ""}}, {{"b", ""}}, {{"c", ""}}, {{"d", ""}}, {{"e", ""}}};
    calculation.Init();
    EXPECT_EQ(ErrorOf([&] { calculation.NextDimension(); }),
              ErrorText("Dimensions must be in range of 1-5 (current: 6)", "NextDimension"));
}

// AddValue and AddVariable are allowed at any time.
TEST(CalculationErrors, ValuesAndVariablesAfterInit)
{
    auto calculation = MakeTwoDimensionCalculation();
    calculation->Init();
    calculation->AddValue({"Late", "Late", 3, vfInteger}, Variant(4));
    calculation->AddVariable({"Twice", "", "Late*2", vfInteger});
    calculation->Finalize();
    calculation->CalculateVariables();
    EXPECT_EQ(calculation->GetResult("Twice").ToInt(), 8);
}

// The set of characters that make a name unusable in formulas: codes 32 to 43, 45, 47,
// 58 to 64, 91 to 94, 96, 123 to 126 and the Windows-1252 bytes 128, 163, 164, 167,
// 168, 180; comma, point, underscore and every other character are allowed.
TEST(CalculationAliases, CharactersThatRequireAnAlias)
{
    QList<int> breakers = {45, 47, 96, 128, 163, 164, 167, 168, 180};
    for (int code = 32; code <= 43; ++code)
        breakers << code;
    for (int code = 58; code <= 64; ++code)
        breakers << code;
    for (int code : {91, 92, 93, 94, 123, 124, 125, 126})
        breakers << code;
    for (int code = 32; code <= 255; ++code) {
        const QString name = "a" + QString(Win1252ToChar(static_cast<unsigned char>(code)));
        const bool requiresAlias = ErrorOf([&] { TCalculation::CheckAlias(name, ""); }) != "<no error>";
        EXPECT_EQ(requiresAlias, breakers.contains(code)) << code;
        const bool invalidAlias = ErrorOf([&] { TCalculation::CheckAlias("C'", name); }) != "<no error>";
        EXPECT_EQ(invalidAlias, breakers.contains(code)) << code;
    }
    EXPECT_EQ(TCalculation::CheckAlias("M.Gd", ""), "M.Gd");
    EXPECT_EQ(TCalculation::CheckAlias("M:FM", "MtoFM"), "MtoFM");
    EXPECT_EQ(ErrorOf([] { TCalculation::CheckAlias("2X", ""); }), ErrorText("Name 2X requires alias", "CheckAlias"));
}

// --- formulas -----------------------------------------------------------------------

std::unique_ptr<TTestCalculation> MakeFormulaCalculation()
{
    auto calculation = MakeTwoDimensionCalculation();
    calculation->ValueRows.push_back({{"RT%", "RTprc", 2, vfPercent0}, Variant(0.5)});
    calculation->VariableRows = {
        {"W%", "Wprc", "W/R", vfPercent0},
        {"Lambda", "", "F/(R-F)", vfFloat2},
        {"C'Md", "CachrMd", "C'|Md", vfInteger},
        {"C'all", "Cachrall", "Cachr + C'", vfInteger},
        {"ByAlias", "", "Cachr+Cachr|Md", vfInteger},
        {QString::fromUtf8("F÷"), "Fmin", QString::fromUtf8("F|÷"), vfInteger},
        {"WprcTwice", "", "W% * 2", vfFloat2},
        {"RTtwice", "", "RT%*2", vfFloat1},
        {"Early", "", "Later+1", vfInteger},
        {"Later", "", "5", vfInteger},
        {"M:FM", "MtoFM", "M+FM", vfInteger},
    };
    return calculation;
}

TEST(CalculationFormulas, ResultsThroughAliasesAndTuples)
{
    auto calculation = MakeFormulaCalculation();
    RunCalculation(*calculation, SevenResponses);
    const std::pair<QString, double> cases[] = {
        {"W%", 3.0 / 7}, {"Lambda", 2.0 / 5}, {"C'Md", 1}, {"C'all", 2}, {"ByAlias", 2}, {QString::fromUtf8("F÷"), 1},
        {"WprcTwice", 6.0 / 7}, {"RTtwice", 1},
        // A variable defined after the formula that names it is read as 0.
        {"Early", 1}, {"Later", 5}, {"M:FM", 0},
    };
    for (const auto &[name, value] : cases)
        EXPECT_DOUBLE_EQ(calculation->GetResult(name).ToDouble(), value) << name.toStdString();
    EXPECT_EQ(calculation->GetFormattedResult("W%"), "43");
    EXPECT_EQ(calculation->GetFormattedResult("Lambda"), "0.40");
    EXPECT_EQ(calculation->GetFormattedResult("W|Gd"), "2");
    EXPECT_TRUE(calculation->IsVariable("W%"));
    EXPECT_FALSE(calculation->IsVariable("Wprc"));
}

// Calculations of one class share their compiled formulas while they declare the same
// scores, names and formulas: each reads its own counts and values. One that declares
// another score, or another formula, gets formulas of its own.
TEST(CalculationFormulas, EachCalculationReadsItsOwnCountsAndDeclarations)
{
    auto first = MakeFormulaCalculation();
    RunCalculation(*first, SevenResponses);
    auto second = MakeFormulaCalculation();
    second->ValueRows.back().second = Variant(2.0); // RT%
    RunCalculation(*second, {"W|Gd", "D|Gd", "C'|Md", "C'|Gd"});
    const std::pair<QString, double> cases[] = {
        {"W%", 1.0 / 4}, {"Lambda", 0}, {"C'Md", 1}, {"C'all", 4}, {"ByAlias", 3}, {"RTtwice", 4},
    };
    for (const auto &[name, value] : cases)
        EXPECT_DOUBLE_EQ(second->GetResult(name).ToDouble(), value) << name.toStdString();
    EXPECT_DOUBLE_EQ(first->GetResult("W%").ToDouble(), 3.0 / 7);

    auto moreScores = MakeFormulaCalculation();
    moreScores->Dimensions[0].prepend({"A", ""}); // every other score one place on
    RunCalculation(*moreScores, SevenResponses);
    EXPECT_DOUBLE_EQ(moreScores->GetResult("W%").ToDouble(), 3.0 / 7);

    auto otherFormula = MakeFormulaCalculation();
    otherFormula->VariableRows.front().Formula = "D/R"; // W%
    RunCalculation(*otherFormula, SevenResponses);
    EXPECT_DOUBLE_EQ(otherFormula->GetResult("W%").ToDouble(), 1.0 / 7);
    EXPECT_DOUBLE_EQ(otherFormula->GetResult("WprcTwice").ToDouble(), 2.0 / 7);
}

// A calculation that ran is initialised again for the next run: it keeps its
// declarations and gives the next run's results as a calculation made afresh does.
// What the run changed goes: the counts, a declared value counted up, a value added
// during the run (with an alias of its own), the variables' values, a score item's
// value that GetVariable set.
TEST(CalculationFormulas, InitAgainStartsTheNextRunFromTheDeclaredState)
{
    const QStringList otherResponses = {"W|Gd", "D|Gd", "C'|Md", "C'|Gd"};
    auto reused = MakeFormulaCalculation();
    RunCalculation(*reused, SevenResponses);
    reused->AddValue({"Added", "AddedAlias", 3, vfInteger}, Variant(9));
    EXPECT_EQ(reused->GetVariable("W")->Value().ToInt(), 3);

    reused->Init();
    EXPECT_FALSE(reused->Finalized());
    EXPECT_FALSE(reused->IsValue("Added"));
    EXPECT_EQ(reused->GetValue("R").ToInt(), 0);
    EXPECT_EQ(reused->GetValue("Name").ToString(), "abc");
    EXPECT_TRUE(static_cast<TVariable *>(reused->Variables()->GetItem(0))->IsUnassigned());
    EXPECT_EQ(reused->GetDimensions(1)->GetItem(0)->Value().ToInt(), 0); // W
    CountResponses(*reused, otherResponses);
    reused->Finalize();
    reused->CalculateVariables();

    auto fresh = MakeFormulaCalculation();
    RunCalculation(*fresh, otherResponses);
    const QStringList names = {"W", "D", "C'", "Gd", "Md", "W|Gd", "C'|Md", "R", "Name", "RT%", "W%", "Lambda",
                               "C'Md", "C'all", "ByAlias", "WprcTwice", "RTtwice", "Early", "Later", "M:FM"};
    for (const QString &name : names)
        EXPECT_EQ(reused->GetFormattedResult(name), fresh->GetFormattedResult(name)) << name.toStdString();
    EXPECT_EQ(reused->AliasedNames(), fresh->AliasedNames());
    EXPECT_EQ(reused->Values()->Count(), fresh->Values()->Count());
    EXPECT_EQ(reused->GetDimensionsCount(1), 7);
}

// The compiled formulas of a calculation that runs again and again follow what it
// declares and adds: a value added during one run under an alias that is a score's
// symbol stands for that symbol in the formulas of that run only, and a variable
// declared after a run is evaluated from the next run on.
TEST(CalculationFormulas, RunsAgainFollowTheAliasesAndVariablesOfEachRun)
{
    auto calculation = MakeCalculationWith({{"DTwice", "", "D*2", vfFloat2}});
    const TValueDefinition shadow{"Shadow", "D", 2, vfInteger};
    // run: whether Shadow (5) is added before the formulas are evaluated.
    const std::pair<bool, double> runs[] = {{false, 2}, {true, 10}, {false, 2}, {true, 10}};
    for (const auto &[added, expected] : runs) {
        calculation->Init();
        CountResponses(*calculation, {"D|Gd"});
        if (added)
            calculation->AddValue(shadow, Variant(5));
        calculation->Finalize();
        calculation->CalculateVariables();
        EXPECT_DOUBLE_EQ(calculation->GetResult("DTwice").ToDouble(), expected) << (added ? "with" : "without");
    }

    calculation->AddVariable({"WTen", "", "W*10", vfFloat2});
    RunCalculation(*calculation, {"W|Gd", "W|Md"});
    EXPECT_DOUBLE_EQ(calculation->GetResult("WTen").ToDouble(), 20);
    EXPECT_DOUBLE_EQ(calculation->GetResult("DTwice").ToDouble(), 0);
}

// The evaluator gets the aliases and asks for them; the answer is the count of the
// symbol that the alias stands for.
TEST(CalculationFormulas, EvaluatorTextAndNames)
{
    auto calculation = MakeFormulaCalculation();
    RunCalculation(*calculation, SevenResponses);
    const std::pair<QString, QString> texts[] = {
        {"C'Md", "Cachr_Md"}, {"C'all", "Cachr+Cachr"}, {"WprcTwice", "Wprc*2"},
        {QString::fromUtf8("F÷"), "F_Minus"}, {"Lambda", "F/(R-F)"},
    };
    for (const auto &[name, text] : texts)
        EXPECT_EQ(calculation->GetVariable(name)->FormulaText(), text) << name.toStdString();
    const TVariable *variable = calculation->GetVariable("C'Md");
    EXPECT_EQ(variable->ResolveName("Cachr_Md").ToInt(), 1);
    EXPECT_EQ(variable->ResolveName("Cachr").ToInt(), 1);
    EXPECT_EQ(variable->ResolveName("F_Minus").ToInt(), 1);
    EXPECT_DOUBLE_EQ(variable->ResolveName("Wprc").ToDouble(), 3.0 / 7);
    EXPECT_EQ(ErrorOf([&] { calculation->GetVariable("W")->Calculate(); }),
              ErrorText("No calculation object defined", "Calculate"));
}

TEST(CalculationFormulas, ResultsAndTextsPreferTheirOwnLists)
{
    auto calculation = MakeTwoDimensionCalculation();
    calculation->ValueRows.push_back({{"X", "X", 2, vfInteger}, Variant(1)});
    calculation->VariableRows = {{"X", "", "2", vfInteger}};
    RunCalculation(*calculation, {});
    EXPECT_EQ(calculation->GetResult("X").ToInt(), 1);
    EXPECT_EQ(calculation->GetFormattedResult("X"), "2");
    EXPECT_EQ(calculation->GetVariable("X")->Value().ToInt(), 1);
}

TEST(CalculationFormulas, ScoreItemTakesItsCount)
{
    auto calculation = MakeTwoDimensionCalculation();
    RunCalculation(*calculation, SevenResponses);
    TVariable *score = calculation->GetVariable("Gd");
    EXPECT_EQ(score->Value().ToInt(), 4);
    EXPECT_EQ(score->Name(), "Gd");
    EXPECT_EQ(score->ViewFormat(), vfInteger);
    EXPECT_EQ(calculation->GetVariable("C'")->Alias(), "Cachr");
}

// A score item is found by its symbol in the first dimension that declares it, and only
// once the counts are finalised; the text of a tuple names no item.
TEST(CalculationFormulas, ScoreItemsAreFoundByTheirSymbolsOnly)
{
    auto calculation = MakeTwoDimensionCalculation();
    const auto notFound = [&](const QString &name) {
        return ErrorOf([&] { calculation->GetVariable(name); })
               == ErrorText(QStringLiteral("Score %1 not found").arg(name), "GetVariable");
    };
    calculation->Init();
    CountResponses(*calculation, SevenResponses);
    EXPECT_TRUE(notFound("Gd"));
    calculation->Finalize();
    calculation->CalculateVariables();
    const std::pair<QString, int> counts[] = {{"W", 3}, {"Gd", 4}, {"Md", 2}, {"C'", 1}, {QString::fromUtf8("÷"), 1}};
    for (const auto &[name, count] : counts)
        EXPECT_EQ(calculation->GetVariable(name)->Value().ToInt(), count) << name.toStdString();
    for (const QString name : {"W|Gd", "Gd|W", "X", ""})
        EXPECT_TRUE(notFound(name)) << name.toStdString();
}

// A score is read from the cells found for it: a formula reads each score's text once,
// as it compiles, and never again in later runs; GetVariable reads a symbol without
// reading it as a text.
TEST(CalculationFormulas, ScoresAreReadFromTheirCellsWithoutTheirTextsAgain)
{
    auto calculation = MakeCalculationWith({{"Sum", "", "W+Gd+W|Md", vfInteger}});
    calculation->Init();
    CountResponses(*calculation, SevenResponses);
    calculation->Finalize();
    int read = calculation->ScoreTextsRead();
    calculation->CalculateVariables();
    EXPECT_EQ(calculation->ScoreTextsRead() - read, 3) << "the formula's three scores as it compiles";
    read = calculation->ScoreTextsRead();
    for (int run = 2; run <= 3; ++run) {
        RunCalculation(*calculation, SevenResponses);
        EXPECT_EQ(calculation->GetResult("Sum").ToInt(), 3 + 4 + 1) << run;
    }
    EXPECT_EQ(calculation->GetVariable("W")->Value().ToInt(), 3);
    EXPECT_EQ(calculation->GetVariable("Md")->Value().ToInt(), 2);
    EXPECT_EQ(calculation->ScoreTextsRead(), read);
}

// A formula variable that has a score's name is what formulas read under that name, in
// the run that compiles them and in every later one.
TEST(CalculationFormulas, AVariableNamedAsAScoreIsReadInsteadOfTheCount)
{
    auto calculation = MakeCalculationWith({{"W", "", "5", vfInteger}, {"WPlus", "", "W+1", vfFloat2}});
    for (int run = 1; run <= 3; ++run) {
        RunCalculation(*calculation, {"W|Gd", "W|Md"});
        EXPECT_DOUBLE_EQ(calculation->GetResult("WPlus").ToDouble(), 6) << run;
    }
}

// Arithmetic faults leave the variable without value and the run goes on.
TEST(CalculationFormulas, ArithmeticFaultsLeaveNoValue)
{
    auto calculation = MakeTwoDimensionCalculation();
    calculation->VariableRows = {
        {"Lambda", "", "F/(R-F)", vfFloat2},
        {"Divided", "", "(R)DIV(W)", vfInteger},
        {"Remainder", "", "(R)MOD(W)", vfInteger},
        {"Root", "", "SQRT(W-1)", vfFloat1},
        {"Huge", "", "10^400", vfFloat1},
        {"After", "", "R+1", vfInteger},
    };
    RunCalculation(*calculation, {"F|Gd", "F|Md"});
    for (const char *name : {"Lambda", "Divided", "Remainder", "Root", "Huge"}) {
        EXPECT_TRUE(calculation->GetVariable(name)->IsUnassigned()) << name;
        EXPECT_EQ(calculation->GetFormattedResult(name), SoftHyphen) << name;
        EXPECT_TRUE(calculation->GetResult(name).IsEmpty()) << name;
    }
    EXPECT_EQ(calculation->GetFormattedResult("After"), "3");
}

TEST(CalculationFormulas, ParserErrorsNameTheVariable)
{
    QString nested = "W";
    for (int i = 0; i < 21; ++i)
        nested += "+W";
    const std::pair<QString, QString> cases[] = {
        {"W+*D", ErrorText("V: Syntax error in expression W+*D", "Calculate")},
        {"(W+D", ErrorText("V: Missing brackets in expression (W+D", "Calculate")},
        {nested, ErrorText("V: Expression " + nested + " has too many nestings", "Calculate")},
        {"W+Unknown", ErrorText("Score Unknown not found", "GetScore")},
    };
    for (const auto &[formula, message] : cases) {
        const auto calculation = MakeCalculationWith({{"V", "", formula, vfInteger}});
        EXPECT_EQ(EvaluationErrorOf(*calculation), message) << formula.toStdString();
    }
}

// A full binary tree of sums of W down to level 5 whose level 6 holds 51 operations.
QString TooComplexFormula(int &remaining, int level = 0)
{
    if (level == 6) {
        if (remaining == 0)
            return "W";
        --remaining;
        return "(W+W)";
    }
    const QString left = TooComplexFormula(remaining, level + 1);
    return "(" + left + "+" + TooComplexFormula(remaining, level + 1) + ")";
}

TEST(CalculationFormulas, TooComplexExpression)
{
    int operations = 51;
    const QString formula = TooComplexFormula(operations);
    const auto calculation = MakeCalculationWith({{"V", "", formula, vfInteger}});
    EXPECT_EQ(EvaluationErrorOf(*calculation),
              ErrorText("V: Expression " + formula + " too complex", "Calculate"));
}

TEST(CalculationFormulas, NameThatTheEvaluatorRefuses)
{
    const auto calculation =
        MakeCalculationWith({{"V", "", "Mode+1", vfInteger}}, {{{"Mode", "Mode", 2, vfInteger}, Variant(1)}});
    calculation->Init();
    calculation->Finalize();
    EXPECT_THROW(calculation->CalculateVariables(), EBadName);
}

// Aliases that lead back to their own names are reported, never followed for ever.
TEST(CalculationAliases, CyclicAliasesAreReported)
{
    const auto cyclic = MakeCalculationWith({
        {"P", "Q", "1", vfInteger},
        {"Q", "P", "2", vfInteger},
        {"Z", "", "P+1", vfInteger},
    });
    EXPECT_EQ(EvaluationErrorOf(*cyclic), ErrorText("Z: The aliases in expression P+1 refer to each other", "Calculate"));

    // A value's alias (not checked) that holds its own name.
    const auto selfReferring =
        MakeCalculationWith({{"V", "", "A*2", vfInteger}}, {{{"A", "(A)", 2, vfInteger}, Variant(1)}});
    EXPECT_EQ(EvaluationErrorOf(*selfReferring),
              ErrorText("V: The aliases in expression A*2 refer to each other", "Calculate"));
}

// A chain of aliases (a name whose alias is another aliased name) is no cycle.
TEST(CalculationAliases, ChainedAliasesResolve)
{
    auto calculation = MakeTwoDimensionCalculation();
    calculation->VariableRows = {
        {"B", "Bx", "3", vfInteger},
        {"A", "B", "4", vfInteger},
        {"V", "", "A*2", vfInteger},
    };
    RunCalculation(*calculation, {});
    // A is written as B, then as Bx; the evaluator's Bx is turned back into B, then A.
    EXPECT_EQ(calculation->GetResult("V").ToInt(), 8);
}

TEST(CalculationDisplay, VariablesShowNameAliasValueAndFormula)
{
    auto calculation = MakeFormulaCalculation();
    RunCalculation(*calculation, SevenResponses);
    EXPECT_EQ(calculation->GetVariable("W%")->DisplayItemText(), "W% (Wprc): 43 Formula: W/R");
    EXPECT_EQ(calculation->GetVariable("Later")->DisplayItemText(), "Later: 5 Formula: 5");
    EXPECT_EQ(calculation->GetVariable("R")->DisplayItemText(), "R: 7");
    EXPECT_EQ(calculation->GetVariable("C'")->DisplayItemText(), "C' (Cachr): 1");
    auto *unassigned = new TVariable("U", vfFloat1, "1", calculation.get());
    calculation->Variables()->AddSubItem("U", unassigned);
    EXPECT_EQ(unassigned->DisplayItemText(), "U: " + SoftHyphen + " Formula: 1");
}

TEST(CalculationDisplay, JoinBar)
{
    EXPECT_EQ(TCalculation::JoinBar({"FM", "Gd"}), "FM|Gd");
    EXPECT_EQ(TCalculation::JoinBar({"W"}), "W");
}

} // namespace
