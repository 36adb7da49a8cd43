/*
 * Tests the post-Rorschach answer commands on a fresh protocol file. Each check builds a new
 * TPostRorschachCommands over the same file, so everything the tests see after SaveAndReload comes
 * from the stored responses and not from the command object.
 */
#include "workbench/recording/PostRorschachCommands.h"

#include "core/globaldefs/DataKeys.h"
#include "tests/workbench/recording/RecordingTestSupport.h"

namespace {

const QStringList SevenQuestions{"Liked best", "Liked least", "Reminded of mother(figure)",
                                 "Reminded of father(figure)", "Most frightening",
                                 "Reminded of something sexual", "Reminded of self"};

class PostRorschachCommands : public RecordingTest
{
protected:
    // A new command object per call holds no state of its own; the file is the only shared state
    // between calls.
    TPostRorschachCommands Commands() { return TPostRorschachCommands(*File); }
};

TEST_F(PostRorschachCommands, TheSevenAnswersAreAddedWithTheirQuestionsAndNoCards)
{
    EXPECT_FALSE(Commands().HasAnswers());
    EXPECT_EQ(Commands().Questions("(Unknown)"), QStringList());
    Commands().AddAnswers(SevenQuestions);
    SaveAndReload();
    EXPECT_EQ(Commands().Questions("(Unknown)"), SevenQuestions);
    CardSet cards = -1;
    QString text = "x";
    // The preset -1 and "x" show that GetAnswer overwrites both outputs: answer 7 comes back with
    // no cards and empty text.
    Commands().GetAnswer(7, cards, text);
    EXPECT_EQ(cards, 0);
    EXPECT_EQ(text, "");
}

TEST_F(PostRorschachCommands, AnswersAreStoredOnTheirQuestionsResponse)
{
    Commands().AddAnswers(SevenQuestions);
    Commands().SetAnswerCards(2, CardBit(TCards::I) | CardBit(TCards::III));
    Commands().SetAnswerText(2, "The dark one.");
    SaveAndReload();
    CardSet cards = 0;
    QString text;
    Commands().GetAnswer(2, cards, text);
    EXPECT_EQ(cards, 5);
    EXPECT_EQ(text, "The dark one.");
    EXPECT_EQ(Protocol()->CurrentPRResponse()->PRNo(), 2) << "the question's response is current";
}

TEST_F(PostRorschachCommands, TheSameAnswerAgainChangesNothing)
{
    Commands().AddAnswers(SevenQuestions);
    Commands().SetAnswerText(3, "Mother.");
    SaveAndReload();
    Commands().SetAnswerText(3, "Mother.");
    // SaveAndReload cleared the modified flag, so writing the text already stored must not set it
    // again.
    EXPECT_FALSE(File->Modified());
    EXPECT_EQ(Commands().AnswerCount(), 7);
}

TEST_F(PostRorschachCommands, AResponseWithoutAQuestionShowsTheUnknownText)
{
    // The first response carries a question and the second has none, so Questions shows the passed
    // text "(Unknown)" in the second place.
    Protocol()->AddPRResponse(0)->SetData(DataKey::PostRoQuestion, "Liked best");
    Protocol()->AddPRResponse(CardBit(TCards::X));
    EXPECT_EQ(Commands().Questions("(Unknown)"), QStringList({"Liked best", "(Unknown)"}));
}

TEST_F(PostRorschachCommands, DeletingRemovesEveryAnswer)
{
    Commands().AddAnswers(SevenQuestions);
    Commands().DeleteAnswers();
    SaveAndReload();
    EXPECT_FALSE(Commands().HasAnswers());
}

} // namespace
