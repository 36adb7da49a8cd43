#pragma once

#include "core/support/LanguageUnit.h"
#include "platform/win/FileDialogs.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>
#include <optional>

class QAction;
class QActionGroup;
class TAboutDlg;
class TBin;
class TTranslator;
class TViewerOpen;
class TViewerRegistry;

namespace Ui {
class TViewerForm;
}

// The Viewer's main window: a toolbar shown as a menu bar, the name of the file shown
// and the read-only text view of its dump. The view's text is the only state; a file
// that cannot be shown leaves it as it was.
class TViewerForm : public QMainWindow
{
    Q_OBJECT

public:
    // The window of the data module; parameters are the program's command-line
    // arguments, taken when the window is first shown. It creates the about dialog.
    TViewerForm(TBin &bin, const QStringList &parameters, QWidget *parent = nullptr);
    ~TViewerForm() override;

    TTranslator *Translator() const { return FTranslator; }
    TAboutDlg *AboutDlg() const { return FAboutDlg; }

    // Probes the file and shows its dump, or shows why it cannot be shown.
    void OpenFile(const QString &fileName);
    // The view's lines, as they are saved and printed.
    QStringList ViewLines() const;

public slots:
    void FileOpenActionExecute();
    void FileOpenActionAccept(const QString &fileName);
    void FileSaveAsActionExecute();
    void FilePrintActionExecute();
    void FilePrintSetupActionExecute();
    void WrapTextActionExecute(bool wrap);
    void WebPageActionExecute();
    void AboutActionExecute();
    void LanguageItemClick(QAction *item);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    std::optional<TLanguageType> CommandLineLanguage() const;
    void ProcessCommandLine();
    void SetLanguageMenu(QAction *item);
    void ShowOpened(const TViewerOpen &open, const QString &fileName);
    QString Text(const QString &code) const;

    std::unique_ptr<Ui::TViewerForm> FUi;
    TTranslator *FTranslator;
    TBin &FBin;
    QStringList FParameters;
    std::unique_ptr<TViewerRegistry> FRegistry;
    TAboutDlg *FAboutDlg;
    QActionGroup *FLanguageItems;
    QAction *FEnglishItem;
    QAction *FNorskItem;
    TFileDialog FOpenDialog{TFileDialog::fdOpen};
    TFileDialog FSaveDialog{TFileDialog::fdSave};
    bool FShown = false;
};
