/*
 * Checks that SaveTextLines writes each line in Windows-1252 followed by CR LF and drops all
 * earlier content. It also checks that an empty list leaves an empty file, and that a file it
 * cannot create raises EFCreateError.
 */
#include "platform/rtl/TextFiles.h"

#include "platform/rtl/Classes.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(TextFiles, LinesAreWrittenInWindows1252WithCrLf)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("lines.txt");
    // The old content is longer than the new lines, so any tail left behind would show in the
    // bytes.
    ZerTest::WriteWholeFile(name, "an older and longer content that must go");
    SaveTextLines(name, {QString::fromUtf8("Bjørn"), QString(), QString::fromUtf8("F–%")});
    EXPECT_EQ(ZerTest::Hex(ZerTest::ReadWholeFile(name)),
              ZerTest::Hex(QByteArray("Bj\xF8rn\r\n\r\nF\x96%\r\n")));
    SaveTextLines(name, {});
    EXPECT_TRUE(ZerTest::ReadWholeFile(name).isEmpty());
}

TEST(TextFiles, AFileThatCannotBeCreatedRaises)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("missing/lines.txt");
    try {
        SaveTextLines(name, {"a"});
        FAIL() << "no error";
    } catch (const EFCreateError &e) {
        EXPECT_TRUE(e.Message().startsWith("Cannot create file \"" + name + "\". ")) << e.Message().toStdString();
    }
}
