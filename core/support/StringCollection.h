#pragma once

#include "platform/rtl/CharSet.h"

#include <QChar>
#include <QString>

#include <functional>

// The general string routines of the whole system. Every routine is static: the
// start-up code calls them before any object of the application exists.
//
// Positions are 1-based; 0 means "not found" or, where a routine says so, "the whole
// text". Texts stand for Windows-1252 texts: case conversions change a character only
// into another character of that code page, one character for one.
class TStringCollection
{
public:
    // A test that decides whether a lower-case word inside a sentence is written with a
    // capital letter.
    using TWordTest = std::function<bool(const QString &word)>;

    // The folder separator that the path routines append; both "/" and "\" are read
    // as folder separators.
    static constexpr QChar PathDelimiter = u'/';
    static bool IsPathDelimiter(QChar c);

    // Case and characters
    static QString UpperCase(const QString &text);
    static QString LowerCase(const QString &text);
    static QChar UpperChar(QChar c);
    static QChar LowerChar(QChar c);
    // True when some character equals its own lower-case form (a lower-case letter, a
    // digit, punctuation, a blank); false for an empty text or one of capitals only.
    static bool HasNonCapital(const QString &text);
    static QChar FirstChar(const QString &text); // #0 for an empty text
    static QChar LastChar(const QString &text);  // #0 for an empty text
    static QChar CharAt(const QString &text, int position); // #0 outside 1..length
    static QString BoolToStr(bool value); // "True" or "False"
    static QString IntToStr(qint64 value);
    // Keeps only "+", "-" and the digits, then reads a decimal integer with an optional
    // leading sign as far as the characters continue it; 0 when nothing is read.
    static int ExtractInt(const QString &text);

    // Search
    // Start 0 or 1: the first occurrence in the whole text; start > 1: the first at or
    // after the start. 0 when absent or when the substring is empty.
    static int PosFrom(const QString &substring, const QString &text, bool ignoreCase, int start);
    static int PosText(const QString &substring, const QString &text, int start = 0);
    // The last occurrence lying wholly inside the text; 0 when absent or either is empty.
    static int LastPos(const QString &substring, const QString &text, bool ignoreCase);
    // The first occurrence (case-sensitive) whose neighbours, where there are any, are
    // both in the delimiter set.
    static int PosWord(const QString &word, const QString &text, int start, const TCharSet &delimiters);
    static bool ContainsWord(const QString &word, const QString &text); // blank-delimited
    // The number of maximal runs of characters outside the set.
    static int WordCount(const QString &text, const TCharSet &delimiters);
    static int CountChars(const QString &text, const TCharSet &chars);

    // Extraction
    static QString TextAfter(const QString &delimiter, const QString &text, int start = 0);
    static QString TextAfterNth(const QString &delimiter, const QString &text, int n);
    static QString TextBefore(const QString &delimiter, const QString &text, int start = 0);
    static QString TextBeforeLast(const QString &delimiter, const QString &text);
    static QString TextBeforeLastOf(const TCharSet &chars, const QString &text);
    static QString TextAfterLastOf(const TCharSet &chars, const QString &text);
    static QString LeftStr(const QString &text, int count);
    static QString RightStr(const QString &text, int count);
    // Copy from a 1-based index (an index below 1 counts as 1).
    static QString MidStr(const QString &text, int index, int count);
    // Insertion before a 1-based index; an index below 1 inserts in front, one past the
    // end appends.
    static QString InsertStr(const QString &substring, const QString &text, int index);
    static QString StripPrefix(const QString &prefix, const QString &text);
    // Takes the next token off the text. When the text begins with the separator (both
    // with blanks collapsed), the token starts after the first separator, else at the
    // start; it runs to the next separator, and the text keeps the part from that
    // separator on. A blank separator therefore skips the first word: put a blank in
    // front of the text before the first call.
    static QString NextToken(const QString &separator, QString &text);

    // Filling, repetition and character sets
    // A negative width pads on the left, a positive one on the right; never cuts.
    static QString PadStr(const QString &text, qint16 width, QChar fill);
    static QString RepeatChar(QChar c, int count);
    static QString RepeatString(const QString &text, int count);
    // Drops the leading and trailing runs of the character and reduces inner runs to one.
    static QString CollapseChar(const QString &text, QChar c);
    static QString KeepChars(const QString &text, const TCharSet &chars);
    static QString RemoveChars(const QString &text, const TCharSet &chars);
    static QString RemoveChar(const QString &text, QChar c);
    static QString TrimLeftChars(const QString &text, const TCharSet &chars);
    static QString ReplaceCharSet(const QString &text, const TCharSet &chars, QChar replacement);
    // With character #0 a plain comparison; otherwise both are collapsed with it first.
    static bool SameCollapsed(const QString &a, const QString &b, QChar c);
    static bool StartsWithCollapsed(const QString &prefix, const QString &text, QChar c);
    // A non-empty text not ending in a folder separator gets one; empty stays empty.
    static QString AddBackslash(const QString &text);
    // The text without one final folder separator.
    static QString RemoveBackslash(const QString &text);

    // Replacing
    // One replacement step from the position (0 counts as 1). Found: the result is the
    // text with that occurrence replaced and the position is just after the inserted
    // text. Not found: the result is the text and the position 0. With a whole-word
    // test, an occurrence with a neighbour outside a non-empty delimiter set is passed.
    static void ReplaceNext(const QString &oldText, const QString &newText, QString &result,
                            int &position, const TCharSet &delimiters, bool caseSensitive,
                            bool wholeWord, const QString &text);
    // Every occurrence replaced, left to right; inserted text is never searched again.
    static QString StringReplace(const QString &oldText, const QString &newText,
                                 const TCharSet &delimiters, bool caseSensitive, bool wholeWord,
                                 const QString &text);
    static QString ReplaceAll(const QString &oldText, const QString &newText, const QString &text);
    // Every occurrence of the substring removed (case-sensitive), also one that an
    // earlier removal makes by joining the parts around it: none is left in the result.
    // An empty substring changes nothing.
    static QString RemoveAll(const QString &substring, const QString &text);

    // Sentence case
    // Lower-cases the text and capitalises the first letter of each sentence (ended by
    // "."), and every later word of a sentence that the word test accepts. Without a
    // test, useDefault takes IsDefaultCapitalWord.
    static QString SentenceCase(const QString &text, const TWordTest &wordTest = {}, bool useDefault = false);
    static bool IsDefaultCapitalWord(const QString &word);

protected:
    // Lower-cases the text, then capitalises the first character of every sentence and,
    // with a word test, each later word of a sentence that the test accepts.
    static QString CapitalizeSentences(const QString &text, const TCharSet &sentenceEnds,
                                       const TCharSet &separators, const TWordTest &wordTest);
};
