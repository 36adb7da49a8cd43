/*
 * Builds the main window, binds every menu action to a handler that runs inside
 * Application().Guarded, and reads the shared TBin instance, the settings store and the open
 * protocol file through small accessors. After construction, FormCreate needs TBin to exist; it
 * sets the language, opens the default-values file and the recent-files list, and then any file
 * named on the command line. showEvent centres the window once and runs FormShow. ShowPage
 * switches among the protocol, scorings and results pages, keeps only the shown page enabled,
 * remembers each page's focus, and most page commands then auto-save. Enabled states come from
 * FCommandState through UpdateCommandStates.
 */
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
#include "kit/settings/ZERRegistry.h"

#include "kit/controls/DateTimePicker.h"
#include "kit/controls/Win1252Fields.h"
#include "workbench/frames/PostRorschach.h"
#include "workbench/frames/RoCardFrameUnit.h"

#include "ui_MainBaseFormUnit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>

#include <exception>

// Resources of a static library are registered on first use.
static QString MainFormTranslationTable()
{
    Q_INIT_RESOURCE(MainWindowTranslations);
    return QStringLiteral(":/translations/MainForm.tsv");
}

// The order matters: setupUi creates every widget that later steps read through FUi, and the table
// and language are loaded before the actions and fields are bound.
TMainBaseForm::TMainBaseForm(TCreation, const QStringList &arguments)
    : FUi(std::make_unique<Ui::TMainBaseForm>()), FArguments(arguments),
      FTranslator(new TTranslator(this))
{
    FUi->setupUi(this);
    PostRorschachFrame = FUi->PostRorschachFrame;
    // There is no maximise button and the size is fixed at 778 by 538, so UpdateCaption can rely
    // on this width.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(778, 538);
    BuildToolbars();
    BuildStatusBar();
    // The texts go to the components of the form and of its toolbars.
    FTranslator->setObjectName(QStringLiteral("Translator"));
    FTranslator->LoadTable(MainFormTranslationTable());
    // The form starts in this language; FormCreate and FormShow later set the language from the
    // settings.
    FTranslator->SetLanguage(QStringLiteral("English (US)"));
    BindActions();
    BindDataFields();
    BindPostRorschach();
    BindEditActions();
    // The filter sees the events of every object in the application; the destructor removes it.
    qApp->installEventFilter(this);
}

TMainBaseForm::~TMainBaseForm()
{
    // The widget's own destructor still moves the focus, which must no longer reach the
    // edit commands of a form half taken down.
    disconnect(qApp, nullptr, this, nullptr);
    // The recent-files list and the quick lists in TBin hold handlers that capture this form; they
    // are cleared so that they cannot call into it later. Without a TBin there is nothing to
    // clear.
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

TZERProgramFile *TMainBaseForm::ProtocolFile() const
{
    return Bin() ? Bin()->ProtocolFile() : nullptr;
}

TPerson *TMainBaseForm::Person() const
{
    // These accessors need an open protocol file; unlike ProtocolFile(), they do not check for
    // null.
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
    // File states: 0 means no file, 1 a new file without a name, 2 the default-values file, 3 a
    // named protocol file. For example, a file opened from disk under another name gives 3.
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
    const THandler handlers[] = {
        {FUi->FileNewAction, [this] { FileNewActionExecute(); }},
        {FUi->FileNewFromDefaultAction, [this] { FileNewFromDefaultActionExecute(); }},
        {FUi->DoOpenFileAction, [this] { DoOpenFileActionExecute(); }},
        {FUi->FileOpenAction, [this] { FileOpenActionExecute(); }},
        {FUi->FileOpenLatestAction, [this] { FileOpenLatestActionExecute(); }},
        {FUi->FileDefaultAction, [this] { FileDefaultActionExecute(); }},
        {FUi->FileRevertAction, [this] { FileRevertActionExecute(); }},
        {FUi->FileClearDefaultAction, [this] { FileClearDefaultActionExecute(); }},
        {FUi->FileSaveAction, [this] { FileSaveActionExecute(); }},
        {FUi->FileSaveAsAction, [this] { FileSaveAsActionExecute(); }},
        {FUi->ExitAction, [this] { close(); }},
        {FUi->DataShowProtocolAction, [this] { DataShowProtocolActionExecute(); }},
        {FUi->DataShowScoringAction, [this] { DataShowScoringActionExecute(); }},
        {FUi->DataShowResultsAction, [this] { DataShowResultsActionExecute(); }},
        {FUi->DataHideAction, [this] { DataHideActionExecute(); }},
        {FUi->DataNewSessionAction, [this] { DataNewSessionActionExecute(); }},
        {FUi->DataDeleteSessionAction, [this] { DataDeleteSessionActionExecute(); }},
        {FUi->DataRenameSessionAction, [this] { DataRenameSessionActionExecute(); }},
        {FUi->DataDefaultSessionAction, [this] { DataDefaultSessionActionExecute(); }},
        {FUi->DataNewScoringAction, [this] { DataNewScoringActionExecute(); }},
        {FUi->DataCopyScoringAction, [this] { DataCopyScoringActionExecute(); }},
        {FUi->DataDeleteScoringAction, [this] { DataDeleteScoringActionExecute(); }},
        {FUi->DataRenameScoringAction, [this] { DataRenameScoringActionExecute(); }},
        {FUi->DataDefaultScoringAction, [this] { DataDefaultScoringActionExecute(); }},
        {FUi->ResultsAllAction, [this] { ShowReport(rkAll); }},
        {FUi->ResultsProtocolAction, [this] { ResultsActionExecute(rkProtocol); }},
        {FUi->ResultsResponsesAction, [this] { ResultsActionExecute(rkResponses); }},
        {FUi->ResultsScoringAction, [this] { ResultsActionExecute(rkScoring); }},
        {FUi->ResultsVariablesAction, [this] { ResultsActionExecute(rkVariables); }},
        {FUi->ResultsRespScoreAction, [this] { ResultsActionExecute(rkRespScore); }},
        {FUi->ResultsStructureAction, [this] { ResultsActionExecute(rkStructure); }},
        {FUi->ResultsOpenExternalAction, [this] { ResultsOpenExternalActionExecute(); }},
        {FUi->ResultsSaveAsAction, [this] { ResultsSaveAsActionExecute(); }},
        {FUi->PrintAction, [this] { PrintActionExecute(); }},
        {FUi->PrintProtocolAction, [this] { PrintReportActionExecute(rkProtocol); }},
        {FUi->PrintResponsesAction, [this] { PrintReportActionExecute(rkResponses); }},
        {FUi->PrintScoringAction, [this] { PrintReportActionExecute(rkScoring); }},
        {FUi->PrintVariablesAction, [this] { PrintReportActionExecute(rkVariables); }},
        {FUi->PrintSetupAction, [this] { PrintSetupActionExecute(); }},
        {FUi->FileExportAction, [this] { FileExportActionExecute(); }},
        {FUi->FileVMXAction, [this] { FileVMXActionExecute(); }},
        {FUi->HelpContentsAction, [this] { HelpContentsActionExecute(); }},
        {FUi->HelpTopicSearchAction, [this] { HelpContentsActionExecute(); }},
        {FUi->HelpContextAction, [this] { HelpContextActionExecute(); }},
        {FUi->HelpMailAction, [this] { HelpMailActionExecute(); }},
        {FUi->HelpMorvikWebAction, [] { ShellOpen(QUrl(QStringLiteral(ZER_MAKER_URL))); }},
        {FUi->HelpLumeroWebAction, [] { ShellOpen(QUrl(QStringLiteral(ZER_FAMILY_URL))); }},
        {FUi->HelpLicenceAction, [this] { HelpAboutActionExecute(true); }},
        {FUi->HelpAboutAction, [this] { HelpAboutActionExecute(false); }},
        {FUi->ToolsPrefsAction, [this] { ToolsPrefsActionExecute(); }},
        {FUi->NotImplementedAction, [this] { NotImplementedActionExecute(); }},
    };
    // The response actions are bound after these, through the same BindHandlers.
    BindHandlers(handlers);
    BindResponseActions();
}

void TMainBaseForm::BindHandlers(std::span<const THandler> handlers)
{
    // Each handler is copied into its own connection, so every command runs inside
    // Application().Guarded.
    for (const THandler &entry : handlers)
        connect(entry.first, &QAction::triggered, this, [handler = entry.second] { Application().Guarded(handler); });
}

// --- the enabled states of the commands ---------------------------------------------

void TMainBaseForm::UpdateCommandStates()
{
    // Each command is paired with its enabled flag from FCommandState, which UpdateResponseActions
    // and ShowModifiedState fill in.
    const TCommandState &state = FCommandState;
    const TResponseCommandStates &responses = state.Responses;
    const std::pair<QAction *, bool> commands[] = {
        {FUi->FileDefaultAction, state.DefaultValues},
        {FUi->FileExportAction, state.Export},
        {FUi->FileVMXAction, state.ConvertFiles},
        {FUi->FileNewFromDefaultAction, state.NewFromDefault},
        {FUi->FileClearDefaultAction, state.ClearDefault},
        {FUi->FileOpenLatestAction, state.HasRecentFiles},
        {FUi->FileRevertAction, state.Modified},
        // The window offers no hiding of the data.
        {FUi->DataHideAction, false},
        {FUi->DataDefaultSessionAction, !state.SessionIsDefault},
        {FUi->DataDefaultScoringAction, state.ScoringMayBecomeDefault},
        {FUi->ScoringNewResponseAction, responses.New},
        {FUi->ScoringNewCommentAction, responses.New},
        {FUi->ScoringNewAdditionalAction, responses.New},
        {FUi->ScoringNewWithdrawnAction, responses.New},
        {FUi->ScoringDeleteAction, responses.Delete},
        {FUi->ScoringMoveResponseUpAction, responses.MoveUp},
        {FUi->ScoringMoveScoringUpAction, responses.MoveScoringUp},
        {FUi->ScoringMoveResponseDownAction, responses.MoveDown},
        {FUi->ScoringMoveScoringDownAction, responses.MoveScoringDown},
        {FUi->ScoringCopyResponseAction, responses.Copy},
        // The texts go into a response.
        {FUi->AdminTextAction, responses.Delete},
        {FUi->BehaviorTextAction, responses.Delete},
        {FUi->EditCutAction, state.Edit.Cut},
        {FUi->EditCopyAction, state.Edit.Copy},
        {FUi->EditPasteAction, state.Edit.Paste},
        {FUi->EditDeleteAction, state.Edit.Delete},
        {FUi->EditSelectAllAction, state.Edit.SelectAll},
    };
    // The loop applies every pair; none of these actions is enabled anywhere else in this file.
    for (const auto &[command, enabled] : commands)
        command->setEnabled(enabled);
    // The template submenu's button: the quick lists score the current response.
    qobject_cast<QWidget *>(FQuickScoringMenu->parent())->setEnabled(responses.Delete);
}

void TMainBaseForm::FormCreate()
{
    // FormCreate cannot run before TBin exists; RaiseError stops it here.
    if (!Bin())
        RaiseError(Text(QStringLiteral("ErrorCreationOrder")), QStringLiteral("MainForm.FormCreate"));
    // The language from the settings is applied before the reports are created and before any file
    // is opened.
    Bin()->SetLanguageName(Settings()->GetLanguage());
    CreateReports();
    FExeVersion = TVersion::CreateFromStr(Bin()->FileVersion());
    DataShowProtocolActionExecute();
    PostRorschachFrame->ResetFrame();
    StatusPanel(9)->clear();
    // No protocol file is current until the default-values file is opened below.
    Bin()->SetProtocolFile(nullptr);
    Application().Guarded([this] { MigrateDataFiles(); });
    // The default file's name is stored first, because GetFileState compares against it and the
    // open below uses it.
    FDefaultFileName = Bin()->GetAppDataFileName(DefaultValuesFileName);
    OpenDefaultValuesFile();
    ChooseInitialDir();
    Application().Guarded([this] { LoadRecentFilesList(); });
    // The destructor clears both handlers again, since each captures this form.
    Bin()->MRUFilesList()->OnClick = [this](QObject *, const QString &item) {
        Application().Guarded([this, item] { MRUFilesListClick(item); });
    };
    Bin()->MRUFilesList()->OnChange = [this](QObject *sender) {
        Bin()->MRUFilesListChange(sender);
        RebuildRecentFilesMenu();
    };
    BindQuickLists();
    // The view actions are checked to match the state that the frame starts in.
    if (CardFrame)
        ShowCardPanel(CardFrame->State());
    connect(Bin(), &TCustomTranslator::OnLanguageChange, this, &TMainBaseForm::LanguageChanged);
    // The fields of the window and of its frames, all in place by now.
    KeepFieldsInWin1252(this);
    // The command-line file is opened after the default-values file, so it is the last one opened.
    Application().Guarded([this] { OpenCommandLineFile(); });
    UpdateCaption();
    CheckTextTables();
}

// A misspelt name in one of the window's tables stops a debug build at start-up (the
// tables name the commands and controls as strings).
void TMainBaseForm::CheckTextTables() const
{
#ifndef QT_NO_DEBUG
    // Each translator below the form reports the names in its table that it could not match; in a
    // debug build, qFatal ends the program.
    for (const TTranslator *translator : findChildren<TTranslator *>()) {
        const QStringList unknown = translator->UnknownProperties();
        if (!unknown.isEmpty())
            qFatal("Unknown names in the texts of %s: %s", qPrintable(translator->parent()->objectName()),
                   qPrintable(unknown.join(QStringLiteral(", "))));
    }
#endif
}

// A default-values file that cannot be read is reported, and the window starts with a
// new empty one under its name instead; the damaged file is replaced only when the
// user saves new default values.
void TMainBaseForm::OpenDefaultValuesFile()
{
    try {
        // If the file cannot be opened, the error is handled and a newly built file under the same
        // name is shown in its place.
        OpenProtocolFile(FDefaultFileName);
    } catch (const std::exception &error) {
        Application().HandleException(error);
        ShowBuiltFile(BuildProtocolFile(FDefaultFileName, FDefaultFileName, FExeVersion->VersionStr(), -1, false));
    }
}

void TMainBaseForm::FormShow()
{
    // When the scorings page is checked at first show, it is shown again and the protocol
    // command's caption takes the Hidden text.
    if (FUi->DataShowScoringAction->isChecked()) {
        DataShowScoringActionExecute();
        FUi->DataShowProtocolAction->setText(Text(QStringLiteral("Hidden")));
    }
    // The form's translator is registered with TBin under MainForm, and the language is then set
    // again now that it is registered.
    RegisterTranslators();
    Bin()->SetLanguageName(Settings()->GetLanguage());
    UpdateCaption();
}

void TMainBaseForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only the first show centres the window and runs FormShow. For example, with an available
    // area of 1920 by 1040, the window moves to about (571, 251).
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
    // If FormCloseQuery throws, canClose stays false and the window stays open.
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
    // Remembered before the page is disabled, which moves the focus away.
    QWidget *left = FUi->MainPanel->currentWidget();
    // The focus is remembered per page in FPageFocus, so FocusPage can give it back when the page
    // returns.
    if (QWidget *focused = focusWidget(); focused && left->isAncestorOf(focused))
        FPageFocus[left] = focused;
    // Only the target page stays enabled, which keeps the other pages' fields out of the tab
    // order.
    for (QWidget *panel : {static_cast<QWidget *>(FUi->ProtocolPanel), static_cast<QWidget *>(FUi->ScoringsPanel),
                           static_cast<QWidget *>(FUi->ResultsPanel)})
        panel->setEnabled(panel == page);
    FUi->MainPanel->setCurrentWidget(page);
    pageAction->setChecked(true);
    FocusPage(page);
}

void TMainBaseForm::FocusPage(QWidget *page)
{
    // A field qualifies only if it lies on the page, is enabled and visible there, and accepts tab
    // focus.
    const auto takesFocus = [page](const QWidget *widget) {
        return widget && page->isAncestorOf(widget) && widget->isEnabled() && widget->isVisibleTo(page)
               && (widget->focusPolicy() & Qt::TabFocus);
    };
    QWidget *field = FPageFocus.value(page);
    // If the remembered field does not qualify, the focus chain is walked from the page until a
    // field qualifies or the chain returns to the page; then nothing is focused.
    for (QWidget *next = page->nextInFocusChain(); !takesFocus(field) && next != page; next = next->nextInFocusChain())
        field = next;
    if (takesFocus(field))
        field->setFocus(Qt::OtherFocusReason);
}

void TMainBaseForm::DataShowProtocolActionExecute()
{
    // While the data is hidden, the protocol page is refused with a beep and the scorings page is
    // shown instead.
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
        // When the frame shows its notes and there are responses, the view from the settings is
        // applied.
        if (CardFrame->ResponseCount() > 0 && CardFrame->State() == cpsNote)
            ApplyScoringView();
        CardFrame->FocusEntry();
    }
    SaveIfAutoSave();
}

void TMainBaseForm::ApplyForcedScoringView()
{
    // The view is switched only if it is not already the scores view.
    if (CardFrame && CardFrame->State() != cpsScoring && Settings() && Settings()->GetForceScoringView())
        ShowCardPanel(cpsScoring);
}

// The view of the card frame that the user's setting names: 1 the scores, 2 the
// responses, 3 the notes; any other value leaves the view.
void TMainBaseForm::ApplyScoringView()
{
    static const TCardPanelState views[] = {cpsScoring, cpsResponses, cpsNote};
    // For example, a setting of 2 picks views[1], cpsResponses; 0, which also stands for no
    // settings, leaves the view unchanged.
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
    // The page indices are 0 for protocol, 1 for scorings and 2 for results, in the order used by
    // CyclePage.
    if (FUi->DataShowScoringAction->isChecked())
        return 1;
    return FUi->DataShowResultsAction->isChecked() ? 2 : 0;
}

void TMainBaseForm::CyclePage(int step)
{
    QAction *pages[] = {FUi->DataShowProtocolAction, FUi->DataShowScoringAction, FUi->DataShowResultsAction};
    // Adding 3 keeps a backward step positive: from the protocol page, step -1 gives (0 - 1 + 3) %
    // 3 = 2, the results page. The action is triggered, so its handler and auto-save run.
    pages[(CurrentPageIndex() + step + 3) % 3]->trigger();
}

// Only a protocol with changes is saved: an untouched window writes nothing, and asks
// nothing about a version that someone else saved meanwhile.
void TMainBaseForm::SaveIfAutoSave()
{
    // Only state 3 qualifies, which excludes the unnamed file and the default-values file.
    if (Settings() && Settings()->GetAutoSave() && GetFileState() == 3 && ProtocolFile()->Modified())
        SaveInPlace();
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
        // With the fixed width of 778, the file name gets 428 pixels, measured in the window's
        // font and shortened by MinimizeFileName.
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
    // Everything that shows translated text is rebuilt in the new language, with the caption and
    // status notices last.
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
    // Choosing the current language again changes nothing and stores nothing.
    if (language == Bin()->LanguageType())
        return;
    Bin()->SetLanguageType(language);
    // The setting stores the language name that the form's translator reports after the switch.
    Settings()->SetLanguage(FTranslator->Language());
}
