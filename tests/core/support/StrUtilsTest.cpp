/*
 * Unit tests for the TStrUtils string helpers, grouped by area: case and characters, search,
 * extraction, filling, replacing, sentence case, paths, lines and values. Most tests are
 * table-driven: a local Case struct lists inputs and expected results, and a loop passes each row
 * to one static method, streaming the row's input as the failure message. The tables show that
 * positions are 1-based and that 0 means "not found". Texts are written as UTF-8 literals and
 * decoded through U. The only data shared between tests is ReplaceCases, which two tests run
 * through StringReplace and ReplaceNext to show that they agree.
 */
#include "core/support/StrUtils.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using S = TStrUtils;

const QString CrLf = QStringLiteral("\r\n");

// Decodes a UTF-8 source literal, so that letters such as "é" or "Ø" each reach TStrUtils as one
// QChar; nearly every table row passes through here.
QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// -- Case and characters ------------------------------------------------------------

TEST(StrUtilsCase, UpperAndLowerCaseStayInsideTheCodePage)
{
    // Each row pairs a lower-case text with its upper-case form, and the loop checks both
    // directions, so for these letters the mapping has to be a round trip.
    struct Case { const char *lower; const char *upper; };
    const Case cases[] = {
        {"abc xyz 1.", "ABC XYZ 1."},
        {"àéøåæ", "ÀÉØÅÆ"},
        {"šœžÿ", "ŠŒŽŸ"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(S::UpperCase(U(c.lower)), U(c.upper));
        EXPECT_EQ(S::LowerCase(U(c.upper)), U(c.lower));
    }
    // No one-to-one partner inside the code page: unchanged, length kept.
    EXPECT_EQ(S::UpperCase(U("µß")), U("µß"));
    // The single-character forms follow the same mapping as the string forms, including the
    // non-ASCII pair Ø/ø.
    EXPECT_EQ(S::UpperChar(QChar(u'q')), QChar(u'Q'));
    EXPECT_EQ(S::LowerChar(QChar(u'Ø')), QChar(u'ø'));
}

TEST(StrUtilsCase, HasNonCapital)
{
    // The expected values show that any character that is not an upper-case letter counts as a
    // non-capital: a digit, a blank and a dot each give true. An empty text gives false.
    struct Case { const char *text; bool expected; };
    const Case cases[] = {
        {"", false}, {"ABC", false}, {"ÆØÅ", false}, {"ABc", true},
        {"AB1", true}, {"A B", true}, {"A.", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(S::HasNonCapital(U(c.text)), c.expected) << c.text;
}

TEST(StrUtilsCase, CharactersAtPositions)
{
    EXPECT_EQ(S::FirstChar(QStringLiteral("abc")), QChar(u'a'));
    EXPECT_EQ(S::LastChar(QStringLiteral("abc")), QChar(u'c'));
    // An empty text has no first or last character, and both calls return a null QChar instead of
    // failing.
    EXPECT_EQ(S::FirstChar(QString()), QChar());
    EXPECT_EQ(S::LastChar(QString()), QChar());
    struct Case { int position; QChar expected; };
    // CharAt is 1-based: position 1 is 'a' and 3 is 'c' in "abc". Position 0, negative positions
    // and positions past the length (4) all return a null QChar.
    const Case cases[] = {{0, QChar()}, {1, u'a'}, {3, u'c'}, {4, QChar()}, {-1, QChar()}};
    for (const Case &c : cases)
        EXPECT_EQ(S::CharAt(QStringLiteral("abc"), c.position), c.expected) << c.position;
}

TEST(StrUtilsCase, BooleanAndIntegerTexts)
{
    // The boolean texts are capitalised words, not "true"/"1".
    EXPECT_EQ(S::BoolToStr(true), QStringLiteral("True"));
    EXPECT_EQ(S::BoolToStr(false), QStringLiteral("False"));
    EXPECT_EQ(S::IntToStr(-42), QStringLiteral("-42"));
}

TEST(StrUtilsCase, ExtractIntReadsTheNumberCharactersOnly)
{
    struct Case { const char *text; int expected; };
    // The rows show what is gathered: digits anywhere, with letters and blanks skipped (" 3 4 "
    // gives 34), and one sign before the first digit ("a-1b2" gives -12). A sign after a digit
    // ends the number ("1-2" gives 1). A second sign gives 0 ("+-5"). Both int limits are
    // reachable exactly.
    const Case cases[] = {
        {"", 0}, {"12", 12}, {"a-1b2", -12}, {"1-2", 1}, {"-", 0}, {"+-5", 0},
        {"x+7", 7}, {" 3 4 ", 34}, {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
        {"99999999999", 999999999}, // stops before the digit that would overflow
    };
    for (const Case &c : cases)
        EXPECT_EQ(S::ExtractInt(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// -- Search -------------------------------------------------------------------------

TEST(StrUtilsSearch, PosFrom)
{
    struct Case { const char *sub; const char *text; bool ignoreCase; int start; int expected; };
    // PosFrom takes a 1-based start, and start 0 behaves like 1. In "abcb", start 3 skips the
    // first 'b' and finds the one at 4, while start 5 is past the end and gives 0. An empty search
    // text, or one longer than the text, gives 0. ignoreCase also folds non-ASCII letters ("é" in
    // "AÉ").
    const Case cases[] = {
        {"b", "abcb", false, 0, 2}, {"b", "abcb", false, 1, 2}, {"b", "abcb", false, 3, 4},
        {"b", "abcb", false, 5, 0}, {"B", "abcb", false, 0, 0}, {"B", "abcb", true, 0, 2},
        {"B", "abcb", true, 3, 4}, {"", "abc", false, 0, 0}, {"bc", "abc", false, 2, 2},
        {"abcd", "abc", false, 0, 0}, {"é", "AÉ", true, 0, 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(S::PosFrom(U(c.sub), U(c.text), c.ignoreCase, c.start), c.expected)
            << c.sub << " in " << c.text << " from " << c.start;
    // PosText is the case-insensitive search from the start: "CD" is found at 3 in "abcd".
    EXPECT_EQ(S::PosText(QStringLiteral("CD"), QStringLiteral("abcd")), 3);
}

TEST(StrUtilsSearch, LastPos)
{
    struct Case { const char *sub; const char *text; bool ignoreCase; int expected; };
    // LastPos returns where the rightmost match starts, and matches may overlap: "bb" in "bbb"
    // gives 2, not 1. An empty search text or an empty text gives 0.
    const Case cases[] = {
        {"b", "abcb", false, 4}, {"bb", "bbb", false, 2}, {"", "abc", false, 0},
        {"a", "", false, 0}, {"abcd", "abc", false, 0}, {"B", "abcb", false, 0},
        {"B", "abcb", true, 4},
    };
    for (const Case &c : cases)
        EXPECT_EQ(S::LastPos(U(c.sub), U(c.text), c.ignoreCase), c.expected) << c.sub << " in " << c.text;
}

TEST(StrUtilsSearch, PosWordNeedsDelimitersAroundTheWord)
{
    struct Case { const char *word; const char *text; int start; TCharSet delimiters; int expected; };
    // A match counts only when the character before it and the character after it are each a text
    // edge or a member of delimiters. In "concat cat" the first "cat" follows 'n' and is rejected,
    // so the result is 8. With only a blank as delimiter, "cats cat," fails because ',' follows.
    // With an empty set, the match in "b a" is rejected, because its blank neighbour is not a
    // member.
    const Case cases[] = {
        {"cat", "concat cat", 0, {u' '}, 8},
        {"cat", "cat", 0, {u' '}, 1},
        {"cat", "cats cat,", 0, {u' ', u','}, 6},
        {"cat", "cats cat,", 0, {u' '}, 0},
        {"cat", "concat", 0, {u' '}, 0},
        {"a", "a b a", 2, {u' '}, 5},
        {"a", "b a", 0, {}, 0},
        {"", "a", 0, {u' '}, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(S::PosWord(U(c.word), U(c.text), c.start, c.delimiters), c.expected) << c.word << " in " << c.text;
}

TEST(StrUtilsSearch, ContainsWordIsBlankDelimited)
{
    // The word test uses blanks only: "D.W" does not contain the word W, and "Dd W" does not
    // contain D.
    EXPECT_TRUE(S::ContainsWord(QStringLiteral("W"), QStringLiteral("D W Dd")));
    EXPECT_TRUE(S::ContainsWord(QStringLiteral("Dd"), QStringLiteral("D W Dd")));
    EXPECT_FALSE(S::ContainsWord(QStringLiteral("D"), QStringLiteral("Dd W")));
    EXPECT_FALSE(S::ContainsWord(QStringLiteral("W"), QStringLiteral("D.W")));
}

TEST(StrUtilsSearch, WordAndCharacterCounts)
{
    struct Case { const char *text; TCharSet delimiters; int expected; };
    // WordCount counts runs of non-delimiter characters, so leading, trailing and repeated
    // delimiters add no words. With an empty set, the whole of "a b" is one word.
    const Case cases[] = {
        {" a  b ", {u' '}, 2}, {"", {u' '}, 0}, {"   ", {u' '}, 0}, {"one", {u' '}, 1},
        {"a\tb\r\nc d", {u' ', u'\t', u'\r', u'\n'}, 4}, {"a b", {}, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(S::WordCount(U(c.text), c.delimiters), c.expected) << c.text;
    // Every occurrence of any character in the set is counted: two commas and one semicolon give
    // 3.
    EXPECT_EQ(S::CountChars(QStringLiteral("a,b;c,"), {u',', u';'}), 3);
    EXPECT_EQ(S::CountChars(QString(), {u','}), 0);
}

// -- Extraction ---------------------------------------------------------------------

TEST(StrUtilsExtraction, TextAfterAndBefore)
{
    const QString eq = QStringLiteral("=");
    const QString text = QStringLiteral("a=b=c");
    // Positions in "a=b=c" are a1 =2 b3 =4 c5. By default the first '=' (at 2) is used. With start
    // 3 the search begins at 'b', finds '=' at 4 and returns "c".
    EXPECT_EQ(S::TextAfter(eq, text), QStringLiteral("b=c"));
    EXPECT_EQ(S::TextAfter(eq, text, 3), QStringLiteral("c"));
    // When the separator is missing, TextAfter gives an empty text and TextBefore gives the whole
    // text. TextBeforeLast does the same but uses the last occurrence.
    EXPECT_EQ(S::TextAfter(eq, QStringLiteral("abc")), QString());
    EXPECT_EQ(S::TextBefore(eq, text), QStringLiteral("a"));
    EXPECT_EQ(S::TextBefore(eq, text, 3), QStringLiteral("a=b"));
    EXPECT_EQ(S::TextBefore(eq, QStringLiteral("abc")), QStringLiteral("abc"));
    EXPECT_EQ(S::TextBeforeLast(eq, text), QStringLiteral("a=b"));
    EXPECT_EQ(S::TextBeforeLast(eq, QStringLiteral("abc")), QStringLiteral("abc"));
}

TEST(StrUtilsExtraction, TextAfterNth)
{
    struct Case { int n; const char *expected; };
    // "a.b.c.d" has three dots. n of 1 or less uses the first dot, n = 3 gives "d", and any n past
    // the last dot (4, 9) gives an empty text.
    const Case cases[] = {{-1, "b.c.d"}, {0, "b.c.d"}, {1, "b.c.d"}, {2, "c.d"}, {3, "d"}, {4, ""}, {9, ""}};
    for (const Case &c : cases)
        EXPECT_EQ(S::TextAfterNth(QStringLiteral("."), QStringLiteral("a.b.c.d"), c.n), U(c.expected)) << c.n;
}

TEST(StrUtilsExtraction, TextAroundTheLastCharacterOfASet)
{
    const TCharSet slashes{u'/', u'\\'};
    // The split is at the last character found in the set, whichever slash it is. If none is
    // found, the text before is the whole text and the text after is empty.
    EXPECT_EQ(S::TextBeforeLastOf(slashes, QStringLiteral("a/b\\c")), QStringLiteral("a/b"));
    EXPECT_EQ(S::TextAfterLastOf(slashes, QStringLiteral("a/b\\c")), QStringLiteral("c"));
    EXPECT_EQ(S::TextBeforeLastOf(slashes, QStringLiteral("abc")), QStringLiteral("abc"));
    EXPECT_EQ(S::TextAfterLastOf(slashes, QStringLiteral("abc")), QString());
}

TEST(StrUtilsExtraction, CopiesAndInsertions)
{
    struct Case { QString result; const char *expected; };
    const QString abc = QStringLiteral("abc");
    const QString abcdef = QStringLiteral("abcdef");
    const QString x = QStringLiteral("X");
    // Every result is computed while the array is built, before the loop runs. The failure message
    // shows only the two strings. LeftStr and RightStr clamp the count to 0..length. MidStr(text,
    // 2, 3) is 1-based and gives "bcd"; start 0 acts like 1. InsertStr puts X before the given
    // position, appends it when the position is past the end, and prefixes it at 0. StripPrefix is
    // case-sensitive.
    const Case cases[] = {
        {S::LeftStr(abc, 2), "ab"}, {S::LeftStr(abc, 5), "abc"}, {S::LeftStr(abc, 0), ""},
        {S::LeftStr(abc, -1), ""}, {S::RightStr(abc, 2), "bc"}, {S::RightStr(abc, 5), "abc"},
        {S::RightStr(abc, -1), ""}, {S::MidStr(abcdef, 2, 3), "bcd"}, {S::MidStr(abcdef, 0, 2), "ab"},
        {S::MidStr(abcdef, 7, 1), ""}, {S::MidStr(abcdef, 5, 10), "ef"}, {S::MidStr(abcdef, 2, 0), ""},
        {S::InsertStr(x, abc, 2), "aXbc"}, {S::InsertStr(x, abc, 0), "Xabc"},
        {S::InsertStr(x, abc, 4), "abcX"}, {S::InsertStr(x, abc, 10), "abcX"},
        {S::StripPrefix(QStringLiteral("ab"), abc), "c"}, {S::StripPrefix(QStringLiteral("AB"), abc), "abc"},
        {S::StripPrefix(QString(), abc), "abc"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.result, U(c.expected));
}

// Drains text by calling NextToken, which returns one token and shortens text in place, and
// records the remaining text after each call. The loop ends only when text becomes empty, so each
// call must consume something.
QStringList AllTokens(const QString &separator, QString text, QStringList *rests)
{
    QStringList tokens;
    while (!text.isEmpty()) {
        tokens.append(S::NextToken(separator, text));
        rests->append(text);
    }
    return tokens;
}

TEST(StrUtilsExtraction, NextToken)
{
    struct Case { const char *separator; const char *text; QStringList tokens; QStringList rests; };
    // Each rest keeps the separator that ended the token, so the next call starts at that
    // separator. With ",", two adjacent commas give an empty token, a trailing comma gives a final
    // empty token, and a leading " ," is skipped. The ", " row shows that separators longer than
    // one character work.
    const Case cases[] = {
        // A blank separator skips the first word; callers put a blank in front.
        {" ", "A B C", {"B", "C"}, {" C", ""}},
        {" ", " A B C", {"A", "B", "C"}, {" B C", " C", ""}},
        {",", "a,,b", {"a", "", "b"}, {",,b", ",b", ""}},
        {",", " ,a", {"a"}, {""}},
        {",", "a,", {"a", ""}, {",", ""}},
        {", ", "x, y", {"x", "y"}, {", y", ""}},
    };
    for (const Case &c : cases) {
        QStringList rests;
        EXPECT_EQ(AllTokens(U(c.separator), U(c.text), &rests), c.tokens) << c.text;
        EXPECT_EQ(rests, c.rests) << c.text;
    }
}

// -- Filling, repetition and character sets -----------------------------------------

TEST(StrUtilsFilling, PadStr)
{
    struct Case { const char *text; qint16 width; QChar fill; const char *expected; };
    // A negative width pads on the left to |width| (right-aligning "7" as "007"). A positive width
    // pads on the right. A text already as long as |width| or longer is unchanged, and so is any
    // text with width 0.
    const Case cases[] = {
        {"7", -3, u'0', "007"}, {"7", 3, u' ', "7  "}, {"1234", 3, u'0', "1234"},
        {"1234", -3, u'0', "1234"}, {"ab", 0, u'x', "ab"}, {"", -2, u'*', "**"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(S::PadStr(U(c.text), c.width, c.fill), U(c.expected)) << c.text << " " << c.width;
}

TEST(StrUtilsFilling, Repetition)
{
    // A count of zero or below gives an empty text, as does repeating an empty pattern any number
    // of times.
    EXPECT_EQ(S::RepeatChar(u'-', 3), QStringLiteral("---"));
    EXPECT_EQ(S::RepeatChar(u'-', 0), QString());
    EXPECT_EQ(S::RepeatChar(u'-', -2), QString());
    EXPECT_EQ(S::RepeatString(QStringLiteral("ab"), 3), QStringLiteral("ababab"));
    EXPECT_EQ(S::RepeatString(QStringLiteral("x"), 2), QStringLiteral("xx"));
    EXPECT_EQ(S::RepeatString(QStringLiteral("ab"), 0), QString());
    EXPECT_EQ(S::RepeatString(QStringLiteral("x"), -1), QString());
    EXPECT_EQ(S::RepeatString(QString(), 4), QString());
}

TEST(StrUtilsFilling, CollapseChar)
{
    struct Case { const char *text; QChar c; const char *expected; };
    // Each run of c becomes one c, and c is removed entirely at both ends. Other characters are
    // left alone: collapsing tabs keeps the leading blank of " a\t\tb".
    const Case cases[] = {
        {"  a   b  ", u' ', "a b"}, {"", u' ', ""}, {"   ", u' ', ""}, {"a b", u' ', "a b"},
        {"..a..b.", u'.', "a.b"}, {" a\t\tb", u'\t', " a\tb"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(S::CollapseChar(U(c.text), c.c), U(c.expected)) << c.text;
}

TEST(StrUtilsFilling, CharacterSets)
{
    // A TCharSet built from a string literal holds each of its characters. Here KeepChars and
    // RemoveChars split "a1b22c3" into its digits and its letters.
    const TCharSet digits(u"0123456789");
    const QString text = QStringLiteral("a1b22c3");
    EXPECT_EQ(S::KeepChars(text, digits), QStringLiteral("1223"));
    EXPECT_EQ(S::RemoveChars(text, digits), QStringLiteral("abc"));
    EXPECT_EQ(S::RemoveChar(text, u'2'), QStringLiteral("a1bc3"));
    EXPECT_EQ(S::ReplaceCharSet(QStringLiteral("a,b.c"), {u',', u'.'}, u' '), QStringLiteral("a b c"));
    EXPECT_EQ(S::TrimLeftChars(QStringLiteral("00120"), {u'0'}), QStringLiteral("120"));
    // Only leading members are trimmed ("00120" keeps its final 0), and a text made only of
    // members becomes empty.
    EXPECT_EQ(S::TrimLeftChars(QStringLiteral("000"), {u'0'}), QString());
}

TEST(StrUtilsFilling, CollapsedComparisons)
{
    struct Case { const char *a; const char *b; QChar c; bool same; };
    // Both texts are collapsed on c before an exact, case-sensitive comparison. A null QChar turns
    // collapsing off, so " a  b" and "a b " then differ. Empty and all-blank texts are equal once
    // blanks are collapsed away.
    const Case cases[] = {
        {" a  b", "a b ", u' ', true}, {" a  b", "a b ", QChar(), false}, {"a b", "a b", QChar(), true},
        {"a", "A", u' ', false}, {"", "   ", u' ', true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(S::SameCollapsed(U(c.a), U(c.b), c.c), c.same) << c.a << "/" << c.b;

    struct StartCase { const char *prefix; const char *text; QChar c; bool starts; };
    // The prefix is collapsed too: " " collapses to empty, which every text starts with.
    // Collapsing keeps single inner blanks, so "ab" is not a prefix of "a b". Case matters.
    const StartCase starts[] = {
        {"  a b", "a  b c", u' ', true}, {" ", "x", u' ', true}, {"a", " a", QChar(), false},
        {"a", " a", u' ', true}, {"ab", "a b", u' ', false}, {"A", "a", u' ', false},
    };
    for (const StartCase &c : starts)
        EXPECT_EQ(S::StartsWithCollapsed(U(c.prefix), U(c.text), c.c), c.starts) << c.prefix << "/" << c.text;
}

TEST(StrUtilsFilling, FinalFolderSeparator)
{
    struct Case { const char *text; const char *added; const char *removed; };
    // AddBackslash appends "/" only when the text does not already end in '/' or '\', and an empty
    // text stays empty. RemoveBackslash drops exactly one trailing separator: "a//" becomes "a/"
    // and "/" becomes empty.
    const Case cases[] = {
        {"", "", ""}, {"a", "a/", "a"}, {"a/", "a/", "a"}, {"C:\\Data\\", "C:\\Data\\", "C:\\Data"},
        {"a//", "a//", "a/"}, {"/", "/", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(S::AddBackslash(U(c.text)), U(c.added)) << c.text;
        EXPECT_EQ(S::RemoveBackslash(U(c.text)), U(c.removed)) << c.text;
    }
}

// -- Replacing ----------------------------------------------------------------------

struct ReplaceCase
{
    const char *oldText;
    const char *newText;
    // Neighbour characters accepted around a match; the rows use them only together with
    // wholeWord.
    TCharSet delimiters;
    // When false, case is folded for non-ASCII letters too, as the "CAFÉ café" row shows.
    bool caseSensitive;
    bool wholeWord;
    const char *text;
    const char *expected;
};

// "a"→"aa" in "aaa" gives six a's, so the search resumes after the inserted text and never rescans
// it. In " x x", replacing " x" with "y " leaves ' ' in front of the second " x", which is
// accepted. Replacing with "y" leaves 'y', which is rejected. In "aa a" only the third 'a' has
// blank or edge neighbours on both sides.
const ReplaceCase ReplaceCases[] = {
    {"a", "aa", {}, true, false, "aaa", "aaaaaa"},
    {"b", "", {}, true, false, "abcb", "ac"},
    {"", "x", {}, true, false, "abc", "abc"},
    {"AB", "x", {}, false, false, "ab Ab aB", "x x x"},
    {"AB", "x", {}, true, false, "ab Ab AB", "ab Ab x"},
    {"é", "e", {}, false, false, "CAFÉ café", "CAFe cafe"},
    {"cat", "dog", {u' '}, true, true, "cat concat cat.", "dog concat cat."},
    {"cat", "dog", {u' ', u'.'}, true, true, "cat concat cat.", "dog concat dog."},
    // An empty delimiter set accepts every neighbour.
    {"cat", "dog", {}, true, true, "concat", "condog"},
    // The neighbour in front of an occurrence right after a replacement is the last
    // inserted character.
    {" x", "y ", {u' '}, true, true, " x x", "y y "},
    {" x", "y", {u' '}, true, true, " x x", "y x"},
    {"a", "b", {u' '}, true, true, "aa a", "aa b"},
};

TEST(StrUtilsReplace, StringReplace)
{
    // Each row's full replacement in one call must match its expected text.
    for (const ReplaceCase &c : ReplaceCases)
        EXPECT_EQ(S::StringReplace(U(c.oldText), U(c.newText), c.delimiters, c.caseSensitive, c.wholeWord, U(c.text)),
                  U(c.expected))
            << c.oldText << " -> " << c.newText << " in " << c.text;
}

TEST(StrUtilsReplace, StringReplaceIsReplaceNextRepeated)
{
    // Rows with an empty oldText are skipped, so only StringReplace covers that row.
    for (const ReplaceCase &c : ReplaceCases) {
        if (!*c.oldText)
            continue;
        QString result = U(c.text);
        int position = 1;
        int steps = 0;
        // Starts at position 1 and lets ReplaceNext update the position until it becomes 0. result
        // is passed as both the output and the source. The 100-step cap ends the loop if the
        // position never returns to 0.
        while (position != 0 && ++steps < 100)
            S::ReplaceNext(U(c.oldText), U(c.newText), result, position, c.delimiters, c.caseSensitive, c.wholeWord,
                           result);
        EXPECT_EQ(result, U(c.expected)) << c.oldText << " -> " << c.newText << " in " << c.text;
    }
}

TEST(StrUtilsReplace, ReplaceNextMovesPastTheInsertedText)
{
    const QString b = QStringLiteral("b");
    const QString xy = QStringLiteral("XY");
    QString result;
    int position = 0;
    // Starting at 0, the 'b' at 2 is replaced by "XY", and position becomes 4 = 2 + 2, the first
    // character after the inserted text.
    S::ReplaceNext(b, xy, result, position, {}, true, false, QStringLiteral("abcb"));
    EXPECT_EQ(result, QStringLiteral("aXYcb"));
    EXPECT_EQ(position, 4);
    // The next 'b' is at 5 in "aXYcb"; after replacing it, position is 7, one past the 6-character
    // result.
    S::ReplaceNext(b, xy, result, position, {}, true, false, result);
    EXPECT_EQ(result, QStringLiteral("aXYcXY"));
    EXPECT_EQ(position, 7);
    // With no match left, the text is unchanged and position is reset to 0, which is the signal
    // that ends the loop in the previous test.
    S::ReplaceNext(b, xy, result, position, {}, true, false, result);
    EXPECT_EQ(result, QStringLiteral("aXYcXY"));
    EXPECT_EQ(position, 0);
}

TEST(StrUtilsReplace, ReplaceAllKeepsTheWholeTailOfALongText)
{
    // The input is 70005 characters long, well over 65535, and every character of the tail must
    // survive a replacement near the start.
    const QString tail = QString(70000, u'z') + QStringLiteral("end");
    EXPECT_EQ(S::ReplaceAll(QStringLiteral("ab"), QStringLiteral("c"), QStringLiteral("ab") + tail),
              QStringLiteral("c") + tail);
    // 40000 pairs make an 80000-character input whose 40000 replacements each grow the text,
    // giving 120000 characters.
    const QString many = QStringLiteral("a,").repeated(40000);
    EXPECT_EQ(S::ReplaceAll(QStringLiteral(","), QStringLiteral(", "), many), QStringLiteral("a, ").repeated(40000));
}

TEST(StrUtilsReplace, RemoveAll)
{
    struct TCase
    {
        const char *Substring;
        const char *Text;
        const char *Expected;
    };
    // Trace of "abc" in "aabcbcc": removing the match at 2 joins "a" and "bcc" into "abcc". That
    // contains "abc" again, and removing it leaves "c". The same joining empties "aabb" and
    // "aaabbb".
    const TCase cases[] = {
        {"ab", "aabb", ""},         // the removal joins a and b into a new occurrence
        {"ab", "aaabbb", ""},
        {"ab", "xaabby", "xy"},
        {"abc", "aabcbcc", "c"},
        {"aa", "aaa", "a"},
        {"ab", "AB", "AB"},         // case-sensitive
        {"ab", "xyz", "xyz"},
        {"ab", "", ""},
        {"", "abc", "abc"},         // an empty substring changes nothing
        {"Klt,", "Bl,Klt,Klt,Fd", "Bl,Fd"},
        {",Psv", "FAB,Psv,Psv", "FAB"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(std::string(c.Substring) + " in " + c.Text);
        EXPECT_EQ(S::RemoveAll(U(c.Substring), U(c.Text)), U(c.Expected));
    }
}

// Removing and searching again from the start each time, as the operation is defined,
// gives the same text for every text of a small alphabet.
TEST(StrUtilsReplace, RemoveAllEqualsRemovingFromTheStartAgain)
{
    // Reference model: after every removal, search again from index 0 until no occurrence is left.
    const auto fromTheStart = [](const QString &substring, QString text) {
        for (qsizetype index = text.indexOf(substring); index >= 0; index = text.indexOf(substring))
            text.remove(index, substring.size());
        return text;
    };
    for (const QString &substring : {QStringLiteral("ab"), QStringLiteral("aba"), QStringLiteral("aab")}) {
        // Each of the 1024 values of bits spells one 10-character text over {a, b}, with bit i
        // choosing character i; each substring is checked against all of them.
        for (int bits = 0; bits < (1 << 10); ++bits) {
            QString text;
            for (int i = 0; i < 10; ++i)
                text += (bits >> i & 1) ? u'b' : u'a';
            const QString result = S::RemoveAll(substring, text);
            // ASSERT stops at the first text that differs and prints it, and the next check
            // requires that no occurrence remains.
            ASSERT_EQ(result, fromTheStart(substring, text)) << text.toStdString();
            ASSERT_FALSE(result.contains(substring));
        }
    }
}

// -- Sentence case ------------------------------------------------------------------

TEST(StrUtilsSentenceCase, SentencesAndCapitalWords)
{
    struct Case { const char *text; bool useDefault; const char *expected; };
    // The first letter of each sentence is raised and the rest is lowered, with blanks kept as
    // they are. With useDefault, the default capital words (I, C, Pascal, weekdays) are raised as
    // well. Words are also delimited by ',' and ';' ("well,i;i" gives "Well,I;I"), and '.' begins
    // a new sentence even without a blank ("i.i").
    const Case cases[] = {
        {"hello WORLD. the END", false, "Hello world. The end"},
        {"  two  blanks.  next", false, "  Two  blanks.  Next"},
        {"on monday i met c and pascal. friday", true, "On Monday I met C and Pascal. Friday"},
        {"on monday i met c and pascal. friday", false, "On monday i met c and pascal. Friday"},
        {"well,i;i, delphi", true, "Well,I;I, Delphi"},
        {"i.i", true, "I.I"},
        {"", true, ""},
        {"...", true, "..."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(S::SentenceCase(U(c.text), {}, c.useDefault), U(c.expected)) << c.text;
}

TEST(StrUtilsSentenceCase, TheWordTestSeesLowerCaseWordsAfterTheFirst)
{
    QStringList seen;
    // Records every word passed to the test and accepts only "yy". The expected list shows that
    // sentence-opening words ("A", "D") are never passed, that the others arrive already lowered,
    // and that an accepted word gets only its first letter raised ("Yy").
    const auto record = [&seen](const QString &word) {
        seen.append(word);
        return word == QStringLiteral("yy");
    };
    EXPECT_EQ(S::SentenceCase(QStringLiteral("A B, C. D YY"), record), QStringLiteral("A b, c. D Yy"));
    EXPECT_EQ(seen, QStringList({"b", "c", "yy"}));
}

TEST(StrUtilsSentenceCase, DefaultCapitalWords)
{
    // Every lower-case entry of the default list is accepted.
    for (const char *word : {"i", "c", "pascal", "delphi", "monday", "tuesday", "wednesday", "thursday", "friday",
                             "saturday", "sunday"})
        EXPECT_TRUE(S::IsDefaultCapitalWord(U(word))) << word;
    // The check is exact, so capitalised forms such as "Delphi" and "I" are rejected; callers have
    // to pass lower-case words. A word not in the list and an empty text are rejected too.
    for (const char *word : {"Delphi", "I", "may", ""})
        EXPECT_FALSE(S::IsDefaultCapitalWord(U(word))) << word;
}

// -- Paths --------------------------------------------------------------------------

TEST(StrUtilsPaths, Parts)
{
    struct Case { const char *path; const char *name; const char *dir; const char *noExt; const char *ext; };
    // Both '/' and '\' split folders. The extension comes after the last dot of the name only, so
    // "/x.d/file" has none. The folder loses its trailing separator except at the root ("/a" gives
    // "/"). A path ending in a separator has an empty name.
    const Case cases[] = {
        {"/home/u/a.b.zer", "a.b.zer", "/home/u", "a.b", "zer"},
        {"C:\\Data\\a.zer", "a.zer", "C:\\Data", "a", "zer"},
        {"a.zer", "a.zer", "", "a", "zer"},
        {"/home/u/", "", "/home/u", "", ""},
        {"/x.d/file", "file", "/x.d", "file", ""},
        {"/a", "a", "/", "a", ""},
        {"", "", "", "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(S::ExtractFileName(U(c.path)), U(c.name)) << c.path;
        EXPECT_EQ(S::ExtractFileDir(U(c.path)), U(c.dir)) << c.path;
        EXPECT_EQ(S::ExtractFileNameNoExt(U(c.path)), U(c.noExt)) << c.path;
        EXPECT_EQ(S::ExtractFileExtNoDot(U(c.path)), U(c.ext)) << c.path;
    }
}

TEST(StrUtilsPaths, JoinPath)
{
    struct Case { const char *folder; const char *path; const char *expected; };
    // One separator joins the two parts only when both are non-empty. The folder's trailing
    // separator and the path's trailing separator are dropped ("/a/" + "b/" gives "/a/b"), but an
    // empty folder leaves the path exactly as given, including "x/".
    const Case cases[] = {
        // A leading separator of the path stays.
        {"C:\\Data\\", "\\file.zer\\", "C:\\Data\\\\file.zer"},
        {"", "x/", "x/"}, {"/a/", "", "/a"}, {"/a", "b", "/a/b"}, {"/a/", "b/", "/a/b"},
        {"/home/u/data", "test.tmp", "/home/u/data/test.tmp"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(S::JoinPath(U(c.folder), U(c.path)), U(c.expected)) << c.folder << " + " << c.path;
}

TEST(StrUtilsPaths, CaseNormalisationOfPathTexts)
{
    // Each path component gets an upper-case first letter with the rest lowered, even across dots
    // and blanks ("MY.APP" gives "My.app"); the drive "C:" keeps its form.
    EXPECT_EQ(S::CapitalizePath(QStringLiteral("C:\\PROGRAM FILES\\MY.APP")), QStringLiteral("C:\\Program files\\My.app"));
    EXPECT_EQ(S::CapitalizePath(QStringLiteral("/usr/LOCAL")), QStringLiteral("/Usr/Local"));
    struct Case { const char *path; const char *expected; };
    // Folders and names are recased as in CapitalizePath and the extension is lowered. "README
    // 2.DOC" is the exception: its name part is kept as written and only the extension is lowered.
    const Case cases[] = {
        {"C:\\PROGRAM FILES\\README.TXT", "C:\\Program files\\Readme.txt"},
        {"/home/USER/Notes.TXT", "/Home/User/Notes.txt"},
        {"README", "Readme"},
        {"README 2.DOC", "README 2.doc"},
        {"NOTES.", "Notes."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(S::NormalizeFileNameCase(U(c.path)), U(c.expected)) << c.path;
    // Joining and recasing combine: "/DATA" + "FILE.ZER" gives "/Data/File.zer".
    EXPECT_EQ(S::JoinPathNormalized(QStringLiteral("/DATA"), QStringLiteral("FILE.ZER")), QStringLiteral("/Data/File.zer"));
}

TEST(StrUtilsPaths, MinimizeFileNameKeepsTheName)
{
    // The width is the character count, so maxWidth compares directly with the string length. The
    // full path is 24 characters.
    const auto width = [](const QString &text) { return int(text.size()); };
    const QString path = QStringLiteral("/home/user/docs/file.zer");
    struct Case { int maxWidth; const char *expected; };
    const Case cases[] = {
        {100, "/home/user/docs/file.zer"}, {23, "/.../user/docs/file.zer"}, {20, "/.../docs/file.zer"},
        {13, "/.../file.zer"}, {12, ".../file.zer"}, {3, "file.zer"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(S::MinimizeFileName(path, c.maxWidth, width), U(c.expected)) << c.maxWidth;
    EXPECT_EQ(S::MinimizeFileName(QStringLiteral("C:\\AA\\BB\\f.zer"), 12, width), QStringLiteral("C:\\...\\f.zer"));
    // A bare name that does not fit is returned whole.
    EXPECT_EQ(S::MinimizeFileName(QStringLiteral("longname.zer"), 3, width), QStringLiteral("longname.zer"));
}

// -- Lines, lists and values --------------------------------------------------------

TEST(StrUtilsLines, JoinText)
{
    struct Case { const char *item; const char *text; bool keepEmpty; bool addBlank; const char *separator; const char *expected; };
    // The item is appended after text with the separator. An empty item is skipped unless
    // keepEmpty is set. addBlank adds a blank after "," but not after "\r\n". An empty text gives
    // the item alone, and two empty texts give an empty text even with keepEmpty.
    const Case cases[] = {
        {"b", "a", false, true, ",", "a, b"}, {"b", "a", false, false, ".", "a.b"},
        {"", "a", false, true, ",", "a"}, {"", "a", true, false, "\t", "a\t"},
        {"b", "", false, true, ",", "b"}, {"", "", true, true, ",", ""},
        {"b", "a", false, true, "\r\n", "a\r\nb"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(S::JoinText(U(c.item), U(c.text), c.keepEmpty, c.addBlank, U(c.separator)), U(c.expected))
            << c.item << " / " << c.text;
    // JoinComma puts the second argument first: ("III", "I") gives "I, III".
    EXPECT_EQ(S::JoinComma(QStringLiteral("III"), QStringLiteral("I")), QStringLiteral("I, III"));
}

TEST(StrUtilsLines, LinesJoined)
{
    EXPECT_EQ(S::AddLine(QStringLiteral("b"), QStringLiteral("a")), QStringLiteral("a\r\nb"));
    EXPECT_EQ(S::AddLine(QStringLiteral("b"), QString()), QStringLiteral("b"));
    // Unlike JoinLines, AddLine still adds a line break for an empty item when text is not empty.
    EXPECT_EQ(S::AddLine(QString(), QStringLiteral("a")), QStringLiteral("a\r\n"));
    // JoinLines drops every empty entry, so no leading, trailing or doubled breaks appear.
    EXPECT_EQ(S::JoinLines({"a", "", "b", ""}), QStringLiteral("a\r\nb"));
    EXPECT_EQ(S::JoinLines({"", "a"}), QStringLiteral("a"));
    EXPECT_EQ(S::JoinLines({}), QString());
}

TEST(StrUtilsLines, ExtractWords)
{
    struct Case { int index; int count; const char *text; const char *expected; };
    // Words are separated by blanks and tabs, and the index is 1-based. The result runs from the
    // start of word index to the end of word index+count-1, keeping inner spacing. When count goes
    // past the last word, the rest of the text is returned, trailing blanks included ("c d  "). An
    // index or count of 0 gives an empty text.
    const Case cases[] = {
        {2, 2, "one two  three four", "two  three"}, {1, 1, "  lead trail  ", "lead"},
        {3, 5, "a b c d  ", "c d  "}, {4, 1, "a b c", ""}, {1, 1, "", ""}, {0, 1, "a", ""},
        {1, 0, "a", ""}, {2, 1, "a\tb c", "c"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(S::ExtractWords(c.index, c.count, U(c.text)), U(c.expected)) << c.index << "," << c.count << " " << c.text;
}

TEST(StrUtilsLines, ExtractWordsAddressesTheWholeText)
{
    QStringList words;
    // Builds 300 blank-separated words "w1".."w300", a text of over 1000 characters, so that
    // lookups near the end cross large offsets.
    for (int i = 1; i <= 300; ++i)
        words.append(QStringLiteral("w%1").arg(i));
    const QString text = words.join(u' ');
    ASSERT_GT(text.size(), 1000);
    EXPECT_EQ(S::ExtractWords(290, 2, text), QStringLiteral("w290 w291"));
    EXPECT_EQ(S::ExtractWords(300, 1, text), QStringLiteral("w300"));
    EXPECT_EQ(S::ExtractWords(301, 1, text), QString());
}

TEST(StrUtilsLines, ListsAndLines)
{
    // A blank follows every item, including the last one.
    EXPECT_EQ(S::StringsToLine({"a", "b"}), QStringLiteral("a b "));
    EXPECT_EQ(S::StringsToLine({}), QString());
    struct Case { const char *text; QStringList lines; };
    const Case cases[] = {
        {"", {}}, {"a", {"a"}}, {"a\r\n", {"a"}}, {"a\r\nb", {"a", "b"}}, {"a\nb\rc", {"a", "b", "c"}},
        {"a\r\n\r\n", {"a", ""}}, {"\r\na", {"", "a"}}, {"a\n\rb", {"a", "", "b"}}, {"\r\r\n", {"", ""}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(S::TextToList(U(c.text)), c.lines) << c.text;
        // For every row, TextToLine must equal StringsToLine applied to the expected list.
        EXPECT_EQ(S::TextToLine(U(c.text)), S::StringsToLine(c.lines)) << c.text;
    }
    EXPECT_EQ(S::TextToLine(QStringLiteral("a\r\nb")), QStringLiteral("a b "));
}

TEST(StrUtilsLines, SplitToList)
{
    struct Case { const char *text; QChar separator; QStringList tokens; };
    const Case cases[] = {
        {"a, b ,,c", u',', {"a", "b", "", "c"}}, {" A  B", u' ', {"A", "", "B"}}, {"", u',', {}},
        {"one", u',', {"one"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(S::SplitToList(U(c.text), c.separator), c.tokens) << c.text;
}

TEST(StrUtilsLines, LineBreaksEncodedForMail)
{
    // Only CR LF pairs become "%0D%0A"; the lone LF is kept as it is.
    EXPECT_EQ(S::EncodeLineBreaks(QStringLiteral("a\r\nb\nc\r\n")), QStringLiteral("a%0D%0Ab\nc%0D%0A"));
}

TEST(StrUtilsValues, NamesAndValues)
{
    // The name is the text before the first '=', or the whole text when there is none.
    EXPECT_EQ(S::ExtractName(QStringLiteral("Key=Value=x")), QStringLiteral("Key"));
    EXPECT_EQ(S::ExtractName(QStringLiteral("NoValue")), QStringLiteral("NoValue"));
    EXPECT_EQ(S::ExtractIntValue(QStringLiteral("Count=42")), 42);
    EXPECT_EQ(S::ExtractIntValue(QStringLiteral("Count=-7")), -7);
    // The value after '=' must be a whole integer: trailing letters, or a missing '=', raise
    // EConvertError.
    EXPECT_THROW(S::ExtractIntValue(QStringLiteral("Count=4x")), EConvertError);
    EXPECT_THROW(S::ExtractIntValue(QStringLiteral("Count")), EConvertError);
    EXPECT_EQ(S::MakeNameValue(QStringLiteral("a"), QStringLiteral("1")), QStringLiteral("a=1"));
    EXPECT_EQ(S::MakeCaptionValue(QStringLiteral("Error"), QStringLiteral("x")), QStringLiteral("Error: x"));
    EXPECT_EQ(S::Parenthesize(QStringLiteral("x")), QStringLiteral("(x)"));
}

TEST(StrUtilsValues, IsNumber)
{
    struct Case { const char *text; bool expected; };
    // The table records that an empty text and "--" both count as numbers, while a lone sign, dot
    // or exponent letter does not. Blanks, tabs and letters other than e/E all give false.
    const Case cases[] = {
        {"", true}, {"12", true}, {"-1.5e3", true}, {"1,5", true}, {"+", false}, {"-", false},
        {".", false}, {"e", false}, {"E", false}, {"--", true}, {"1 2", false}, {"x1", false}, {"1\t", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(S::IsNumber(U(c.text)), c.expected) << c.text;
}

TEST(StrUtilsValues, MakeSentence)
{
    struct Case { const char *text; bool sentenceCase; TLanguageType language; const char *expected; };
    // Blanks are collapsed and trimmed, and a '.' is appended unless the text already ends in '!',
    // '?', ')' or ']'. An empty text becomes ".". Sentence case raises the default capital words
    // for English (US and UK) but not for ltNorskBM.
    const Case cases[] = {
        {"hello  world", true, ltEnglishUS, "Hello world."},
        {"Done!", true, ltEnglishUS, "Done!"},
        {"", false, ltEnglishUS, "."},
        {"  a  b  ", false, ltNorskBM, "a b."},
        {"Keep CASE", false, ltEnglishUS, "Keep CASE."},
        {"(x)", false, ltEnglishUS, "(x)"}, {"what?", false, ltEnglishUS, "what?"}, {"[a]", false, ltEnglishUS, "[a]"},
        {"on monday i left", true, ltEnglishUS, "On Monday I left."},
        {"on monday i left", true, ltEnglishUK, "On Monday I left."},
        {"on monday i left", true, ltNorskBM, "On monday i left."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(S::MakeSentence(U(c.text), c.sentenceCase, c.language), U(c.expected)) << c.text;
    // The English sentence case lowers "SAW" and keeps both standalone "I" upper case.
    EXPECT_EQ(S::SentenceCaseInLanguage(QStringLiteral("I SAW I."), ltEnglishUS), QStringLiteral("I saw I."));
}

} // namespace
