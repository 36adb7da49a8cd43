#include "workbench/mainwindow/MainBaseFormUnit.h"

#include "core/bin/BinUnit.h"
#include "core/globaldefs/Versions.h"
#include "core/support/ErrorRaising.h"
#include "core/support/StrUtils.h"
#include "core/support/WebAddresses.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtf/view/RVPrint.h"
#include "platform/rtl/Format.h"
#include "platform/translator/Translator.h"
#include "platform/win/Application.h"
#include "platform/win/MessageBoxes.h"
#include "platform/win/RecentItems.h"
#include "platform/win/system/ShellOpen.h"
#include "workbench/mainwindow/files/DataFiles.h"
#include "workbench/reports/ReportRun.h"
#include "workbench/settings/ZERRegistry.h"

#include "workbench/controls/DateTimePicker.h"
#include "workbench/controls/Win1252Fields.h"
#include "workbench/frames/PostRorschach.h"
#include "workbench/frames/RoCardFrameUnit.h"

#include "ui_MainBaseFormUnit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QScreen>
#include <QVBoxLayout>

#include <exception>

// Resources of a static library are registered on first use.
static QString MainFormTranslationTable()
{
    Q_INIT_RESOURCE(MainWindowTranslations);
    return QStringLiteral(":/translations/MainForm.tsv");
}

TMainBaseForm::TMainBaseForm(const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent), FUi(std::make_unique<Ui::TMainBaseForm>()), FArguments(arguments),
      FTranslator(new TTranslator(this))
{
    FUi->setupUi(this);
    PostRorschachFrame = FUi->PostRorschachFrame;
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(778, 538);
    BuildToolbars();
    BuildStatusBar();
    // The texts go to the components of the form and of its toolbars.
    FTranslator->setObjectName(QStringLiteral("Translator"));
    FTranslator->LoadTable(MainFormTranslationTable());
    FTranslator->SetLanguage(QStringLiteral("English (US)"));
    BindActions();
    BindDataFields();
    BindPostRorschach();
    BindEditActions();
    qApp->installEventFilter(this);
}

TMainBaseForm::~TMainBaseForm()
{
    // The widget's own destructor still moves the focus, which must no longer reach the
    // edit commands of a form half taken down.
    disconnect(qApp, nullptr, this, nullptr);
    qApp->removeEventFilter(this);
    if (!Bin())
        return;
    if (TZERProgramFile *file = ProtocolFile())
        file->OnModifiedChanged = nullptr;
    Bin()->MRUFilesList()->OnClick = nullptr;
    Bin()->MRUFilesList()->OnChange = nullptr;
    for (int card = 1; card <= CardCount; ++card)
        Bin()->QuickList(card)->OnClick = nullptr;
}

// --- what the window reads ----------------------------------------------------------

TBin *TMainBaseForm::Bin() const
{
    return TBin::Instance();
}

TZERRegistry *TMainBaseForm::Settings() const
{
    return ZERRegistry();
}

QString TMainBaseForm::Text(const QString &code) const
{
    return FTranslator->GetText(code);
}

QAction *TMainBaseForm::Action(const QString &name) const
{
    return findChild<QAction *>(name);
}

TZERProgramFile *TMainBaseForm::ProtocolFile() const
{
    return Bin() ? Bin()->ProtocolFile() : nullptr;
}

TPerson *TMainBaseForm::Person() const
{
    return ProtocolFile()->Person();
}

TSession *TMainBaseForm::CurrentSession() const
{
    return ProtocolFile()->CurrentSession();
}

TRoProtocol *TMainBaseForm::CurrentProtocol() const
{
    return ProtocolFile()->CurrentProtocol();
}

TScoring *TMainBaseForm::CurrentScoring() const
{
    return ProtocolFile()->CurrentScoring();
}

int TMainBaseForm::GetFileState() const
{
    const TZERProgramFile *file = ProtocolFile();
    if (!file)
        return 0;
    if (file->FileName().isEmpty())
        return 1;
    return file->FileName() == FDefaultFileName ? 2 : 3;
}

// --- creation, showing, closing -----------------------------------------------------

void TMainBaseForm::BindActions()
{
    const std::pair<const char *, std::function<void()>> handlers[] = {
        {"FileNewAction", [this] { FileNewActionExecute(); }},
        {"FileNewFromDefaultAction", [this] { FileNewFromDefaultActionExecute(); }},
        {"DoOpenFileAction", [this] { DoOpenFileActionExecute(); }},
        {"FileOpenAction", [this] { FileOpenActionExecute(); }},
        {"FileOpenLatestAction", [this] { FileOpenLatestActionExecute(); }},
        {"FileDefaultAction", [this] { FileDefaultActionExecute(); }},
        {"FileRevertAction", [this] { FileRevertActionExecute(); }},
        {"FileClearDefaultAction", [this] { FileClearDefaultActionExecute(); }},
        {"FileSaveAction", [this] { FileSaveActionExecute(); }},
        {"FileSaveAsAction", [this] { FileSaveAsActionExecute(); }},
        {"ExitAction", [this] { close(); }},
        {"DataShowProtocolAction", [this] { DataShowProtocolActionExecute(); }},
        {"DataShowScoringAction", [this] { DataShowScoringActionExecute(); }},
        {"DataShowResultsAction", [this] { DataShowResultsActionExecute(); }},
        {"DataHideAction", [this] { DataHideActionExecute(); }},
        {"DataNewSessionAction", [this] { DataNewSessionActionExecute(); }},
        {"DataDeleteSessionAction", [this] { DataDeleteSessionActionExecute(); }},
        {"DataRenameSessionAction", [this] { DataRenameSessionActionExecute(); }},
        {"DataDefaultSessionAction", [this] { DataDefaultSessionActionExecute(); }},
        {"DataNewScoringAction", [this] { DataNewScoringActionExecute(); }},
        {"DataCopyScoringAction", [this] { DataCopyScoringActionExecute(); }},
        {"DataDeleteScoringAction", [this] { DataDeleteScoringActionExecute(); }},
        {"DataRenameScoringAction", [this] { DataRenameScoringActionExecute(); }},
        {"DataDefaultScoringAction", [this] { DataDefaultScoringActionExecute(); }},
        {"ResultsAllAction", [this] { ShowReport(rkAll); }},
        {"ResultsProtocolAction", [this] { ResultsActionExecute(rkProtocol); }},
        {"ResultsResponsesAction", [this] { ResultsActionExecute(rkResponses); }},
        {"ResultsScoringAction", [this] { ResultsActionExecute(rkScoring); }},
        {"ResultsVariablesAction", [this] { ResultsActionExecute(rkVariables); }},
        {"ResultsRespScoreAction", [this] { ResultsActionExecute(rkRespScore); }},
        {"ResultsStructureAction", [this] { ResultsActionExecute(rkStructure); }},
        {"ResultsOpenExternalAction", [this] { ResultsOpenExternalActionExecute(); }},
        {"ResultsSaveAsAction", [this] { ResultsSaveAsActionExecute(); }},
        {"PrintAction", [this] { PrintActionExecute(); }},
        {"PrintProtocolAction", [this] { PrintReportActionExecute(rkProtocol); }},
        {"PrintResponsesAction", [this] { PrintReportActionExecute(rkResponses); }},
        {"PrintScoringAction", [this] { PrintReportActionExecute(rkScoring); }},
        {"PrintVariablesAction", [this] { PrintReportActionExecute(rkVariables); }},
        {"PrintSetupAction", [this] { PrintSetupActionExecute(); }},
        {"FileExportAction", [this] { FileExportActionExecute(); }},
        {"FileVMXAction", [this] { FileVMXActionExecute(); }},
        {"HelpContentsAction", [this] { HelpContentsActionExecute(); }},
        {"HelpTopicSearchAction", [this] { HelpContentsActionExecute(); }},
        {"HelpContextAction", [this] { HelpContextActionExecute(); }},
        {"HelpMailAction", [this] { HelpMailActionExecute(); }},
        {"HelpMorvikWebAction", [] { ShellOpen(QUrl(QStringLiteral(ZER_MAKER_URL))); }},
        {"HelpLumeroWebAction", [] { ShellOpen(QUrl(QStringLiteral(ZER_FAMILY_URL))); }},
        {"HelpLicenceAction", [this] { HelpAboutActionExecute(true); }},
        {"HelpAboutAction", [this] { HelpAboutActionExecute(false); }},
        {"ToolsPrefsAction", [this] { ToolsPrefsActionExecute(); }},
        {"NotImplementedAction", [this] { NotImplementedActionExecute(); }},
    };
    BindHandlers(handlers);
    BindResponseActions();
}

void TMainBaseForm::BindHandlers(std::span<const std::pair<const char *, std::function<void()>>> handlers)
{
    for (const auto &binding : handlers) {
        QAction *action = Action(QLatin1String(binding.first));
        connect(action, &QAction::triggered, this,
                [handler = binding.second] { Application().Guarded(handler); });
    }
}

void TMainBaseForm::FormCreate()
{
    if (!Bin())
        RaiseError(Text(QStringLiteral("ErrorCreationOrder")), QStringLiteral("MainForm.FormCreate"));
    Bin()->SetLanguageName(Settings()->GetLanguage());
    CreateReports();
    FExeVersion = TVersion::CreateFromStr(Bin()->FileVersion());
    DataShowProtocolActionExecute();
    PostRorschachFrame->ResetFrame();
    StatusPanel(9)->clear();
    Bin()->SetProtocolFile(nullptr);
    Application().Guarded([this] { MigrateDataFiles(); });
    FDefaultFileName = Bin()->GetAppDataFileName(DefaultValuesFileName);
    OpenDefaultValuesFile();
    ChooseInitialDir();
    Application().Guarded([this] { LoadRecentFilesList(); });
    Bin()->MRUFilesList()->OnClick = [this](QObject *, const QString &item) {
        Application().Guarded([this, item] { MRUFilesListClick(item); });
    };
    Bin()->MRUFilesList()->OnChange = [this](QObject *sender) {
        Bin()->MRUFilesListChange(sender);
        RebuildRecentFilesMenu();
    };
    BindQuickLists();
    if (CardFrame)
        ShowCardPanel(CardFrame->State());
    connect(Bin(), &TCustomTranslator::OnLanguageChange, this, &TMainBaseForm::LanguageChanged);
    // The fields of the window and of its frames, all in place by now.
    KeepFieldsInWin1252(this);
    Application().Guarded([this] { OpenCommandLineFile(); });
    UpdateCaption();
}

// A default-values file that cannot be read is reported, and the window starts with a
// new empty one under its name instead; the damaged file is replaced only when the
// user saves new default values.
void TMainBaseForm::OpenDefaultValuesFile()
{
    try {
        OpenProtocolFile(FDefaultFileName);
    } catch (const std::exception &error) {
        Application().HandleException(error);
        ShowBuiltFile(BuildProtocolFile(FDefaultFileName, FDefaultFileName, FExeVersion->VersionStr(), -1, false));
    }
}

void TMainBaseForm::FormShow()
{
    if (Action(QStringLiteral("DataShowScoringAction"))->isChecked()) {
        DataShowScoringActionExecute();
        Action(QStringLiteral("DataShowProtocolAction"))->setText(Text(QStringLiteral("Hidden")));
    }
    RegisterTranslators();
    Bin()->SetLanguageName(Settings()->GetLanguage());
    UpdateCaption();
}

void TMainBaseForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (FShown)
        return;
    FShown = true;
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    Application().Guarded([this] { FormShow(); });
}

void TMainBaseForm::RegisterTranslators()
{
    Bin()->AddTranslator(QStringLiteral("MainForm"), FTranslator);
}

bool TMainBaseForm::FormCloseQuery()
{
    return ReleaseFile(QStringLiteral("CloseTitle"), QStringLiteral("CloseQuestion"));
}

void TMainBaseForm::closeEvent(QCloseEvent *event)
{
    bool canClose = false;
    Application().Guarded([this, &canClose] { canClose = FormCloseQuery(); });
    if (canClose)
        event->accept();
    else
        event->ignore();
}

// --- pages --------------------------------------------------------------------------

void TMainBaseForm::ShowPage(QWidget *page, QAction *pageAction)
{
    for (QWidget *panel : {static_cast<QWidget *>(FUi->ProtocolPanel), static_cast<QWidget *>(FUi->ScoringsPanel),
                           static_cast<QWidget *>(FUi->ResultsPanel)})
        panel->setEnabled(panel == page);
    FUi->MainPanel->setCurrentWidget(page);
    pageAction->setChecked(true);
}

void TMainBaseForm::DataShowProtocolActionExecute()
{
    if (FUi->DataHideAction->isChecked()) {
        MessageBeep(TMessageBeepType::Error);
        DataShowScoringActionExecute();
        return;
    }
    ShowPage(FUi->ProtocolPanel, FUi->DataShowProtocolAction);
    FResultsShown = false;
    SaveIfAutoSave();
}

void TMainBaseForm::DataShowScoringActionExecute()
{
    ShowPage(FUi->ScoringsPanel, FUi->DataShowScoringAction);
    FResultsShown = false;
    if (CardFrame) {
        if (CardFrame->ResponseCount() > 0 && CardFrame->State() == cpsNote)
            ApplyScoringView();
        CardFrame->FocusEntry();
    }
    SaveIfAutoSave();
}

void TMainBaseForm::ApplyForcedScoringView()
{
    if (CardFrame && CardFrame->State() != cpsScoring && Settings() && Settings()->GetForceScoringView())
        ShowCardPanel(cpsScoring);
}

// The view of the card frame that the user's setting names: 1 the scores, 2 the
// responses, 3 the notes; any other value leaves the view.
void TMainBaseForm::ApplyScoringView()
{
    static const TCardPanelState views[] = {cpsScoring, cpsResponses, cpsNote};
    const int view = Settings() ? Settings()->GetScoringView() : 0;
    if (view >= 1 && view <= 3)
        ShowCardPanel(views[view - 1]);
}

void TMainBaseForm::DataShowResultsActionExecute()
{
    FResultsShown = true;
    ShowResultsPage();
    ShowReport(0);
    SaveIfAutoSave();
}

void TMainBaseForm::ShowResultsPage()
{
    ShowPage(FUi->ResultsPanel, FUi->DataShowResultsAction);
}

int TMainBaseForm::CurrentPageIndex() const
{
    if (FUi->DataShowScoringAction->isChecked())
        return 1;
    return FUi->DataShowResultsAction->isChecked() ? 2 : 0;
}

void TMainBaseForm::CyclePage(int step)
{
    QAction *pages[] = {FUi->DataShowProtocolAction, FUi->DataShowScoringAction, FUi->DataShowResultsAction};
    pages[(CurrentPageIndex() + step + 3) % 3]->trigger();
}

void TMainBaseForm::SaveIfAutoSave()
{
    if (Settings() && Settings()->GetAutoSave() && GetFileState() == 3)
        ProtocolFile()->Save();
}

// --- caption and language -----------------------------------------------------------

void TMainBaseForm::UpdateCaption()
{
    QString shown;
    switch (GetFileState()) {
    case 1:
        shown = Text(QStringLiteral("NewFileTitle"));
        break;
    case 2:
        shown = Text(QStringLiteral("DefaultFile"));
        break;
    case 3: {
        const QFontMetrics metrics(font());
        shown = TStrUtils::MinimizeFileName(ProtocolFile()->FileName(), width() - 350,
                                            [&metrics](const QString &text) { return metrics.horizontalAdvance(text); });
        break;
    }
    default:
        break;
    }
    setWindowTitle(Format(QStringLiteral("%s - %s"), {Text(QStringLiteral("ProgramTitle")), shown}));
}

void TMainBaseForm::LanguageChanged()
{
    for (TDateTimePicker *picker : {FUi->SessionDatePicker, FScoringDatePicker})
        picker->UpdateFormat();
    FillPostRorschachQuestions();
    FillSessionsCombo();
    FillScoringsCombo();
    FillScoringTypeCombo();
    RebuildQuickLists();
    UpdateStatusBar();
    // The notices of the status bar in the new language.
    UpdateCompleteness();
    ShowModifiedState();
    UpdateCaption();
    if (CardFrame)
        CardFrame->TranslateColumnTitles();
    // The shown report is made again in the new language.
    if (FResultsShown && FShownReportKind >= 0)
        ShowReport(FShownReportKind);
}

void TMainBaseForm::ApplyLanguage(TLanguageType language)
{
    if (language == Bin()->LanguageType())
        return;
    Bin()->SetLanguageType(language);
    Settings()->SetLanguage(FTranslator->Language());
}
