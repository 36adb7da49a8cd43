#include "converter/base/BinUnit.h"
#include "core/support/CoreRevision.h"
#include "tests/converter/base/ConverterTestFiles.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/TestSupport.h"
#include "tests/support/XServer.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

#include <utility>

#include <gtest/gtest.h>

namespace {

const QString Program = QStringLiteral(ZER_PROGRAM_Recaster);

// Under the X server with the opener as the desktop's: the SPSS run of a protocol with
// "Open syntax file on completion", in the window of the language number, then the
// further lines of the script.
ZerTest::ProgramRun RunSPSSOpeningTheSyntaxFile(const ZerTest::XServer &server, const ZerTest::RecordingOpener &opener,
                                                const ZerTest::ProgramFolders &folders, const QString &language,
                                                const QStringList &then)
{
    const QString fileName = folders.Root() + "/Kari Nordmann.zer";
    {
        const TCoreRevisionScope revision(TCoreRevision::Companion);
        ConverterTest::PrepareCore();
        const TBin bin;
        ConverterTest::SaveGoldenProtocol(fileName);
    }
    return ZerTest::RunProgramWithScript(opener.Environment(server.Environment(folders.Environment())), folders.Root(),
                                         Program, {language, "ZERv20ToSPSSSingle", fileName},
                                         QStringList{"type TargetFilesEdit " + folders.Root() + "/SPSS.txt",
                                                     "click SPSSRunSyntaxSelectControl", "trigger ExecuteAction"}
                                             + then);
}

} // namespace

TEST(RecasterProcess, ShowsItsMainWindowAndEndsWhenItCloses)
{
    EXPECT_TRUE(ZerTest::ShownAndClosed(ZerTest::RunProgramUntilShown(Program), QStringLiteral("MainForm"),
                                        QStringLiteral("Lumero Conversion Utility")));
}

// The main program starts the converter with the language number, a word and the
// protocol file.
TEST(RecasterProcess, TheMainProgramsCommandLineGivesTheSPSSExportOfTheFileInItsLanguage)
{
    const ZerTest::ProgramFolders folders;
    const QString fileName = folders.Root() + "/Kari Nordmann.zer";

    const ZerTest::ProgramRun run = ZerTest::RunProgramWithScript(
        folders.Environment(), folders.Root(), Program, {"3", "ZERv20ToSPSSSingle", fileName},
        {"show ToComboBox", "show SourceFilesListBox", "close"});
    ASSERT_TRUE(run.Finished) << run.Errors.toStdString();
    EXPECT_EQ(run.ExitStatus, QProcess::NormalExit);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Output.split('\n', Qt::SkipEmptyParts).filter(QRegularExpression("^show ")),
              QStringList(
                  {"show ToComboBox: SPSS-datafil (tabulatordelt tekstfil)", "show SourceFilesListBox: " + fileName}));
}

// Started with a language while its own setting is English (US), as ZERProg in Norsk
// starts it or with "-l:": the whole run is in that language (the language button, Qt's
// own file dialog, the log's date), and its own setting stays as the user chose it.
TEST(RecasterProcess, ALanguageOfTheCommandLineIsTheLanguageOfTheWholeRun)
{
    const ZerTest::ProgramFolders folders;
    const QString fileName = folders.Root() + "/Kari Nordmann.zer";
    {
        const TCoreRevisionScope revision(TCoreRevision::Companion);
        ConverterTest::PrepareCore();
        const TBin bin;
        ConverterTest::SaveGoldenProtocol(fileName);
    }
    const struct
    {
        QStringList Arguments;
        QString Target;
    } runs[] = {{{"3", "ZERv20ToSPSSSingle", fileName}, folders.Root() + "/positional/SPSS.txt"},
                {{"-l:3", "-c:2", "-s:" + fileName}, folders.Root() + "/options/SPSS.txt"}};
    for (const auto &[arguments, target] : runs) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ZerTest::ProgramRun run = ZerTest::RunProgramWithScript(
            folders.Environment(), folders.Root(), Program, arguments,
            {"show LanguageMenuAction", "qt-file-dialog", "answer 2", "trigger SourceFilesAddAction",
             "type TargetFilesEdit " + target, "trigger ExecuteAction", "show LogMemo", "close"});
        ASSERT_TRUE(run.Finished) << run.Errors.toStdString();
        EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
        const QStringList output = run.Output.split('\n', Qt::SkipEmptyParts);
        EXPECT_TRUE(output.contains(QString::fromUtf8("show LanguageMenuAction: Norsk (Bokmål)")))
            << run.Output.toStdString();
        // Qt has no Bokmål: its file dialog speaks Nynorsk.
        EXPECT_TRUE(output.contains(
            QString::fromUtf8("dialog Velg kildefiler som skal legges til: Leit i:|Fil&namn:|Filer av typen:")))
            << run.Output.toStdString();
        const QStringList log = output.filter("show LogMemo: ").value(0).split('|');
        EXPECT_TRUE(
            QRegularExpression("^show LogMemo: Starter konverteringen \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$")
                .match(log.value(0))
                .hasMatch())
            << log.value(0).toStdString();
        EXPECT_EQ(QSettings(folders.Root() + "/config/Morvik/Registry.ini", QSettings::IniFormat)
                      .value("Software/Morvik/Lumero/Recaster/Language"),
                  "English (US)");
    }
}

// Under a real X server, as on a desktop: the SPSS run's "open syntax file on
// completion" reaches the desktop's opener with the syntax file.
TEST(RecasterProcess, OpensTheSyntaxFileOfAnSPSSRunThroughTheDesktop)
{
    const ZerTest::XServer server;
    ASSERT_TRUE(server.Running()) << server.Problem().toStdString();
    const ZerTest::RecordingOpener opener;
    const ZerTest::ProgramFolders folders;

    const ZerTest::ProgramRun run =
        RunSPSSOpeningTheSyntaxFile(server, opener, folders, "1", {"show LogMemo", "close"});
    ASSERT_TRUE(run.Finished) << run.Errors.toStdString();
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_EQ(opener.Opened(), QStringList{QUrl::fromLocalFile(folders.Root() + "/LoadZERData.sps").toString()})
        << run.Output.toStdString();
}

// Under a real X server, on a desktop without a program for the syntax file or the
// guide (xdg-open ends with exit code 3): the user is told which file could not be
// opened, in the window's language.
TEST(RecasterProcess, AnOpenThatTheDesktopCannotDoIsToldInTheWindowsLanguage)
{
    const ZerTest::XServer server;
    ASSERT_TRUE(server.Running()) << server.Problem().toStdString();
    const ZerTest::RecordingOpener opener(ZerTest::RecordingOpener::oaFindsNoProgram);
    const ZerTest::ProgramFolders folders;

    const ZerTest::ProgramRun run = RunSPSSOpeningTheSyntaxFile(
        server, opener, folders, "3", {"answer 1", "answer 1", "trigger HelpContentsAction", "close"});
    ASSERT_TRUE(run.Finished) << run.Errors.toStdString();
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_FALSE(run.Errors.contains("unanswered")) << run.Errors.toStdString();
    const QString syntaxFile = folders.Root() + "/LoadZERData.sps";
    const QString guide = QFileInfo(Program).path() + "/NOR/ZERProg.html";
    EXPECT_EQ(opener.Opened(), QStringList({QString::fromLatin1(QUrl::fromLocalFile(syntaxFile).toEncoded()),
                                            QString::fromLatin1(QUrl::fromLocalFile(guide).toEncoded())}));
    QStringList told;
    for (const QString &name : {syntaxFile, guide})
        told << QString::fromUtf8("dialog VMX: Ingen program på denne maskinen kunne åpne «%1».").arg(name);
    EXPECT_EQ(run.Output.split('\n').filter("dialog "), told) << run.Output.toStdString();
}

// Under a real X server, as on a desktop: Help opens the suite's guide in the window's
// language, which the build puts into the language's folder beside the program.
TEST(RecasterProcess, HelpOpensTheGuideOfTheWindowsLanguageThroughTheDesktop)
{
    const ZerTest::XServer server;
    ASSERT_TRUE(server.Running()) << server.Problem().toStdString();
    for (const auto &[number, folder] : {std::pair{"-l:1", "ENU"}, std::pair{"-l:3", "NOR"}}) {
        SCOPED_TRACE(folder);
        const ZerTest::RecordingOpener opener;
        const ZerTest::ProgramFolders folders;
        const ZerTest::ProgramRun run =
            ZerTest::RunProgramWithScript(opener.Environment(server.Environment(folders.Environment())), folders.Root(),
                                          Program, {number}, {"trigger HelpContentsAction", "close"});
        ASSERT_TRUE(run.Finished) << run.Errors.toStdString();
        EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
        const QString guide = QFileInfo(Program).path() + "/" + folder + "/ZERProg.html";
        EXPECT_TRUE(QFileInfo(guide).isFile()) << guide.toStdString();
        EXPECT_EQ(opener.Opened(), QStringList{QUrl::fromLocalFile(guide).toString()}) << run.Output.toStdString();
        EXPECT_FALSE(run.Output.contains("dialog ")) << run.Output.toStdString();
    }
}
