#include "tests/workbench/frames/CardFrameFixture.h"

#include "platform/translator/Translator.h"
#include "kit/controls/Vintrel.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using ZerTest::TCardFrameFixture;
using ZerTest::TFakeProtocol;
using ZerTest::TFakeResponse;

// Seven fields, each ended by "\r\n", one per scoring column from "Loc." on; response I 0 shows
// this as "1|1||W|F|Gd|A|P||", with the last two fields empty.
const QString Scored = "W\r\nF\r\nGd\r\nA\r\nP\r\n\r\n\r\n";
// Localization and contents only: the determinants and the level are missing.
const QString Incomplete = "W\r\n\r\n\r\nA\r\n\r\n\r\n\r\n";

// Card I holds every kind of response, card II none, card III two proper responses and
// card X a comment between two proper responses.
void AddSampleProtocol(TFakeProtocol &protocol)
{
    // Card I's positions run 0 to 5 on grid rows 1 to 6; its proper responses at 0, 2 and 4 take
    // the numbers 1, 2 and 3.
    protocol.Add(TCards::I, {rtResponse, rotNone, "A bat", "The wings", Scored});
    protocol.Add(TCards::I, {rtComment, rotNone, "I don't like it", "", ""});
    protocol.Add(TCards::I, {rtResponse, rotRight, "Two people", "", ""});
    protocol.Add(TCards::I, {rtAdditional, rotNone, "", "Also a mask", ""});
    protocol.Add(TCards::I, {rtResponse, rotUpsideDown, "A crab", "", Incomplete});
    protocol.Add(TCards::I, {rtWithdrawn, rotNone, "Something", "", ""});
    protocol.Add(TCards::III, {rtResponse, rotNone, "Two waiters", "", ""});
    protocol.Add(TCards::III, {rtResponse, rotNone, "A bow", "", ""});
    protocol.Add(TCards::X, {rtResponse, rotNone, "Crabs", "", ""});
    protocol.Add(TCards::X, {rtComment, rotNone, "So many colours", "", ""});
    protocol.Add(TCards::X, {rtResponse, rotNone, "A face", "", ""});
}

// A frame showing the sample protocol from card I on, with the logs emptied.
struct TSampleFixture : TCardFrameFixture
{
    explicit TSampleFixture(TCards card = TCards::I)
    {
        AddSampleProtocol(Protocol);
        // The logs are emptied only after the card is shown, so a test's reports start with its
        // own first step.
        ShowCard(card);
        Protocol.ClearLogs();
    }

    void ClickRow(int row)
    {
        // The click goes to the middle of the row's column-1 cell through the viewport, so the
        // grid's own mouse handling chooses the response.
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->CellRect(1, row).center());
    }
    QString LastReport(const QString &start) const
    {
        const QStringList reports = Protocol.ReportsOf(start);
        // Gives an empty string when no report starts with the text.
        return reports.isEmpty() ? QString() : reports.last();
    }
};

TEST(CardFrame, ACardWithoutResponsesShowsOneEmptyRowAndAsksAboutNoResponse)
{
    TSampleFixture fixture;
    fixture.Frame.SetCurrentResponse(3);
    fixture.Protocol.ClearLogs();
    fixture.ShowCard(TCards::II);
    fixture.Frame.grab(); // the grid draws every cell
    // The title row plus one empty row, although the card has no responses.
    EXPECT_EQ(fixture.Grid()->RowCount(), 2);
    EXPECT_EQ(fixture.RowText(1), "|||||||||");
    EXPECT_TRUE(fixture.Frame.IsVersagen());
    EXPECT_EQ(fixture.Frame.ResponseCount(), 0);
    // Zero is the response number of a card without responses, not a position in it.
    EXPECT_EQ(fixture.Frame.CurrentResponseNo(), 0);
    EXPECT_FALSE(fixture.Grid()->isEnabled());
    EXPECT_FALSE(fixture.Frame.FreeMemo()->isEnabled());
    EXPECT_FALSE(fixture.Frame.InquiryMemo()->isEnabled());
    EXPECT_EQ(fixture.Frame.FreeMemo()->toPlainText(), "");
    EXPECT_EQ(fixture.Frame.InquiryMemo()->toPlainText(), "");
    EXPECT_EQ(fixture.Scoring()->EntryMode(), 0);
    // The reaction time stays open because it is kept per card, not per response.
    EXPECT_TRUE(fixture.Box("ReactionTimeSelectBox")->isEnabled());
    EXPECT_FALSE(fixture.Box("ResponseTypeSelectBox")->isEnabled());
    EXPECT_FALSE(fixture.Box("RotationSelectBox")->isEnabled());
    // new response only: no delete, copy or move
    EXPECT_EQ(fixture.LastReport("UpdateActions"), "UpdateActions +------");
    // No GetResponseType, GetResponseText or GetResponseScoring question is asked for the empty
    // card, and no current response or text is reported.
    EXPECT_EQ(fixture.Protocol.QuestionsOf("GetResponse"), QStringList());
    EXPECT_EQ(fixture.Protocol.ReportsOf("(ResponseTextChanged|SetCurrentResponse)"), QStringList());
    // The card change is the last thing reported.
    EXPECT_EQ(fixture.Protocol.Reported.last(), "CardChange II");
}

// A card comes back at the response that is current on it, the one left there, and
// typing goes on at the end of its text.
TEST(CardFrame, ACardComesBackAtTheResponseLeftOnIt)
{
    TSampleFixture fixture;
    fixture.Frame.SetCurrentResponse(5);
    fixture.ShowCard(TCards::III);
    fixture.Protocol.ClearLogs();
    fixture.ShowCard(TCards::I);
    // On the way back, the frame reads position 4 from the protocol and reports it again while
    // selecting it.
    EXPECT_EQ(fixture.LastReport("SetCurrentResponse"), "SetCurrentResponse I 4");
    EXPECT_EQ(fixture.Grid()->Row(), 5);
    EXPECT_EQ(fixture.Frame.CurrentResponseNo(), 5);
    EXPECT_EQ(fixture.Frame.FreeMemo()->toPlainText(), "A crab");
    // 6 is the length of "A crab", so the cursor stands at the end of the text.
    EXPECT_EQ(fixture.Frame.FreeMemo()->textCursor().position(), 6);
    EXPECT_EQ(fixture.Protocol.Reported.last(), "CardChange I");
    // Showing the card again changes no text or scoring in the protocol.
    EXPECT_EQ(fixture.Protocol.ReportsOf("(ResponseTextChanged|ResponseScoringChanged)"), QStringList());
}

TEST(CardFrame, NextAndPriorResponseRunThroughTheProtocolAndWrapAround)
{
    struct TStep
    {
        // A pointer to a member function, so each step names the move it makes.
        void (TRoCardFrame::*Move)();
        TCards Card;
        int Response; // 0: none selected on a card without responses
    };
    // The walk starts at X 3, the last response of the protocol: Next wraps to I 1, and Prior
    // wraps back. Going back from X 1 stops on IX, a card without responses, with response 0, so
    // an empty card is a stop of its own.
    const TStep steps[] = {
        {&TRoCardFrame::NextResponse, TCards::I, 1},  // from the last of X
        {&TRoCardFrame::PriorResponse, TCards::X, 3}, // and back
        {&TRoCardFrame::PriorResponse, TCards::X, 2},
        {&TRoCardFrame::PriorResponse, TCards::X, 1},
        {&TRoCardFrame::PriorResponse, TCards::IX, 0}, // cards without responses passed through
        {&TRoCardFrame::NextResponse, TCards::X, 1},
    };
    TSampleFixture fixture(TCards::X);
    fixture.Frame.SetCurrentResponse(3);
    for (const TStep &step : steps) {
        (fixture.Frame.*step.Move)();
        EXPECT_EQ(fixture.Frame.CurrentCard(), step.Card) << int(step.Card);
        EXPECT_EQ(fixture.Frame.CurrentResponseNo(), step.Response) << int(step.Card);
    }

    // From the last response of card I, Next stops on the empty card II and then goes on to III 1;
    // two Prior steps lead back through II to response 6 of I.
    fixture.ShowCard(TCards::I);
    fixture.Frame.SetCurrentResponse(6);
    fixture.Frame.NextResponse();
    EXPECT_EQ(fixture.Frame.CurrentCard(), TCards::II);
    EXPECT_TRUE(fixture.Frame.IsVersagen());
    fixture.Frame.NextResponse();
    EXPECT_EQ(fixture.Frame.CurrentCard(), TCards::III);
    EXPECT_EQ(fixture.Frame.CurrentResponseNo(), 1);
    fixture.Frame.PriorResponse();
    fixture.Frame.PriorResponse();
    EXPECT_EQ(fixture.Frame.CurrentCard(), TCards::I);
    EXPECT_EQ(fixture.Frame.CurrentResponseNo(), 6);
}

TEST(CardFrame, AnAdditionalResponseClosesTheFreeMemoAndTakesTheInquiry)
{
    TSampleFixture fixture;
    fixture.Frame.FreeMemo()->setFocus();
    fixture.Frame.SetCurrentResponse(4);
    // Choosing position 3, an additional response, closes the free memo even though it held the
    // focus; the focus moves on to the inquiry memo.
    EXPECT_FALSE(fixture.Frame.FreeMemo()->isEnabled());
    EXPECT_EQ(fixture.Frame.FreeMemo()->toPlainText(), "");
    EXPECT_EQ(fixture.Frame.FreeMemo()->palette().color(QPalette::Base),
              QApplication::palette().color(QPalette::Window));
    EXPECT_EQ(fixture.Frame.InquiryMemo()->toPlainText(), "Also a mask");
    EXPECT_TRUE(fixture.Frame.InquiryMemo()->hasFocus());
    EXPECT_EQ(fixture.Box("ResponseTypeSelectBox")->ItemIndex(), 2);
    EXPECT_EQ(fixture.Protocol.ReportsOf("ResponseTextChanged"), QStringList());
    // the scoring frame offers free scoring only
    EXPECT_EQ(fixture.Scoring()->EntryMode(), 1);

    // A comment opens the free memo again and gives back its normal base colour.
    fixture.Frame.SetCurrentResponse(2);
    EXPECT_TRUE(fixture.Frame.FreeMemo()->isEnabled());
    EXPECT_EQ(fixture.Frame.FreeMemo()->toPlainText(), "I don't like it");
    EXPECT_EQ(fixture.Frame.FreeMemo()->palette().color(QPalette::Base),
              QApplication::palette().color(QPalette::Base));
}

TEST(CardFrame, AnUnscoredResponseShowsTheDefaultAndReportsOnlyAClick)
{
    TSampleFixture fixture;
    fixture.Frame.SetCurrentResponse(3);
    // Row 3 is "Two people", the second proper response, rotated right; with no scoring stored, it
    // shows ">" and the default "F" in the determinants column.
    EXPECT_EQ(fixture.RowText(3), "3|2|>||F|||||");
    EXPECT_TRUE(fixture.Scoring()->IsScoreChecked("F"));
    EXPECT_EQ(fixture.Scoring()->Rotation(), rotRight);
    // The default is only shown; nothing is reported until the user clicks.
    EXPECT_EQ(fixture.Protocol.ReportsOf("ResponseScoringChanged"), QStringList());

    // The click stores D in the first field and, with it, writes out the default F in the second.
    QTest::mouseClick(fixture.Scoring()->FindScore("D"), Qt::LeftButton);
    EXPECT_EQ(fixture.Protocol.ReportsOf("ResponseScoringChanged"),
              QStringList({"ResponseScoringChanged I 2 D/F//////"}));
    EXPECT_EQ(fixture.Protocol.Response(TCards::I, 2).Scoring, "D\r\nF\r\n\r\n\r\n\r\n\r\n\r\n");
    EXPECT_EQ(fixture.RowText(3), "3|2|>|D|F|||||");

    // a stored scoring is shown as it is, and showing it reports nothing
    fixture.Frame.SetCurrentResponse(1);
    EXPECT_EQ(fixture.RowText(1), "1|1||W|F|Gd|A|P||");
    EXPECT_TRUE(fixture.Scoring()->IsScoreChecked("Gd"));
    // Still only the report from the click.
    EXPECT_EQ(fixture.Protocol.ReportsOf("ResponseScoringChanged").size(), 1);
}

TEST(CardFrame, AScoringClickReportsForTheCardAndResponseShown)
{
    // On card X, response 3 is position 2, "A face".
    TSampleFixture fixture(TCards::X);
    fixture.Frame.SetCurrentResponse(3);
    QTest::mouseClick(fixture.Scoring()->FindScore("W"), Qt::LeftButton);
    QTest::mouseClick(fixture.Scoring()->FindScore("M"), Qt::LeftButton);
    // Each click reports the full scoring of the shown response; in the second report, M has taken
    // the place of the default F.
    EXPECT_EQ(fixture.Protocol.ReportsOf("ResponseScoringChanged"),
              QStringList({"ResponseScoringChanged X 2 W/F//////", "ResponseScoringChanged X 2 W/M//////"}));
    // The card's first response keeps its empty scoring, so the clicks went to the shown response
    // and not to position 0.
    EXPECT_EQ(fixture.Protocol.Response(TCards::X, 0).Scoring, "");
}

// Reported only when the sentence form differs from the stored text, so that moving the
// focus through a protocol never marks the file modified by itself.
TEST(CardFrame, LeavingAResponseMemoWritesItsTextAsASentence)
{
    struct TCase
    {
        const char *Stored;
        const char *Reported; // nothing when null
    };
    // Runs of blanks shrink to one and a final stop is added. A text that already ends in "?",
    // ")", "]", "!" or "." counts as finished, and an empty text stays as it is.
    const TCase cases[] = {
        {"a  bat", "a bat."},
        {"two  wings\r\nand a head", "two wings\r\nand a head."},
        {"Is it a bat?", nullptr},
        {"A bat (turns the card)", nullptr},
        {"A bat [?]", nullptr},
        {"A bat!", nullptr},
        {"A bat.", nullptr},
        {"", nullptr},
    };
    for (const TCase &c : cases) {
        TCardFrameFixture fixture;
        // Only the free text is set, so every expected line ends in "|" with an empty inquiry.
        fixture.Protocol.Add(TCards::I, {rtResponse, rotNone, QString::fromUtf8(c.Stored), "", ""});
        fixture.ShowCard(TCards::I);
        // The free memo takes the focus before the logs are emptied, so the reports compared come
        // only from leaving it for the inquiry memo.
        fixture.Frame.FreeMemo()->setFocus();
        fixture.Protocol.ClearLogs();
        fixture.Frame.InquiryMemo()->setFocus();
        const QStringList expected =
            c.Reported ? QStringList({"ResponseTextChanged I 0 " + QString::fromUtf8(c.Reported) + "|"}) : QStringList();
        EXPECT_EQ(fixture.Protocol.ReportsOf("ResponseTextChanged"), expected) << c.Stored;
    }
}

// The memo made a sentence keeps its cursor where the user's typing goes on: behind the
// final stop when it stood at the end, else before the same word.
TEST(CardFrame, AMemoMadeASentenceKeepsTheCursorWhereTypingGoesOn)
{
    struct TCase
    {
        const char *Typed;
        int Cursor;
        const char *Sentence;
        int Kept;
    };
    // The cursor keeps its place among the words. In "a  bat  flying", position 8 stands before
    // "f", and once both double blanks shrink, "flying" starts at 6. Position 3, before "b", loses
    // one blank and becomes 2. Position 7, between two blanks, lands at 6. Position 6, the end of
    // "a  bat", becomes the end of "a bat." behind the stop.
    const TCase cases[] = {
        {"a  bat", 6, "a bat.", 6},
        {"a  bat  flying", 8, "a bat flying.", 6}, // before "flying"
        {"a  bat  flying", 3, "a bat flying.", 2}, // before "bat"
        {"a  bat  flying", 7, "a bat flying.", 6}, // between the blanks
        {"  a bat", 0, "a bat.", 0},
    };
    for (const TCase &c : cases) {
        TCardFrameFixture fixture;
        fixture.Protocol.Add(TCards::I, {rtResponse, rotNone, "", "", ""});
        fixture.ShowCard(TCards::I);
        QPlainTextEdit *memo = fixture.Frame.FreeMemo();
        memo->setFocus();
        // The text is typed key by key, as a user would, and the cursor is placed only afterwards.
        QTest::keyClicks(memo, c.Typed);
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(c.Cursor);
        memo->setTextCursor(cursor);
        // Moving the focus to the inquiry memo is what turns the free memo into a sentence.
        fixture.Frame.InquiryMemo()->setFocus();
        EXPECT_EQ(memo->toPlainText(), c.Sentence) << c.Typed;
        EXPECT_EQ(memo->textCursor().position(), c.Kept) << c.Typed << " at " << c.Cursor;
    }
}

TEST(CardFrame, TypingReportsBothWholeTextsOfTheResponse)
{
    TSampleFixture fixture;
    // Response 1 has "A bat" as free text and "The wings" as inquiry, and the free memo has the
    // focus.
    fixture.Frame.SetCurrentResponse(1);
    // leaving the free memo, which had the focus, ends its sentence
    fixture.Frame.InquiryMemo()->setFocus();
    EXPECT_EQ(fixture.Protocol.ReportsOf("ResponseTextChanged"),
              QStringList({"ResponseTextChanged I 0 A bat.|The wings"}));
    fixture.Frame.InquiryMemo()->moveCursor(QTextCursor::End);
    // The memo's line break is reported as "\r\n".
    QTest::keyClick(fixture.Frame.InquiryMemo(), Qt::Key_Return);
    QTest::keyClicks(fixture.Frame.InquiryMemo(), "ok");
    EXPECT_EQ(fixture.LastReport("ResponseTextChanged"), "ResponseTextChanged I 0 A bat.|The wings\r\nok");
    // Four reports: one for leaving the free memo, then one per key (Return, "o" and "k"), each
    // with both texts whole.
    EXPECT_EQ(fixture.Protocol.ReportsOf("ResponseTextChanged").size(), 4);
    // Moving the focus to the grid ends the inquiry memo's sentence as well.
    fixture.Grid()->setFocus();
    EXPECT_EQ(fixture.LastReport("ResponseTextChanged"), "ResponseTextChanged I 0 A bat.|The wings\r\nok.");
}

TEST(CardFrame, InsertedTextsStartASentenceOrContinueOne)
{
    struct TCase
    {
        const char *Text;
        int Cursor; // -1: at the end
        const char *Insert;
        const char *Format;
        const char *Result;
    };
    // An insert that starts a text or follows a finished sentence gets a capital, a final stop and
    // a blank behind it; one inside a sentence is lowered ("ASK" becomes "ask") and gets no stop.
    // A blank is put before it unless one is already there or it starts the text, even after a
    // line break. "..." does not count as a finished sentence, and with an empty insert, "[?]"
    // goes in as written.
    const TCase cases[] = {
        {"", 0, "ask about the colour", "[-%s]", "[-Ask about the colour.] "},
        {"The bat is ", -1, "ASK about the colour", "[-%s]", "The bat is [-ask about the colour]"},
        {"The bat is  here", 11, "points", "(%s)", "The bat is (points) here"},
        {"It is a bat.", -1, "laughs", "(%s)", "It is a bat. (Laughs.) "},
        {"It is a bat.\r\n", -1, "laughs", "(%s)", "It is a bat.\r\n (Laughs.) "},
        {"It is a bat!", 0, "turns", "(%s)", "(Turns.) It is a bat!"},
        {"A bat...", -1, "pause", "(%s)", "A bat... (pause)"},
        {"Wings", -1, "", "[?]", "Wings [?]"},
    };
    for (const TCase &c : cases) {
        TCardFrameFixture fixture;
        fixture.Protocol.Add(TCards::I, {rtResponse, rotNone, "", QString::fromUtf8(c.Text), ""});
        fixture.ShowCard(TCards::I);
        QPlainTextEdit *memo = fixture.Frame.InquiryMemo();
        memo->setFocus();
        QTextCursor cursor = memo->textCursor();
        // -1 in the table means the end of the text.
        cursor.setPosition(c.Cursor < 0 ? int(memo->toPlainText().size()) : c.Cursor);
        memo->setTextCursor(cursor);
        fixture.Frame.InsertFormattedText(c.Insert, c.Format);
        EXPECT_EQ(fixture.Protocol.Response(TCards::I, 0).InquiryText, QString::fromUtf8(c.Result)) << c.Text;
        // The cursor ends behind the inserted text, as far from the end as the text that followed
        // it. In "The bat is  here" with the cursor at 11, the 5 characters " here" follow, so the
        // cursor stands 5 before the end of the 24-character result, right after "(points)".
        EXPECT_EQ(memo->textCursor().position(), memo->toPlainText().size() - (c.Cursor < 0 ? 0 : QString(c.Text).size() - c.Cursor))
            << c.Text;
    }
}

TEST(CardFrame, NothingIsInsertedWithoutAFocusedResponseMemoOrOnAnEmptyCard)
{
    TSampleFixture fixture;
    fixture.Frame.SetCurrentResponse(1);
    // With the grid focused, no memo can take the text.
    fixture.Grid()->setFocus();
    fixture.Protocol.ClearLogs();
    fixture.Frame.InsertFormattedText("x", "[-%s]");
    // Card II has no responses, so its memo stays closed and cannot take the focus.
    fixture.ShowCard(TCards::II);
    fixture.Frame.FreeMemo()->setFocus();
    fixture.Frame.InsertFormattedText("x", "[-%s]");
    // Neither insertion reaches the protocol.
    EXPECT_EQ(fixture.Protocol.ReportsOf("ResponseTextChanged"), QStringList());
}

// As after a dialog: the window system has not made the frame's window active again, so
// no widget has the application's focus, but the memo still has its window's.
TEST(CardFrame, TheTextGoesIntoTheFocusedMemoOfAWindowThatIsNotActive)
{
    TCardFrameFixture fixture;
    fixture.Protocol.Add(TCards::I, {rtResponse, rotNone, "", "A bat", ""});
    fixture.ShowCard(TCards::I);
    QPlainTextEdit *memo = fixture.Frame.InquiryMemo();
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    QWidget elsewhere;
    elsewhere.show();
    // Another window becomes the active one, which takes the application's focus away from the
    // memo.
    QApplication::setActiveWindow(&elsewhere);
    ASSERT_FALSE(memo->hasFocus());
    // FocusedTextMemo still finds the memo through the focus that its own window keeps.
    EXPECT_EQ(fixture.Frame.FocusedTextMemo(), memo);
    fixture.Frame.InsertFormattedText("Laughs", "(%s)");
    // The insert follows "A bat" inside a sentence, so it is lowered and gets a blank before it.
    EXPECT_EQ(fixture.Protocol.Response(TCards::I, 0).InquiryText, "A bat (laughs)");
}

TEST(CardFrame, RotationsShowTheirMarkAndCtrlRTogglesUpsideDown)
{
    TSampleFixture fixture;
    // Column 2 holds the rotation mark: ">" for the right rotation in row 3 and "V" for upside
    // down in row 5.
    EXPECT_EQ(fixture.Grid()->Cell(2, 3), ">");
    EXPECT_EQ(fixture.Grid()->Cell(2, 5), "V");
    fixture.Frame.SetCurrentResponse(5);
    // The box's indices sit one below the rotation values, so no rotation shows as -1.
    EXPECT_EQ(fixture.Box("RotationSelectBox")->ItemIndex(), rotUpsideDown - 1);
    // Ctrl+R goes to the frame's window, as a key press from the keyboard would, rather than to a
    // single widget.
    QTest::keyClick(fixture.Frame.windowHandle(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(fixture.Grid()->Cell(2, 5), "");
    EXPECT_EQ(fixture.Box("RotationSelectBox")->ItemIndex(), -1);
    QTest::keyClick(fixture.Frame.windowHandle(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(fixture.Grid()->Cell(2, 5), "V");
    // For position 4, the two presses report the cleared value and then the upside-down value
    // again.
    EXPECT_EQ(fixture.Protocol.ReportsOf("RotationChanged"),
              QStringList({"RotationChanged I 4 0", "RotationChanged I 4 3"}));
    // Toggling does not move the current response.
    EXPECT_EQ(fixture.Frame.CurrentResponseNo(), 5);

    // another rotation is turned upside down
    fixture.Frame.SetCurrentResponse(3);
    // A right rotation is not cleared but turned upside down, with the same value reported for
    // upside down above.
    QTest::keyClick(fixture.Frame.windowHandle(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(fixture.LastReport("RotationChanged"), "RotationChanged I 2 3");
    EXPECT_EQ(fixture.Grid()->Cell(2, 3), "V");

    // nothing to turn on a card without responses
    fixture.ShowCard(TCards::II);
    fixture.Protocol.ClearLogs();
    // A card without responses has nothing to turn, so nothing is reported.
    QTest::keyClick(fixture.Frame.windowHandle(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(fixture.Protocol.ReportsOf("RotationChanged"), QStringList());
}

TEST(CardFrame, TheMoveActionsFollowTheCurrentResponseAndItsProperNumber)
{
    struct TCase
    {
        TCards Card;
        int Row;
        const char *Actions; // new, delete, up, scoring up, down, scoring down, copy
    };
    // Moving up or down stops only at the card's first and last rows, while a scoring moves only
    // between proper responses. A comment or a withdrawn response has no scoring to move, and the
    // last proper response cannot move its scoring down, even with a withdrawn response below it.
    const TCase cases[] = {
        {TCards::I, 1, "++--+++"}, // first: nothing above
        {TCards::I, 2, "+++-+-+"}, // a comment moves, its scoring does not
        {TCards::I, 3, "+++++++"},
        {TCards::I, 5, "+++++-+"}, // the last proper response: no proper one below
        {TCards::I, 6, "+++---+"}, // withdrawn, last
        {TCards::III, 1, "++--+++"},
        {TCards::III, 2, "++++--+"},
        {TCards::X, 1, "++--+++"},
        {TCards::X, 3, "++++--+"},
    };
    TSampleFixture fixture;
    for (const TCase &c : cases) {
        // The card is shown only when it changes, so the rows of one card are clicked one after
        // another without another card change.
        if (fixture.Frame.CurrentCard() != c.Card)
            fixture.ShowCard(c.Card);
        fixture.Protocol.ClearLogs();
        fixture.ClickRow(c.Row);
        // The click reports the row's position, which is one less than the row.
        EXPECT_EQ(fixture.LastReport("SetCurrentResponse"), QStringLiteral("SetCurrentResponse %1 %2").arg(CardToStr(c.Card)).arg(c.Row - 1));
        EXPECT_EQ(fixture.LastReport("UpdateActions"), QStringLiteral("UpdateActions ") + c.Actions)
            << int(c.Card) << " " << c.Row;
    }

    // A card with a single response can move neither the response nor its scoring.
    TCardFrameFixture single;
    single.Protocol.Add(TCards::IV, {rtResponse, rotNone, "", "", ""});
    single.ShowCard(TCards::IV);
    EXPECT_EQ(single.Protocol.ReportsOf("UpdateActions").last(), "UpdateActions ++----+");
}

TEST(CardFrame, TheGridKeysMoveTheCurrentResponse)
{
    TSampleFixture fixture;
    fixture.Frame.SetState(cpsScoring);
    fixture.Grid()->setFocus();
    // Two Down presses from response 1 reach response 3, and each press is reported with its
    // position.
    QTest::keyClick(fixture.Grid(), Qt::Key_Down);
    QTest::keyClick(fixture.Grid(), Qt::Key_Down);
    EXPECT_EQ(fixture.Frame.CurrentResponseNo(), 3);
    QTest::keyClick(fixture.Grid(), Qt::Key_End);
    EXPECT_EQ(fixture.Frame.CurrentResponseNo(), 6);
    // The last row is already current, so this press reports nothing.
    QTest::keyClick(fixture.Grid(), Qt::Key_Down); // no row below: nothing happens
    QTest::keyClick(fixture.Grid(), Qt::Key_Home);
    EXPECT_EQ(fixture.Frame.CurrentResponseNo(), 1);
    // Positions 1 and 2 come from the Down presses, 5 from End and 0 from Home, with nothing from
    // the Down at the end.
    EXPECT_EQ(fixture.Protocol.ReportsOf("SetCurrentResponse"),
              QStringList({"SetCurrentResponse I 1", "SetCurrentResponse I 2", "SetCurrentResponse I 5",
                           "SetCurrentResponse I 0"}));
    // The keys leave the focus in the grid.
    EXPECT_TRUE(fixture.Grid()->hasFocus());
}

TEST(CardFrame, CellsArePaintedByTheKindOfTheirResponseAndIncompleteCellsInRed)
{
    TSampleFixture fixture;
    fixture.Frame.SetState(cpsScoring);
    fixture.Frame.SetCurrentResponse(3);
    // The grid is painted once into an image, and every case reads from that one picture.
    const QImage image = fixture.Grid()->grab().toImage();
    // A point of the cell's background that no text reaches.
    const auto background = [&](int col, int row) {
        const QRect rect = fixture.Grid()->CellRect(col, row);
        return QColor(image.pixel(rect.right() - 1, rect.bottom() - 1));
    };
    const QColor window = QApplication::palette().color(QPalette::Base);
    const QColor sky(0xA6, 0xCA, 0xF0);
    const QColor red(Qt::red);
    struct TCase
    {
        int Col;
        int Row;
        QColor Color;
    };
    const TCase cases[] = {
        {4, 1, window},                                             // scored and complete
        {7, 5, window},                                             // populars are not needed
        {4, 5, red},         {5, 5, red},                           // determinants and level missing
        {1, 5, window},                                             // marker and rotation never incomplete
        {4, 2, sky},         {4, 4, sky},  {4, 6, sky},             // comment, additional, withdrawn
        {3, 3, red},         {5, 3, red},  {6, 3, red},             // the current row's missing codes
        {4, 3, QApplication::palette().color(QPalette::Highlight)}, // the default F in the current row
    };
    // Colours are compared by name, "#rrggbb", so only the red, green and blue parts count.
    for (const TCase &c : cases)
        EXPECT_EQ(background(c.Col, c.Row).name(), c.Color.name()) << c.Col << ", " << c.Row;
}

TEST(CardFrame, TheMarkerColumnShowsThePicturesOfCommentAdditionalAndWithdrawn)
{
    TSampleFixture fixture;
    // Position 1, the comment, is current, so its marker is drawn inverted.
    fixture.Frame.SetCurrentResponse(2);
    const QImage image = fixture.Grid()->grab().toImage();
    // The picture's corner is 2 to the right of and 6 below the cell's.
    const auto pixel = [&](int row, int x, int y) {
        const QPoint corner = fixture.Grid()->CellRect(1, row).topLeft() + QPoint(2, 6);
        return QColor(image.pixel(corner + QPoint(x, y))).name();
    };
    EXPECT_EQ(fixture.Grid()->Cell(1, 2), "!");
    EXPECT_EQ(pixel(2, 4, 2), QColor(0xFF, 0xFF, 0x7F).name()); // navy, inverted in the current row
    EXPECT_EQ(pixel(4, 4, 2), QColor(0, 0x80, 0).name());        // green plus
    EXPECT_EQ(pixel(6, 1, 4), QColor(0x80, 0, 0).name());        // maroon division sign
    // A proper response shows its running number rather than a picture.
    EXPECT_EQ(fixture.Grid()->Cell(1, 5), "3");                   // a proper response's number
}

TEST(CardFrame, AResponseNumberOutsideTheCardRaises)
{
    TSampleFixture fixture;
    for (int n : {0, 7, -1}) {
        try {
            fixture.Frame.SetCurrentResponse(n);
            ADD_FAILURE() << n;
        } catch (const Exception &error) {
            // The message carries the number given and ends in the function's name, with "\r\n"
            // breaks.
            EXPECT_EQ(error.Message(),
                      QStringLiteral("Response number out of range (%1)\r\nFunc: SetCurrentResponse\r\n").arg(n));
        }
    }
    fixture.ShowCard(TCards::II);
    // On an empty card even 1 lies outside.
    EXPECT_THROW(fixture.Frame.SetCurrentResponse(1), Exception);
}

TEST(CardFrame, TheBoxesReportTheUsersChoiceAndRefreshTheCard)
{
    TSampleFixture fixture;
    fixture.Frame.SetCurrentResponse(3);
    // Choosing the type box's second item reports position 2 with item state 2.
    QTest::mouseClick(fixture.Box("ResponseTypeSelectBox")->SelectControl(1), Qt::LeftButton);
    EXPECT_EQ(fixture.Protocol.ReportsOf("ResponseTypeChanged"), QStringList({"ResponseTypeChanged I 2 2"}));
    // As a comment, marked "!", the row shows no scoring at all, not even the default F.
    EXPECT_EQ(fixture.RowText(3), "3|!|>|||||||");
    // Response 5 drops from the third proper number to the second, since one proper response fewer
    // stands before it.
    EXPECT_EQ(fixture.Grid()->Cell(1, 5), "2"); // the proper numbers follow
    QTest::mouseClick(fixture.Box("ResponseTypeSelectBox")->SelectControl(2), Qt::LeftButton);
    // The third item closes the free memo and marks the row with "+".
    EXPECT_FALSE(fixture.Frame.FreeMemo()->isEnabled());
    EXPECT_EQ(fixture.Grid()->Cell(1, 3), "+");

    // The first rotation item reports 1 and shows "<"; a second click on the same item clears it
    // and reports 0.
    QTest::mouseClick(fixture.Box("RotationSelectBox")->SelectControl(0), Qt::LeftButton);
    EXPECT_EQ(fixture.LastReport("RotationChanged"), "RotationChanged I 2 1");
    EXPECT_EQ(fixture.Grid()->Cell(2, 3), "<");
    QTest::mouseClick(fixture.Box("RotationSelectBox")->SelectControl(0), Qt::LeftButton); // cleared again
    EXPECT_EQ(fixture.LastReport("RotationChanged"), "RotationChanged I 2 0");

    // The reaction-time choice is reported for the card, with the current position beside it.
    QTest::mouseClick(fixture.Box("ReactionTimeSelectBox")->SelectControl(3), Qt::LeftButton);
    EXPECT_EQ(fixture.LastReport("ReactionTimeChanged"), "ReactionTimeChanged I 2 3");
    fixture.ShowCard(TCards::II);
    EXPECT_EQ(fixture.Box("ReactionTimeSelectBox")->ItemIndex(), 0);
    QTest::mouseClick(fixture.Box("ReactionTimeSelectBox")->SelectControl(1), Qt::LeftButton);
    // Card II has no responses, so the position in the report is the protocol's -1.
    EXPECT_EQ(fixture.LastReport("ReactionTimeChanged"), "ReactionTimeChanged II -1 1");
    fixture.ShowCard(TCards::I);
    EXPECT_EQ(fixture.Box("ReactionTimeSelectBox")->ItemIndex(), 3);
}

TEST(CardFrame, NotesStartALineForTheResponseOrTheCard)
{
    TSampleFixture fixture(TCards::III);
    // A card note starts a line with the card's name and leaves the cursor behind "III: ", at 5;
    // it also switches to the note view and puts the focus in the note.
    fixture.Frame.AddCardNote();
    EXPECT_EQ(fixture.Frame.NoteMemo()->toPlainText(), "III: \n");
    EXPECT_EQ(fixture.Frame.NoteMemo()->textCursor().position(), 5);
    EXPECT_EQ(fixture.Frame.State(), cpsNote);
    EXPECT_TRUE(fixture.Frame.NoteMemo()->hasFocus());
    QTest::keyClicks(fixture.Frame.NoteMemo(), "restless");
    fixture.Frame.SetCurrentResponse(2);
    // A response note names the card and the response number, and the whole note is reported with
    // "\r\n" line ends.
    fixture.Frame.AddResponseNote();
    EXPECT_EQ(fixture.Frame.NoteMemo()->toPlainText(), "III: restless\nIII, 2: \n");
    EXPECT_EQ(fixture.Protocol.Note, "III: restless\r\nIII, 2: \r\n");
    fixture.ShowCard(TCards::II);
    // On a card without responses, the header names the card followed by "Versagen".
    fixture.Frame.AddResponseNote();
    EXPECT_EQ(fixture.Frame.NoteMemo()->toPlainText(), "III: restless\nIII, 2: \nII, Versagen: \n");
    // The cursor stands at the end of the new header, before its line break.
    EXPECT_EQ(fixture.Frame.NoteMemo()->textCursor().position(), fixture.Frame.NoteMemo()->toPlainText().size() - 1);

    // An empty line that the user left at the end goes before the next header.
    QTest::keyClicks(fixture.Frame.NoteMemo(), "no answer");
    QTest::keyClick(fixture.Frame.NoteMemo(), Qt::Key_Return);
    EXPECT_EQ(fixture.Frame.NoteMemo()->toPlainText(), "III: restless\nIII, 2: \nII, Versagen: no answer\n\n");
    // The blank last line is taken by the new header, so no empty line remains between "no answer"
    // and "II: ".
    fixture.Frame.AddCardNote();
    EXPECT_EQ(fixture.Frame.NoteMemo()->toPlainText(), "III: restless\nIII, 2: \nII, Versagen: no answer\nII: \n");
    EXPECT_EQ(fixture.Protocol.Note, "III: restless\r\nIII, 2: \r\nII, Versagen: no answer\r\nII: \r\n");
    // A note without a line break at its end keeps its last line.
    fixture.Frame.NoteMemo()->setPlainText("seen at once");
    // A note that does not end in a line break gets one before the header, and its last line
    // stays.
    fixture.Frame.AddCardNote();
    EXPECT_EQ(fixture.Frame.NoteMemo()->toPlainText(), "seen at once\nII: \n");
}

TEST(CardFrame, TheStatesShowTheTextsTheScoringColumnsOrTheNote)
{
    TSampleFixture fixture;
    const auto visible = [&](const char *name) { return fixture.Frame.findChild<QWidget *>(name)->isVisible(); };
    EXPECT_TRUE(visible("ResponsePanel"));
    EXPECT_FALSE(visible("NotePanel"));
    // In the responses view the grid has room for only three columns, 62 pixels wide.
    EXPECT_EQ(fixture.Grid()->width(), 62); // number, marker and rotation
    EXPECT_TRUE(fixture.Frame.FreeMemo()->hasFocus());

    fixture.Frame.SetState(cpsScoring);
    EXPECT_FALSE(visible("CoverPanel"));
    // In the scoring view the grid fills the grid panel except for 3 pixels, and the free memo is
    // closed.
    EXPECT_EQ(fixture.Grid()->width(), fixture.Frame.findChild<QWidget *>("GridPanel")->width() - 3);
    EXPECT_FALSE(fixture.Frame.FreeMemo()->isEnabled());

    fixture.Frame.SetState(cpsNote);
    EXPECT_TRUE(visible("NotePanel"));
    EXPECT_FALSE(visible("ResponsePanel"));
    EXPECT_TRUE(fixture.Frame.NoteMemo()->hasFocus());

    // more rows than fit: room for the scroll bar
    fixture.Protocol.Add(TCards::I, {rtResponse, rotNone, "", "", ""});
    // RefreshCard rereads the card, which Add changed without telling the frame; the grid then
    // widens by 16 pixels.
    fixture.Frame.RefreshCard();
    EXPECT_EQ(fixture.Grid()->width(), 62 + 16);

    fixture.Frame.SetState(cpsResponses);
    // Back in the responses view, both memos are open again.
    EXPECT_TRUE(fixture.Frame.FreeMemo()->isEnabled());
    EXPECT_TRUE(fixture.Frame.InquiryMemo()->isEnabled());
}

TEST(CardFrame, TitlesCaptionsAndHintsFollowTheLanguage)
{
    TSampleFixture fixture;
    EXPECT_EQ(fixture.RowText(0), "No|R|Rot|Loc.|Determinants|Org.lev.|Contents|Pop.|Affect|Cogn.dev.");
    fixture.Frame.SetCurrentResponse(5);
    EXPECT_EQ(fixture.Box("RotationSelectBox")->Text(), "Upside down");
    const QString norsk = QString::fromUtf8("Norsk (Bokmål)");
    // The texts and the frame's translator are switched separately, and the column titles are
    // retranslated by an explicit call.
    fixture.Texts.Rorschach().SetLanguageType(ltNorskBM);
    fixture.Frame.Translator()->SetLanguage(norsk);
    fixture.Frame.TranslateColumnTitles();
    EXPECT_EQ(fixture.RowText(0), QString::fromUtf8("Nr|R|Rot|Lok.|Determinanter|Org.niv.|Innhold|Pop.|Affekt|Kogn.avv."));
    EXPECT_EQ(fixture.Box("ReactionTimeSelectBox")->Caption(), "Reaksjonstid");
    EXPECT_EQ(fixture.Box("ResponseTypeSelectBox")->SelectControl(2)->Caption(), "Tillegg");
    EXPECT_EQ(fixture.Box("RotationSelectBox")->Text(), "Opp ned"); // the choice is kept
    EXPECT_EQ(fixture.Frame.findChild<QLabel *>("InquiryLabel")->text(), QString::fromUtf8("Utspørring"));
    try {
        // The range error is raised in the new language too.
        fixture.Frame.SetCurrentResponse(9);
        ADD_FAILURE();
    } catch (const Exception &error) {
        EXPECT_TRUE(error.Message().startsWith(QString::fromUtf8("Svarnummer utenfor gyldig område (9)")));
    }
    // the response type's first item keeps its green hook
    EXPECT_EQ(fixture.Box("ResponseTypeSelectBox")->SelectControl(0)->ImageType(), itHookGreen);
    EXPECT_EQ(fixture.Box("ResponseTypeSelectBox")->SelectControl(1)->ImageType(), itHookBlue);
}

TEST(CardFrame, WithoutADataSourceEveryCardIsEmpty)
{
    ZerTest::TRorschachTextsScope texts;
    // The frame never gets a data source.
    TZERv20CardFrame frame;
    ZerTest::ShowActive(frame);
    // Card V then counts as empty, with response 0.
    frame.SetCurrentCard(TCards::V);
    EXPECT_TRUE(frame.IsVersagen());
    EXPECT_EQ(frame.CurrentResponseNo(), 0);
    // The note header is still made from the card, as for any empty card.
    frame.AddResponseNote();
    EXPECT_EQ(frame.NoteMemo()->toPlainText(), "V, Versagen: \n");
}

TEST(CardFrame, CardOTurnsTheEntryOffUntilACardIsChosen)
{
    TSampleFixture fixture;
    // The free memo has the focus when card O is chosen.
    fixture.Frame.FreeMemo()->setFocus();
    fixture.ShowCard(TCards::O);
    // Card O turns InsertCardNoState off and, although the free memo had the focus, reports no
    // text change.
    EXPECT_EQ(fixture.Protocol.ReportsOf("InsertCardNoState"), QStringList({"InsertCardNoState 0"}));
    EXPECT_EQ(fixture.Protocol.ReportsOf("ResponseTextChanged"), QStringList());
    EXPECT_FALSE(fixture.Grid()->isEnabled());
    EXPECT_FALSE(fixture.Box("ReactionTimeSelectBox")->isEnabled());
    EXPECT_FALSE(fixture.Scoring()->isEnabled());
    // A refresh on card O closes the whole frame and reports every command as disabled.
    fixture.Frame.RefreshCard();
    EXPECT_FALSE(fixture.Frame.isEnabled());
    EXPECT_EQ(fixture.LastReport("UpdateActions"), "UpdateActions -------");
    // Choosing card X opens the frame again, turns InsertCardNoState back on and selects the first
    // response.
    fixture.ShowCard(TCards::X);
    EXPECT_TRUE(fixture.Frame.isEnabled());
    EXPECT_TRUE(fixture.Grid()->isEnabled());
    EXPECT_TRUE(fixture.Scoring()->isEnabled());
    EXPECT_EQ(fixture.LastReport("InsertCardNoState"), "InsertCardNoState 1");
    EXPECT_EQ(fixture.Frame.CurrentResponseNo(), 1);
}

} // namespace
