#include "workbench/mainwindow/MainBaseFormUnit.h"

#include "core/bin/BinUnit.h"
#include "core/globaldefs/DataKeys.h"
#include "core/globaldefs/Versions.h"
#include "core/rodefs/RoDefs.h"
#include "core/support/CustomTranslatorUnit.h"
#include "core/support/DirUtils.h"
#include "core/support/ErrorRaising.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Format.h"
#include "platform/win/Application.h"
#include "platform/win/FileDialogs.h"
#include "platform/win/ModalDialogs.h"
#include "platform/win/RecentItems.h"
#include "workbench/mainwindow/files/DataFiles.h"

#include "workbench/frames/RoCardFrameUnit.h"

#include "ui_MainBaseFormUnit.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTimer>

#include <optional>

// --- the enabled states of the file commands ----------------------------------------

void TMainBaseForm::ApplyFileCommandStates(TFileCommandStep step)
{
    // Per command: FileDefaultAction, FileExportAction, FileVMXAction,
    // FileNewFromDefaultAction, FileClearDefaultAction; no value leaves the state.
    using State = std::optional<bool>;
    struct TRow
    {
        TFileCommandStep Step;
        std::array<State, 5> States;
    };
    static const TRow rows[] = {
        {TFileCommandStep::New, {true, true, true, false, false}},
        {TFileCommandStep::Open, {true, true, true, true, false}},
        {TFileCommandStep::RecentFile, {true, true, true, true, std::nullopt}},
        {TFileCommandStep::SaveAs, {true, true, true, true, std::nullopt}},
        {TFileCommandStep::CommandLineFile, {true, true, true, std::nullopt, std::nullopt}},
        {TFileCommandStep::DefaultValues, {false, false, false, false, true}},
    };
    static constexpr bool TCommandState::*commands[] = {&TCommandState::DefaultValues, &TCommandState::Export,
                                                        &TCommandState::ConvertFiles, &TCommandState::NewFromDefault,
                                                        &TCommandState::ClearDefault};
    for (const TRow &row : rows) {
        if (row.Step != step)
            continue;
        for (size_t i = 0; i < row.States.size(); ++i)
            if (row.States[i])
                FCommandState.*commands[i] = *row.States[i];
    }
    UpdateCommandStates();
}

// --- the file check and loading ----------------------------------------------------

// The file check's questions, asked in the window's boxes.
class TMainBaseForm::TFileQuestions : public TFileCheckQuestions
{
public:
    explicit TFileQuestions(TMainBaseForm &form) : FForm(form) {}

    void ShowRefusal(const QString &fileName, const TFileRefusal &refusal) override
    {
        const QString message = refusal.Message.isEmpty() ? FForm.Text(refusal.MessageKey) : refusal.Message;
        FForm.FileErrorBox(fileName, message, refusal.HelpContext);
    }
    bool ConfirmReadOnly(const QString &fileName) override
    {
        return FForm.ConfirmBox(QStringLiteral("FileReadOnlyTitle"),
                                Format(FForm.Text(QStringLiteral("FileReadOnly")), {fileName}), 0);
    }
    bool SelectSession(const QString &sessionNames, int &index) override
    {
        return FForm.SelectFromListBox(QStringLiteral("SelectSessionTitle"), QStringLiteral("SelectSessionForRoProt"),
                                       sessionNames, index, 2014);
    }

private:
    TMainBaseForm &FForm;
};

TFileCheckResult TMainBaseForm::CheckProtocolFile(const QString &fileName)
{
    TFileQuestions questions(*this);
    return CheckProtocolFileContent(fileName, questions);
}

void TMainBaseForm::OpenProtocolFile(const QString &fileName, int sessionForProtocol)
{
    ShowBuiltFile(BuildProtocolFile(fileName, FDefaultFileName, FExeVersion->VersionStr(), sessionForProtocol));
}

void TMainBaseForm::ShowBuiltFile(std::unique_ptr<TZERProgramFile> file)
{
    FLoading = true;
    const bool modified = file->Modified();
    if (TZERProgramFile *old = ProtocolFile())
        old->OnModifiedChanged = nullptr;
    Bin()->SetProtocolFile(std::move(file));
    TZERProgramFile *shown = ProtocolFile();
    const auto finish = [this, shown, modified] {
        shown->OnModifiedChanged = [this](TCustomItemList *) { ShowModifiedState(); };
        FLoading = false;
        shown->SetModified(modified);
        ShowModifiedState();
    };
    try {
        LoadPersonFields();
        LoadSessionFields();
        ShowHiddenState(Person()->GetData(DataKey::HideData).ToBool());
        UpdateStatusBar();
        UpdateCompleteness();
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TMainBaseForm::ShowHiddenState(bool hidden)
{
    FUi->DataHideAction->setChecked(hidden);
    if (hidden) {
        DataShowScoringActionExecute();
        FUi->DataShowProtocolAction->setText(Text(QStringLiteral("Hidden")));
    } else {
        DataShowProtocolActionExecute();
        FUi->DataShowProtocolAction->setText(Text(QStringLiteral("Protocol")));
    }
    FScoringsComboBox->setEnabled(!hidden);
    Bin()->SetHideData(hidden);
}

// --- the program's own files -------------------------------------------------------

void TMainBaseForm::MigrateDataFiles()
{
    const QString dataFolder = Bin()->GetAppDataFileName(QString());
    Bin()->SetAppDataPath(::MigrateDataFiles(TDirUtils::GetUserProgramPath(), dataFolder));
}

void TMainBaseForm::LoadRecentFilesList()
{
    TRecentItems *list = Bin()->MRUFilesList();
    // The window's own texts take the program's language only once it is shown; the
    // list's message speaks it already, as the file check's do.
    SetLanguageOrBase(*FTranslator, Bin()->LanguageType());
    try {
        LoadRecentFiles(*list, Bin()->GetAppDataFileName(RecentFilesFileName),
                        Text(QStringLiteral("RecentFilesUnreadable")));
    } catch (...) {
        list->Clear();
        UpdateOpenLatest();
        throw;
    }
    UpdateOpenLatest();
    RebuildRecentFilesMenu();
}

void TMainBaseForm::AddToRecentFiles(const QString &fileName)
{
    Bin()->MRUFilesList()->Add(fileName);
}

void TMainBaseForm::RemoveFromRecentFiles(const QString &fileName)
{
    Bin()->MRUFilesList()->Remove(fileName);
}

void TMainBaseForm::UpdateOpenLatest()
{
    FCommandState.HasRecentFiles = !Bin()->MRUFilesList()->IsEmpty();
    UpdateCommandStates();
}

// The dialogs start in the home folder's documents folder, or the home folder, until a
// file gives them its folder. The current folder is no choice here: it is wherever
// the program was started from (a shell, the build folder), rarely where protocols are
// kept.
void TMainBaseForm::ChooseInitialDir()
{
    FInitialDir.clear();
    for (const QString &folder : {TDirUtils::GetMyDocumentsPath(), QDir::homePath()}) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
            FInitialDir = folder;
            return;
        }
    }
}

void TMainBaseForm::SetInitialDirFromFile(const QString &fileName)
{
    FInitialDir = QFileInfo(fileName).absolutePath();
}

// The reference number is no path: a "/" in it would name a folder that is not there,
// and the dialog would open elsewhere. The name carries its extension, or Qt's dialog
// would take what follows a dot in the number for one and replace it.
QString TMainBaseForm::ProposedFileName(const QString &extension, TNameProposal proposal) const
{
    const QString refNo = FUi->RefNoEdit->text();
    return proposal == TNameProposal::NotInFolder ? TDirUtils::FreeFileNameFromText(refNo, FInitialDir, extension)
                                                  : TDirUtils::FileNameFromText(refNo, FInitialDir, extension);
}

// --- asking and saving -------------------------------------------------------------

bool TMainBaseForm::ConfirmDiscardChanges()
{
    return ReleaseFile(QStringLiteral("ConfirmTitle"), QStringLiteral("SaveData"));
}

bool TMainBaseForm::ReleaseFile(const QString &captionCode, const QString &questionCode)
{
    bool result = true;
    if (ProtocolFile() && ProtocolFile()->Modified()) {
        switch (QuestionBox(captionCode, Text(questionCode), 150)) {
        case TQuestionAnswer::Yes:
            result = SaveProtocol();
            break;
        case TQuestionAnswer::No:
            break;
        case TQuestionAnswer::Cancel:
            result = false;
        }
    }
    if (result && GetFileState() == 3) {
        AddToRecentFiles(ProtocolFile()->FileName());
        UpdateOpenLatest();
    }
    return result;
}

bool TMainBaseForm::SaveProtocol()
{
    TZERProgramFile *file = ProtocolFile();
    if (!file->Modified())
        return true;
    switch (GetFileState()) {
    case 1:
        return FileSaveAsActionExecute() && !ProtocolFile()->FileName().isEmpty() && !ProtocolFile()->Modified();
    case 2:
        if (!ConfirmBox(QStringLiteral("SaveDefaultTitle"), Text(QStringLiteral("SaveDefault")), 150))
            return false;
        return SaveInPlace();
    default: return SaveInPlace();
    }
}

// A file without its owner's write bit is refused to every user, root too: the window
// says so, and how the changes are kept, before a save is tried.
bool TMainBaseForm::RefuseReadOnlyFile(const QString &fileName)
{
    if (!IsReadOnlyFile(fileName))
        return false;
    FileSaveErrorBox(fileName, Text(QStringLiteral("FileReadOnlySave")));
    return true;
}

// Another program, or another copy of this one, may have written the file since it was
// read or last saved here: the user chooses between another name (the default),
// overwriting what is there, and not saving. Save As then proposes a name that the
// folder does not hold, so that Return there keeps both versions.
bool TMainBaseForm::SaveInPlace()
{
    TZERProgramFile *file = ProtocolFile();
    if (RefuseReadOnlyFile(file->FileName()))
        return false;
    if (file->ChangedOnDisk()) {
        const QString message = Format(Text(QStringLiteral("FileChangedOnDisk")), {file->FileName()});
        switch (ActionQuestionBox(QStringLiteral("FileChangedOnDiskTitle"), message, QStringLiteral("SaveAsAnswer"),
                                  QStringLiteral("OverwriteAnswer"), 0)) {
        case TQuestionAnswer::Yes:
            return FileSaveAsActionExecute(TNameProposal::NotInFolder) && !ProtocolFile()->Modified();
        case TQuestionAnswer::No: break;
        case TQuestionAnswer::Cancel: return false;
        }
    }
    return SaveOrTell(QStringLiteral("SaveAsKeepsChanges"), [file] { file->Save(); });
}

void TMainBaseForm::FileSaveActionExecute()
{
    SaveProtocol();
}

bool TMainBaseForm::FileSaveAsActionExecute(TNameProposal proposal)
{
    QString fileName;
    for (;;) {
        TFileDialog dialog(TFileDialog::fdSave);
        dialog.Title = Text(QStringLiteral("FileSaveAsDialogTitle"));
        dialog.Filter = Text(QStringLiteral("LumeroFilesDialogFilter"));
        dialog.InitialDir = FInitialDir;
        dialog.DefaultExt = QStringLiteral("zer");
        dialog.FileName = ProposedFileName(dialog.DefaultExt, proposal);
        if (!dialog.Execute(this))
            return false;
        fileName = dialog.FileName;
        if (!QFileInfo::exists(fileName))
            break;
        if (RefuseReadOnlyFile(fileName))
            continue;
        const TQuestionAnswer answer = QuestionBox(QStringLiteral("SaveFileAsTitle"), Text(QStringLiteral("SaveFileAs")), 0);
        if (answer == TQuestionAnswer::Yes)
            break;
        if (answer == TQuestionAnswer::Cancel)
            return false;
    }
    TZERProgramFile *file = ProtocolFile();
    const int state = GetFileState();
    const QString oldName = file->FileName();
    const TFileDataType dataType = file->FileVersion()->DataType();
    if (state == 2)
        file->FileVersion()->SetDataType(fdtSingle);
    // A file that could not be written stays what it was.
    auto keepDataType = qScopeGuard([file, dataType] { file->FileVersion()->SetDataType(dataType); });
    if (!SaveOrTell(QStringLiteral("SaveAsKeepsChanges"), [file, &fileName] { file->SaveAs(fileName); }))
        return false;
    keepDataType.dismiss();
    if (state == 3) {
        TRecentItems *list = Bin()->MRUFilesList();
        list->SetItems(QStringList(list->Items()) << oldName);
        UpdateOpenLatest();
    }
    UpdateCaption();
    SetInitialDirFromFile(fileName);
    ApplyFileCommandStates(TFileCommandStep::SaveAs);
    return true;
}

// --- the file commands -------------------------------------------------------------

void TMainBaseForm::FileNewActionExecute()
{
    if (!ConfirmDiscardChanges())
        return;
    OpenProtocolFile(QString());
    UpdateCaption();
    ApplyFileCommandStates(TFileCommandStep::New);
}

void TMainBaseForm::FileNewFromDefaultActionExecute()
{
    if (!ConfirmDiscardChanges())
        return;
    QString refNo;
    if (!InputTextBox(QStringLiteral("NewFromDefaultTitle"), QStringLiteral("NewFromDefault"), refNo))
        return;
    OpenProtocolFile(FDefaultFileName);
    UpdateCaption();
    FUi->RefNoEdit->setText(refNo);
    FileSaveAsActionExecute();
}

void TMainBaseForm::DoOpenFileActionExecute()
{
    if (ConfirmDiscardChanges())
        FUi->FileOpenAction->trigger();
}

void TMainBaseForm::FileOpenActionExecute()
{
    TFileDialog dialog(TFileDialog::fdOpen);
    dialog.Title = Text(QStringLiteral("FileOpenDialogTitle"));
    dialog.Filter = Text(QStringLiteral("LumeroFilesDialogFilter"));
    dialog.InitialDir = FInitialDir;
    if (dialog.Execute(this))
        FileOpenActionAccept(dialog.FileName);
}

void TMainBaseForm::FileOpenActionAccept(const QString &fileName)
{
    const TFileCheckResult check = CheckProtocolFile(fileName);
    if (check.Accepted)
        OpenSelectedFile(fileName, check.SessionForProtocol);
}

void TMainBaseForm::OpenSelectedFile(const QString &fileName, int sessionForProtocol)
{
    OpenProtocolFile(fileName, sessionForProtocol);
    UpdateCaption();
    ApplyFileCommandStates(TFileCommandStep::Open);
    SetInitialDirFromFile(fileName);
    RemoveFromRecentFiles(fileName);
    UpdateOpenLatest();
}

void TMainBaseForm::FileOpenLatestActionExecute()
{
    TRecentItems *list = Bin()->MRUFilesList();
    if (list->IsEmpty())
        return;
    const QString fileName = list->Items().constFirst();
    const TFileCheckResult check = CheckProtocolFile(fileName);
    if (!check.Accepted || !ConfirmDiscardChanges())
        return;
    OpenSelectedFile(fileName, check.SessionForProtocol);
}

void TMainBaseForm::MRUFilesListClick(const QString &fileName)
{
    const TFileCheckResult check = CheckProtocolFile(fileName);
    if (!check.Accepted || !ConfirmDiscardChanges())
        return;
    OpenProtocolFile(fileName, check.SessionForProtocol);
    RemoveFromRecentFiles(fileName);
    UpdateOpenLatest();
    UpdateCaption();
    ApplyFileCommandStates(TFileCommandStep::RecentFile);
}

// A named file is read again through the check of Open: it may be gone from its
// folder, or still lack the Rorschach protocol that the check gave it when it was
// opened.
void TMainBaseForm::FileRevertActionExecute()
{
    if (ProtocolFile()->Modified() && !ConfirmBox(QStringLiteral("ConfirmTitle"), Text(QStringLiteral("Revert")), 130))
        return;
    const QString fileName = ProtocolFile()->FileName();
    TFileCheckResult check{true, -1};
    if (GetFileState() == 3)
        check = CheckProtocolFile(fileName);
    if (!check.Accepted)
        return;
    OpenProtocolFile(fileName, check.SessionForProtocol);
    UpdateCaption();
}

void TMainBaseForm::FileDefaultActionExecute()
{
    if (GetFileState() == 2 || !ConfirmDiscardChanges())
        return;
    OpenProtocolFile(FDefaultFileName);
    UpdateCaption();
    ApplyFileCommandStates(TFileCommandStep::DefaultValues);
}

void TMainBaseForm::FileClearDefaultActionExecute()
{
    if (GetFileState() != 2
        || !ConfirmBox(QStringLiteral("ClearDefaultTitle"), Text(QStringLiteral("ClearDefault")), 0))
        return;
    if (QFileInfo::exists(FDefaultFileName) && !QFile::remove(FDefaultFileName))
        RaiseError(Format(Text(QStringLiteral("ClearDefaultError")), {FDefaultFileName}));
    OpenProtocolFile(FDefaultFileName);
}

// --- files named on a command line --------------------------------------------------

namespace {

// How often a file handed over while a dialog is open looks again whether it is closed.
constexpr int HandOverRetryInterval = 200;

} // namespace

void TMainBaseForm::OpenCommandLineFile()
{
    if (FArguments.isEmpty())
        return;
    const QString fileName = QFileInfo(FArguments.join(QLatin1Char(' '))).absoluteFilePath();
    // The window's own texts take the program's language only once it is shown; the
    // file check's messages speak it already, as they do later.
    SetLanguageOrBase(*FTranslator, Bin()->LanguageType());
    const TFileCheckResult check = CheckProtocolFile(fileName);
    if (!check.Accepted)
        return;
    OpenProtocolFile(fileName, check.SessionForProtocol);
    ApplyFileCommandStates(TFileCommandStep::CommandLineFile);
    SetInitialDirFromFile(fileName);
    RemoveFromRecentFiles(fileName);
    UpdateOpenLatest();
}

void TMainBaseForm::OpenHandedOverFile(const QStringList &arguments, const QString &workingDirectory)
{
    if (arguments.isEmpty())
        return;
    // The command that shows a dialog still works on the file it began with: the
    // handed-over file waits until the dialog is closed.
    if (ModalDialogOpen()) {
        QTimer::singleShot(HandOverRetryInterval, this, [this, arguments, workingDirectory] {
            OpenHandedOverFile(arguments, workingDirectory);
        });
        return;
    }
    const QString fileName = QDir(workingDirectory).absoluteFilePath(arguments.join(QLatin1Char(' ')));
    Application().Guarded([this, fileName] {
        if (ConfirmDiscardChanges())
            FileOpenActionAccept(fileName);
    });
}
