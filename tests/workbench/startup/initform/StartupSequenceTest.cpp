#include "workbench/startup/initform/StartupSequence.h"

#include "core/support/DirUtils.h"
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

// A store that is there but cannot be read (damaged bytes, a folder in its place)
// does not end the start: the user is told in English, which file it is, and the
// program goes on with the defaults in memory, leaving the file as it is until the
// preferences are saved.
TEST_F(StartupSequence, ASettingsStoreThatCannotBeReadIsReportedAndLeftAsItIs)
{
    const QString store = TRegistry::StoreFileName();
    QByteArray damaged;
    for (int i = 0; i < 512; ++i)
        damaged += char((i * 7919 + 13) % 256);
    struct Case
    {
        const char *name;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"random bytes", [&] { WriteStore(damaged); }},
        {"a folder in its place", [&] { QDir().mkpath(store + "/inside"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(store);
        QDir(store).removeRecursively();
        c.prepare();
        FView.Calls.clear();
        ASSERT_TRUE(Run());
        EXPECT_EQ(FView.Calls, QStringList({"splash English (US)",
                                             "info ZER-Program | The settings file " + store
                                                 + " cannot be read. The program goes on with the default settings and "
                                                   "leaves the file as it is until you save your preferences. | 1",
                                             "splash English (US)", "labels", "show splash"}));
        TZERRegistry &settings = *ZERRegistry();
        EXPECT_TRUE(settings.HeldInMemory());
        EXPECT_EQ(settings.GetLanguage(), "English (US)");
        EXPECT_EQ(settings.GetLimitCalcTo(), 5);
        settings.SetScoringView(2);
        EXPECT_EQ(settings.GetScoringView(), 2);
        if (QFileInfo(store).isFile()) {
            EXPECT_EQ(ZerTest::ReadWholeFile(store), damaged);
        } else {
            EXPECT_TRUE(QFileInfo(store + "/inside").isDir());
        }
    }

    // Saving the preferences puts a store of the held values in the damaged file's
    // place; a folder there is not removed, and the error names the file and why.
    try {
        ZERRegistry()->StoreHeldValues();
        ADD_FAILURE() << "a folder was replaced";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), "Cannot create file \"" + store + "\". Is a directory");
    }
    EXPECT_TRUE(ZERRegistry()->HeldInMemory());
    QDir(store).removeRecursively();
    WriteStore(damaged);
    ZERRegistry()->StoreHeldValues();
    EXPECT_FALSE(ZERRegistry()->HeldInMemory());
    EXPECT_EQ(Stored("ScoringView"), "2");
    EXPECT_EQ(Stored("Language"), "English (US)");
    EXPECT_EQ(Stored("FirstRun"), "False");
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
