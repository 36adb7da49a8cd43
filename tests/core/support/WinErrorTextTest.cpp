#include "core/support/WinErrorText.h"

#include "core/support/BaseTranslatorUnit.h"
#include "core/support/Translate.h"
#include "tests/core/support/LanguageTestSupport.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// With the base table in place as the start-up installs it; without it every text is
// its key.
class WinErrorTextTest : public ProcessFormatsTest
{
protected:
    QObject Owner;
    TBaseTranslator *Base = nullptr;

    void InstallBase()
    {
        Base = new TBaseTranslator(&Owner);
        SetSharedTranslator(TTextLevel::Base, Base);
    }

    ~WinErrorTextTest() override { SetSharedTranslator(TTextLevel::Base, nullptr); }
};

} // namespace

TEST_F(WinErrorTextTest, EnglishTexts)
{
    InstallBase();
    const struct { quint32 code; const char *text; } cases[] = {
        {1, "Incorrect function"},
        {2, "The system cannot find the file specified"},
        {3, "The system cannot find the path specified"},
        {5, "Access is denied"},
        {17, "The system cannot move the file to a different disk drive"},
        {32, "The process cannot access the file because it is being used by another process"},
        {39, "The disk is full"},
        {80, "The file exists"},
        {81, "The directory or file cannot be created"},
        {112, "There is not enough space on the disk"},
        {123, "The filename, directory name, or volume label syntax is incorrect"},
        {183, "Cannot create a file when that file already exists"},
        {206, "The filename or extension is too long"},
        {267, "The directory name is invalid"},
        {0, ""},
        {7, "I/O-error no. 7"},
        {82, "I/O-error no. 82"},
        {65535, "I/O-error no. 65535"},
        {65536 + 5, "I/O-error no. 65541"},
        {0x20000005, "I/O-error no. 536870917"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WinErrorText(c.code), c.text) << c.code;
}

TEST_F(WinErrorTextTest, EveryTableCodeHasItsOwnText)
{
    InstallBase();
    const quint32 codes[] = {1, 2, 3, 4, 5, 6, 15, 16, 17, 18, 19, 20, 21, 22, 26, 29, 30, 31, 32,
                             33, 36, 38, 39, 80, 81, 108, 110, 111, 112, 123, 183, 206, 267};
    QSet<QString> texts;
    for (quint32 code : codes) {
        const QString text = WinErrorText(code);
        EXPECT_FALSE(text.startsWith("WinError") || text.startsWith("I/O") || text.contains("Translation error"))
            << code << " " << text.toStdString();
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), int(std::size(codes)));
}

TEST_F(WinErrorTextTest, NorwegianTexts)
{
    InstallBase();
    Base->SetLanguageType(ltNorskBM);
    EXPECT_EQ(WinErrorText(5), "Ingen tilgang");
    EXPECT_EQ(WinErrorText(39), "Disken er full");
    EXPECT_EQ(WinErrorText(7), "I/O-feil nr. 7");
}

TEST_F(WinErrorTextTest, KeysBeforeTheBaseTableExists)
{
    EXPECT_EQ(WinErrorText(5), "WinError5");
    EXPECT_EQ(WinErrorText(7), "IOErrorNoFmt");
    EXPECT_EQ(WinErrorText(0), "");
}
