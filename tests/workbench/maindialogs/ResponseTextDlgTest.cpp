/*
 * Tests the dialog that inserts a free or a standard text for an administrator statement or a
 * behavior description. Each kind shows one tab whose controls share a name prefix, and
 * TPageControls collects them by that prefix. Text() follows whichever source is chosen. Typing in
 * the free edit chooses it, and moving into the list chooses the standard text. ShowActive makes
 * the dialog the active window so focus moves behave as for a user.
 */
#include "workbench/maindialogs/ResponseTextDlgUnit.h"

#include "tests/support/DialogAnswers.h"
#include "tests/support/WindowWaits.h"
#include "tests/kit/dialogs/DialogTestSupport.h"
#include "kit/controls/Vintrel.h"
#include "workbench/maindialogs/TextListBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using ZerTest::DialogAnswers;

// The controls of the page of one kind ("Admin", "Behavior").
struct TPageControls
{
    QLineEdit *FreeEdit;
    TTextListBox *ListBox;
    TVintrelControl *FreeSelectControl;
    TVintrelControl *StandardSelectControl;

    // Each pointer is null when the dialog has no child of that prefixed name.
    TPageControls(const QWidget &dialog, const QString &prefix)
        : FreeEdit(dialog.findChild<QLineEdit *>(prefix + "FreeEdit")),
          ListBox(dialog.findChild<TTextListBox *>(prefix + "ListBox")),
          FreeSelectControl(dialog.findChild<TVintrelControl *>(prefix + "FreeSelectControl")),
          StandardSelectControl(dialog.findChild<TVintrelControl *>(prefix + "StandardSelectControl"))
    {
    }
};

// Shows the dialog in English (US) as the active window, so that its controls get
// the focus events that the user's focus changes give.
void ShowActive(TResponseTextDlg &dialog)
{
    dialog.SetLanguage(ltEnglishUS);
    dialog.show();
    dialog.activateWindow();
    // This ASSERT ends only this helper on failure; the calling test goes on.
    ASSERT_TRUE(ZerTest::WaitForWindowActive(&dialog));
}

QStringList VisibleTabs(const QWidget &dialog)
{
    // Only visible tabs are listed, since a dialog shows the page of its one kind.
    const auto *pages = dialog.findChild<QTabWidget *>("PageControl");
    QStringList tabs;
    for (int i = 0; i < pages->count(); ++i) {
        if (pages->isTabVisible(i))
            tabs << pages->tabText(i);
    }
    return tabs;
}

TEST(ResponseTextDlg, EachKindShowsItsPageAloneWithItsFirstStandardTextSelected)
{
    struct TCase
    {
        TResponseTextKind Kind;
        const char *Prefix;
        const char *Tab;
        int HelpContext;
        int Count;
        const char *First;
        const char *Last;
    };
    // Count is the number of standard texts; First and Last are the list's item 0 and item Count -
    // 1.
    const TCase cases[] = {
        {rtkAdministrator, "Admin", "Administrator Statements", 1280, 7, "That is all up to you",
         "I'm quite sure I understand, can you explain some more?"},
        {rtkBehavior, "Behavior", "Behavioral Description", 1290, 11, "Pause", "Uncertain of position"},
    };
    for (const TCase &c : cases) {
        TResponseTextDlg dialog;
        dialog.SetKind(c.Kind);
        ShowActive(dialog);
        const TPageControls page(dialog, c.Prefix);
        EXPECT_EQ(VisibleTabs(dialog), QStringList{c.Tab});
        EXPECT_EQ(dialog.HelpContext(), c.HelpContext);
        EXPECT_EQ(dialog.windowTitle(), "Insert formatted text");
        ASSERT_EQ(page.ListBox->count(), c.Count);
        EXPECT_EQ(page.ListBox->item(0)->text(), c.First);
        EXPECT_EQ(page.ListBox->item(c.Count - 1)->text(), c.Last);
        EXPECT_EQ(page.ListBox->currentRow(), 0);
        EXPECT_TRUE(page.FreeSelectControl->Checked());
        EXPECT_EQ(dialog.focusWidget(), page.FreeEdit) << "the free text takes the focus when shown";
        EXPECT_EQ(dialog.findChild<QLabel *>(QString(c.Prefix) + "HintLabel")->text(),
                  "<Arrow down> moves to Standard text");
        EXPECT_EQ(VisibleButtons(dialog), QStringList({"OkButton", "CancelButton"}));
    }
}

TEST(ResponseTextDlg, TypingChoosesTheFreeTextAndTheListTheStandardText)
{
    TResponseTextDlg dialog;
    dialog.SetKind(rtkBehavior);
    ShowActive(dialog);
    const TPageControls page(dialog, "Behavior");
    // The free text is checked and its edit is empty, so Text() is empty.
    EXPECT_EQ(dialog.Text(), "") << "the free text is chosen and empty";

    // Down in the free edit moves the focus to the list and checks the standard option. The row
    // already highlighted stays current.
    QTest::keyClick(page.FreeEdit, Qt::Key_Down);
    EXPECT_EQ(dialog.focusWidget(), page.ListBox);
    EXPECT_TRUE(page.StandardSelectControl->Checked());
    EXPECT_EQ(page.ListBox->currentRow(), 0) << "the arrow lands on the highlighted text";
    EXPECT_EQ(dialog.Text(), "Pause");
    QTest::keyClick(page.ListBox, Qt::Key_Down);
    EXPECT_EQ(dialog.Text(), "Sighs");

    // Typing checks the free option again, but the list keeps "Sighs", as the later click on
    // Standard shows.
    QTest::keyClicks(page.FreeEdit, "Turns away");
    EXPECT_TRUE(page.FreeSelectControl->Checked());
    EXPECT_EQ(dialog.Text(), "Turns away");

    QTest::mouseClick(page.StandardSelectControl, Qt::LeftButton);
    EXPECT_EQ(dialog.focusWidget(), page.ListBox);
    EXPECT_EQ(dialog.Text(), "Sighs");
    QTest::mouseClick(page.FreeSelectControl, Qt::LeftButton);
    EXPECT_EQ(dialog.focusWidget(), page.FreeEdit);
    EXPECT_EQ(dialog.Text(), "Turns away");
}

TEST(ResponseTextDlg, EscapeCancelsFromTheFreeText)
{
    TResponseTextDlg dialog;
    DialogAnswers answers;
    // Runs while the dialog is modal: types into the focused free edit, then presses Escape.
    answers.SetNextAnswer([](QDialog &shown) {
        QTest::keyClicks(shown.focusWidget(), "Looks at the back");
        QTest::keyClick(shown.focusWidget(), Qt::Key_Escape);
        return shown.result();
    });
    // Escape cancels even though the free text holds typed words.
    EXPECT_EQ(dialog.ExecuteInLanguage(ltEnglishUS), mrCancel);
}

TEST(ResponseTextDlg, ShowsItselfInNorwegian)
{
    TResponseTextDlg dialog;
    // SetKind is not called, so the Admin page is the one expected.
    dialog.SetLanguage(ltNorskBM);
    dialog.show();
    const TPageControls page(dialog, "Admin");
    EXPECT_EQ(dialog.windowTitle(), "Sett inn formatert tekst");
    EXPECT_EQ(VisibleTabs(dialog), QStringList{"Testleders utsagn"});
    EXPECT_EQ(page.FreeSelectControl->Caption(), "Fritekst");
    EXPECT_EQ(page.ListBox->item(0)->text(), "Det er helt opp til deg");
    EXPECT_EQ(page.ListBox->currentRow(), 0) << "a language switch keeps the selected text";
}

} // namespace
