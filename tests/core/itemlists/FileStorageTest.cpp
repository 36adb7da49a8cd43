/*
 * Checks how TFileStorage and its TFileData keep a file's bytes, stream them and move them through
 * files. The stored form is a 32-bit little-endian byte count followed by the bytes. A stream
 * shorter than its count raises EReadError and leaves the data empty. LoadFromFile records the
 * file name even when the file is empty or missing, and Extract writes the bytes to a path and
 * then calls OnExtract.
 */
#include "core/itemlists/FileStorage.h"

#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using ZerTest::ReadWholeFile;
using ZerTest::WriteWholeFile;

TEST(FileStorage, StoredFormIsSizeThenBytes)
{
    TFileStorage storage;
    EXPECT_EQ(storage.DataSize(), 0);
    EXPECT_FALSE(storage.FileData().StoresData());
    storage.FileData().SetData(3, "abc");
    EXPECT_TRUE(storage.FileData().StoresData());
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    storage.FileData().WriteData(stream);
    // The count 3 takes four bytes, low byte first, so the stored form of "abc" is 4 + 3 = 7
    // bytes.
    EXPECT_EQ(stream.data(), QByteArray("\x03\x00\x00\x00" "abc", 7));

    stream.seek(0);
    TFileData read;
    read.ReadData(stream);
    EXPECT_EQ(read.Bytes(), QByteArray("abc"));

    QBuffer shortStream;
    // The count says 9 bytes but only 2 follow, so the read runs short.
    shortStream.setData(QByteArray("\x09\x00\x00\x00" "ab", 6));
    shortStream.open(QIODevice::ReadOnly);
    EXPECT_THROW(read.ReadData(shortStream), EReadError);
    // The failed read does not keep the "abc" of the earlier read: the data ends empty.
    EXPECT_TRUE(read.IsEmpty());
}

TEST(FileStorage, AssignCopiesOrEmpties)
{
    TFileData source;
    source.SetData(2, "xy");
    TFileData copy;
    copy.Assign(&source);
    // Changing the source afterwards leaves the copy at "xy", because Assign gives the copy bytes
    // of its own.
    source.SetData(1, "z");
    EXPECT_EQ(copy.Bytes(), QByteArray("xy"));
    copy.Assign(nullptr);
    EXPECT_TRUE(copy.IsEmpty());
    TFileStorage storage;
    storage.SetFileData(source);
    EXPECT_EQ(QByteArray(storage.GetData(), storage.DataSize()), QByteArray("z"));
}

TEST(FileStorage, FilesInAndOut)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("template.rtf");
    WriteWholeFile(source, "{\\rtf1 hello}");
    TFileStorage storage;
    storage.FileData().LoadFromFile(source);
    EXPECT_EQ(storage.FileData().FileName(), "template.rtf");
    // The escaped backslash is one character, so "{\rtf1 hello}" holds 13 bytes.
    EXPECT_EQ(storage.DataSize(), 13);

    const QString target = dir.filePath("out.rtf");
    // The target starts with 100 bytes, more than the data, so the check shows that Extract
    // replaces the whole file instead of writing over its start.
    WriteWholeFile(target, QByteArray(100, 'o'));
    int extracted = 0;
    // Adds 1 only when the sender is this storage, so a count of 1 means exactly one call with the
    // right sender.
    storage.OnExtract = [&](TFileStorage *sender) { extracted += sender == &storage; };
    storage.Extract(target);
    EXPECT_EQ(ReadWholeFile(target), QByteArray("{\\rtf1 hello}"));
    EXPECT_EQ(extracted, 1);

    TFileStorage empty;
    // An empty storage still writes the target, leaving it at zero bytes.
    empty.Extract(target);
    EXPECT_EQ(ReadWholeFile(target), QByteArray());

    WriteWholeFile(dir.filePath("empty.txt"), QByteArray());
    storage.FileData().LoadFromFile(dir.filePath("empty.txt"));
    EXPECT_TRUE(storage.FileData().IsEmpty());
    EXPECT_EQ(storage.FileData().FileName(), "empty.txt");
    // A missing file loads as empty data yet keeps its name.
    storage.FileData().LoadFromFile(dir.filePath("missing.txt"));
    EXPECT_TRUE(storage.FileData().IsEmpty());
    EXPECT_EQ(storage.FileData().FileName(), "missing.txt");

    EXPECT_THROW(storage.FileData().SaveToFile(dir.filePath("no/folder/x.rtf")), EInOutError);
}
