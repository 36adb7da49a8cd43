#include "platform/win/system/IniText.h"

#include <QList>
#include <QStringDecoder>

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

bool IsHexDigit(char16_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int HexValue(char c)
{
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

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

QString UnescapedKey(const QByteArray &key)
{
    QString result;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const char c = key.at(i);
        if (c == '\\') {
            result += QLatin1Char('/');
        } else if (c == '%' && i + 2 < key.size() && IsHexDigit(key.at(i + 1)) && IsHexDigit(key.at(i + 2))) {
            result += QChar(HexValue(key.at(i + 1)) * 16 + HexValue(key.at(i + 2)));
            i += 2;
        } else if (c == '%' && i + 5 < key.size() && key.at(i + 1) == 'U') {
            bool ok = false;
            const ushort code = key.mid(i + 2, 4).toUShort(&ok, 16);
            if (!ok) {
                result += QLatin1Char(c);
                continue;
            }
            result += QChar(code);
            i += 5;
        } else {
            result += QLatin1Char(c);
        }
    }
    return result;
}

// "General" names the keys without section; a section of that name is written "%General".
QString SectionOfHeader(const QByteArray &header)
{
    if (header.compare("general", Qt::CaseInsensitive) == 0)
        return QString();
    if (header.compare("%general", Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(header.mid(1));
    return UnescapedKey(header);
}

QByteArray HeaderOfSection(const QString &section)
{
    if (section.isEmpty())
        return "[General]";
    const QByteArray escaped = EscapedKey(section);
    if (escaped.compare("general", Qt::CaseInsensitive) == 0)
        return "[%General]";
    return '[' + escaped + ']';
}

void ChopTrailingSpaces(QString &text, qsizetype limit)
{
    while (text.size() > limit && (text.endsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char('\t'))))
        text.chop(1);
}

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

// The number of the digits of that base at the position, read on while they last.
char16_t ReadDigits(const QByteArray &text, qsizetype &i, int base, char16_t value)
{
    while (i < text.size()) {
        const char c = text.at(i);
        const bool digit = base == 16 ? IsHexDigit(c) : (c >= '0' && c <= '7');
        if (!digit)
            break;
        value = char16_t(value * base + (base == 16 ? HexValue(c) : c - '0'));
        ++i;
    }
    return value;
}

} // namespace

bool ReadIniValues(const QByteArray &text, QMap<QString, QByteArray> &values)
{
    values.clear();
    bool whole = true;
    QString prefix;
    QByteArray lines = text;
    lines.replace('\r', '\n');
    for (QByteArray line : lines.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[')) {
            const qsizetype end = line.indexOf(']');
            whole = whole && end >= 0;
            const QString section = SectionOfHeader(line.mid(1, end < 0 ? -1 : end - 1));
            prefix = section.isEmpty() ? QString() : section + QLatin1Char('/');
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (equals < 0) {
            whole = false;
            continue;
        }
        values.insert(prefix + UnescapedKey(line.left(equals).trimmed()), line.mid(equals + 1).trimmed());
    }
    return whole;
}

QByteArray IniText(const QMap<QString, QByteArray> &values)
{
    QMap<QString, QMap<QString, QByteArray>> sections;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        sections[slash < 0 ? QString() : it.key().left(slash)].insert(slash < 0 ? it.key() : it.key().mid(slash + 1),
                                                                      it.value());
    }
    QByteArray text;
    for (auto section = sections.constBegin(); section != sections.constEnd(); ++section) {
        if (!text.isEmpty())
            text += '\n';
        text += HeaderOfSection(section.key()) + '\n';
        for (auto it = section->constBegin(); it != section->constEnd(); ++it)
            text += EscapedKey(it.key()) + '=' + it.value() + '\n';
    }
    return text;
}

QByteArray IniEscapedString(const QString &value)
{
    // A text that starts with '@' would read as a stored type: its '@' is doubled.
    const QString text = value.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + value : value;
    QByteArray result;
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
            if (c <= 0x1F) {
                result += "\\x" + QByteArray::number(c, 16);
                escapeNextIfDigit = true;
            } else {
                result += QString(qc).toUtf8();
            }
        }
    }
    if (needsQuotes || result.startsWith(' ') || result.endsWith(' '))
        result = '"' + result + '"';
    return result;
}

bool IniUnescapedString(const QByteArray &written, QString &value)
{
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    QString text;
    bool quoted = false;
    bool inQuotes = false;
    bool isList = false;
    qsizetype chopLimit = 0;
    qsizetype i = 0;
    const auto skipSpaces = [&] {
        while (i < written.size() && (written.at(i) == ' ' || written.at(i) == '\t'))
            ++i;
        chopLimit = text.size();
    };
    skipSpaces();
    while (i < written.size()) {
        const char c = written.at(i);
        if (c == '\\') {
            if (++i >= written.size())
                break;
            const char code = written.at(i++);
            if (const char16_t escaped = EscapedCharacter(code)) {
                text += QChar(escaped);
            } else if (code == 'x') {
                text += QChar(ReadDigits(written, i, 16, 0));
            } else if (code >= '0' && code <= '7') {
                text += QChar(ReadDigits(written, i, 8, char16_t(code - '0')));
            }
            chopLimit = text.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes)
                skipSpaces();
        } else if (c == ',' && !inQuotes) {
            // A list: QSettings reads a value of another type than a string.
            isList = true;
            break;
        } else {
            qsizetype end = i + 1;
            while (end < written.size() && written.at(end) != '\\' && written.at(end) != '"' && written.at(end) != ',')
                ++end;
            text += fromUtf8(written.mid(i, end - i));
            i = end;
        }
    }
    if (isList)
        return false;
    if (!quoted)
        ChopTrailingSpaces(text, chopLimit);
    // A text that starts with '@' names a stored type, except "@@" for a text starting with '@'.
    if (text.startsWith(QLatin1String("@@"))) {
        text.remove(0, 1);
    } else if (text.startsWith(QLatin1String("@String(")) && text.endsWith(QLatin1Char(')'))) {
        text = text.mid(8, text.size() - 9);
    } else if (text.startsWith(QLatin1Char('@')) && text.endsWith(QLatin1Char(')'))) {
        for (const char *type : {"@ByteArray(", "@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point(", "@Invalid("})
            if (text.startsWith(QLatin1String(type)))
                return false;
    }
    value = text;
    return true;
}
