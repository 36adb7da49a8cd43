#include "core/support/WinErrorText.h"

#include "core/support/BaseTranslatorUnit.h"
#include "core/support/Translate.h"
#include "platform/rtl/SysErrors.h"
#include "tests/core/support/LanguageTestSupport.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

#include <sys/stat.h>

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
    const quint32 codes[] = {1,  2,  3,  4,  5,  6,  15, 16, 17,  18,  19,  20,  21,  22,  26,  29,  30,
                             31, 32, 33, 36, 38, 39, 80, 81, 108, 110, 111, 112, 123, 183, 206, 267, 1921};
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

// The reason of a failed file operation comes from the programs' own table in the
// user's language, never in the system's English (or Qt's Nynorsk for Norsk): a full
// disk reads the same whichever command met it.
TEST_F(WinErrorTextTest, TheReasonOfAFailedFileOperationIsInTheUsersLanguage)
{
    InstallBase();
    QTemporaryDir folder;
    const struct
    {
        int error;
        const char *english;
        const char *norwegian;
    } cases[] = {
        {ENOSPC, "There is not enough space on the disk", "Det er ikke nok ledig plass på disken"},
        {EDQUOT, "There is not enough space on the disk", "Det er ikke nok ledig plass på disken"},
        {EFBIG, "There is not enough space on the disk", "Det er ikke nok ledig plass på disken"},
        {EACCES, "Access is denied", "Ingen tilgang"},
        {EPERM, "Access is denied", "Ingen tilgang"},
        {EISDIR, "Access is denied", "Ingen tilgang"},
        {EOPNOTSUPP, "Access is denied", "Ingen tilgang"},
        {EROFS, "The media is write protected", "Mediet er skrivebeskyttet"},
        {ENOENT, "The system cannot find the file specified", "Systemet finner ikke den angitte filen"},
        {ENOTDIR, "The system cannot find the path specified", "Systemet finner ikke den angitte banen"},
        {EEXIST, "The file exists", "Filen finnes allerede"},
        {EIO, "A device attached to the system is not functioning",
         "En enhet som er koblet til systemet, fungerer ikke"},
        {ENAMETOOLONG, "The filename or extension is too long", "Filnavnet eller filtypen er for lang"},
        {ELOOP, "The name of the file cannot be resolved by the system", "Systemet kan ikke løse opp navnet på filen"},
        {EBUSY, "The process cannot access the file because it is being used by another process",
         "Prosessen får ikke tilgang til filen fordi den brukes av en annen prosess"},
        {ETXTBSY, "The process cannot access the file because it is being used by another process",
         "Prosessen får ikke tilgang til filen fordi den brukes av en annen prosess"},
        // An error without a Windows code is named by its own number.
        {EPIPE, "I/O-error no. 32", "I/O-feil nr. 32"},
        {0, "", ""},
    };
    for (const auto &c : cases) {
        Base->SetLanguageType(ltEnglishUS);
        EXPECT_EQ(SysErrorText(c.error), c.english) << c.error;
        EXPECT_EQ(SysErrorText(c.error, QString(), ltNorskBM), QString::fromUtf8(c.norwegian)) << c.error;
        Base->SetLanguageType(ltNorskBM);
        EXPECT_EQ(SysErrorText(c.error), QString::fromUtf8(c.norwegian)) << c.error;
        EXPECT_EQ(SysErrorText(c.error, QString(), ltEnglishUS), c.english) << c.error;
    }
    // A file missing from a folder that is missing too is a path not found.
    EXPECT_EQ(SysErrorText(ENOENT, folder.filePath("none/P-1.zer")), "Systemet finner ikke den angitte banen");
    // A save refuses a pipe or a device in the file's place: the name is no regular file.
    const QString pipe = folder.filePath("pipe.zer");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    EXPECT_EQ(SysErrorText(EOPNOTSUPP, pipe),
              QString::fromUtf8("Navnet er ikke en vanlig fil, men et rør, en enhet eller en socket"));
    EXPECT_EQ(SysErrorText(EOPNOTSUPP, "/dev/null", ltEnglishUS),
              "The name is not a regular file but a pipe, a device or a socket");
}

// Before the program has made its base table the reason is in the system's words, not a
// key of the table; a message in a language can be made then all the same.
TEST_F(WinErrorTextTest, ReasonsBeforeTheBaseTableExists)
{
    EXPECT_EQ(SysErrorText(ENOSPC), qt_error_string(ENOSPC));
    EXPECT_EQ(SysErrorText(0), "");
    EXPECT_EQ(SysErrorText(ENOSPC, QString(), ltNorskBM), "Det er ikke nok ledig plass på disken");
}

// The program body points the platform's reasons (of the atomic saves, the string lists,
// the settings store) at the table.
TEST_F(WinErrorTextTest, ThePlatformsReasonsComeFromTheTableOnceInstalled)
{
    InstallBase();
    Base->SetLanguageType(ltNorskBM);
    EXPECT_EQ(SysErrorMessage(ENOSPC), qt_error_string(ENOSPC));
    InstallSysErrorTexts();
    EXPECT_EQ(SysErrorMessage(ENOSPC), "Det er ikke nok ledig plass på disken");
    SetSysErrorMessageFunction({});
    EXPECT_EQ(SysErrorMessage(ENOSPC), qt_error_string(ENOSPC));
}
