/*
 * Implements the static string primitives that TStrUtils builds on. Public positions are 1-based
 * with 0 meaning not found, converted from the 0-based results of FindFrom and FindLast. Case
 * changes go character by character through UpperChar and LowerChar, which accept a new case only
 * inside the Windows-1252 code page, so case-insensitive search, HasNonCapital and capitalisation
 * share that rule. ReplaceNext and StringReplace share TReplaceSearch, whose whole-word test asks
 * NeighboursIn about the characters around an occurrence. SentenceCase and the path capitalising
 * of TStrUtils both run through CapitalizeSentences.
 */
#include "core/support/StringCollection.h"

#include "platform/rtl/Numbers.h"
#include "platform/rtl/Win1252.h"

#include <QStringList>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>

namespace {

using TStrings = TStringCollection;

// Callers keep index + substring.size() within text; ignoring case compares through UpperChar, so
// only code-page case pairs match.
bool MatchesAt(QStringView substring, QStringView text, qsizetype index, bool ignoreCase)
{
    if (!ignoreCase)
        return text.sliced(index, substring.size()) == substring;
    for (qsizetype k = 0; k < substring.size(); ++k) {
        if (TStrings::UpperChar(text[index + k]) != TStrings::UpperChar(substring[k]))
            return false;
    }
    return true;
}

// 0-based index of the first occurrence at or after `from`; -1 when none.
qsizetype FindFrom(QStringView substring, QStringView text, qsizetype from, bool ignoreCase)
{
    // An empty substring is never found, so PosFrom, LastPos and PosWord return 0 for it.
    if (substring.isEmpty())
        return -1;
    for (qsizetype i = from; i + substring.size() <= text.size(); ++i) {
        if (MatchesAt(substring, text, i, ignoreCase))
            return i;
    }
    return -1;
}

qsizetype FindLast(QStringView substring, QStringView text, bool ignoreCase)
{
    if (substring.isEmpty())
        return -1;
    // Starts at the last index where the substring still fits; a substring longer than the text
    // starts below 0 and finds nothing.
    for (qsizetype i = text.size() - substring.size(); i >= 0; --i) {
        if (MatchesAt(substring, text, i, ignoreCase))
            return i;
    }
    return -1;
}

// True when the character in front of text[index, index + length) (taken from `before`
// when the occurrence starts the text) and the one after it are in the set, where they
// exist.
bool NeighboursIn(QStringView text, qsizetype index, qsizetype length, const TCharSet &set,
                  std::optional<QChar> before = std::nullopt)
{
    // before only counts when the occurrence starts the text, and the end of the text always
    // passes; with set {' '}, "cat" in "scat cat" fails at 1 on 's' and passes at 5.
    if (index > 0)
        before = text[index - 1];
    if (before && !set.Contains(*before))
        return false;
    const qsizetype after = index + length;
    return after >= text.size() || set.Contains(text[after]);
}

qsizetype LastIndexOfAny(const TCharSet &chars, const QString &text)
{
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (chars.Contains(text[i]))
            return i;
    }
    return -1;
}

// The occurrence search of the replace routines.
struct TReplaceSearch
{
    QStringView OldText;
    // Held by reference, so a TReplaceSearch must not outlive the set it was built from; both
    // users build it as a local.
    const TCharSet &Delimiters;
    bool CaseSensitive;
    bool WholeWord;

    // 0-based index of the next occurrence at or after `from` that passes the word test;
    // -1 when none. `before` stands in front of the text for that test.
    qsizetype Find(QStringView text, qsizetype from, std::optional<QChar> before) const
    {
        for (;;) {
            const qsizetype index = FindFrom(OldText, text, from, !CaseSensitive);
            if (index < 0 || !WholeWord || Delimiters.IsEmpty()
                || NeighboursIn(text, index, OldText.size(), Delimiters, before))
                return index;
            // Retries one character further on, so an occurrence overlapping a rejected one is
            // still found.
            from = index + 1;
        }
    }
};

} // namespace

bool TStringCollection::IsPathDelimiter(QChar c)
{
    return c == u'/' || c == u'\\';
}

QString TStringCollection::UpperCase(const QString &text)
{
    QString result = text;
    for (QChar &c : result)
        c = UpperChar(c);
    return result;
}

QString TStringCollection::LowerCase(const QString &text)
{
    QString result = text;
    for (QChar &c : result)
        c = LowerChar(c);
    return result;
}

// A character changes case only into a character of the code page, so that a text
// keeps its length and stays writable ("µ" and "ß" stay as they are).
QChar TStringCollection::UpperChar(QChar c)
{
    const QChar upper = c.toUpper();
    return IsWin1252Char(upper) ? upper : c;
}

QChar TStringCollection::LowerChar(QChar c)
{
    const QChar lower = c.toLower();
    return IsWin1252Char(lower) ? lower : c;
}

bool TStringCollection::HasNonCapital(const QString &text)
{
    for (QChar c : text) {
        // Digits, blanks and punctuation count as non-capital too: "ABC" gives false, "AB1" true,
        // an empty text false.
        if (LowerChar(c) == c)
            return true;
    }
    return false;
}

QChar TStringCollection::FirstChar(const QString &text)
{
    return text.isEmpty() ? QChar() : text.front();
}

QChar TStringCollection::LastChar(const QString &text)
{
    return text.isEmpty() ? QChar() : text.back();
}

QChar TStringCollection::CharAt(const QString &text, int position)
{
    // position is 1-based; outside 1..size the result is a null QChar.
    return position >= 1 && position <= text.size() ? text[position - 1] : QChar();
}

QString TStringCollection::BoolToStr(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString TStringCollection::IntToStr(qint64 value)
{
    return ::IntToStr(value);
}

// A number too large for 32 bits ends before the digit that would overflow it.
int TStringCollection::ExtractInt(const QString &text)
{
    static const TCharSet numberChars(u"+-0123456789");
    // Signs and digits are gathered from anywhere first, so "a-12b3" reads as "-123" and gives
    // -123; a sign past the first character ends the number, "1-2" giving 1.
    const QString chars = KeepChars(text, numberChars);
    qsizetype i = 0;
    bool negative = false;
    if (i < chars.size() && (chars[i] == u'+' || chars[i] == u'-'))
        negative = chars[i++] == u'-';
    // The negative limit is 2147483648 so INT_MIN itself can be read; it is taken in 64 bits since
    // it does not fit an int. "99999999999" stops at 999999999.
    const qint64 limit = negative ? -qint64(INT_MIN) : INT_MAX;
    qint64 value = 0;
    for (; i < chars.size() && chars[i].isDigit(); ++i) {
        const qint64 next = value * 10 + chars[i].digitValue();
        if (next > limit)
            break;
        value = next;
    }
    return static_cast<int>(negative ? -value : value);
}

int TStringCollection::PosFrom(const QString &substring, const QString &text, bool ignoreCase, int start)
{
    // A start of 1 or less searches from the beginning; not found gives -1 + 1 = 0, as does a
    // start beyond the text.
    const qsizetype from = start > 1 ? start - 1 : 0;
    return int(FindFrom(substring, text, from, ignoreCase) + 1);
}

int TStringCollection::PosText(const QString &substring, const QString &text, int start)
{
    return PosFrom(substring, text, true, start);
}

int TStringCollection::LastPos(const QString &substring, const QString &text, bool ignoreCase)
{
    return int(FindLast(substring, text, ignoreCase) + 1);
}

int TStringCollection::PosWord(const QString &word, const QString &text, int start, const TCharSet &delimiters)
{
    int position = PosFrom(word, text, false, start);
    // The search is case-sensitive and resumes after the whole rejected occurrence: in "abab ab"
    // with blanks as delimiters, "ab" fails at 1 and 3 and is found at 6.
    while (position > 0 && !NeighboursIn(text, position - 1, word.size(), delimiters))
        position = PosFrom(word, text, false, position + int(word.size()));
    return position;
}

bool TStringCollection::ContainsWord(const QString &word, const QString &text)
{
    return PosWord(word, text, 0, {u' '}) > 0;
}

int TStringCollection::WordCount(const QString &text, const TCharSet &delimiters)
{
    int count = 0;
    bool inWord = false;
    for (QChar c : text) {
        // Counts the starts of runs of non-delimiters: "  a  b " gives 2, an empty text 0.
        const bool wordChar = !delimiters.Contains(c);
        if (wordChar && !inWord)
            ++count;
        inWord = wordChar;
    }
    return count;
}

int TStringCollection::CountChars(const QString &text, const TCharSet &chars)
{
    int count = 0;
    for (QChar c : text) {
        if (chars.Contains(c))
            ++count;
    }
    return count;
}

QString TStringCollection::TextAfter(const QString &delimiter, const QString &text, int start)
{
    const int position = PosFrom(delimiter, text, false, start);
    // Empty when the delimiter is absent, whereas TextBefore then returns the whole text.
    return position == 0 ? QString() : text.mid(position - 1 + delimiter.size());
}

QString TStringCollection::TextAfterNth(const QString &delimiter, const QString &text, int n)
{
    QString result = TextAfter(delimiter, text);
    // Each step searches only the rest after the previous delimiter: "a=b=c" with n = 2 gives "c";
    // n of 1 or less acts as 1.
    for (int i = 2; i <= n; ++i)
        result = TextAfter(delimiter, result);
    return result;
}

QString TStringCollection::TextBefore(const QString &delimiter, const QString &text, int start)
{
    const int position = PosFrom(delimiter, text, false, start);
    return position == 0 ? text : text.left(position - 1);
}

QString TStringCollection::TextBeforeLast(const QString &delimiter, const QString &text)
{
    const int position = LastPos(delimiter, text, false);
    return position == 0 ? text : text.left(position - 1);
}

QString TStringCollection::TextBeforeLastOf(const TCharSet &chars, const QString &text)
{
    const qsizetype index = LastIndexOfAny(chars, text);
    // Absent characters give the whole text here, but an empty text from TextAfterLastOf.
    return index < 0 ? text : text.left(index);
}

QString TStringCollection::TextAfterLastOf(const TCharSet &chars, const QString &text)
{
    const qsizetype index = LastIndexOfAny(chars, text);
    return index < 0 ? QString() : text.mid(index + 1);
}

QString TStringCollection::LeftStr(const QString &text, int count)
{
    return count <= 0 ? QString() : text.left(count);
}

QString TStringCollection::RightStr(const QString &text, int count)
{
    return count <= 0 ? QString() : text.right(count);
}

QString TStringCollection::MidStr(const QString &text, int index, int count)
{
    // An index below 1 counts as 1 without shortening count: MidStr("abcdef", 0, 2) gives "ab".
    const qsizetype from = qMax(index, 1) - 1;
    if (count <= 0 || from >= text.size())
        return QString();
    return text.mid(from, count);
}

QString TStringCollection::InsertStr(const QString &substring, const QString &text, int index)
{
    // index is clamped so 0 or less inserts in front and anything past the end appends.
    const qsizetype at = qBound(qsizetype(0), qsizetype(index) - 1, text.size());
    QString result = text;
    return result.insert(at, substring);
}

QString TStringCollection::StripPrefix(const QString &prefix, const QString &text)
{
    return text.startsWith(prefix) ? text.mid(prefix.size()) : text;
}

// A separator that collapses to nothing (blanks) always counts as leading; when the
// text holds none, the whole text is the token.
QString TStringCollection::NextToken(const QString &separator, QString &text)
{
    QString rest = text;
    if (StartsWithCollapsed(separator, text, u' ')) {
        // The first separator may lie behind leading blanks, which the collapsed test ignores; the
        // blanks go with it, so " ,a" with "," gives "a".
        const int first = PosFrom(separator, text, false, 0);
        if (first > 0)
            rest = text.mid(first - 1 + separator.size());
    }
    const int next = PosFrom(separator, rest, false, 0);
    if (next == 0) {
        text.clear();
        return rest;
    }
    // The separator stays at the front of text for the next call to strip: "a,b" gives "a" and
    // leaves ",b".
    text = rest.mid(next - 1);
    return rest.left(next - 1);
}

QString TStringCollection::PadStr(const QString &text, qint16 width, QChar fill)
{
    // A negative width pads on the left, so PadStr("7", -3, '0') gives "007"; a text already as
    // long as the width is never cut.
    const int target = std::abs(int(width));
    if (text.size() >= target)
        return text;
    const QString padding = RepeatChar(fill, target - int(text.size()));
    return width < 0 ? padding + text : text + padding;
}

QString TStringCollection::RepeatChar(QChar c, int count)
{
    return count <= 0 ? QString() : QString(count, c);
}

QString TStringCollection::RepeatString(const QString &text, int count)
{
    if (text.size() == 1)
        return RepeatChar(text[0], count);
    return count <= 0 ? QString() : text.repeated(count);
}

QString TStringCollection::CollapseChar(const QString &text, QChar c)
{
    QString result;
    result.reserve(text.size());
    bool pending = false;
    for (QChar ch : text) {
        if (ch == c) {
            // A run of c is written as one c only when something precedes it and another character
            // follows, so "  a   b  " collapses to "a b".
            pending = !result.isEmpty();
            continue;
        }
        if (pending)
            result.append(c);
        pending = false;
        result.append(ch);
    }
    return result;
}

QString TStringCollection::KeepChars(const QString &text, const TCharSet &chars)
{
    QString result;
    for (QChar c : text) {
        if (chars.Contains(c))
            result.append(c);
    }
    return result;
}

QString TStringCollection::RemoveChars(const QString &text, const TCharSet &chars)
{
    QString result;
    for (QChar c : text) {
        if (!chars.Contains(c))
            result.append(c);
    }
    return result;
}

QString TStringCollection::RemoveChar(const QString &text, QChar c)
{
    return RemoveChars(text, {c});
}

QString TStringCollection::TrimLeftChars(const QString &text, const TCharSet &chars)
{
    qsizetype i = 0;
    while (i < text.size() && chars.Contains(text[i]))
        ++i;
    return text.mid(i);
}

QString TStringCollection::ReplaceCharSet(const QString &text, const TCharSet &chars, QChar replacement)
{
    QString result = text;
    for (QChar &c : result) {
        if (chars.Contains(c))
            c = replacement;
    }
    return result;
}

bool TStringCollection::SameCollapsed(const QString &a, const QString &b, QChar c)
{
    if (c.isNull())
        return a == b;
    return CollapseChar(a, c) == CollapseChar(b, c);
}

bool TStringCollection::StartsWithCollapsed(const QString &prefix, const QString &text, QChar c)
{
    if (c.isNull())
        return text.startsWith(prefix);
    // Both sides are collapsed, so a prefix that collapses to nothing, such as blanks with c ' ',
    // matches every text.
    return CollapseChar(text, c).startsWith(CollapseChar(prefix, c));
}

QString TStringCollection::AddBackslash(const QString &text)
{
    // An empty text stays empty instead of becoming a lone separator; a trailing "/" or "\" counts
    // as present.
    if (text.isEmpty() || IsPathDelimiter(text.back()))
        return text;
    return text + PathDelimiter;
}

QString TStringCollection::RemoveBackslash(const QString &text)
{
    if (!text.isEmpty() && IsPathDelimiter(text.back()))
        return text.chopped(1);
    return text;
}

void TStringCollection::ReplaceNext(const QString &oldText, const QString &newText, QString &result,
                                    int &position, const TCharSet &delimiters, bool caseSensitive,
                                    bool wholeWord, const QString &text)
{
    const TReplaceSearch search{oldText, delimiters, caseSensitive, wholeWord};
    const qsizetype index = search.Find(text, qMax(position, 1) - 1, std::nullopt);
    if (index < 0) {
        result = text;
        position = 0;
        return;
    }
    result = text.left(index) + newText + text.mid(index + oldText.size());
    // The next search starts just past the inserted text: "X" to "YY" at position 1 in "aXbX"
    // gives "aYYbX" and position 4.
    position = int(index + newText.size() + 1);
}

// The same steps as ReplaceNext from position 1 until nothing is found, built in one
// pass: after each replacement the search goes on in the rest of the original text,
// with the last inserted character as the neighbour in front of it.
QString TStringCollection::StringReplace(const QString &oldText, const QString &newText,
                                         const TCharSet &delimiters, bool caseSensitive,
                                         bool wholeWord, const QString &text)
{
    const TReplaceSearch search{oldText, delimiters, caseSensitive, wholeWord};
    QString result;
    QStringView rest(text);
    std::optional<QChar> before;
    for (;;) {
        const qsizetype index = search.Find(rest, 0, before);
        if (index < 0)
            break;
        result.append(rest.first(index));
        result.append(newText);
        // While result is still empty, before keeps its previous value, none at the start, so the
        // next occurrence is judged as if it began the text.
        if (!result.isEmpty())
            before = result.back();
        // The search goes on in the original text, so inserted text is never matched again: "a" to
        // "aa" in "aa" gives "aaaa".
        rest = rest.sliced(index + oldText.size());
    }
    result.append(rest);
    return result;
}

QString TStringCollection::ReplaceAll(const QString &oldText, const QString &newText, const QString &text)
{
    // No delimiters and no whole-word test: every case-sensitive occurrence, left to right without
    // overlaps; an empty oldText changes nothing.
    return StringReplace(oldText, newText, TCharSet(), true, false, text);
}

// Searching again from the start after each removal finds nothing before the point
// where the parts were joined, so the search resumes just before it.
QString TStringCollection::RemoveAll(const QString &substring, const QString &text)
{
    QString result = text;
    if (substring.isEmpty())
        return result;
    qsizetype index = result.indexOf(substring, 0, Qt::CaseSensitive);
    while (index >= 0) {
        result.remove(index, substring.size());
        // Removing "ab" from "aabb" at index 1 leaves "ab", and joinedFrom = max(0, 1 - 2 + 1) = 0
        // finds it again, giving an empty text.
        const qsizetype joinedFrom = std::max<qsizetype>(0, index - substring.size() + 1);
        index = result.indexOf(substring, joinedFrom, Qt::CaseSensitive);
    }
    return result;
}

QString TStringCollection::SentenceCase(const QString &text, const TWordTest &wordTest, bool useDefault)
{
    TWordTest test = wordTest;
    // An empty test with useDefault falls back to IsDefaultCapitalWord; without useDefault only
    // sentence starts are raised.
    if (!test && useDefault)
        test = IsDefaultCapitalWord;
    return CapitalizeSentences(text, {u'.'}, {u' ', u',', u';'}, test);
}

bool TStringCollection::IsDefaultCapitalWord(const QString &word)
{
    static const QStringList words = {
        QStringLiteral("i"), QStringLiteral("c"), QStringLiteral("pascal"), QStringLiteral("delphi"),
        QStringLiteral("monday"), QStringLiteral("tuesday"), QStringLiteral("wednesday"),
        QStringLiteral("thursday"), QStringLiteral("friday"), QStringLiteral("saturday"),
        QStringLiteral("sunday")};
    return words.contains(word);
}

QString TStringCollection::CapitalizeSentences(const QString &text, const TCharSet &sentenceEnds,
                                               const TCharSet &separators, const TWordTest &wordTest)
{
    // All existing capitals are lost first; only sentence starts and words passing the test are
    // raised again.
    QString s = LowerCase(text);
    const TCharSet skipped = sentenceEnds + separators;
    const qsizetype n = s.size();
    const auto testWord = [&](qsizetype start, qsizetype end) {
        // start >= 0 skips the first word, which has no recorded start, and start < end skips an
        // empty word after trailing separators.
        if (start >= 0 && start < end && wordTest(s.sliced(start, end - start)))
            s[start] = UpperChar(s[start]);
    };
    qsizetype i = 0;
    while (i < n) {
        while (i < n && skipped.Contains(s[i]))
            ++i;
        if (i >= n)
            break;
        s[i] = UpperChar(s[i]);
        ++i;
        // The first word of a sentence is capitalised already: no word start yet.
        qsizetype wordStart = -1;
        while (i < n && !sentenceEnds.Contains(s[i])) {
            // Without a word test separators are not looked at and the sentence is only walked to
            // its end.
            if (wordTest && separators.Contains(s[i])) {
                testWord(wordStart, i);
                while (i < n && separators.Contains(s[i]))
                    ++i;
                wordStart = i;
            } else {
                ++i;
            }
        }
        // The last word before a sentence end or the end of the text has no separator after it, so
        // it is tested here.
        if (wordTest)
            testWord(wordStart, i);
    }
    return s;
}
