/*
 * Checks that kit dialogs fit their texts. ZerTest::ElidedTexts returns one entry for each widget
 * whose text does not fit, so an empty list means nothing is cut. The first test builds each
 * dialog from a factory, shows it in English and in Norwegian, and expects an empty list. The
 * second builds a window with narrow widgets to show that the check reports them, naming the
 * widget and its text without the mnemonic ampersand.
 */
#include "tests/support/ElidedTexts.h"
#include "kit/dialogs/AccessRightsDlgUnit.h"
#include "kit/dialogs/CommonDlgUnit.h"
#include "kit/dialogs/CompanionAboutDlgUnit.h"
#include "kit/dialogs/ControlDlgUnit.h"
#include "kit/dialogs/LanguageDlgUnit.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Each dialog of the family with a message of the length the programs give it, shown in
// each language: none cuts a text.
TEST(DialogsLayout, NoDialogCutsATextInEitherLanguage)
{
    const QString message =
        QStringLiteral("The file could not be saved: the disk is full. Free some room and try again.");
    const QString file = QStringLiteral("/home/clinician/Documents/Protocols/KH-2026-017.zer");
    // Factories rather than instances give each language a fresh dialog, and the unique_ptr frees
    // it after its check. The lambdas capture message and file by reference and are only called
    // inside this scope.
    const std::function<std::unique_ptr<TDialogForm>()> dialogs[] = {
        [&] { return std::make_unique<TInfoDlg>("Information", message, 0, false); },
        [&] { return std::make_unique<TConfirmDlg>("Confirm", message, 0, false); },
        [&] { return std::make_unique<TQuestionDlg>("Question", message, 0, false); },
        [&] { return std::make_unique<TErrorDlg>("Error", message, 0, false); },
        [&] { return std::make_unique<TWarningDlg>("Warning", message, 0, false); },
        [&] { return std::make_unique<TFileErrorDlg>("File error", file, message, 0, false); },
        [&] { return std::make_unique<TTextDlg>("Rename", "New name of the session:", 0, false); },
        [&] { return std::make_unique<TMemoDlg>("Note", "Note of the scoring:", 0, false); },
        [&] { return std::make_unique<TListDlg>("Choose", "Choose the session:", 0, false); },
        [] { return std::make_unique<TLanguageDlg>(); },
        [] {
            auto dialog = std::make_unique<TAccessRightsDlg>();
            // Gives the dialog a long path, so its widest text is part of the check.
            dialog->SetError("/home/clinician/.local/share/Morvik/Lumero/ZER-Program", 13);
            return dialog;
        },
        [] {
            auto dialog = std::make_unique<TCompanionAboutDlg>();
            dialog->SetProgram("Recaster", "2.2.0.0");
            return dialog;
        },
    };
    for (const TLanguageType language : {ltEnglishUS, ltNorskBM}) {
        for (const auto &make : dialogs) {
            const auto dialog = make();
            dialog->SetLanguage(language);
            dialog->show();
            // Lets pending show and layout events run before the texts are measured.
            QApplication::processEvents();
            EXPECT_EQ(ZerTest::ElidedTexts(dialog.get()), QStringList())
                << qPrintable(dialog->objectName() + " " + dialog->windowTitle()) << " in "
                << qPrintable(LanguageName(language));
        }
    }
}

TEST(DialogsLayout, TheCheckFindsTheTextsThatTheirWidgetsCut)
{
    QWidget window;
    window.resize(300, 120);
    const QString notice = QStringLiteral("Incomplete (IV)");
    auto *panel = new QLabel(notice, &window);
    panel->setObjectName("IncompletePanel");
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // As wide as the text, but the frame takes its share.
    panel->setGeometry(0, 0, panel->fontMetrics().horizontalAdvance(notice), 20);
    auto *cancel = new QPushButton("&Cancel", &window);
    cancel->setObjectName("CancelButton");
    // 30 pixels cannot hold the Cancel caption, while the 100-pixel OK button can, so exactly two
    // entries are expected.
    cancel->setGeometry(0, 30, 30, 25);
    auto *ok = new QPushButton("OK", &window);
    ok->setObjectName("OKButton");
    ok->setGeometry(0, 60, 100, 25);
    window.show();
    const QStringList cut = ZerTest::ElidedTexts(&window);
    ASSERT_EQ(cut.size(), 2) << cut.join('\n').toStdString();
    // The entries are expected in the order the widgets were created, and Cancel's text is
    // reported without its ampersand.
    EXPECT_TRUE(cut.at(0).startsWith("IncompletePanel \"Incomplete (IV)\": needs")) << cut.at(0).toStdString();
    EXPECT_TRUE(cut.at(1).startsWith("CancelButton \"Cancel\": needs")) << cut.at(1).toStdString();
}
