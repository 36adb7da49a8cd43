/*
 * Drives TDialogForm through cases that each build a fresh dialog, configure its help buttons,
 * button kind, style, help context or language, show it, and then inspect its child QPushButtons
 * by object name. Layout is read in slots: every visible button shares one width w of at least 75
 * pixels, and slot n starts at n*(w+10) inside the ButtonPanel. Other cases click buttons and read
 * result(), or queue DialogAnswers to check ExecuteInLanguage. The help test swaps the
 * process-wide Application().HelpFile and shell-open handler and restores both at its end.
 */
#include "kit/dialogs/DialogFormUnit.h"

#include "platform/translator/Translator.h"
#include "platform/win/Application.h"
#include "platform/win/ModalDialogs.h"
#include "platform/win/system/ShellOpen.h"
#include "tests/support/DialogAnswers.h"
#include "tests/support/TestSupport.h"
#include "tests/kit/dialogs/DialogTestSupport.h"

#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The button's left edge inside the button panel.
int PanelLeft(const QWidget &dialog, const char *name)
{
    // x() is relative to the button's parent, so this is the offset inside the panel rather than
    // the dialog; the name must match a child button, because the lookup result is dereferenced
    // directly.
    return dialog.findChild<QPushButton *>(QString::fromLatin1(name))->x();
}

QPushButton *Button(const QWidget &dialog, const char *name)
{
    // findChild searches all descendants and returns the first match or null, so each button name
    // is expected to occur once per dialog.
    return dialog.findChild<QPushButton *>(QString::fromLatin1(name));
}

// One row of expectations per kind and Help combination. Buttons and Slots are parallel lists.
// Only DefaultButton may report isDefault(). DefaultIsActive also requires focus on it.
// CancelButton is looked up in every row, even where it is not visible, so it must exist as a
// hidden child.
struct ArrangementCase
{
    TModalButtonsType Kind;
    bool Help;
    QStringList Buttons;       // left to right
    QList<int> Slots;          // each button's place: 0 to 3, 10 pixels apart
    const char *DefaultButton;
    bool DefaultIsActive;
    bool CancelEnabled;
};

TEST(DialogForm, ArrangesTheButtonsOfEachKind)
{
    // Worked example: for mbsSeqFirst with Help and w = 75, Next sits in slot 1 at x = 85, and the
    // panel is 3*85+75 = 330 wide.
    const ArrangementCase cases[] = {
        {mbsInfo, false, {"OkButton"}, {0}, "OkButton", false, true},
        {mbsInfo, true, {"OkButton", "HelpButton"}, {0, 1}, "OkButton", false, true},
        {mbsConfirm, false, {"OkButton", "CancelButton"}, {0, 1}, "OkButton", false, true},
        {mbsConfirm, true, {"OkButton", "CancelButton", "HelpButton"}, {0, 1, 2}, "OkButton", false, true},
        {mbsQuestion, false, {"YesButton", "NoButton", "CancelButton"}, {0, 1, 2}, "YesButton", false, true},
        {mbsQuestion, true, {"YesButton", "NoButton", "CancelButton", "HelpButton"}, {0, 1, 2, 3},
         "YesButton", false, true},
        // The first page of a sequence keeps Prior's place free.
        {mbsSeqFirst, false, {"NextButton", "CancelButton"}, {1, 2}, "NextButton", true, true},
        {mbsSeqFirst, true, {"NextButton", "CancelButton", "HelpButton"}, {1, 2, 3}, "NextButton", true,
         true},
        {mbsSeqMid, false, {"PriorButton", "NextButton", "CancelButton"}, {0, 1, 2}, "NextButton", true, true},
        {mbsSeqFinal, false, {"PriorButton", "FinnishButton", "CancelButton"}, {0, 1, 2}, "FinnishButton",
         true, false},
        {mbsSeqFinal, true, {"PriorButton", "FinnishButton", "CancelButton", "HelpButton"}, {0, 1, 2, 3},
         "FinnishButton", true, false},
    };
    for (const ArrangementCase &c : cases) {
        // The loop shares its assertions, so the trace tags every failure with the kind being
        // checked.
        SCOPED_TRACE(testing::Message() << "kind " << c.Kind << (c.Help ? " with Help" : ""));
        TDialogForm dialog;
        // Rows with Help false pass an empty help set, and their expected Buttons lists leave
        // HelpButton out.
        dialog.SetHelpButtons(c.Help ? THelpButtonsType(hbsButton) : THelpButtonsType());
        dialog.SetModalButtons(c.Kind);
        // show() is needed first: VisibleButtons filters on isVisible(), and geometry is only laid
        // out once the dialog is shown.
        dialog.show();
        EXPECT_EQ(VisibleButtons(dialog), c.Buttons);
        // The desktop style's buttons are at least 75 pixels wide, all alike.
        const int width = Button(dialog, qPrintable(c.Buttons.first()))->width();
        EXPECT_GE(width, 75);
        for (int i = 0; i < c.Buttons.size(); ++i) {
            EXPECT_EQ(Button(dialog, qPrintable(c.Buttons.at(i)))->width(), width);
            // The expected x is slot*(w+10); with w = 80, slot 2 gives 180.
            EXPECT_EQ(PanelLeft(dialog, qPrintable(c.Buttons.at(i))), c.Slots.at(i) * (width + 10))
                << qPrintable(c.Buttons.at(i));
        }
        // Every push button is checked, hidden ones too, so no button other than the expected one
        // may keep the default flag.
        for (QPushButton *button : dialog.findChildren<QPushButton *>())
            EXPECT_EQ(button->isDefault(), button->objectName() == QLatin1String(c.DefaultButton))
                << qPrintable(button->objectName());
        if (c.DefaultIsActive) {
            // Focus is only checked for the sequence kinds; the other rows set DefaultIsActive
            // false.
            EXPECT_EQ(dialog.focusWidget(), Button(dialog, c.DefaultButton));
        }
        EXPECT_EQ(Button(dialog, "CancelButton")->isEnabled(), c.CancelEnabled);
        const QWidget *panel = dialog.findChild<QWidget *>("ButtonPanel");
        // The panel ends right at the last button, with no trailing gap; for slots ending at 2
        // with w = 75 that is 2*85+75 = 245.
        EXPECT_EQ(panel->width(), c.Slots.last() * (width + 10) + width);
    }
}

TEST(DialogForm, StartsAsAConfirmationWithHelpAtTheRight)
{
    TDialogForm dialog;
    EXPECT_EQ(dialog.DialogStyle(), dlgControl);
    EXPECT_EQ(dialog.HelpButtons(), hbsBorderIcon | hbsButton);
    EXPECT_EQ(dialog.ModalButtons(), mbsConfirm);
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_FALSE(dialog.Sound().has_value());
    EXPECT_EQ(dialog.Language(), ltNorskBM);
    dialog.show();
    EXPECT_EQ(VisibleButtons(dialog), QStringList({"OkButton", "CancelButton", "HelpButton"}));
    EXPECT_EQ(dialog.focusWidget(), Button(dialog, "OkButton"));
    const QWidget *panel = dialog.findChild<QWidget *>("ButtonPanel");
    // QRect::right() is inclusive, so adding 1 gives the panel's outer edge, which must sit 10
    // pixels in from the dialog's right side.
    EXPECT_EQ(panel->geometry().right() + 1, dialog.width() - 10);

    // Setting only the border-icon flag turns the window's context-help hint on, and an empty set
    // turns it off again.
    dialog.SetHelpButtons(hbsBorderIcon);
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    dialog.SetHelpButtons({});
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
}

TEST(DialogForm, ResponseStyleCentresTheButtons)
{
    TDialogForm dialog;
    dialog.SetDialogStyle(dlgResponse);
    dialog.SetModalButtons(mbsInfo);
    dialog.show();
    const QRect panel = dialog.findChild<QWidget *>("ButtonPanel")->geometry();
    // right() is inclusive, so width()-1-right() is the right margin; centring means it equals the
    // left margin within one pixel of rounding.
    EXPECT_NEAR(panel.left(), dialog.width() - 1 - panel.right(), 1);
}

TEST(DialogForm, EachButtonClosesWithItsModalResultAndTheCloseBoxCancels)
{
    // The buttons are clicked by name in a default dialog, where only Ok, Cancel and Help are
    // visible; each click must hide the dialog and set the paired result.
    const std::pair<const char *, int> cases[] = {
        {"FinnishButton", mrOk}, {"NextButton", mrYes}, {"PriorButton", mrNo},        {"OkButton", mrOk},
        {"YesButton", mrYes},    {"NoButton", mrNo},    {"CancelButton", mrCancel},
    };
    for (const auto &[name, result] : cases) {
        TDialogForm dialog;
        dialog.show();
        Button(dialog, name)->click();
        EXPECT_FALSE(dialog.isVisible()) << name;
        EXPECT_EQ(dialog.result(), result) << name;
    }
    TDialogForm dialog;
    dialog.SetModalButtons(mbsQuestion);
    dialog.show();
    // close() stands for the close box, and the expected result is mrCancel even for a
    // Yes/No/Cancel question.
    dialog.close();
    EXPECT_EQ(dialog.result(), mrCancel);
}

TEST(DialogForm, HelpOpensTheHelpFileOrBeeps)
{
    QTemporaryDir dir;
    const QString helpFile = dir.filePath("ZERProg.hlp");
    ZerTest::WriteWholeFile(helpFile, "help");
    QList<QUrl> opened;
    // The handler records the URL instead of opening it and returns true as success. It captures
    // opened by reference, so it must be cleared before opened goes out of scope.
    SetShellOpenHandler([&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    // HelpFile is global to the application, so the value is kept and put back after the loop.
    const QString savedHelpFile = Application().HelpFile;

    struct HelpCase
    {
        QString HelpFile;
        int Context;
        bool Opens;
    };
    // Only the first row opens the file; a zero context, a nonexistent file and an empty path each
    // expect no open and exactly one warning beep.
    const HelpCase cases[] = {
        {helpFile, 120, true},
        {helpFile, 0, false},                      // no topic
        {dir.filePath("missing.hlp"), 120, false}, // no help file
        {QString(), 120, false},
    };
    for (const HelpCase &c : cases) {
        SCOPED_TRACE(testing::Message() << qPrintable(c.HelpFile) << " context " << c.Context);
        // A fresh recorder per row keeps beeps from accumulating, and its destructor restores the
        // previous beep function.
        BeepRecorder beeps;
        opened.clear();
        Application().HelpFile = c.HelpFile;
        TDialogForm dialog;
        dialog.SetHelpContext(c.Context);
        dialog.show();
        Button(dialog, "HelpButton")->click();
        // Pressing Help, whether it opens the file or beeps, must leave the dialog open.
        EXPECT_TRUE(dialog.isVisible());
        if (c.Opens) {
            EXPECT_EQ(opened, QList<QUrl>({QUrl::fromLocalFile(helpFile)}));
            EXPECT_TRUE(beeps.Beeps.isEmpty());
        } else {
            EXPECT_TRUE(opened.isEmpty());
            EXPECT_EQ(beeps.Beeps, QList<TMessageBeepType>({TMessageBeepType::Warning}));
        }
    }
    Application().HelpFile = savedHelpFile;
    // Clearing the handler here, before opened is destroyed, keeps the by-reference capture from
    // outliving its list.
    SetShellOpenHandler(nullptr);
}

TEST(DialogForm, LanguageSwitchesTheButtonCaptionsOnlyToALanguageOfItsTable)
{
    const char *names[] = {"FinnishButton", "NextButton",   "PriorButton", "OkButton",
                           "YesButton",     "NoButton",     "CancelButton", "HelpButton"};
    // Both caption lists run parallel to names; the & marks each caption's keyboard mnemonic.
    const QStringList english{"&Finnish", "&Next >", "< &Prior", "&Ok", "&Yes", "&No", "&Cancel", "&Help"};
    const QStringList norwegian{"&Ferdig", "&Neste >", "< &Forrige", "&Ok", "&Ja", "&Nei", "&Avbryt", "&Hjelp"};
    const auto captions = [&](const TDialogForm &dialog) {
        QStringList texts;
        for (const char *name : names)
            texts.append(Button(dialog, name)->text());
        return texts;
    };

    TDialogForm dialog;
    // A new dialog starts in ltNorskBM, so its captions are the Norwegian ones.
    EXPECT_EQ(captions(dialog), norwegian);
    dialog.SetLanguage(ltEnglishUS);
    EXPECT_EQ(dialog.Language(), ltEnglishUS);
    EXPECT_EQ(captions(dialog), english);
    dialog.SetLanguage(ltEnglishUK); // not in the table: nothing changes
    EXPECT_EQ(dialog.Language(), ltEnglishUS);
    dialog.SetLanguage(ltNone);
    EXPECT_EQ(dialog.Language(), ltEnglishUS);
    // ltSuomi is accepted as a table language, yet its captions are the English ones.
    dialog.SetLanguage(ltSuomi);
    EXPECT_EQ(dialog.Language(), ltSuomi);
    EXPECT_EQ(captions(dialog), english);
    dialog.SetLanguage(ltNorskBM);
    EXPECT_EQ(captions(dialog), norwegian);
}

TEST(DialogForm, ExecuteInLanguageShowsTheDialogInTheLanguageAndReturnsItsResult)
{
    ZerTest::DialogAnswers answers;
    QString okCaption;
    // Answers are used in queue order: this callback serves the first dialog, reads its Ok caption
    // and presses Cancel; the mrOk below serves the second.
    answers.SetNextAnswer([&](QDialog &dialog) {
        okCaption = Button(dialog, "OkButton")->text();
        return ZerTest::PressButton(dialog, mrCancel);
    });
    answers.SetNextAnswer(mrOk);
    TDialogForm dialog;
    EXPECT_EQ(dialog.ExecuteInLanguage(ltEnglishUS), mrCancel);
    EXPECT_EQ(answers.Last().Language, ltEnglishUS);
    EXPECT_EQ(okCaption, "&Ok");

    TDialogForm norwegian;
    // ltEnglishUK is not in the table, so the dialog stays in its design language ltNorskBM, which
    // is what the recorded Language shows.
    EXPECT_EQ(norwegian.ExecuteInLanguage(ltEnglishUK), mrOk);
    EXPECT_EQ(answers.Last().Language, ltNorskBM);
    EXPECT_EQ(answers.Last().Kind, "TDialogForm");
}

} // namespace
