/*
 * Checks the 2.0 definition tables compiled into the core against the same tables written out as
 * text. Each test reads the written rows through the ZERv20TableText helpers (TableRows, Quoted,
 * WrittenScores and the like), asserts that both sides have the same count, and then compares the
 * two row by row, field by field. The counts are asserted first so that the indexing loops after
 * them cannot run past either side. View formats are written by name, so ViewFormatNamed maps each
 * name back to its enum value, and YesNo turns a yes/no cell into a bool. When either cannot read
 * a cell it records a failure and returns a value instead of stopping the test.
 */
#include "core/zerdefs/ZERv20Defs.h"
#include "tests/core/zerdefs/ZERv20TableText.h"
#include "tests/core/zerdefs/ZERv20WrittenTables.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <utility>

namespace {

using namespace ZERv20TableText;

// The 24 view formats in their documented order.
const std::pair<const char *, TViewFormat> ViewFormatNames[] = {
    {"vfUnformatted", vfUnformatted},   {"vfInteger", vfInteger},
    {"vfFloat1", vfFloat1},             {"vfFloat2", vfFloat2},
    {"vfFloat3", vfFloat3},             {"vfFrac1", vfFrac1},
    {"vfFrac2", vfFrac2},               {"vfFrac3", vfFrac3},
    {"vfPercent0", vfPercent0},         {"vfPercent1", vfPercent1},
    {"vfPercent2", vfPercent2},         {"vfPercentSign0", vfPercentSign0},
    {"vfPercentSign1", vfPercentSign1}, {"vfPercentSign2", vfPercentSign2},
    {"vfLogical", vfLogical},           {"vfConfirm", vfConfirm},
    {"vfSeconds0", vfSeconds0},         {"vfSeconds1", vfSeconds1},
    {"vfSeconds2", vfSeconds2},         {"vfDate", vfDate},
    {"vfTime", vfTime},                 {"vfCurrency", vfCurrency},
    {"vfText", vfText},                 {"vfList", vfList},
};

// Searches ViewFormatNames in order. An unknown name records a failure and yields vfUnformatted,
// so the caller's comparison still runs and reports its own mismatch.
TViewFormat ViewFormatNamed(const QString &name)
{
    for (const auto &[formatName, format] : ViewFormatNames)
        if (name == QLatin1String(formatName))
            return format;
    ADD_FAILURE() << "unknown view format " << name.toStdString();
    return vfUnformatted;
}

// Any cell other than exactly "yes" or "no" is flagged as a failure, and such a cell still returns
// false.
bool YesNo(const QString &cell)
{
    EXPECT_TRUE(cell == u"yes" || cell == u"no") << cell.toStdString();
    return cell == u"yes";
}

// Copies a fixed-size array of names into a QStringList, so one EXPECT_EQ can compare it with the
// list read from text.
template <std::size_t N>
QStringList ToList(const std::array<QString, N> &names)
{
    return QStringList(names.begin(), names.end());
}

TEST(ZERv20Tables, ViewFormatsStandInTheirDocumentedOrder)
{
    ASSERT_EQ(std::size(ViewFormatNames), 24u);
    // Each entry's enum value must equal its position. For example, entry 8, vfPercent0, must
    // convert to 8, which makes the table order the enum's order.
    for (std::size_t i = 0; i < std::size(ViewFormatNames); ++i)
        EXPECT_EQ(ViewFormatNames[i].second, static_cast<TViewFormat>(i)) << ViewFormatNames[i].first;
}

TEST(ZERv20Tables, CategoriesAsWritten)
{
    // Cells used: 0 is the index, 1 the quoted name, 3 the quoted short name, and 5 and 6 are
    // yes/no flags. Cells 2 and 4 are not compared.
    const QList<QStringList> rows = TableRows(CategoryRows);
    ASSERT_EQ(rows.size(), 7);
    ASSERT_EQ(CategoryDefinitions.size(), 7u);
    // The expected enumerators in row order, so each category's Index is checked against both the
    // written number and its named constant.
    const TZERCategory lines[] = {zcLocalization, zcDeterminants, zcOrgLevel, zcContents,
                                  zcPopulars, zcAffect, zcCognitiveDeviance};
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const QStringList &row = rows[i];
        const TCategoryDefinition &category = CategoryDefinitions[i];
        EXPECT_EQ(category.Index, row[0].toInt());
        EXPECT_EQ(category.Index, lines[i]);
        EXPECT_EQ(category.Name, Unquoted(row[1]));
        EXPECT_EQ(category.ShortName, Unquoted(row[3]));
        EXPECT_EQ(category.Needed, YesNo(row[5]));
        EXPECT_EQ(category.RightClickReset, YesNo(row[6]));
    }
}

TEST(ZERv20Tables, ScoresAsWritten)
{
    const QList<TWrittenScore> expected = WrittenScores();
    ASSERT_EQ(expected.size(), 53);
    ASSERT_EQ(ScoreDefinitions.size(), 53u);
    for (int row = 0; row < expected.size(); ++row) {
        SCOPED_TRACE(row);
        const TScoreDefinition &score = ScoreDefinitions[row];
        EXPECT_EQ(score.Symbol, expected[row].Symbol);
        EXPECT_EQ(score.Alias, expected[row].Alias);
        EXPECT_EQ(score.Category, expected[row].Category);
        EXPECT_EQ(score.Index, expected[row].Index);
        EXPECT_EQ(score.DefaultState, expected[row].DefaultState);
    }
    // WrittenScores builds DefaultState as bits, 1 for checked and 2 for disabled, so these
    // constants must equal those bits.
    EXPECT_EQ(ScoreCheckedByDefault, 1);
    EXPECT_EQ(ScoreDisabledByDefault, 2);
}

TEST(ZERv20Tables, ScoreRowsOfEachCategoryAndTheFormLevels)
{
    // Category: first and last row in table order.
    const struct { TZERCategory Category; int First; int Last; } ranges[] = {
        {zcLocalization, 0, 3}, {zcDeterminants, 4, 13}, {zcOrgLevel, 14, 20}, {zcContents, 21, 37},
        {zcPopulars, 38, 38},   {zcAffect, 39, 44},      {zcCognitiveDeviance, 45, 52},
    };
    // Index restarts at 0 in each category. For example, row 21 is index 0 of zcContents and row
    // 37 is its index 16. Together the ranges cover rows 0..52 with no gap.
    for (const auto &range : ranges)
        for (int row = range.First; row <= range.Last; ++row) {
            EXPECT_EQ(ScoreDefinitions[row].Category, range.Category) << row;
            EXPECT_EQ(ScoreDefinitions[row].Index, row - range.First) << row;
        }

    // The form levels are exactly the zcOrgLevel rows, 14..20.
    EXPECT_EQ(FirstFormLevelRow, 14);
    EXPECT_EQ(LastFormLevelRow, 20);
    QStringList formLevels;
    for (int row = FirstFormLevelRow; row <= LastFormLevelRow; ++row)
        formLevels.append(ScoreDefinitions[row].Symbol);
    EXPECT_EQ(formLevels, QStringList({"Gd", "Md", "Vg", "÷", "Absd", "Absd÷", "Amph"}));
    // Row 17's symbol is not ASCII, so its alias is pinned as well.
    EXPECT_EQ(ScoreDefinitions[17].Symbol, "÷");
    EXPECT_EQ(ScoreDefinitions[17].Alias, "Minus");
}

TEST(ZERv20Tables, ValuesAsWritten)
{
    const QList<TWrittenValue> rows = WrittenValues();
    ASSERT_EQ(rows.size(), 34);
    ASSERT_EQ(ValueDefinitions.size(), 34u);
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const TWrittenValue &row = rows[i];
        const TValueDefinition &value = ValueDefinitions[i];
        // The written Row column must run 0, 1, 2, … in order, matching each definition's Number.
        EXPECT_EQ(row.Row, i);
        EXPECT_EQ(value.Number, i);
        EXPECT_EQ(value.Name, row.Name);
        EXPECT_EQ(value.Alias, row.Alias);
        EXPECT_EQ(value.ViewFormat, ViewFormatNamed(row.ViewFormat));
    }
}

TEST(ZERv20Tables, VariablesAsWritten)
{
    const QList<TWrittenVariable> lines = WrittenVariables();
    ASSERT_EQ(lines.size(), 86);
    ASSERT_EQ(VariableDefinitions.size(), 86u);
    for (int i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].Name.toStdString());
        const TWrittenVariable &line = lines[i];
        const TVariableDefinition &variable = VariableDefinitions[i];
        // Variable lines are numbered from 1 while the definition array starts at 0, hence i + 1.
        EXPECT_EQ(line.Number, i + 1);
        EXPECT_EQ(variable.Name, line.Name);
        EXPECT_EQ(variable.Alias, line.Alias);
        EXPECT_EQ(variable.ViewFormat, ViewFormatNamed(line.ViewFormat));
        EXPECT_EQ(variable.Formula, line.Formula);
    }
}

TEST(ZERv20Tables, NameListsAsWritten)
{
    // Each list is written as quoted names. The parsed count is checked, and the definitions must
    // match the parsed list in order.
    const struct { const char *Text; QStringList Names; int Count; } lists[] = {
        {ReportVariableNamesText, ToList(ReportVariableNames), 82},
        {ReportDetailNamesText, ToList(ReportDetailNames), 72},
        {SPSSVariableNamesText, ToList(SPSSVariableNames), 112},
    };
    for (const auto &list : lists) {
        const QStringList expected = Quoted(QString::fromUtf8(list.Text));
        EXPECT_EQ(expected.size(), list.Count);
        EXPECT_EQ(list.Names, expected);
        // The set drops repeated names, so a smaller set size means a name occurs twice.
        EXPECT_EQ(list.Names.size(), QSet<QString>(list.Names.begin(), list.Names.end()).size())
            << "a name listed twice";
    }
}

TEST(ZERv20Tables, StyleKeysAsWritten)
{
    // Matches entries written as a number, a colon and a quoted key, capturing both.
    static const QRegularExpression entry(QStringLiteral("(\\d+): \"([^\"]+)\""));
    const struct { const char *Text; QStringList Keys; } tables[] = {
        {EBStyleKeysText, ToList(EBStyleKeys)},
        {CopingStyleKeysText, ToList(CopingStyleKeys)},
    };
    for (const auto &table : tables) {
        QStringList expected;
        for (const QRegularExpressionMatch &match : entry.globalMatch(QString::fromUtf8(table.Text))) {
            // Entries must be numbered 0, 1, 2, … in text order: each number must equal the count
            // of keys read before it.
            EXPECT_EQ(match.captured(1).toInt(), expected.size());
            expected.append(match.captured(2));
        }
        EXPECT_EQ(table.Keys, expected);
    }
    // The counts are pinned separately, so an empty text cannot pass by matching an empty key
    // array.
    EXPECT_EQ(EBStyleKeys.size(), 4u);
    EXPECT_EQ(CopingStyleKeys.size(), 7u);
}

} // namespace
