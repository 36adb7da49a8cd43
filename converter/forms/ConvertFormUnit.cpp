/*
 * Runs the converter's main window: it gathers the conversion kind, the source files, the target
 * and the options from its controls, runs a TConversionRun with them, and shows that run's
 * progress and log. Construction sets up the translator, actions, menus, the settings list and the
 * registry; the first show then applies the stored language and the command line. Settings files
 * store the option controls through TControlList, and a recent list of those files feeds the
 * settings menu. While a run goes, FRunning keeps out a second run and closing the window, and the
 * controls and actions are disabled and then restored. Every visible text comes from the
 * translator by code, and the kind lists are refilled on each language change.
 */
#include "converter/forms/ConvertFormUnit.h"

#include "converter/base/BinUnit.h"
#include "converter/base/ConverterTexts.h"
#include "converter/base/VMXRegistry.h"
#include "converter/forms/AboutDlgUnit.h"
#include "converter/forms/Extensions.h"
#include "converter/forms/MessageHelpers.h"
#include "converter/forms/PrintFormUnit.h"
#include "converter/forms/SelectDirDlgUnit.h"
#include "core/globaldefs/Versions.h"
#include "core/itemlists/ItemStreams.h"
#include "core/support/DirUtils.h"
#include "core/support/StrUtils.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Win1252.h"
#include "platform/translator/Translator.h"
#include "platform/win/Application.h"
#include "platform/win/MessageBoxes.h"
#include "platform/win/RecentItems.h"
#include "platform/win/ThemeIcons.h"
#include "kit/controls/UpDown.h"
#include "kit/controls/Vintrel.h"
#include "kit/dialogs/SaveBoxes.h"
#include "kit/launcher/CompanionLauncher.h"
#include "kit/printing/PrinterDialogs.h"

#include "ui_ConvertFormUnit.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIntValidator>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

// The log as the window shows it, a line each ended by CR LF: in Windows-1252 as the
// suite's other text files when it has every character, else in UTF-8 after its byte
// order mark, so that no character of a path turns into "?".
QByteArray LogFileBytes(const QString &log)
{
    // Each newline becomes CR LF and one last break is added: "a\nb" gives "a\r\nb\r\n".
    const QString text = QString(log).replace(QLatin1Char('\n'), QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // An empty result from NonWin1252Chars means every character fits the code page.
    if (NonWin1252Chars(text).isEmpty())
        return ToWin1252(text);
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

const QString EnglishUS = QStringLiteral("English (US)");
const QString NorskBM = QString::fromUtf8("Norsk (Bokmål)");
// The recent list of settings files, kept in the user's program folder.
const QString RecentSettingsFile = QStringLiteral("VMX.mru");
// The proposed targets: a file mask in the source folder for v1.x runs, and a fixed file name for
// the v2.0 kind.
const QString V1xTargetMask = QStringLiteral("*.zer");
const QString SPSSTargetName = QStringLiteral("SPSS.txt");
// The range of responses per card for the limit edit, its up-down buttons and Options.
constexpr int MinResponsesPerCard = 5;
constexpr int MaxResponsesPerCard = 10;
// The least time between two repaints during a run; see RunProgress.
constexpr qint64 RepaintInterval = 50; // ms

} // namespace

// The translator and the recent list are children of the window; FUi is made before setupUi fills
// it.
TMainForm::TMainForm(TBin &bin, const QStringList &parameters, QWidget *parent)
    : QMainWindow(parent), FUi(std::make_unique<Ui::TMainForm>()), FTranslator(new TTranslator(this)), FBin(bin),
      FParameters(parameters), FMRUList(new TRecentItems(this))
{
    FUi->setupUi(this);
    FTranslator->setObjectName(QStringLiteral("Translator"));
    // English is the language until FormShow applies the stored one; the strings must be set
    // before FormCreate's first Text call.
    FTranslator->SetStrings(ConvertFormStrings());
    FTranslator->SetLanguage(EnglishUS);
    // Made here so that FormShow can register its translator with the bin.
    FAboutDlg = new TAboutDlg(this);
    FMRUList->setObjectName(QStringLiteral("MRUList"));
    FMRUList->Prefix = QStringLiteral("MRU");
    FormCreate();
}

TMainForm::~TMainForm()
{
    // The settings items refer to the bindings.
    FSettings.reset();
}

QString TMainForm::Text(const QString &code) const
{
    return FTranslator->GetText(code);
}

TLanguageType TMainForm::WindowLanguage() const
{
    return LanguageTypeFromName(FTranslator->Language());
}

// --- creation and showing -----------------------------------------------------------

void TMainForm::FormCreate()
{
    CreateActions();
    CreateMenus();
    // The edit takes 0 to 99, but every reader of it clamps to 5 to 10.
    FUi->LimitToEdit->setValidator(new QIntValidator(0, 99, FUi->LimitToEdit));
    FUi->LimitToEdit->setText(QString::number(MinResponsesPerCard));
    FUi->SPSSMissingValueEdit->setText(QStringLiteral("-99"));
    // Each click moves the number one up or down and clamps it: 10 with up stays 10, and a blank
    // edit (read as 0) with down gives 5.
    FUi->MaxRUpDown->OnClick = [this](QObject *, TUDBtnType button) {
        const int number = FUi->LimitToEdit->text().toInt() + (button == btNext ? 1 : -1);
        FUi->LimitToEdit->setText(QString::number(std::clamp(number, MinResponsesPerCard, MaxResponsesPerCard)));
    };
    FUi->ConfirmOverwriteSelectControl->SetChecked(true);
    FUi->SPSSMakeSyntaxSelectControl->SetChecked(true);
    // Calling the handlers applies what the ticked syntax box implies, as a user's click would:
    // variable names on, adding and the missing value off, and the missing value edit disabled.
    SPSSMakeSyntaxSelectControlClick();
    SPSSMissingSelectControlClick();

    CreateSettingsList();
    // The co-scoring button shows its action's icon only.
    FUi->ZERv1xCoscoringSpeedButton->setText(QString());
    FUi->OptionsPageControl->setCurrentWidget(FUi->ZERv1xTabSheet);
    FUi->SPSSTabSheet->setEnabled(false);
    FillKindLists();
    // The scoring list starts at the scOriginalScoring entry.
    FUi->SPSSScoringComboBox->setCurrentIndex(scOriginalScoring);
    // Sets the starting kind, which also clears the sources and target and enables and shows the
    // v2.0 options page.
    SetConvertState(cvsZERv20ToSPSS);
    // Sets Save As for the empty log now, since the change signal only comes with later changes.
    LogMemoChange();
    // Centred on the primary screen when there is one; otherwise the position is left as it is.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The registry is opened last; when that fails the error is shown and the recent list is not
    // loaded.
    InitRegistry();
}

void TMainForm::CreateActions()
{
    // Actions with a null handler get only their icon here: the file dialog actions, Copy, Paste
    // and Exit are connected below, and the menu actions only open their popups.
    const struct
    {
        QAction *Action;
        QIcon Icon;
        void (TMainForm::*Handler)();
    } actions[] = {
        {FUi->SourceFilesAction, ActionIcon("document-open", QStyle::SP_DialogOpenButton), nullptr},
        {FUi->SourceFilesAddAction, ActionIcon("list-add"), nullptr},
        {FUi->RemoveFileAction, ActionIcon("list-remove"), &TMainForm::RemoveFileActionExecute},
        {FUi->TargetFilesAction, ActionIcon("folder", QStyle::SP_DirIcon), &TMainForm::TargetFilesActionExecute},
        {FUi->ZERv1xCoscoringAction, ActionIcon("folder", QStyle::SP_DirIcon), &TMainForm::ZERv1xCoscoringActionExecute},
        {FUi->SettingsMenuAction, ActionIcon("preferences-system"), nullptr},
        {FUi->OpenSettingsAction, ActionIcon("document-open", QStyle::SP_DialogOpenButton), nullptr},
        {FUi->SaveSettingsAction, ActionIcon("document-save", QStyle::SP_DialogSaveButton), nullptr},
        {FUi->ExecuteAction, ActionIcon("system-run", QStyle::SP_MediaPlay), &TMainForm::ExecuteActionExecute},
        {FUi->ViewAction, ActionIcon("document-preview", QStyle::SP_FileDialogContentsView), &TMainForm::ViewActionExecute},
        {FUi->LogMenuAction, ActionIcon("text-x-generic", QStyle::SP_FileIcon), nullptr},
        {FUi->LogSaveAsAction, ActionIcon("document-save-as", QStyle::SP_DialogSaveButton), nullptr},
        {FUi->LogViewFileAction, ActionIcon("document-preview"), &TMainForm::LogViewFileActionExecute},
        {FUi->LogPrintAction, ActionIcon("document-print"), &TMainForm::LogPrintActionExecute},
        {FUi->LogPrinterSetupAction, ActionIcon("document-page-setup"), &TMainForm::LogPrinterSetupActionExecute},
        {FUi->CopyAction, ActionIcon("edit-copy"), nullptr},
        {FUi->PasteAction, ActionIcon("edit-paste"), nullptr},
        {FUi->HelpContentsAction, ActionIcon("help-contents", QStyle::SP_DialogHelpButton), &TMainForm::HelpContentsActionExecute},
        {FUi->LanguageMenuAction, ActionIcon("preferences-desktop-locale"), nullptr},
        {FUi->AboutAction, ActionIcon("help-about", QStyle::SP_MessageBoxInformation), &TMainForm::AboutActionExecute},
        {FUi->ExitAction, ActionIcon("application-exit", QStyle::SP_DialogCloseButton), nullptr},
    };
    for (const auto &a : actions) {
        a.Action->setIcon(a.Icon);
        // The member pointer is captured by value, so each lambda calls its own handler.
        if (a.Handler)
            connect(a.Action, &QAction::triggered, this, [this, handler = a.Handler] { (this->*handler)(); });
    }
    const struct
    {
        QAction *Action;
        TFileDialog *Dialog;
        void (TMainForm::*BeforeExecute)();
        std::function<void(const TFileDialog &)> Accept;
    } fileActions[] = {
        {FUi->SourceFilesAction, &FSourceDialog, &TMainForm::SourceFilesActionBeforeExecute,
         [this](const TFileDialog &dialog) { SourceFilesActionAccept(dialog.Files); }},
        {FUi->SourceFilesAddAction, &FAddDialog, &TMainForm::SourceFilesAddActionBeforeExecute,
         [this](const TFileDialog &dialog) { SourceFilesAddActionAccept(dialog.Files); }},
        {FUi->LogSaveAsAction, &FLogDialog, &TMainForm::LogSaveAsActionBeforeExecute,
         [this](const TFileDialog &dialog) { LogSaveAsActionAccept(dialog.FileName); }},
        {FUi->OpenSettingsAction, &FOpenSettingsDialog, &TMainForm::OpenSettingsActionBeforeExecute,
         [this](const TFileDialog &dialog) { OpenSettingsActionAccept(dialog.FileName); }},
        {FUi->SaveSettingsAction, &FSaveSettingsDialog, &TMainForm::SaveSettingsActionBeforeExecute,
         [this](const TFileDialog &dialog) { SaveSettingsActionAccept(dialog.FileName); }},
    };
    // Each runs its dialog through ExecuteFileDialog: set up, shown, and accepted only on OK.
    for (const auto &f : fileActions)
        connect(f.Action, &QAction::triggered, this,
                [this, f] { ExecuteFileDialog(*f.Dialog, f.BeforeExecute, f.Accept); });
    // Copy and Paste act on whichever widget has the focus by calling its slot of that name; a
    // widget without it is left alone.
    const auto onFocused = [](const char *method) {
        if (QWidget *focused = QApplication::focusWidget())
            QMetaObject::invokeMethod(focused, method);
    };
    connect(FUi->CopyAction, &QAction::triggered, this, [onFocused] { onFocused("copy"); });
    connect(FUi->PasteAction, &QAction::triggered, this, [onFocused] { onFocused("paste"); });
    connect(FUi->ExitAction, &QAction::triggered, this, &QWidget::close);
    FUi->ExecuteAction->setShortcut(QKeySequence(Qt::Key_F9));
    // Delete removes a source only while the list has the focus, so Delete in an edit still
    // deletes text.
    FUi->RemoveFileAction->setShortcut(QKeySequence::Delete);
    FUi->RemoveFileAction->setShortcutContext(Qt::WidgetShortcut);
    FUi->SourceFilesListBox->addActions({FUi->SourceFilesAddAction, FUi->RemoveFileAction});
    FUi->LogMemo->addActions({FUi->CopyAction, FUi->LogViewFileAction, FUi->LogSaveAsAction, FUi->LogPrintAction});
    FUi->ZERv1xCoscoringSpeedButton->setDefaultAction(FUi->ZERv1xCoscoringAction);
    FUi->TargetFilesSpeedButton->setDefaultAction(FUi->TargetFilesAction);
    FUi->TargetFilesSpeedButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    FUi->ZERv1xCoscoringSpeedButton->setToolButtonStyle(Qt::ToolButtonIconOnly);

    // activated fires only on a user's choice, not on setCurrentIndex, so SetConvertState setting
    // the index does not call back into itself.
    connect(FUi->FromComboBox, &QComboBox::activated, this, &TMainForm::FromComboBoxChange);
    FUi->ZERv1xCoscoringSelectControl->OnClick = [this](QObject *) { ZERv1xCoscoringSelectControlClick(); };
    FUi->SPSSMakeSyntaxSelectControl->OnClick = [this](QObject *) { SPSSMakeSyntaxSelectControlClick(); };
    FUi->SPSSMissingSelectControl->OnClick = [this](QObject *) { SPSSMissingSelectControlClick(); };
    connect(FUi->LogMemo, &QPlainTextEdit::textChanged, this, &TMainForm::LogMemoChange);
}

void TMainForm::CreateMenus()
{
    // Gives a menu action its popup; the mode decides whether a click on the tool button runs the
    // action (MenuButtonPopup, for the sources) or only opens the menu (InstantPopup).
    const auto popup = [this](QAction *menuAction, const QString &name, const QList<QAction *> &items,
                              QToolButton::ToolButtonPopupMode mode) {
        auto *menu = new QMenu(this);
        menu->setObjectName(name);
        menu->addActions(items);
        menuAction->setMenu(menu);
        if (auto *button = qobject_cast<QToolButton *>(FUi->ToolBar->widgetForAction(menuAction)))
            button->setPopupMode(mode);
        return menu;
    };
    popup(FUi->SourceFilesAction, QStringLiteral("SourceFilesMenu"), {FUi->SourceFilesAddAction, FUi->RemoveFileAction},
          QToolButton::MenuButtonPopup);
    // The settings menu is kept, since UpdateMRUMenu appends the recent files to it.
    FSettingsMenu = popup(FUi->SettingsMenuAction, QStringLiteral("SettingsMenu"),
                          {FUi->OpenSettingsAction, FUi->SaveSettingsAction}, QToolButton::InstantPopup);
    popup(FUi->LogMenuAction, QStringLiteral("LogMenu"),
          {FUi->LogSaveAsAction, FUi->LogViewFileAction, FUi->LogPrintAction, FUi->LogPrinterSetupAction},
          QToolButton::InstantPopup);

    // The group makes the two language items exclusive, so only one is checked.
    auto *languages = new QActionGroup(this);
    FEnglishItem = new QAction(EnglishUS, languages);
    FEnglishItem->setObjectName(QStringLiteral("LanguageEnglishItem"));
    FNorskItem = new QAction(NorskBM, languages);
    FNorskItem->setObjectName(QStringLiteral("LanguageNorskItem"));
    for (QAction *item : {FEnglishItem, FNorskItem})
        item->setCheckable(true);
    connect(FEnglishItem, &QAction::triggered, this, &TMainForm::LanguageEnglishItemClick);
    connect(FNorskItem, &QAction::triggered, this, &TMainForm::LanguageNorskItemClick);
    popup(FUi->LanguageMenuAction, QStringLiteral("LanguageMenu"), {FEnglishItem, FNorskItem}, QToolButton::InstantPopup);

    // Changes to the recent list rebuild the menu, and a click on an entry loads that settings
    // file.
    FMRUList->OnChange = [this](QObject *) { UpdateMRUMenu(); };
    FMRUList->OnClick = [this](QObject *, const QString &item) { MRUListClick(item); };
}

void TMainForm::CreateSettingsList()
{
    // Each control gets a binding kept in FBindings and an item added by its name; the destructor
    // frees the list before the bindings.
    FSettings = std::make_unique<TControlList>(Variant(QStringLiteral("Settings")), [] { return new TXControlItem(); });
    const QList<QWidget *> controls = {
        FUi->FromComboBox,
        FUi->ToComboBox,
        FUi->SPSSScoringComboBox,
        FUi->ZERv1xIgnoreIdentSelectControl,
        FUi->ZERv1xCoscoringSelectControl,
        FUi->ZERv1xCoscoringEdit,
        FUi->SPSSVariableNamesSelectControl,
        FUi->SPSSAddToFileSelectControl,
        FUi->SPSSConvertRefNoSelectControl,
        FUi->SPSSMissingSelectControl,
        FUi->SPSSMissingValueEdit,
        FUi->SPSSMakeSyntaxSelectControl,
        FUi->SPSSRunSyntaxSelectControl,
        FUi->DistributionSelectControl,
        FUi->LimitCalcSelectControl,
        FUi->LimitToEdit,
        FUi->SourceFilesListBox,
        FUi->TargetFilesEdit,
        FUi->ConfirmOverwriteSelectControl,
        FUi->ErrorBreakSelectControl,
        FUi->LogErrorsSelectControl,
    };
    for (QWidget *control : controls) {
        FBindings.push_back(std::make_unique<TWidgetBinding>(control));
        TControlItem *item = FSettings->AddControlNamed(FBindings.back().get());
        // Setting From from a file runs FromComboBoxChange, which clears the sources and the
        // target; From stands before them in the list above.
        if (control == FUi->FromComboBox)
            item->OnSetValue = [this] { FromComboBoxChange(); };
    }
}

void TMainForm::InitRegistry()
{
    FRegistry = std::make_unique<TVMXRegistry>();
    try {
        // Init runs through RunSave with the stored language; an Exception that still gets out
        // shows the open error and leaves the recent list unloaded.
        const auto init = [this] { FRegistry->Init(Text(QStringLiteral("RegInitError")) + QLatin1Char('.')); };
        RunSave(LanguageTypeFromName(FRegistry->GetLanguage()), Text(QStringLiteral("SettingsNotStored")), init);
    } catch (const Exception &) {
        Application().HandleException(Exception(Text(QStringLiteral("RegistryErrorOpen")) + QLatin1Char('.')));
        return;
    }
    const QString recent = TDirUtils::GetUserProgramPath(RecentSettingsFile);
    // A missing recent list is no error, and a failing load is reported by Guarded while the
    // window carries on.
    if (QFileInfo::exists(recent))
        Application().Guarded([this, &recent] { FMRUList->LoadFromFile(recent); });
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only the first show does the start-up work.
    if (FShown)
        return;
    FShown = true;
    // What the window does once shown may open modal boxes: after the show is done.
    QTimer::singleShot(0, this, [this] { Application().Guarded([this] { FormShow(); }); });
}

void TMainForm::FormShow()
{
    // Both translators are registered before the bin's language is set, so that setting covers
    // them.
    FBin.AddTranslator(QStringLiteral("MainForm"), FTranslator);
    FBin.AddTranslator(QStringLiteral("AboutDlg"), FAboutDlg->Translator());
    FBin.SetLanguageType(LanguageTypeFromName(FRegistry->GetLanguage()));
    LanguageChanged();
    FUi->LogMemo->clear();
    // Errors from the command line are shown by Guarded once the window is up; ApplyCommandLine
    // calls back the Command methods below.
    Application().Guarded(
        [this] { ApplyCommandLine(FParameters, *this, Text(QStringLiteral("LanguageNumberInvalid"))); });
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // A close during a run is refused: RunProgress lets events through, so the close box can be
    // pressed mid-run.
    if (FRunning) {
        event->ignore();
        return;
    }
    Application().Guarded([this] { FormClose(); });
    QMainWindow::closeEvent(event);
}

void TMainForm::FormClose()
{
    // The recent list is saved on each close; a failed save does not stop the close.
    RunSave(WindowLanguage(), Text(QStringLiteral("RecentListNotStored")),
            [this] { FMRUList->SaveToFile(TDirUtils::GetUserProgramPath(RecentSettingsFile)); });
}

// --- the command line ------------------------------------------------------------------

// The language of this run, everywhere the menu's switch sets it; the stored language
// stays the user's own choice.
void TMainForm::CommandLanguage(TLanguageType language)
{
    SetLanguageTypeOrBase(FBin, language);
    LanguageChanged();
}

void TMainForm::CommandConvertState(int state)
{
    // Any number but the two kinds gives cvsNone, which hides the options and leaves the target
    // list empty.
    SetConvertState(state == cvsZERv1xTo20 || state == cvsZERv20ToSPSS ? TConvertState(state) : cvsNone);
}

// A source given without a target (as the main program starts the converter) proposes
// the source's folder, as choosing the sources in the window does.
void TMainForm::CommandSourceFile(const QString &fileName)
{
    FUi->SourceFilesListBox->addItem(fileName);
    // The target is proposed only while it is empty, so one set earlier, or by the first source,
    // stays.
    if (FUi->TargetFilesEdit->text().isEmpty())
        MakeTargetName();
    UpdateSourceLabel();
}

void TMainForm::CommandSettingsFile(const QString &fileName)
{
    LoadSettings(fileName);
}

void TMainForm::CommandParamError(int number, const QString &parameter, const QString &reason)
{
    ShowParamError(QStringLiteral("ErrorParam"), {number, parameter, reason}, 0, *FTranslator);
}

// --- kind, sources and target ------------------------------------------------------

TConvertState TMainForm::ConvertState() const
{
    // The target list has one entry per kind; no entry chosen (-1 on an empty list) gives cvsNone.
    if (FUi->ToComboBox->currentIndex() != 0)
        return cvsNone;
    // From index 0 is the v1.x kind and index 1 the v2.0 kind.
    switch (FUi->FromComboBox->currentIndex()) {
    case 0:
        return cvsZERv1xTo20;
    case 1:
        return cvsZERv20ToSPSS;
    default:
        return cvsNone;
    }
}

void TMainForm::SetConvertState(TConvertState state)
{
    // A kind change drops the sources and target, since they belong to the other kind's file
    // types.
    FUi->ZERv1xTabSheet->setEnabled(false);
    FUi->SPSSTabSheet->setEnabled(false);
    FUi->OptionsPageControl->hide();
    FUi->SourceFilesListBox->clear();
    FUi->TargetFilesEdit->clear();
    FUi->ToComboBox->clear();
    if (state == cvsZERv1xTo20 || state == cvsZERv20ToSPSS) {
        const bool v1x = state == cvsZERv1xTo20;
        FUi->FromComboBox->setCurrentIndex(v1x ? 0 : 1);
        FUi->ToComboBox->addItem(Text(v1x ? QStringLiteral("ZERv1xZER") : QStringLiteral("ZERv20SPSS")));
        QWidget *page = v1x ? FUi->ZERv1xTabSheet : FUi->SPSSTabSheet;
        page->setEnabled(true);
        FUi->OptionsPageControl->setCurrentWidget(page);
        FUi->OptionsPageControl->show();
    }
    UpdateSourceLabel();
    // Index 0 is the only target; on an empty list no entry is chosen, so ConvertState reads
    // cvsNone.
    FUi->ToComboBox->setCurrentIndex(0);
}

void TMainForm::FromComboBoxChange()
{
    // Any From index other than 0, -1 included, means the v2.0 kind.
    SetConvertState(FUi->FromComboBox->currentIndex() == 0 ? cvsZERv1xTo20 : cvsZERv20ToSPSS);
}

QStringList TMainForm::SourceFilesList() const
{
    QStringList files;
    for (int i = 0; i < FUi->SourceFilesListBox->count(); ++i)
        files << FUi->SourceFilesListBox->item(i)->text();
    return files;
}

QString TMainForm::SourceFilesDir() const
{
    if (FUi->SourceFilesListBox->count() == 0)
        return QString();
    // The folder of the first source; empty when there are no sources or the first has no folder
    // part.
    const QString folder = TStrUtils::ExtractFileDir(FUi->SourceFilesListBox->item(0)->text());
    if (folder.isEmpty())
        return QString();
    // A folder that already ends in a slash, such as "/", is kept as it is.
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString TMainForm::TargetFolder() const
{
    return TStrUtils::ExtractFileDir(FUi->TargetFilesEdit->text());
}

QString TMainForm::DefaultTargetName() const
{
    // cvsNone is given the v2.0 kind's name here.
    return ConvertState() == cvsZERv1xTo20 ? V1xTargetMask : SPSSTargetName;
}

void TMainForm::MakeTargetName()
{
    // With no sources the folder part is empty, so the target is the default name alone.
    FUi->TargetFilesEdit->setText(TStrUtils::JoinPath(SourceFilesDir(), DefaultTargetName()));
}

void TMainForm::UpdateSourceLabel()
{
    const int count = FUi->SourceFilesListBox->count();
    FUi->SourceFilesLabel->setText(count == 0 ? Text(QStringLiteral("SourceFiles"))
                                              : Format(Text(QStringLiteral("SourceFilesCount")), {count}));
    // Run is possible only with a source and no run going; this call after a run restores it.
    FUi->ExecuteAction->setEnabled(count > 0 && !FRunning);
}

void TMainForm::SetSourceFiles(const QStringList &files)
{
    FUi->SourceFilesListBox->clear();
    // Replacing the sources always proposes a new target in the first source's folder, over one
    // typed before.
    FUi->SourceFilesListBox->addItems(files);
    MakeTargetName();
    UpdateSourceLabel();
}

void TMainForm::ExecuteFileDialog(TFileDialog &dialog, void (TMainForm::*beforeExecute)(),
                                  const std::function<void(const TFileDialog &)> &accept)
{
    // The set-up runs before each showing, so title and filter follow the current language and
    // kind; any exception is shown by Guarded.
    Application().Guarded([&] {
        (this->*beforeExecute)();
        if (dialog.Execute(this))
            accept(dialog);
    });
}

void TMainForm::SetSourceFilter(TFileDialog &dialog) const
{
    const bool v1x = ConvertState() == cvsZERv1xTo20;
    dialog.AllowMultiSelect = true;
    dialog.Filter = Text(v1x ? QStringLiteral("ZERv1xFilter") : QStringLiteral("ZERv20Filter"));
    dialog.DefaultExt = v1x ? QStringLiteral("rpd") : QStringLiteral("zer");
    // The first filter entry is chosen; v1.x sources default to .rpd and v2.0 ones to .zer.
    dialog.FilterIndex = 1;
}

// The program's own folder is no place for a user's files here: a dialog without a
// start folder starts in the user's documents.
void TMainForm::SourceFilesActionBeforeExecute()
{
    FSourceDialog.Title = Text(QStringLiteral("SourceTitle"));
    if (FSourceDialog.InitialDir.isEmpty())
        FSourceDialog.InitialDir = TDirUtils::GetMyDocumentsPath();
    SetSourceFilter(FSourceDialog);
}

void TMainForm::SourceFilesActionAccept(const QStringList &files)
{
    // The next open starts in the folder of these files.
    if (!files.isEmpty())
        FSourceDialog.InitialDir = TStrUtils::ExtractFileDir(files.first());
    SetSourceFiles(files);
}

void TMainForm::SourceFilesAddActionBeforeExecute()
{
    FAddDialog.Title = Text(QStringLiteral("SourceAddTitle"));
    // Only an empty start folder is set here: the first source's folder, or the documents when
    // there are no sources.
    if (FAddDialog.InitialDir.isEmpty())
        FAddDialog.InitialDir =
            SourceFilesList().isEmpty() ? TDirUtils::GetMyDocumentsPath() : SourceFilesDir();
    SetSourceFilter(FAddDialog);
}

void TMainForm::SourceFilesAddActionAccept(const QStringList &files)
{
    QStringList sources = SourceFilesList();
    // The chosen files are added to the present list, and setting it again also proposes the
    // target anew.
    AppendNewFiles(sources, files);
    SetSourceFiles(sources);
}

void TMainForm::RemoveFileActionExecute()
{
    // Deleting the current item removes it from the list; with none chosen the pointer is null and
    // nothing happens.
    delete FUi->SourceFilesListBox->currentItem();
    UpdateSourceLabel();
}

void TMainForm::TargetFilesActionExecute()
{
    Application().Guarded([this] {
        // The chooser starts at the first source's folder; the present target's file name is kept,
        // or the kind's default when there is none.
        QString folder = SourceFilesDir();
        if (!SelectDirectory(Text(QStringLiteral("SelectTargetDirTitle")), folder, true, 0, WindowLanguage(), this))
            return;
        QString name = TStrUtils::ExtractFileName(FUi->TargetFilesEdit->text());
        if (name.isEmpty())
            name = DefaultTargetName();
        FUi->TargetFilesEdit->setText(TStrUtils::JoinPath(folder, name));
    });
}

void TMainForm::ZERv1xCoscoringActionExecute()
{
    Application().Guarded([this] {
        QString folder = SourceFilesDir();
        if (!SelectDirectory(Text(QStringLiteral("SelectCoDirTitle")), folder, false, 0, WindowLanguage(), this))
            return;
        // The co-scoring is a folder; choosing one ticks its box, and cancelling leaves box and
        // edit as they were.
        FUi->ZERv1xCoscoringEdit->setText(folder);
        FUi->ZERv1xCoscoringSelectControl->SetChecked(true);
    });
}

void TMainForm::ZERv1xCoscoringSelectControlClick()
{
    // Ticking the box asks for the folder at once, and clearing it forgets the folder.
    if (FUi->ZERv1xCoscoringSelectControl->Checked())
        ZERv1xCoscoringActionExecute();
    else
        FUi->ZERv1xCoscoringEdit->clear();
}

// --- options -----------------------------------------------------------------------------

void TMainForm::SPSSMakeSyntaxSelectControlClick()
{
    const bool syntax = FUi->SPSSMakeSyntaxSelectControl->Checked();
    // A load syntax needs variable names and rules out adding to a file and the missing value;
    // without one there is nothing to run, and the missing value is on.
    if (syntax) {
        FUi->SPSSVariableNamesSelectControl->SetChecked(true);
        FUi->SPSSAddToFileSelectControl->SetChecked(false);
        FUi->SPSSMissingSelectControl->SetChecked(false);
    } else {
        FUi->SPSSRunSyntaxSelectControl->SetChecked(false);
        FUi->SPSSMissingSelectControl->SetChecked(true);
    }
    UpdateDependentOptions();
}

void TMainForm::SPSSMissingSelectControlClick()
{
    // The missing value can be typed only while its box is ticked.
    FUi->SPSSMissingValueEdit->setEnabled(FUi->SPSSMissingSelectControl->Checked());
}

// The options that the load syntax rules out are disabled with it; a loaded settings
// file gets the same.
void TMainForm::UpdateDependentOptions()
{
    const bool syntax = FUi->SPSSMakeSyntaxSelectControl->Checked();
    FUi->SPSSRunSyntaxSelectControl->setEnabled(syntax);
    FUi->DistributionSelectControl->setEnabled(syntax);
    FUi->SPSSVariableNamesSelectControl->setEnabled(!syntax);
    FUi->SPSSAddToFileSelectControl->setEnabled(!syntax);
    FUi->SPSSMissingSelectControl->setEnabled(!syntax);
    // Called last, since the missing box may have just been set or disabled.
    SPSSMissingSelectControlClick();
}

TConversionOptions TMainForm::Options() const
{
    TConversionOptions options;
    options.State = ConvertState();
    options.SourceFiles = SourceFilesList();
    options.TargetFiles = FUi->TargetFilesEdit->text();
    options.ConfirmOverwrite = FUi->ConfirmOverwriteSelectControl->Checked();
    options.BreakOnError = FUi->ErrorBreakSelectControl->Checked();
    options.OnlyLogErrors = FUi->LogErrorsSelectControl->Checked();
    options.ImportCoscoring = FUi->ZERv1xCoscoringSelectControl->Checked();
    options.CoscoringFolder = FUi->ZERv1xCoscoringEdit->text();
    options.IgnoreIdent = FUi->ZERv1xIgnoreIdentSelectControl->Checked();
    options.VariableNames = FUi->SPSSVariableNamesSelectControl->Checked();
    options.AddToFile = FUi->SPSSAddToFileSelectControl->Checked();
    options.Rows.ConvertRefNo = FUi->SPSSConvertRefNoSelectControl->Checked();
    options.Rows.LimitCalculation = FUi->LimitCalcSelectControl->Checked();
    // Clamped again, since the edit takes 0 to 99 and a settings file can load any text: "3" gives
    // 5, "42" gives 10 and a blank gives 5.
    options.Rows.MaxResponsesPerCard =
        quint8(std::clamp(FUi->LimitToEdit->text().toInt(), MinResponsesPerCard, MaxResponsesPerCard));
    // The missing value is empty when its box is off.
    options.Rows.MissingValue =
        FUi->SPSSMissingSelectControl->Checked() ? FUi->SPSSMissingValueEdit->text() : QString();
    // No choice (-1) counts as the first scoring entry.
    options.Rows.ScoringChoice = TScoringChoice(std::max(0, FUi->SPSSScoringComboBox->currentIndex()));
    options.MakeSyntax = FUi->SPSSMakeSyntaxSelectControl->Checked();
    options.OpenSyntax = FUi->SPSSRunSyntaxSelectControl->Checked();
    options.Distribution = FUi->DistributionSelectControl->Checked();
    // The program's version goes to the run with the options.
    options.VersionText = FBin.Version();
    return options;
}

// --- the run -------------------------------------------------------------------------------

void TMainForm::SetRunning(bool running)
{
    FRunning = running;
    if (running) {
        // Only actions enabled now are disabled and remembered, so the end of the run enables just
        // these and leaves the others off.
        FActionsDisabledByRun.clear();
        for (QAction *action : findChildren<QAction *>())
            if (action->isEnabled()) {
                action->setEnabled(false);
                FActionsDisabledByRun << action;
            }
    } else {
        for (QAction *action : std::as_const(FActionsDisabledByRun))
            action->setEnabled(true);
        FActionsDisabledByRun.clear();
    }
    // The panels are disabled as a whole too, so no option can change while processEvents runs
    // during the run.
    for (QWidget *widget : {static_cast<QWidget *>(FUi->ToolBar), static_cast<QWidget *>(FUi->FromComboBox),
                            static_cast<QWidget *>(FUi->ToComboBox), static_cast<QWidget *>(FUi->OptionsCoverPanel),
                            static_cast<QWidget *>(FUi->FilesPanel)})
        widget->setEnabled(!running);
}

// The progress and the log lines that came since they were last shown.
void TMainForm::ShowPendingRun()
{
    // The bar shows the last counts given; the waiting log lines go to the memo in one append.
    FUi->ProgressBar->setRange(0, FPendingTotal);
    FUi->ProgressBar->setValue(FPendingDone);
    if (FPendingLog.isEmpty())
        return;
    FUi->LogMemo->appendPlainText(FPendingLog.join(QLatin1Char('\n')));
    FPendingLog.clear();
}

// The progress and the log's new lines are shown, and the window repainted, at a fixed
// rate by time (every RepaintInterval) and not after each file, so that showing a long
// run of quick files costs it little and the window still answers while it runs.
void TMainForm::RunProgress(int done, int total)
{
    FPendingDone = done;
    FPendingTotal = total;
    // An invalid timer (the run's start) always shows; after that, calls within RepaintInterval
    // only store the counts. Files done 10, 30 and 70 ms after a show: the first two are stored,
    // the third shows all.
    if (FRepaintTimer.isValid() && FRepaintTimer.elapsed() < RepaintInterval)
        return;
    ShowPendingRun();
    // processEvents lets the window repaint and take input; closing and a second run are kept out
    // by FRunning.
    QCoreApplication::processEvents();
    FRepaintTimer.start();
}

void TMainForm::ExecuteActionExecute()
{
    // A trigger that arrives while an earlier run is in processEvents is ignored.
    if (FRunning)
        return;
    FUi->LogMemo->clear();
    // The run gets its texts through this callback, so its log is in the window's language.
    TConversionRun run(Options(), [this](const QString &key) { return Text(key); });
    // Log lines are only collected here; RunProgress and the end of the run show them.
    run.OnLog = [this](const QString &line) { FPendingLog << line; };
    run.OnProgress = [this](int done, int total) { RunProgress(done, total); };
    run.OnConfirmOverwrite = [this](const QString &fileName, const QString &key) {
        return ConfirmOverwriteFile(true, fileName, key, 0, *FTranslator);
    };
    SetRunning(true);
    // Invalidated so that the first progress report of this run shows at once.
    FRepaintTimer.invalidate();
    // Guarded shows an exception from the run, and the lines below still restore the window.
    Application().Guarded([&run] { run.Execute(); });
    // Shows whatever came after the last repaint, also when the run raised.
    ShowPendingRun();
    SetRunning(false);
    UpdateSourceLabel();
}

// --- the log -------------------------------------------------------------------------------

void TMainForm::LogMemoChange()
{
    // Save As is enabled only while the log holds text.
    FUi->LogSaveAsAction->setEnabled(!FUi->LogMemo->document()->isEmpty());
}

void TMainForm::LogSaveAsActionBeforeExecute()
{
    FLogDialog.Title = Text(QStringLiteral("LogTitle"));
    FLogDialog.Filter = Text(QStringLiteral("LogFilter"));
    FLogDialog.DefaultExt = QStringLiteral("txt");
    // The log is offered in the target's folder as "Log" with .txt, and the dialog asks before
    // overwriting.
    FLogDialog.InitialDir = TargetFolder();
    FLogDialog.FileName = QStringLiteral("Log");
    FLogDialog.OverwritePrompt = true;
}

void TMainForm::LogSaveAsActionAccept(const QString &fileName)
{
    // The file is written whole from the memo's text; a failure shows the LogSaveWayOut text.
    RunSave(WindowLanguage(), Text(QStringLiteral("LogSaveWayOut")),
            [this, &fileName] { SaveWholeFileOrRaise(fileName, LogFileBytes(FUi->LogMemo->toPlainText())); });
}

void TMainForm::LogViewFileActionExecute()
{
    // A file name marked in the log, spaces around it cut, opens in the viewer; a marking that is
    // no existing file only beeps.
    const QString marked = FUi->LogMemo->textCursor().selectedText().trimmed();
    if (!marked.isEmpty() && QFileInfo(marked).isFile())
        RunViewer(marked);
    else
        ErrorBeep();
}

void TMainForm::LogPrintActionExecute()
{
    Application().Guarded([this] {
        // Printed only when the print dialog is accepted, one line per log line, with the PrintLog
        // title and the PageX caption.
        if (ExecutePrintDialog(Printer(), this))
            PrintLines(Text(QStringLiteral("PrintLog")), Text(QStringLiteral("PageX")),
                       FUi->LogMemo->toPlainText().split(QLatin1Char('\n')));
    });
}

void TMainForm::LogPrinterSetupActionExecute()
{
    ExecutePrinterSetup(Printer(), this);
}

void TMainForm::ViewActionExecute()
{
    // The viewer opens at the target's folder.
    RunViewer(TargetFolder());
}

// The viewer opens in the language of this run.
void TMainForm::RunViewer(const QString &fileOrFolder) const
{
    // The language parameter goes first, before the file or folder.
    RunCompanionProgram(ViewerProgram, {LanguageParameter(FBin.LanguageType()), fileOrFolder});
}

void TMainForm::HelpContentsActionExecute()
{
    constexpr int ContentsContext = 1;
    // A beep when help for the contents context could not be shown.
    if (!Application().HelpContext(ContentsContext))
        ErrorBeep();
}

void TMainForm::AboutActionExecute()
{
    FAboutDlg->ShowModal();
}

// --- language ------------------------------------------------------------------------------

void TMainForm::LanguageEnglishItemClick()
{
    ChangeLanguage(FEnglishItem);
}

void TMainForm::LanguageNorskItemClick()
{
    ChangeLanguage(FNorskItem);
}

void TMainForm::ChangeLanguage(QAction *item)
{
    Application().Guarded([this, item] {
        // The bin's language changes first; LanguageChanged below runs even when storing the
        // choice fails.
        FBin.SetLanguageType(LanguageTypeFromName(item->text()));
        // The choice is stored only when the registry exists, as the name the translator now
        // holds.
        if (FRegistry)
            RunSave(WindowLanguage(), Text(QStringLiteral("LanguageNotStored")),
                    [this] { FRegistry->SetLanguage(FTranslator->Language()); });
        LanguageChanged();
    });
}

void TMainForm::SetLanguageMenu(QAction *item)
{
    item->setChecked(true);
    // The language button shows the chosen language's name.
    FUi->LanguageMenuAction->setText(item->text());
}

// The language button names the language of the window's texts. The lists hold texts
// of the language: they are filled again, keeping their choice. Help opens the suite's
// guide in the language, where it is installed.
void TMainForm::LanguageChanged()
{
    // Any language other than ltNorskBM is shown as English.
    SetLanguageMenu(WindowLanguage() == ltNorskBM ? FNorskItem : FEnglishItem);
    FAboutDlg->SetProgram(windowTitle(), FBin.Version());
    Application().HelpFile = HelpFilenameOf(WindowLanguage());
    // Help is enabled only when the language's help file exists.
    FUi->HelpContentsAction->setEnabled(QFileInfo(Application().HelpFile).isFile());
    FillKindLists();
    // The target list, when it has its entry, gets that entry's text in the new language and keeps
    // its index.
    if (FUi->ToComboBox->count() > 0) {
        const int toIndex = FUi->ToComboBox->currentIndex();
        FUi->ToComboBox->setItemText(0, Text(ConvertState() == cvsZERv1xTo20 ? QStringLiteral("ZERv1xZER")
                                                                             : QStringLiteral("ZERv20SPSS")));
        FUi->ToComboBox->setCurrentIndex(toIndex);
    }
    UpdateSourceLabel();
}

void TMainForm::FillKindLists()
{
    const auto fill = [this](QComboBox *list, const QStringList &codes) {
        // Each list keeps its index across the refill, so a choice survives a language change; -1
        // stays -1.
        const int index = list->currentIndex();
        list->clear();
        for (const QString &code : codes)
            list->addItem(Text(code));
        list->setCurrentIndex(index);
    };
    fill(FUi->FromComboBox, {QStringLiteral("ZERv1xFile"), QStringLiteral("ZERv20File")});
    // The order must match TScoringChoice, since Options casts the index to it.
    fill(FUi->SPSSScoringComboBox,
         {QStringLiteral("ScoringStandard"), QStringLiteral("ScoringOriginal"), QStringLiteral("ScoringFinal")});
}

// --- settings files ------------------------------------------------------------------------

void TMainForm::LoadSettings(const QString &fileName)
{
    QString error;
    const bool loaded = FSettings->LoadFromFile(fileName, &error);
    // The dependent options and the label follow whatever was loaded, even after a failed load,
    // before the error is raised.
    UpdateDependentOptions();
    UpdateSourceLabel();
    if (!loaded)
        throw EItemStream(SettingsLoadError(fileName, error));
}

// A file that is missing or cannot be read keeps the reader's message, which names it
// and says why; a file that was read but holds no settings is named as such.
QString TMainForm::SettingsLoadError(const QString &fileName, const QString &error) const
{
    const TFileProber probe(fileName);
    if (probe.IsMissing() || !probe.Refusal().isEmpty())
        return error;
    return Format(Text(QStringLiteral("NotASettingsFile")), {fileName});
}

void TMainForm::SaveSettings(const QString &fileName)
{
    // Raises on failure; SaveSettingsActionAccept wraps it in RunSave.
    FSettings->SaveToFile(fileName);
}

void TMainForm::OpenSettingsActionBeforeExecute()
{
    FOpenSettingsDialog.Title = Text(QStringLiteral("OpenSettingsTitle"));
    FOpenSettingsDialog.Filter = Text(QStringLiteral("SettingsFilter"));
    FOpenSettingsDialog.DefaultExt = QStringLiteral("cus");
    if (FOpenSettingsDialog.InitialDir.isEmpty())
        FOpenSettingsDialog.InitialDir = TargetFolder();
}

void TMainForm::OpenSettingsActionAccept(const QString &fileName)
{
    LoadSettings(fileName);
    // Added to the recent list only after a load that did not raise.
    FMRUList->Add(fileName);
}

void TMainForm::SaveSettingsActionBeforeExecute()
{
    FSaveSettingsDialog.Title = Text(QStringLiteral("SaveSettingsTitle"));
    FSaveSettingsDialog.Filter = Text(QStringLiteral("SettingsFilter"));
    FSaveSettingsDialog.DefaultExt = QStringLiteral("cus");
    FSaveSettingsDialog.OverwritePrompt = true;
    if (FSaveSettingsDialog.InitialDir.isEmpty())
        FSaveSettingsDialog.InitialDir = TargetFolder();
}

void TMainForm::SaveSettingsActionAccept(const QString &fileName)
{
    // Added to the recent list only when RunSave reports the save done.
    if (RunSave(WindowLanguage(), Text(QStringLiteral("SaveSettingsWayOut")),
                [this, &fileName] { SaveSettings(fileName); }))
        FMRUList->Add(fileName);
}

void TMainForm::MRUListClick(const QString &fileName)
{
    // A recent entry loads as Open does, but the recent list is left as it is.
    Application().Guarded([this, &fileName] { LoadSettings(fileName); });
}

void TMainForm::UpdateMRUMenu()
{
    // Every action but Open and Save is removed, the separator included, and the entries are built
    // again.
    for (QAction *action : FSettingsMenu->actions())
        if (action != FUi->OpenSettingsAction && action != FUi->SaveSettingsAction)
            delete action;
    if (FMRUList->IsEmpty())
        return;
    FSettingsMenu->addSeparator();
    for (int i = 0; i < FMRUList->Count(); ++i) {
        const QString &item = FMRUList->Items().at(i);
        // With HidePathExtension set, "/x/Day.cus" shows as "Day".
        const QString caption = FMRUList->HidePathExtension ? QFileInfo(item).completeBaseName() : item;
        // The "&" before the number makes it the entry's access key: "&1 Day" is reached by
        // pressing 1.
        QAction *action = FSettingsMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(caption));
        action->setObjectName(FMRUList->Prefix + QString::number(i + 1));
        action->setToolTip(item);
        // The click goes through the recent list by index, whose OnClick then loads the file.
        connect(action, &QAction::triggered, this, [this, i] { FMRUList->Click(i); });
    }
}
