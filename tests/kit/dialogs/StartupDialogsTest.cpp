/*
 * Tests the dialogs shown at start-up: the shared dialog form's buttons and layout, the language
 * choice dialog, and the access-rights dialog with its error text and support link. The tests
 * queue answers with DialogAnswers; each answer is either a modal result or a lambda that inspects
 * and drives the dialog while it is shown, and the dialogs shown take the queued answers in turn.
 * The AccessRightsDlg fixture adds a reader for the base translation table, so expected error
 * texts come from the same table the dialog uses. Several tests check the process-wide base
 * translator slot, which must be empty again when each test ends.
 */
#include "kit/dialogs/AccessRightsDlgUnit.h"
#include "kit/dialogs/LanguageDlgUnit.h"

#include "core/support/BaseTranslatorUnit.h"
#include "platform/win/system/ShellOpen.h"
#include "tests/core/support/LanguageTestSupport.h"
#include "tests/support/DialogAnswers.h"
#include "tests/kit/dialogs/DialogTestSupport.h"
#include "kit/controls/UrlLabel.h"
#include "kit/controls/Vintrel.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using ZerTest::DialogAnswers;
using ZerTest::PressButton;

// Text of the label with that object name; the label must exist, because the result of findChild
// is used directly.
QString LabelText(const QWidget &dialog, const char *name)
{
    return dialog.findChild<QLabel *>(QString::fromLatin1(name))->text();
}

// Returns null when the dialog has no push button of that name.
QPushButton *Button(const QWidget &dialog, const char *name)
{
    return dialog.findChild<QPushButton *>(QString::fromLatin1(name));
}

// The captions of the select box's items that the user sees.
QStringList VisibleItems(const TVintrelBox &box)
{
    // Only visible controls are collected, so hidden items of the box never count towards the list
    // or its size.
    QStringList items;
    for (int i = 0; i < box.SelectControlCount(); ++i) {
        if (box.SelectControl(i)->isVisible())
            items.append(box.SelectControl(i)->Caption());
    }
    return items;
}

TEST(ZERDialogForm, IsAConfirmationWithTheButtonsAtTheRightAndAPanelAlongTheLeftEdge)
{
    TZERDialogForm dialog;
    // A default form is a confirmation with no help buttons.
    EXPECT_EQ(dialog.ModalButtons(), mbsConfirm);
    EXPECT_EQ(dialog.HelpButtons(), THelpButtonsType());
    EXPECT_EQ(dialog.DialogStyle(), dlgControl);
    dialog.show();
    EXPECT_EQ(dialog.size(), QSize(552, 503));
    EXPECT_EQ(VisibleButtons(dialog), QStringList({"OkButton", "CancelButton"}));
    const QWidget *side = dialog.findChild<QWidget *>("SidePanel");
    // The side panel starts at the top left corner and spans the dialog's full height.
    EXPECT_EQ(side->geometry(), QRect(0, 0, 151, dialog.height()));
    const QWidget *panel = dialog.findChild<QWidget *>("ButtonPanel");
    // The panel's right edge is mapped into dialog coordinates, so the check holds however deeply
    // the panel is nested.
    EXPECT_EQ(panel->mapTo(&dialog, QPoint(panel->width(), 0)).x(), dialog.width() - 10);
    EXPECT_EQ(dialog.findChild<QLabel *>("TitleLabel")->font().pixelSize(), 27);
    EXPECT_EQ(dialog.findChild<QLabel *>("SubTitleLabel")->font().pixelSize(), 19);
}

TEST(LanguageDlg, OffersEnglishAndNorwegianAndShowsItselfInTheChoiceAtOnce)
{
    TLanguageDlg dialog;
    DialogAnswers answers;
    // The lambda runs while the dialog is shown modally, and its return value becomes the answer.
    answers.SetNextAnswer([&](QDialog &shown) {
        const auto *box = shown.findChild<TVintrelBox *>("LanguageSelectBox");
        EXPECT_EQ(VisibleItems(*box), QStringList({"English (US)", QString::fromUtf8("Norsk (Bokmål)")}));
        // English is preselected as the first item.
        EXPECT_EQ(box->ItemIndex(), 0);
        EXPECT_EQ(shown.windowTitle(), "ZER-Program");
        EXPECT_EQ(LabelText(shown, "TitleLabel"), "Welcome to ZER-Program");
        EXPECT_EQ(LabelText(shown, "SubTitleLabel"), "Language selection");
        EXPECT_EQ(LabelText(shown, "TextLabel"),
                  "This is the first time you run ZER-Program.\n\nPlease select language before you proceed.");
        EXPECT_TRUE(LabelText(shown, "InfoTextLabel").startsWith("Your selection sets the user interface language"));
        EXPECT_FALSE(shown.findChild<QLabel *>("Text2Label")->isVisible());
        EXPECT_EQ(VisibleButtons(shown), QStringList({"NextButton", "CancelButton"}));
        // Next has the focus, so Enter moves on without a click.
        EXPECT_EQ(shown.focusWidget(), Button(shown, "NextButton"));

        // Clicking the second item retranslates the open dialog at once, before it is closed.
        QTest::mouseClick(box->SelectControl(1), Qt::LeftButton);
        EXPECT_EQ(box->ItemIndex(), 1);
        EXPECT_EQ(LabelText(shown, "TitleLabel"), "Velkommen til ZER-Program");
        const QLabel *title = shown.findChild<QLabel *>("TitleLabel");
        // The Norwegian title is longer, and the label must still fit its whole text.
        EXPECT_GE(title->width(), title->fontMetrics().horizontalAdvance(title->text())); // not cut
        EXPECT_EQ(LabelText(shown, "SubTitleLabel"), QString::fromUtf8("Valg av språk"));
        EXPECT_EQ(Button(shown, "NextButton")->text(), "&Neste >");
        EXPECT_EQ(Button(shown, "CancelButton")->text(), "&Avbryt");
        // Switching language must not show or hide any item.
        EXPECT_EQ(VisibleItems(*box).size(), 2);
        return PressButton(shown, mrYes);
    });
    // Before the dialog is shown, the default choice is English.
    EXPECT_EQ(dialog.LanguageName(), "English (US)");
    EXPECT_EQ(dialog.ShowModal(), mrYes);
    EXPECT_EQ(dialog.LanguageName(), QString::fromUtf8("Norsk (Bokmål)"));
    // The recorder notes the class name of each dialog it answered.
    EXPECT_EQ(answers.Last().Kind, "TLanguageDlg");
}

TEST(LanguageDlg, CancelAndTheCloseBoxAnswerCancel)
{
    DialogAnswers answers;
    // The first dialog gets Cancel as a plain result; the second is closed through its close box,
    // and mrNone leaves the result to that close.
    answers.SetNextAnswer(mrCancel);
    answers.SetNextAnswer([](QDialog &shown) {
        shown.close();
        return mrNone;
    });
    // Each round shows one dialog and takes the next queued answer, and neither path changes the
    // default language.
    for (int i = 0; i < 2; ++i) {
        TLanguageDlg dialog;
        EXPECT_EQ(dialog.ShowModal(), mrCancel) << i;
        EXPECT_EQ(dialog.LanguageName(), "English (US)");
    }
}

class AccessRightsDlg : public ProcessFormatsTest
{
protected:
    // The base table's text of the code in the language column.
    static QString BaseText(const QString &code, int languageIndex)
    {
        QString text;
        // If the code is missing from the table, text stays empty.
        TTranslatedStrings::FromFile(CoreTranslationTable("BaseTranslator")).FindString(code, languageIndex, text);
        return text;
    }
};

TEST_F(AccessRightsDlg, OnlyCancelClosesIt)
{
    BeepRecorder beeps;
    DialogAnswers answers;
    answers.SetNextAnswer([](QDialog &shown) {
        // Prior and Next are shown but disabled.
        EXPECT_EQ(VisibleButtons(shown), QStringList({"PriorButton", "NextButton", "CancelButton"}));
        for (const char *name : {"PriorButton", "NextButton"}) {
            QPushButton *button = Button(shown, name);
            EXPECT_FALSE(button->isEnabled()) << name;
            // Clicking a disabled button must not close the dialog.
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_TRUE(shown.isVisible()) << name;
        }
        // Enter presses the one button left, which has the focus.
        EXPECT_EQ(shown.focusWidget(), Button(shown, "CancelButton"));
        // The dialog is already closed when the lambda returns, so mrNone adds no answer of its
        // own.
        QTest::keyClick(&shown, Qt::Key_Return);
        EXPECT_FALSE(shown.isVisible());
        return mrNone;
    });
    answers.SetNextAnswer([](QDialog &shown) {
        shown.close();
        return mrNone;
    });
    for (int i = 0; i < 2; ++i) {
        TAccessRightsDlg dialog;
        EXPECT_EQ(dialog.ShowModal(), mrCancel) << i;
    }
    // The two shows together give two error beeps.
    EXPECT_EQ(beeps.Beeps, QList<TMessageBeepType>({TMessageBeepType::Error, TMessageBeepType::Error}));
}

TEST_F(AccessRightsDlg, ShowsTheFolderAndTheErrorTextInItsLanguageWithItsOwnBaseTranslator)
{
    // The test starts with no shared base translator.
    ASSERT_EQ(SharedTranslator(TTextLevel::Base), nullptr);
    struct LanguageCase
    {
        TLanguageType Language;
        int Column;
        QString Directory;
        QString Error;
        QString SubTitle;
    };
    // Each case pairs a language with its column in the base table and the texts expected in it.
    const LanguageCase cases[] = {
        {ltNorskBM, 1, "Katalog", "Feilmelding", "Feil - Kan ikke skrive til fil"},
        {ltEnglishUS, 0, "Directory", "Error", "Error - File write error"},
    };
    for (const LanguageCase &c : cases) {
        SCOPED_TRACE(c.Column);
        // Held in a unique_ptr so it can be destroyed inside the loop, before the slot is checked
        // again.
        auto dialog = std::make_unique<TAccessRightsDlg>();
        dialog->SetLanguage(c.Language);
        // The memo text is built from the folder and the base table's text for the code,
        // "WinError" followed by the number.
        dialog->SetError("/home/anne/.local/share/Morvik/Lumero/ZER-Program", 5);
        // Without a translator already in the slot, setting the language installs one of that
        // language for the dialog's lifetime.
        ASSERT_NE(SharedTranslator(TTextLevel::Base), nullptr);
        EXPECT_EQ(SharedTranslator(TTextLevel::Base)->LanguageType(), c.Language);
        EXPECT_EQ(dialog->findChild<QPlainTextEdit *>("ErrorMemo")->toPlainText(),
                  c.Directory + ": /home/anne/.local/share/Morvik/Lumero/ZER-Program\n" + c.Error + ": "
                      + BaseText("WinError5", c.Column));
        EXPECT_EQ(LabelText(*dialog, "SubTitleLabel"), c.SubTitle);
        // The info text starts with the same Norwegian words in both languages.
        EXPECT_TRUE(LabelText(*dialog, "InfoTextLabel").startsWith("Dersom du ikke selv har administratorrettigheter"));
        dialog.reset();
        // Destroying the dialog empties the slot it filled.
        EXPECT_EQ(SharedTranslator(TTextLevel::Base), nullptr);
    }
}

TEST_F(AccessRightsDlg, UsesTheBaseTranslatorThatExistsAndLeavesIt)
{
    TBaseTranslator base;
    // A translator already in the slot is used rather than replaced.
    SetSharedTranslator(TTextLevel::Base, &base);
    {
        TAccessRightsDlg dialog;
        dialog.SetError("/opt/zer", 81);
        // The dialog switches the existing translator to Norwegian, column 1 of the table.
        EXPECT_EQ(base.LanguageType(), ltNorskBM);
        EXPECT_EQ(dialog.findChild<QPlainTextEdit *>("ErrorMemo")->toPlainText(),
                  "Katalog: /opt/zer\nFeilmelding: " + BaseText("WinError81", 1));
    }
    // The slot still holds the test's translator, so the test clears it itself before the
    // translator goes out of scope.
    EXPECT_EQ(SharedTranslator(TTextLevel::Base), &base);
    SetSharedTranslator(TTextLevel::Base, nullptr);
}

TEST_F(AccessRightsDlg, TheSupportLinkOpensAMailToTheSupportAddress)
{
    QList<QUrl> opened;
    // Records each URL instead of handing it to the desktop.
    SetShellOpenHandler([&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    TAccessRightsDlg dialog;
    auto *link = dialog.findChild<Tk4tUrlLabel *>("SupportUrlLabel");
    ASSERT_NE(link, nullptr);
    EXPECT_FALSE(SupportMailAddress().isEmpty());
    EXPECT_EQ(link->URLType(), utMail);
    EXPECT_EQ(link->text(), SupportMailAddress());
    // Shown so the click reaches a visible label.
    dialog.show();
    QTest::mouseClick(link, Qt::LeftButton);
    // The click opens exactly one mailto URL built from the support address.
    EXPECT_EQ(opened, QList<QUrl>({QUrl("mailto:" + SupportMailAddress())}));
    // Clears the handler so later tests are not affected.
    SetShellOpenHandler(nullptr);
}

} // namespace
