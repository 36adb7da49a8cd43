#include "platform/rtl/WholeFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>

namespace {

using ZerTest::ReadWholeFile;
using ZerTest::WriteWholeFile;

TEST(WholeFile, WritesANewFileAndReplacesAnOldOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.bin");
    QString reason = "unchanged";
    EXPECT_TRUE(SaveWholeFile(path, QByteArray("first\0second", 12), &reason));
    EXPECT_EQ(ReadWholeFile(path), QByteArray("first\0second", 12));
    EXPECT_EQ(reason, "unchanged");

    EXPECT_TRUE(SaveWholeFile(path, "new"));
    EXPECT_EQ(ReadWholeFile(path), "new");
    EXPECT_TRUE(SaveWholeFile(path, {}));
    EXPECT_EQ(QFileInfo(path).size(), 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"data.bin"});
}

// Every failure leaves what was at the path as it was, no temporary file beside it, a
// reason, and the C library error of the failing step in errno. Each is provoked in a
// way that binds root too.
TEST(WholeFile, AFailedSaveLeavesTheOldFileAndNoTemporaryFile)
{
    struct Case
    {
        const char *name;
        const char *path; // below the temporary folder
        std::function<void(const QTemporaryDir &)> prepare;
        int error;
    };
    const QByteArray old = "old content that must survive";
    const Case cases[] = {
        {"missing folder", "missing/data.bin", [](const QTemporaryDir &) {}, ENOENT},
        {"parent is a file", "file/data.bin", [](const QTemporaryDir &d) { WriteWholeFile(d.filePath("file"), "x"); },
         ENOTDIR},
        {"folder in the file's place", "taken", [](const QTemporaryDir &d) { QDir(d.path()).mkdir("taken"); },
         EISDIR},
        {"disk full", "data.bin", [&old](const QTemporaryDir &d) { WriteWholeFile(d.filePath("data.bin"), old); },
         EFBIG},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        c.prepare(dir);
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const QString path = dir.filePath(c.path);
        const QByteArray content = QFileInfo(path).isFile() ? ReadWholeFile(path) : QByteArray();
        QString reason;
        bool saved = true;
        {
            ZerTest::FileSizeLimitScope limit(c.error == EFBIG ? 8 : 1 << 20);
            saved = SaveWholeFile(path, QByteArray(64, 'n'), &reason);
        }
        const int error = errno;
        EXPECT_FALSE(saved);
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        if (QFileInfo(path).isFile()) {
            EXPECT_EQ(ReadWholeFile(path), content);
        }
    }
}

// A file written in many pieces, more than one large piece among them, is the bytes in
// order; until its commit the old file stands, and a writer given up leaves it.
TEST(WholeFile, AWriterReplacesTheFileOnlyAtItsCommit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.bin");
    WriteWholeFile(path, "old");
    QByteArray expected;
    {
        TWholeFileWriter writer(path);
        ASSERT_TRUE(writer.Open());
        for (int i = 0; i < 5000; ++i) {
            const QByteArray piece = QByteArray::number(i).repeated(1 + i % 100) + '\n';
            ASSERT_TRUE(writer.Write(piece));
            expected += piece;
        }
        EXPECT_GT(expected.size(), 512 * 1024);
        EXPECT_EQ(ReadWholeFile(path), "old");
    }
    EXPECT_EQ(ReadWholeFile(path), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"data.bin"});

    TWholeFileWriter writer(path);
    ASSERT_TRUE(writer.Open());
    for (qsizetype at = 0; at < expected.size(); at += 1000)
        ASSERT_TRUE(writer.Write(expected.mid(at, 1000)));
    ASSERT_TRUE(writer.Commit());
    EXPECT_TRUE(ReadWholeFile(path) == expected);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"data.bin"});
}

} // namespace
