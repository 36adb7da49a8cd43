#include "workbench/mainwindow/MainBaseFormUnit.h"

#include "core/bin/BinUnit.h"
#include "core/support/DirUtils.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/ModalDialogs.h"
#include "kit/dialogs/ShowBoxes.h"
#include "workbench/maindialogs/ExportDlgUnit.h"
#include "workbench/reports/ProtocolExport.h"

#include <QFileInfo>

// One part of the open protocol file written to the text file the user chose, which is
// then opened. Nothing is written for the default-values file; nothing is opened after
// Cancel, a declined overwrite or a part that could not be written (its error is shown
// and the file that was there stays).
void TMainBaseForm::FileExportActionExecute()
{
    TExportDlg dialog(this);
    dialog.SetLanguage(Bin()->LanguageType());
    if (GetFileState() == 2)
        return;
    dialog.SetCurrentFileName(ProtocolFile()->FileName());
    if (dialog.ShowModal() != mrOk)
        return;
    const QString target = dialog.ExportFilename();
    if (dialog.ConfirmOverwrite() && QFileInfo::exists(target)
        && !ShowConfirm(Text(QStringLiteral("SaveExportTitle")), Text(QStringLiteral("SaveFileAs")), MessageLanguage()))
        return;
    try {
        if (!SaveOrTell(QStringLiteral("ExportWayOut"), [&] {
                TProtocolExport(*Bin(), *FReportRun, *FReportForm).Export(dialog.ExportData(), target);
            }))
            return;
    } catch (const Exception &error) {
        ShowError(Text(QStringLiteral("SaveExportTitle")), error.Message(), MessageLanguage());
        return;
    }
    if (dialog.OpenTarget())
        TDirUtils::ExecuteFile(target, {}, QFileInfo(target).path());
}
