/*
 * Tests of the window's tools and help commands, and of starting the external converter. Modal
 * dialogs are answered by functions queued with SetNextAnswer; a function runs inside the dialog
 * and returns its result. URLs the fixture records as opened show mail and browser calls. The
 * converter tests install a shell script as the converter and register its folder in the settings
 * store, then read back the arguments the script received.
 */
#include "tests/workbench/mainwindow/MainFormReportsSupport.h"

#include "core/support/WebAddresses.h"
#include "kit/controls/Vintrel.h"
#include "kit/dialogs/AccessRightsDlgUnit.h"
#include "tests/support/SmallDisk.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>
#include <QWhatsThis>

namespace {

class MainFormTools : public MainFormReportsTest
{
protected:
    // The window as the user sees it: shown, so that its texts follow the language.
    TMainForm &OpenShown(const QStringList &arguments = {})
    {
        Open(arguments).show();
        return Form();
    }

    // The preferences dialog answered OK after the action changed it.
    void Preferences(const std::function<void(QDialog &)> &change)
    {
        // The answer is queued before Trigger because the preferences dialog is modal and runs
        // inside the trigger. The change is applied first, then OK is returned.
        FAnswers->SetNextAnswer([change](QDialog &dialog) {
            change(dialog);
            return int(mrOk);
        });
        Trigger("ToolsPrefsAction");
    }

    static void ChooseLanguage(QDialog &dialog, int item)
    {
        // SelectControl gives the control of the item, and clicking it chooses the language as a
        // user would.
        QTest::mouseClick(dialog.findChild<TVintrelBox *>("LanguageSelectBox")->SelectControl(item), Qt::LeftButton);
    }

};

TEST_F(MainFormTools, TheSupportMailCarriesTheVersionAndTheUser)
{
    // The user name is set before the window opens, and the mail body is expected to repeat it.
    ZERRegistry()->SetUserName("Kari Nordmann");
    OpenShown();
    Trigger("HelpMailAction");
    ASSERT_EQ(Opened.size(), 1);
    const QUrl mail = Opened.first();
    EXPECT_EQ(mail.scheme(), "mailto");
    EXPECT_EQ(mail.path(), SupportMailAddress());
    const QUrlQuery query(mail);
    // Values are fully decoded, so tabs and CR LF pairs in the body compare literally.
    EXPECT_EQ(query.queryItemValue("Subject", QUrl::FullyDecoded), "Support request for ZER-Program");
    EXPECT_EQ(query.queryItemValue("Body", QUrl::FullyDecoded),
              "<<<\tDo not remove this bracketed text\r\n"
              "   Version: " + FBin->FileVersion() + "\r\n"
              "   User name: Kari Nordmann\r\n"
              "   Company: \r\n"
              "\r\n"
              "NOTE! Only messages from clearly identifiable senders will be processed. Please make sure message is "
              "properly signed\r\n"
              "   >>>\r\n"
              "\r\n"
              "<Please insert your request here>\r\n"
              "\r\n");
}

TEST_F(MainFormTools, ThePreferencesAreStoredOnOkOnly)
{
    OpenShown();
    // The AutoSave control is clicked but the answer is Cancel, so the stored setting stays off.
    FAnswers->SetNextAnswer([](QDialog &dialog) {
        QTest::mouseClick(dialog.findChild<TVintrelControl *>("AutoSaveSelectControl"), Qt::LeftButton);
        return int(mrCancel);
    });
    Trigger("ToolsPrefsAction");
    EXPECT_FALSE(ZERRegistry()->GetAutoSave());

    Preferences([](QDialog &dialog) {
        for (const char *control : {"PageBreakSelectControl", "LimitResponsesSelectControl", "AutoSaveSelectControl",
                                    "ForceScoringViewSelectControl"})
            QTest::mouseClick(dialog.findChild<TVintrelControl *>(control), Qt::LeftButton);
        // A value of 7 in MaxREdit is stored as LimitCalcTo 7, and combo index 3 as scoring view
        // 3.
        dialog.findChild<QSpinBox *>("MaxREdit")->setValue(7);
        dialog.findChild<QComboBox *>("ScoringViewComboBox")->setCurrentIndex(3);
    });
    EXPECT_EQ(Boxes().last(), "TPreferencesDlg Preferences |  (900)");
    EXPECT_TRUE(ZERRegistry()->GetPageBreak());
    EXPECT_TRUE(ZERRegistry()->GetLimitCalc());
    EXPECT_EQ(ZERRegistry()->GetLimitCalcTo(), 7);
    EXPECT_TRUE(ZERRegistry()->GetAutoSave());
    EXPECT_TRUE(ZERRegistry()->GetForceScoringView());
    EXPECT_EQ(ZERRegistry()->GetScoringView(), 3);
    // The language was not touched, so it keeps its default.
    EXPECT_EQ(ZERRegistry()->GetLanguage(), "English (US)");
    EXPECT_EQ(FBin->LanguageType(), ltEnglishUS);
}

// OK on a nearly full disk: every value stays in the settings file, and the box of a
// failed save names the file and why it could not be written.
TEST_F(MainFormTools, PreferencesOnAFullDiskKeepTheSettingsFileAndSayWhy)
{
    const QString store = TRegistry::StoreFileName();
    // A 64 KiB disk is mounted over the settings folder. The test is skipped if mounting fails.
    const ZerTest::SmallDiskScope disk(QFileInfo(store).path(), 64 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Failure().toStdString();
    // The registry is recreated so that its store file, with defaults, lives on the small disk.
    SetZERRegistry(std::make_unique<TZERRegistry>());
    ZERRegistry()->WriteDefaults("Registry error.");
    const QByteArray stored = ZerTest::ReadWholeFile(store);
    OpenShown();
    // Only 4096 bytes are left free, so saving the changed preferences is expected to fail.
    disk.FillLeaving(4096);
    FAnswers->SetNextAnswer([](QDialog &dialog) {
        for (const char *control : {"PageBreakSelectControl", "AutoSaveSelectControl"})
            QTest::mouseClick(dialog.findChild<TVintrelControl *>(control), Qt::LeftButton);
        return int(mrOk);
    });
    // The first answer serves the preferences dialog, and this OK serves the error box that
    // follows it.
    Answer({mrOk});
    Trigger("ToolsPrefsAction");
    const ZerTest::ShownDialog box = FAnswers->Last();
    EXPECT_EQ(box.Kind, "TFileErrorDlg");
    EXPECT_EQ(box.Caption, "Error Saving File");
    EXPECT_EQ(box.FileName, store);
    EXPECT_EQ(box.Text, "The file could not be saved. There is not enough space on the disk. Your preferences stay as "
                        "they were.");
    // Both the file on disk and the value held in memory stay as they were before OK.
    EXPECT_EQ(ZerTest::ReadWholeFile(store), stored);
    EXPECT_FALSE(ZERRegistry()->GetPageBreak());
}

TEST_F(MainFormTools, NorskChosenInThePreferencesSwitchesEveryCaptionAndIsStored)
{
    OpenShown();
    // Item 1 of the language box is the Norwegian entry, as the stored language string shows.
    Preferences([](QDialog &dialog) { ChooseLanguage(dialog, 1); });
    EXPECT_EQ(ZERRegistry()->GetLanguage(), "Norsk (Bokmål)");
    EXPECT_EQ(FBin->LanguageType(), ltNorskBM);
    EXPECT_EQ(Action("PrintAction")->text(), "Skriv &ut");
    EXPECT_EQ(Action("ResultsVariablesAction")->text(), "&Variabler");
    EXPECT_EQ(Form().findChild<QToolButton *>("ToolsSubmenuItem")->text(), "&Verktøy");
    EXPECT_EQ(Form().findChild<QMenu *>("SpecialResultsSubmenuItem")->title(), "Spesialrapporter");
    EXPECT_TRUE(Form().windowTitle().startsWith("ZER-Program 2.2 - (Standardverdier)"));
    // the next dialog and report speak Norwegian too
    Preferences([](QDialog &dialog) { EXPECT_EQ(dialog.windowTitle(), "Innstillinger"); });
    Trigger("DataShowResultsAction");
    EXPECT_TRUE(Shown().contains("Det finnes ingen svar å basere beregningen på"));
}

TEST_F(MainFormTools, OkKeepsALanguageThatTheBoxDoesNotOffer)
{
    ZERRegistry()->SetLanguage("Svenska");
    OpenShown();
    EXPECT_EQ(FBin->LanguageType(), ltSvenska);
    Preferences([](QDialog &dialog) {
        // The box shows item 1 although Swedish is stored. OK without a click leaves Swedish in
        // place.
        EXPECT_EQ(dialog.findChild<TVintrelBox *>("LanguageSelectBox")->ItemIndex(), 1);
    });
    EXPECT_EQ(FBin->LanguageType(), ltSvenska);
    EXPECT_EQ(ZERRegistry()->GetLanguage(), "Svenska");
}

TEST_F(MainFormTools, AboutAndLicenceShowTheAboutBox)
{
    OpenShown();
    Trigger("HelpAboutAction");
    // This queued answer is for the licence command, which opens the about box on its licence tab.
    FAnswers->SetNextAnswer([](QDialog &dialog) {
        EXPECT_EQ(dialog.findChild<QTabWidget *>("PageControl")->currentWidget()->objectName(), "LicenseSheet");
        return int(mrOk);
    });
    Trigger("HelpLicenceAction");
    // no licence file is installed beside the test program: no error box for it
    EXPECT_EQ(Boxes(), QStringList({"TAboutDlg About ZER-Program |  (0)", "TAboutDlg About ZER-Program |  (0)"}));
}

TEST_F(MainFormTools, HelpOpensTheHelpFileOrSaysItIsMissing)
{
    OpenShown();
    const QString helpFile = Application().HelpFile;
    Trigger("HelpContentsAction");
    // Without the help file, an error box names its full path.
    EXPECT_EQ(Boxes(), QStringList({"TErrorDlg Help | The help file " + helpFile + " was not found. (0)"}));
    QDir().mkpath(QFileInfo(helpFile).path());
    ZerTest::WriteWholeFile(helpFile, "help");
    Trigger("HelpTopicSearchAction");
    // The file is removed only after the trigger, so the open request saw it present.
    QFile::remove(helpFile);
    EXPECT_EQ(Opened, QList<QUrl>({QUrl::fromLocalFile(helpFile)}));

    // What's This mode is left again so that it does not hold on into later steps.
    Trigger("HelpContextAction");
    EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
    QWhatsThis::leaveWhatsThisMode();
    EXPECT_EQ(Form().findChild<QToolButton *>("ResultsPrintItem")->whatsThis(),
              "Prints the shown report, or all data");
}

TEST_F(MainFormTools, TheHomePagesOpenInTheBrowser)
{
    OpenShown();
    Trigger("HelpMorvikWebAction");
    Trigger("HelpLumeroWebAction");
    // The URLs are recorded in the order the two commands ran.
    EXPECT_EQ(Opened, QList<QUrl>({QUrl(ZER_MAKER_URL), QUrl(ZER_FAMILY_URL)}));
}

TEST_F(MainFormTools, TheNotImplementedNoticeNamesTheVersion)
{
    OpenShown();
    Trigger("NotImplementedAction");
    ASSERT_EQ(Boxes().size(), 1);
    // Only the start and end of the box are fixed, because the version number continues after
    // "2.".
    EXPECT_TRUE(Boxes().first().startsWith("TInfoDlg ZER-Program Version 2."));
    EXPECT_TRUE(Boxes().first().endsWith("| This function is not yet implemented (0)"));
}

// A converter of the test's own: a script that writes its arguments into a file.
class MainFormConverter : public MainFormTools
{
protected:
    // The script writes each argument on its own line to arguments.txt and is made executable.
    // InstallDir in the registry points at its folder. A test can pass an interpreter that does
    // not exist.
    void InstallConverter(const QByteArray &interpreter = "/bin/sh")
    {
        const QString script = FConverter.filePath("Recaster");
        ZerTest::WriteWholeFile(script, "#!" + interpreter + "\nprintf '%s\\n' \"$@\" > '"
                                            + QFile::encodeName(Arguments()) + "'\n");
        QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey("\\Software\\Morvik\\Lumero\\Recaster", true));
        registry.WriteString("InstallDir", FConverter.path());
        registry.CloseKey();
    }
    QString Arguments() const { return FConverter.filePath("arguments.txt"); }
    QStringList StartedWith() const
    {
        // The script runs as a separate process, so the file is polled until it has content. An
        // empty list means the script never ran.
        if (!ZerTest::WaitUntil([this] { return QFileInfo(Arguments()).size() > 0; }))
            return {};
        return QString::fromUtf8(ZerTest::ReadWholeFile(Arguments())).split('\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir FConverter;
};

TEST_F(MainFormConverter, TheConverterGetsTheLanguageTheWordAndTheFile)
{
    InstallConverter();
    const QString file = SaveSample("Ola Nordmann 1.zer");
    OpenShown({file});
    Trigger("FileVMXAction");
    // The expected arguments are the language, the conversion word and the protocol file, in that
    // order.
    EXPECT_EQ(StartedWith(), QStringList({"1", "ZERv20ToSPSSSingle", file}));
    EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(MainFormConverter, AMissingConverterIsReported)
{
    OpenShown({SaveSample("AB-12.zer")});
    Trigger("FileVMXAction");
    // No converter was installed, so no install folder is registered.
    EXPECT_EQ(Boxes(), QStringList({"TErrorDlg Program Not Found | Cannot find Lumero Conversion Utility. Please go "
                                    "to https://morvik.example.org to download the utility. (0)"}));
}

TEST_F(MainFormConverter, AConverterThatCannotBeStartedIsReported)
{
    InstallConverter("/no/such/interpreter");
    OpenShown({SaveSample("AB-12.zer")});
    Trigger("FileVMXAction");
    EXPECT_EQ(Boxes(), QStringList({"TErrorDlg Convert/Export Multiple Files | Lumero Conversion Utility could not "
                                    "be started. (0)"}));
}

TEST_F(MainFormConverter, UnsavedChangesAreSavedFirstAndANewFileIsRefused)
{
    InstallConverter();
    const QString file = SaveSample("AB-12.zer");
    OpenShown({file});
    Form().findChild<QLineEdit *>("RefNoEdit")->setText("CD-34");
    // Cancel on the confirm box starts nothing and leaves the protocol modified.
    Answer({mrCancel});
    Trigger("FileVMXAction");
    EXPECT_FALSE(QFile::exists(Arguments()));
    EXPECT_TRUE(FBin->ProtocolFile()->Modified());

    // OK saves first, then starts the converter with the saved file.
    Answer({mrOk});
    Trigger("FileVMXAction");
    EXPECT_EQ(StartedWith(), QStringList({"1", "ZERv20ToSPSSSingle", file}));
    EXPECT_FALSE(FBin->ProtocolFile()->Modified());
    EXPECT_EQ(Boxes().at(0), "TConfirmDlg Convert/Export Multiple Files | The converter reads the protocol from its "
                             "file. Save the changes first? (175)");

    // A new file has no name to pass, so the converter is refused with an error box.
    Trigger("FileNewAction");
    Trigger("FileVMXAction");
    EXPECT_EQ(Boxes().last(), "TErrorDlg Convert/Export Multiple Files | The converter reads the protocol from its "
                              "file. Please save the protocol under a name first. (0)");
}

} // namespace
