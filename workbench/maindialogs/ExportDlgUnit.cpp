/*
 * Gathers the options of a text export of the open protocol file: which of four parts to export,
 * the target file, overwrite confirmation and opening afterwards. The four part controls form one
 * select-one group. Each click on a part, a new source name or a call to SetExportData goes
 * through ProposeTarget, which rebuilds the target beside the source while FAutoTarget is set.
 * Typing in the target edit or choosing a file in the save dialog clears that flag, and from then
 * on the target stays as the user left it.
 */
#include "workbench/maindialogs/ExportDlgUnit.h"

#include "platform/translator/Translator.h"
#include "platform/win/FileDialogs.h"
#include "kit/controls/Vintrel.h"
#include "workbench/maindialogs/MainDialogsTables.h"

#include "ui_ExportDlg.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace {

constexpr int FormWidth = 420;
constexpr int FormHeight = 390;
constexpr uint DataGroup = 1;

// The translator's names of the parts, in the order of TExportDataType.
const std::array<QString, exdVariables + 1> KindNames = {
    QStringLiteral("Responses"), QStringLiteral("PostRorschach"), QStringLiteral("Scoring"),
    QStringLiteral("Variables")};

} // namespace

TExportDlg::TExportDlg(QWidget *owner) : TDialogForm(owner), FUi(std::make_unique<Ui::TExportDlg>())
{
    FUi->setupUi(ClientArea());
    setObjectName(QStringLiteral("ExportDlg"));
    SetDesignSize(FormWidth, FormHeight);
    for (TVintrelControl *kind : {FUi->ResponsesSelectControl, FUi->PostRoSelectControl,
                                  FUi->ScoringListSelectControl, FUi->VariablesSelectControl}) {
        kind->SetControlType(ctSelectOne);
        kind->SetGroupIndex(DataGroup);
        kind->OnClick = [this](QObject *) { DataSelectControlClick(); };
    }
    AddTranslationTable(MainDialogsTable(QStringLiteral("ExportDlg")));

    SetHelpContext(HelpContextId);
    FUi->VariablesSelectControl->SetChecked(true);
    FUi->OpenTargetSelectControl->SetChecked(true);
    // textEdited fires only when the user types, not on setText, so the proposals written by
    // ProposeTarget do not clear the flag.
    connect(FUi->TargetFileEdit, &QLineEdit::textEdited, this, [this] { FAutoTarget = false; });
    connect(FUi->SelectFileButton, &QPushButton::clicked, this, [this] { SelectFileButtonClick(); });
}

TExportDlg::~TExportDlg() = default;

bool TExportDlg::ConfirmOverwrite() const
{
    return FUi->ConfirmOverwriteSelectControl->Checked();
}

// Checks the group in enum order; when none of the first three is checked the answer is
// exdVariables.
TExportDataType TExportDlg::ExportData() const
{
    if (FUi->ResponsesSelectControl->Checked())
        return exdResponses;
    if (FUi->PostRoSelectControl->Checked())
        return exdPostRorschach;
    if (FUi->ScoringListSelectControl->Checked())
        return exdScoring;
    return exdVariables;
}

void TExportDlg::SetExportData(TExportDataType kind)
{
    const std::array<TVintrelControl *, exdVariables + 1> controls = {
        FUi->ResponsesSelectControl, FUi->PostRoSelectControl, FUi->ScoringListSelectControl,
        FUi->VariablesSelectControl};
    // The array follows TExportDataType's order, so the enum value is the index; at() throws
    // std::out_of_range for a value outside exdResponses .. exdVariables.
    controls.at(size_t(kind))->SetChecked(true);
    ProposeTarget();
}

QString TExportDlg::ExportFilename() const
{
    return FUi->TargetFileEdit->text();
}

bool TExportDlg::OpenTarget() const
{
    return FUi->OpenTargetSelectControl->Checked();
}

void TExportDlg::SetCurrentFileName(const QString &fileName)
{
    FCurrentFileName = fileName;
    FUi->SourceFileEdit->setText(fileName);
    ProposeTarget();
}

QString TExportDlg::KindName() const
{
    return Translator()->GetText(KindNames.at(size_t(ExportData())));
}

void TExportDlg::ProposeTarget()
{
    if (!FAutoTarget || FCurrentFileName.isEmpty())
        return;
    const QFileInfo source(FCurrentFileName);
    // completeBaseName drops only the last suffix, and the part's name is the translated one. For
    // example, source "/data/AB.12.dat" with the Scoring part gives "/data/AB.12_Scoring.txt".
    const QString name = source.completeBaseName() + u'_' + KindName() + QStringLiteral(".txt");
    FUi->TargetFileEdit->setText(QDir(source.path()).filePath(name));
}

// Another part changes the proposed target, unless the user named one.
void TExportDlg::DataSelectControlClick()
{
    ProposeTarget();
}

void TExportDlg::SelectFileButtonClick()
{
    TFileDialog dialog(TFileDialog::fdSave);
    dialog.Title = Translator()->GetText(QStringLiteral("SaveDialogTitle"));
    dialog.Filter = Translator()->GetText(QStringLiteral("SaveDialogFilter"));
    dialog.DefaultExt = QStringLiteral("txt");
    const QFileInfo target(ExportFilename());
    // A target without a folder, such as "report.txt", has the path "." and so starts the dialog
    // in the folder of the last save; a folder that does not exist does the same.
    dialog.InitialDir = target.path() != u"." && QFileInfo(target.path()).isDir() ? target.path() : FSaveDialogDir;
    dialog.FileName = target.fileName();
    if (!dialog.Execute(this))
        return;
    FAutoTarget = false;
    FUi->TargetFileEdit->setText(dialog.FileName);
    // Remembered for the next dialog whose target has no usable folder.
    FSaveDialogDir = QFileInfo(dialog.FileName).path();
}
