#include "workbench/startup/initform/StartupSequence.h"

#include "core/support/DirUtils.h"
#include "platform/rtl/FolderSyncNotes.h"
#include "platform/translator/TranslatedStrings.h"
#include "platform/win/Application.h"
#include "tests/workbench/startup/initform/StartupFolders.h"
#include "tests/support/TestSupport.h"
#include "kit/settings/ZERRegistry.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

const QString Norsk = QString::fromUtf8("Norsk (Bokmål)");

// The splash as the start-up sees it: its texts from the splash's table, starting in
// its design language Norsk (Bokmål); every call recorded; the language dialog
// answered as told.
class RecordedView : public TStartupView
{
public:
    RecordedView()
    {
        FTable = TTranslatedStrings::FromFile(SplashTranslationTable());
        FLanguage = FTable.IndexOfLanguage(Norsk);
    }

    void ShowSplash() override { Calls << "show splash"; }
    void HideSplash() override { Calls << "hide splash"; }
    void ShowLabels() override { Calls << "labels"; }
    QString SplashText(const QString &code) const override
    {
        QString text;
        EXPECT_TRUE(FTable.FindString(code, FLanguage, text)) << code.toStdString();
        return text;
    }
    bool SetSplashLanguage(const QString &languageName) override
    {
        const int index = FTable.IndexOfLanguage(languageName);
        if (index < 0)
            return false;
        FLanguage = index;
        Calls << "splash " + languageName;
        return true;
    }
    bool SelectLanguage(QString &languageName) override
    {
        Calls << "language dialog";
        languageName = DialogLanguage;
        return !DialogLanguage.isEmpty();
    }
    void ShowAccessRightsError(const QString &folder, quint32 code, const QString &languageName) override
    {
        Calls << QString("access rights %1 %2 %3").arg(folder).arg(code).arg(languageName);
    }
    void ShowError(const QString &caption, const QString &message, TLanguageType language) override
    {
        Calls << QString("error %1 | %2 | %3").arg(caption, message).arg(int(language));
    }
    void ShowInfo(const QString &caption, const QString &message, TLanguageType language) override
    {
        Calls << QString("info %1 | %2 | %3").arg(caption, message).arg(int(language));
    }

    QStringList Calls;
    QString DialogLanguage;

private:
    TTranslatedStrings FTable;
    int FLanguage = -1;
};

class StartupSequence : public StartupFoldersTest
{
protected:
    bool Run()
    {
        TStartupSequence startup(FView);
        return startup.RunStartup();
    }

    RecordedView FView;
};

} // namespace

TEST_F(StartupSequence, FirstRunWritesDefaultsAsksForTheLanguageAndStoresIt)
{
    FView.DialogLanguage = Norsk;
    ASSERT_TRUE(Run());
    EXPECT_EQ(FView.Calls, QStringList({"hide splash", "language dialog", "splash " + Norsk, "labels", "show splash"}));
    EXPECT_EQ(Application().Title, "ZER-Program");
    EXPECT_EQ(Stored("Language"), Norsk);
    EXPECT_EQ(Stored("FirstRun"), "False");
    EXPECT_EQ(Stored("LimitCalcTo"), "5");
    EXPECT_EQ(ZERRegistry()->GetLanguage(), Norsk);
    EXPECT_TRUE(QFileInfo(TStartupSequence::DataFolder()).isDir());
    EXPECT_TRUE(TStartupSequence::DataFolder().endsWith("/Morvik/Lumero/ZER-Program"));
    EXPECT_FALSE(QFile::exists(TStartupSequence::DataFolder() + "/test.tmp"));

    // The next start takes the stored language without asking.
    FView.Calls.clear();
    ASSERT_TRUE(Run());
    EXPECT_EQ(FView.Calls, QStringList({"splash " + Norsk, "labels", "show splash"}));
}

TEST_F(StartupSequence, ACancelledLanguageDialogEndsTheStartAndAsksAgainNextTime)
{
    EXPECT_FALSE(Run());
    EXPECT_EQ(FView.Calls, QStringList({"hide splash", "language dialog", "hide splash",
                                         "error ZER-Program | Programinitialisering avbrutt.\r\n\r\n"
                                         "Programmet avsluttes. | 0"}));
    EXPECT_EQ(Stored("FirstRun"), "TRUE");
    EXPECT_FALSE(QFileInfo::exists(TStartupSequence::DataFolder()));
}

TEST_F(StartupSequence, AFolderThatCannotBeWrittenShowsTheAccessRightsDialog)
{
    WriteStore("[Software/Morvik/Lumero/ZER-Program/2]\nFirstRun=False\nLanguage=English (US)\n");
    const QString program = TStartupSequence::ProgramFolder();
    const QString data = TStartupSequence::DataFolder();
    struct Case
    {
        const char *name;
        std::function<void()> prepare;
        QString folder;
        quint32 code;
        bool dataFolderMade;
    };
    const Case cases[] = {
        {"program folder", [&] { QDir().mkpath(program + "/test.tmp"); }, program, 5, false},
        {"data folder cannot be made", [&] { ZerTest::WriteWholeFile(data, "a file in its place"); }, data, 81, false},
        {"data folder", [&] { QDir().mkpath(data + "/test.tmp"); }, data, 5, true},
    };
    for (const Case &c : cases) {
        QDir(TDirUtils::GetAppDataPath("Morvik")).removeRecursively();
        QDir().mkpath(program);
        c.prepare();
        FView.Calls.clear();
        EXPECT_FALSE(Run()) << c.name;
        EXPECT_EQ(FView.Calls, QStringList({"splash English (US)", "labels",
                                             QString("access rights %1 %2 English (US)").arg(c.folder).arg(c.code)}))
            << c.name;
        EXPECT_EQ(QFileInfo(data).isDir(), c.dataFolderMade) << c.name;
        EXPECT_EQ(Stored("FirstRun"), "False") << c.name;
    }
}

// A store that cannot be written does not end the start: the settings go on in memory,
// and the user is told in the language chosen which file it is and why, the system's
// reason in that language too.
TEST_F(StartupSequence, ASettingsStoreThatCannotBeWrittenIsReportedAndTheStartGoesOn)
{
    const QString store = TRegistry::StoreFileName();
    QFile::remove(store);
    QDir(QFileInfo(store).path()).removeRecursively();
    ZerTest::WriteWholeFile(QFileInfo(store).path(), "a file where the store's folder belongs");
    FView.DialogLanguage = Norsk;
    EXPECT_TRUE(Run());
    EXPECT_EQ(FView.Calls,
              QStringList({"hide splash", "language dialog", "splash " + Norsk,
                           "info ZER-Program | Innstillingsfilen " + store
                               + " kan ikke skrives: Systemet finner ikke den angitte banen. Programmet fortsetter med "
                                 "innstillingene i minnet "
                                 "og lar filen være som den er til du lagrer innstillingene dine. | "
                               + QString::number(ltNorskBM),
                           "labels", "show splash"}));
    EXPECT_TRUE(ZERRegistry()->HeldInMemory());
    EXPECT_EQ(ZERRegistry()->GetLanguage(), Norsk);
    QFile::remove(QFileInfo(store).path());
}

// A store whose new content took its place but whose folder could not be synced is
// written: the start goes on with it as after any write, and the note is left for the
// window to tell.
TEST_F(StartupSequence, ASettingsStoreWhoseFolderCannotBeSyncedIsWrittenAndNoted)
{
    FView.DialogLanguage = Norsk;
    TakeFoldersNotSynced();
    {
        const ZerTest::FolderSyncScope failing([] { return EIO; });
        ASSERT_TRUE(Run());
    }
    EXPECT_EQ(FView.Calls, QStringList({"hide splash", "language dialog", "splash " + Norsk, "labels", "show splash"}));
    EXPECT_FALSE(ZERRegistry()->HeldInMemory());
    EXPECT_EQ(Stored("Language"), Norsk);
    EXPECT_EQ(Stored("FirstRun"), "False");
    const QList<TFolderNotSynced> notes = TakeFoldersNotSynced();
    ASSERT_FALSE(notes.isEmpty());
    for (const TFolderNotSynced &note : notes)
        EXPECT_EQ(note.FileName, TRegistry::StoreFileName());
}

// A store that is there but cannot be read at all (a folder in its place, a file whose
// reading fails) does not end the start: the user is told in English which file it is
// and the name it will be kept under, and the program goes on with the defaults in
// memory, leaving it as it is until the preferences are saved. Then it is kept aside,
// never over one kept earlier, and a new store holds the settings.
TEST_F(StartupSequence, ASettingsStoreThatCannotBeReadIsReportedAndKeptAsideWhenThePreferencesAreSaved)
{
    const QString store = TRegistry::StoreFileName();
    struct Case
    {
        const char *name;
        std::function<void()> prepare;
        std::function<void(const QString &)> expectKept;
        QString keptAs;
    };
    const Case cases[] = {
        {"a folder in its place", [&] { QDir().mkpath(store + "/inside"); },
         [](const QString &kept) { EXPECT_TRUE(QFileInfo(kept + "/inside").isDir()); }, store + ".damaged"},
        // Reading /proc/self/mem from its start fails with an I/O error, for root too.
        {"a file whose reading fails", [&] { QFile::link("/proc/self/mem", store); },
         [](const QString &kept) { EXPECT_EQ(QFileInfo(kept).symLinkTarget(), "/proc/self/mem"); },
         store + ".damaged-2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(store);
        c.prepare();
        FView.Calls.clear();
        ASSERT_TRUE(Run());
        EXPECT_EQ(FView.Calls, QStringList({"splash English (US)",
                                            "info ZER-Program | The settings file " + store
                                                + " cannot be read. The program goes on with the default settings and "
                                                  "leaves the file as it is until you save your preferences. Then the "
                                                  "file is kept as "
                                                + c.keptAs + " and a new settings file takes its place. | 1",
                                            "splash English (US)", "labels", "show splash"}));
        TZERRegistry &settings = *ZERRegistry();
        EXPECT_TRUE(settings.HeldInMemory());
        EXPECT_EQ(settings.GetLanguage(), "English (US)");
        EXPECT_EQ(settings.GetLimitCalcTo(), 5);
        settings.SetScoringView(2);
        EXPECT_EQ(settings.GetScoringView(), 2);
        EXPECT_FALSE(QFileInfo::exists(c.keptAs));

        settings.StoreHeldValues();
        EXPECT_FALSE(settings.HeldInMemory());
        c.expectKept(c.keptAs);
        EXPECT_EQ(Stored("ScoringView"), "2");
        EXPECT_EQ(Stored("Language"), "English (US)");
        EXPECT_EQ(Stored("FirstRun"), "False");
    }
    EXPECT_TRUE(QFileInfo(store + ".damaged/inside").isDir());
}

// Stores that QSettings reads whole, as an editor or another program may leave them,
// are read as it reads them: the start takes the stored settings, and saving the
// preferences keeps the values of the other programs.
TEST_F(StartupSequence, StoresWithAByteOrderMarkACommentOrALineWithoutEqualsKeepTheCompanionsValues)
{
    const QByteArray values = "[Software]\n"
                              "Morvik\\Lumero\\Recaster\\Language=Dansk\n"
                              "Morvik\\Lumero\\Viewer\\InstallDir=/opt/viewer\n"
                              "Morvik\\Lumero\\ZER-Program\\2\\FirstRun=False\n"
                              "Morvik\\Lumero\\ZER-Program\\2\\Language="
                              + Norsk.toUtf8()
                              + "\n"
                                "Morvik\\Lumero\\ZER-Program\\2\\ScoringView=2\n";
    const std::pair<const char *, QByteArray> stores[] = {
        {"byte-order mark", "\xEF\xBB\xBF" + values},
        {"'#' line", "# settings of the family\n" + values},
        {"line without '='", values + "a line without an equals sign\n"},
    };
    for (const auto &[form, text] : stores) {
        SCOPED_TRACE(form);
        WriteStore(text);
        FView.Calls.clear();
        ASSERT_TRUE(Run());
        EXPECT_EQ(FView.Calls, QStringList({"splash " + Norsk, "labels", "show splash"}));
        TZERRegistry &settings = *ZERRegistry();
        EXPECT_FALSE(settings.HeldInMemory());
        EXPECT_EQ(settings.GetScoringView(), 2);

        // Preferences -> OK.
        settings.SetScoringView(1);
        settings.StoreHeldValues();
        EXPECT_EQ(Stored("ScoringView"), "1");
        EXPECT_EQ(Stored("Language"), Norsk);
        EXPECT_EQ(RegistryStoreTest::Stored("Software/Morvik/Lumero/Recaster/Language").toString(), "Dansk");
        EXPECT_EQ(RegistryStoreTest::Stored("Software/Morvik/Lumero/Viewer/InstallDir").toString(), "/opt/viewer");
        EXPECT_FALSE(QFileInfo::exists(TRegistry::StoreFileName() + ".damaged"));
    }
}

TEST_F(StartupSequence, AStoredLanguageWithoutTextsFallsBackToEnglishUS)
{
    WriteStore("[Software/Morvik/Lumero/ZER-Program/2]\nFirstRun=False\nLanguage=English (UK)\n");
    ASSERT_TRUE(Run());
    EXPECT_EQ(FView.Calls,
              QStringList({"splash English (US)",
                           "info ZER-Program | The stored language English (UK) is not available. English (US) is "
                           "used instead. | 1",
                           "labels", "show splash"}));
    EXPECT_EQ(Stored("Language"), "English (US)");
}
