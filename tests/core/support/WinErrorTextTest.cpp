#include "core/support/WinErrorText.h"

#include "core/support/Translate.h"
#include "platform/rtl/Format.h"

#include <gtest/gtest.h>

namespace {

QString BaseText(const QString &key)
{
    return Translate(TTextLevel::Base, key);
}

// The English (US) texts, checked once the base table is there (before, every text is
// its key).
void ExpectEnglishWhenTranslated(const QString &key, const QString &english)
{
    if (BaseText(key) != key) {
        EXPECT_EQ(BaseText(key), english) << key.toStdString();
    }
}

} // namespace

TEST(WinErrorText, TableCodesUseTheirOwnText)
{
    const quint32 codes[] = {1, 2, 3, 4, 5, 6, 15, 16, 17, 18, 19, 20, 21, 22, 26, 29, 30, 31, 32,
                             33, 36, 38, 39, 80, 81, 108, 110, 111, 112, 123, 183, 206, 267};
    for (quint32 code : codes)
        EXPECT_EQ(WinErrorText(code), BaseText(QStringLiteral("WinError%1").arg(code))) << code;
    ExpectEnglishWhenTranslated("WinError5", "Access is denied");
    ExpectEnglishWhenTranslated("WinError2", "The system cannot find the file specified");
    ExpectEnglishWhenTranslated("WinError112", "There is not enough space on the disk");
    ExpectEnglishWhenTranslated("WinError267", "The directory name is invalid");
}

TEST(WinErrorText, OtherCodesGiveTheIOErrorNumber)
{
    const quint32 codes[] = {7, 14, 23, 27, 34, 37, 40, 79, 82, 113, 184, 65535, 65536 + 5, 0x20000005};
    for (quint32 code : codes) {
        EXPECT_EQ(WinErrorText(code), Format(BaseText("IOErrorNoFmt"), {static_cast<qint64>(code)})) << code;
    }
    ExpectEnglishWhenTranslated("IOErrorNoFmt", "I/O-error no. %d");
    if (BaseText("IOErrorNoFmt") != "IOErrorNoFmt") {
        EXPECT_EQ(WinErrorText(7), "I/O-error no. 7");
        EXPECT_EQ(WinErrorText(65541), "I/O-error no. 65541");
    }
}

TEST(WinErrorText, ZeroIsEmpty)
{
    EXPECT_EQ(WinErrorText(0), "");
}
