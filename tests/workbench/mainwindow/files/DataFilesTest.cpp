/*
 * Tests MigrateDataFiles and LoadRecentFiles inside a temporary folder. Write backdates each
 * file's modification time, so a test can decide which copy of a file counts as newer. Files in
 * the program folder move into the data folder unless the data folder holds a newer copy; without
 * a data folder the program folder stays in use. A recent-files list loses each entry whose file
 * no longer exists.
 */
#include "workbench/mainwindow/files/DataFiles.h"

#include "platform/win/RecentItems.h"
#include "tests/support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DataFiles : public ::testing::Test
{
protected:
    QString Folder(const QString &name) const
    {
        // mkpath also creates missing parents and succeeds when the folder already exists, so a
        // test may ask for the same folder twice.
        const QString folder = FDir.filePath(name);
        QDir().mkpath(folder);
        return folder;
    }

    // The modification time is set ageSeconds before now, so 100 is older than 10, and 0 is the
    // newest.
    static void Write(const QString &path, const QByteArray &bytes, int ageSeconds)
    {
        ZerTest::WriteWholeFile(path, bytes);
        QFile file(path);
        // setFileTime needs an open file; ReadWrite does not truncate, so the bytes just written
        // stay.
        file.open(QIODevice::ReadWrite);
        file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
    }

    // Removed with its contents when the fixture is destroyed, so each test starts from an empty
    // folder.
    QTemporaryDir FDir;
};

} // namespace

TEST_F(DataFiles, OldFilesMoveIntoTheDataFolderUnlessANewerOneIsThere)
{
    const QString program = Folder("ZERProg");
    const QString data = Folder("ZER-Program");
    Write(program + "/ZERProg.bin", "old defaults", 100);
    Write(program + "/ZERProg.mru", "old list", 100);
    Write(data + "/ZERProg.mru", "newer list", 10);

    // ZERProg.bin exists only in the program folder, so it moves. The data folder's list is 10
    // seconds old against 100, so it is kept and the program folder's list stays where it is.
    EXPECT_EQ(MigrateDataFiles(program, data), data);
    EXPECT_EQ(ZerTest::ReadWholeFile(data + "/ZERProg.bin"), "old defaults");
    EXPECT_FALSE(QFile::exists(program + "/ZERProg.bin"));
    EXPECT_EQ(ZerTest::ReadWholeFile(data + "/ZERProg.mru"), "newer list");
    EXPECT_EQ(ZerTest::ReadWholeFile(program + "/ZERProg.mru"), "old list");

    // Now the program folder's list is 0 seconds old against the data folder's 10, so the second
    // migration replaces the data copy and removes the program copy.
    Write(program + "/ZERProg.mru", "newest list", 0);
    MigrateDataFiles(program, data);
    EXPECT_EQ(ZerTest::ReadWholeFile(data + "/ZERProg.mru"), "newest list");
    EXPECT_FALSE(QFile::exists(program + "/ZERProg.mru"));
}

TEST_F(DataFiles, WithoutADataFolderTheProgramFolderServes)
{
    const QString program = Folder("ZERProg");
    Write(program + "/ZERProg.bin", "defaults", 100);
    // A data folder that does not exist returns the program folder and leaves its files in place;
    // passing the same folder twice does the same and keeps the content.
    EXPECT_EQ(MigrateDataFiles(program, FDir.filePath("missing")), program);
    EXPECT_TRUE(QFile::exists(program + "/ZERProg.bin"));
    EXPECT_EQ(MigrateDataFiles(program, program), program);
    EXPECT_EQ(ZerTest::ReadWholeFile(program + "/ZERProg.bin"), "defaults");
}

TEST_F(DataFiles, RecentFilesWhoseFilesAreGoneAreDropped)
{
    const QString kept1 = FDir.filePath("kept one.zer");
    const QString kept2 = FDir.filePath("kept2.zer");
    ZerTest::WriteWholeFile(kept1, "x");
    ZerTest::WriteWholeFile(kept2, "x");
    const QString list = FDir.filePath("ZERProg.mru");
    // Four entries, two of whose files were never written; only the two existing files remain, in
    // their listed order.
    ZerTest::WriteWholeFile(list, (FDir.filePath("gone.zer") + "\n" + kept1 + "\n" + FDir.filePath("gone2.zer") + "\n"
                                   + kept2 + "\n").toUtf8());
    TRecentItems items;
    // Nine is more than the entries, so the limit cuts nothing from the result.
    items.SetMaxItems(9);
    LoadRecentFiles(items, list, "%s: %s");
    EXPECT_EQ(items.Items(), QStringList({kept1, kept2}));

    TRecentItems none;
    // A list file that does not exist leaves the items empty instead of failing.
    LoadRecentFiles(none, FDir.filePath("no list.mru"), "%s: %s");
    EXPECT_TRUE(none.IsEmpty());
}
