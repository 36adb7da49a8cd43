#include "platform/rtl/FolderSyncNotes.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/WholeFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cerrno>

namespace {

// A file whose new content took its place but whose folder could not be synced is
// saved: the whole-file writers report success, and the note names the file and the
// error for the user. A save that failed notes nothing.
TEST(FolderSyncNotes, AFileReplacedWhoseFolderCannotBeSyncedIsSavedAndNoted)
{
    QTemporaryDir dir;
    const QString whole = dir.filePath("whole.bin");
    const QString lines = dir.filePath("lines.txt");
    ZerTest::WriteWholeFile(whole, "old");
    ZerTest::WriteWholeFile(lines, "old");
    TakeFoldersNotSynced();
    {
        const ZerTest::FolderSyncScope failing([] { return EIO; });
        EXPECT_TRUE(SaveWholeFile(whole, "new"));
        EXPECT_NO_THROW(SaveStringsToFile({"new"}, lines));
        EXPECT_FALSE(SaveWholeFile(dir.filePath("missing/failed.bin"), "new"));
    }
    EXPECT_EQ(ZerTest::ReadWholeFile(whole), "new");
    EXPECT_EQ(ZerTest::ReadWholeFile(lines), "new\r\n");
    const QList<TFolderNotSynced> notes = TakeFoldersNotSynced();
    ASSERT_EQ(notes.size(), 2);
    EXPECT_EQ(notes.at(0).FileName, whole);
    EXPECT_EQ(notes.at(1).FileName, lines);
    EXPECT_EQ(notes.at(0).Error, EIO);
    EXPECT_EQ(notes.at(1).Error, EIO);
    EXPECT_TRUE(TakeFoldersNotSynced().isEmpty());
}

} // namespace
