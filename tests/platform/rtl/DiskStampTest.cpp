#include "platform/rtl/DiskStamp.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The stamp fetched from the file system itself is the one a plain look gives, field by
// field, by name and by descriptor; a rewrite of the same size whose writer put the
// modification time back changes it all the same, and a missing file has none.
TEST(DiskStamp, AFreshStampIsThePlainOneAndTellsASameSizeRewrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.txt");
    const QByteArray name = QFile::encodeName(path);
    ZerTest::WriteWholeFile(path, "first");
    const TDiskStamp before = TDiskStamp::OfFile(path);
    EXPECT_NE(before, TDiskStamp{});
    EXPECT_EQ(before.Size, 5);
    EXPECT_EQ(TDiskStamp::FreshOfFile(path), before);
    const int handle = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(TDiskStamp::FreshOfDescriptor(handle), before);

    ZerTest::RewriteInPlace(path, "FIRST", true);
    const TDiskStamp after = TDiskStamp::FreshOfDescriptor(handle);
    ::close(handle);
    EXPECT_NE(after, before);
    EXPECT_EQ(after.ModifiedNanoseconds, before.ModifiedNanoseconds);
    EXPECT_EQ(after, TDiskStamp::OfFile(path));
    EXPECT_EQ(TDiskStamp::FreshOfFile(dir.filePath("missing")), TDiskStamp{});
}

} // namespace
