#pragma once

#include "kit/dialogs/DialogFormUnit.h"
#include "workbench/reports/ProtocolExport.h"

#include <memory>

class TVintrelControl;

namespace Ui {
class TExportDlg;
}

// The options of an export of the open protocol file: the part to export, the target
// file, whether to confirm before replacing it and whether to open it afterwards.
class TExportDlg : public TDialogForm
{
    Q_OBJECT

public:
    static constexpr int HelpContextId = 1500;

    explicit TExportDlg(QWidget *owner = nullptr);
    ~TExportDlg() override;

    bool ConfirmOverwrite() const;
    TExportDataType ExportData() const;
    void SetExportData(TExportDataType kind);
    // The target edit's text.
    QString ExportFilename() const;
    bool OpenTarget() const;

    // Shows the protocol file's full name as the source and, until the user names a
    // target, proposes the target beside it: its name without extension, "_", the
    // part's name and ".txt" ("AB-12_Variables.txt").
    void SetCurrentFileName(const QString &fileName);

    // The save dialog of "Select file".
    void SelectFileButtonClick();

private:
    void DataSelectControlClick();
    void ProposeTarget();
    QString KindName() const;

    std::unique_ptr<Ui::TExportDlg> FUi;
    QString FCurrentFileName;
    // The target follows the source and the part until the user names one.
    bool FAutoTarget = true;
    QString FSaveDialogDir;
};
