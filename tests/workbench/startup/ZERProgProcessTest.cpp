#include "core/globaldefs/DataKeys.h"
#include "core/support/WebAddresses.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "core/zerdefs/ZERv20Defs.h"
#include "tests/core/bin/ReportRunSample.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/SharedTexts.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TestSupport.h"
#include "tests/support/XServer.h"
#include "tests/workbench/mainwindow/files/ProtocolFileSamples.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <utility>

#include <gtest/gtest.h>

namespace {

const QString Program = QStringLiteral(ZER_PROGRAM_ZERProg);

// Settings of a user who has run the program before: no language question.
void SeedSettings(const ZerTest::ProgramFolders &folders, const QString &language = "English (US)")
{
    QDir().mkpath(folders.Root() + "/config/Morvik");
    ZerTest::WriteWholeFile(
        folders.Root() + "/config/Morvik/Registry.ini",
        ("[Software/Morvik/Lumero/ZER-Program/2]\nFirstRun=False\nLanguage=" + language + "\n").toUtf8());
}

bool WaitForOutput(QProcess &process, const QString &text, QString &output)
{
    return ZerTest::WaitUntil(
        [&] {
            output += QString::fromLocal8Bit(process.readAllStandardOutput());
            return output.contains(text);
        },
        30000);
}

// A protocol whose responses have these free texts, the first on card I, the next on the
// cards after it in turn.
void WriteProtocolWithResponses(const QString &fileName, const QStringList &freeTexts)
{
    ZerTest::SharedTextsScope texts;
    auto file = TGenericFile::NewFile<TZERProgramFile>(fileName);
    for (qsizetype i = 0; i < freeTexts.size(); ++i)
        file->CurrentProtocol()
            ->GetCard(TCards(1 + i % 10))
            ->AddResponse(rtResponse, rotNone)
            ->SetData(DataKey::FreeText, freeTexts[i]);
    file->SaveToFile(fileName);
}

} // namespace

TEST(ZERProgProcess, ShowsItsMainWindowAndEndsWhenItCloses)
{
    const ZerTest::ProgramFolders folders;
    SeedSettings(folders);
    EXPECT_TRUE(ZerTest::ShownAndClosed(ZerTest::RunProgramUntilShown(folders, Program), QStringLiteral("MainForm"),
                                        QStringLiteral("ZER-Program 2.2 - (Default values)")));
}

// The companions find ZERProg by the install folder of its settings: its real folder,
// letter case and all.
TEST(ZERProgProcess, StoresTheFolderItRunsFromAsItsInstallFolder)
{
    const ZerTest::ProgramFolders folders;
    SeedSettings(folders);
    const QString installed = folders.Root() + "/Lumero Programs/ZERProg";
    ASSERT_TRUE(QDir().mkpath(installed));
    ASSERT_TRUE(QFile::copy(Program, installed + "/ZERProg"));

    const ZerTest::ProgramRun run =
        ZerTest::RunProgramWithScript(folders.Environment(), folders.Root(), installed + "/ZERProg", {}, {"close"});
    ASSERT_TRUE(run.Finished) << run.Errors.toStdString();
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    const QString settings = QString::fromUtf8(ZerTest::ReadWholeFile(folders.Root() + "/config/Morvik/Registry.ini"));
    EXPECT_TRUE(settings.contains("InstallDir=" + QFileInfo(installed).canonicalFilePath() + "\n"))
        << settings.toStdString();
}

TEST(ZERProgProcess, SavesANewProtocolAndOpensAFileThatALaterCopyHandsOver)
{
    const ZerTest::ProgramFolders folders;
    SeedSettings(folders);
    const QString created = folders.Root() + "/P-21.zer";
    const QString handed = folders.Root() + "/Ola Nordmann.zer";
    {
        ZerTest::SharedTextsScope texts;
        Samples::WriteProtocolFile(handed, "ON-1");
    }
    const QString script = folders.Root() + "/script.txt";
    ZerTest::WriteWholeFile(script, ("trigger FileNewAction\n"
                                     "type RefNoEdit P-21\n"
                                     "file " + created + "\n"
                                     "trigger FileSaveAsAction\n"
                                     "wait-title Ola Nordmann.zer\n"
                                     "close\n").toUtf8());

    QProcess first;
    QProcessEnvironment environment = folders.Environment();
    environment.insert("ZER_TEST_SCRIPT", script);
    first.setProcessEnvironment(environment);
    first.setWorkingDirectory(folders.Root());
    first.start(Program, {});
    QString output;
    ASSERT_TRUE(WaitForOutput(first, "ran trigger FileSaveAsAction", output))
        << output.toStdString() << first.readAllStandardError().toStdString();

    QProcess second;
    second.setProcessEnvironment(folders.Environment());
    second.setWorkingDirectory(folders.Root());
    second.start(Program, {"Ola", "Nordmann.zer"});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    ASSERT_TRUE(first.waitForFinished(30000)) << first.readAllStandardError().toStdString();
    output += QString::fromLocal8Bit(first.readAllStandardOutput());
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_TRUE(output.endsWith("ran wait-title Ola Nordmann.zer\nran close\n")) << output.toStdString();
    const QString errors = QString::fromLocal8Bit(first.readAllStandardError());
    EXPECT_FALSE(errors.contains("unanswered") || errors.contains("cannot run")) << errors.toStdString();

    ZerTest::SharedTextsScope texts;
    const auto saved = TGenericFile::OpenFile<TZERProgramFile>(created, true);
    EXPECT_EQ(saved->Person()->GetData(DataKey::RefNo).ToString(), "P-21");
    EXPECT_EQ(saved->FileVersion()->VersionStr(), "2.0");
    EXPECT_TRUE(saved->FileVersion()->HasSignature("ZER-Program"));
    EXPECT_EQ(ZerTest::ReadWholeFile(folders.Root() + "/data/Morvik/Lumero/ZER-Program/ZERProg.mru"),
              (handed + "\n" + created + "\n").toUtf8());
}

// Under a real X server, as on a desktop: the command reaches the desktop's opener.
TEST(ZERProgProcess, OpensTheMakersWebPageThroughTheDesktop)
{
    const ZerTest::XServer server;
    ASSERT_TRUE(server.Running()) << server.Problem().toStdString();
    const ZerTest::RecordingOpener opener;
    const ZerTest::ProgramFolders folders;
    SeedSettings(folders);

    const ZerTest::ProgramRun run =
        ZerTest::RunProgramWithScript(opener.Environment(server.Environment(folders.Environment())), folders.Root(),
                                      Program, {}, {"trigger HelpMorvikWebAction", "close"});
    ASSERT_TRUE(run.Finished) << run.Errors.toStdString();
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_EQ(opener.Opened(), QStringList{ZER_MAKER_URL}) << run.Output.toStdString();
}

// Under a real X server, as on a desktop: Help opens the guide of the user's language,
// which the build puts into the language's folder beside the program.
TEST(ZERProgProcess, HelpOpensTheGuideOfTheUsersLanguageThroughTheDesktop)
{
    const ZerTest::XServer server;
    ASSERT_TRUE(server.Running()) << server.Problem().toStdString();
    for (const auto &[language, folder] : {std::pair{"English (US)", "ENU"}, std::pair{"Norsk (Bokmål)", "NOR"}}) {
        SCOPED_TRACE(language);
        const ZerTest::RecordingOpener opener;
        const ZerTest::ProgramFolders folders;
        SeedSettings(folders, language);
        const ZerTest::ProgramRun run =
            ZerTest::RunProgramWithScript(opener.Environment(server.Environment(folders.Environment())), folders.Root(),
                                          Program, {}, {"trigger HelpContentsAction", "close"});
        ASSERT_TRUE(run.Finished) << run.Errors.toStdString();
        EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
        const QString guide = QFileInfo(Program).path() + "/" + folder + "/ZERProg.html";
        EXPECT_TRUE(QFileInfo(guide).isFile()) << guide.toStdString();
        EXPECT_EQ(opener.Opened(), QStringList{QUrl::fromLocalFile(guide).toString()}) << run.Output.toStdString();
        EXPECT_FALSE(run.Output.contains("dialog ")) << run.Output.toStdString();
    }
}

// Under a real X server, on a desktop without a program for what the commands open (no
// web browser, no mail or text program): xdg-open says so on its error output and ends
// with exit code 3, and each command tells the user, in the user's language, which file
// or address could not be opened.
TEST(ZERProgProcess, EachOpenThatTheDesktopCannotDoIsToldInTheUsersLanguage)
{
    const ZerTest::XServer server;
    ASSERT_TRUE(server.Running()) << server.Problem().toStdString();
    const ZerTest::RecordingOpener opener(ZerTest::RecordingOpener::oaFindsNoProgram);
    const ZerTest::ProgramFolders folders;
    SeedSettings(folders, "Norsk (Bokmål)");
    const QString protocol = folders.Root() + "/Kari Nordmann.zer";
    {
        ZerTest::SharedTextsScope texts;
        auto file = TGenericFile::NewFile<TZERProgramFile>(protocol);
        TReportRunSample::FillProtocol(*file, 0);
        file->SaveToFile(protocol);
    }
    const QString exported = folders.Root() + "/Kari Nordmann.txt";

    const ZerTest::ProgramRun run = ZerTest::RunProgramWithScript(
        opener.Environment(server.Environment(folders.Environment())), folders.Root(), Program, {protocol},
        {"dialog-type TargetFileEdit " + exported, "answer 1", "answer 1", "answer 1", "answer 1", "answer 1",
         "trigger FileExportAction", "trigger HelpContentsAction", "trigger HelpMorvikWebAction",
         "trigger HelpMailAction", "close"});
    ASSERT_TRUE(run.Finished) << run.Errors.toStdString();
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_FALSE(run.Errors.contains("unanswered")) << run.Errors.toStdString();
    EXPECT_TRUE(QFileInfo::exists(exported));
    const QStringList opened = opener.Opened();
    ASSERT_EQ(opened.size(), 4) << run.Output.toStdString();
    const QString guide = QFileInfo(Program).path() + "/NOR/ZERProg.html";
    EXPECT_EQ(opened.mid(0, 3), QStringList({QString::fromLatin1(QUrl::fromLocalFile(exported).toEncoded()),
                                             QUrl::fromLocalFile(guide).toString(), ZER_MAKER_URL}));
    EXPECT_TRUE(opened[3].startsWith("mailto:")) << opened[3].toStdString();
    QStringList told;
    for (const QString &name : {exported, guide, QStringLiteral(ZER_MAKER_URL), QUrl(opened[3]).path()})
        told << QString::fromUtf8("dialog ZER-Program: Ingen program på denne maskinen kunne åpne «%1».").arg(name);
    EXPECT_EQ(run.Output.split('\n').filter("dialog ZER-Program: "), told) << run.Output.toStdString();
}

// The refusal of a file on the command line speaks the user's language, as the same
// check does once the program runs.
TEST(ZERProgProcess, RefusesAFileOfItsCommandLineInTheUsersLanguage)
{
    const ZerTest::ProgramFolders folders;
    SeedSettings(folders, QString::fromUtf8("Norsk (Bokmål)"));
    const QString missing = folders.Root() + "/Finnes ikke.zer";

    const ZerTest::ProgramRun run =
        ZerTest::RunProgramWithScript(folders.Environment(), folders.Root(), Program, {missing}, {"answer 1", "close"});
    ASSERT_TRUE(run.Finished) << run.Errors.toStdString();
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    const QStringList dialogs = run.Output.split('\n').filter(QRegularExpression("^dialog "));
    ASSERT_EQ(dialogs.size(), 1) << run.Output.toStdString();
    EXPECT_TRUE(dialogs[0].startsWith(QString::fromUtf8("dialog Feil ved åpning av fil: ")))
        << dialogs[0].toStdString();
    EXPECT_TRUE(dialogs[0].contains("Finner ikke filen")) << dialogs[0].toStdString();
    EXPECT_TRUE(dialogs[0].contains(missing)) << dialogs[0].toStdString();
}

// A recent-files list that cannot be read is told wholly in the user's language, the
// system's reason included, and the program starts all the same.
TEST(ZERProgProcess, AnUnreadableRecentFilesListIsToldInTheUsersLanguage)
{
    const ZerTest::ProgramFolders folders;
    SeedSettings(folders, QString::fromUtf8("Norsk (Bokmål)"));
    const QString list = folders.Root() + "/data/Morvik/Lumero/ZER-Program/ZERProg.mru";
    ASSERT_TRUE(QDir().mkpath(list)); // a folder in the list's place

    const ZerTest::ProgramRun run =
        ZerTest::RunProgramWithScript(folders.Environment(), folders.Root(), Program, {}, {"answer 1", "close"});
    ASSERT_TRUE(run.Finished) << run.Errors.toStdString();
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    const QStringList dialogs = run.Output.split('\n').filter(QRegularExpression("^dialog "));
    ASSERT_EQ(dialogs.size(), 1) << run.Output.toStdString();
    EXPECT_TRUE(dialogs[0].endsWith(QString::fromUtf8(": Kan ikke åpne filen «") + list
                                    + QString::fromUtf8("». Ingen tilgang")))
        << dialogs[0].toStdString();
}

// A start that fails (here: the data folder cannot be made) tells why and ends with an
// exit code that says so.
TEST(ZERProgProcess, AFailedStartEndsWithANonZeroExitCode)
{
    const ZerTest::ProgramFolders folders;
    SeedSettings(folders);
    QDir().mkpath(folders.Root() + "/data");
    ZerTest::WriteWholeFile(folders.Root() + "/data/Morvik", "a file where the folder belongs");

    const ZerTest::ProgramRun run =
        ZerTest::RunProgramWithScript(folders.Environment(), folders.Root(), Program, {}, {"answer 1", "close"});
    ASSERT_TRUE(run.Finished) << run.Errors.toStdString();
    EXPECT_EQ(run.ExitStatus, QProcess::NormalExit);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Output.startsWith("dialog ")) << run.Output.toStdString();
    EXPECT_FALSE(run.Output.contains("ran ")) << run.Output.toStdString();
}

// The data module reports a recent-files list it cannot save through the core's error
// box, which the program body points at the programs' error dialog.
TEST(ZERProgProcess, ARecentFilesListThatCannotBeSavedIsToldInADialog)
{
    const ZerTest::ProgramFolders folders;
    SeedSettings(folders);
    QDir().mkpath(folders.Root() + "/data/Morvik/Lumero/ZER-Program/ZERProg.mru");
    const QString protocol = folders.Root() + "/Ola Nordmann.zer";
    {
        ZerTest::SharedTextsScope texts;
        Samples::WriteProtocolFile(protocol, "ON-1");
    }

    const ZerTest::ProgramRun run = ZerTest::RunProgramWithScript(folders.Environment(), folders.Root(), Program,
                                                                  {protocol}, {"answer 1", "answer 1", "close"});
    ASSERT_TRUE(run.Finished) << run.Errors.toStdString();
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    const QStringList dialogs = run.Output.split('\n').filter(QRegularExpression("^dialog File Open Error: "));
    ASSERT_FALSE(dialogs.isEmpty()) << run.Output.toStdString() << run.Errors.toStdString();
    for (const QString &dialog : dialogs)
        EXPECT_TRUE(dialog.contains("Could not open Recently Used Files list")) << dialog.toStdString();
}

// With the settings folder full, the start cannot add the values it writes: the program
// starts with the settings it read, and says in the user's language which file it could
// not write and why; the file stays as it was.
TEST(ZERProgProcess, StartsWithItsSettingsInMemoryWhenTheirFolderIsFull)
{
    const struct
    {
        const char *language;
        const char *message;
    } cases[] = {
        {"English (US)",
         "The settings file %1 cannot be written: There is not enough space on the disk. The program goes on"},
        {"Norsk (Bokmål)",
         "Innstillingsfilen %1 kan ikke skrives: Det er ikke nok ledig plass på disken. Programmet fortsetter"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        const ZerTest::ProgramFolders folders;
        const QString store = folders.Root() + "/config/Morvik/Registry.ini";
        const ZerTest::SmallDiskScope disk(QFileInfo(store).path(), 64 * 1024);
        if (!disk.Mounted())
            GTEST_SKIP() << disk.Failure().toStdString();
        SeedSettings(folders, QString::fromUtf8(c.language));
        const QByteArray stored = ZerTest::ReadWholeFile(store);
        disk.FillLeaving(0);

        const ZerTest::ProgramRun run =
            ZerTest::RunProgramWithScript(folders.Environment(), folders.Root(), Program, {}, {"answer 1", "close"});
        ASSERT_TRUE(run.Finished) << run.Errors.toStdString();
        EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();
        const QStringList dialogs = run.Output.split('\n').filter(QRegularExpression("^dialog "));
        ASSERT_EQ(dialogs.size(), 1) << run.Output.toStdString();
        EXPECT_TRUE(dialogs[0].startsWith("dialog ZER-Program: " + QString::fromUtf8(c.message).arg(store)))
            << dialogs[0].toStdString();
        EXPECT_TRUE(run.Output.contains("ran close")) << run.Output.toStdString();
        EXPECT_EQ(ZerTest::ReadWholeFile(store), stored);
    }
}

// Under a real X server the window is made active again only some time after a dialog
// closes; the statement chosen in the dialog still goes into the response's free text.
TEST(ZERProgProcess, AStatementFromItsDialogGoesIntoTheFreeTextUnderARealXServer)
{
    const ZerTest::XServer server;
    ASSERT_TRUE(server.Running()) << server.Problem().toStdString();
    const ZerTest::ProgramFolders folders;
    SeedSettings(folders);
    const QString protocol = folders.Root() + "/P-30.zer";
    WriteProtocolWithResponses(protocol, {"A bat."});
    const ZerTest::ProgramRun run = ZerTest::RunProgramWithScript(
        server.Environment(folders.Environment()), folders.Root(), Program, {protocol},
        {"trigger DataShowScoringAction", "trigger ScoringResponsesAction", "click FreeMemo",
         "dialog-type AdminFreeEdit what did you see", "show-answer 1", "trigger AdminTextAction",
         "trigger FileSaveAction", "close"});
    ASSERT_TRUE(run.Finished) << run.Errors.toStdString();
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_TRUE(run.Output.endsWith("ran trigger FileSaveAction\nran close\n")) << run.Output.toStdString();
    EXPECT_FALSE(run.Errors.contains("unanswered") || run.Errors.contains("cannot run")) << run.Errors.toStdString();

    ZerTest::SharedTextsScope texts;
    const auto saved = TGenericFile::OpenFile<TZERProgramFile>(protocol, true);
    const QString text =
        saved->CurrentProtocol()->GetCard(TCards::I)->GetResponse(0)->GetData(DataKey::FreeText).ToString();
    EXPECT_TRUE(text.contains("[-What did you see.]") && text.contains("A bat.")) << text.toStdString();
}

// Started on a protocol, the program's scoring page keeps the colour codes off on
// achromatic card I: a click on FC changes nothing that is saved.
TEST(ZERProgProcess, AColourCodeCannotBeAddedOnCardIOfAProtocolItStartsWith)
{
    const ZerTest::ProgramFolders folders;
    SeedSettings(folders);
    const QString protocol = folders.Root() + "/P-1.zer";
    const QString scoring = "W\r\nF\r\nGd\r\nA\r\nP\r\n\r\n\r\n";
    const auto storedScoring = [&protocol] {
        ZerTest::SharedTextsScope texts;
        const auto file = TGenericFile::OpenFile<TZERProgramFile>(protocol, true);
        const TScoringItem *item =
            file->CurrentProtocol()->GetCard(TCards::I)->GetResponse(0)->GetScoringItem(file->CurrentScoring()->Id());
        return item ? item->Scoring() : QString();
    };
    {
        ZerTest::SharedTextsScope texts;
        auto file = TGenericFile::NewFile<TZERProgramFile>(protocol);
        file->CurrentProtocol()
            ->GetCard(TCards::I)
            ->AddResponse(rtResponse, rotNone)
            ->AddScoringItem(file->CurrentScoring(), new TZERv20ScoringItem(sscResponse, scoring));
        file->SaveToFile(protocol);
    }
    ASSERT_EQ(storedScoring(), scoring);

    const ZerTest::ProgramRun run =
        ZerTest::RunProgramWithScript(folders.Environment(), folders.Root(), Program, {protocol},
                                      {"trigger DataShowScoringAction", "click FC", "trigger FileSaveAction", "close"});
    ASSERT_TRUE(run.Finished) << run.Errors.toStdString();
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_TRUE(run.Output.contains("ran click FC")) << run.Output.toStdString();
    EXPECT_FALSE(run.Errors.contains("unanswered") || run.Errors.contains("cannot run")) << run.Errors.toStdString();
    EXPECT_EQ(storedScoring(), scoring);
}

// Under a real X server, as on a desktop: after a report read to its end, the results
// page's scroll bar takes in the next report, shorter or longer, whole.
TEST(ZERProgProcess, TheResultsScrollBarFollowsEachReportUnderARealXServer)
{
    const ZerTest::XServer server;
    ASSERT_TRUE(server.Running()) << server.Problem().toStdString();
    const ZerTest::ProgramFolders folders;
    SeedSettings(folders);
    const QString protocol = folders.Root() + "/P-40.zer";
    QStringList responses;
    for (int i = 1; i <= 40; ++i)
        responses << QString("Response %1: two bears that hold each other's paws.").arg(i);
    WriteProtocolWithResponses(protocol, responses);
    {
        // a diagnosis note that makes the Protocol report longer than the view
        ZerTest::SharedTextsScope texts;
        auto file = TGenericFile::OpenFile<TZERProgramFile>(protocol, true);
        file->CurrentSession()->SetData(DataKey::DiagnosisCode,
                                        QStringList(60, "Codes and notes of the diagnosis.").join(ItemLineBreak));
        file->SaveToFile(protocol);
    }
    QStringList commands{"trigger DataShowResultsAction", "show-range ResultsRichView"};
    for (const char *kind :
         {"ResultsProtocolAction", "ResultsResponsesAction", "ResultsVariablesAction", "ResultsAllAction"})
        commands << "scroll-end ResultsRichView" << QString("trigger ") + kind << "show-range ResultsRichView";
    // a report read after the one full of tables, scrolled to its end, starts at its top
    commands << "trigger ResultsStructureAction"
             << "scroll-end ResultsRichView"
             << "trigger ResultsProtocolAction"
             << "show-range ResultsRichView"
             << "show-scroll ResultsRichView"
             << "close";

    const ZerTest::ProgramRun run = ZerTest::RunProgramWithScript(server.Environment(folders.Environment()),
                                                                  folders.Root(), Program, {protocol}, commands);
    ASSERT_TRUE(run.Finished) << run.Errors.toStdString();
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_FALSE(run.Errors.contains("cannot run")) << run.Errors.toStdString();
    const QStringList ranges = run.Output.split('\n').filter(QRegularExpression("^show-range "));
    ASSERT_EQ(ranges.size(), 6) << run.Output.toStdString();
    QSet<QString> extents;
    for (const QString &range : ranges) {
        const QRegularExpressionMatch match = QRegularExpression(": (\\d+) of (\\d+)$").match(range);
        ASSERT_TRUE(match.hasMatch()) << range.toStdString();
        EXPECT_EQ(match.captured(1), match.captured(2)) << range.toStdString();
        extents << match.captured(2);
    }
    // the walk went from long reports to short ones and back
    EXPECT_GE(extents.size(), 3) << run.Output.toStdString();
    EXPECT_TRUE(run.Output.contains(QRegularExpression("\nshow-scroll ResultsRichView: 0 of [1-9]\\d*, top 0\n")))
        << run.Output.toStdString();
}
