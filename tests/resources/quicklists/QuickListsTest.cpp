#include "resources/quicklists/QuickLists.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

using QuickLists::QuickListEntries;

const QString English = QStringLiteral("English (US)");
const QString Norwegian = QStringLiteral("Norsk (Bokm\u00e5l)");

// The 53 score codes of the 2.0 scoring system by category.
const QStringList Localizations = {"W", "D", "Dd", "S"};
const QStringList Determinants = {"F", "M", "FM", "m", "FC", "CF", "C", "C'", "c", "K"};
const QStringList FormLevels = {"Gd", "Md", "Vg", QStringLiteral("\u00f7"), "Absd", QStringLiteral("Absd\u00f7"),
                                "Amph"};
const QStringList Contents = {"H",  "Hd", "(H)", "(Hd)", "A",   "Ad",  "(A)", "(Ad)",  "At",
                              "Bl", "Sex", "Fd", "Nat",  "Obj", "Rel", "SciFi", "Id"};
const QStringList Others = {"P",   "Ag", "AgC", "AgPot", "AgPast", "Dys",    "Cop",    "Per",
                            "Dv",  "Fab", "Dr", "Incom", "Fabcom", "Contam", "Alog"};

// The codes of an entry as the main window takes them: "+", "/" and digits become
// blanks, the text between the first "[" and the first "]" is split at blanks, ","
// and "."; a location written together with S comes apart.
QStringList CodesOf(const QString &entry)
{
    QString text = entry;
    text.replace(QRegularExpression(QStringLiteral("[+/0-9]")), QStringLiteral(" "));
    text = text.left(text.indexOf(u']'));
    text = text.mid(text.indexOf(u'[') + 1);
    text.replace(u',', u' ').replace(u'.', u' ');
    text.replace(QStringLiteral("DdS"), QStringLiteral("Dd S"))
        .replace(QStringLiteral("DS"), QStringLiteral("D S"))
        .replace(QStringLiteral("WS"), QStringLiteral("W S"));
    return text.split(u' ', Qt::SkipEmptyParts);
}

int CountOf(const QStringList &codes, const QStringList &category)
{
    int count = 0;
    for (const QString &code : codes)
        count += category.contains(code) ? 1 : 0;
    return count;
}

TEST(QuickLists, EachCardHasItsNumberOfEntriesInBothLanguages)
{
    const int counts[] = {12, 12, 10, 11, 8, 12, 13, 12, 8, 13};
    for (int card = 1; card <= 10; ++card) {
        SCOPED_TRACE(card);
        const QStringList english = QuickListEntries(card, English);
        const QStringList norwegian = QuickListEntries(card, Norwegian);
        EXPECT_EQ(english.size(), counts[card - 1]);
        ASSERT_EQ(norwegian.size(), english.size());
        // the same scoring in both languages
        for (int i = 0; i < english.size(); ++i)
            EXPECT_EQ(norwegian[i].mid(norwegian[i].indexOf(u'[')), english[i].mid(english[i].indexOf(u'[')));
        for (const char *language : {"Svenska", "Dansk", "Suomi"})
            EXPECT_EQ(QuickListEntries(card, language), english);
    }
    EXPECT_TRUE(QuickListEntries(0, English).isEmpty());
    EXPECT_TRUE(QuickListEntries(11, English).isEmpty());
    EXPECT_THROW(QuickListEntries(1, QStringLiteral("Deutsch")), ETranslatorError);
}

TEST(QuickLists, CardOneHoldsTheTypicalResponsesInOrder)
{
    const QStringList english = {
        "Bat or butterfly [W F Md A P]",
        "Bat or butterfly in motion [W FM Md A P]",
        "Bat or butterfly, black [W C' Md A P]",
        "Insect [W F Md A]",
        "Bug [D4 F Md A]",
        "Face of an animal, white eyes [WS F Md Ad]",
        "Face of a monster, white eyes [WS F Md (Hd) AgC]",
        "Halloween pumpkin face [W F Md (Hd)]",
        "Lady with hands over her head [D4 M Md H]",
        "Lady with figures on the sides, in relation [W F Gd H,(H)]",
        "Figure on each side [D2 F Md (H)]",
        "Wolfes head [D7 F Md Ad AgC]",
    };
    EXPECT_EQ(QuickListEntries(1, English), english);
    EXPECT_EQ(QuickListEntries(1, Norwegian).first(), QStringLiteral("Flaggermus eller sommerfugl [W F Md A P]"));
}

// Every code exists, and each entry is a complete scoring: one location (S only beside
// W, D or Dd), determinants, one form level and contents.
TEST(QuickLists, EveryEntryIsACompleteScoringOfExistingCodes)
{
    const QStringList all = Localizations + Determinants + FormLevels + Contents + Others;
    ASSERT_EQ(all.size(), 53);
    for (int card = 1; card <= 10; ++card)
        for (const QString &entry : QuickListEntries(card, English)) {
            SCOPED_TRACE(entry.toStdString());
            const QStringList codes = CodesOf(entry);
            for (const QString &code : codes)
                EXPECT_TRUE(all.contains(code)) << code.toStdString();
            EXPECT_EQ(CountOf(codes, {"W", "D", "Dd"}), 1);
            EXPECT_GE(CountOf(codes, Determinants), 1);
            EXPECT_EQ(CountOf(codes, FormLevels), 1);
            EXPECT_GE(CountOf(codes, Contents), 1);
            EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()).size(), codes.size());
        }
}

// The scoring frame's rules: colour only on the chromatic cards, S with D only on
// cards II, VII and IX, no popular on card IX.
TEST(QuickLists, EntriesFollowTheCardRulesOfTheScoringFrame)
{
    const QSet<int> colorCards = {2, 3, 8, 9, 10};
    const QSet<int> dSpaceCards = {2, 7, 9};
    for (int card = 1; card <= 10; ++card)
        for (const QString &entry : QuickListEntries(card, English)) {
            SCOPED_TRACE(entry.toStdString());
            const QStringList codes = CodesOf(entry);
            if (!colorCards.contains(card)) {
                EXPECT_EQ(CountOf(codes, {"FC", "CF", "C"}), 0);
            }
            if (!dSpaceCards.contains(card)) {
                EXPECT_FALSE(codes.contains("D") && codes.contains("S"));
            }
            if (card == 9) {
                EXPECT_FALSE(codes.contains("P"));
            }
        }
}

} // namespace
