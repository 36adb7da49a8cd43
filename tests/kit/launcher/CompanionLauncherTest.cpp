/*
 * Tests how companion programs are found and started. The fixture writes small executable shell
 * scripts that print their working folder and arguments into one shared file, puts them in a
 * temporary folder or beside the test program's folder, and writes InstallDir entries into the
 * settings store provided by RegistryStoreTest. The tests then check the lookup through
 * FindCompanionProgram, the results of RunCompanionProgram and StartCompanionProgram, and that
 * arguments arrive unchanged, reading them back through StartedWith.
 */
#include "kit/launcher/CompanionLauncher.h"

#include "core/support/DirUtils.h"
#include "tests/platform/win/system/RegistryStoreFixture.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Companions made for one test: an executable script that writes its working folder
// and its arguments, one a line, into a file, placed where a test wants it.
class CompanionLauncherTest : public RegistryStoreTest
{
protected:
    // Sibling folders lie outside the temporary folder, so they are removed here; FTemp removes
    // itself.
    void TearDown() override
    {
        for (const QString &folder : FSiblingFolders)
            QDir(folder).removeRecursively();
    }

    // Creates the folder if it is missing; an existing one is left as it is.
    QString Folder(const QString &name) const
    {
        const QString folder = FTemp.path() + "/" + name;
        QDir().mkpath(folder);
        return folder;
    }

    // Every companion writes to this same file, so a test can tell whether, and how, any companion
    // ran.
    QString ArgumentsFile() const { return FTemp.path() + "/arguments.txt"; }

    // The interpreter line can be replaced, so a script can be made that cannot start.
    QString MakeCompanion(const QString &folder, const QString &exeName,
                          const QByteArray &interpreter = "#!/bin/sh\n")
    {
        const QString path = folder + "/" + exeName;
        // The script prints $PWD and then each argument on its own line, so an argument with
        // blanks or quotes still fills a single line.
        ZerTest::WriteWholeFile(path, interpreter + "printf '%s\\n' \"$PWD\" \"$@\" > '"
                                          + QFile::encodeName(ArgumentsFile()) + "'\n");
        // Adds the owner's execute bit, which the start needs.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        return path;
    }

    // A companion in the folder of that name beside the test program's own folder.
    QString MakeSiblingCompanion(const QString &folderName, const QString &exeName)
    {
        // The parent of the program folder, so for a program folder /x/bin the companion goes into
        // /x/<folderName>.
        const QString folder = QFileInfo(TDirUtils::GetProgramPath()).path() + "/" + folderName;
        QDir().mkpath(folder);
        FSiblingFolders << folder;
        return MakeCompanion(folder, exeName);
    }

    static void SetInstallDir(const QString &folderName, const QString &installDir)
    {
        // Writes the companion's group with a single InstallDir entry.
        WriteStore("[Software/Morvik/Lumero/" + folderName.toUtf8() + "]\nInstallDir=" + installDir.toUtf8() + "\n");
    }

    QStringList StartedWith() const
    {
        // The companion runs on its own, so this waits for the file to fill; if it never does, the
        // list is empty.
        if (!ZerTest::WaitUntil([this] { return QFileInfo(ArgumentsFile()).size() > 0; }))
            return {};
        QString text = QString::fromUtf8(ZerTest::ReadWholeFile(ArgumentsFile()));
        // Drops the final newline, so "dir\n3\n" splits into {"dir", "3"} without an empty last
        // item.
        text.chop(1);
        return text.split('\n');
    }

    QTemporaryDir FTemp;
    QStringList FSiblingFolders;
};

} // namespace

TEST_F(CompanionLauncherTest, FindsTheCompanionBesideTheProgramFolderWithoutTheSettings)
{
    // A companion beside the program folder is found even though InstallDir points to another
    // folder.
    const QString path = MakeSiblingCompanion("LauncherTestSibling", "LauncherTestSibling");
    SetInstallDir("LauncherTestSibling", Folder("elsewhere"));
    EXPECT_EQ(FindCompanionProgram("LauncherTestSibling", "LauncherTestSibling"), path);
}

TEST_F(CompanionLauncherTest, FindsTheCompanionInItsInstallDir)
{
    // Each case gives the InstallDir to store, whether the script exists there and whether it
    // should be found.
    const struct { const char *name; QString installDir; bool present; bool found; } cases[] = {
        {"without separator", Folder("Recaster"), true, true},
        {"with trailing separator", Folder("Recaster") + "/", true, true},
        {"folder without the program", Folder("Empty"), false, false},
        {"no InstallDir value", QString(), false, false},
        {"folder that does not exist", FTemp.path() + "/gone", false, false},
    };
    for (const auto &c : cases) {
        // The store is removed each round, so no InstallDir is left over from the case before.
        QFile::remove(TRegistry::StoreFileName());
        const QString expected = c.present ? MakeCompanion(Folder("Recaster"), "Recaster") : QString();
        // Removes the script that an earlier case made.
        if (!c.present)
            QFile::remove(Folder("Recaster") + "/Recaster");
        if (!c.installDir.isNull())
            SetInstallDir("Recaster", c.installDir);
        const QString found = FindCompanionProgram("Recaster", "Recaster");
        EXPECT_EQ(found.isEmpty(), !c.found) << c.name;
        if (c.found) {
            // Compared by canonical path, because the stored folder may end with a separator.
            EXPECT_EQ(QFileInfo(found).canonicalFilePath(), QFileInfo(expected).canonicalFilePath()) << c.name;
        }
        // Running with no parameters reports NotFound exactly when the lookup finds nothing.
        EXPECT_EQ(RunCompanionProgram({}) == TCompanionStart::NotFound, !c.found) << c.name;
    }
}

TEST_F(CompanionLauncherTest, TheConverterGetsTheFileWithBlanksAsOneArgumentInTheProgramFolder)
{
    SetInstallDir("Recaster", Folder("Recaster"));
    MakeCompanion(Folder("Recaster"), "Recaster");
    // The name has blanks and quotes, and it must still reach the companion as one argument.
    const QString protocol = FTemp.path() + "/My protocols/Ola Nordmann \"1\".zer";

    const QStringList parameters = ConverterParameters(ltNorskBM, protocol);
    EXPECT_EQ(parameters, QStringList({"3", "ZERv20ToSPSSSingle", protocol}));
    EXPECT_EQ(RunCompanionProgram(parameters), TCompanionStart::Started);
    // The first line written is the working folder, which is the program folder.
    EXPECT_EQ(StartedWith(), QStringList({TDirUtils::GetProgramPath(), "3", "ZERv20ToSPSSSingle", protocol}));
}

TEST_F(CompanionLauncherTest, AStartThatFailsIsReported)
{
    // The interpreter does not exist, so the script is found but cannot start.
    const QString broken = MakeCompanion(Folder("Viewer"), "Viewer", "#!/no/such/interpreter\n");
    SetInstallDir("Viewer", Folder("Viewer"));
    // A companion that is found but fails to start gives NotStarted rather than NotFound.
    EXPECT_EQ(RunCompanionProgram(ViewerProgram, {"/tmp"}), TCompanionStart::NotStarted);
    EXPECT_FALSE(StartCompanionProgram(broken, {}));
    EXPECT_FALSE(StartCompanionProgram(QString(), {}));
    // No start ever ran the script.
    EXPECT_FALSE(QFileInfo::exists(ArgumentsFile()));
}
