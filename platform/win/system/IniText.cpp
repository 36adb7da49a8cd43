#include "platform/win/system/IniText.h"

#include <QDataStream>
#include <QIODevice>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";
constexpr QByteArrayView Utf8ByteOrderMark = "\xEF\xBB\xBF";

bool IsHexDigit(char16_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int HexValue(char c)
{
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

bool IsOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

// ---------------------------------------------------------------------------
// Lines and sections

enum : unsigned char { Space = 1, Special = 2 };

unsigned char Traits(char c)
{
    switch (c) {
    case ' ':
    case '\t': return Space;
    case '\n':
    case '\r': return Space | Special;
    case '"':
    case ';':
    case '=':
    case '\\': return Special;
    default: return 0;
    }
}

// A line of the text: where it starts, its length, and its first '=' outside quotes
// (-1 for none).
struct TIniLine
{
    qsizetype Start = 0;
    qsizetype Length = 0;
    qsizetype Equals = -1;
};

// The line that starts at or after pos; false at the end of the text. Leading blanks and
// line breaks are passed over, and so is a line starting with ';'. A line ends at a line
// break or a ';' outside quotes; a line break after '\' or inside quotes goes on with
// the line.
bool NextLine(QByteArrayView data, qsizetype &pos, TIniLine &line)
{
    const qsizetype size = data.size();
    bool inQuotes = false;
    line.Equals = -1;
    line.Start = pos;
    while (line.Start < size && (Traits(data[line.Start]) & Space))
        ++line.Start;
    qsizetype i = line.Start;
    bool ended = false;
    while (i < size && !ended) {
        const char c = data[i++];
        if (!(Traits(c) & Special))
            continue;
        if (c == '=') {
            if (!inQuotes && line.Equals < 0)
                line.Equals = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (i == line.Start + 1) {
                ++line.Start;
            } else if (!inQuotes) {
                --i;
                ended = true;
            }
        } else if (c == '\\') {
            if (i < size) {
                const char escaped = data[i++];
                if (i < size && ((escaped == '\n' && data[i] == '\r') || (escaped == '\r' && data[i] == '\n')))
                    ++i;
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (i == line.Start + 1) { // ';' starting a line: a comment
            while (i < size && data[i] != '\n' && data[i] != '\r')
                ++i;
            while (i < size && (Traits(data[i]) & Space))
                ++i;
            line.Start = i;
        } else if (!inQuotes) { // ';' ending a line
            --i;
            ended = true;
        }
    }
    pos = i;
    line.Length = i - line.Start;
    return line.Length > 0;
}

// '\' is '/', %XX and %UXXXX are characters of that code, the rest is UTF-8.
QString UnescapedKey(QByteArrayView key)
{
    const QString decoded = QString::fromUtf8(key);
    const qsizetype size = decoded.size();
    QString result;
    qsizetype i = 0;
    while (i < size) {
        const QChar c = decoded.at(i);
        if (c == u'\\') {
            result += u'/';
            ++i;
            continue;
        }
        if (c != u'%' || i == size - 1) {
            result += c;
            ++i;
            continue;
        }
        const bool wide = decoded.at(i + 1) == u'U';
        const qsizetype first = i + (wide ? 2 : 1);
        const qsizetype digits = wide ? 4 : 2;
        bool ok = false;
        const ushort code = first + digits <= size ? QStringView(decoded).sliced(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            result += u'%';
            ++i;
            continue;
        }
        result += QChar(code);
        i = first + digits;
    }
    return result;
}

// The key prefix of a section header's name: "" for "General", "Name/" for the others
// ("%General" names a section "General").
QString SectionPrefix(QByteArrayView name)
{
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return QString();
    if (name.compare("%general", Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(name.sliced(1)) + u'/';
    return UnescapedKey(name) + u'/';
}

// The text of each section by its key prefix; a section named more than once has all its
// texts, a line break apart. The text before the first header, byte-order mark and all,
// is the section "".
QMap<QString, QByteArray> SectionTexts(QByteArrayView data)
{
    QMap<QString, QByteArray> sections;
    QString current;
    qsizetype currentStart = 0;
    const auto close = [&](qsizetype end) {
        QByteArray &text = sections[current];
        if (!text.isEmpty())
            text += '\n';
        text += data.sliced(currentStart, end - currentStart);
    };
    qsizetype pos = data.startsWith(Utf8ByteOrderMark) ? Utf8ByteOrderMark.size() : 0;
    TIniLine line;
    while (NextLine(data, pos, line)) {
        const QByteArrayView text = data.sliced(line.Start, line.Length);
        if (!text.startsWith('['))
            continue;
        close(line.Start);
        const qsizetype end = text.indexOf(']');
        current = SectionPrefix(text.first(end < 0 ? text.size() : end).sliced(1).trimmed());
        currentStart = pos;
    }
    close(data.size());
    return sections;
}

// ---------------------------------------------------------------------------
// Values

char16_t EscapedCharacter(char c)
{
    switch (c) {
    case 'a': return '\a';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'v': return '\v';
    case '"':
    case '?':
    case '\'':
    case '\\': return char16_t(c);
    default: return 0;
    }
}

void ChopTrailingSpaces(QString &text, qsizetype limit)
{
    while (text.size() > limit && (text.endsWith(u' ') || text.endsWith(u'\t')))
        text.chop(1);
}

// The strings a written value holds: one string, or a list when a ',' stands outside
// quotes. Blanks around each string are dropped unless quoted; escapes are C's, with
// \x and octal codes of any length; the bytes between are UTF-8.
class TValueReader
{
public:
    explicit TValueReader(QByteArrayView text) : FText(text) {}

    // True for a list, its strings in list; false for one string, in string.
    bool Read(QString &string, QStringList &list)
    {
        SkipSpaces();
        if (ReadStrings() && !FQuoted)
            ChopTrailingSpaces(FString, FChopLimit);
        if (FIsList)
            FList.append(FString);
        string = FString;
        list = FList;
        return FIsList;
    }

private:
    QByteArrayView FText;
    qsizetype FPos = 0;
    QStringDecoder FFromUtf8{QStringDecoder::Utf8};
    QString FString;
    QStringList FList;
    qsizetype FChopLimit = 0;
    bool FIsList = false;
    bool FInQuotes = false;
    bool FQuoted = false;

    bool AtEnd() const { return FPos >= FText.size(); }

    void SkipSpaces()
    {
        while (!AtEnd() && (FText[FPos] == ' ' || FText[FPos] == '\t'))
            ++FPos;
        FChopLimit = FString.size();
    }

    // Reads to the end; false when an escape ends the text, which keeps the blanks before
    // it.
    bool ReadStrings()
    {
        while (!AtEnd()) {
            const char c = FText[FPos];
            if (c == '\\') {
                ++FPos;
                if (!ReadEscape())
                    return false;
            } else if (c == '"') {
                ++FPos;
                FQuoted = true;
                FInQuotes = !FInQuotes;
                if (!FInQuotes)
                    SkipSpaces();
            } else if (c == ',' && !FInQuotes) {
                if (!FQuoted)
                    ChopTrailingSpaces(FString, FChopLimit);
                FIsList = true;
                FList.append(FString);
                FString.clear();
                FQuoted = false;
                ++FPos;
                SkipSpaces();
            } else {
                qsizetype end = FPos + 1;
                while (end < FText.size() && FText[end] != '\\' && FText[end] != '"' && FText[end] != ',')
                    ++end;
                FString += FFromUtf8(FText.sliced(FPos, end - FPos));
                FPos = end;
            }
        }
        return true;
    }

    // The escape after a '\'; false when the text ends within it.
    bool ReadEscape()
    {
        if (AtEnd())
            return false;
        const char code = FText[FPos++];
        if (const char16_t escaped = EscapedCharacter(code)) {
            FString += QChar(escaped);
        } else if (code == 'x') {
            if (AtEnd())
                return false;
            if (IsHexDigit(FText[FPos]))
                return ReadCode(16, 0);
        } else if (IsOctalDigit(code)) {
            return ReadCode(8, char16_t(code - '0'));
        } else if (code == '\n' || code == '\r') {
            // A line break escaped in a line that goes on: "\r\n" and "\n\r" count as one.
            if (!AtEnd() && (FText[FPos] == '\n' || FText[FPos] == '\r') && FText[FPos] != code)
                ++FPos;
        }
        FChopLimit = FString.size();
        return true;
    }

    // The digits of that base that follow, as one character; false at the text's end.
    bool ReadCode(int base, char16_t value)
    {
        while (!AtEnd()) {
            const char c = FText[FPos];
            if (!(base == 16 ? IsHexDigit(c) : IsOctalDigit(c)))
                break;
            value = char16_t(value * base + HexValue(c));
            ++FPos;
        }
        FString += QChar(value);
        FChopLimit = FString.size();
        return !AtEnd();
    }
};

// "@Rect(1 2 3 4)" -> {"1", "2", "3", "4"}: the arguments after the '(' at open.
QStringList SplitArguments(const QString &text, qsizetype open)
{
    QStringList result;
    QString item;
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u')') {
            result.append(item);
        } else if (c == u' ') {
            result.append(item);
            item.clear();
        } else {
            item.append(c);
        }
    }
    return result;
}

QVariant StreamedVariant(const QString &text, qsizetype offset, QDataStream::Version version)
{
    QByteArray bytes = QStringView(text).sliced(offset).toLatin1();
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    stream.setVersion(version);
    QVariant result;
    stream >> result;
    return result;
}

// A string read from the file as the value it stands for: "@ByteArray(...)",
// "@Variant(...)", "@Rect(...)" and the other stored types; "@@" for a text that starts
// with '@'.
QVariant StringToVariant(const QString &s)
{
    if (s.startsWith(u'@') && s.endsWith(u')')) {
        if (s.startsWith(QLatin1String("@ByteArray(")))
            return QVariant(QStringView(s).sliced(11).chopped(1).toLatin1());
        if (s.startsWith(QLatin1String("@String(")))
            return QVariant(QStringView(s).sliced(8).chopped(1).toString());
        if (s.startsWith(QLatin1String("@Variant(")))
            return StreamedVariant(s, 9, QDataStream::Qt_4_0);
        if (s.startsWith(QLatin1String("@DateTime(")))
            return StreamedVariant(s, 10, QDataStream::Qt_5_6);
        if (s.startsWith(QLatin1String("@Rect("))) {
            const QStringList args = SplitArguments(s, 5);
            if (args.size() == 4)
                return QVariant(QRect(args[0].toInt(), args[1].toInt(), args[2].toInt(), args[3].toInt()));
        } else if (s.startsWith(QLatin1String("@Size("))) {
            const QStringList args = SplitArguments(s, 5);
            if (args.size() == 2)
                return QVariant(QSize(args[0].toInt(), args[1].toInt()));
        } else if (s.startsWith(QLatin1String("@Point("))) {
            const QStringList args = SplitArguments(s, 6);
            if (args.size() == 2)
                return QVariant(QPoint(args[0].toInt(), args[1].toInt()));
        } else if (s == QLatin1String("@Invalid()")) {
            return QVariant();
        }
    }
    if (s.startsWith(QLatin1String("@@")))
        return QVariant(s.sliced(1));
    return QVariant(s);
}

// A list of strings: a QStringList, or, when one of them names a stored type, a list of
// the values they stand for.
QVariant StringListToVariant(const QStringList &strings)
{
    QStringList result = strings;
    for (QString &s : result) {
        if (!s.startsWith(u'@'))
            continue;
        if (!s.startsWith(QLatin1String("@@"))) {
            QVariantList values;
            for (const QString &each : strings)
                values.append(StringToVariant(each));
            return values;
        }
        s.remove(0, 1);
    }
    return result;
}

QVariant UnescapedValue(QByteArrayView written)
{
    QString string;
    QStringList list;
    return TValueReader(written).Read(string, list) ? StringListToVariant(list) : StringToVariant(string);
}

// The values of one section's text.
void ReadSectionValues(const QString &prefix, QByteArrayView data, TIniValues &values)
{
    qsizetype pos = 0;
    TIniLine line;
    while (NextLine(data, pos, line)) {
        if (line.Equals < 0)
            continue;
        const QByteArrayView key = data.sliced(line.Start, line.Equals - line.Start).trimmed();
        const QByteArrayView value = data.sliced(line.Equals + 1, line.Start + line.Length - line.Equals - 1);
        values.insert(prefix + UnescapedKey(key), UnescapedValue(value));
    }
}

// ---------------------------------------------------------------------------
// Writing

// '/' is written as '\', letters, digits, '_', '-' and '.' as they are, every other
// character as %XX or %UXXXX.
QByteArray EscapedKey(const QString &key)
{
    QByteArray result;
    for (const QChar qc : key) {
        const char16_t c = qc.unicode();
        if (c == '/') {
            result += '\\';
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
                   || c == '.') {
            result += char(c);
        } else if (c <= 0xFF) {
            result += '%';
            result += HexDigits[c / 16];
            result += HexDigits[c % 16];
        } else {
            result += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                result += HexDigits[(c >> shift) & 0xF];
        }
    }
    return result;
}

// "General" names the keys without section; a section of that name is written "%General".
QByteArray HeaderOfSection(const QString &section)
{
    if (section.isEmpty())
        return "[General]";
    const QByteArray escaped = EscapedKey(section);
    if (escaped.compare("general", Qt::CaseInsensitive) == 0)
        return "[%General]";
    return '[' + escaped + ']';
}

// The text that stands for a value: a string as it is ('@' doubled at its start, wrapped
// in "@String(...)" when it holds a NUL), the stored types as "@Type(...)".
QString VariantToString(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType: return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray: return QLatin1String("@ByteArray(") + QLatin1String(value.toByteArray()) + u')';
    case QMetaType::QKeySequence:
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Float:
    case QMetaType::Double: {
        const QString text = value.toString();
        if (text.contains(QChar::Null))
            return QLatin1String("@String(") + text + u')';
        return text.startsWith(u'@') ? u'@' + text : text;
    }
    case QMetaType::QRect: {
        const QRect r = value.toRect();
        return QString::asprintf("@Rect(%d %d %d %d)", r.x(), r.y(), r.width(), r.height());
    }
    case QMetaType::QSize: return QString::asprintf("@Size(%d %d)", value.toSize().width(), value.toSize().height());
    case QMetaType::QPoint: return QString::asprintf("@Point(%d %d)", value.toPoint().x(), value.toPoint().y());
    default: {
        const bool dateTime = value.typeId() == QMetaType::QDateTime;
        QByteArray bytes;
        {
            QDataStream stream(&bytes, QIODevice::WriteOnly);
            stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            stream << value;
        }
        return QLatin1String(dateTime ? "@DateTime(" : "@Variant(") + QLatin1String(bytes) + u')';
    }
    }
}

// A string as the file writes it: C escapes for control characters, UTF-8 for the rest
// (but for the bytes of a stored type, written as \x codes above 0x7E), in quotes when
// it holds ';', ',' or '=' or starts or ends with a blank.
void AppendEscapedString(const QString &text, QByteArray &result)
{
    const bool utf8 = !(text.startsWith(QLatin1String("@ByteArray(")) || text.startsWith(QLatin1String("@Variant("))
                        || text.startsWith(QLatin1String("@DateTime(")));
    const qsizetype start = result.size();
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == ';' || c == ',' || c == '=')
            needsQuotes = true;
        if (escapeNextIfDigit && IsHexDigit(c)) {
            result += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeNextIfDigit = false;
        switch (c) {
        case '\0':
            result += "\\0";
            escapeNextIfDigit = true;
            break;
        case '\a': result += "\\a"; break;
        case '\b': result += "\\b"; break;
        case '\f': result += "\\f"; break;
        case '\n': result += "\\n"; break;
        case '\r': result += "\\r"; break;
        case '\t': result += "\\t"; break;
        case '\v': result += "\\v"; break;
        case '"':
        case '\\':
            result += '\\';
            result += char(c);
            break;
        default:
            if (c <= 0x1F || (c >= 0x7F && !utf8)) {
                result += "\\x" + QByteArray::number(c, 16);
                escapeNextIfDigit = true;
            } else if (utf8) {
                // Stateful: a character beyond U+FFFF is written whole from its two halves.
                result += QByteArray(toUtf8(QStringView(&qc, 1)));
            } else {
                result += char(c);
            }
        }
    }
    if (needsQuotes || (start < result.size() && (result.at(start) == ' ' || result.endsWith(' ')))) {
        result.insert(start, '"');
        result += '"';
    }
}

QByteArray EscapedValue(const QVariant &value)
{
    QByteArray result;
    const bool isList = value.typeId() == QMetaType::QStringList
                        || (value.typeId() == QMetaType::QVariantList && value.toList().size() != 1);
    if (!isList) {
        AppendEscapedString(VariantToString(value), result);
        return result;
    }
    const QVariantList items = value.toList();
    if (items.isEmpty())
        return "@Invalid()";
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            result += ", ";
        AppendEscapedString(VariantToString(items[i]), result);
    }
    return result;
}

} // namespace

TIniValues ReadIniValues(QByteArrayView text)
{
    TIniValues values;
    const QMap<QString, QByteArray> sections = SectionTexts(text);
    for (auto it = sections.constBegin(); it != sections.constEnd(); ++it)
        ReadSectionValues(it.key(), it.value(), values);
    return values;
}

QByteArray IniText(const TIniValues &values)
{
    QMap<QString, TIniValues> sections;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const qsizetype slash = it.key().indexOf(u'/');
        sections[slash < 0 ? QString() : it.key().left(slash)].insert(slash < 0 ? it.key() : it.key().mid(slash + 1),
                                                                      it.value());
    }
    QByteArray text;
    for (auto section = sections.constBegin(); section != sections.constEnd(); ++section) {
        if (!text.isEmpty())
            text += '\n';
        text += HeaderOfSection(section.key()) + '\n';
        for (auto it = section->constBegin(); it != section->constEnd(); ++it)
            text += EscapedKey(it.key()) + '=' + EscapedValue(it.value()) + '\n';
    }
    return text;
}
