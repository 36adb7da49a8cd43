/*
 * Tests the response commands that the recording frames call on one protocol file. FillCard
 * inserts responses through the commands and scores proper ones with the given lines, then
 * Scorings summarises a card as the first category line of each stored scoring, joined by "|",
 * with "-" for none. Each Commands() call builds a fresh object over File and System, so the card,
 * response and scoring state live in the file. Cases cover the stored texts and kinds,
 * default-scoring removal, copying, deleting and moving responses and scorings, reaction times,
 * and quick-entry codes.
 */
#include "workbench/recording/ResponseCommands.h"

#include "core/globaldefs/DataKeys.h"
#include "core/zerdefs/ZERv20Defs.h"
#include "tests/workbench/recording/RecordingTestSupport.h"

namespace {

// The default holds only "F" in the second category; a scoring equal to it is not kept.
const QString DefaultScoring = ScoringLines({"", "F", "", "", "", "", ""});
const QString Bat = ScoringLines({"W", "F", "Gd", "A", "P", "", ""});
const QString Dancers = ScoringLines({"D", "M.FC", "Gd", "H,Obj", "P", "", ""});

class ResponseCommands : public RecordingTest
{
protected:
    TResponseCommands Commands() { return TResponseCommands(*File, System); }

    // Responses of the kinds on the card, the card current; each proper response
    // scored with the scoring given in turn, when one is left.
    void FillCard(TCards card, std::initializer_list<TResponseType> kinds, QStringList scorings = {})
    {
        Commands().CardChanged(card);
        for (TResponseType kind : kinds) {
            Commands().InsertResponse(kind);
            // Only proper responses take a scoring; each one uses up the next entry in the list,
            // and once the list is empty the rest stay unscored.
            if (kind == rtResponse && !scorings.isEmpty())
                Commands().ResponseScoringChanged(card, Card(card)->ResponseCount() - 1, scorings.takeFirst(),
                                                  DefaultScoring);
        }
    }

    QString StoredScoring(TCards card, int responseNo) { return Commands().GetResponseScoring(card, responseNo); }
    // The scorings of the card's responses joined by "|", "-" for none.
    QString Scorings(TCards card)
    {
        QStringList texts;
        for (int i = 0; i < Card(card)->ResponseCount(); ++i) {
            const QString text = StoredScoring(card, i);
            // section(u'\r', 0, 0) keeps the text before the first CR, the location line, so Bat
            // reads as "W".
            texts << (text.isEmpty() ? QStringLiteral("-") : text.section(u'\r', 0, 0));
        }
        return texts.join(u'|');
    }
};

TEST_F(ResponseCommands, AnswersTheFramesQuestionsFromTheProtocol)
{
    FillCard(TCards::I, {rtResponse, rtComment}, {Bat});
    FillCard(TCards::III, {rtAdditional, rtResponse, rtResponse});
    Commands().RotationChanged(TCards::III, 2, rotUpsideDown);
    Commands().ResponseTextChanged(TCards::III, 2, "Two dancers.", "Here, the legs.");
    Commands().ReactionTimeChanged(TCards::III, ratLong);

    EXPECT_EQ(Commands().GetR(TCards::I), 2);
    EXPECT_EQ(Commands().GetR(TCards::II), 0);
    EXPECT_EQ(Commands().GetCurrentResponse(TCards::II), -1);
    EXPECT_EQ(Commands().GetCurrentResponse(TCards::III), 2);
    EXPECT_EQ(Commands().GetCardRT(TCards::III), ratLong);
    EXPECT_EQ(StoredScoring(TCards::I, 0), Bat);
    EXPECT_EQ(StoredScoring(TCards::I, 1), "");

    struct TCase
    {
        TCards Card;
        int ResponseNo;
        TResponseType Type;
        int RProperNo;
        TRotationType Rotation;
    };
    // RProperNo counts responses on the card up to and including this one, skipping comments: the
    // comment after card I's response keeps 1, while on card III the additional response gets 1
    // and the next two get 2 and 3.
    const TCase cases[] = {
        {TCards::I, 0, rtResponse, 1, rotNone},
        {TCards::I, 1, rtComment, 1, rotNone},
        {TCards::III, 0, rtAdditional, 1, rotNone},
        {TCards::III, 1, rtResponse, 2, rotNone},
        {TCards::III, 2, rtResponse, 3, rotUpsideDown},
    };
    for (const TCase &c : cases) {
        const TResponseKind kind = Commands().GetResponseType(c.Card, c.ResponseNo);
        EXPECT_EQ(kind.Type, c.Type) << int(c.Card) << "/" << c.ResponseNo;
        EXPECT_EQ(kind.RProperNo, c.RProperNo) << int(c.Card) << "/" << c.ResponseNo;
        EXPECT_EQ(kind.Rotation, c.Rotation) << int(c.Card) << "/" << c.ResponseNo;
    }
    const TResponseTexts texts = Commands().GetResponseText(TCards::III, 2);
    EXPECT_EQ(texts.FreeText, "Two dancers.");
    EXPECT_EQ(texts.InquiryText, "Here, the legs.");
}

TEST_F(ResponseCommands, TheFramesReportsAreStoredAndEmptyValuesRemoved)
{
    FillCard(TCards::II, {rtResponse});
    Commands().ResponseTextChanged(TCards::II, 0, "A red butterfly.", "");
    Commands().ReactionTimeChanged(TCards::II, ratShort);
    Commands().ReactionTimeChanged(TCards::IV, ratMiddle);
    // Setting a card's reaction time back to ratNotReg removes the card's entry, so card IV has
    // none after the reload.
    Commands().ReactionTimeChanged(TCards::IV, ratNotReg);
    Commands().RotationChanged(TCards::II, 0, rotLeft);
    Commands().NoteChanged("Scored twice.");
    SaveAndReload();
    const TResponse *response = Card(TCards::II)->GetResponse(0);
    EXPECT_EQ(response->GetData(DataKey::FreeText).ToString(), "A red butterfly.");
    EXPECT_FALSE(response->HasData(DataKey::InquiryText));
    EXPECT_EQ(response->Rotation(), rotLeft);
    EXPECT_EQ(Card(TCards::II)->ReactionTimeCat(), ratShort);
    EXPECT_FALSE(Card(TCards::IV)->HasData(DataKey::ReactionTimeCat));
    EXPECT_EQ(Scoring()->GetData(DataKey::Note).ToString(), "Scored twice.");
}

TEST_F(ResponseCommands, AScoringEqualToTheDefaultIsNotKept)
{
    FillCard(TCards::I, {rtResponse, rtComment}, {Bat});
    // The comment was not scored by FillCard, so it shows "-".
    EXPECT_EQ(Scorings(TCards::I), "W|-");

    Commands().ResponseScoringChanged(TCards::I, 0, ScoringLines({"D", "F", "", "", "", "", ""}), DefaultScoring);
    // Any category that differs from the default, here the location, keeps the item.
    EXPECT_EQ(StoredScoring(TCards::I, 0), ScoringLines({"D", "F", "", "", "", "", ""})) << "a location is kept";
    Commands().ResponseScoringChanged(TCards::I, 0, DefaultScoring, DefaultScoring);
    // Setting the scoring to the default removes the response's scoring item instead of storing
    // default text.
    EXPECT_FALSE(Card(TCards::I)->GetResponse(0)->HasScoringItem(Scoring()->Id())) << "every category cleared";

    Commands().ResponseScoringChanged(TCards::I, 1, Bat, DefaultScoring);
    // Scoring a comment stores nothing, even when the text is not the default.
    EXPECT_FALSE(Card(TCards::I)->GetResponse(1)->HasScoringItem(Scoring()->Id())) << "a comment is not scored";
}

TEST_F(ResponseCommands, AProperResponseMadeACommentLosesItsScoringAndTheCompletenessFollows)
{
    FillCard(TCards::I, {rtResponse}, {Bat});
    // The first response on card IV has "M" but no location, which FirstIncompleteCard reports as
    // incomplete.
    FillCard(TCards::IV, {rtResponse, rtResponse}, {ScoringLines({"", "M", "", "", "", "", ""}), Bat});
    EXPECT_EQ(Commands().FirstIncompleteCard(), TCards::IV);

    Commands().ResponseTypeChanged(TCards::IV, 0, rtComment);
    EXPECT_EQ(Card(TCards::IV)->GetResponse(0)->ResponseType(), rtComment);
    EXPECT_FALSE(Card(TCards::IV)->GetResponse(0)->HasScoringItem(Scoring()->Id()));
    // With that scoring gone, no card is incomplete and the result is TCards::O.
    EXPECT_EQ(Commands().FirstIncompleteCard(), TCards::O);

    Commands().ResponseTypeChanged(TCards::IV, 1, rtResponse);
    EXPECT_EQ(StoredScoring(TCards::IV, 1), Bat) << "choosing the same kind again keeps the scoring";

    // Turning the comment back into a proper response does not bring its scoring back, so the card
    // is incomplete again.
    Commands().ResponseTypeChanged(TCards::IV, 0, rtResponse);
    EXPECT_EQ(Commands().FirstIncompleteCard(), TCards::IV) << "an unscored proper response is incomplete";
}

TEST_F(ResponseCommands, NewResponsesGoToTheEndOfTheCurrentCardAndACopyTakesTheScoring)
{
    FillCard(TCards::II, {rtResponse, rtComment}, {Dancers});
    EXPECT_EQ(Commands().CurrentCard(), TCards::II);
    Commands().SetCurrentResponse(TCards::II, 0);
    Commands().RotationChanged(TCards::II, 0, rotRight);

    // The copy is added at the end of the current card and becomes current, taking the rotation
    // and the scoring of the response it copies.
    const TResponse *copy = Commands().CopyResponse();
    EXPECT_EQ(Commands().GetCurrentResponse(TCards::II), 2);
    EXPECT_EQ(copy->ResponseType(), rtResponse);
    EXPECT_EQ(copy->Rotation(), rotRight);
    EXPECT_EQ(StoredScoring(TCards::II, 2), Dancers);

    Commands().SetCurrentResponse(TCards::II, 1);
    Commands().CopyResponse();
    EXPECT_EQ(Card(TCards::II)->GetResponse(3)->ResponseType(), rtComment);
    EXPECT_EQ(Card(TCards::II)->GetResponse(3)->ScoringItemCount(), 0);

    Commands().SetCurrentResponse(TCards::II, 0);
    // Deleting response 0 leaves the comment, the scored copy and the copied comment, which gives
    // "-|D|-", and the keys are renumbered from 1.
    Commands().DeleteResponse();
    EXPECT_EQ(Card(TCards::II)->ResponseCount(), 3);
    EXPECT_EQ(Card(TCards::II)->GetResponse(0)->KeyAsInteger(), 1) << "renumbered";
    EXPECT_EQ(Scorings(TCards::II), "-|D|-");
}

TEST_F(ResponseCommands, MovingAResponseAcrossTheCardEdgeChangesTheCurrentCard)
{
    FillCard(TCards::II, {rtResponse}, {Bat});
    FillCard(TCards::III, {rtResponse, rtComment}, {Dancers});
    Commands().SetCurrentResponse(TCards::III, 0);
    // Moving down within card III keeps the card and makes the moved response current at index 1.
    // Moving up twice then takes it from the top of card III to the end of card II.
    EXPECT_EQ(Commands().MoveResponse(false), TCards::III);
    EXPECT_EQ(Commands().GetCurrentResponse(TCards::III), 1);
    EXPECT_EQ(Commands().MoveResponse(true), TCards::III);
    EXPECT_EQ(Commands().MoveResponse(true), TCards::II);
    EXPECT_EQ(Scorings(TCards::II), "W|D");
    EXPECT_EQ(Commands().GetCurrentResponse(TCards::II), 1);
}

// The scoring goes to the nearest proper response, over the comments between.
TEST_F(ResponseCommands, MovingAScoringExchangesItWithTheNearestProperResponse)
{
    struct TCase
    {
        const char *Name;
        QList<TResponseType> Kinds;
        QStringList Scorings; // of the proper responses in turn; "" for none
        int Current;
        bool Up;
        bool Moved;
        const char *After;
        int NewCurrent;
    };
    // For example, in the first case the current response 0 holds Bat and moving down skips the
    // comment to reach response 2, which holds Dancers. The two are exchanged, giving "D|-|W", and
    // response 2 becomes current. The move is refused from the last proper response and from a
    // comment, and nothing changes.
    const TCase cases[] = {
        {"both scored, over a comment", {rtResponse, rtComment, rtResponse}, {Bat, Dancers}, 0, false, true, "D|-|W", 2},
        {"only the target scored", {rtResponse, rtResponse}, {"", Bat}, 0, false, true, "W|-", 1},
        {"only the current scored", {rtResponse, rtComment, rtResponse}, {"", Bat}, 2, true, true, "W|-|-", 0},
        {"neither scored", {rtResponse, rtResponse}, {"", ""}, 1, true, true, "-|-", 0},
        {"the last proper response", {rtResponse, rtResponse, rtComment}, {Bat, Dancers}, 1, false, false, "W|D|-", 1},
        {"from a comment", {rtResponse, rtComment, rtResponse}, {Bat, Dancers}, 1, false, false, "W|-|D", 1},
    };
    for (const TCase &c : cases) {
        // A new file for each case keeps scorings from earlier cases out of card V.
        File = TGenericFile::NewFile<TZERProgramFile>(Path());
        Commands().CardChanged(TCards::V);
        QStringList scorings = c.Scorings;
        for (TResponseType kind : c.Kinds) {
            Commands().InsertResponse(kind);
            if (kind == rtResponse && !scorings.isEmpty())
                if (const QString scoring = scorings.takeFirst(); !scoring.isEmpty())
                    Commands().ResponseScoringChanged(TCards::V, Card(TCards::V)->ResponseCount() - 1, scoring,
                                                      DefaultScoring);
        }
        Commands().SetCurrentResponse(TCards::V, c.Current);
        EXPECT_EQ(Commands().MoveScoring(c.Up), c.Moved) << c.Name;
        EXPECT_EQ(Scorings(TCards::V), c.After) << c.Name;
        EXPECT_EQ(Commands().GetCurrentResponse(TCards::V), c.NewCurrent) << c.Name;
    }
}

TEST_F(ResponseCommands, TheReactionTimesOfAllCardsAreReadAndWrittenTogether)
{
    Commands().ReactionTimeChanged(TCards::II, ratMiddle);
    TCardReactionTimes times = Commands().ReactionTimes();
    // The index of the array matches the card number: index 2 is card II, and index 10 is card X,
    // which is unregistered.
    EXPECT_EQ(times.at(2), ratMiddle);
    EXPECT_EQ(times.at(10), ratNotReg);
    times.at(2) = ratNotReg;
    times.at(10) = ratXtraLong;
    Commands().SetReactionTimes(times);
    SaveAndReload();
    // Writing ratNotReg through SetReactionTimes removes card II's entry, just as
    // ReactionTimeChanged does.
    EXPECT_FALSE(Card(TCards::II)->HasData(DataKey::ReactionTimeCat));
    EXPECT_EQ(Card(TCards::X)->ReactionTimeCat(), ratXtraLong);
}

TEST_F(ResponseCommands, AQuickEntryGivesTheCodesBetweenItsBrackets)
{
    struct TCase
    {
        const char *Entry;
        std::optional<QString> Codes;
    };
    // The codes are the text between "[" and the "]" after it. In these cases digits, "/" and "+"
    // become spaces one for one, so "D6/D7" gives "D  D". With no bracket pair the result is
    // nullopt, and a "]" before the "[" gives an empty string.
    const TCase cases[] = {
        {"Hare/kanin/snegle [D6/D7 F Md A]", QStringLiteral("D  D  F Md A")},
        {"Bat or butterfly [W F Md A P]", QStringLiteral("W F Md A P")},
        {"Two people [D+ M Gd H P]", QStringLiteral("D  M Gd H P")},
        {"No codes", std::nullopt},
        {"Only an opening [W F", std::nullopt},
        {"] reversed [", QStringLiteral("")},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(QuickEntryCodes(c.Entry), c.Codes) << c.Entry;
}

} // namespace
