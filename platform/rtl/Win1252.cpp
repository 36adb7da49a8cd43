#include "platform/rtl/Win1252.h"

#include <QtEndian>

#include <array>
#include <unordered_map>

namespace {

// Bytes 80 to 9F; every other byte is the character of the same number.
constexpr std::array<char16_t, 32> HighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

const std::unordered_map<char16_t, unsigned char> &ReverseOfHighRange()
{
    static const std::unordered_map<char16_t, unsigned char> reverse = [] {
        std::unordered_map<char16_t, unsigned char> map;
        for (int i = 0; i < 32; ++i)
            map[HighControlRange[i]] = static_cast<unsigned char>(0x80 + i);
        return map;
    }();
    return reverse;
}

} // namespace

namespace {

char16_t CharOfByte(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? HighControlRange[byte - 0x80] : char16_t(byte);
}

} // namespace

QChar Win1252ToChar(unsigned char byte)
{
    return QChar(CharOfByte(byte));
}

bool IsWin1252Char(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return true;
    return ReverseOfHighRange().count(u) != 0;
}

namespace {

// Calls `visit` with each character of the text, a surrogate pair as one, and whether
// the code page holds it.
template <typename Visit> void ForEachCharacter(QStringView text, Visit visit)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QStringView character = text.mid(i, pair ? 2 : 1);
        visit(character, !pair && IsWin1252Char(text[i]));
        if (pair)
            ++i;
    }
}

} // namespace

QStringList NonWin1252Chars(QStringView text)
{
    QStringList lacking;
    ForEachCharacter(text, [&lacking](QStringView character, bool held) {
        if (!held && !lacking.contains(character))
            lacking << character.toString();
    });
    return lacking;
}

QString Win1252CharsOnly(QStringView text)
{
    QString kept;
    kept.reserve(text.size());
    ForEachCharacter(text, [&kept](QStringView character, bool held) {
        if (held)
            kept += character;
    });
    return kept;
}

unsigned char CharToWin1252(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<unsigned char>(u);
    const auto found = ReverseOfHighRange().find(u);
    return found == ReverseOfHighRange().end() ? '?' : found->second;
}

QByteArray ToWin1252(const QString &text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    bytes.truncate(ToWin1252(text, bytes.data()));
    return bytes;
}

qsizetype ToWin1252(QStringView text, char *out)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate pair is one character outside the code page: one "?".
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        out[count++] = static_cast<char>(CharToWin1252(c));
    }
    return count;
}

QString FromWin1252(const QByteArray &bytes)
{
    return FromWin1252(bytes.constData(), bytes.size());
}

namespace {

bool IsHighControlByte(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0;
}

// Whether one of the bytes lies in 80 to 9F, tested eight bytes at a time: a byte's
// bit 7 survives where it is set and its bits 6 and 5 are clear.
bool HasHighControlByte(const char *bytes, qsizetype count)
{
    constexpr quint64 Bit7 = 0x8080808080808080ULL;
    constexpr quint64 Bits65 = 0x6060606060606060ULL;
    qsizetype i = 0;
    for (; i + 8 <= count; i += 8) {
        const quint64 word = qFromUnaligned<quint64>(bytes + i);
        if (word & ~((word & Bits65) + Bits65) & Bit7)
            return true;
    }
    for (; i < count; ++i)
        if (IsHighControlByte(static_cast<unsigned char>(bytes[i])))
            return true;
    return false;
}

} // namespace

// Latin-1 but for the bytes 80 to 9F, which few texts hold.
QString FromWin1252(const char *bytes, qsizetype count)
{
    if (count <= 0)
        return QStringLiteral("");
    QString text = QString::fromLatin1(bytes, count);
    if (!HasHighControlByte(bytes, count))
        return text;
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0; i < count; ++i)
        out[i] = CharOfByte(static_cast<unsigned char>(bytes[i]));
    return text;
}
