/*
 * Builds the folder chooser on two file-system models: a tree of drives and folders and a grey
 * list of the current folder's files. Choosing a folder in the tree runs DirectoryChanged, which
 * updates the label, the edit and the file list's root. Choosing a drive moves the tree to that
 * drive's root, which in turn runs DirectoryChanged. SelectDirectory builds the dialog, sets its
 * folder, runs it modally and hands back the choice.
 */
#include "converter/forms/SelectDirDlgUnit.h"

#include "platform/win/ModalDialogs.h"

#include "ui_SelectDirDlgUnit.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QStorageInfo>

// Resources of a static library are registered on first use.
static QString SelectDirDlgTranslationTable()
{
    Q_INIT_RESOURCE(ConverterFormsTranslations);
    return QStringLiteral(":/translations/SelectDirDlg.tsv");
}

namespace {

constexpr int FormWidth = 400;
constexpr int FormHeight = 330;

} // namespace

TSelectDirDlg::TSelectDirDlg(const QString &caption, int helpContext, QWidget *owner)
    : TDialogForm(owner, QStringLiteral("English (US)")), FUi(std::make_unique<Ui::TSelectDirDlg>()),
      FFolders(new QFileSystemModel(this)), FFiles(new QFileSystemModel(this))
{
    FUi->setupUi(ClientArea());
    setObjectName(QStringLiteral("SelectDirDlg"));
    AddTranslationTable(SelectDirDlgTranslationTable());
    setWindowTitle(caption);
    SetHelpContext(helpContext);
    SetModalButtons(mbsConfirm);
    SetHelpButtons({});
    SetDialogStyle(dlgControl);
    SetDesignSize(FormWidth, FormHeight);

    // Only folders and drives, without "." and "..".
    FFolders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    FFolders->setRootPath(QDir::rootPath());
    FUi->DirectoryListBox->setModel(FFolders);
    // Keeps the name column only and hides the size, type and date columns.
    for (int column = 1; column < FFolders->columnCount(); ++column)
        FUi->DirectoryListBox->hideColumn(column);
    FFiles->setFilter(QDir::Files);
    FFiles->setNameFilters({QStringLiteral("*")});
    FUi->FileListBox->setModel(FFiles);
    QPalette grey = FUi->FileListBox->palette();
    grey.setColor(QPalette::Text, Qt::gray);
    FUi->FileListBox->setPalette(grey);

    // The root paths added here must match what SelectDrive gets from QStorageInfo, or a drive is
    // not found.
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            FUi->DriveComboBox->addItem(volume.rootPath());
    // There is no network-connection dialog on this platform.
    FUi->NetButton->hide();

    // The selection model exists only after setModel, so this connection must come after the tree
    // gets its model.
    connect(FUi->DirectoryListBox->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TSelectDirDlg::DirectoryChanged);
    connect(FUi->DriveComboBox, &QComboBox::activated, this, &TSelectDirDlg::DriveChanged);
    // Starts hidden to match FAllowEdit being false, since SetAllowEdit(false) returns early and
    // would not hide it.
    FUi->DirectoryEdit->hide();
    // Comes last so that the connections are in place and the label and edit are filled.
    SetDirectory(QDir::currentPath());
    FUi->DirectoryListBox->setFocus();
}

TSelectDirDlg::~TSelectDirDlg() = default;

QString TSelectDirDlg::ListDirectory() const
{
    // The tree's path in native separators, for example "C:/Data" becomes "C:\Data" on Windows.
    return QDir::toNativeSeparators(FFolders->filePath(FUi->DirectoryListBox->currentIndex()));
}

void TSelectDirDlg::DirectoryChanged()
{
    const QString folder = ListDirectory();
    FUi->DirectoryLabel->setText(folder);
    // setRootPath returns the folder's index in FFiles, and using it as the root shows only that
    // folder's files.
    FUi->FileListBox->setRootIndex(FFiles->setRootPath(folder));
    FUi->DirectoryEdit->setText(folder);
    // Selecting all lets typed text replace the shown folder.
    FUi->DirectoryEdit->selectAll();
}

void TSelectDirDlg::DriveChanged()
{
    const QString root = FUi->DriveComboBox->currentText();
    // The combo box's activated signal fires only on a user choice, so SelectDrive's
    // setCurrentIndex does not come back here; changing the tree's index fires currentChanged and
    // so DirectoryChanged.
    FUi->DirectoryListBox->setCurrentIndex(FFolders->index(root));
}

void TSelectDirDlg::SelectDrive(const QString &rootPath)
{
    const int index = FUi->DriveComboBox->findText(rootPath);
    // A root that is not listed leaves the shown drive as it was.
    if (index >= 0)
        FUi->DriveComboBox->setCurrentIndex(index);
}

void TSelectDirDlg::SetAllowEdit(bool flag)
{
    if (flag == FAllowEdit)
        return;
    FAllowEdit = flag;
    FUi->DirectoryLabel->setVisible(!flag);
    FUi->DirectoryEdit->setVisible(flag);
}

void TSelectDirDlg::SetDirectory(const QString &path)
{
    // An empty path leaves the dialog at the current folder chosen in the constructor.
    if (path.isEmpty())
        return;
    QFileInfo folder(path);
    // For a folder, executable means it can be entered.
    if (!folder.isDir() || !folder.isExecutable())
        folder = QFileInfo(QDir::currentPath());
    // The canonical path resolves links and "..", so the model's index matches the folder.
    const QString canonical = folder.canonicalFilePath();
    SelectDrive(QStorageInfo(canonical).rootPath());
    // The list shows the folder's path and its subfolders.
    QTreeView *list = FUi->DirectoryListBox;
    const QModelIndex index = FFolders->index(canonical);
    // Collapses the tree, then opens each ancestor from the folder up to the root.
    list->collapseAll();
    for (QModelIndex parent = index; parent.isValid(); parent = parent.parent())
        list->expand(parent);
    list->setCurrentIndex(index);
    list->scrollTo(index, QAbstractItemView::PositionAtCenter);
    // setCurrentIndex signals only when the index changes, so this call also refreshes the view
    // when the folder was already current.
    DirectoryChanged();
}

QString TSelectDirDlg::GetDirectory() const
{
    return FAllowEdit ? FUi->DirectoryEdit->text() : FUi->DirectoryLabel->text();
}

bool SelectDirectory(const QString &title, QString &folder, bool allowEdit, int helpContext,
                     TLanguageType language, QWidget *owner)
{
    TSelectDirDlg dialog(title, helpContext, owner);
    // Both the label and the edit are filled here, so the later SetAllowEdit shows the folder
    // either way.
    dialog.SetDirectory(folder);
    dialog.SetAllowEdit(allowEdit);
    // On cancel the caller's folder is left untouched.
    if (dialog.ExecuteInLanguage(language) != mrOk)
        return false;
    folder = dialog.GetDirectory();
    return true;
}
