#pragma once

#include "kit/program/ProgramBody.h"
#include "workbench/startup/initform/StartupSequence.h"

#include <QPixmap>
#include <QWidget>

#include <memory>

class TTranslator;

namespace Ui {
class TInitForm;
}

// The splash of the main program's start: a borderless picture with the program's
// name, its family, the maker and a loading text, on top of every other window; the
// dialogs of the start-up (language, access rights, errors) are shown from here. A
// dialog that anything shows while the splash is up (a question or an error of the data
// module or of the file on the command line) comes in front of it: the splash hides
// while a dialog is open, and comes back when the last one closes.
class TInitForm : public QWidget, public TStartupView
{
    Q_OBJECT

public:
    explicit TInitForm(QWidget *parent = nullptr);
    ~TInitForm() override;

    TTranslator *Translator() const { return FTranslator; }

    void ShowLoadingInitializing();
    void ShowLoadingProgram();
    void ShowLoadingAlmostDone();

    void ShowSplash() override;
    void HideSplash() override;
    void ShowLabels() override;
    QString SplashText(const QString &code) const override;
    bool SetSplashLanguage(const QString &languageName) override;
    bool SelectLanguage(QString &languageName) override;
    void ShowAccessRightsError(const QString &folder, quint32 code, const QString &languageName) override;
    void ShowError(const QString &caption, const QString &message, TLanguageType language) override;
    void ShowInfo(const QString &caption, const QString &message, TLanguageType language) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void ShowLoading(const QString &code);
    void ShowUnlessADialogIsOpen(const QWidget *closing);

    // Between ShowSplash and HideSplash; a dialog may hide the splash meanwhile.
    bool FSplashWanted = false;

    std::unique_ptr<Ui::TInitForm> FUi;
    TTranslator *FTranslator;
    QPixmap FPicture;
};

// The main program's start-up in the program body: the splash from the start until the
// main window is made, and the start-up sequence under it.
class TZERProgStartup : public TProgramStartup
{
public:
    bool Run() override;
    void LoadingProgram() override;
    void MainWindowMade() override;

private:
    TInitForm FSplash;
};
