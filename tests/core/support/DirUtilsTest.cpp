/*
 * Tests the TDirUtils path helpers and the mail and shell-open functions against real files in
 * temporary folders. RecordingShell swaps the desktop open handler for one that records URLs, and
 * its destructor restores an empty handler, so tests see what would be opened without starting
 * anything. Each MoveFileTest writes a large binary source, then checks that a move either
 * replaces the destination whole and deletes the source, or fails with a WinErrorText message and
 * leaves both files as they were. Other tests cover path joining, file names made from free text
 * within the folder's name-length limit, numbered free names, and the program and user folders.
 */
#include "core/support/DirUtils.h"

#include "core/support/WinErrorText.h"
#include "platform/win/system/ShellOpen.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

using ZerTest::ReadWholeFile;
using ZerTest::WriteWholeFile;

namespace {

// Records what is handed to the desktop instead of opening it.
struct RecordingShell
{
    QList<QUrl> opened;
    RecordingShell()
    {
        // The handler reports success, so ExecuteFile and SendMailTo return true while nothing
        // opens.
        SetShellOpenHandler([this](const QUrl &url) { opened.append(url); return true; });
    }
    // Restores the empty handler, the state in which ExecuteFileWithoutDesktopReportsFailure
    // expects ExecuteFile to fail.
    ~RecordingShell() { SetShellOpenHandler({}); }
};

class MoveFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // dir is declared first, so it is created before these paths are built from it.
    QString source = dir.filePath("ZERProg.bin");
    QString target = dir.filePath("data/ZERProg.bin");
    // Over 200000 zero bytes, then a CRLF line and a non-ASCII byte: a copy that stopped at a zero
    // byte, rewrote line ends or cut the data short would not match.
    QByteArray content = QByteArray(200000, '\0') + "end\r\n\xF7";

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The data subfolder is the usual destination folder, so moves go into an existing folder
        // unless a test names another.
        ASSERT_TRUE(QDir(dir.path()).mkdir("data"));
        WriteWholeFile(source, content);
    }

    // A failed move keeps the source as it was.
    void ExpectSourceKept() { EXPECT_EQ(ReadWholeFile(source), content); }
};

} // namespace

TEST(DirUtils, JoinPath)
{
    struct Case { const char *folder; const char *path; const char *joined; };
    // Backslashes in the path become slashes, one slash joins the parts however many surround the
    // join, an empty path gives the folder without its trailing slash, an empty folder leaves the
    // path relative, and letter case is kept.
    const Case cases[] = {
        {"/home/u/data", "Morvik\\Lumero\\ZER-Program", "/home/u/data/Morvik/Lumero/ZER-Program"},
        {"/home/u/data/", "/file.zer", "/home/u/data/file.zer"},
        {"/home/u/data/", "", "/home/u/data"},
        {"", "Morvik\\Lumero", "Morvik/Lumero"},
        {"", "", ""},
        {"/", "a", "/a"},
        {"/Home/U", "ReadMe.TXT", "/Home/U/ReadMe.TXT"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TDirUtils::JoinPath(c.folder, c.path), c.joined) << c.folder << " + " << c.path;
}

// What the program folder would hold goes to the per-user program folder (read-only install).
// A reference number proposed as a file name is a name in the folder, never a path: a
// "/" in it named a folder that is not there, and the save dialog opened elsewhere.
TEST(DirUtils, FileNameFromTextIsTheNameOfAFileInTheFolder)
{
    QTemporaryDir folder;
    // The expected cuts depend on the file system's byte limit for one name, so the test asks for
    // it and stops on any other value.
    const long limit = ::pathconf(QFile::encodeName(folder.path()).constData(), _PC_NAME_MAX);
    ASSERT_EQ(limit, 255) << "the cases below are written for a limit of 255 bytes";
    const QString aRing = QString::fromUtf8("Å"); // 2 bytes in UTF-8
    const QString ringAbove = QString::fromUtf8("A\u030A"); // A and a combining ring: 3 bytes, one character
    const QString smiley = QString::fromUtf8("😀"); // 4 bytes, two UTF-16 units
    // Room for the text is the limit less the dot and extension, 255 - 4 = 251 bytes for "zer":
    // 252 x's are cut to 251, "x" plus 125 two-byte Å fill 251 exactly, and 83 three-byte combined
    // characters (249) fit where 84 (252) would not; with no extension all 255 bytes are used.
    const struct
    {
        const char *name;
        QString text;
        QString extension;
        QString expected;
    } cases[] = {
        {"reference number with a slash", QString::fromUtf8("ÅS-2023/017"), "zer", QString::fromUtf8("ÅS-2023-017")},
        {"absolute path", "/etc/passwd", "zer", "-etc-passwd"},
        {"parent folder inside", "a/../b", "zer", "a-..-b"},
        {"NUL", QString::fromLatin1("P\0-1", 4), "zer", "P--1"},
        {"current folder", ".", "zer", ""},
        {"parent folder", "..", "zer", ""},
        {"three dots are a name", "...", "zer", "..."},
        {"empty", "", "zer", ""},
        {"fits with its extension", QString(251, 'x'), "zer", QString(251, 'x')},
        {"one byte too long", QString(252, 'x'), "zer", QString(251, 'x')},
        {"cut before a two-byte character", "x" + aRing.repeated(200), "zer", "x" + aRing.repeated(125)},
        {"cut before a combined character", ringAbove.repeated(100), "zer", ringAbove.repeated(83)},
        {"cut before a four-byte character", "xx" + smiley.repeated(100), "rtf", "xx" + smiley.repeated(62)},
        {"no extension", QString(300, 'x'), "", QString(255, 'x')},
        {"dots are kept", QString::fromUtf8("ÅS-2023.017"), "zer", QString::fromUtf8("ÅS-2023.017")},
        {"a dot before a word", "Kari N. Hansen", "rtf", "Kari N. Hansen"},
        {"a date", "2023.10.05", "zer", "2023.10.05"},
    };
    for (const auto &c : cases) {
        // Slashes and NUL become "-", dots are kept, and "." or ".." give an empty name while
        // "..." is ordinary; with "rtf", "xx" plus 62 four-byte characters is 250 bytes, where 63
        // would be 254.
        const QString name = TDirUtils::FileNameFromText(c.text, folder.path(), c.extension);
        // The extension is added to the whole text.
        EXPECT_EQ(name, c.expected.isEmpty() || c.extension.isEmpty() ? c.expected : c.expected + "." + c.extension)
            << c.name;
        if (name.isEmpty())
            continue;
        // The name is a file there.
        const QString path = folder.filePath(name);
        SCOPED_TRACE(c.name);
        // Writing and removing the file shows the file system accepts the name as a single entry
        // in the folder.
        WriteWholeFile(path, "x");
        EXPECT_TRUE(QFile::remove(path));
    }
}

// A name proposed so that saving under it keeps every file already there: numbered
// from "(2)" past every entry of the folder, whatever its kind.
TEST(DirUtils, FreeFileNameFromTextIsANameTheFolderDoesNotHoldYet)
{
    QTemporaryDir folder;
    const auto propose = [&folder](const QString &text) {
        return TDirUtils::FreeFileNameFromText(text, folder.path(), "zer");
    };
    EXPECT_EQ(propose("KL-2026-17"), "KL-2026-17.zer");
    WriteWholeFile(folder.filePath("KL-2026-17.zer"), "theirs");
    EXPECT_EQ(propose("KL-2026-17"), "KL-2026-17 (2).zer");
    ASSERT_TRUE(QDir(folder.path()).mkdir("KL-2026-17 (2).zer"));
    ASSERT_TRUE(QFile::link(folder.filePath("nowhere"), folder.filePath("KL-2026-17 (3).zer")));
    // The folder named "(2)" and the dangling link "(3)" both count as taken, so the next free
    // number is 4.
    EXPECT_EQ(propose("KL-2026-17"), "KL-2026-17 (4).zer");
    EXPECT_EQ(propose("ÅS-2023/017.5"), QString::fromUtf8("ÅS-2023-017.5.zer"));
    EXPECT_EQ(propose(".."), "");

    // A name of the longest length keeps room for its number.
    const QString longest(251, 'x');
    WriteWholeFile(folder.filePath(longest + ".zer"), "theirs");
    // The 251-byte name plus " (2)" would pass the limit, so the text is cut by the four bytes of
    // " (2)" to 247 before the number and extension: 247 + 4 + 4 = 255.
    EXPECT_EQ(propose(longest), QString(247, 'x') + " (2).zer");
}

TEST(DirUtils, ProgramAndUserFolders)
{
    // canonicalFilePath resolves links, so GetExeName must give the resolved path of the test
    // program as well.
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    EXPECT_EQ(TDirUtils::GetExeName(), exe);
    EXPECT_EQ(TDirUtils::GetProgramPath(), QFileInfo(exe).path());
    EXPECT_EQ(TDirUtils::GetProgramPath("ENU"), QFileInfo(exe).path() + "/ENU");

    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    EXPECT_TRUE(data.startsWith(ZerTest::HomeFolder()));
    // Backslash-separated names become nested folders, as in JoinPath, and several arguments are
    // nested in order.
    EXPECT_EQ(TDirUtils::GetAppDataPath("Morvik\\Lumero\\ZER-Program"), data + "/Morvik/Lumero/ZER-Program");
    EXPECT_EQ(TDirUtils::GetAppDataPath("Morvik", "Lumero"), data + "/Morvik/Lumero");

    const QString userProgram = data + "/Morvik/Lumero/" + QFileInfo(exe).fileName();
    EXPECT_EQ(TDirUtils::GetUserProgramPath("VMX.mru"), userProgram + "/VMX.mru");
    // The per-user program folder is named after the executable and exists once a file inside it
    // has been asked for.
    EXPECT_TRUE(QFileInfo(userProgram).isDir());

    EXPECT_EQ(TDirUtils::GetMyDocumentsPath(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

TEST(DirUtils, ForceDirectoriesCreatesParents)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("a/b/c");
    EXPECT_TRUE(TDirUtils::ForceDirectories(folder));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // A folder that already exists counts as success; a path through a regular file and an empty
    // path fail.
    EXPECT_TRUE(TDirUtils::ForceDirectories(folder));
    WriteWholeFile(dir.filePath("file"), "x");
    EXPECT_FALSE(TDirUtils::ForceDirectories(dir.filePath("file/sub")));
    EXPECT_FALSE(TDirUtils::ForceDirectories(QString()));
}

TEST_F(MoveFileTest, MovesTheWholeContentAndDeletesTheSource)
{
    // Preset, so the check below shows that a successful move leaves the error text untouched.
    QString error = "unchanged";
    EXPECT_TRUE(TDirUtils::MoveFile(source, target, &error));
    EXPECT_EQ(ReadWholeFile(target), content);
    EXPECT_FALSE(QFile::exists(source));
    EXPECT_EQ(error, "unchanged");
}

TEST_F(MoveFileTest, ReplacesAnExistingDestination)
{
    // The older content is longer, so a move that wrote over it without truncating would leave its
    // tail behind.
    WriteWholeFile(target, "older and longer content than the new one, which must not survive at all");
    WriteWholeFile(source, "new");
    EXPECT_TRUE(TDirUtils::MoveFile(source, target));
    EXPECT_EQ(ReadWholeFile(target), "new");
    EXPECT_FALSE(QFile::exists(source));
}

TEST_F(MoveFileTest, EmptyFileMoves)
{
    WriteWholeFile(source, "");
    EXPECT_TRUE(TDirUtils::MoveFile(source, target));
    EXPECT_TRUE(QFileInfo(target).isFile());
    EXPECT_EQ(QFileInfo(target).size(), 0);
}

TEST_F(MoveFileTest, MissingSourceFails)
{
    QString error;
    EXPECT_FALSE(TDirUtils::MoveFile(dir.filePath("none.bin"), target, &error));
    EXPECT_EQ(error, WinErrorText(2));
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(MoveFileTest, MissingDestinationFolderFails)
{
    QString error;
    EXPECT_FALSE(TDirUtils::MoveFile(source, dir.filePath("nofolder/ZERProg.bin"), &error));
    EXPECT_EQ(error, WinErrorText(3));
    ExpectSourceKept();
}

TEST_F(MoveFileTest, SourceEqualToDestinationIsRefused)
{
    QString error;
    EXPECT_FALSE(TDirUtils::MoveFile(source, source, &error));
    EXPECT_EQ(error, WinErrorText(80));
    ExpectSourceKept();

    // The same file reached by a ".." path or through a symbolic link at the target is refused
    // too, and the source stays whole.
    EXPECT_FALSE(TDirUtils::MoveFile(source, dir.filePath("data/../ZERProg.bin")));
    ExpectSourceKept();

    ASSERT_TRUE(QFile::link(source, target));
    EXPECT_FALSE(TDirUtils::MoveFile(source, target));
    ExpectSourceKept();
}

TEST_F(MoveFileTest, AFailedWriteLeavesTheDestinationUntouched)
{
    WriteWholeFile(target, "kept");
    QString error;
    {
        // Limits written files to half the content inside this block, so writing the copy fails
        // partway; the listing with hidden files then shows the old destination and no leftover
        // copy beside it.
        ZerTest::FileSizeLimitScope diskFull(content.size() / 2);
        EXPECT_FALSE(TDirUtils::MoveFile(source, target, &error));
    }
    EXPECT_EQ(error, WinErrorText(112));
    EXPECT_EQ(ReadWholeFile(target), "kept");
    EXPECT_EQ(QDir(dir.filePath("data")).entryList(QDir::Files | QDir::Hidden), QStringList{"ZERProg.bin"});
    ExpectSourceKept();
}

// A destination without its owner's write bit is read-only for every user, root included.
TEST_F(MoveFileTest, UnwritableDestinationLeavesItUntouched)
{
    WriteWholeFile(target, "kept");
    QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QString error;
    // The data folder itself stays writable; only the file's own permission makes the move fail,
    // and the listing shows no leftover copy.
    EXPECT_FALSE(TDirUtils::MoveFile(source, target, &error));
    EXPECT_EQ(error, WinErrorText(5));
    EXPECT_EQ(ReadWholeFile(target), "kept");
    EXPECT_EQ(QDir(dir.filePath("data")).entryList(QDir::Files | QDir::Hidden), QStringList{"ZERProg.bin"});
    ExpectSourceKept();
}

TEST_F(MoveFileTest, UndeletableSourceIsReportedWithTheCopyInPlace)
{
    // No user, root included, may delete a file of the kernel's process file system.
    const QString kernelFile = "/proc/sys/kernel/ostype";
    const QByteArray kernelContent = ReadWholeFile(kernelFile);
    ASSERT_FALSE(kernelContent.isEmpty());
    QString error;
    // The copy succeeds but deleting the source does not, so MoveFile returns false with an error
    // text while the destination already holds the content.
    EXPECT_FALSE(TDirUtils::MoveFile(kernelFile, target, &error));
    EXPECT_EQ(error, WinErrorText(5));
    EXPECT_EQ(ReadWholeFile(target), kernelContent);
    EXPECT_EQ(ReadWholeFile(kernelFile), kernelContent);
}

TEST(DirUtils, ExecuteFileOpensDocumentsWithTheDesktop)
{
    RecordingShell shell;
    QTemporaryDir dir;
    const QString document = dir.filePath("export.txt");
    WriteWholeFile(document, "x");
    // A file without execute permission goes to the shell handler as a local file URL.
    EXPECT_TRUE(TDirUtils::ExecuteFile(document, {}, dir.path()));
    ASSERT_EQ(shell.opened.size(), 1);
    EXPECT_EQ(shell.opened[0], QUrl::fromLocalFile(document));
}

TEST(DirUtils, ExecuteFileWithoutDesktopReportsFailure)
{
    QTemporaryDir dir;
    // Without RecordingShell the handler is empty, so nothing can open the document.
    EXPECT_FALSE(TDirUtils::ExecuteFile(dir.filePath("export.txt")));
}

// No shell: a parameter with blanks and ";" reaches the program whole.
TEST(DirUtils, ExecuteFileStartsProgramsWithTheirParameters)
{
    RecordingShell shell;
    QTemporaryDir dir;
    const QString program = dir.filePath("Recaster");
    // The script writes its arguments to a temporary file in its working folder and renames it, so
    // args.txt appears complete once WaitUntil sees it.
    WriteWholeFile(program, "#!/bin/sh\nprintf '%s|' \"$@\" > \"$PWD/args.txt.tmp\"\n"
                            "mv \"$PWD/args.txt.tmp\" \"$PWD/args.txt\"\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir(dir.path()).mkdir("work");
    ASSERT_TRUE(TDirUtils::ExecuteFile(program, {"1", "ZERv20ToSPSSSingle", "/data/my file; rm x.zer"},
                                       dir.filePath("work")));
    const QString written = dir.filePath("work/args.txt");
    // The program runs on its own, so the test waits for its output file.
    EXPECT_TRUE(ZerTest::WaitUntil([&] { return QFile::exists(written); }));
    EXPECT_EQ(ReadWholeFile(written), "1|ZERv20ToSPSSSingle|/data/my file; rm x.zer|");
    // A program is started directly, never passed to the desktop handler.
    EXPECT_TRUE(shell.opened.isEmpty());
}

TEST(DirUtils, MailToUrlKeepsEveryTextInItsField)
{
    const QString subject = "Support request for ZER-Program & more #1 ?x=1 100%";
    const QString body = "Name: A. Berg\r\nCompany: Q&A AS\r\nLine\nlast=5%";
    const QUrl url = MailToUrl("support@example.org", subject, body);
    // Subject and Body are percent-encoded, so "&", "#", "?", "=" and "%" stay inside their field,
    // and a bare LF in the body becomes CRLF.
    EXPECT_EQ(url.toEncoded(),
              "mailto:support@example.org"
              "?Subject=Support%20request%20for%20ZER-Program%20%26%20more%20%231%20%3Fx%3D1%20100%25"
              "&Body=Name%3A%20A.%20Berg%0D%0ACompany%3A%20Q%26A%20AS%0D%0ALine%0D%0Alast%3D5%25");
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_EQ(url.path(), "support@example.org");
    EXPECT_TRUE(url.fragment().isEmpty());
    const QUrlQuery query(url);
    const auto items = query.queryItems(QUrl::FullyDecoded);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].first, "Subject");
    EXPECT_EQ(items[0].second, subject);
    EXPECT_EQ(items[1].first, "Body");
    // Decoded, the body differs from the input only where the bare "\n" became "\r\n".
    EXPECT_EQ(items[1].second, "Name: A. Berg\r\nCompany: Q&A AS\r\nLine\r\nlast=5%");
}

TEST(DirUtils, MailToUrlEncodesNonAsciiAsUtf8)
{
    // å is encoded as its two UTF-8 bytes, and an empty body still appears as "Body=".
    EXPECT_EQ(MailToUrl("a@b.no", QString::fromUtf8("Bokmål"), "").toEncoded(),
              "mailto:a@b.no?Subject=Bokm%C3%A5l&Body=");
}

TEST(DirUtils, SendMailToOpensTheMailUrl)
{
    RecordingShell shell;
    // SendMailTo hands the URL that MailToUrl builds to the shell handler and reports success from
    // it.
    EXPECT_TRUE(SendMailTo("a@b.no", "S", "B"));
    ASSERT_EQ(shell.opened.size(), 1);
    EXPECT_EQ(shell.opened[0], MailToUrl("a@b.no", "S", "B"));
}
