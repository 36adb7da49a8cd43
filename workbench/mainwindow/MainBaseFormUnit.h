#pragma once

#include "core/rodefs/RoDefs.h"
#include "core/support/LanguageUnit.h"
#include "workbench/frames/RoCardFrameDataSource.h"
#include "workbench/mainwindow/files/ProtocolFileCheck.h"
#include "workbench/recording/PostRorschachCommands.h"
#include "workbench/recording/RecordingFields.h"
#include "workbench/recording/RecordingSystem.h"
#include "workbench/recording/ResponseCommands.h"
#include "workbench/recording/SessionCommands.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <span>

class QAction;
class QLineEdit;
class TDateTimePicker;
class TPostRorschachFrame;
class TRoCardFrame;
class QComboBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QToolButton;
class TBin;
class TPerson;
class TReportForm;
class TReportRun;
class TRVPrint;
class TRoProtocol;
class TScoring;
class TSession;
class TTranslator;
class TVersion;
class TZERProgramFile;
class TZERRegistry;

namespace Ui {
class TMainBaseForm;
}

// The main window: three pages stacked in one client panel (protocol, scoring,
// results), the main toolbar, a status bar of ten panels, and every command. It keeps
// no protocol data: the file is the data module's, read and written through it.
//
// The handlers live in one source file per subject: MainBaseFormUnit.cpp (creation,
// showing, closing, pages, file state, caption), MainBaseFormStatus.cpp (status bar),
// MainBaseFormFiles.cpp (file commands and the file check), MainBaseFormKeys.cpp (the
// key preview), MainBaseFormMenus.cpp (the toolbars), MainBaseFormDialogs.cpp (the
// message boxes of the window), MainBaseFormReports.cpp (reports, result views,
// printing), MainBaseFormExport.cpp (the export), MainBaseFormTools.cpp (help,
// preferences, the converter), MainBaseFormData.cpp (the person, session and scoring
// fields, the session and scoring commands), MainBaseFormResponses.cpp (the response
// commands, the card frame's views and texts, reaction times, quick lists and the
// post-Rorschach answers), MainBaseFormEdit.cpp (the standard edit commands).
class TMainBaseForm : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int StatusPanelCount = 10;
    // The lists whose items the window's submenus show.
    enum class TListPlace { RecentFiles, QuickResponses, QuickScorings };

    // Makes the window of the form type from the command line without the program's
    // name. Its creation completes here (FormCreate), after the most derived form has
    // placed its parts, so that no form has to remember it.
    template <class TForm>
    static std::unique_ptr<TForm> Create(const QStringList &arguments)
    {
        auto form = std::make_unique<TForm>(TCreation(), arguments);
        form->FormCreate();
        return form;
    }
    ~TMainBaseForm() override;

    // 0 no file, 1 a new file without a name, 2 the default-values file, 3 a named file.
    int GetFileState() const;
    const QString &DefaultFileName() const { return FDefaultFileName; }
    const QString &InitialDir() const { return FInitialDir; }
    bool ResultsShown() const { return FResultsShown; }
    QLabel *StatusPanel(int index) const { return FStatusPanels.at(index); }

    // The current objects of the data module's file, read afresh each time.
    TZERProgramFile *ProtocolFile() const;
    TPerson *Person() const;
    TSession *CurrentSession() const;
    TRoProtocol *CurrentProtocol() const;
    TScoring *CurrentScoring() const;

    // With the setting ForceScoringView on, the card frame shows its scores view.
    void ApplyForcedScoringView();
    // The data module's language, kept in the settings.
    void ApplyLanguage(TLanguageType language);
    // The command line of a later copy of the program: the file it names is opened as
    // Open opens a file, after the question about unsaved changes.
    void OpenHandedOverFile(const QStringList &arguments, const QString &workingDirectory);

    // The scoring system whose scorings the window records: none in the base form.
    virtual TRecordingSystem RecordingSystem() const;

protected:
    // Only Create makes a form.
    class TCreation
    {
        friend class TMainBaseForm;
        TCreation() = default;
    };
    TMainBaseForm(TCreation, const QStringList &arguments);

    virtual void RegisterTranslators();

    TBin *Bin() const;
    // Whether a change the user made may be written to the file: not while a file is
    // loaded or the controls are filled from it.
    bool CanWrite() const { return !FLoading && !FFilling && ProtocolFile(); }
    TResponseCommands Responses() const;

    void UpdateCompleteness();
    // The card frame's answers that concern the window (MainBaseFormResponses.cpp).
    void CardChanged(TCards card);
    void UpdateResponseActions(const TResponseCommandStates &states);

    std::unique_ptr<Ui::TMainBaseForm> FUi;
    // The card frame of the scoring page; none in the base form.
    TRoCardFrame *CardFrame = nullptr;

private:
    // The window's text of the code in the data module's language.
    QString Text(const QString &code) const;

    void SaveIfAutoSave();
    void UpdateStatusBar();
    void ShowModifiedState();
    void UpdateCaption();
    void ShowResultsPage();
    void LanguageChanged();

    // The file commands and what they share.
    TFileCheckResult CheckProtocolFile(const QString &fileName);
    // Replaces the data module's file by the file of that name (a new one when it does
    // not exist; a new one without a name for an empty name) and fills the pages. The
    // new file is built before the current one is given up: when it cannot be read,
    // the error passes on and the current file stays open.
    void OpenProtocolFile(const QString &fileName, int sessionForProtocol = -1);
    bool ConfirmDiscardChanges();
    bool SaveProtocol();
    // Save where the file is, after asking when it changed there; false when not saved.
    bool SaveInPlace();
    // True, after telling the user, when the file is read-only.
    bool RefuseReadOnlyFile(const QString &fileName);
    void MigrateDataFiles();
    // Fill the session's and the scoring's controls.
    void LoadSessionFields();
    void LoadScoringFields();
    // The entries of the sessions and scorings combo boxes, the current one selected.
    void FillSessionsCombo();
    void FillScoringsCombo();
    // The questions of the current protocol's post-Rorschach answers, or the seven
    // standard questions when it has none.
    void FillPostRorschachQuestions();

    // A quick-list entry chosen: its codes score the current response, or a new proper
    // response when the entry came from the new-response submenu.
    void ApplyQuickEntry(const QString &entry);

    // The response commands of the scoring page.
    void InsertResponse(TResponseType responseType);
    void ScoringCopyResponseActionExecute();
    void ScoringDeleteActionExecute();
    void MoveResponse(bool up);
    void MoveScoring(bool up);
    void ShowCardPanel(TCardPanelState state);
    void RTActionExecute();
    void InsertResponseText(int kind);
    void QuestionMarkActionExecute();
    void ToggleFreeScoringActionExecute();

    // The session and scoring commands (MainBaseFormData.cpp).
    void DataNewSessionActionExecute();
    void DataDeleteSessionActionExecute();
    void DataRenameSessionActionExecute();
    void DataDefaultSessionActionExecute();
    void DataNewScoringActionExecute();
    void DataCopyScoringActionExecute();
    void DataDeleteScoringActionExecute();
    void DataRenameScoringActionExecute();
    void DataDefaultScoringActionExecute();
    void DataHideActionExecute();

    void FileNewActionExecute();
    void FileNewFromDefaultActionExecute();
    void DoOpenFileActionExecute();
    void FileOpenActionExecute();
    void FileOpenActionAccept(const QString &fileName);
    void FileOpenLatestActionExecute();
    void MRUFilesListClick(const QString &fileName);
    void FileRevertActionExecute();
    void FileDefaultActionExecute();
    void FileClearDefaultActionExecute();
    void FileSaveActionExecute();
    // The name that a save dialog proposes: the reference number's, or a name that no
    // entry of the dialog's folder has yet (numbered "(2)", "(3)", ...).
    enum class TNameProposal { RefNo, NotInFolder };
    // True when the file was saved under the chosen name.
    bool FileSaveAsActionExecute(TNameProposal proposal = TNameProposal::RefNo);
    void DataShowProtocolActionExecute();
    void DataShowScoringActionExecute();
    void DataShowResultsActionExecute();

    // Reports, the result views and printing (MainBaseFormReports.cpp). The report
    // kinds are those of TReportKind.
    void ResultsActionExecute(int kind);
    void ResultsOpenExternalActionExecute();
    void ResultsSaveAsActionExecute();
    void PrintActionExecute();
    void PrintReportActionExecute(int kind);
    void PrintSetupActionExecute();
    // Frees the scoring's calculation and empties the report generator when it holds
    // variables.
    void InvalidateResults();
    // Shows the report of the kind in the result views; true once they hold it.
    bool ShowReport(int kind);

    // The export of the open protocol file (MainBaseFormExport.cpp).
    void FileExportActionExecute();

    // Help, preferences and tools (MainBaseFormTools.cpp).
    void HelpContentsActionExecute();
    void HelpContextActionExecute();
    void HelpMailActionExecute();
    void HelpAboutActionExecute(bool licence);
    void ToolsPrefsActionExecute();
    void FileVMXActionExecute();
    void NotImplementedActionExecute();

    // Creation, after the derived forms have placed their parts.
    void FormCreate();
    void FormShow();
    // Whether the window may close; asks about unsaved changes.
    bool FormCloseQuery();
    // The key preview: true when the key was handled here.
    bool FormKeyDown(QKeyEvent *event);

    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A character that no control of the window took sounds the error beep.
    void keyPressEvent(QKeyEvent *event) override;

    TZERRegistry *Settings() const;
    TSessionCommands Sessions() const;
    TPostRorschachCommands PostRorschachAnswers() const;

    TPostRorschachFrame *PostRorschachFrame;

    // What the standard edit commands can do in the focused text field.
    struct TEditCommandStates
    {
        bool Cut = false;
        bool Copy = false;
        bool Paste = false;
        bool Delete = false;
        bool SelectAll = false;
    };
    // What the enabled states of the commands follow: UpdateCommandStates derives every
    // command's state from it, after each change.
    struct TCommandState
    {
        // The file commands as the last file command left them (MainBaseFormFiles.cpp).
        bool DefaultValues = false;
        bool Export = false;
        bool ConvertFiles = true;
        bool NewFromDefault = true;
        bool ClearDefault = true;
        bool HasRecentFiles = false;
        bool Modified = false;
        bool SessionIsDefault = false;
        // A scoring system is recorded and the current scoring is not its default.
        bool ScoringMayBecomeDefault = true;
        // As the card frame reports them.
        TResponseCommandStates Responses;
        TEditCommandStates Edit;
    };
    void UpdateCommandStates();
    // The states of the file commands after a command (MainBaseFormFiles.cpp).
    enum class TFileCommandStep { New, Open, RecentFile, SaveAs, CommandLineFile, DefaultValues };
    void ApplyFileCommandStates(TFileCommandStep step);

    void BindActions();
    void CheckTextTables() const;
    // Runs each command's handler when its action is triggered; an error it raises is
    // shown, and the window goes on.
    using THandler = std::pair<QAction *, std::function<void()>>;
    void BindHandlers(std::span<const THandler> handlers);
    void BuildToolbars();
    // The separator after which a list's items follow in its submenu.
    QAction *&ListPlace(TListPlace place);
    // The report run and its view of the window.
    void CreateReports();
    // The printing of the result views, made when first printed: making the printer
    // loads the system's print service, which a start should not wait for.
    TRVPrint &ResultsPrint();
    // Prints the shown report through the print dialog (page range, copies, collation).
    void PrintResults();
    QString ProgramVersion() const;
    // The maker's web address as the messages name it ("https://morvik.example.org").
    static QString MakerAddress();
    void BuildStatusBar();
    void RebuildRecentFilesMenu();
    // Shows the page; the field the user left on it takes the focus back.
    void ShowPage(QWidget *page, QAction *pageAction);
    // The field of the page that had the focus when the page was left, else its first.
    void FocusPage(QWidget *page);
    // Fills the pages from the data module's new file (the steps of OpenProtocolFile
    // after the file is built).
    void ShowBuiltFile(std::unique_ptr<TZERProgramFile> file);
    void LoadPersonFields();
    // Shows the fields of the owner in their controls; binds each control to write its
    // field (MainBaseFormData.cpp).
    void LoadFields(TFieldOwner owner);
    void BindDataFields();
    void DataFieldChange(const TDataField &field);
    void SessionsComboBoxChange(int index);
    void ScoringsComboBoxChange(int index);
    void ScoringTypeComboBoxChange(int index);
    void FillScoringTypeCombo();
    void LoadPostRorschach();
    QStringList StandardPostRorschachQuestions() const;
    void BindPostRorschach();
    void PostRorschachSelectControlClick();
    void BindResponseActions();
    void BindQuickLists();
    void RebuildQuickLists();
    bool QuestionMarkKeyDown(QKeyEvent *event);
    void BindEditActions();
    void UpdateEditActions();
    enum class TEditCommand { Cut, Copy, Paste, Delete, SelectAll };
    void RunEditAction(TEditCommand command);
    void OpenDefaultValuesFile();
    void LoadRecentFilesList();
    void OpenCommandLineFile();
    void ChooseInitialDir();
    void SetInitialDirFromFile(const QString &fileName);
    // The name that a save dialog proposes for a file of the extension: the reference
    // number made a name of a file in the initial folder, the extension added.
    QString ProposedFileName(const QString &extension, TNameProposal proposal = TNameProposal::RefNo) const;
    void RemoveFromRecentFiles(const QString &fileName);
    void AddToRecentFiles(const QString &fileName);
    void UpdateOpenLatest();
    void ShowHiddenState(bool hidden);
    // Whether the current file may be given up: a modified file is saved when the user
    // answers Yes to the question; a named file then goes to the top of the recent files.
    bool ReleaseFile(const QString &captionCode, const QString &questionCode);
    void OpenSelectedFile(const QString &fileName, int sessionForProtocol);
    bool IsShortcutOfWindow(QKeyEvent *event) const;
    static bool IsTextField(const QWidget *widget);
    bool CardFrameKeyDown(QKeyEvent *event);
    void MoveFromEntry(bool inMemo, const std::function<void()> &move);
    bool LeaveResponseEntry();
    void ApplyScoringView();
    void CyclePage(int step);
    int CurrentPageIndex() const;

    // The message boxes (MainBaseFormDialogs.cpp), in the data module's language; the
    // captions and prompts are the window's texts of the codes.
    enum class TQuestionAnswer { Yes, No, Cancel };
    static TQuestionAnswer QuestionAnswer(int modalResult);
    TLanguageType MessageLanguage() const;
    TQuestionAnswer QuestionBox(const QString &captionCode, const QString &message, int helpContext);
    // A question whose Yes and No are named by what they do: the texts of the codes.
    TQuestionAnswer ActionQuestionBox(const QString &captionCode, const QString &message, const QString &yesCode,
                                      const QString &noCode, int helpContext);
    bool ConfirmBox(const QString &captionCode, const QString &message, int helpContext);
    // A file that could not be opened, or saved.
    void FileErrorBox(const QString &fileName, const QString &message, int helpContext);
    void FileSaveErrorBox(const QString &fileName, const QString &message);
    // Runs a save that the user asked for; a failure is told with the file, the reason and
    // the way out (the text of the code). False when the file was not saved.
    bool SaveOrTell(const QString &wayOutCode, const std::function<void()> &save);
    bool InputTextBox(const QString &captionCode, const QString &promptCode, QString &text, int helpContext = 0);
    void ErrorBox(const QString &captionCode, const QString &messageCode, int helpContext);
    bool WarningBox(const QString &captionCode, const QString &messageCode, int helpContext);
    bool MemoBox(const QString &captionCode, const QString &messageCode, const QString &memoText, int helpContext);
    bool SelectFromListBox(const QString &captionCode, const QString &messageCode, const QString &items,
                           int &index, int helpContext);

    class TFileQuestions;
    class TWindowReportForm;

    QStringList FArguments;
    TTranslator *FTranslator;
    QComboBox *FSessionsComboBox = nullptr;
    QComboBox *FScoringsComboBox = nullptr;
    QMenu *FFileOpenMenu = nullptr;
    QAction *FMRUFileListItem = nullptr;
    std::array<QLabel *, StatusPanelCount> FStatusPanels{};
    std::unique_ptr<TVersion> FExeVersion;
    QString FDefaultFileName;
    QString FInitialDir;
    std::unique_ptr<TReportForm> FReportForm;
    std::unique_ptr<TReportRun> FReportRun;
    std::unique_ptr<TRVPrint> FRVPrint;
    bool FLoading = false;
    bool FFilling = false;
    bool FQuickInsertsResponse = false;
    QLineEdit *FScoredByEdit = nullptr;
    QComboBox *FScoringTypeComboBox = nullptr;
    TDateTimePicker *FScoringDatePicker = nullptr;
    QMenu *FQuickResponseMenu = nullptr;
    QMenu *FQuickScoringMenu = nullptr;
    QAction *FQuickResponseItem = nullptr;
    QAction *FQuickScoringItem = nullptr;
    QMetaObject::Connection FEditSelection;
    // The control of each field of DataFields().
    QHash<const TDataField *, QWidget *> FFieldControls;
    bool FResultsShown = false;
    // The kind of the report in the result views, made again in a new language.
    int FShownReportKind = -1;
    bool FShown = false;
    TCommandState FCommandState;
    // The field that had the focus on each page when it was left.
    QHash<const QWidget *, QPointer<QWidget>> FPageFocus;
};
