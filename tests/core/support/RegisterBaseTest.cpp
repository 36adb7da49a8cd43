/*
 * Tests TRegisterBase and TRegistry, which keep keys and string values in one INI-format store
 * file read and written through QSettings. A TRegisterBase joins the base and a relative path into
 * a key, reads its values and writes each change to the store at once. The tests cover round
 * trips, names that ignore case, and keys of different programs kept apart. They also cover writes
 * that keep values another program saved after a key was opened, stores that cannot be read being
 * moved aside, and failed writes that leave the cache and the file as they were. The
 * RegistryStoreTest fixture gives Stored and WriteStore to read and seed the file directly.
 */
#include "core/support/RegisterBase.h"

#include "tests/platform/win/system/RegistryStoreFixture.h"
#include "tests/support/SmallDisk.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// The base ends in a backslash, so the relative key path joins it directly; in the store the
// backslashes appear as slashes, as the Stored paths show.
const QString Base = "\\Software\\Morvik\\";

using RegisterBaseTest = RegistryStoreTest;
using ZerTest::ReadWholeFile;

} // namespace

TEST_F(RegisterBaseTest, StoreIsOneIniFileInTheConfigFolder)
{
    // The store is one file under the test home folder, so every test here works on that single
    // file.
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
    // HasCurrentKey is false right after opening, and later tests show it false after writes too.
    EXPECT_FALSE(reg.HasCurrentKey());
}

TEST_F(RegisterBaseTest, ValuesRoundTripThroughTheStore)
{
    // The texts include what the INI format has to quote or escape: commas, a leading '@', '=' and
    // ';', backslashes, non-ASCII letters, padding blanks, and a lone "0".
    const QString texts[] = {"English (US)", QString::fromUtf8("Norsk (Bokmål)"), "Morvik, Inc.", " padded ",
                             "@at", "a=b;c", "/usr/lib/zer", "C:\\Program Files\\ZER", "0"};
    {
        TRegisterBase reg("Lumero\\Viewer", true, Base);
        for (int i = 0; i < int(std::size(texts)); ++i)
            reg.SetValue(QString("V%1").arg(i), texts[i]);
        EXPECT_EQ(reg.GetValue("V1"), texts[1]);
        EXPECT_FALSE(reg.HasCurrentKey());
    }
    // After the first key goes out of scope, the value is in the file under the slash-separated
    // path, and a key opened later reads every text back unchanged.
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
    // The store's modification time is set a day back: writing the same value again must leave it
    // as it is, while a different value must change it.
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
    // Names match ignoring case, so a value written under LANGUAGE is read back under Language.
    EXPECT_TRUE(reg.HasValue("LANGUAGE"));
    EXPECT_EQ(reg.GetValue("language"), "Dansk");
    reg.SetValue("LANGUAGE", "Suomi");
    EXPECT_EQ(reg.GetValue("Language"), "Suomi");
}

TEST_F(RegisterBaseTest, EmptyValueLeavesTheCacheUntilReloaded)
{
    TRegisterBase reg("Lumero\\Viewer", true, Base);
    reg.SetValue("Company", "Morvik");
    // Writing an empty value drops the name from this key's values, yet the store keeps the name
    // with an empty value, so a key opened afresh reports it as present.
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
    // Each key reads only its own section, and a key never written reads as empty.
    EXPECT_EQ(TRegisterBase("Lumero\\Viewer", false, Base).GetValue("InstallDir"), "/opt/viewer");
    EXPECT_EQ(TRegisterBase("Lumero\\Recaster", false, Base).GetValue("InstallDir"), "/opt/recaster");
    EXPECT_EQ(TRegisterBase("Lumero\\ZER-Program\\2", false, Base).GetValue("InstallDir"), "");
}

// Another program writes the store after a key was opened: the key's write reads the
// store again and keeps that program's value.
TEST_F(RegisterBaseTest, AValueAnotherProgramWroteAfterTheKeyWasOpenedSurvivesItsWrite)
{
    // One writer goes through TRegistry, the other replaces the whole file; either way, the later
    // write through the first key must keep the other key's value.
    const struct
    {
        const char *writer;
        void (*write)();
    } writers[] = {
        {"a program of the family",
         [] {
             TRegistry theirs;
             ASSERT_TRUE(theirs.OpenKey(Base + "Lumero\\Recaster", true));
             theirs.WriteString("Language", "Dansk");
         }},
        {"another program", [] { WriteStore("[Software/Morvik/Lumero/Recaster]\nLanguage=Dansk\n"); }},
    };
    for (const auto &[writer, write] : writers) {
        SCOPED_TRACE(writer);
        // Each pass starts without a store, so the first pass's file cannot feed the second.
        QFile::remove(TRegistry::StoreFileName());
        TRegistry mine;
        ASSERT_TRUE(mine.OpenKey(Base + "Lumero\\Viewer", true));
        write();
        mine.WriteString("Language", "Suomi");
        EXPECT_EQ(Stored("Software/Morvik/Lumero/Recaster/Language").toString(), "Dansk");
        EXPECT_EQ(Stored("Software/Morvik/Lumero/Viewer/Language").toString(), "Suomi");
    }
}

TEST_F(RegisterBaseTest, ValuesThatAreNotStringsReadAsEmpty)
{
    // Values that QSettings reads as a list, a byte array or a point are not strings: they count
    // as present but read as empty, and writing a string over one replaces it.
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

// Stores that QSettings reads whole, as editors and other programs leave them: a
// byte-order mark, a line starting with '#', a line without '='. Every value reads as
// QSettings reads it, and a write keeps the values of the other programs.
TEST_F(RegisterBaseTest, StoresWithAByteOrderMarkACommentOrALineWithoutEqualsReadAsQSettingsReadsThem)
{
    const QByteArray values = "[Software/Morvik/Lumero/Viewer]\n"
                              "Language=Svenska\n"
                              "[Software\\Morvik\\Lumero\\Recaster]\n"
                              "InstallDir=/opt/recaster\n";
    const std::pair<const char *, QByteArray> stores[] = {
        {"byte-order mark", "\xEF\xBB\xBF" + values},
        {"'#' line", "# saved by an editor\n" + values + "#Language=Dansk\n"},
        {"line without '='", values + "a line without an equals sign\n"},
    };
    for (const auto &[form, text] : stores) {
        SCOPED_TRACE(form);
        WriteStore(text);
        // None of these forms makes the store count as damaged, and each key reads what QSettings
        // itself reads from the file.
        EXPECT_FALSE(TRegistry::StoreIsDamaged());
        TRegisterBase viewer("Lumero\\Viewer", false, Base);
        ASSERT_TRUE(viewer.Opened());
        EXPECT_EQ(viewer.GetValue("Language"), Stored("Software/Morvik/Lumero/Viewer/Language").toString());
        EXPECT_EQ(viewer.GetValue("Language"), "Svenska");
        EXPECT_EQ(TRegisterBase("Lumero\\Recaster", false, Base).GetValue("InstallDir"), "/opt/recaster");

        viewer.SetValue("Language", "Suomi");
        EXPECT_EQ(Stored("Software/Morvik/Lumero/Viewer/Language").toString(), "Suomi");
        // The other section, written with backslashes in the seeded text, is still read under its
        // slash path after the write.
        EXPECT_EQ(Stored("Software/Morvik/Lumero/Recaster/InstallDir").toString(), "/opt/recaster");
    }
}

TEST_F(RegisterBaseTest, UnreadableStoreLeavesTheKeyClosed)
{
    // A folder in the store's place cannot be read, by any user.
    QDir().mkpath(TRegistry::StoreFileName());
    // The key is opened while the folder stands in the store's place and the folder is removed
    // afterwards, so the key stays closed even though a store could now be made.
    TRegisterBase reg("Lumero\\Viewer", true, Base);
    QDir().rmdir(TRegistry::StoreFileName());
    EXPECT_FALSE(reg.Opened());
    EXPECT_FALSE(reg.HasValue("Language"));
}

// What stands in the store's place and cannot be read at all (a folder, a file whose
// reading fails) is kept aside under a name that nothing holds, a store kept earlier
// left as it is; a store that can be read is never moved.
TEST_F(RegisterBaseTest, AStoreThatCannotBeReadIsKeptAsideUnderAFreeName)
{
    const QString store = TRegistry::StoreFileName();
    ZerTest::WriteWholeFile(store + ".damaged", "kept earlier");
    QDir().mkpath(store + "/inside");
    ASSERT_TRUE(TRegistry::StoreIsDamaged());
    // Because Registry.ini.damaged is already taken, the first free name has the suffix -2.
    EXPECT_EQ(TRegistry::DamagedStoreFileName(), store + ".damaged-2");
    TRegistry::KeepDamagedStoreAside();
    EXPECT_FALSE(QFileInfo::exists(store));
    EXPECT_TRUE(QFileInfo(store + ".damaged-2/inside").isDir());

    // Reading /proc/self/mem from its start fails with an I/O error, for root too.
    ASSERT_TRUE(QFile::link("/proc/self/mem", store));
    // A symlink to a file whose reading fails also counts as damaged; keeping it aside moves the
    // link itself with its target, and the file kept earlier stays untouched.
    ASSERT_TRUE(TRegistry::StoreIsDamaged());
    EXPECT_EQ(TRegistry::DamagedStoreFileName(), store + ".damaged-3");
    TRegistry::KeepDamagedStoreAside();
    EXPECT_EQ(QFileInfo(store + ".damaged-3").symLinkTarget(), "/proc/self/mem");
    EXPECT_EQ(ReadWholeFile(store + ".damaged"), "kept earlier");

    TRegisterBase reg("Lumero\\Viewer", true, Base);
    reg.SetValue("Language", "Dansk");
    // Once the store can be read, keeping aside does nothing: the value stays, and the next free
    // name is -4 only because -3 is now taken.
    TRegistry::KeepDamagedStoreAside();
    EXPECT_EQ(Stored("Software/Morvik/Lumero/Viewer/Language").toString(), "Dansk");
    EXPECT_EQ(TRegistry::DamagedStoreFileName(), store + ".damaged-4");
}

// A store that the system refuses to open for the user (another user's with mode 0600,
// as a program run with sudo leaves it) cannot be read either: the key stays closed, and
// the store is kept aside whole, never written over. Root may open any file, so the
// user is a child process of its own.
TEST_F(RegisterBaseTest, AStoreThatTheUserMayNotOpenIsKeptAside)
{
    // Acting as another user needs root, so without root the test is skipped.
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as a user takes root";
    const ZerTest::TUser user{61003, 61003, {}};
    const QString folder = ZerTest::UserHome(user) + "/config/Morvik";
    const QString store = folder + "/Registry.ini";
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder));
    // The folder belongs to the user, so the user can rename the store inside it even though the
    // file itself is root's with mode 0600.
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), user.Id, user.PrimaryGroup), 0);
    const QByteArray stored = "[Software]\nMorvik\\Lumero\\Viewer\\Language=Dansk\n";
    ZerTest::WriteWholeFile(store, stored);
    ASSERT_TRUE(QFile::setPermissions(store, QFile::ReadOwner | QFile::WriteOwner));

    // The child returns 0 only if it sees its own store path, finds the store damaged, cannot open
    // the key and moves the store aside without an exception; 1 to 3 tell which step failed.
    const int result = ZerTest::RunAs(user, [&] {
        try {
            if (TRegistry::StoreFileName() != store || !TRegistry::StoreIsDamaged())
                return 1;
            if (TRegisterBase("Lumero\\Viewer", true, Base).Opened())
                return 2;
            TRegistry::KeepDamagedStoreAside();
            return 0;
        } catch (const std::exception &) {
            return 3;
        }
    });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(QFileInfo::exists(store));
    // The store is moved and not rewritten: its bytes under the .damaged name are the ones the
    // test wrote.
    EXPECT_EQ(ReadWholeFile(store + ".damaged"), stored);
}

TEST_F(RegisterBaseTest, FailedWriteRaisesAndKeepsTheCacheAndTheStore)
{
    TRegisterBase reg("Lumero\\Viewer", true, Base);
    reg.SetValue("Language", "Dansk");
    const QByteArray stored = ReadWholeFile(TRegistry::StoreFileName());
    {
        // A file size limit equal to the current size makes the longer write fail; the key must
        // raise ERegistryException, keep Dansk and leave the file's bytes unchanged.
        ZerTest::FileSizeLimitScope diskFull(stored.size());
        EXPECT_THROW(reg.SetValue("Language", "Suomi, a language with a longer name"), ERegistryException);
    }
    EXPECT_EQ(reg.GetValue("Language"), "Dansk");
    EXPECT_FALSE(reg.HasCurrentKey());
    EXPECT_EQ(ReadWholeFile(TRegistry::StoreFileName()), stored);
}

// Each value is written through the text that QSettings itself writes, byte for byte:
// other programs' sections and values kept, sorted, quoted, escaped, UTF-8 (a character
// beyond U+FFFF whole), and read back as written.
TEST_F(RegisterBaseTest, TheStoreIsWrittenByteForByteAsQSettingsWritesIt)
{
    // A reference file beside the store gets each value from QSettings directly, so the two files
    // must end up equal byte for byte.
    const QString reference = QFileInfo(TRegistry::StoreFileName()).path() + "/Reference.ini";
    QFile::remove(reference);
    // Both files start with the same sections of other keys and the same Zeta value before any
    // write.
    for (const QString &file : {TRegistry::StoreFileName(), reference}) {
        QSettings seeded(file, QSettings::IniFormat);
        seeded.setValue("Other/Program/List", QStringList{"a", "b"});
        seeded.setValue("Software/Morvik/Lumero/Recaster/Language", "Dansk");
        seeded.setValue("Software/Morvik/Lumero/Viewer/Zeta", "last");
    }
    // Besides the quoting, escaping and control characters, the writes include an empty string, a
    // character beyond U+FFFF, an embedded NUL and a name with a blank; Company is written twice
    // and Zeta was seeded earlier, so only their latest values read back.
    const QPair<QString, QString> writes[] = {{"Language", QString::fromUtf8("Norsk (Bokmål)")},
                                              {"Company", "Morvik, Inc."},
                                              {"Padded", " padded "},
                                              {"At", "@at"},
                                              {"Marks", "a=b;c \"quoted\" back\\slash"},
                                              {"Controls", "tab\tline\n\x01"
                                                           "1f"},
                                              {"Blank", ""},
                                              {"Emoji", QString::fromUtf8("/home/u/\xF0\x9F\x98\x80 Programs/ZER")},
                                              {"Nul", QString("a") + QChar(0) + "1"},
                                              {"With space", "x"},
                                              {"Zeta", "first"},
                                              {"Company", "Morvik"}};
    TRegisterBase reg("Lumero\\Viewer", true, Base);
    for (const auto &[name, value] : writes) {
        reg.SetValue(name, value);
        // A fresh QSettings for each value writes the reference once per step, matching the one
        // store write per SetValue.
        QSettings settings(reference, QSettings::IniFormat);
        settings.setValue("Software/Morvik/Lumero/Viewer/" + name, value);
    }
    EXPECT_EQ(ReadWholeFile(TRegistry::StoreFileName()), ReadWholeFile(reference));
    const TRegisterBase again("Lumero\\Viewer", false, Base);
    for (const auto &[name, value] : writes) {
        if (name != "Company" && name != "Zeta") {
            EXPECT_EQ(again.GetValue(name), value) << name.toStdString();
        }
    }
    EXPECT_EQ(again.GetValue("Company"), "Morvik");
    EXPECT_EQ(again.GetValue("Zeta"), "first");
}

// Each write of a nearly or wholly full disk fails whole: the store keeps every value,
// and the error names the file and the reason.
TEST_F(RegisterBaseTest, AFullDiskLeavesTheStoreWholeAndTheErrorNamesItAndTheReason)
{
    const QString store = TRegistry::StoreFileName();
    // A 64 KiB disk is set up at the store's folder; where that fails, the test is skipped and
    // gives the reason.
    const ZerTest::SmallDiskScope disk(QFileInfo(store).path(), 64 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Failure().toStdString();
    TRegisterBase reg("Lumero\\ZER-Program\\2", true, Base);
    // Thirteen values fill the store before the disk fills, so a failed write has data to lose.
    for (int i = 0; i < 13; ++i)
        reg.SetValue(QString("Value%1").arg(i), "a setting of the user");
    const QByteArray stored = ReadWholeFile(store);
    // First with 4096 bytes left and then with none, each of six writes must fail with the store's
    // name and the system's text for a full device, and must leave the store's bytes as they were.
    for (const qint64 left : {4096, 0}) {
        disk.FillLeaving(left);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(testing::Message() << left << " bytes left, value " << i);
            try {
                reg.SetValue(QString("Value%1").arg(i), "changed");
                ADD_FAILURE() << "written on a full disk";
            } catch (const ERegistryWriteError &error) {
                EXPECT_EQ(error.FileName(), store);
                EXPECT_EQ(error.Reason(), "No space left on device");
            }
            EXPECT_EQ(ReadWholeFile(store), stored);
        }
        // A key opened afresh still reads the last value, so nothing was lost on either pass.
        EXPECT_EQ(TRegisterBase("Lumero\\ZER-Program\\2", false, Base).GetValue("Value12"), "a setting of the user");
    }
}
