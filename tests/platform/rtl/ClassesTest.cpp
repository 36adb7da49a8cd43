/*
 * Tests the error texts raised when a persistent object is assigned from a foreign class or from
 * null, and the texts of the stream, class and file-creation errors. Also tests saving and loading
 * string lists as Windows-1252 lines, and that failed saves or broken reads leave the old file and
 * no stray files behind. TFileFailingMidway provides the broken read by letting only its first
 * readData call through.
 */
#include "platform/rtl/Classes.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TSource : public TPersistent
{
public:
    ZER_CLASS_NAME(TSource)
};

class TDest : public TPersistent
{
public:
    ZER_CLASS_NAME(TDest)
};

// A file whose reading fails after its first piece, as a disk that breaks off does.
class TFileFailingMidway : public QFile
{
public:
    using QFile::QFile;

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // The post-increment passes only the first call to the real read, and every later call
        // fails, so a file longer than one piece breaks off partway.
        if (FPiecesRead++ == 0)
            return QFile::readData(data, maxSize);
        // This error string is the reason the writer's message must carry, as the last test
        // checks.
        setErrorString(QStringLiteral("Input/output error"));
        return -1;
    }

private:
    int FPiecesRead = 0;
};

} // namespace

TEST(Classes, AssignBetweenForeignClassesNamesBoth)
{
    TSource source;
    TDest dest;
    try {
        dest.Assign(&source);
        FAIL() << "no error";
    } catch (const EConvertError &e) {
        // The message names the source class first and then the destination.
        EXPECT_EQ(e.Message(), "Cannot assign a TSource to a TDest");
    }
    try {
        dest.Assign(nullptr);
        FAIL() << "no error";
    } catch (const EConvertError &e) {
        // A null source is named nil in the message.
        EXPECT_EQ(e.Message(), "Cannot assign a nil to a TDest");
    }
}

TEST(Classes, StreamAndClassErrorTexts)
{
    EXPECT_THROW(RaiseReadError(), EStreamError);
    try {
        RaiseClassNotFound("TFoo");
    } catch (const EClassNotFound &e) {
        EXPECT_EQ(e.Message(), "Class TFoo not found");
    }
    try {
        RaiseFCreateError("/x/y", "Access is denied");
    } catch (const EFCreateError &e) {
        EXPECT_EQ(e.Message(), "Cannot create file \"/x/y\". Access is denied");
    }
}

TEST(Classes, SavedStringsAreWindows1252LinesEndedByCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.txt");
    // The empty middle string still gets its own CRLF, so empty lines are kept.
    SaveStringsToFile({"a\tb", "", QString::fromUtf8("\u00f7\u2013\u00e5")}, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("a\tb\r\n\r\n\xf7\x96\xe5\r\n"));
    file.close();

    // An empty list writes an empty file, not a lone line end.
    SaveStringsToFile({}, path);
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST(Classes, LoadedStringsAreTheWindows1252LinesOfAnyLineEnd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.txt");
    const struct {
        QByteArray Bytes;
        QStringList Lines;
    } cases[] = {
        {"a\tb\r\n\r\n\xf7\x96\xe5\r\n", {"a\tb", "", QString::fromUtf8("\u00f7\u2013\u00e5")}},
        {"one\ntwo\rthree", {"one", "two", "three"}},
        {"", {}},
        {"\r\n", {""}},
    };
    // Each case rewrites the same file, and the hex dump in the failure message shows which bytes
    // failed; the lone CRLF case gives one empty line, not two.
    for (const auto &c : cases) {
        ZerTest::WriteWholeFile(path, c.Bytes);
        EXPECT_EQ(LoadStringsFromFile(path), c.Lines) << ZerTest::Hex(c.Bytes).toStdString();
    }

    // A missing file and a folder both raise EFOpenError instead of giving an empty list.
    EXPECT_THROW(LoadStringsFromFile(dir.filePath("missing.txt")), EFOpenError);
    EXPECT_THROW(LoadStringsFromFile(dir.path()), EFOpenError); // a folder
}

TEST(Classes, AFailedSaveOfStringsLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("missing/lines.txt");
    EXPECT_THROW(SaveStringsToFile({"x"}, path), EFCreateError);
    // The missing parent folder is not created, so no file appears.
    EXPECT_FALSE(QFile::exists(path));

    // A folder in the file's place cannot be replaced.
    const QString folder = dir.filePath("taken");
    ASSERT_TRUE(QDir().mkdir(folder));
    try {
        SaveStringsToFile({"x"}, folder);
        FAIL() << "no error";
    } catch (const EFCreateError &e) {
        EXPECT_TRUE(e.Message().startsWith(QString("Cannot create file \"%1\". ").arg(folder)));
    }
    // The folder is still there after the failed save.
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// A read that fails midway through the copy of a file's lines (adding to a data file)
// raises with the file and the reason, and the file being written never replaces the
// old one.
TEST(Classes, ACopyOfLinesWhoseReadFailsMidwayRaisesAndLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("source.txt");
    const QString target = dir.filePath("target.txt");
    // 1 << 20 gives a source of 1048576 x bytes.
    ZerTest::WriteWholeFile(source, QByteArray(1 << 20, 'x'));
    ZerTest::WriteWholeFile(target, "old\r\n");
    TFileFailingMidway file(source);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    {
        // The writer goes out of scope before the target is checked, so its destruction after the
        // failure must keep the old content.
        TStringsFileWriter writer(target);
        try {
            writer.AddLinesOf(file);
            FAIL() << "no error";
        } catch (const EFOpenError &e) {
            // The error is EFOpenError naming the source file, with the reason set by the failing
            // read.
            EXPECT_EQ(e.Message(), QString("Cannot open file \"%1\". Input/output error").arg(source));
        }
        EXPECT_GT(file.pos(), 0) << "the read failed after the first piece";
    }
    EXPECT_EQ(ZerTest::ReadWholeFile(target), "old\r\n");
    // Only the two original files remain, so the writer leaves no extra file in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"source.txt", "target.txt"}));
}
