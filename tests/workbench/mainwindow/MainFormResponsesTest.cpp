/*
 * Tests how the main window adds, scores, moves, retypes and deletes Rorschach responses, and how
 * it fills their texts. Each test builds a file with OpenFile, acts through named actions, key
 * presses and clicks, and then checks the frame, the status panels or the file returned by
 * SavedFile. Dialogs are answered by the callback queued with FAnswers->SetNextAnswer, or by
 * Answer, before the command that opens them. The MainFormResponses fixture adds three helpers:
 * one to switch to the scoring page of a card, one to read a stored scoring, and one to open a
 * quick-list menu.
 */
#include "tests/workbench/mainwindow/MainFormRecordingSupport.h"

#include "tests/support/WindowWaits.h"
#include "kit/controls/Vintrel.h"
#include "workbench/frames/PostRorschach.h"
#include "workbench/frames/StringGrid.h"
#include "workbench/frames/ZERv20ScoringFrameUnit.h"
#include "workbench/maindialogs/TextListBox.h"

#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolButton>

namespace {

// Seven scoring categories with the last two empty. They are stored joined by CRLF with a trailing
// CRLF each, as the template test expects: "W\r\nF\r\nMd\r\nA\r\nP\r\n\r\n\r\n".
const QStringList Bat{"W", "F", "Md", "A", "P", "", ""};

class MainFormResponses : public MainFormRecording
{
protected:
    // Shows the data page, then its responses view, and then selects the card. The file must
    // already be open.
    void ShowScoringPage(TCards card = TCards::I)
    {
        Trigger("DataShowScoringAction");
        Trigger("ScoringResponsesAction");
        Frame().SetCurrentCard(card);
    }

    // The stored scoring of the file's response, its first line; "-" for none.
    static QString Localization(const TZERProgramFile &file, TCards card, int responseNo)
    {
        const TScoringItem *item = file.CurrentProtocol()->GetCard(card)->GetResponse(responseNo)->GetScoringItem(
            file.CurrentScoring()->Id());
        // section keeps the text before the first CRLF, so the Bat scoring gives "W". The card and
        // the response must exist, since they are dereferenced without a check.
        return item ? item->Scoring().section("\r\n", 0, 0) : QStringLiteral("-");
    }

    // The entries of a quick-list submenu, opened: the items after its last separator.
    QList<QAction *> OpenQuickList(const char *item)
    {
        QMenu *menu = Control<QToolButton>(item)->menu();
        // Emits aboutToShow by hand, so that whatever is connected to it runs as on a real open
        // before the actions are read.
        emit menu->aboutToShow();
        const QList<QAction *> actions = menu->actions();
        QList<QAction *> entries;
        // Walks back from the last action and prepends, which keeps the menu order. A menu without
        // a separator returns all its actions, and one ending in a separator returns none.
        for (qsizetype i = actions.size() - 1; i >= 0 && !actions.at(i)->isSeparator(); --i)
            entries.prepend(actions.at(i));
        return entries;
    }
};

} // namespace

// Card II's response has only its second category set, which the status bar reports as incomplete.
// Making it a comment drops its scoring item and clears that notice.
TEST_F(MainFormResponses, AProperResponseMadeACommentLosesItsScoringAndTheNoticeFollows)
{
    OpenFile([](TZERProgramFile &file) {
        AddResponse(file, TCards::I, rtResponse, Bat);
        AddResponse(file, TCards::II, rtResponse, {"", "M", "", "", "", "", ""});
    });
    ShowScoringPage(TCards::II);
    EXPECT_EQ(Panel(8), "Incomplete (II)");
    QTest::mouseClick(Control<TVintrelBox>("ResponseTypeSelectBox")->SelectControl(1), Qt::LeftButton);
    EXPECT_EQ(Panel(8), "");
    EXPECT_EQ(Panel(5), "1");
    auto saved = SavedFile();
    EXPECT_EQ(saved->CurrentProtocol()->GetCard(TCards::II)->GetResponse(0)->ResponseType(), rtComment);
    EXPECT_EQ(saved->CurrentProtocol()->GetCard(TCards::II)->GetResponse(0)->ScoringItemCount(), 0);
}

// Clicking the score button of the only set category clears it. The scoring lines fall back to the
// default text, and the saved response has no item for the current scoring.
TEST_F(MainFormResponses, ClearingEveryCategoryDeletesTheScoring)
{
    OpenFile([](TZERProgramFile &file) { AddResponse(file, TCards::III, rtResponse, {"", "M", "", "", "", "", ""}); });
    ShowScoringPage(TCards::III);
    EXPECT_EQ(Frame().DataGrid()->Cell(4, 1), "M");
    QTest::mouseClick(Frame().ZERv20ScoringFrame()->FindScore("M"), Qt::LeftButton);
    EXPECT_EQ(Frame().ZERv20ScoringFrame()->GetScoringLines(), Frame().ZERv20ScoringFrame()->GetDefaultScoringText());
    auto saved = SavedFile();
    EXPECT_FALSE(saved->CurrentProtocol()->GetCard(TCards::III)->GetResponse(0)->HasScoringItem(
        saved->CurrentScoring()->Id()));
}

// The scoring is on the first response, so only moving down is enabled. It skips the comment and
// lands on frame response 3, which is index 2 in the file.
TEST_F(MainFormResponses, TheScoringMovesDownOverAComment)
{
    OpenFile([](TZERProgramFile &file) {
        AddResponse(file, TCards::V, rtResponse, Bat);
        AddResponse(file, TCards::V, rtComment);
        AddResponse(file, TCards::V, rtResponse);
    });
    ShowScoringPage(TCards::V);
    EXPECT_TRUE(Action("ScoringMoveScoringDownAction")->isEnabled());
    EXPECT_FALSE(Action("ScoringMoveScoringUpAction")->isEnabled());
    Trigger("ScoringMoveScoringDownAction");
    // Frame response numbers count from 1, while GetResponse and Localization count from 0.
    EXPECT_EQ(Frame().CurrentResponseNo(), 3);
    EXPECT_EQ(Frame().DataGrid()->Cell(3, 3), "W");
    auto saved = SavedFile();
    EXPECT_EQ(Localization(*saved, TCards::V, 0), "-");
    EXPECT_EQ(Localization(*saved, TCards::V, 2), "W");
}

// The first response starts as "D F". The first template replaces its whole scoring with the Bat
// scoring and adds no response.
TEST_F(MainFormResponses, ATemplateRescoresTheResponseAndFromNewResponseAppendsOne)
{
    OpenFile([](TZERProgramFile &file) {
        AddResponse(file, TCards::I, rtResponse, {"D", "F", "", "", "", "", ""});
        AddResponse(file, TCards::I, rtComment);
    });
    ShowScoringPage();
    const QList<QAction *> templates = OpenQuickList("ScoringsTemplateSubmenuItem");
    ASSERT_FALSE(templates.isEmpty());
    EXPECT_EQ(templates.first()->text(), "Bat or butterfly [W F Md A P]");
    templates.first()->trigger();
    EXPECT_EQ(Frame().ResponseCount(), 2);

    Frame().SetCurrentResponse(2);
    // Response 2 is a comment; applying the template there must leave it without any scoring item.
    OpenQuickList("ScoringsTemplateSubmenuItem").first()->trigger();

    // The second entry of the New submenu appends a third response, makes it current and scores it
    // with W.
    OpenQuickList("ScoringsNewSubmenuItem").at(1)->trigger();
    EXPECT_EQ(Frame().ResponseCount(), 3);
    EXPECT_EQ(Frame().CurrentResponseNo(), 3);

    auto saved = SavedFile();
    const TCard *card = saved->CurrentProtocol()->GetCard(TCards::I);
    EXPECT_EQ(card->GetResponse(0)->GetScoringItem(saved->CurrentScoring()->Id())->Scoring(),
              "W\r\nF\r\nMd\r\nA\r\nP\r\n\r\n\r\n");
    EXPECT_EQ(card->GetResponse(1)->ScoringItemCount(), 0) << "a comment gets no scoring from a template";
    EXPECT_EQ(card->GetResponse(2)->ResponseType(), rtResponse);
    EXPECT_EQ(Localization(*saved, TCards::I, 2), "W");
}

// Card II is preset to ratShort, which the grid shows as "S" in row 1, column 1. A key press
// followed by Cancel must leave the file unmodified and the card unchanged.
TEST_F(MainFormResponses, TheReactionTimeDialogCancelledChangesNothingAndAcceptedStoresTheTenCards)
{
    OpenFile([](TZERProgramFile &file) {
        file.CurrentProtocol()->GetCard(TCards::II)->SetData(DataKey::ReactionTimeCat, Variant::FromByte(ratShort));
    });
    ShowScoringPage(TCards::IV);
    FAnswers->SetNextAnswer([](QDialog &dialog) {
        auto *grid = dialog.findChild<QTableWidget *>("RTGrid");
        EXPECT_EQ(grid->item(1, 1)->text(), "S");
        QTest::keyClick(grid, Qt::Key_Plus, Qt::KeypadModifier);
        return int(mrCancel);
    });
    Trigger("RTAction");
    EXPECT_EQ(FAnswers->Last().Caption, "Reaction Time Quick Entry");
    EXPECT_FALSE(Form().ProtocolFile()->Modified());
    EXPECT_EQ(Frame().CurrentCard(), TCards::IV);

    FAnswers->SetNextAnswer([](QDialog &dialog) {
        auto *grid = dialog.findChild<QTableWidget *>("RTGrid");
        // Ten keypad keys, one per card, cycle minus, 0, plus, asterisk. By the expected string
        // these store the categories 1, 2, 3, 4 in turn, so the cards read 1234123412.
        const Qt::Key keys[] = {Qt::Key_Minus, Qt::Key_0, Qt::Key_Plus, Qt::Key_Asterisk, Qt::Key_Minus,
                                Qt::Key_0,     Qt::Key_Plus, Qt::Key_Asterisk, Qt::Key_Minus, Qt::Key_0};
        for (Qt::Key key : keys)
            QTest::keyClick(grid, key, Qt::KeypadModifier);
        return ZerTest::PressButton(dialog, mrOk);
    });
    Frame().DataGrid()->setFocus();
    // Ctrl+T from the data grid opens the same dialog as RTAction.
    QTest::keyClick(Frame().DataGrid(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(Frame().CurrentCard(), TCards::IV);
    auto saved = SavedFile();
    QString categories;
    // Builds one digit per card, in card order from 1 to CardCount.
    for (int number = 1; number <= CardCount; ++number)
        categories += QString::number(saved->CurrentProtocol()->GetCard(TCards(number))->ReactionTimeCat());
    EXPECT_EQ(categories, "1234123412");
}

TEST_F(MainFormResponses, TextsGoIntoTheFreeTextAndCtrlDelKeepsItsMeaningThere)
{
    OpenFile([](TZERProgramFile &file) { AddResponse(file, TCards::I, rtResponse); });
    ShowScoringPage();
    QPlainTextEdit *memo = Frame().FreeMemo();
    memo->setFocus();
    QTest::keyClicks(memo, "A bat flying away");
    QTest::keyClick(memo, Qt::Key_Home);
    // Ctrl+Del at the start removes the word "A " together with its space. The plain Del below
    // then removes only the "b".
    QTest::keyClick(memo, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(memo->toPlainText(), "bat flying away");
    EXPECT_EQ(Frame().ResponseCount(), 1) << "Ctrl+Del in a text deletes the next word, not the response";
    QTest::keyClick(memo, Qt::Key_Delete);
    EXPECT_EQ(memo->toPlainText(), "at flying away") << "Del deletes a character";

    QTest::keyClick(memo, Qt::Key_End);
    FAnswers->SetNextAnswer([](QDialog &dialog) {
        // Selects the standard behaviour list and its third row, which inserts "(laughs)" after a
        // space.
        QTest::mouseClick(dialog.findChild<TVintrelControl *>("BehaviorStandardSelectControl"), Qt::LeftButton);
        dialog.findChild<TTextListBox *>("BehaviorListBox")->setCurrentRow(2);
        return ZerTest::PressButton(dialog, mrOk);
    });
    QTest::keyClick(memo, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(FAnswers->Last().HelpContext, 1290);
    // Ctrl+= appends " [?]" after the inserted behaviour.
    QTest::keyClick(memo, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(memo->toPlainText(), "at flying away (laughs) [?]");

    Frame().DataGrid()->setFocus();
    // The same keys with the focus on the grid delete the only response.
    QTest::keyClick(Frame().DataGrid(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Frame().ResponseCount(), 0) << "outside a text Ctrl+Del deletes the response";
}

// After the dialog the window system may give the window its activation back late; the
// text still goes into the memo in which the command was given.
TEST_F(MainFormResponses, AStatementOrABehaviourGoesIntoTheMemoOfTheCommandWhileTheWindowIsNotActiveAgain)
{
    OpenFile([](TZERProgramFile &file) { AddResponse(file, TCards::I, rtResponse); });
    ShowScoringPage();
    // A second top-level window that takes the activation from inside the dialog answer. This way
    // the form is still inactive when the text is inserted.
    QWidget elsewhere;
    const struct
    {
        QPlainTextEdit *Memo;
        QString Typed;
        Qt::Key Key;
        QString Page;
        QString Text;
        // Page prefixes the object names of the dialog's select control and edit. Expected shows
        // how each page formats its text: the inquiry is capitalised, wrapped as "[-...]" and
        // followed by a space, while the behaviour is lower-cased in parentheses after a space.
        QString Expected;
    } cases[] = {
        {Frame().InquiryMemo(), "", Qt::Key_D, "Admin", "what did you see?", "[-What did you see?] "},
        {Frame().FreeMemo(), "A bat", Qt::Key_B, "Behavior", "Laughs", "A bat (laughs)"},
    };
    for (const auto &c : cases) {
        // The previous case left the other window active, so the form is activated again and
        // awaited before typing.
        QApplication::setActiveWindow(FForm.get());
        ASSERT_TRUE(ZerTest::WaitForWindowActive(FForm.get()));
        c.Memo->setFocus();
        QTest::keyClicks(c.Memo, c.Typed);
        // The callback captures c by reference; it runs while the Ctrl key below is handled, when
        // c is still in scope.
        FAnswers->SetNextAnswer([&](QDialog &dialog) {
            QTest::mouseClick(dialog.findChild<TVintrelControl *>(c.Page + "FreeSelectControl"), Qt::LeftButton);
            dialog.findChild<QLineEdit *>(c.Page + "FreeEdit")->setText(c.Text);
            const int result = ZerTest::PressButton(dialog, mrOk);
            elsewhere.show();
            QApplication::setActiveWindow(&elsewhere);
            return result;
        });
        QTest::keyClick(c.Memo, c.Key, Qt::ControlModifier);
        EXPECT_FALSE(FForm->isActiveWindow()) << "the window is not active again yet";
        EXPECT_EQ(c.Memo->toPlainText(), c.Expected) << qPrintable(c.Page);
        elsewhere.hide();
    }
    // The saved inquiry lacks the trailing space that the memo shows.
    EXPECT_EQ(
        SavedFile()->CurrentProtocol()->GetCard(TCards::I)->GetResponse(0)->GetData(DataKey::InquiryText).ToString(),
        "[-What did you see?]");
}

TEST_F(MainFormResponses, DecliningToDeleteThePostRorschachAnswersKeepsThemAndTheBox)
{
    OpenFile();
    auto *box = Control<TVintrelControl>("PostRorschachSelectControl");
    auto *frame = Control<TPostRorschachFrame>("PostRorschachFrame");
    // Checking the box creates seven answers and selects question 1.
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(Form().CurrentProtocol()->PRResponseCount(), 7);
    EXPECT_EQ(frame->CurrentQuestion(), 1);
    frame->SetText("The bat.");

    // Cancelling the confirmation must keep both the answers and the checked box.
    Answer({mrCancel});
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(Boxes(), QStringList{"TConfirmDlg Confirm | All registered Post-Rorschach data will be deleted. "
                                   "Continue? (1000)"});
    EXPECT_TRUE(box->Checked());

    // Two language switches must rebuild the questions rather than add them again, so there are
    // still seven.
    FBin->SetLanguageType(ltNorskBM);
    FBin->SetLanguageType(ltEnglishUS);
    EXPECT_EQ(frame->QuestionCount(), 7) << "each question once after two language switches";

    auto saved = SavedFile();
    const TRoProtocol *protocol = saved->CurrentProtocol();
    ASSERT_EQ(protocol->PRResponseCount(), 7);
    EXPECT_EQ(protocol->GetPRResponse(0)->GetData(DataKey::PostRoQuestion).ToString(), "Liked best");
    EXPECT_EQ(protocol->GetPRResponse(0)->GetData(DataKey::PostRoText).ToString(), "The bat.");
    EXPECT_EQ(protocol->GetPRResponse(6)->GetData(DataKey::PostRoQuestion).ToString(), "Reminded of self");

    // Confirming this time deletes every answer.
    Answer({mrOk});
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(SavedFile()->CurrentProtocol()->PRResponseCount(), 0);
}

TEST_F(MainFormResponses, TheResponseKeysActOnTheScoringPageOnly)
{
    OpenFile([](TZERProgramFile &file) {
        AddResponse(file, TCards::I, rtResponse, Bat)->SetData(DataKey::FreeText, QStringLiteral("A bat."));
    });
    const TCard *card = Form().CurrentProtocol()->GetCard(TCards::I);
    // Sends the key to whichever widget has the focus, as a user's key press would.
    const auto press = [](QKeyCombination key) {
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
    };
    const QKeyCombination newResponseKeys[] = {
        QKeyCombination(Qt::Key_Insert), QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert),
        QKeyCombination(Qt::ShiftModifier | Qt::AltModifier, Qt::Key_Insert)};

    // On the protocol page no response of the card that is not shown is made or
    // deleted, and the keys keep their meaning in the fields.
    Trigger("DataShowProtocolAction");
    // Shift+Insert in the memo pastes this text, which is how "in May" reaches the note below.
    QApplication::clipboard()->setText(" in May");
    auto *note = Control<QPlainTextEdit>("PersonMemo");
    note->setFocus();
    QTest::keyClicks(note, "Referred by GP");
    for (const QKeyCombination key : newResponseKeys)
        press(key);
    Control<TVintrelBox>("GenderSelectBox")->SelectControl(1)->setFocus();
    // Ctrl+Del on a select control of the protocol page must not delete the card's response
    // either.
    press(QKeyCombination(Qt::ControlModifier, Qt::Key_Delete));
    EXPECT_EQ(card->ResponseCount(), 1);
    EXPECT_EQ(note->toPlainText(), "Referred by GP in May");

    // On the scoring page they hold, also while the clinician types.
    ShowScoringPage();
    Frame().FreeMemo()->setFocus();
    // Each of the three Insert variants adds one response even with the focus in a memo, taking
    // the card from 1 to 4.
    for (const QKeyCombination key : newResponseKeys)
        press(key);
    EXPECT_EQ(card->ResponseCount(), 4);
    // With the focus moved off the memo, Ctrl+Del deletes one response and leaves 3.
    Trigger("ScoringScoringsAction");
    press(QKeyCombination(Qt::ControlModifier, Qt::Key_Delete));
    EXPECT_EQ(card->ResponseCount(), 3);
}
