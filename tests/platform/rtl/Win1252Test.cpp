#include "platform/rtl/Win1252.h"

#include <gtest/gtest.h>

TEST(Win1252, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = FromWin1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ToWin1252(text), all);
}

// The bytes 80 to 9F are not Latin-1: each is found wherever it stands in a longer text,
// and the bytes around that range are taken as they are.
TEST(Win1252, TheHighControlRangeIsConvertedAtEveryPlace)
{
    const unsigned char bytes[] = {0x80, 0x8D, 0x9F, 0x7F, 0xA0, 0xC0, 0xE0, 0xFF};
    for (const unsigned char byte : bytes)
        for (int at = 0; at < 20; ++at) {
            QByteArray text(20, 'a');
            text[at] = static_cast<char>(byte);
            QString expected(20, QChar('a'));
            expected[at] = Win1252ToChar(byte);
            EXPECT_EQ(FromWin1252(text), expected) << int(byte) << " at " << at;
        }
}

TEST(Win1252, CharactersOfTheCodePage)
{
    struct Case { char16_t unicode; unsigned char byte; };
    const Case cases[] = {
        {u'A', 0x41}, {0x20AC, 0x80}, {0x2013, 0x96}, {0x00A4, 0xA4},
        {0x00F7, 0xF7}, {0x00F8, 0xF8}, {0x00AD, 0xAD}, {0x0178, 0x9F},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CharToWin1252(QChar(c.unicode)), c.byte) << int(c.unicode);
        EXPECT_EQ(Win1252ToChar(c.byte), QChar(c.unicode)) << int(c.byte);
    }
}

TEST(Win1252, CharactersOutsideBecomeQuestionMarks)
{
    EXPECT_EQ(ToWin1252(QString::fromUtf8("a\u0394b\u4E2D")), QByteArray("a?b?"));
    EXPECT_EQ(ToWin1252(QString::fromUtf8("x\U0001F600y")), QByteArray("x?y"));
    EXPECT_FALSE(IsWin1252Char(QChar(0x0394)));
}

// What a field may not take: named once each, an emoji whole, a lone surrogate too.
TEST(Win1252, TheCharactersTheCodePageLacksAreNamedAndLeftOut)
{
    const struct
    {
        QString Text;
        QStringList Lacking;
        QString Kept;
    } cases[] = {
        {QString::fromUtf8("Bjørn-€–Ÿ"), {}, QString::fromUtf8("Bjørn-€–Ÿ")},
        {QString::fromUtf8("Bjørn-Ω-😀-Ω"), {QString::fromUtf8("Ω"), QString::fromUtf8("😀")}, QString::fromUtf8("Bjørn---")},
        {QString(QChar(0xD83D)) + "a", {QString(QChar(0xD83D))}, "a"},
        {"", {}, ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(NonWin1252Chars(c.Text), c.Lacking) << c.Text.toStdString();
        EXPECT_EQ(Win1252CharsOnly(c.Text), c.Kept) << c.Text.toStdString();
    }
}
