/*
 * Tests TFileRec against real files in a temporary folder. When built, it takes a snapshot of one
 * file's name, size, packed date and time, and attributes. A wildcard path takes the first match.
 * A path that finds nothing raises an Exception whose message holds the system error text and the
 * routine name.
 */
#include "core/support/FileRec.h"

#include "core/support/WinErrorText.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/TestSupport.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds a TFileRec for the path and returns the message of the Exception it raises, or a marker
// text when none is raised.
QString CreateError(const QString &path)
{
    try {
        TFileRec rec(path);
    } catch (const Exception &e) {
        return e.Message();
    }
    return "nothing raised";
}

} // namespace

TEST(FileRec, SnapshotOfAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ZERProg.bin");
    ZerTest::WriteWholeFile(path, QByteArray(1234, 'x'));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2024, 3, 15), QTime(13, 45, 31)), QFileDevice::FileModificationTime));
    file.close();

    const TFileRec rec(path);
    EXPECT_EQ(rec.Name(), "ZERProg.bin");
    EXPECT_EQ(rec.Size(), 1234);
    // The expected value packs the date into the high 16 bits and the time into the low 16: year
    // minus 1980 shifted by 9, month by 5, then the day; hour by 11, minute by 5, then the seconds
    // halved, so 31 seconds store as 15.
    EXPECT_EQ(rec.Time(), (quint32((2024 - 1980) << 9 | 3 << 5 | 15) << 16) | quint32(13 << 11 | 45 << 5 | 15));
    EXPECT_EQ(rec.Attributes(), 0u);
    EXPECT_FALSE(rec.IsReadOnly());

    // The size still reads 1234 after the file grows, so the record does not look at the file
    // again.
    ZerTest::WriteWholeFile(path, "grown after the snapshot");
    EXPECT_EQ(rec.Size(), 1234);
}

TEST(FileRec, AttributesOfFoldersHiddenAndReadOnlyFiles)
{
    QTemporaryDir dir;
    const QString hidden = dir.filePath(".hidden");
    ZerTest::WriteWholeFile(hidden, "x");
    // A name starting with a dot gives exactly the hidden attribute, and a folder carries the
    // directory bit.
    EXPECT_EQ(TFileRec(hidden).Attributes(), quint32(faHidden));
    EXPECT_EQ(TFileRec(dir.path()).Attributes() & faDirectory, quint32(faDirectory));

    // The owner's write bit decides, for every user: root may write the file, yet it is
    // read-only.
    const QString locked = dir.filePath("locked.zer");
    ZerTest::WriteWholeFile(locked, "x");
    QFile::setPermissions(locked, QFile::ReadOwner);
    EXPECT_TRUE(TFileRec(locked).IsReadOnly());
    EXPECT_EQ(TFileRec(locked).Attributes(), quint32(faReadOnly));
}

TEST(FileRec, WildcardsFindTheFirstMatch)
{
    QTemporaryDir dir;
    ZerTest::WriteWholeFile(dir.filePath("b.zer"), "bb");
    ZerTest::WriteWholeFile(dir.filePath("a.zer"), "a");
    ZerTest::WriteWholeFile(dir.filePath("a.txt"), "a");
    const TFileRec rec(dir.filePath("*.zer"));
    // a.zer is taken although b.zer was written first, and a.txt does not match the pattern.
    EXPECT_EQ(rec.Name(), "a.zer");
    EXPECT_EQ(rec.Size(), 1);
}

TEST(FileRec, MissingFileRaisesWithTheRoutineName)
{
    QTemporaryDir dir;
    // Error codes 2 and 3 give the texts for a missing file and a missing folder on the path; a
    // pattern that matches nothing also gives code 2.
    EXPECT_EQ(CreateError(dir.filePath("none.exe")), WinErrorText(2) + "\r\nFunc: TFileRec.Create\r\n");
    EXPECT_EQ(CreateError(dir.filePath("no/none.exe")), WinErrorText(3) + "\r\nFunc: TFileRec.Create\r\n");
    EXPECT_EQ(CreateError(dir.filePath("*.none")), WinErrorText(2) + "\r\nFunc: TFileRec.Create\r\n");
}
