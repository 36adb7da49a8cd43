/*
 * Reads the 2.0 tables written as text into rows and records for the table tests. TableRows splits
 * pipe-delimited lines into trimmed cells, and Quoted and Unquoted pull out double-quoted texts.
 * WrittenScores, WrittenValues and WrittenVariables build on these to give each table in the shape
 * the tests compare. A cell that does not read as expected records a gtest failure and the parse
 * carries on, so one bad cell shows up as a failure and not as an abort.
 */
#include "tests/core/zerdefs/ZERv20WrittenTables.h"

#include "tests/core/zerdefs/ZERv20TableText.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

namespace ZERv20TableText {

// Text outside quotes is ignored and empty quotes yield an empty string. For example, a "x" b "y"
// gives x, y.
QStringList Quoted(const QString &text)
{
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    QStringList texts;
    for (const QRegularExpressionMatch &match : quoted.globalMatch(text))
        texts.append(match.captured(1));
    return texts;
}

// Exactly one quoted text is expected. Otherwise a failure is recorded and the first text is
// returned, or an empty string when there is none.
QString Unquoted(const QString &cell)
{
    const QStringList texts = Quoted(cell);
    EXPECT_EQ(texts.size(), 1) << cell.toStdString();
    return texts.value(0);
}

// A line such as | 1 | "A" | splits on '|' into an empty piece, " 1 ", " \"A\" " and an empty
// piece. Dropping the first and last pieces leaves the cells between the outer bars.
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

// Rows of "Category | codes | code: alias; ... | "X" checked; "Y", "Z" disabled".
QList<TWrittenScore> WrittenScores()
{
    QList<TWrittenScore> scores;
    const QList<QStringList> categories = TableRows(CategoryRows);
    for (const QStringList &row : TableRows(ScoreRows)) {
        // The category index is found by matching this row's first cell against each category's
        // unquoted name. It stays -1, and is reported, when no name matches.
        int category = -1;
        for (const QStringList &categoryRow : categories)
            if (Unquoted(categoryRow[1]) == row[0])
                category = categoryRow[0].toInt();
        EXPECT_GE(category, 0) << row[0].toStdString();

        std::map<QString, QString> aliases;
        // Each ;-separated pair must hold exactly two quoted texts, the code and then its alias.
        for (const QString &pair : row[2].split(u';', Qt::SkipEmptyParts)) {
            const QStringList codeAndAlias = Quoted(pair);
            EXPECT_EQ(codeAndAlias.size(), 2) << pair.toStdString();
            aliases[codeAndAlias.value(0)] = codeAndAlias.value(1);
        }
        std::map<QString, int> states;
        // Each part lists quoted codes ending in "checked" or "disabled". The bits are ORed, so a
        // code named in both a checked and a disabled part ends with 3.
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
            // A code without an alias keeps its symbol as its alias, and one without a state gets
            // 0. Index is the code's position within this row.
            const QString alias = aliases.count(code) ? aliases[code] : code;
            scores.append({code, alias, category, index, states.count(code) ? states[code] : 0});
            // Erasing each used code leaves only aliases and states of codes missing from the
            // codes cell, which the check below reports.
            aliases.erase(code);
            states.erase(code);
        }
        EXPECT_TRUE(aliases.empty() && states.empty()) << "alias or state of an unlisted code";
    }
    return scores;
}

// Rows of "Row | Name | Alias or same | View format".
QList<TWrittenValue> WrittenValues()
{
    QList<TWrittenValue> values;
    for (const QStringList &row : TableRows(ValueRows)) {
        const QString name = Unquoted(row[1]);
        // "same" in the alias column means the alias is the name. Any other alias cell must hold
        // one quoted text.
        values.append({row[0].toInt(), name, row[2] == u"same" ? name : Unquoted(row[2]), row[3]});
    }
    return values;
}

// Lines of "Number. name, alias when it differs, view format: formula".
QList<TWrittenVariable> WrittenVariables()
{
    // Matches a number, a dot, a quoted name, an optional alias clause, a vf format name and a
    // quoted formula. When the alias clause is absent, the name is used as the alias.
    static const QRegularExpression line(
        QStringLiteral("^(\\d+)\\. \"([^\"]+)\"(?:, alias \"([^\"]+)\")?, (vf\\w+): \"([^\"]+)\"$"));
    QList<TWrittenVariable> variables;
    for (const QString &text : QString::fromUtf8(VariableLines).split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = line.match(text);
        if (!match.hasMatch()) {
            // An unreadable line is skipped after the failure, so the test's count check fails as
            // well.
            ADD_FAILURE() << "a variable line that does not read: " << text.toStdString();
            continue;
        }
        variables.append({match.captured(1).toInt(), match.captured(2),
                          match.hasCaptured(3) ? match.captured(3) : match.captured(2), match.captured(4),
                          match.captured(5)});
    }
    return variables;
}

} // namespace ZERv20TableText
