/*
 * Drives the directory dialog through queued answers. Each SetNextAnswer callback inspects the
 * modal dialog's widgets and returns the button result. SelectDirectory then reports whether the
 * dialog was accepted and updates the folder it was given. A TSelectDirDlg built directly shows
 * how SetDirectory and GetDirectory treat a folder that cannot be entered and a folder typed by
 * the user.
 */
#include "converter/forms/SelectDirDlgUnit.h"

#include "platform/win/ModalDialogs.h"
#include "tests/support/DialogAnswers.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(SelectDirDlg, StartsInTheFolderAndGivesTheChosenOne)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("sub"));
    // The label is expected to show the canonical path, so links inside the temporary path must be
    // resolved before comparing.
    const QString start = QDir(dir.filePath("sub")).canonicalPath();

    ZerTest::DialogAnswers answers;
    answers.SetNextAnswer([&](QDialog &dialog) {
        EXPECT_EQ(dialog.findChild<QLabel *>("DirectoryLabel")->text(), start);
        EXPECT_FALSE(dialog.findChild<QPushButton *>("NetButton")->isVisible());
        EXPECT_EQ(dialog.findChild<QLabel *>("DirectoriesLabel")->text(), "&Directories:");
        return int(mrOk);
    });
    QString folder = dir.filePath("sub");
    EXPECT_TRUE(SelectDirectory("Select target directory", folder, false, 0, ltEnglishUS));
    EXPECT_EQ(folder, start);
    EXPECT_EQ(answers.Last().Caption, "Select target directory");

    // Cancel leaves the folder; an empty one starts where the process stands.
    answers.SetNextAnswer([](QDialog &dialog) {
        EXPECT_EQ(dialog.findChild<QLineEdit *>("DirectoryEdit")->text(), QDir::currentPath());
        EXPECT_EQ(dialog.findChild<QLabel *>("DirectoriesLabel")->text(), "&Mapper:");
        return int(mrCancel);
    });
    folder.clear();
    EXPECT_FALSE(SelectDirectory("Velg", folder, true, 0, ltNorskBM));
    EXPECT_EQ(folder, "");

    // A folder that cannot be entered gives the current folder.
    TSelectDirDlg dialog("Select", 0);
    dialog.SetDirectory(dir.filePath("missing"));
    // The missing folder is not kept; the dialog falls back to the process's current directory
    // instead.
    EXPECT_EQ(dialog.GetDirectory(), QDir::currentPath());
    dialog.SetAllowEdit(true);
    dialog.findChild<QLineEdit *>("DirectoryEdit")->setText("/typed/folder");
    // With editing allowed, GetDirectory returns the edit's text as typed, even though that folder
    // does not exist.
    EXPECT_EQ(dialog.GetDirectory(), "/typed/folder");
}

} // namespace
