#include "core/support/RegisterBase.h"

#include "tests/platform/win/system/RegistryStoreFixture.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>

#include <gtest/gtest.h>

namespace {

const QString Base = "\\Software\\Morvik\\";

using RegisterBaseTest = RegistryStoreTest;
using ZerTest::ReadWholeFile;

} // namespace

TEST_F(RegisterBaseTest, StoreIsOneIniFileInTheConfigFolder)
{
    EXPECT_EQ(TRegistry::StoreFileName(), ZerTest::HomeFolder() + "/config/Morvik/Registry.ini");
}

TEST_F(RegisterBaseTest, FreshKeyOpensEmpty)
{
    TRegisterBase reg("Lumero\\Viewer", true, Base);
    EXPECT_EQ(reg.Path(), "\\Software\\Morvik\\Lumero\\Viewer");
    EXPECT_TRUE(reg.Opened());
    EXPECT_TRUE(reg.IsEmpty());
    EXPECT_FALSE(reg.HasValue("InstallDir"));
    EXPECT_EQ(reg.GetValue("InstallDir"), "");
    EXPECT_FALSE(reg.HasCurrentKey());
}

TEST_F(RegisterBaseTest, ValuesRoundTripThroughTheStore)
{
    const QString texts[] = {"English (US)", QString::fromUtf8("Norsk (Bokmål)"), "Morvik, Inc.", " padded ",
                             "@at", "a=b;c", "/usr/lib/zer", "C:\\Program Files\\ZER", "0"};
    {
        TRegisterBase reg("Lumero\\Viewer", true, Base);
        for (int i = 0; i < int(std::size(texts)); ++i)
            reg.SetValue(QString("V%1").arg(i), texts[i]);
        EXPECT_EQ(reg.GetValue("V1"), texts[1]);
        EXPECT_FALSE(reg.HasCurrentKey());
    }
    EXPECT_EQ(Stored("Software/Morvik/Lumero/Viewer/V0").toString(), "English (US)");
    TRegisterBase again("Lumero\\Viewer", false, Base);
    EXPECT_TRUE(again.Opened());
    EXPECT_FALSE(again.IsEmpty());
    for (int i = 0; i < int(std::size(texts)); ++i)
        EXPECT_EQ(again.GetValue(QString("V%1").arg(i)), texts[i]) << i;
}

TEST_F(RegisterBaseTest, AValueTheStoreHoldsIsNotWrittenAgain)
{
    TRegisterBase reg("Lumero\\Viewer", true, Base);
    reg.SetValue("InstallDir", "/usr/lib/zer/Viewer");
    const QDateTime old = QDateTime::currentDateTime().addDays(-1);
    {
        QFile store(TRegistry::StoreFileName());
        store.open(QIODevice::ReadWrite);
        store.setFileTime(old, QFileDevice::FileModificationTime);
    }
    reg.SetValue("InstallDir", "/usr/lib/zer/Viewer");
    EXPECT_EQ(QFileInfo(TRegistry::StoreFileName()).lastModified(), old);
    reg.SetValue("InstallDir", "/opt/zer/Viewer");
    EXPECT_NE(QFileInfo(TRegistry::StoreFileName()).lastModified(), old);
    EXPECT_EQ(Stored("Software/Morvik/Lumero/Viewer/InstallDir").toString(), "/opt/zer/Viewer");
}

TEST_F(RegisterBaseTest, NamesIgnoreCase)
{
    TRegisterBase reg("Lumero\\Viewer", true, Base);
    reg.SetValue("Language", "Dansk");
    EXPECT_TRUE(reg.HasValue("LANGUAGE"));
    EXPECT_EQ(reg.GetValue("language"), "Dansk");
    reg.SetValue("LANGUAGE", "Suomi");
    EXPECT_EQ(reg.GetValue("Language"), "Suomi");
}

TEST_F(RegisterBaseTest, EmptyValueLeavesTheCacheUntilReloaded)
{
    TRegisterBase reg("Lumero\\Viewer", true, Base);
    reg.SetValue("Company", "Morvik");
    reg.SetValue("Company", "");
    EXPECT_FALSE(reg.HasValue("Company"));
    EXPECT_EQ(Stored("Software/Morvik/Lumero/Viewer/Company").toString(), "");

    TRegisterBase reloaded("Lumero\\Viewer", false, Base);
    EXPECT_TRUE(reloaded.HasValue("Company"));
    EXPECT_EQ(reloaded.GetValue("Company"), "");
}

TEST_F(RegisterBaseTest, KeysOfOtherProgramsStayApart)
{
    TRegisterBase viewer("Lumero\\Viewer", true, Base);
    TRegisterBase converter("Lumero\\Recaster", true, Base);
    viewer.SetValue("InstallDir", "/opt/viewer");
    converter.SetValue("InstallDir", "/opt/recaster");
    EXPECT_EQ(TRegisterBase("Lumero\\Viewer", false, Base).GetValue("InstallDir"), "/opt/viewer");
    EXPECT_EQ(TRegisterBase("Lumero\\Recaster", false, Base).GetValue("InstallDir"), "/opt/recaster");
    EXPECT_EQ(TRegisterBase("Lumero\\ZER-Program\\2", false, Base).GetValue("InstallDir"), "");
}

TEST_F(RegisterBaseTest, ValuesThatAreNotStringsReadAsEmpty)
{
    WriteStore("[Software/Morvik/Lumero/Viewer]\n"
               "Language=Svenska\n"
               "List=a, b\n"
               "Bytes=@ByteArray(xyz)\n"
               "Point=@Point(1 2)\n");
    TRegisterBase reg("Lumero\\Viewer", false, Base);
    EXPECT_TRUE(reg.Opened());
    EXPECT_EQ(reg.GetValue("Language"), "Svenska");
    for (const char *name : {"List", "Bytes", "Point"}) {
        EXPECT_TRUE(reg.HasValue(name)) << name;
        EXPECT_EQ(reg.GetValue(name), "") << name;
    }
    reg.SetValue("List", "c, d");
    EXPECT_EQ(TRegisterBase("Lumero\\Viewer", false, Base).GetValue("List"), "c, d");
}

TEST_F(RegisterBaseTest, UnreadableStoreLeavesTheKeyClosed)
{
    // A folder in the store's place cannot be read, by any user.
    QDir().mkpath(TRegistry::StoreFileName());
    TRegisterBase reg("Lumero\\Viewer", true, Base);
    QDir().rmdir(TRegistry::StoreFileName());
    EXPECT_FALSE(reg.Opened());
    EXPECT_FALSE(reg.HasValue("Language"));
}

TEST_F(RegisterBaseTest, FailedWriteRaisesAndKeepsTheCacheAndTheStore)
{
    TRegisterBase reg("Lumero\\Viewer", true, Base);
    reg.SetValue("Language", "Dansk");
    const QByteArray stored = ReadWholeFile(TRegistry::StoreFileName());
    {
        ZerTest::FileSizeLimitScope diskFull(stored.size());
        EXPECT_THROW(reg.SetValue("Language", "Suomi, a language with a longer name"), ERegistryException);
    }
    EXPECT_EQ(reg.GetValue("Language"), "Dansk");
    EXPECT_FALSE(reg.HasCurrentKey());
    EXPECT_EQ(ReadWholeFile(TRegistry::StoreFileName()), stored);
}
