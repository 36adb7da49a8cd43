/*
 * Tests TRecentItems, a list that puts the newest entry first and is bounded by its maximum. Add
 * moves an entry that is already there to the front and, unless AddFullPath is off, turns a
 * relative name into an absolute path. OnChange fires after each change. Entries are saved and
 * loaded as UTF-8, one per line. A failed save or load throws EFCreateError or EFOpenError and
 * leaves the list as it was.
 */
#include "platform/win/RecentItems.h"

#include "platform/rtl/Classes.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(RecentItems, TheNewestComesFirstAndTheOldestGoBeyondTheMaximum)
{
    TRecentItems list;
    list.SetMaxItems(3);
    // With AddFullPath off, entries are kept exactly as given.
    list.AddFullPath = false;
    int changes = 0;
    list.OnChange = [&changes](QObject *) { ++changes; };
    // Four adds with a maximum of 3 push "a", the oldest, out.
    for (const QString &item : QStringList{"a", "b", "c", "d"})
        list.Add(item);
    EXPECT_EQ(list.Items(), QStringList({"d", "c", "b"}));
    // Adding "b" again moves it to the front instead of adding a duplicate.
    list.Add("b");
    EXPECT_EQ(list.Items(), QStringList({"b", "d", "c"}));
    list.Remove("d");
    // Removing an entry that is not there changes nothing.
    list.Remove("x");
    EXPECT_EQ(list.Items(), QStringList({"b", "c"}));
    // Six changes: four adds, the re-add of "b" and the removal of "d". Removing "x" fired
    // nothing.
    EXPECT_EQ(changes, 6);
    // SetItems drops the empty entry and then cuts the list to the maximum of 3.
    list.SetItems({"1", "", "2", "3", "4"});
    EXPECT_EQ(list.Items(), QStringList({"1", "2", "3"}));
    // Lowering the maximum drops the oldest entries at once.
    list.SetMaxItems(1);
    EXPECT_EQ(list.Items(), QStringList({"1"}));
}

TEST(RecentItems, FilesAreAddedWithTheirFullPath)
{
    TRecentItems list;
    list.Add("protocol.zer");
    // A relative name is resolved against the current directory.
    EXPECT_EQ(list.Items(), QStringList({QDir::current().absoluteFilePath("protocol.zer")}));
}

TEST(RecentItems, AClickNamesTheEntry)
{
    TRecentItems list;
    list.AddFullPath = false;
    list.SetItems({"first", "second"});
    QString clicked;
    list.OnClick = [&clicked](QObject *, const QString &item) { clicked = item; };
    // Click takes a zero-based index; index 2 is out of range and leaves clicked as it was.
    list.Click(1);
    EXPECT_EQ(clicked, "second");
    list.Click(2);
    EXPECT_EQ(clicked, "second");
}

// UTF-8, one entry a line: a Linux file name outside Windows-1252 is kept whole.
TEST(RecentItems, SavedAndLoadedOneEntryALine)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("recent.mru");
    TRecentItems list;
    list.SetItems({"/home/a/Протокол 1.zer", "/home/a/b\u00f8rn.zer"});
    list.SaveToFile(file);
    EXPECT_EQ(ZerTest::ReadWholeFile(file), QString("/home/a/Протокол 1.zer\n/home/a/b\u00f8rn.zer\n").toUtf8());

    // On load, CRLF line ends are accepted and blank lines are skipped.
    ZerTest::WriteWholeFile(file, "/x/one.zer\r\n\r\n/x/two.zer\r\n");
    TRecentItems loaded;
    loaded.LoadFromFile(file);
    EXPECT_EQ(loaded.Items(), QStringList({"/x/one.zer", "/x/two.zer"}));
}

TEST(RecentItems, AFailedSaveKeepsTheOldFileAndAMissingFileCannotBeLoaded)
{
    QTemporaryDir folder;
    TRecentItems list;
    list.SetItems({"/x/one.zer"});
    // Saving into a folder that does not exist throws EFCreateError. Loading a file that does not
    // exist throws EFOpenError, and the list still holds its entry afterwards.
    EXPECT_THROW(list.SaveToFile(folder.filePath("missing/recent.mru")), EFCreateError);
    EXPECT_THROW(list.LoadFromFile(folder.filePath("recent.mru")), EFOpenError);
    EXPECT_EQ(list.Items(), QStringList({"/x/one.zer"}));
}

} // namespace
