/*
 * Builds the path, line, list and name=value routines from the inherited TStringCollection
 * primitives. Positions from the Pos-style calls are 1-based, with 0 meaning not found. The path
 * helpers here work with 0-based indexes. ExtractFileName, ExtractFileDir and
 * NormalizeFileNameCase all split at the same point: the last "/" or "\" in the path. The line
 * routines write CR LF as their line break but read CR, LF or CR LF.
 */
#include "core/support/StrUtils.h"

#include "platform/rtl/Numbers.h"

namespace {

const QString LineBreak = QStringLiteral("\r\n");
const QString Ellipsis = QStringLiteral("...");

// 0-based index of the last folder separator; -1 when none.
qsizetype LastPathDelimiter(const QString &path)
{
    // lastIndexOf gives -1 for a missing separator, so the larger of the two is the last separator
    // of either kind: "a/b\c" gives max(1, 3) = 3.
    return qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
}

QList<qsizetype> PathDelimiterIndexes(const QString &path)
{
    QList<qsizetype> indexes;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (TStrUtils::IsPathDelimiter(path[i]))
            indexes.append(i);
    }
    return indexes;
}

} // namespace

QString TStrUtils::ExtractFileName(const QString &path)
{
    // With no separator the index is -1 and mid(0) keeps the whole path; a path ending in a
    // separator gives an empty name.
    return path.mid(LastPathDelimiter(path) + 1);
}

QString TStrUtils::ExtractFileDir(const QString &path)
{
    const qsizetype index = LastPathDelimiter(path);
    if (index < 0)
        return QString();
    // A separator at index 0 is the root, so "/x" gives "/" rather than an empty text, while "a/b"
    // gives "a".
    return path.left(index == 0 ? 1 : index);
}

QString TStrUtils::ExtractFileNameNoExt(const QString &path)
{
    // Only the last dot of the name counts, so a dot in a folder is ignored: "archive.tar.gz"
    // gives "archive.tar", and a name without a dot is returned whole.
    return TextBeforeLast(QStringLiteral("."), ExtractFileName(path));
}

QString TStrUtils::ExtractFileExtNoDot(const QString &path)
{
    return TextAfterLastOf({u'.'}, ExtractFileName(path));
}

QString TStrUtils::JoinPath(const QString &folder, const QString &path)
{
    if (folder.isEmpty())
        return path;
    if (path.isEmpty())
        return RemoveBackslash(folder);
    // AddBackslash adds a separator only when the folder lacks one, and only a trailing separator
    // is dropped from the path: "a/" and "b/" give "a/b".
    return AddBackslash(folder) + RemoveBackslash(path);
}

QString TStrUtils::CapitalizePath(const QString &path)
{
    // The separators and ":" act as sentence ends and "." as the only word separator; with no word
    // test only the first letter of each part is raised: "DOCS/readme.TXT" becomes
    // "Docs/Readme.txt".
    return CapitalizeSentences(path, {u'/', u':', u'\\'}, {u'.'}, {});
}

// The folder part keeps its own separators, so a path only changes case.
QString TStrUtils::NormalizeFileNameCase(const QString &path)
{
    const qsizetype nameStart = LastPathDelimiter(path) + 1;
    const QString name = path.mid(nameStart);
    const QString baseName = ExtractFileNameNoExt(name);
    QString result = CapitalizePath(path.left(nameStart));
    // HasNonCapital is true for any character that lower-casing leaves unchanged, digits included,
    // so "README" becomes "Readme" while "ReadMe" and "README2" stay as they are.
    result += HasNonCapital(baseName) ? baseName : SentenceCase(baseName, {}, true);
    if (name.contains(u'.'))
        result += u'.' + LowerCase(ExtractFileExtNoDot(name));
    return result;
}

QString TStrUtils::JoinPathNormalized(const QString &folder, const QString &path)
{
    return NormalizeFileNameCase(JoinPath(folder, path));
}

// Tries, in order: the whole path; the first part (drive or root) followed by "..." in
// place of ever more of the leading folders; ".../name"; the name alone.
QString TStrUtils::MinimizeFileName(const QString &path, int maxWidth,
                                    const std::function<int(const QString &)> &textWidth)
{
    const QList<qsizetype> delimiters = PathDelimiterIndexes(path);
    if (textWidth(path) <= maxWidth || delimiters.isEmpty())
        return path;
    const QString root = path.left(delimiters.first() + 1);
    // Each round hides one more folder: for "/home/user/docs/f.txt" (separators at 0, 5, 10, 15)
    // the candidates are "/.../user/docs/f.txt", "/.../docs/f.txt" and "/.../f.txt".
    for (qsizetype k = 1; k < delimiters.size(); ++k) {
        const QString candidate = root + Ellipsis + path.mid(delimiters[k]);
        if (textWidth(candidate) <= maxWidth)
            return candidate;
    }
    const QString name = path.mid(delimiters.last() + 1);
    const QString shortest = Ellipsis + path[delimiters.last()] + name;
    // The bare name is the last resort and is returned even when it is still wider than maxWidth.
    return textWidth(shortest) <= maxWidth ? shortest : name;
}

QString TStrUtils::JoinText(const QString &item, const QString &text, bool keepEmpty, bool addBlank,
                            const QString &separator)
{
    if (text.isEmpty())
        return item;
    // With keepEmpty the separator is still added for an empty item, so JoinComma("", "a", true)
    // gives "a, ".
    if (item.isEmpty() && !keepEmpty)
        return text;
    QString result = text + separator;
    // No blank follows a CR LF separator, so joined lines never start with a blank.
    if (addBlank && !result.endsWith(LineBreak))
        result += u' ';
    return result + item;
}

QString TStrUtils::JoinComma(const QString &item, const QString &text, bool keepEmpty, bool addBlank)
{
    return JoinText(item, text, keepEmpty, addBlank, QStringLiteral(","));
}

QString TStrUtils::AddLine(const QString &item, const QString &text)
{
    // Unlike JoinLines, an empty item still adds a line break when text is not empty.
    return text.isEmpty() ? item : text + LineBreak + item;
}

QString TStrUtils::JoinLines(const QStringList &items)
{
    QString text;
    for (const QString &item : items)
        text = JoinText(item, text, false, false, LineBreak);
    return text;
}

// Addresses the whole text, however long.
QString TStrUtils::ExtractWords(int index, int count, const QString &text)
{
    if (index < 1 || count < 1)
        return QString();
    // Computed in 64 bits so that index + count cannot overflow int when count is near INT_MAX.
    const qint64 lastWord = qint64(index) + count - 1;
    qsizetype from = -1;
    qsizetype i = 0;
    int word = 0;
    while (i < text.size()) {
        // Only the blank separates words; tabs and line breaks belong to a word.
        while (i < text.size() && text[i] == u' ')
            ++i;
        if (i >= text.size())
            break;
        const qsizetype wordStart = i;
        while (i < text.size() && text[i] != u' ')
            ++i;
        ++word;
        if (word == index)
            from = wordStart;
        // In "  a bb  ccc", index 2 with count 1 gives "bb"; with count 5 word 6 is never reached
        // and the loop falls through to "bb  ccc".
        if (word == lastWord)
            return text.sliced(from, i - from);
    }
    return from < 0 ? QString() : text.mid(from);
}

QString TStrUtils::StringsToLine(const QStringList &lines)
{
    QString text;
    // Every CR LF becomes a blank, those inside a line too, so ["a", "b"] gives "a b ".
    for (const QString &line : lines)
        text += line + LineBreak;
    return ReplaceAll(LineBreak, QStringLiteral(" "), text);
}

QStringList TStrUtils::TextToList(const QString &text)
{
    QStringList lines;
    qsizetype lineStart = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') {
            ++i;
            continue;
        }
        lines.append(text.sliced(lineStart, i - lineStart));
        // A CR directly followed by LF is one break, so "a CR LF CR LF b" yields "a", "" and "b".
        const bool crLf = c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
        i += crLf ? 2 : 1;
        lineStart = i;
    }
    // After a final break lineStart equals the size, so "a LF" gives just ["a"] and an empty text
    // an empty list.
    if (lineStart < text.size())
        lines.append(text.mid(lineStart));
    return lines;
}

// StringsToLine(TextToList(text)) in one walk: each line break (CR LF, CR or LF) becomes
// a blank, and a last line that ends without one gets its blank as well.
QString TStrUtils::TextToLine(const QString &text)
{
    QString line;
    line.reserve(text.size() + 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') {
            line += c;
            continue;
        }
        // The LF of a CR LF pair is skipped so that the pair yields one blank.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        line += u' ';
    }
    if (!text.isEmpty() && !text.endsWith(u'\r') && !text.endsWith(u'\n'))
        line += u' ';
    return line;
}

QStringList TStrUtils::SplitToList(const QString &text, QChar separator)
{
    QStringList tokens;
    QString rest = text;
    // NextToken shortens rest each call and leaves the next separator at its front for the
    // following call; with ",", "a, b,,c" yields "a", "b", "" and "c", CollapseChar dropping the
    // blank before "b".
    while (!rest.isEmpty())
        tokens.append(CollapseChar(NextToken(QString(separator), rest), u' '));
    return tokens;
}

QString TStrUtils::EncodeLineBreaks(const QString &text)
{
    // Only the CR LF pair is encoded; a lone CR or LF is left as it is.
    return ReplaceAll(LineBreak, QStringLiteral("%0D%0A"), text);
}

QString TStrUtils::ExtractName(const QString &nameValue)
{
    return TextBefore(QStringLiteral("="), nameValue);
}

int TStrUtils::ExtractIntValue(const QString &nameValue)
{
    return StrToInt(TextAfter(QStringLiteral("="), nameValue));
}

QString TStrUtils::MakeNameValue(const QString &name, const QString &value)
{
    return name + u'=' + value;
}

QString TStrUtils::MakeCaptionValue(const QString &caption, const QString &value)
{
    return caption + QStringLiteral(": ") + value;
}

QString TStrUtils::Parenthesize(const QString &text)
{
    return u'(' + text + u')';
}

bool TStrUtils::IsNumber(const QString &text)
{
    static const TCharSet numberChars(u"+,-.0123456789Ee");
    static const QStringList loneChars = {
        QStringLiteral("-"), QStringLiteral("+"), QStringLiteral("."), QStringLiteral("e"),
        QStringLiteral("E")};
    // Every character must belong to the set, but their order is not checked, so "1,5" and "1e5"
    // pass alike.
    return KeepChars(text, numberChars).size() == text.size() && !loneChars.contains(text);
}

QString TStrUtils::MakeSentence(const QString &text, bool sentenceCase, TLanguageType language)
{
    static const TCharSet sentenceEnds{u'!', u')', u'.', u'?', u']'};
    // CollapseChar also drops leading and trailing blanks, so "  go   home " becomes "go home"
    // before the end test.
    QString result = CollapseChar(text, u' ');
    if (sentenceCase)
        result = SentenceCaseInLanguage(result, language);
    // An empty text becomes "." alone; "Done!" and "(see above)" keep their ending.
    if (result.isEmpty() || !sentenceEnds.Contains(result.back()))
        result += u'.';
    return result;
}

// The language travels with the word test, so the routine may be re-entered.
QString TStrUtils::SentenceCaseInLanguage(const QString &text, TLanguageType language)
{
    return SentenceCase(text, [language](const QString &word) { return IsCapitalWord(word, language); });
}
