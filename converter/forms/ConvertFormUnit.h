#pragma once

#include "converter/base/ConversionRun.h"
#include "converter/base/ConverterCommandLine.h"
#include "platform/win/FileDialogs.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QStringList>

#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class TAboutDlg;
class TBin;
class TControlList;
class TRecentItems;
class TTranslator;
class TVMXRegistry;
class TWidgetBinding;

namespace Ui {
class TMainForm;
}

// The converter's window: the conversion kind, its options, the source files and the
// target, a run over the files with its log, the settings files and the language.
class TMainForm : public QMainWindow, private TConverterCommandTarget
{
    Q_OBJECT

public:
    // The window of the data module; parameters are the program's command-line
    // arguments, handled when the window is first shown.
    TMainForm(TBin &bin, const QStringList &parameters, QWidget *parent = nullptr);
    ~TMainForm() override;

    TTranslator *Translator() const { return FTranslator; }
    TAboutDlg *AboutDlg() const { return FAboutDlg; }
    TControlList *Settings() const { return FSettings.get(); }
    TRecentItems *MRUList() const { return FMRUList; }

    TConvertState ConvertState() const;
    // Shows the options of the kind and empties the source list and the target.
    void SetConvertState(TConvertState state);
    // The folder of the first source file with a trailing separator; empty without
    // sources.
    QString SourceFilesDir() const;
    QStringList SourceFilesList() const;
    // What a run would be given now.
    TConversionOptions Options() const;

    // The settings list from or to a settings file; loading raises when the file cannot
    // be read, the controls keeping what was applied before the error.
    QString SettingsLoadError(const QString &fileName, const QString &error) const;
    void LoadSettings(const QString &fileName);
    void SaveSettings(const QString &fileName);

    // Whether a run is under way.
    bool Running() const { return FRunning; }

public slots:
    void ExecuteActionExecute();
    void FromComboBoxChange();
    void SourceFilesActionBeforeExecute();
    void SourceFilesActionAccept(const QStringList &files);
    void SourceFilesAddActionBeforeExecute();
    void SourceFilesAddActionAccept(const QStringList &files);
    void RemoveFileActionExecute();
    void TargetFilesActionExecute();
    void ZERv1xCoscoringActionExecute();
    void ZERv1xCoscoringSelectControlClick();
    void SPSSMakeSyntaxSelectControlClick();
    void SPSSMissingSelectControlClick();
    void LogSaveAsActionBeforeExecute();
    void LogSaveAsActionAccept(const QString &fileName);
    void LogMemoChange();
    void LogViewFileActionExecute();
    void LogPrintActionExecute();
    void LogPrinterSetupActionExecute();
    void ViewActionExecute();
    void HelpContentsActionExecute();
    void AboutActionExecute();
    void LanguageEnglishItemClick();
    void LanguageNorskItemClick();
    void OpenSettingsActionBeforeExecute();
    void OpenSettingsActionAccept(const QString &fileName);
    void SaveSettingsActionBeforeExecute();
    void SaveSettingsActionAccept(const QString &fileName);
    void MRUListClick(const QString &fileName);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // TConverterCommandTarget
    void CommandLanguage(TLanguageType language) override;
    void CommandConvertState(int state) override;
    void CommandSourceFile(const QString &fileName) override;
    void CommandSettingsFile(const QString &fileName) override;
    void CommandParamError(int number, const QString &parameter, const QString &reason) override;

    void FormCreate();
    void CreateActions();
    void CreateMenus();
    void CreateSettingsList();
    void InitRegistry();
    void FormShow();
    void FormClose();

    QString Text(const QString &code) const;
    TLanguageType WindowLanguage() const;
    void ExecuteFileDialog(TFileDialog &dialog, void (TMainForm::*beforeExecute)(),
                           const std::function<void(const TFileDialog &)> &accept);
    void RunViewer(const QString &fileOrFolder) const;
    void MakeTargetName();
    QString DefaultTargetName() const;
    QString TargetFolder() const;
    void UpdateSourceLabel();
    void SetSourceFiles(const QStringList &files);
    void SetSourceFilter(TFileDialog &dialog) const;
    void UpdateDependentOptions();
    void ChangeLanguage(QAction *item);
    void SetLanguageMenu(QAction *item);
    void LanguageChanged();
    void FillKindLists();
    void UpdateMRUMenu();
    void SetRunning(bool running);
    void RunProgress(int done, int total);
    void ShowPendingRun();

    std::unique_ptr<Ui::TMainForm> FUi;
    TTranslator *FTranslator;
    TBin &FBin;
    QStringList FParameters;
    TAboutDlg *FAboutDlg;
    std::unique_ptr<TVMXRegistry> FRegistry;
    std::vector<std::unique_ptr<TWidgetBinding>> FBindings;
    std::unique_ptr<TControlList> FSettings;
    TRecentItems *FMRUList;
    QMenu *FSettingsMenu;
    QAction *FEnglishItem;
    QAction *FNorskItem;
    TFileDialog FSourceDialog{TFileDialog::fdOpen};
    TFileDialog FAddDialog{TFileDialog::fdOpen};
    TFileDialog FLogDialog{TFileDialog::fdSave};
    TFileDialog FOpenSettingsDialog{TFileDialog::fdOpen};
    TFileDialog FSaveSettingsDialog{TFileDialog::fdSave};
    QList<QAction *> FActionsDisabledByRun;
    QStringList FPendingLog;
    int FPendingDone = 0;
    int FPendingTotal = 0;
    QElapsedTimer FRepaintTimer;
    bool FRunning = false;
    bool FShown = false;
};
