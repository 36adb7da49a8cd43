#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/WholeFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>

#include <unistd.h>

namespace {

using ZerTest::ReadWholeFile;
using ZerTest::WriteWholeFile;

QStringList Entries(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
}

// A name of the longest length the file system allows (255 bytes): whatever can be
// opened can be saved, the temporary file's name must fit beside it.
TEST(AtomicFile, AFileOfTheLongestNameIsSaved)
{
    QTemporaryDir dir;
    const QString name = QString(251, u'a') + QStringLiteral(".zer");
    ASSERT_EQ(QFile::encodeName(name).size(), 255);
    const QString path = dir.filePath(name);
    WriteWholeFile(path, "old");
    QString reason;
    EXPECT_TRUE(SaveWholeFile(path, "new", &reason)) << reason.toStdString();
    EXPECT_EQ(ReadWholeFile(path), "new");
    EXPECT_EQ(Entries(dir), QStringList{name});

    // Non-ASCII letters take two bytes each: 125 of them and ".zer" make 254 bytes.
    const QString letters = QString(125, u'ø') + QStringLiteral(".zer");
    ASSERT_LE(QFile::encodeName(letters).size(), 255);
    EXPECT_TRUE(SaveWholeFile(dir.filePath(letters), "ø"));
    EXPECT_EQ(ReadWholeFile(dir.filePath(letters)), "ø");
}

TEST(AtomicFile, TheTemporaryFileIsShortAndBesideTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString(200, u'p'));
    TAtomicFile file(path);
    ASSERT_TRUE(file.Open()) << file.ErrorString().toStdString();
    const QFileInfo temporary(file.Device().fileName());
    EXPECT_EQ(temporary.absolutePath(), QFileInfo(path).absolutePath());
    EXPECT_LE(temporary.fileName().size(), 16);
    EXPECT_TRUE(temporary.fileName().startsWith(u'.')) << "hidden while it is written";
    ASSERT_TRUE(file.Write("bytes"));
    EXPECT_FALSE(QFileInfo::exists(path)) << "nothing in the file's place before the commit";
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(ReadWholeFile(path), "bytes");
    EXPECT_EQ(Entries(dir), QStringList{QString(200, u'p')});
}

// Something in the temporary file's way (a folder of its name) binds root too: the
// save fails before a byte is written, and the file and the folder stay as they were.
TEST(AtomicFile, AFolderWhereTheTemporaryFileWouldGoFailsTheSave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.bin");
    WriteWholeFile(path, "old");
    ASSERT_TRUE(QDir(dir.path()).mkdir(".zerblocked"));
    WriteWholeFile(dir.filePath(".zerblocked/inside"), "x");
    const QStringList before = Entries(dir);

    QString reason;
    bool saved = true;
    {
        ZerTest::TemporaryNameScope names(QStringLiteral(".zerblocked"));
        saved = SaveWholeFile(path, "new", &reason);
    }
    const int error = errno;
    EXPECT_FALSE(saved);
    EXPECT_EQ(error, EEXIST);
    EXPECT_EQ(reason, qt_error_string(EEXIST));
    EXPECT_EQ(ReadWholeFile(path), "old");
    EXPECT_EQ(Entries(dir), before);
    EXPECT_EQ(ReadWholeFile(dir.filePath(".zerblocked/inside")), "x");
}

// A write through the device that its caller did not check still fails the commit.
TEST(AtomicFile, AnUncheckedFailedWriteFailsTheCommit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("data.bin");
    WriteWholeFile(path, "old");
    TAtomicFile file(path);
    ASSERT_TRUE(file.Open());
    {
        ZerTest::FileSizeLimitScope diskFull(4);
        ASSERT_TRUE(file.Write("full"));
        file.Device().write(QByteArray(64, 'n'));
    }
    EXPECT_FALSE(file.Commit());
    EXPECT_FALSE(file.ErrorString().isEmpty());
    EXPECT_EQ(ReadWholeFile(path), "old");
    EXPECT_EQ(Entries(dir), QStringList{"data.bin"});
}

// A link is followed: the file it points at gets the new content, the link stays a
// link; the file's mode is kept.
TEST(AtomicFile, ALinkedFileIsReplacedAndItsModeKept)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("target.bin");
    const QString link = dir.filePath("link.bin");
    WriteWholeFile(target, "old");
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(QFile::link(target, link));

    ASSERT_TRUE(SaveWholeFile(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadWholeFile(target), "new");
    EXPECT_EQ(QFile::permissions(target), QFile::ReadOwner | QFile::ReadUser | QFile::WriteOwner | QFile::WriteUser
                                              | QFile::ReadGroup);
}

} // namespace
