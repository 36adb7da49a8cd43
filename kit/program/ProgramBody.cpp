#include "kit/program/ProgramBody.h"

#include "core/support/CustomTranslatorUnit.h"
#include "core/support/ErrorBox.h"
#include "core/support/WinErrorText.h"
#include "platform/rtl/Format.h"
#include "platform/translator/Translator.h"
#include "platform/win/Application.h"
#include "platform/win/OneInstance.h"
#include "platform/win/TestScript.h"
#include "platform/win/desktop/DesktopShell.h"
#include "kit/dialogs/SaveBoxes.h"
#include "kit/dialogs/ShowBoxes.h"

#include <QApplication>
#include <QIcon>
#include <QThreadPool>
#include <QUrl>

#include <exception>
#include <optional>

// Resources of a static library are registered on first use.
static QString ProgramBodyTranslationTable()
{
    Q_INIT_RESOURCE(ProgramBodyTranslations);
    return QStringLiteral(":/translations/ProgramBody.tsv");
}

namespace {

constexpr int FailedStartExitCode = 1;

// The body's own text of the code in the language.
QString Text(const QString &code, TLanguageType language)
{
    TTranslator translator;
    translator.LoadTable(ProgramBodyTranslationTable());
    SetLanguageOrBase(translator, language == ltNone ? ltEnglishUS : language);
    return translator.GetText(code);
}

// What the user knows the opened thing by: a file's path, a mail's address, a web
// page's address.
QString OpenedName(const QUrl &url)
{
    if (url.isLocalFile())
        return url.toLocalFile();
    if (url.scheme() == QLatin1String("mailto"))
        return url.path();
    return url.toDisplayString();
}

// What every program needs of the desktop, installed before anything can use it.
void InstallDesktopServices()
{
    InstallDesktopShell(ReportFailedOpen);
    // The toolbars' pictures come from the desktop's icon theme; where it lacks one,
    // from this theme.
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    InstallDialogErrorBox();
    InstallSysErrorTexts();
    InstallFolderSyncNotes();
    // Qt's painting hands a tall gradient or stretched picture to the global thread
    // pool in pieces and waits for them. In windows of this size the threads cost more
    // to start and to wake, above all on a busy machine, than sharing the work saves;
    // nothing else of the programs uses the pool. Checked against Qt 6.4.2, whose raster
    // engine paints through the global pool. On an upgrade, check whether it still does
    // (a later version may paint through a pool of its own, which this cap would not
    // reach): run bench/mainwindow and bench/startup with and without this line, the
    // cases under load above all.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

int RunParts(QApplication &app, const TProgramParts &parts)
{
    SetCoreRevision(parts.Revision);

    std::optional<TOneInstance> oneInstance;
    if (parts.SingleInstance) {
        oneInstance.emplace();
        oneInstance->Loaded();
        if (Application().Terminated())
            return 0;
    }

    const std::unique_ptr<TProgramStartup> startup = parts.Startup ? parts.Startup() : nullptr;
    if (startup && !startup->Run())
        return FailedStartExitCode;
    if (startup)
        startup->LoadingProgram();

    parts.RegisterClasses();
    const std::unique_ptr<QObject> dataModule = parts.DataModule();
    const std::unique_ptr<QWidget> mainWindow = parts.MainWindow(*dataModule, app.arguments().mid(1));
    if (startup)
        startup->MainWindowMade();
    Application().MainForm = mainWindow.get();
    if (oneInstance && parts.HandOver)
        QObject::connect(&*oneInstance, &TOneInstance::SecondInstanceStarted, mainWindow.get(),
                         [&parts, window = mainWindow.get()](const QStringList &arguments, const QString &folder) {
                             parts.HandOver(*window, arguments, folder);
                         });
    return Application().Run();
}

} // namespace

int RunProgramBody(int &argc, char **argv, const TProgramParts &parts)
{
    QApplication app(argc, argv);
    Application().Title = parts.Title;
    InstallDesktopServices();
    if (qEnvironmentVariableIsSet("ZER_TEST_SCRIPT"))
        StartTestScript(qEnvironmentVariable("ZER_TEST_SCRIPT"));
    try {
        return RunParts(app, parts);
    } catch (const std::exception &error) {
        Application().HandleException(error);
        return FailedStartExitCode;
    }
}

void ReportFailedOpen(const QUrl &url)
{
    const TLanguageType language = UserLanguage();
    ShowError(Application().Title, Format(Text(QStringLiteral("ShellOpenFailed"), language), {OpenedName(url)}),
              language);
}

void InstallDialogErrorBox()
{
    SetErrorBoxHandler([](const QString &caption, const QString &text, TLanguageType language) {
        ShowError(caption, text, language);
    });
}
