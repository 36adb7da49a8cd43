#include "core/zerdefs/ZERv20Defs.h"
#include "tests/core/zerdefs/ZERv20TableText.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <map>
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

TViewFormat ViewFormatNamed(const QString &name)
{
    for (const auto &[formatName, format] : ViewFormatNames)
        if (name == QLatin1String(formatName))
            return format;
    ADD_FAILURE() << "unknown view format " << name.toStdString();
    return vfUnformatted;
}

// The texts between double quotes, in order.
QStringList Quoted(const QString &text)
{
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    QStringList texts;
    for (const QRegularExpressionMatch &match : quoted.globalMatch(text))
        texts.append(match.captured(1));
    return texts;
}

// The trimmed cells of every "| a | b |" row.
QList<QStringList> TableRows(const char *text)
{
    QList<QStringList> rows;
    for (const QString &line : QString::fromUtf8(text).split(u'\n', Qt::SkipEmptyParts)) {
        QStringList cells = line.split(u'|');
        cells = cells.mid(1, cells.size() - 2);
        for (QString &cell : cells)
            cell = cell.trimmed();
        rows.append(cells);
    }
    return rows;
}

QString Unquoted(const QString &cell)
{
    const QStringList texts = Quoted(cell);
    EXPECT_EQ(texts.size(), 1) << cell.toStdString();
    return texts.value(0);
}

bool YesNo(const QString &cell)
{
    EXPECT_TRUE(cell == u"yes" || cell == u"no") << cell.toStdString();
    return cell == u"yes";
}

template <std::size_t N>
QStringList ToList(const std::array<QString, N> &names)
{
    return QStringList(names.begin(), names.end());
}

TEST(ZERv20Tables, ViewFormatsStandInTheirDocumentedOrder)
{
    ASSERT_EQ(std::size(ViewFormatNames), 24u);
    for (std::size_t i = 0; i < std::size(ViewFormatNames); ++i)
        EXPECT_EQ(ViewFormatNames[i].second, static_cast<TViewFormat>(i)) << ViewFormatNames[i].first;
}

TEST(ZERv20Tables, CategoriesAsWritten)
{
    const QList<QStringList> rows = TableRows(CategoryRows);
    ASSERT_EQ(rows.size(), 7);
    ASSERT_EQ(CategoryDefinitions.size(), 7u);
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

struct TExpectedScore
{
    QString Symbol;
    QString Alias;
    int Category;
    int Index;
    int DefaultState;
};

// Rows of "Category | codes | code: alias; ... | "X" checked; "Y", "Z" disabled".
QList<TExpectedScore> ExpectedScores()
{
    QList<TExpectedScore> scores;
    const QList<QStringList> categories = TableRows(CategoryRows);
    for (const QStringList &row : TableRows(ScoreRows)) {
        int category = -1;
        for (const QStringList &categoryRow : categories)
            if (Unquoted(categoryRow[1]) == row[0])
                category = categoryRow[0].toInt();
        EXPECT_GE(category, 0) << row[0].toStdString();

        std::map<QString, QString> aliases;
        for (const QString &pair : row[2].split(u';', Qt::SkipEmptyParts)) {
            const QStringList codeAndAlias = Quoted(pair);
            EXPECT_EQ(codeAndAlias.size(), 2) << pair.toStdString();
            aliases[codeAndAlias.value(0)] = codeAndAlias.value(1);
        }
        std::map<QString, int> states;
        if (row[3] != u"none")
            for (const QString &part : row[3].split(u';')) {
                const bool checked = part.trimmed().endsWith(u"checked");
                EXPECT_TRUE(checked || part.trimmed().endsWith(u"disabled")) << part.toStdString();
                for (const QString &code : Quoted(part))
                    states[code] |= checked ? 1 : 2;
            }

        const QStringList codes = Quoted(row[1]);
        for (int index = 0; index < codes.size(); ++index) {
            const QString &code = codes[index];
            const QString alias = aliases.count(code) ? aliases[code] : code;
            scores.append({code, alias, category, index, states.count(code) ? states[code] : 0});
            aliases.erase(code);
            states.erase(code);
        }
        EXPECT_TRUE(aliases.empty() && states.empty()) << "alias or state of an unlisted code";
    }
    return scores;
}

TEST(ZERv20Tables, ScoresAsWritten)
{
    const QList<TExpectedScore> expected = ExpectedScores();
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
    for (const auto &range : ranges)
        for (int row = range.First; row <= range.Last; ++row) {
            EXPECT_EQ(ScoreDefinitions[row].Category, range.Category) << row;
            EXPECT_EQ(ScoreDefinitions[row].Index, row - range.First) << row;
        }

    EXPECT_EQ(FirstFormLevelRow, 14);
    EXPECT_EQ(LastFormLevelRow, 20);
    QStringList formLevels;
    for (int row = FirstFormLevelRow; row <= LastFormLevelRow; ++row)
        formLevels.append(ScoreDefinitions[row].Symbol);
    EXPECT_EQ(formLevels, QStringList({"Gd", "Md", "Vg", "÷", "Absd", "Absd÷", "Amph"}));
    EXPECT_EQ(ScoreDefinitions[17].Symbol, "÷");
    EXPECT_EQ(ScoreDefinitions[17].Alias, "Minus");
}

TEST(ZERv20Tables, ValuesAsWritten)
{
    const QList<QStringList> rows = TableRows(ValueRows);
    ASSERT_EQ(rows.size(), 34);
    ASSERT_EQ(ValueDefinitions.size(), 34u);
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const QStringList &row = rows[i];
        const TValueDefinition &value = ValueDefinitions[i];
        EXPECT_EQ(row[0].toInt(), i);
        EXPECT_EQ(value.Number, i);
        EXPECT_EQ(value.Name, Unquoted(row[1]));
        EXPECT_EQ(value.Alias, row[2] == u"same" ? Unquoted(row[1]) : Unquoted(row[2]));
        EXPECT_EQ(value.ViewFormat, ViewFormatNamed(row[3]));
    }
}

TEST(ZERv20Tables, VariablesAsWritten)
{
    static const QRegularExpression line(
        QStringLiteral("^(\\d+)\\. \"([^\"]+)\"(?:, alias \"([^\"]+)\")?, (vf\\w+): \"([^\"]+)\"$"));
    const QStringList lines = QString::fromUtf8(VariableLines).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 86);
    ASSERT_EQ(VariableDefinitions.size(), 86u);
    for (int i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].toStdString());
        const QRegularExpressionMatch match = line.match(lines[i]);
        ASSERT_TRUE(match.hasMatch());
        const TVariableDefinition &variable = VariableDefinitions[i];
        EXPECT_EQ(match.captured(1).toInt(), i + 1);
        EXPECT_EQ(variable.Name, match.captured(2));
        EXPECT_EQ(variable.Alias, match.hasCaptured(3) ? match.captured(3) : match.captured(2));
        EXPECT_EQ(variable.ViewFormat, ViewFormatNamed(match.captured(4)));
        EXPECT_EQ(variable.Formula, match.captured(5));
    }
}

TEST(ZERv20Tables, NameListsAsWritten)
{
    const struct { const char *Text; QStringList Names; int Count; } lists[] = {
        {ReportVariableNamesText, ToList(ReportVariableNames), 82},
        {ReportDetailNamesText, ToList(ReportDetailNames), 72},
        {SPSSVariableNamesText, ToList(SPSSVariableNames), 112},
    };
    for (const auto &list : lists) {
        const QStringList expected = Quoted(QString::fromUtf8(list.Text));
        EXPECT_EQ(expected.size(), list.Count);
        EXPECT_EQ(list.Names, expected);
        EXPECT_EQ(list.Names.size(), QSet<QString>(list.Names.begin(), list.Names.end()).size())
            << "a name listed twice";
    }
}

TEST(ZERv20Tables, StyleKeysAsWritten)
{
    static const QRegularExpression entry(QStringLiteral("(\\d+): \"([^\"]+)\""));
    const struct { const char *Text; QStringList Keys; } tables[] = {
        {EBStyleKeysText, ToList(EBStyleKeys)},
        {CopingStyleKeysText, ToList(CopingStyleKeys)},
    };
    for (const auto &table : tables) {
        QStringList expected;
        for (const QRegularExpressionMatch &match : entry.globalMatch(QString::fromUtf8(table.Text))) {
            EXPECT_EQ(match.captured(1).toInt(), expected.size());
            expected.append(match.captured(2));
        }
        EXPECT_EQ(table.Keys, expected);
    }
    EXPECT_EQ(EBStyleKeys.size(), 4u);
    EXPECT_EQ(CopingStyleKeys.size(), 7u);
}

} // namespace
