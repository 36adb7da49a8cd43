/*
 * Tests the post-Rorschach question frame. A fixture adds numbered questions, keeps one stored
 * card set and answer per question, and counts the frame's data requests and change reports.
 * OnGetData answers from the stored lists indexed by the current question, so the tests can tell
 * when the frame loads an answer. Card n maps to bit n-1 of the card set, and Down and Bold read
 * the buttons back as ten-character strings. The texts scope supplies the translators behind the
 * out-of-range message and the tooltips.
 */
#include "workbench/frames/PostRorschach.h"

#include "platform/translator/Translator.h"
#include "tests/workbench/frames/FramesTestSupport.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

const char *const CardButtonNames[] = {"FIButton",  "FIIButton",  "FIIIButton", "FIVButton",  "FVButton",
                                       "FVIButton", "FVIIButton", "FVIIIButton", "FIXButton", "FXButton"};

// A frame on screen with stored answers per question; it counts what the frame reports.
struct TPostRorschachFixture
{
    // Texts is declared before Frame, so its translators are installed before the frame is built
    // and removed only after the frame is destroyed.
    ZerTest::TRorschachTextsScope Texts;
    TPostRorschachFrame Frame;
    QList<int> StoredCards;
    QStringList StoredTexts;
    int DataRequests = 0;
    int CardsChanges = 0;
    int TextChanges = 0;

    explicit TPostRorschachFixture(int questions)
    {
        for (int n = 1; n <= questions; ++n) {
            Frame.AddQuestion(QStringLiteral("Question %1").arg(n));
            StoredCards << 0;
            StoredTexts << QString();
        }
        // The callback indexes by CurrentQuestion() - 1, so it expects to be called only while a
        // question numbered 1 or higher is shown.
        Frame.OnGetData = [this](int &cards, QString &text) {
            ++DataRequests;
            cards = StoredCards[Frame.CurrentQuestion() - 1];
            text = StoredTexts[Frame.CurrentQuestion() - 1];
        };
        Frame.OnCardsChange = [this](QObject *sender) {
            EXPECT_EQ(sender, &Frame);
            ++CardsChanges;
        };
        Frame.OnTextChange = [this](QObject *sender) {
            EXPECT_EQ(sender, &Frame);
            ++TextChanges;
        };
        // ResetFrame puts the frame in its disabled no-question state before it is shown, and each
        // test calls Start itself.
        Frame.ResetFrame();
        ZerTest::ShowActive(Frame);
    }

    QToolButton *Button(const char *name) const { return Frame.findChild<QToolButton *>(name); }
    QToolButton *CardButton(int card) const { return Button(CardButtonNames[card - 1]); }
    QPlainTextEdit *Memo() const { return Frame.findChild<QPlainTextEdit *>("FResponseMemo"); }
    QString Label(const char *name) const { return Frame.findChild<QLabel *>(name)->text(); }

    // The card buttons down, as "1010000000" from I to X.
    QString Down() const
    {
        QString down;
        for (int card = 1; card <= CardCount; ++card)
            down += CardButton(card)->isChecked() ? u'1' : u'0';
        return down;
    }
    // Bold marks buttons the user clicked. Cards loaded from OnGetData or written by SetCards stay
    // regular even when down.
    QString Bold() const
    {
        QString bold;
        for (int card = 1; card <= CardCount; ++card)
            bold += CardButton(card)->font().bold() ? u'1' : u'0';
        return bold;
    }
    // Back and forward enabled, as "-+".
    QString Arrows() const
    {
        return QString(Button("FBackButton")->isEnabled() ? u'+' : u'-') +
               (Button("FForwardButton")->isEnabled() ? u'+' : u'-');
    }
};

TEST(PostRorschachFrame, AResetFrameShowsNoQuestionAndTakesNoInput)
{
    TPostRorschachFixture fixture(7);
    fixture.Frame.Start();
    QTest::keyClicks(fixture.Memo(), "bat");
    // Typing fired text changes. Zeroing the counter here checks that ResetFrame empties the field
    // without reporting it.
    fixture.TextChanges = 0;
    fixture.Frame.ResetFrame();
    EXPECT_FALSE(fixture.Frame.isEnabled());
    EXPECT_EQ(fixture.Frame.CurrentQuestion(), 0);
    EXPECT_EQ(fixture.Frame.Cards(), 0);
    EXPECT_EQ(fixture.Label("FNumberLabel"), "");
    EXPECT_EQ(fixture.Label("FQuestionLabel"), "");
    EXPECT_EQ(fixture.Frame.Text(), "");
    EXPECT_EQ(fixture.Arrows(), "--");
    for (int card = 1; card <= CardCount; ++card)
        EXPECT_FALSE(fixture.CardButton(card)->isEnabled()) << card;
    EXPECT_EQ(fixture.TextChanges, 0);
}

TEST(PostRorschachFrame, StartShowsTheFirstQuestionWithoutAskingForItsAnswer)
{
    struct TCase
    {
        int Questions;
        const char *Arrows;
    };
    // With one question both arrows are off. With more, only Forward is on at question 1.
    const TCase cases[] = {{1, "--"}, {2, "-+"}, {7, "-+"}};
    for (const TCase &c : cases) {
        TPostRorschachFixture fixture(c.Questions);
        fixture.Frame.Start();
        EXPECT_TRUE(fixture.Frame.isEnabled()) << c.Questions;
        EXPECT_EQ(fixture.Frame.CurrentQuestion(), 1);
        EXPECT_EQ(fixture.Label("FNumberLabel"), "1.");
        EXPECT_EQ(fixture.Label("FQuestionLabel"), "Question 1");
        EXPECT_EQ(fixture.Arrows(), c.Arrows) << c.Questions;
        EXPECT_TRUE(fixture.CardButton(1)->isEnabled());
        // Start shows question 1 without calling OnGetData. Only the later question changes in
        // these tests ask for data.
        EXPECT_EQ(fixture.DataRequests, 0);
    }
}

TEST(PostRorschachFrame, StartWithoutQuestionsLeavesTheFrameReset)
{
    TPostRorschachFixture fixture(0);
    fixture.Frame.Start();
    EXPECT_FALSE(fixture.Frame.isEnabled());
    EXPECT_EQ(fixture.Frame.CurrentQuestion(), 0);
}

TEST(PostRorschachFrame, TheArrowsPageThroughTheQuestionsShowingEachStoredAnswer)
{
    TPostRorschachFixture fixture(3);
    // 4 + 512 sets bits 2 and 9, which are cards III and X. Down shows them as "0010000001", and
    // Cards reads back 516.
    fixture.StoredCards = {0, 0, 4 + 512};
    fixture.StoredTexts = {"", "", "The wings\r\nof a bat"};
    fixture.Frame.Start();
    QTest::mouseClick(fixture.Button("FForwardButton"), Qt::LeftButton);
    EXPECT_EQ(fixture.Frame.CurrentQuestion(), 2);
    EXPECT_EQ(fixture.Label("FNumberLabel"), "2.");
    EXPECT_EQ(fixture.Label("FQuestionLabel"), "Question 2");
    EXPECT_EQ(fixture.Arrows(), "++");
    // Moving to question 2 asks for its data exactly once.
    EXPECT_EQ(fixture.DataRequests, 1);
    // an empty stored answer leaves the field empty and reports nothing
    EXPECT_EQ(fixture.Frame.Text(), "");
    EXPECT_EQ(fixture.TextChanges, 0);

    QTest::mouseClick(fixture.Button("FForwardButton"), Qt::LeftButton);
    EXPECT_EQ(fixture.Arrows(), "+-");
    EXPECT_EQ(fixture.Frame.Cards(), 516);
    EXPECT_EQ(fixture.Down(), "0010000001");
    EXPECT_EQ(fixture.Bold(), "0000000000"); // loaded down, shown regular
    EXPECT_EQ(fixture.Frame.Text(), "The wings\r\nof a bat");
    // Text keeps the stored CR-LF line break, while the memo shows a plain newline.
    EXPECT_EQ(fixture.Memo()->toPlainText(), "The wings\nof a bat");
    // Loading cards from stored data reports no cards change.
    EXPECT_EQ(fixture.CardsChanges, 0);

    QTest::mouseClick(fixture.Button("FBackButton"), Qt::LeftButton);
    EXPECT_EQ(fixture.Frame.CurrentQuestion(), 2);
    EXPECT_EQ(fixture.Down(), "0000000000");
    EXPECT_EQ(fixture.Frame.Cards(), 0); // a question change clears the cards of the one before
    EXPECT_EQ(fixture.Frame.Text(), "");
}

TEST(PostRorschachFrame, CardButtonsSetAndClearTheirBits)
{
    TPostRorschachFixture fixture(7);
    fixture.Frame.Start();
    QTest::mouseClick(fixture.CardButton(1), Qt::LeftButton);
    QTest::mouseClick(fixture.CardButton(3), Qt::LeftButton);
    EXPECT_EQ(fixture.Frame.Cards(), 5);
    EXPECT_EQ(fixture.CardsChanges, 2);
    EXPECT_EQ(fixture.Bold(), "1010000000");
    QTest::mouseClick(fixture.CardButton(1), Qt::LeftButton);
    EXPECT_EQ(fixture.Frame.Cards(), 4);
    EXPECT_EQ(fixture.CardsChanges, 3);
    EXPECT_EQ(fixture.Down(), "0010000000");
    EXPECT_EQ(fixture.Bold(), "0010000000");
}

TEST(PostRorschachFrame, WritingCardsPutsTheirButtonsDown)
{
    struct TCase
    {
        CardSet Cards;
        const char *Down;
    };
    // 1023 sets all ten bits, and 1 + 16 + 512 is cards I, V and X. SetCards puts the buttons down
    // without bolding them or reporting a change.
    const TCase cases[] = {{1023, "1111111111"}, {0, "0000000000"}, {1 + 16 + 512, "1000100001"}};
    TPostRorschachFixture fixture(7);
    fixture.Frame.Start();
    for (const TCase &c : cases) {
        fixture.Frame.SetCards(c.Cards);
        EXPECT_EQ(fixture.Frame.Cards(), c.Cards);
        EXPECT_EQ(fixture.Down(), c.Down) << c.Cards;
        EXPECT_EQ(fixture.Bold(), "0000000000");
    }
    EXPECT_EQ(fixture.CardsChanges, 0);
}

TEST(PostRorschachFrame, AQuestionOutOfRangeRaisesAndChangesNothing)
{
    TPostRorschachFixture fixture(7);
    fixture.Frame.Start();
    fixture.Frame.SetCurrentQuestion(3);
    // 0, 8 and -1 all lie outside 1 to 7. Each one throws with the number in its message and
    // leaves question 3 and its label as they were.
    for (int number : {0, 8, -1}) {
        try {
            fixture.Frame.SetCurrentQuestion(number);
            ADD_FAILURE() << number;
        } catch (const Exception &error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Question out of range (%1)").arg(number));
        }
        EXPECT_EQ(fixture.Frame.CurrentQuestion(), 3);
        EXPECT_EQ(fixture.Label("FNumberLabel"), "3.");
    }
    // Only the valid move to question 3 asked for data. The rejected numbers asked for nothing.
    EXPECT_EQ(fixture.DataRequests, 1);
}

TEST(PostRorschachFrame, TheMessageOfAQuestionOutOfRangeFollowsTheLanguage)
{
    TPostRorschachFixture fixture(1);
    // Changing the language of the scope's Rorschach translator changes the exception text.
    fixture.Texts.Rorschach().SetLanguageType(ltNorskBM);
    try {
        fixture.Frame.SetCurrentQuestion(2);
        ADD_FAILURE();
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), QString::fromUtf8("Spørsmålet er utenfor gyldig område (2)"));
    }
}

TEST(PostRorschachFrame, TheAnswerReportsEveryChangeOfItsContent)
{
    TPostRorschachFixture fixture(2);
    fixture.Frame.Start();
    QTest::keyClicks(fixture.Memo(), "ab");
    // Each typed character counts as one change, so two keys give two reports.
    EXPECT_EQ(fixture.TextChanges, 2);
    EXPECT_EQ(fixture.Frame.Text(), "ab");
    // Setting the same text again reports nothing, while a different text reports once.
    fixture.Frame.SetText("ab");
    EXPECT_EQ(fixture.TextChanges, 2);
    fixture.Frame.SetText("one\r\ntwo");
    EXPECT_EQ(fixture.TextChanges, 3);
    EXPECT_EQ(fixture.Frame.Text(), "one\r\ntwo");
    // showing another question empties the field silently
    fixture.Frame.SetCurrentQuestion(2);
    EXPECT_EQ(fixture.TextChanges, 3);
}

TEST(PostRorschachFrame, TheCardButtonHintsFollowTheLanguage)
{
    TPostRorschachFixture fixture(1);
    EXPECT_EQ(fixture.CardButton(5)->toolTip(), "Select card");
    // Setting the language by its display name updates the tooltips of card buttons that already
    // exist.
    fixture.Frame.Translator()->SetLanguage(QString::fromUtf8("Norsk (Bokmål)"));
    EXPECT_EQ(fixture.CardButton(5)->toolTip(), "Velg kort");
}

} // namespace
