#pragma once

#include "core/support/LanguageUnit.h"
#include "core/support/StringCollection.h"

#include <QString>
#include <QStringList>

#include <functional>

// The path, line, list and name=value routines on top of the general string routines.
// Every routine is static, like those of TStringCollection.
//
// The path routines work on the text only; they read "/" and "\" as folder separators
// and append "/". The file system is case-sensitive: a name whose case was normalised
// (CapitalizePath, NormalizeFileNameCase, JoinPathNormalized) is for display only and
// must never be used to open, create or delete a file. Join real paths with JoinPath.
class TStrUtils : public TStringCollection
{
public:
    // Paths
    static QString ExtractFileName(const QString &path);
    // The folder part without its final separator; the root keeps its separator.
    static QString ExtractFileDir(const QString &path);
    static QString ExtractFileNameNoExt(const QString &path);
    static QString ExtractFileExtNoDot(const QString &path);
    static QString JoinPath(const QString &folder, const QString &path);
    // Lower-cases the path and capitalises the first letter of each part. Display only.
    static QString CapitalizePath(const QString &path);
    // The folder part capitalised, the base name in sentence case when it is written in
    // capitals only, the extension in lower case. Display only.
    static QString NormalizeFileNameCase(const QString &path);
    // NormalizeFileNameCase of JoinPath. Display only.
    static QString JoinPathNormalized(const QString &folder, const QString &path);
    // The path shortened to fit the width: leading folders give way to "...", the file
    // name is always kept. textWidth measures a text in the font it is shown in.
    static QString MinimizeFileName(const QString &path, int maxWidth,
                                    const std::function<int(const QString &)> &textWidth);

    // Lines, lists and values
    // Appends the item to the text after the separator (and a blank when asked, unless
    // the separator ends a line). An empty text gives the item; an empty item adds
    // nothing unless keepEmpty is set.
    static QString JoinText(const QString &item, const QString &text, bool keepEmpty, bool addBlank,
                            const QString &separator);
    // The comma list "a, b" unless asked otherwise.
    static QString JoinComma(const QString &item, const QString &text, bool keepEmpty = false,
                             bool addBlank = true);
    static QString AddLine(const QString &item, const QString &text);
    // The items joined with CR LF, empty items skipped.
    static QString JoinLines(const QStringList &items);
    // From the start of blank-separated word `index` (1-based) to the end of word
    // index + count - 1, or to the end of the text when fewer words follow; empty when
    // the word does not exist.
    static QString ExtractWords(int index, int count, const QString &text);
    // The lines, each followed by one blank.
    static QString StringsToLine(const QStringList &lines);
    // The lines of a text broken by CR LF, LF or CR; a final line break adds no line.
    static QStringList TextToList(const QString &text);
    static QString TextToLine(const QString &text);
    // The NextToken tokens of the text, blanks collapsed in each.
    static QStringList SplitToList(const QString &text, QChar separator);
    static QString EncodeLineBreaks(const QString &text); // CR LF -> "%0D%0A"
    static QString ExtractName(const QString &nameValue);
    // The value after the first "=" as an integer; EConvertError when it is none.
    static int ExtractIntValue(const QString &nameValue);
    static QString MakeNameValue(const QString &name, const QString &value);
    static QString MakeCaptionValue(const QString &caption, const QString &value);
    static QString Parenthesize(const QString &text);
    // Only the characters of a number ("+,-.0123456789Ee"), and not a lone sign, point
    // or exponent letter; an empty text counts as a number.
    static bool IsNumber(const QString &text);
    // Blanks collapsed, sentence case in the language when asked, and a final "." unless
    // the text ends with one of ! ) . ? ].
    static QString MakeSentence(const QString &text, bool sentenceCase, TLanguageType language);
    static QString SentenceCaseInLanguage(const QString &text, TLanguageType language);
};
