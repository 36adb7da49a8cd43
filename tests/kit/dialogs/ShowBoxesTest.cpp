/*
 * Tests the message-box and input helpers by running each under a ZerTest::DialogAnswers, which
 * answers every modal dialog in queue order, either with a fixed result or with a callback that
 * inspects the dialog and returns the button to press, and records the kind, caption, text, help
 * context, language and answer of what was shown. Callbacks use Look and VisibleButtons to capture
 * buttons and icon, and PressButton to answer. Beeps are caught with BeepRecorder. The checks
 * cover return values, shown content, layout sizes, the translated code variants through a
 * fixture, and the helper's own failure reports.
 */
#include "kit/dialogs/ShowBoxes.h"

#include "platform/translator/Translator.h"
#include "tests/support/DialogAnswers.h"
#include "tests/kit/dialogs/DialogTestSupport.h"
#include "kit/dialogs/CommonDlgUnit.h"
#include "kit/dialogs/ControlDlgUnit.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <optional>

namespace {

using ZerTest::DialogAnswers;
using ZerTest::PressButton;

// What a message box showed.
struct SeenBox
{
    QStringList Buttons;
    QString Icon;
    QString FileName;
};

// The icon name is only read when the dialog is a TCommonDlg; for any other dialog Icon stays
// empty.
SeenBox Look(QDialog &dialog)
{
    SeenBox seen;
    seen.Buttons = VisibleButtons(dialog);
    if (const auto *box = qobject_cast<TCommonDlg *>(&dialog))
        seen.Icon = box->IconName();
    return seen;
}

// Show wraps every helper as a function returning int, so void helpers return 0 and bool helpers
// become 1 or 0; Result is compared to that number, while Answer is the button pressed.
struct BoxCase
{
    const char *Name;
    std::function<int()> Show; // the function's result as a number (0 for none)
    int Answer;
    int Result;
    const char *Kind;
    const char *Icon;
    QStringList Buttons;
    std::optional<TMessageBeepType> Beep;
};

TEST(ShowBoxes, EachBoxShowsItsDialogButtonsIconAndBeepAndReturnsTheAnswer)
{
    // ShowInfo, ShowError and ShowFileError return nothing, so their wrappers return 0.
    const auto info = [] {
        ShowInfo("Info caption", "Info text", ltEnglishUS, 11);
        return 0;
    };
    const auto confirm = [] { return int(ShowConfirm("Confirm caption", "Confirm text", ltEnglishUS, 11)); };
    const auto question = [] { return ShowQuestion("Question caption", "Question text", ltEnglishUS, 11); };
    const auto error = [] {
        ShowError("Error caption", "Error text", ltEnglishUS, 11);
        return 0;
    };
    const auto warning = [] { return int(ShowWarning("Warning caption", "Warning text", ltEnglishUS, 11)); };
    const auto fileError = [] {
        ShowFileError("File caption", "/home/anne/ZER/Protocol.zpr", "File text", ltEnglishUS, 11);
        return 0;
    };
    const QStringList ok{"OkButton"};
    const QStringList okCancel{"OkButton", "CancelButton"};
    const QStringList yesNoCancel{"YesButton", "NoButton", "CancelButton"};
    // Worked example: ShowConfirm returns true on Ok, so its Ok row expects 1 and its Cancel row
    // 0, while ShowQuestion returns the pressed result itself.
    const BoxCase cases[] = {
        {"ShowInfo", info, mrOk, 0, "TInfoDlg", "DLG_INFOICON", ok, std::nullopt},
        {"ShowConfirm Ok", confirm, mrOk, 1, "TConfirmDlg", "DLG_QUESTIONICON", okCancel, std::nullopt},
        {"ShowConfirm Cancel", confirm, mrCancel, 0, "TConfirmDlg", "DLG_QUESTIONICON", okCancel, std::nullopt},
        {"ShowQuestion Yes", question, mrYes, mrYes, "TQuestionDlg", "DLG_QUESTIONICON", yesNoCancel,
         TMessageBeepType::Question},
        {"ShowQuestion No", question, mrNo, mrNo, "TQuestionDlg", "DLG_QUESTIONICON", yesNoCancel,
         TMessageBeepType::Question},
        {"ShowQuestion Cancel", question, mrCancel, mrCancel, "TQuestionDlg", "DLG_QUESTIONICON", yesNoCancel,
         TMessageBeepType::Question},
        {"ShowError", error, mrOk, 0, "TErrorDlg", "DLG_STOPICON", ok, TMessageBeepType::Error},
        {"ShowWarning Ok", warning, mrOk, 1, "TWarningDlg", "DLG_WARNINGICON", okCancel, TMessageBeepType::Warning},
        {"ShowWarning Cancel", warning, mrCancel, 0, "TWarningDlg", "DLG_WARNINGICON", okCancel,
         TMessageBeepType::Warning},
        {"ShowFileError", fileError, mrOk, 0, "TFileErrorDlg", "DLG_FILEERRORICON",
         {"OkButton", "CancelButton", "HelpButton"}, TMessageBeepType::Error},
    };
    for (const BoxCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh recorder per row means each row sees only its own beep; the info and confirm
        // rows expect none.
        BeepRecorder beeps;
        DialogAnswers answers;
        SeenBox seen;
        answers.SetNextAnswer([&](QDialog &dialog) {
            seen = Look(dialog);
            return PressButton(dialog, c.Answer);
        });
        EXPECT_EQ(c.Show(), c.Result);
        // ASSERT ends the row if the number of shown dialogs is not exactly one, because the reads
        // below rely on Last().
        ASSERT_EQ(answers.Shown().size(), 1);
        const ZerTest::ShownDialog shown = answers.Last();
        EXPECT_EQ(shown.Kind, c.Kind);
        // The wrappers use different captions and texts, so only their shared endings are checked.
        EXPECT_TRUE(shown.Caption.endsWith(" caption")) << qPrintable(shown.Caption);
        EXPECT_TRUE(shown.Text.endsWith(" text")) << qPrintable(shown.Text);
        EXPECT_EQ(shown.HelpContext, 11);
        EXPECT_EQ(shown.Language, ltEnglishUS);
        EXPECT_EQ(shown.Answer, c.Answer);
        EXPECT_EQ(seen.Icon, c.Icon);
        EXPECT_EQ(seen.Buttons, c.Buttons);
        EXPECT_EQ(beeps.Beeps, c.Beep ? QList<TMessageBeepType>({*c.Beep}) : QList<TMessageBeepType>());
    }
}

TEST(ShowBoxes, TheCloseBoxOfAQuestionAnswersCancel)
{
    DialogAnswers answers;
    // Closing without pressing a button returns mrNone to the helper; ShowQuestion must still
    // report mrCancel.
    answers.SetNextAnswer([](QDialog &dialog) {
        dialog.close();
        return mrNone;
    });
    EXPECT_EQ(ShowQuestion("Close", "Save data before exiting?", ltEnglishUS), mrCancel);
}

TEST(ShowBoxes, FileErrorShowsTheFileName)
{
    DialogAnswers answers;
    answers.SetNextAnswer(mrOk);
    // This call runs in Norwegian; the label check below uses a second call in English.
    ShowFileError("Save", "/home/anne/ZER/Protocol.zpr", "Access denied", ltNorskBM);
    const ZerTest::ShownDialog shown = answers.Last();
    EXPECT_EQ(shown.FileName, "/home/anne/ZER/Protocol.zpr");
    EXPECT_EQ(shown.Text, "Access denied");

    answers.SetNextAnswer([](QDialog &dialog) {
        EXPECT_EQ(dialog.findChild<QLabel *>("FileLabel")->text(), "Operation on file:");
        EXPECT_EQ(dialog.findChild<QLabel *>("ErrorLabel")->text(), "returned the following message:");
        return mrOk;
    });
    ShowFileError("Save", "/a", "b", ltEnglishUS);
}

TEST(ShowBoxes, AFileNameLongerThanTheLabelIsShortenedKeepingTheFileName)
{
    DialogAnswers answers;
    // Thirty folder segments make a path far wider than the label.
    const QString longPath = "/home/anne/" + QString("Folder/").repeated(30) + "Protocol.zpr";
    answers.SetNextAnswer([](QDialog &dialog) {
        const QLabel *label = dialog.findChild<QLabel *>("FilenameLabel");
        // The shortened text must fit the label's width in the label's own font.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
        return mrOk;
    });
    ShowFileError("Open", longPath, "Not found", ltEnglishUS);
    const QString shown = answers.Last().FileName;
    // The final file name survives the shortening, and "..." marks where folders were left out.
    EXPECT_TRUE(shown.endsWith("/Protocol.zpr")) << qPrintable(shown);
    EXPECT_TRUE(shown.contains("...")) << qPrintable(shown);
}

// A translation component with one code, in Norwegian.
class CodeBoxes : public ::testing::Test
{
protected:
    // The table is tab-separated: the header row names the languages, and each further row gives a
    // code and its text in each of them. The caption is looked up under the code plus "Title".
    CodeBoxes()
    {
        Translator.SetStrings(TTranslatedStrings::FromTable(QString::fromUtf8(
            "Code\tEnglish (US)\tNorsk (Bokmål)\n"
            "TargetsOverwrite\tOne or more target files exists. Overwrite all?\tEn eller flere målfiler finnes. "
            "Overskrive alle?\n"
            "TargetsOverwriteTitle\tOverwrite\tOverskriv\n")));
        Translator.SetLanguage(QString::fromUtf8("Norsk (Bokmål)"));
    }

    // Owner is declared before Translator, so it is built first and destroyed last, outliving the
    // translator that is parented to it.
    QObject Owner;
    TTranslator Translator{&Owner};
};

TEST_F(CodeBoxes, TakeMessageAndCaptionFromTheComponentInItsLanguage)
{
    // Each Code variant is called with help context 7 and must report it on the shown dialog.
    const std::pair<const char *, std::function<void(const QString &)>> functions[] = {
        {"TConfirmDlg", [&](const QString &code) { ShowConfirmCode(code, Translator, 7); }},
        {"TErrorDlg", [&](const QString &code) { ShowErrorCode(code, Translator, 7); }},
        {"TWarningDlg", [&](const QString &code) { ShowWarningCode(code, Translator, 7); }},
    };
    for (const auto &[kind, show] : functions) {
        SCOPED_TRACE(kind);
        DialogAnswers answers;
        answers.SetNextAnswer(mrOk);
        answers.SetNextAnswer(mrOk);
        show("TargetsOverwrite");
        // An unknown code must still show a box, with the code in brackets as text and the code
        // plus "Title" in brackets as caption.
        show("Missing");
        ASSERT_EQ(answers.Shown().size(), 2);
        const ZerTest::ShownDialog found = answers.Shown().at(0);
        EXPECT_EQ(found.Kind, kind);
        EXPECT_EQ(found.Caption, "Overskriv");
        EXPECT_EQ(found.Text, "En eller flere målfiler finnes. Overskrive alle?");
        // The language comes from the translator's selection, not from a parameter of the call.
        EXPECT_EQ(found.Language, ltNorskBM);
        EXPECT_EQ(found.HelpContext, 7);
        const ZerTest::ShownDialog missing = answers.Shown().at(1);
        EXPECT_EQ(missing.Caption, "[MissingTitle]");
        EXPECT_EQ(missing.Text, "[Missing]");
    }
}

TEST_F(CodeBoxes, ConfirmAndWarningReturnTrueOnOkOnly)
{
    DialogAnswers answers;
    // The four answers are used in order, one for each call below.
    for (const int answer : {mrOk, mrCancel, mrOk, mrCancel})
        answers.SetNextAnswer(answer);
    EXPECT_TRUE(ShowConfirmCode("TargetsOverwrite", Translator));
    EXPECT_FALSE(ShowConfirmCode("TargetsOverwrite", Translator));
    EXPECT_TRUE(ShowWarningCode("TargetsOverwrite", Translator));
    EXPECT_FALSE(ShowWarningCode("TargetsOverwrite", Translator));
}

TEST(InputText, OkHandsBackTheTypedTextCancelKeepsTheVariable)
{
    DialogAnswers answers;
    QString shownText;
    const auto type = [&](int result) {
        // result is copied into the callback because it runs after type has returned; shownText is
        // captured by reference to report back.
        return [&, result](QDialog &dialog) {
            auto *edit = dialog.findChild<QLineEdit *>("Edit");
            shownText = edit->text();
            // The edit must hold focus when the dialog opens.
            EXPECT_EQ(dialog.focusWidget(), edit);
            edit->setText("Bergen");
            return PressButton(dialog, result);
        };
    };
    answers.SetNextAnswer(type(mrOk));
    answers.SetNextAnswer(type(mrCancel));

    QString text = "Oslo";
    EXPECT_TRUE(InputText("Place", "Where was the test given?", text, ltEnglishUS));
    EXPECT_EQ(shownText, "Oslo");
    EXPECT_EQ(text, "Bergen");
    EXPECT_EQ(answers.Last().Kind, "TTextDlg");
    EXPECT_EQ(answers.Last().Text, "Where was the test given?");

    text = "Oslo";
    EXPECT_FALSE(InputText("Place", "Where was the test given?", text, ltEnglishUS));
    // Cancel leaves the variable as it was, even though the edit was changed.
    EXPECT_EQ(text, "Oslo");
}

TEST(InputText, ALanguageMissingFromTheTableLeavesTheDesignLanguage)
{
    // None of these languages is in the dialogs' table, so each helper must run without throwing
    // and show its dialog in ltNorskBM.
    for (const TLanguageType language : {ltEnglishUK, ltNorskNN, ltFiSvensk, ltNone}) {
        DialogAnswers answers;
        answers.SetNextAnswer(mrOk);
        QString text;
        // List items are passed as one string with CRLF line breaks.
        QString memoItems = "A\r\nB";
        int index = 0;
        EXPECT_NO_THROW(InputText("Caption", "Text", text, language));
        answers.SetNextAnswer(mrOk);
        EXPECT_NO_THROW(ShowMemo("Caption", "Text", "Memo", language));
        answers.SetNextAnswer(mrOk);
        EXPECT_NO_THROW(SelectFromList("Caption", "Text", memoItems, index, language));
        for (const ZerTest::ShownDialog &shown : answers.Shown())
            EXPECT_EQ(shown.Language, ltNorskBM) << qPrintable(shown.Kind);
    }
}

TEST(ControlDialogs, HelpButtonOnlyWithAHelpContext)
{
    struct HelpCase
    {
        int Context;
        QStringList Buttons;
    };
    const HelpCase cases[] = {
        {0, {"OkButton", "CancelButton"}},
        {2010, {"OkButton", "CancelButton", "HelpButton"}},
    };
    for (const HelpCase &c : cases) {
        DialogAnswers answers;
        QStringList buttons;
        int helpSlot = -1;
        const auto look = [&](QDialog &dialog) {
            buttons = VisibleButtons(dialog);
            const QPushButton *help = dialog.findChild<QPushButton *>("HelpButton");
            // Worked example: Help at x = 170 with w = 75 gives 170/85 = slot 2, right after Ok
            // and Cancel. The callback reads the hidden Help button in the zero-context row too.
            helpSlot = help->x() / (help->width() + 10);
            return mrOk;
        };
        answers.SetNextAnswer(look);
        QString text;
        InputText("Caption", "Text", text, ltEnglishUS, c.Context);
        EXPECT_EQ(buttons, c.Buttons) << c.Context;
        if (c.Context != 0) {
            EXPECT_EQ(helpSlot, 2); // at the width basis of OK and Cancel
        }
        answers.SetNextAnswer(look);
        ShowMemo("Caption", "Text", "Memo", ltEnglishUS, c.Context);
        EXPECT_EQ(buttons, c.Buttons) << c.Context;
    }
}

// Without a help topic a Help button would do nothing, so the box has none.
TEST(ShowBoxes, AFileErrorOffersHelpOnlyWithAHelpContext)
{
    // Each row pairs a help context with the buttons the file-error box must show for it.
    const struct
    {
        int Context;
        QStringList Buttons;
    } cases[] = {
        {0, {"OkButton", "CancelButton"}},
        {2004, {"OkButton", "CancelButton", "HelpButton"}},
    };
    for (const auto &c : cases) {
        DialogAnswers answers;
        QStringList buttons;
        answers.SetNextAnswer([&buttons](QDialog &dialog) {
            buttons = VisibleButtons(dialog);
            return mrOk;
        });
        ShowFileError("File Open Error", "/home/anne/ZER/Protocol.zer", "File not found", ltEnglishUS, c.Context);
        EXPECT_EQ(buttons, c.Buttons) << c.Context;
    }
}

TEST(ShowMemo, ShowsTheLinesReadOnly)
{
    DialogAnswers answers;
    answers.SetNextAnswer([](QDialog &dialog) {
        const auto *memo = dialog.findChild<QPlainTextEdit *>("Memo");
        EXPECT_TRUE(memo->isReadOnly());
        // The CRLF in the passed text becomes a single line break in the memo.
        EXPECT_EQ(memo->toPlainText(), "Line 1\nLine 2");
        EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        return mrOk;
    });
    answers.SetNextAnswer(mrCancel);
    // ShowMemo returns true for Ok and false for Cancel.
    EXPECT_TRUE(ShowMemo("Licence", "Please read:", "Line 1\r\nLine 2", ltEnglishUS));
    EXPECT_EQ(answers.Last().Kind, "TMemoDlg");
    EXPECT_FALSE(ShowMemo("Licence", "Please read:", "Line 1\r\nLine 2", ltEnglishUS));
}

TEST(SelectFromList, HandsBackTheSelectedIndexAndItemOnOk)
{
    struct ListCase
    {
        int StartIndex;
        int ShownIndex; // the selection the dialog opens with
        int Pick;       // the row the user selects; -1 clears the selection
        int Answer;
        bool Result;
        int Index;
        QString Text;
    };
    const QString items = QString::fromUtf8("Oslo\r\nBergen\r\nTromsø");
    // Rows: a start index of 7 is out of range and opens with no selection; on Ok the text becomes
    // the picked item, or empty with no pick; Cancel leaves index and text as passed in.
    const ListCase cases[] = {
        {1, 1, 2, mrOk, true, 2, QString::fromUtf8("Tromsø")},
        {1, 1, 1, mrOk, true, 1, "Bergen"},
        {-1, -1, -1, mrOk, true, -1, ""},
        {7, -1, 0, mrOk, true, 0, "Oslo"},
        {1, 1, 2, mrCancel, false, 1, items},
    };
    for (const ListCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.StartIndex << " pick " << c.Pick << " answer " << c.Answer);
        DialogAnswers answers;
        answers.SetNextAnswer([&](QDialog &dialog) {
            auto *list = dialog.findChild<QListWidget *>("ListBox");
            EXPECT_EQ(list->count(), 3);
            EXPECT_EQ(qobject_cast<TListDlg *>(&dialog)->GetItemIndex(), c.ShownIndex);
            if (c.Pick < 0)
                list->clearSelection();
            else
                list->setCurrentRow(c.Pick);
            return PressButton(dialog, c.Answer);
        });
        QString text = items;
        int index = c.StartIndex;
        EXPECT_EQ(SelectFromList("Session", "Choose a session:", text, index, ltEnglishUS), c.Result);
        // On Cancel the index must keep the caller's start value.
        EXPECT_EQ(index, c.Result ? c.Index : c.StartIndex);
        EXPECT_EQ(text, c.Text);
    }
}

TEST(MessageLayout, AWordLongerThanTheDialogWidensItToTheWordPlus75)
{
    // Six repeats give one 66-letter word with no break point.
    const QString word = QString("Unbreakable").repeated(6);
    DialogAnswers answers;
    answers.SetNextAnswer([&](QDialog &dialog) {
        const QLabel *label = dialog.findChild<QLabel *>("MessageLabel");
        const int wordWidth = label->fontMetrics().horizontalAdvance(word);
        // Confirms the word plus 75 really exceeds the 348-pixel design width, so the widening
        // path is the one tested.
        EXPECT_GT(wordWidth + 75, 348);
        EXPECT_EQ(dialog.width(), wordWidth + 75);
        EXPECT_EQ(label->width(), wordWidth);
        return mrOk;
    });
    ShowInfo("Caption", "Short " + word + " words", ltEnglishUS);
}

TEST(MessageLayout, AShortMessageKeepsTheDesignSizeAndALongOneGrowsTheHeight)
{
    DialogAnswers answers;
    QSize shortSize;
    answers.SetNextAnswer([&](QDialog &dialog) {
        shortSize = dialog.size();
        return mrOk;
    });
    ShowInfo("Caption", "Short.", ltEnglishUS);
    // A one-word message must leave the design size of 348 by 104 unchanged.
    EXPECT_EQ(shortSize, QSize(348, 104));

    // Twenty repeats make a paragraph that wraps over many lines at the design width.
    const QString paragraph = QString("Many words in a long message. ").repeated(20);
    answers.SetNextAnswer([&](QDialog &dialog) {
        EXPECT_EQ(dialog.width(), 348);
        EXPECT_GT(dialog.height(), 104);
        const QLabel *label = dialog.findChild<QLabel *>("MessageLabel");
        const QWidget *panel = dialog.findChild<QWidget *>("ButtonPanel");
        const QRect labelRect(label->mapTo(&dialog, QPoint()), label->size());
        const QRect panelRect(panel->mapTo(&dialog, QPoint()), panel->size());
        // The label must be tall enough for its wrapped text, end above the button panel, and the
        // panel must end within the dialog.
        EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        EXPECT_LT(labelRect.bottom(), panelRect.top());
        EXPECT_LE(panelRect.bottom(), dialog.height());
        return mrYes;
    });
    ShowQuestion("Caption", paragraph, ltEnglishUS);
}

TEST(ShowBoxes, AnErrorWhileShownPassesToTheCallerAfterTheDialogIsFreed)
{
    DialogAnswers answers;
    QPointer<QDialog> shown;
    // The callback throws while the dialog is shown; the QPointer becomes null once the dialog
    // object is destroyed.
    answers.SetNextAnswer([&](QDialog &dialog) -> int {
        shown = &dialog;
        throw std::runtime_error("failed while shown");
    });
    // The exception must reach the caller, and by then the dialog must already be freed.
    EXPECT_THROW(ShowConfirm("Caption", "Text", ltEnglishUS), std::runtime_error);
    EXPECT_TRUE(shown.isNull());
}

// The answering helper that every window test uses.
TEST(DialogAnswersHelper, AnswersAOneButtonBoxByItself)
{
    // No answers are queued: one-button boxes are answered with mrOk by the helper itself, and
    // Pending() must end at zero.
    DialogAnswers answers;
    ShowError("Error", "Failed", ltEnglishUS);
    ShowInfo("Info", "Done", ltEnglishUS);
    ASSERT_EQ(answers.Shown().size(), 2);
    EXPECT_EQ(answers.Shown().at(0).Kind, "TErrorDlg");
    EXPECT_EQ(answers.Shown().at(0).Answer, mrOk);
    EXPECT_EQ(answers.Pending(), 0);
}

TEST(DialogAnswersHelper, FailsOnAMissingOrImpossibleAnswerAndCancels)
{
    // EXPECT_NONFATAL_FAILURE requires exactly one non-fatal failure containing the given text;
    // with no answer queued the question is cancelled.
    EXPECT_NONFATAL_FAILURE(
        {
            DialogAnswers answers;
            EXPECT_EQ(ShowQuestion("Save", "Save?", ltEnglishUS), mrCancel);
        },
        "no answer for the dialog TQuestionDlg");
    // A Confirm box has no Yes button, so the helper reports a failure and the box comes back
    // cancelled, making ShowConfirm false.
    EXPECT_NONFATAL_FAILURE(
        {
            DialogAnswers answers;
            answers.SetNextAnswer(mrYes);
            EXPECT_FALSE(ShowConfirm("Overwrite", "Overwrite?", ltEnglishUS));
        },
        "has no button for the answer 6");
    // An answer queued but never used is reported when the helper is destroyed at the end of its
    // scope.
    EXPECT_NONFATAL_FAILURE(
        {
            DialogAnswers answers;
            answers.SetNextAnswer(mrOk);
        },
        "1 dialog answers were not used");
}

} // namespace
