#pragma once

#include "core/support/LanguageUnit.h"
#include "kit/dialogs/DialogFormUnit.h"

#include <memory>

class QFileSystemModel;

namespace Ui {
class TSelectDirDlg;
}

// The converter's folder chooser: the folders of the chosen drive (the mounted
// volumes), the files of the current folder, and the chosen folder shown as a label or,
// when editing is allowed, as a field the user may type into.
class TSelectDirDlg : public TDialogForm
{
    Q_OBJECT

public:
    TSelectDirDlg(const QString &caption, int helpContext, QWidget *owner = nullptr);
    ~TSelectDirDlg() override;

    // Moves to the folder; one that cannot be entered gives the current folder.
    void SetDirectory(const QString &path);
    void SetAllowEdit(bool flag);
    bool AllowEdit() const { return FAllowEdit; }
    // The typed folder when editing is allowed, else the folder of the list.
    QString GetDirectory() const;

private:
    void DirectoryChanged();
    void DriveChanged();
    void SelectDrive(const QString &rootPath);
    QString ListDirectory() const;

    std::unique_ptr<Ui::TSelectDirDlg> FUi;
    QFileSystemModel *FFolders;
    QFileSystemModel *FFiles;
    bool FAllowEdit = false;
};

// Shows the folder chooser in the language with the folder as start; on OK the folder
// becomes the chosen one and the result is true.
bool SelectDirectory(const QString &title, QString &folder, bool allowEdit, int helpContext,
                     TLanguageType language, QWidget *owner = nullptr);
