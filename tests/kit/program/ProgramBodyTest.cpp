#include "kit/program/ProgramBody.h"

#include "core/bin/BinUnit.h"
#include "core/support/ErrorBox.h"
#include "platform/translator/Translator.h"
#include "platform/win/Application.h"
#include "platform/win/RecentItems.h"
#include "tests/support/DialogAnswers.h"
#include "tests/support/SharedTexts.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct FailedOpen
{
    QUrl Url;
    TLanguageType Language;
    QString Text;
};

} // namespace

// The desktop had no program for a file or an address: the user is told which, in the
// program's language.
TEST(ProgramBody, AFailedOpenNamesTheFileOrAddressInTheProgramsLanguage)
{
    Application().Title = "ZER-Program";
    const ZerTest::SharedTextsScope texts;
    const FailedOpen cases[] = {
        {QUrl::fromLocalFile("/home/kari/Eksport/Kari Nordmann.txt"), ltEnglishUS,
         "No program on this computer could open \"/home/kari/Eksport/Kari Nordmann.txt\"."},
        {QUrl("mailto:support@morvik.example.org?Subject=ZER&Body=Hei"), ltNorskBM,
         QString::fromUtf8("Ingen program på denne maskinen kunne åpne «support@morvik.example.org».")},
        {QUrl("https://lumero.example.org/"), ltNorskBM,
         QString::fromUtf8("Ingen program på denne maskinen kunne åpne «https://lumero.example.org/».")},
    };
    for (const FailedOpen &open : cases) {
        SharedTranslator(TTextLevel::Base)->SetLanguageType(open.Language);
        ZerTest::DialogAnswers answers;
        ReportFailedOpen(open.Url);
        ASSERT_EQ(answers.Shown().size(), 1) << open.Url.toString().toStdString();
        EXPECT_EQ(answers.Last().Kind, "TErrorDlg");
        EXPECT_EQ(answers.Last().Caption, "ZER-Program");
        EXPECT_EQ(answers.Last().Text, open.Text);
        EXPECT_EQ(answers.Last().Language, open.Language);
    }
}

// A companion started with a language on its command line shows its window in it while
// its settings (the base text level) say another: the user is told in the window's.
TEST(ProgramBody, AFailedOpenIsToldInTheLanguageOfTheMainWindow)
{
    Application().Title = "VMX";
    const ZerTest::SharedTextsScope texts;
    SharedTranslator(TTextLevel::Base)->SetLanguageType(ltEnglishUS);
    QWidget window;
    TTranslator translator(&window);
    translator.LoadTable(":/translations/ProgramBody.tsv");
    translator.SetLanguage("Norsk (Bokmål)");
    Application().MainForm = &window;
    ZerTest::DialogAnswers answers;
    ReportFailedOpen(QUrl::fromLocalFile("/home/kari/LoadZERData.sps"));
    Application().MainForm = nullptr;
    ASSERT_EQ(answers.Shown().size(), 1);
    EXPECT_EQ(answers.Last().Text,
              QString::fromUtf8("Ingen program på denne maskinen kunne åpne «/home/kari/LoadZERData.sps»."));
    EXPECT_EQ(answers.Last().Language, ltNorskBM);
}

// The data module (core/bin) shows no dialog itself: its error box is the core's, which
// the program body points at the programs' error dialog.
TEST(ProgramBody, TheDataModulesErrorBoxIsTheErrorDialogInTheModulesLanguage)
{
    InstallDialogErrorBox();
    TBin bin;
    ZerTest::DialogAnswers answers;
    QTemporaryDir folder;
    bin.SetAppDataPath(folder.filePath("missing"));
    bin.SetLanguageType(ltNorskBM);
    bin.MRUFilesList()->OnChange = [&bin](QObject *sender) { bin.MRUFilesListChange(sender); };
    bin.MRUFilesList()->Add(folder.filePath("a.zer"));
    SetErrorBoxHandler({});
    ASSERT_EQ(answers.Shown().size(), 1);
    EXPECT_EQ(answers.Last().Kind, "TErrorDlg");
    EXPECT_EQ(answers.Last().Caption, QString::fromUtf8("Feil ved åpning av fil"));
    EXPECT_EQ(answers.Last().Text, QString::fromUtf8("Kunne ikke åpne listen over sist brukte filer"));
    EXPECT_EQ(answers.Last().Language, ltNorskBM);
}

// The toolbars ask the desktop's icon theme for their pictures; a desktop whose theme
// lacks them (or that names none) still shows them from the fallback theme, which the
// body installs before any part of the program runs.
TEST(ProgramBody, InstallsTheIconThemesFallbackBeforeTheStart)
{
    const ZerTest::ProgramFolders folders;
    const ZerTest::ProgramRun run =
        ZerTest::RunProgram(folders.Environment(), folders.Root(), QStringLiteral(ZER_PROGRAMBODY_PROBE));
    ASSERT_TRUE(run.Finished) << run.Errors.toStdString();
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Output, "fallback icon theme: Adwaita\n") << run.Errors.toStdString();
}

// The platform's saves (the settings store, a report, an export) give the reason of a
// failure from the programs' own table in the user's language: the body points them at
// it before any part of the program runs.
TEST(ProgramBody, InstallsTheReasonsOfFailedFileOperationsInTheUsersLanguage)
{
    const ZerTest::ProgramFolders folders;
    const ZerTest::ProgramRun run =
        ZerTest::RunProgram(folders.Environment(), folders.Root(), QStringLiteral(ZER_PROGRAMBODY_PROBE), {"reason"});
    ASSERT_TRUE(run.Finished) << run.Errors.toStdString();
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Output, QString::fromUtf8("reason: Systemet finner ikke den angitte banen\n"))
        << run.Errors.toStdString();
}

// A file saved whose folder could not be synced is told as saved after the handler that
// saved it: the body installs that before any part of the program runs.
TEST(ProgramBody, TellsAFileSavedWhoseFolderCouldNotBeSyncedAfterTheHandler)
{
    const ZerTest::ProgramFolders folders;
    const QString file = folders.Root() + "/saved.txt";
    const ZerTest::ProgramRun run = ZerTest::RunProgramWithScript(
        folders.Environment(), folders.Root(), QStringLiteral(ZER_PROGRAMBODY_PROBE), {"folder-sync", file},
        {"answer 1"});
    ASSERT_TRUE(run.Finished) << run.Errors.toStdString();
    EXPECT_EQ(run.Output, "dialog Folder Not Synced: The file " + file
                              + " was saved, but the folder could not be synced: A device attached to the system is "
                                "not functioning\n")
        << run.Errors.toStdString();
    EXPECT_EQ(ZerTest::ReadWholeFile(file), "saved");
}
