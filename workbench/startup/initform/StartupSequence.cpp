#include "workbench/startup/initform/StartupSequence.h"

#include "core/support/DirUtils.h"
#include "core/support/ErrorRaising.h"
#include "core/support/WinErrorText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/win/Application.h"
#include "platform/win/system/WinErrors.h"
#include "kit/settings/ZERRegistry.h"

#include <QFile>

#include <cerrno>

// Resources of a static library are registered on first use.
QString SplashTranslationTable()
{
    Q_INIT_RESOURCE(InitFormTranslations);
    return QStringLiteral(":/translations/InitForm.tsv");
}

namespace {

const QString FallbackLanguage = QStringLiteral("English (US)");

// The code of a folder that cannot be created.
constexpr quint32 CannotCreateFolder = 81;

} // namespace

quint32 WriteTest(const QString &folder)
{
    const QString path = TDirUtils::JoinPath(folder, QStringLiteral("test.tmp"));
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        const quint32 code = WinErrorFromErrno(errno, path);
        return code != 0 ? code : quint32(ERROR_ACCESS_DENIED);
    }
    file.close();
    errno = 0;
    if (!file.remove())
        return errno != 0 ? WinErrorFromErrno(errno, path) : quint32(ERROR_ACCESS_DENIED);
    return 0;
}

QString TStartupSequence::ProgramFolder()
{
    return TDirUtils::GetUserProgramPath();
}

QString TStartupSequence::DataFolder()
{
    return TDirUtils::GetAppDataPath(QStringLiteral("Morvik\\Lumero\\ZER-Program"));
}

bool TStartupSequence::CheckDataDirectories(const QString &languageName)
{
    const QString program = ProgramFolder();
    if (const quint32 code = WriteTest(program)) {
        FView.ShowAccessRightsError(program, code, languageName);
        return false;
    }
    const QString data = DataFolder();
    if (!TDirUtils::ForceDirectories(data)) {
        FView.ShowAccessRightsError(data, CannotCreateFolder, languageName);
        return false;
    }
    if (const quint32 code = WriteTest(data)) {
        FView.ShowAccessRightsError(data, code, languageName);
        return false;
    }
    return true;
}

bool TStartupSequence::RunStartup()
{
    Application().Title = QStringLiteral("ZER-Program");
    QString languageName;
    try {
        auto settings = std::make_unique<TZERRegistry>();
        SetZERRegistry(std::move(settings));
        const QString errorText = FView.SplashText(QStringLiteral("RegistryErrorOpen")) + QStringLiteral(".");
        try {
            ZERRegistry()->WriteDefaults(errorText);
        } catch (const Exception &) {
            RaiseError(errorText);
        }
        const QString unwritten = ZERRegistry()->UnwrittenReason();
        if (ZERRegistry()->HeldInMemory() && unwritten.isEmpty())
            ReportUnreadableSettings();
        languageName = SettleLanguage();
        if (!unwritten.isEmpty())
            ReportUnwritableSettings(languageName);
        FView.ShowLabels();
        if (!CheckDataDirectories(languageName))
            return false;
        ZERRegistry()->SetFirstRun(false);
        FView.ShowSplash();
        return true;
    } catch (const Exception &error) {
        FView.HideSplash();
        FView.ShowError(FView.SplashText(QStringLiteral("ProgramTitle")),
                        error.Message() + QStringLiteral("\r\n") + FView.SplashText(QStringLiteral("Terminate"))
                            + QStringLiteral("."),
                        LanguageTypeFromName(languageName));
        return false;
    }
}

// No language is known while the settings cannot be read: the message is in English
// (US), the language the program goes on in. It names the file and the name it will be
// kept under when the preferences are saved.
void TStartupSequence::ReportUnreadableSettings()
{
    FView.SetSplashLanguage(FallbackLanguage);
    FView.ShowInfo(FView.SplashText(QStringLiteral("ProgramTitle")),
                   Format(FView.SplashText(QStringLiteral("SettingsUnreadable")),
                          {TRegistry::StoreFileName(), TRegistry::DamagedStoreFileName()}),
                   LanguageTypeFromName(FallbackLanguage));
}

// The store was read, so the user's language is known, and the message speaks it, the
// system's reason too.
void TStartupSequence::ReportUnwritableSettings(const QString &languageName)
{
    const QString store = TRegistry::StoreFileName();
    const TLanguageType language = LanguageTypeFromName(languageName);
    const int error = ZERRegistry()->UnwrittenError();
    const QString reason = error != 0 ? SysErrorText(error, store, language) : ZERRegistry()->UnwrittenReason();
    FView.ShowInfo(FView.SplashText(QStringLiteral("ProgramTitle")),
                   Format(FView.SplashText(QStringLiteral("SettingsUnwritable")), {store, reason}), language);
}

// The language of the first run is asked for and stored; later runs take the stored
// one.
QString TStartupSequence::SettleLanguage()
{
    TZERRegistry *settings = ZERRegistry();
    if (!settings->GetFirstRun())
        return KnownLanguage(settings->GetLanguage());
    FView.HideSplash();
    QString languageName;
    if (!FView.SelectLanguage(languageName))
        RaiseError(FView.SplashText(QStringLiteral("InitCanceled")) + QStringLiteral("."));
    settings->SetLanguage(languageName);
    FView.SetSplashLanguage(languageName);
    return languageName;
}

// A stored language that the program has no texts for would end every start; it is
// replaced by English (US), and the user is told.
QString TStartupSequence::KnownLanguage(const QString &stored)
{
    if (FView.SetSplashLanguage(stored))
        return stored;
    FView.SetSplashLanguage(FallbackLanguage);
    FView.ShowInfo(FView.SplashText(QStringLiteral("ProgramTitle")),
                   Format(FView.SplashText(QStringLiteral("UnknownLanguage")), {stored, FallbackLanguage}),
                   LanguageTypeFromName(FallbackLanguage));
    ZERRegistry()->SetLanguage(FallbackLanguage);
    return FallbackLanguage;
}
