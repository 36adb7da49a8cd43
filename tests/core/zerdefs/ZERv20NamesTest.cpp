/*
 * Checks the naming rules of the 2.0 definitions without running a calculation. Scores,
 * Rorschach-layer values, value definitions and variables are gathered in that order as name and
 * alias pairs. The tests check their Windows-1252 spelling, their uniqueness and usable aliases,
 * that the report and SPSS lists name only these results, and that every formula names only
 * scores, values and earlier variables. SubstituteAliases rebuilds the text the formula evaluator
 * receives, so both formula tests and the substitution examples depend on it and on the order of
 * AllResults.
 */
#include "core/parser/Parser.h"
#include "core/zerdefs/ZERv20Defs.h"
#include "platform/rtl/Win1252.h"

#include <QRegularExpression>
#include <QSet>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// A result's display name and the name formulas use for it. The two are equal when the display
// name needs no alias.
struct TNamed
{
    QString Name;
    QString Alias;
};

// The values of the Rorschach layer, which the 2.0 formulas and name lists use too.
QList<TNamed> RorschachValues()
{
    const QStringList numerals = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
    QList<TNamed> values = {{"R", "R"}, {"R-Total", "Rtot"}};
    // R is not added bare again, since {"R", "R"} opens the list; the other prefixes get a bare
    // entry. Then every prefix takes the ten numerals, so R yields RI to RX and AR yields AR
    // followed by ARI to ARX.
    for (const QString prefix : {"R", "AR", "CR", "WR"}) {
        if (prefix != u"R")
            values.append({prefix, prefix});
        for (const QString &numeral : numerals)
            values.append({prefix + numeral, prefix + numeral});
    }
    values.append(TNamed{"Versagen", "Versagen"});
    for (const QString &numeral : numerals)
        values.append({"RT" + numeral, "RT" + numeral});
    values += QList<TNamed>{{"RTSec", "RTSec"}, {"RTCat", "RTCat"}, {"RTMissing", "RTMIssing"}};
    return values;
}

QList<TNamed> Scores()
{
    QList<TNamed> scores;
    for (const TScoreDefinition &score : ScoreDefinitions)
        scores.append({score.Symbol, score.Alias});
    return scores;
}

template <typename Definitions>
QList<TNamed> NamesOf(const Definitions &definitions)
{
    QList<TNamed> named;
    for (const auto &definition : definitions)
        named.append({definition.Name, definition.Alias});
    return named;
}

QList<TNamed> Values()
{
    return RorschachValues() + NamesOf(ValueDefinitions);
}

QList<TNamed> Variables()
{
    return NamesOf(VariableDefinitions);
}

// Scores, then values, then variables: this is the order in which SubstituteAliases tries its
// replacements. The uniqueness test reports the later of two equal names.
QList<TNamed> AllResults()
{
    return Scores() + Values() + Variables();
}

// The characters a formula name may not hold without an alias: codes 32-43, 45, 47,
// 58-64, 91-94, 96, 123-126 and the Windows-1252 bytes 128, 163, 164, 167, 168, 180.
bool IsUsableName(const QString &name)
{
    // An empty name, or one starting with a digit, fails before its characters are looked at.
    if (name.isEmpty() || name.front().isDigit())
        return false;
    for (QChar c : name) {
        // Each character is judged by the Windows-1252 byte it maps to, so a character outside
        // ASCII is checked through that byte.
        const unsigned char b = CharToWin1252(c);
        const bool forbidden = (b >= 32 && b <= 43) || b == 45 || b == 47 || (b >= 58 && b <= 64) ||
                               (b >= 91 && b <= 94) || b == 96 || (b >= 123 && b <= 126) || b == 128 ||
                               b == 163 || b == 164 || b == 167 || b == 168 || b == 180;
        if (forbidden)
            return false;
    }
    return true;
}

QStringList AllTexts()
{
    QStringList texts;
    for (const TCategoryDefinition &category : CategoryDefinitions)
        texts << category.Name << category.ShortName;
    for (const TNamed &result : AllResults())
        texts << result.Name << result.Alias;
    for (const TVariableDefinition &variable : VariableDefinitions)
        texts << variable.Formula;
    texts += QStringList(ReportVariableNames.begin(), ReportVariableNames.end());
    texts += QStringList(ReportDetailNames.begin(), ReportDetailNames.end());
    texts += QStringList(SPSSVariableNames.begin(), SPSSVariableNames.end());
    texts += QStringList(EBStyleKeys.begin(), EBStyleKeys.end());
    texts += QStringList(CopingStyleKeys.begin(), CopingStyleKeys.end());
    return texts;
}

TEST(ZERv20Names, MinusAndEnDashAreTheirWindows1252Bytes)
{
    // The indexes reach fixed rows. In the order of ZERv20TableText, score rows 17 and 19 are ÷
    // and Absd÷, after 4 localization codes, 10 determinant codes and Gd, Md, Vg. Variable row 30
    // is the 31st line, F–%.
    EXPECT_EQ(ToWin1252(ScoreDefinitions[17].Symbol), QByteArray("\xF7"));
    EXPECT_EQ(ToWin1252(ScoreDefinitions[19].Symbol), QByteArray("Absd\xF7"));
    EXPECT_EQ(ToWin1252(VariableDefinitions[30].Name), QByteArray("F\x96%"));
    EXPECT_EQ(ToWin1252(ReportVariableNames[43]), QByteArray("F\x96%"));
    EXPECT_EQ(ToWin1252(VariableDefinitions[30].Formula), QByteArray("(\xF7+Absd\xF7)/R"));
    // These are spelled with the plain hyphen.
    EXPECT_EQ(ToWin1252(VariableDefinitions[31].Name), QByteArray("H-sum"));
    EXPECT_EQ(ToWin1252(VariableDefinitions[32].Name), QByteArray("Hd-sum"));
    EXPECT_EQ(ToWin1252(VariableDefinitions[42].Name), QByteArray("S-"));
}

TEST(ZERv20Names, EveryTextIsWindows1252AndOnlyMinusAndEnDashLeaveAscii)
{
    for (const QString &text : AllTexts()) {
        EXPECT_FALSE(text.isEmpty());
        // The round trip checks that each text survives the code page. The loop then admits only
        // the two listed characters beyond ASCII.
        EXPECT_EQ(FromWin1252(ToWin1252(text)), text) << text.toStdString();
        for (QChar c : text)
            EXPECT_TRUE(c.unicode() < 128 || c == QChar(0x00F7) || c == QChar(0x2013))
                << text.toStdString();
    }
}

TEST(ZERv20Names, NamesAreUniqueAndFreeOfTheDimensionSeparator)
{
    QSet<QString> names;
    QSet<QString> aliases;
    for (const TNamed &result : AllResults()) {
        // Underscore is kept free because SubstituteAliases turns "|" into "_" to join a score
        // with a form level. The formula test splits words at "_" to take such pairs apart.
        EXPECT_FALSE(result.Name.contains(u'_')) << result.Name.toStdString();
        EXPECT_FALSE(result.Alias.contains(u'_')) << result.Alias.toStdString();
        EXPECT_FALSE(names.contains(result.Name)) << result.Name.toStdString();
        // The formula evaluator does not tell case apart (c and C, m and M).
        EXPECT_FALSE(aliases.contains(result.Alias.toUpper())) << result.Alias.toStdString();
        names.insert(result.Name);
        aliases.insert(result.Alias.toUpper());
    }
}

TEST(ZERv20Names, AliasesAreUsableAndGivenWhereTheNameIsNot)
{
    for (const TNamed &result : AllResults()) {
        EXPECT_TRUE(IsUsableName(result.Alias)) << result.Alias.toStdString();
        // Only a name that fails the character rule must bring an alias of its own; a usable name
        // may keep an alias equal to it.
        if (!IsUsableName(result.Name)) {
            EXPECT_NE(result.Alias, result.Name) << result.Name.toStdString();
        }
    }
    // The byte that ÷ maps to is outside IsUsableName's forbidden set, so symbols holding it are
    // required here to have a distinct alias.
    for (const TScoreDefinition &score : ScoreDefinitions)
        if (score.Symbol.contains(QChar(0x00F7))) {
            EXPECT_NE(score.Alias, score.Symbol) << score.Symbol.toStdString();
        }
}

// The formula text with every name that has an alias replaced by the alias as a whole
// word (neighbours: the ends of the text, blank, brackets, the operators and "|"),
// then "|" as "_" and no blanks: the text that reaches the formula evaluator.
QString SubstituteAliases(QString formula)
{
    // Only these characters may border a whole name. So in "W|Absd÷" the name ÷ is skipped,
    // because its left neighbour is d, while Absd÷ matches after "|" and becomes Absdm.
    auto isSeparator = [](QChar c) { return QStringLiteral(" ()*+-/^|").contains(c); };
    for (const TNamed &result : AllResults()) {
        if (result.Alias == result.Name)
            continue;
        // After a replacement the search resumes behind the inserted alias, so an alias that
        // contains its own name is not replaced again. In "FM+m" the final m becomes mm and the
        // next search starts past it; FM is skipped because its alias equals its name.
        for (qsizetype at = formula.indexOf(result.Name); at >= 0; at = formula.indexOf(result.Name, at)) {
            const qsizetype end = at + result.Name.size();
            const bool startsWord = at == 0 || isSeparator(formula[at - 1]);
            const bool endsWord = end == formula.size() || isSeparator(formula[end]);
            if (startsWord && endsWord) {
                formula.replace(at, result.Name.size(), result.Alias);
                at += result.Alias.size();
            } else {
                ++at;
            }
        }
    }
    // "|" turns into "_" only after all replacements, so it still counts as a separator while
    // names are matched. For example, "W|Gd + W|Absd" ends as "W_Gd+W_Absd".
    return formula.replace(u'|', u'_').remove(u' ');
}

// The evaluator's function words, which it never asks for.
const QStringList EvaluatorWords = {
    "MOD", "DIV", "COS", "SIN", "SINH", "COSH", "TAN", "COTAN", "ARCTAN", "ARG", "EXP",
    "LN", "LOG10", "LOG2", "LOGN", "SQRT", "SQR", "POWER", "INTPOWER", "MIN", "MAX", "ABS",
    "TRUNC", "INT", "CEIL", "FLOOR", "HEAV", "SIGN", "ZERO", "PH", "RND", "RANDOM", "PI"};

TEST(ZERv20Names, EveryFormulaNamesKnownResultsOnly)
{
    QSet<QString> scoreAliases;
    for (const TNamed &score : Scores())
        scoreAliases.insert(score.Alias);
    // Only these aliases may follow an underscore; the part before it must be a score alias.
    QSet<QString> formLevelAliases;
    for (int row = FirstFormLevelRow; row <= LastFormLevelRow; ++row)
        formLevelAliases.insert(ScoreDefinitions[row].Alias);
    QSet<QString> valueAliases;
    for (const TNamed &value : Values())
        valueAliases.insert(value.Alias);
    // Filled after each formula is checked, so a formula may use only variables defined above it.
    // Naming itself or a later variable fails.
    QSet<QString> earlierVariables;

    static const QRegularExpression number(QStringLiteral("^\\d+(\\.\\d+)?$"));
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    for (const TVariableDefinition &variable : VariableDefinitions) {
        SCOPED_TRACE((variable.Name + ": " + variable.Formula).toStdString());
        const QString text = SubstituteAliases(variable.Formula);
        EXPECT_EQ(text.count(u'('), text.count(u')'));
        QStringList used;
        // Underscores are not split characters, so W_Gd stays one word and is taken apart below.
        for (const QString &word : text.split(QRegularExpression(QStringLiteral("[()*+\\-/^]")),
                                              Qt::SkipEmptyParts)) {
            if (number.match(word).hasMatch())
                continue;
            EXPECT_TRUE(identifier.match(word).hasMatch()) << word.toStdString();
            // DIV and MOD are refused even inside a word, so a variable such as MdivFM may never
            // be named in another formula.
            EXPECT_FALSE(word.toUpper().contains(u"DIV") || word.toUpper().contains(u"MOD")) << word.toStdString();
            EXPECT_FALSE(EvaluatorWords.contains(word.toUpper())) << word.toStdString();
            const QStringList parts = word.split(u'_');
            if (parts.size() == 2) {
                EXPECT_TRUE(scoreAliases.contains(parts[0])) << word.toStdString();
                EXPECT_TRUE(formLevelAliases.contains(parts[1])) << word.toStdString();
            } else {
                EXPECT_EQ(parts.size(), 1) << word.toStdString();
                EXPECT_TRUE(scoreAliases.contains(word) || valueAliases.contains(word) ||
                            earlierVariables.contains(word))
                    << word.toStdString();
            }
            used.append(word);
        }
        EXPECT_FALSE(used.isEmpty());
        EXPECT_NE(variable.Formula, variable.Name);
        // Aliases are recorded because the substituted text names earlier variables by alias.
        earlierVariables.insert(variable.Alias);
    }
}

TEST(ZERv20Names, EveryFormulaCompilesWithTheFormulaParser)
{
    for (const TVariableDefinition &variable : VariableDefinitions) {
        SCOPED_TRACE((variable.Name + ": " + variable.Formula).toStdString());
        // A fresh parser for each formula, so the names one formula asks for never count toward
        // the next.
        TFormulaParser parser;
        QStringList asked;
        parser.SetOnGetVariable([&asked](const QString &name) {
            // Distinct values, so that no difference of two names divides by zero.
            asked.append(name);
            return Variant(double(asked.size()));
        });
        const QString text = SubstituteAliases(variable.Formula);
        // SetFormula must parse the text and ask for at least one name, and the result must come
        // out finite under the distinct values given above.
        EXPECT_NO_THROW(parser.SetFormula(text));
        EXPECT_FALSE(asked.isEmpty());
        EXPECT_TRUE(std::isfinite(parser.Result()));
    }
}

TEST(ZERv20Names, SubstitutionKeepsSymbolsOutOfTheEvaluator)
{
    EXPECT_EQ(SubstituteAliases("(W|Gd + W|Absd + W|Absd÷)/W"), "(W_Gd+W_Absd+W_Absdm)/W");
    // Brackets count as separators, so (H) and (Hd) match as whole words, and the ÷ after each
    // pipe becomes Minus.
    EXPECT_EQ(SubstituteAliases("H|÷+Hd|÷+(H)|÷+(Hd)|÷"), "H_Minus+Hd_Minus+HPar_Minus+HdPar_Minus");
    // C' matches although the apostrophe is not a separator, since the apostrophe ends the name
    // itself and "+" follows. The lone c becomes cm, while matching tells case apart.
    EXPECT_EQ(SubstituteAliases("C'+c+K"), "Cachr+cm+K");
    EXPECT_EQ(SubstituteAliases("FM+m"), "FM+mm");
}

TEST(ZERv20Names, EveryListedNameIsAScoreValueOrVariable)
{
    QSet<QString> names;
    for (const TNamed &result : AllResults())
        names.insert(result.Name);
    // The lists must hold display names, not aliases.
    const QStringList lists[] = {
        QStringList(ReportVariableNames.begin(), ReportVariableNames.end()),
        QStringList(ReportDetailNames.begin(), ReportDetailNames.end()),
        QStringList(SPSSVariableNames.begin(), SPSSVariableNames.end()),
    };
    for (const QStringList &list : lists)
        for (const QString &name : list)
            EXPECT_TRUE(names.contains(name)) << name.toStdString();
}

} // namespace
