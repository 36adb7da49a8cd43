#pragma once

#include "core/bin/BinUnit.h"
#include "core/support/DirUtils.h"
#include "core/support/WinErrorText.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "kit/dialogs/SaveBoxes.h"
#include "platform/rtl/FolderSyncNotes.h"
#include "platform/rtl/SysErrors.h"
#include "platform/win/Application.h"
#include "platform/win/FileDialogs.h"
#include "platform/win/MessageBoxes.h"
#include "platform/win/system/Registry.h"
#include "tests/core/support/LanguageTestSupport.h"
#include "tests/support/DialogAnswers.h"
#include "tests/support/TestSupport.h"
#include "workbench/mainwindow/MainFormUnit.h"
#include "kit/settings/ZERRegistry.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

// The main window as the program makes it: settings with their defaults, the data
// module, a data folder without files, the reasons of failed file operations in the
// user's language. Message boxes and file dialogs are answered from queues and
// recorded; beeps are counted.
class MainFormTest : public ProcessFormatsTest
{
protected:
    static void SetUpTestSuite() { RegisterStoredClasses(); }

    void SetUp() override
    {
        QFile::remove(TRegistry::StoreFileName());
        QDir(DataFolder()).removeRecursively();
        QDir().mkpath(DataFolder());
        SetZERRegistry(std::make_unique<TZERRegistry>());
        ZERRegistry()->WriteDefaults("Registry error.");
        FSavedDialogs = SetFileDialogFunction([this](TFileDialog &dialog, QWidget *) {
            FDialogs << QString("%1 %2 | %3 | %4 | %5 | %6")
                            .arg(dialog.Kind == TFileDialog::fdOpen ? "open" : "save", dialog.Title, dialog.Filter,
                                 dialog.InitialDir, dialog.DefaultExt, dialog.FileName);
            if (FFileAnswers.isEmpty())
                return false;
            dialog.FileName = FFileAnswers.takeFirst();
            return true;
        });
        FSavedBeep = SetMessageBeepFunction([this](TMessageBeepType) { ++FBeeps; });
        InstallSysErrorTexts();
        TakeFoldersNotSynced();
        InstallFolderSyncNotes();
        Application().Title = "ZER-Program";
        FBin = std::make_unique<TBin>();
        FAnswers = std::make_unique<ZerTest::DialogAnswers>();
    }

    void TearDown() override
    {
        FForm.reset();
        FBin.reset();
        EXPECT_EQ(FAnswers->Pending(), 0) << "answers left unused";
        FAnswers.reset();
        SetFileDialogFunction(FSavedDialogs);
        SetMessageBeepFunction(FSavedBeep);
        SetSysErrorMessageFunction({});
        Application().OnHandlerDone = nullptr;
        SetZERRegistry(nullptr);
    }

    static QString DataFolder() { return TDirUtils::GetAppDataPath("Morvik/Lumero/ZER-Program"); }
    static QString DefaultFile() { return DataFolder() + "/ZERProg.bin"; }
    QString Path(const QString &name) const { return FDir.filePath(name); }

    TMainForm &Open(const QStringList &arguments = {})
    {
        FForm = TMainBaseForm::Create<TMainForm>(arguments);
        return *FForm;
    }
    TMainForm &Form() { return *FForm; }
    // The window's command of that name; a name the window lacks ends the test.
    QAction *Action(const QString &name) const
    {
        auto *action = FForm->findChild<QAction *>(name);
        if (!action)
            throw std::logic_error("no command " + name.toStdString());
        return action;
    }
    QString Panel(int index) const { return FForm->StatusPanel(index)->text(); }
    // Runs the command as the user does. Qt ignores trigger() on a disabled action, so a
    // command that is not enabled ends the test instead of passing unseen.
    void Trigger(const QString &name)
    {
        QAction *action = Action(name);
        if (!action->isEnabled())
            throw std::logic_error("command " + name.toStdString() + " is not enabled");
        action->trigger();
    }

    // The answers of the next modal boxes, in order.
    void Answer(std::initializer_list<int> results)
    {
        for (int result : results)
            FAnswers->SetNextAnswer(result);
    }
    // The boxes shown as "kind caption | [file |] message (help context)".
    QStringList Boxes() const
    {
        QStringList shown;
        for (const ZerTest::ShownDialog &box : FAnswers->Shown())
            shown << QString("%1 %2 | %3%4 (%5)")
                         .arg(box.Kind, box.Caption, box.FileName.isEmpty() ? QString() : box.FileName + " | ",
                              box.Text)
                         .arg(box.HelpContext);
        return shown;
    }

    // Qt's own file dialogs, shown as the user meets them and answered like any other box.
    static void UseQtFileDialogs() { SetFileDialogFunction({}); }
    // Return, as the user presses it in the shown dialog: on the widget with the focus.
    static int PressReturn(QDialog &dialog)
    {
        QWidget *focused = dialog.focusWidget();
        QTest::keyClick(focused ? focused : &dialog, Qt::Key_Return);
        return dialog.result();
    }
    // The answer of Qt's file dialog that the user gives to what it proposes: Return. The
    // folder and the name it showed go to FProposed as "folder | name".
    ZerTest::DialogAnswers::Action ReturnOnTheProposal()
    {
        return [this](QDialog &dialog) {
            FProposed << qobject_cast<QFileDialog *>(&dialog)->directory().absolutePath() + " | "
                             + dialog.findChild<QLineEdit *>("fileNameEdit")->text();
            return PressReturn(dialog);
        };
    }

    // The states of the five file commands that the commands set, as "1" and "0".
    QString FileCommandStates() const
    {
        QString states;
        for (const char *name : {"FileDefaultAction", "FileExportAction", "FileVMXAction", "FileNewFromDefaultAction",
                                 "FileClearDefaultAction"})
            states += Action(name)->isEnabled() ? '1' : '0';
        return states;
    }

    QTemporaryDir FDir;
    std::unique_ptr<TBin> FBin;
    std::unique_ptr<TMainForm> FForm;
    std::unique_ptr<ZerTest::DialogAnswers> FAnswers;
    QStringList FFileAnswers;
    QStringList FDialogs;
    QStringList FProposed; // what Qt's file dialogs proposed, by ReturnOnTheProposal
    int FBeeps = 0;

private:
    TFileDialogFunction FSavedDialogs;
    TMessageBeepFunction FSavedBeep;
};
