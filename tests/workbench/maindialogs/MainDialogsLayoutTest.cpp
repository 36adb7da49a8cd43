/*
 * Checks that no main dialog elides any text in English (US) or Norsk (Bokmål). CutTexts shows a
 * dialog in one language and collects elided texts on the page shown. It does the same on each
 * visible tab of every tab widget. Each test expects that list to be empty. The first test also
 * switches the shared Rorschach translator to the same language before building the dialogs.
 */
#include "core/bin/BinUnit.h"
#include "core/support/CustomTranslatorUnit.h"
#include "tests/support/ElidedTexts.h"
#include "tests/support/SharedTexts.h"
#include "tests/support/TestSupport.h"
#include "workbench/maindialogs/AboutDlgUnit.h"
#include "workbench/maindialogs/ExportDlgUnit.h"
#include "workbench/maindialogs/PreferencesDlgUnit.h"
#include "workbench/maindialogs/ReactionTimeDlgUnit.h"
#include "workbench/maindialogs/ResponseTextDlgUnit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const TLanguageType Languages[] = {ltEnglishUS, ltNorskBM};

// The texts that the dialog cuts on any of its pages, shown at its design size in the
// language.
QStringList CutTexts(TDialogForm &dialog, TLanguageType language)
{
    dialog.SetLanguage(language);
    dialog.show();
    QApplication::processEvents();
    QStringList cut = ZerTest::ElidedTexts(&dialog);
    for (QTabWidget *pages : dialog.findChildren<QTabWidget *>()) {
        for (int i = 0; i < pages->count(); ++i) {
            // Hidden tabs are skipped, since the user cannot reach them.
            if (!pages->isTabVisible(i))
                continue;
            pages->setCurrentIndex(i);
            // Lets the newly current page lay itself out before its texts are measured.
            QApplication::processEvents();
            cut << ZerTest::ElidedTexts(&dialog);
        }
    }
    // A text seen on several passes is reported once.
    cut.removeDuplicates();
    return cut;
}

} // namespace

TEST(MainDialogsLayout, NoDialogCutsATextInEitherLanguage)
{
    ZerTest::SharedTextsScope texts;
    // Factories give each language a fresh dialog. The response-text dialog is listed once for
    // each kind it shows.
    const std::function<std::unique_ptr<TDialogForm>()> dialogs[] = {
        [] { return std::make_unique<TPreferencesDlg>(); },
        [] { return std::make_unique<TExportDlg>(); },
        [] { return std::make_unique<TReactionTimeDlg>(); },
        [] {
            auto dialog = std::make_unique<TResponseTextDlg>();
            dialog->SetKind(rtkAdministrator);
            return dialog;
        },
        [] {
            auto dialog = std::make_unique<TResponseTextDlg>();
            dialog->SetKind(rtkBehavior);
            return dialog;
        },
    };
    for (const TLanguageType language : Languages) {
        SharedTranslator(TTextLevel::Rorschach)->SetLanguageType(language);
        for (const auto &make : dialogs) {
            const auto dialog = make();
            EXPECT_EQ(CutTexts(*dialog, language), QStringList())
                << qPrintable(dialog->objectName()) << " in " << qPrintable(LanguageName(language));
        }
    }
}

TEST(MainDialogsLayout, TheAboutBoxCutsNoTextInEitherLanguage)
{
    TBin bin;
    for (const TLanguageType language : Languages) {
        bin.SetLanguageType(language);
        // The licence as it ships.
        const QString licence = bin.LicenceFilename();
        QDir().mkpath(QFileInfo(licence).path());
        ZerTest::WriteWholeFile(licence, "{\\rtf1\\ansi Licence agreement\\par}");
        TAboutDlg dialog;
        dialog.SetLanguage(language);
        dialog.Prepare("2.2.0.0");
        EXPECT_EQ(CutTexts(dialog, language), QStringList()) << qPrintable(LanguageName(language));
        QFile::remove(licence);
    }
}
