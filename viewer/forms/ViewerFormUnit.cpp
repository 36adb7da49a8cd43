/*
 * Implements the viewer's main window. The constructor builds the UI, loads the form's translation
 * table in English and creates the about dialog. FormCreate then wires the actions, the language
 * menu and the registry. The first show defers FormShow, which registers the translators with the
 * bin, picks the language, opens the files named on the command line and, when none was shown,
 * asks for a file. Every open goes through TViewerOpen and ShowOpened, while saving and printing
 * read the memo back through ViewLines.
 */
#include "viewer/forms/ViewerFormUnit.h"

#include "core/support/LanguageUnit.h"
#include "core/support/WebAddresses.h"
#include "platform/rtl/Classes.h"
#include "platform/translator/Translator.h"
#include "platform/win/Application.h"
#include "platform/win/ThemeIcons.h"
#include "platform/win/system/ShellOpen.h"
#include "viewer/base/BinUnit.h"
#include "viewer/base/ViewerOpen.h"
#include "viewer/base/ViewerRegistry.h"
#include "viewer/forms/AboutDlgUnit.h"
#include "kit/dialogs/SaveBoxes.h"
#include "kit/dialogs/ShowBoxes.h"
#include "kit/launcher/CompanionLauncher.h"
#include "kit/printing/PrintLines.h"
#include "kit/printing/PrinterDialogs.h"

#include "ui_ViewerFormUnit.h"

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

// Resources of a static library are registered on first use.
static QString ViewerFormTranslationTable()
{
    Q_INIT_RESOURCE(ViewerFormsTranslations);
    return QStringLiteral(":/translations/ViewerForm.tsv");
}

namespace {

// These texts are both the language menu items and the names that LanguageItemClick passes to
// LanguageTypeFromName, so they must be names that function knows.
const QString EnglishUS = QStringLiteral("English (US)");
const QString NorskBM = QStringLiteral("Norsk (Bokmål)");

} // namespace

TViewerForm::TViewerForm(TBin &bin, const QStringList &parameters, QWidget *parent)
    : QMainWindow(parent), FUi(std::make_unique<Ui::TViewerForm>()), FTranslator(new TTranslator(this)),
      FBin(bin), FParameters(parameters)
{
    // setupUi must run first, because FormCreate uses the widgets and actions it creates.
    FUi->setupUi(this);
    FTranslator->setObjectName(QStringLiteral("Translator"));
    // The table and a language are set before FormCreate, which already calls Text for the
    // registry's messages.
    FTranslator->LoadTable(ViewerFormTranslationTable());
    FTranslator->SetLanguage(EnglishUS);
    // Created here so that FormShow can register its translator with the bin.
    FAboutDlg = new TAboutDlg(this);
    FormCreate();
}

TViewerForm::~TViewerForm() = default;

QString TViewerForm::Text(const QString &code) const
{
    return FTranslator->GetText(code);
}

void TViewerForm::FormCreate()
{
    // Each action gets its shortcut and icon from this table. A null handler means the action is
    // connected separately below, because its slot is a memo slot, takes the toggled flag, or is
    // close.
    const struct
    {
        QAction *Action;
        QKeySequence Shortcut;
        QIcon Icon;
        void (TViewerForm::*Handler)();
    } actions[] = {
        {FUi->FileOpenAction, QKeySequence(Qt::CTRL | Qt::Key_O), ActionIcon("document-open", QStyle::SP_DialogOpenButton),
         &TViewerForm::FileOpenActionExecute},
        {FUi->FileSaveAsAction, QKeySequence(Qt::Key_F3), ActionIcon("document-save-as", QStyle::SP_DialogSaveButton),
         &TViewerForm::FileSaveAsActionExecute},
        {FUi->FilePrintAction, QKeySequence(Qt::CTRL | Qt::Key_P), ActionIcon("document-print"),
         &TViewerForm::FilePrintActionExecute},
        {FUi->FilePrintSetupAction, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P), ActionIcon("document-page-setup"),
         &TViewerForm::FilePrintSetupActionExecute},
        {FUi->EditCopyAction, QKeySequence(Qt::CTRL | Qt::Key_C), ActionIcon("edit-copy"), nullptr},
        {FUi->EditSelectAllAction, QKeySequence(Qt::CTRL | Qt::Key_A), ActionIcon("edit-select-all"), nullptr},
        {FUi->WrapTextAction, QKeySequence(Qt::CTRL | Qt::Key_W), ActionIcon("format-justify-left"), nullptr},
        {FUi->WebPageAction, QKeySequence(), ActionIcon("applications-internet", QStyle::SP_DriveNetIcon),
         &TViewerForm::WebPageActionExecute},
        {FUi->AboutAction, QKeySequence(), ActionIcon("help-about", QStyle::SP_MessageBoxInformation),
         &TViewerForm::AboutActionExecute},
        {FUi->FileExitAction, QKeySequence(), ActionIcon("application-exit", QStyle::SP_DialogCloseButton), nullptr},
    };
    for (const auto &a : actions) {
        a.Action->setShortcut(a.Shortcut);
        a.Action->setIcon(a.Icon);
        // The member pointer is captured by value, because the table is gone once FormCreate
        // returns.
        if (a.Handler)
            connect(a.Action, &QAction::triggered, this, [this, handler = a.Handler] { (this->*handler)(); });
    }
    connect(FUi->EditCopyAction, &QAction::triggered, FUi->DisplayMemo, &QPlainTextEdit::copy);
    connect(FUi->EditSelectAllAction, &QAction::triggered, FUi->DisplayMemo, &QPlainTextEdit::selectAll);
    // toggled rather than triggered, so that the checked state reaches the slot as its bool
    // argument.
    connect(FUi->WrapTextAction, &QAction::toggled, this, &TViewerForm::WrapTextActionExecute);
    connect(FUi->FileExitAction, &QAction::triggered, this, &QWidget::close);
    // The printer setup has no button; its shortcut works in the whole window.
    addAction(FUi->FilePrintSetupAction);

    auto *languageMenu = new QMenu(this);
    languageMenu->setObjectName(QStringLiteral("LanguageMenu"));
    // A QActionGroup is exclusive by default, so checking one language unchecks the other.
    FLanguageItems = new QActionGroup(this);
    FNorskItem = languageMenu->addAction(NorskBM);
    FNorskItem->setObjectName(QStringLiteral("LanguageNorskItem"));
    FEnglishItem = languageMenu->addAction(EnglishUS);
    FEnglishItem->setObjectName(QStringLiteral("LanguageEnglishItem"));
    for (QAction *item : {FNorskItem, FEnglishItem}) {
        item->setCheckable(true);
        FLanguageItems->addAction(item);
    }
    connect(FLanguageItems, &QActionGroup::triggered, this, &TViewerForm::LanguageItemClick);
    FUi->LanguageMenuAction->setMenu(languageMenu);
    FUi->LanguageMenuAction->setIcon(ActionIcon("preferences-desktop-locale"));
    // InstantPopup makes a click on the toolbar button open the menu at once. When the action has
    // no tool button, this step is skipped.
    if (auto *button = qobject_cast<QToolButton *>(FUi->MenuBar->widgetForAction(FUi->LanguageMenuAction)))
        button->setPopupMode(QToolButton::InstantPopup);

    QPalette panel = FUi->FileNamePanel->palette();
    panel.setColor(QPalette::WindowText, Qt::blue);
    FUi->FileNamePanel->setPalette(panel);
    // A fixed-pitch font keeps the dump's five-blank indentation aligned.
    FUi->DisplayMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The window is centred on the primary screen, and keeps its position when there is no screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    FRegistry = std::make_unique<TViewerRegistry>();
    // An Exception that leaves RunSave is turned into a RegistryOpenError and handed to the
    // application's handler, so construction still completes.
    try {
        const auto init = [this] { FRegistry->Init(Text(QStringLiteral("RegInitError")) + QLatin1Char('.')); };
        RunSave(LanguageTypeFromName(FRegistry->GetLanguage()), Text(QStringLiteral("SettingsNotStored")), init);
    } catch (const Exception &) {
        Application().HandleException(Exception(Text(QStringLiteral("RegistryOpenError")) + QLatin1Char('.')));
    }
}

void TViewerForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only the first show runs FormShow; later show events, such as a restore, do nothing more.
    if (FShown)
        return;
    FShown = true;
    // What the window does once shown may open modal dialogs: after the show is done.
    QTimer::singleShot(0, this, [this] { Application().Guarded([this] { FormShow(); }); });
}

void TViewerForm::FormShow()
{
    // Cleared so that the check at the end reflects only what the command line managed to show.
    FUi->FileNamePanel->clear();
    // Both translators are registered before the language is set, because the menu item is then
    // chosen from the form translator's language as the bin has set it.
    FBin.AddTranslator(QStringLiteral("ViewForm"), FTranslator);
    FBin.AddTranslator(QStringLiteral("AboutDlg"), FAboutDlg->Translator());
    // A language from the command line applies to this run only and is not written to the
    // registry.
    if (const std::optional<TLanguageType> given = CommandLineLanguage())
        SetLanguageTypeOrBase(FBin, *given);
    else
        FBin.SetLanguageType(LanguageTypeFromName(FRegistry->GetLanguage()));
    // Every language other than Norsk (Bokmål) checks the English item.
    SetLanguageMenu(LanguageTypeFromName(FTranslator->Language()) == ltNorskBM ? FNorskItem : FEnglishItem);
    FAboutDlg->SetProgram(FBin.ApplicationTitle(), FBin.Version());
    ProcessCommandLine();
    // When no command-line file could be shown, the open dialog comes up at once; cancelling it
    // leaves the view empty.
    if (FUi->FileNamePanel->text().isEmpty())
        FileOpenActionExecute();
}

// A language given by the program that started the viewer is the language of this run;
// the stored one stays the user's own choice.
std::optional<TLanguageType> TViewerForm::CommandLineLanguage() const
{
    std::optional<TLanguageType> language;
    // When several language parameters are given, the last one wins.
    for (const QString &parameter : FParameters)
        if (const std::optional<TLanguageType> given = ParameterLanguage(parameter))
            language = given;
    return language;
}

void TViewerForm::ProcessCommandLine()
{
    // std::as_const keeps the range-for from detaching the shared list. Each file is opened in
    // turn, so the last one shown stays in the view, and every failure opens its own error dialog.
    // A directory becomes the current directory, and any other parameter is ignored.
    for (const QString &parameter : std::as_const(FParameters)) {
        if (parameter == QLatin1String("-s") || ParameterLanguage(parameter))
            continue;
        const QFileInfo info(parameter);
        if (info.isFile())
            OpenFile(info.absoluteFilePath());
        else if (info.isDir())
            QDir::setCurrent(parameter);
    }
}

void TViewerForm::SetLanguageMenu(QAction *item)
{
    // setChecked emits toggled but not the group's triggered signal, so LanguageItemClick is not
    // called again.
    item->setChecked(true);
    FUi->LanguageMenuAction->setText(item->text());
}

void TViewerForm::LanguageItemClick(QAction *item)
{
    Application().Guarded([this, item] {
        FBin.SetLanguageType(LanguageTypeFromName(item->text()));
        RunSave(FBin.LanguageType(), Text(QStringLiteral("LanguageNotStored")),
                [this] { FRegistry->SetLanguage(FTranslator->Language()); });
        // The about dialog gets the title again, because ApplicationTitle is translated.
        FAboutDlg->SetProgram(FBin.ApplicationTitle(), FBin.Version());
        SetLanguageMenu(item);
    });
}

void TViewerForm::FileOpenActionExecute()
{
    // The title and filter are read on every call, so they follow the current language.
    FOpenDialog.Title = Text(QStringLiteral("FileOpenTitle"));
    FOpenDialog.Filter = Text(QStringLiteral("FileOpenFilter"));
    if (FOpenDialog.Execute(this))
        FileOpenActionAccept(FOpenDialog.FileName);
}

void TViewerForm::FileOpenActionAccept(const QString &fileName)
{
    // The choice depends on the name alone: a ".txt" file is read as text, and every other file is
    // probed.
    if (TViewerOpen::IsTextFileName(fileName))
        ShowOpened(TViewerOpen::OpenTextFile(fileName), fileName);
    else
        OpenFile(fileName);
}

void TViewerForm::OpenFile(const QString &fileName)
{
    ShowOpened(TViewerOpen::OpenFile(fileName), fileName);
}

void TViewerForm::ShowOpened(const TViewerOpen &open, const QString &fileName)
{
    // For a refusal, the message is its translated code; for a load failure, it is the raw
    // LoadError. In both cases the view and the file name keep what they showed.
    if (!open.Shown()) {
        const QString message =
            open.MessageCode().isEmpty() ? open.LoadError() : Text(open.MessageCode());
        ShowFileError(Text(QStringLiteral("FileErrorTitle")), fileName, message, FBin.LanguageType(), 0);
        return;
    }
    FUi->DisplayMemo->setPlainText(open.Lines().join(QLatin1Char('\n')));
    // The leading blank is display spacing; Save As and Print trim it off.
    FUi->FileNamePanel->setText(QLatin1Char(' ') + fileName);
}

QStringList TViewerForm::ViewLines() const
{
    const QString text = FUi->DisplayMemo->toPlainText();
    // Splitting an empty string would give one empty line, so an empty view gives an empty list.
    // "a\nb" gives ["a","b"].
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TViewerForm::FileSaveAsActionExecute()
{
    Application().Guarded([this] {
        FSaveDialog.Title = Text(QStringLiteral("FileSaveAsTitle"));
        FSaveDialog.Filter = Text(QStringLiteral("FileSaveAsFilter"));
        FSaveDialog.DefaultExt = QStringLiteral("txt");
        FSaveDialog.OverwritePrompt = true;
        // The shown file's name as a text file, so that one Enter never replaces the
        // protocol file by its dump.
        const QString shown = FUi->FileNamePanel->text().trimmed();
        // completeBaseName drops only the last suffix: " /data/run.v2.lpf" is trimmed and becomes
        // "run.v2.txt". With no file shown, the name field stays empty.
        FSaveDialog.FileName = shown.isEmpty() ? QString() : QFileInfo(shown).completeBaseName() + ".txt";
        if (FSaveDialog.Execute(this))
            RunSave(FBin.LanguageType(), Text(QStringLiteral("SaveAsWayOut")),
                    [this] { SaveStringsToFile(ViewLines(), FSaveDialog.FileName); });
    });
}

void TViewerForm::FilePrintActionExecute()
{
    Application().Guarded([this] {
        // Printing happens only when the print dialog is accepted; the page header is the shown
        // file name without its leading blank.
        if (ExecutePrintDialog(Printer(), this))
            PrintLines(Printer(), FUi->FileNamePanel->text().trimmed(), Text(QStringLiteral("PageX")), ViewLines());
    });
}

void TViewerForm::FilePrintSetupActionExecute()
{
    ExecutePrinterSetup(Printer(), this);
}

void TViewerForm::WrapTextActionExecute(bool wrap)
{
    // Without wrapping, the horizontal scroll bar is always shown for long lines; with wrapping,
    // it is never needed and so is hidden.
    FUi->DisplayMemo->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    FUi->DisplayMemo->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
}

void TViewerForm::WebPageActionExecute()
{
    ShellOpen(QUrl(QStringLiteral(ZER_FAMILY_URL)));
}

void TViewerForm::AboutActionExecute()
{
    FAboutDlg->ShowModal();
}
