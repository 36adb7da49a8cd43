/*
 * Tests for the Rorschach protocol model. They cover card numerals and card bit sets, and the
 * counts and running numbers of cards and responses. They also cover deleting responses and moving
 * them within and across cards, post-Rorschach responses, and what parsing offers a scoring
 * parser. Each RoProtocols test works on a fresh TRoProtocol owned by the fixture. The global
 * environment supplies the English texts that the display and dump checks compare against.
 */
#include "core/rodefs/RoDefs.h"

#include "tests/core/rodefs/RoDefsTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// --- cards and card sets ------------------------------------------------------------

TEST(Cards, NumeralsReadExactly)
{
    const struct
    {
        QString Text;
        TCards Card;
    } cases[] = {
        {"I", TCards::I}, {"IV", TCards::IV}, {"VIII", TCards::VIII}, {"X", TCards::X},
        {"", TCards::O},  {"XI", TCards::O},  {"iv", TCards::O},      {" I", TCards::O},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(StrToCard(c.Text), c.Card) << c.Text.toStdString();
        // StrToCardNumber must give the integer of the same enumerator that StrToCard gives,
        // including TCards::O for unreadable text.
        EXPECT_EQ(StrToCardNumber(c.Text), int(c.Card)) << c.Text.toStdString();
    }
    EXPECT_EQ(CardToStr(TCards::O), "");
    EXPECT_EQ(CardToStr(TCards::IX), "IX");
    // Each card from 1 to CardCount must survive a round trip from numeral back to card.
    for (int number = 1; number <= CardCount; ++number)
        EXPECT_EQ(StrToCard(CardToStr(TCards(number))), TCards(number));
}

TEST(Cards, NumbersOutsideOneToTenAreInvalidCards)
{
    EXPECT_EQ(CheckedCardToStr(1), "I");
    EXPECT_EQ(CheckedCardToStr(10), "X");
    // CheckedCardToStr raises EInvalidCard whose message is the number in decimal. ADD_FAILURE
    // marks the case where no exception came.
    for (int number : {0, 11, -1}) {
        try {
            CheckedCardToStr(number);
            ADD_FAILURE() << number;
        } catch (const EInvalidCard &e) {
            EXPECT_EQ(e.Message(), QString::number(number));
        }
    }
    EXPECT_THROW(CheckCardNumber(11), EInvalidCard);
    EXPECT_NO_THROW(CheckCardNumber(5));
}

TEST(Cards, CardSetsAreBitsAndReadAsNumerals)
{
    // Card n maps to bit n-1, and TCards::O to no bit. So III is 4 and X is 512.
    EXPECT_EQ(CardBit(TCards::O), 0);
    EXPECT_EQ(CardBit(TCards::I), 1);
    EXPECT_EQ(CardBit(TCards::II), 2);
    EXPECT_EQ(CardBit(TCards::III), 4);
    EXPECT_EQ(CardBit(TCards::X), 512);
    // 1 | 4 | 512 = 517 reads back as "I, III, X". Bits are listed from low to high.
    EXPECT_EQ(CardsToStr(CardBit(TCards::I) | CardBit(TCards::III) | CardBit(TCards::X)), "I, III, X");
    EXPECT_EQ(CardsToStr(0), "");
    // 1023 sets all ten low bits, so every numeral is listed.
    EXPECT_EQ(CardsToStr(1023), "I, II, III, IV, V, VI, VII, VIII, IX, X");
    EXPECT_EQ(CardsToStr(1024 | 2), "II"); // bits above the tenth are not used
}

TEST(Cards, TextTablesOfTheEnumerations)
{
    // The tables are indexed by the enumerators. Markers and marks are used as they stand; only
    // the keys go through the translator.
    EXPECT_EQ(ResponseTypeMarkers[rtResponse], "%d");
    EXPECT_EQ(RotationMarks[rotUpsideDown], "V");
    EXPECT_EQ(ReactionTimeKeys[ratXtraLong], "RatExtraLong");
    EXPECT_EQ(ReactionTimeMarks[ratXtraLong], "L+");
    const QString englishTexts[] = {"-", "S", "M", "L", "L+"};
    // englishTexts is indexed by the enumerator value itself. The loop therefore relies on
    // ratNotReg to ratXtraLong being the five values 0 to 4.
    for (int rat = ratNotReg; rat <= ratXtraLong; ++rat)
        EXPECT_EQ(RoDefsTranslate(ReactionTimeKeys[rat]), englishTexts[rat]);
}

// --- protocol, cards and responses --------------------------------------------------

class RoProtocols : public ::testing::Test
{
protected:
    TCard *Card(TCards card) const { return FProtocol->GetCard(card); }

    // Each test gets its own protocol, released when the fixture is destroyed.
    std::unique_ptr<TRoProtocol> FProtocol = std::make_unique<TRoProtocol>();
};

TEST_F(RoProtocols, ANewProtocolHasTenEmptyCards)
{
    ASSERT_EQ(FProtocol->Count(), 10);
    for (int number = 1; number <= CardCount; ++number) {
        TCard *card = Card(TCards(number));
        // List position number-1 holds card number. Both the list key and the card's own name come
        // from CardNames.
        EXPECT_EQ(FProtocol->Strings(number - 1), CardNames[number]);
        EXPECT_EQ(card->AsString(), CardNames[number]);
        EXPECT_EQ(card->AsIndex(), TCards(number));
        EXPECT_EQ(card->AsNumber(), number);
        EXPECT_EQ(card->OwnerProtocol(), FProtocol.get());
        // With no responses, each card is a Versagen and its FirstR is 0.
        EXPECT_TRUE(card->IsVersagen());
        EXPECT_EQ(card->FirstR(), 0);
    }
    EXPECT_EQ(FProtocol->CurrentCard(), Card(TCards::I));
    EXPECT_EQ(FProtocol->VersagenCount(), 10);
    EXPECT_EQ(FProtocol->ProtocolR(), 0);
    EXPECT_FALSE(FProtocol->HasPostRorschach());
    EXPECT_EQ(FProtocol->PostRorschachList()->AsString(), "Post-Rorschach response list");
    EXPECT_EQ(FProtocol->CardLimit(), 0);
    // TCards::O maps to list position -1, so GetCard raises. Only the first line of the error, up
    // to '\r', is compared.
    EXPECT_EQ(ErrorOf([&] { FProtocol->GetCard(TCards::O); }).section('\r', 0, 0),
              "List position out of bounds: -1");
}

TEST_F(RoProtocols, CountsAndRunningNumbersOfACard)
{
    AddMainResponses(Card(TCards::I), 2);
    AddMainResponses(Card(TCards::II), 2);
    TCard *card = Card(TCards::III);
    AddResponses(card, {rtComment, rtResponse, rtAdditional, rtResponse});

    // R, CR and AR count only main responses, comments and additional responses respectively. Here
    // that gives 2, 1 and 1 out of the four added.
    EXPECT_EQ(card->R(), 2);
    EXPECT_EQ(card->CR(), 1);
    EXPECT_EQ(card->AR(), 1);
    EXPECT_EQ(card->WR(), 0);
    // FirstR is 4 + 1 = 5, the protocol number of the card's first main response.
    EXPECT_EQ(card->FirstR(), 5);
    // The comment comes before any main response, so its CardR is 0 and its ProtocolR is the 4
    // carried over. The additional response shares the numbers of the main response before it. A
    // main response shows its protocol number as marker; a comment shows "!" and an additional
    // response "+".
    const int cardR[] = {0, 1, 1, 2};
    const int protocolR[] = {4, 5, 5, 6};
    const QString markers[] = {"!", "5", "+", "6"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(card->GetResponse(i)->CardR(), cardR[i]) << i;
        EXPECT_EQ(card->GetResponse(i)->ProtocolR(), protocolR[i]) << i;
        EXPECT_EQ(card->GetResponse(i)->Marker(), markers[i]) << i;
        EXPECT_EQ(card->GetResponse(i)->OwnerCard(), card);
    }
    EXPECT_EQ(Card(TCards::I)->GetResponse(0)->ProtocolR(), 1);
    // Card IV has no responses at all, so its FirstR is the last number so far (6), not 6 + 1.
    EXPECT_EQ(Card(TCards::IV)->FirstR(), 6); // empty: no + 1

    Card(TCards::IV)->AddResponse(rtWithdrawn, rotNone);
    Card(TCards::IV)->AddResponse(rtNone, rotNone);
    EXPECT_EQ(Card(TCards::IV)->GetResponse(0)->Marker(), "-");
    EXPECT_EQ(Card(TCards::IV)->GetResponse(1)->Marker(), "");

    // Only main responses count: 2 + 2 + 2 = 6. ProtocolAllR counts every response: 2 + 2 + 4 + 2
    // = 10. The withdrawn one is WR.
    EXPECT_EQ(FProtocol->ProtocolR(), 6);
    EXPECT_EQ(FProtocol->ProtocolAllR(), 10);
    EXPECT_EQ(FProtocol->AR(), 1);
    EXPECT_EQ(FProtocol->CR(), 1);
    EXPECT_EQ(FProtocol->WR(), 1);
    EXPECT_EQ(FProtocol->VersagenCount(), 7);
}

TEST_F(RoProtocols, ACardWithOnlyACommentIsRejected)
{
    AddMainResponses(Card(TCards::I), 3);
    TCard *card = Card(TCards::II);
    card->AddResponse(rtComment, rotNone);
    // A comment alone does not lift the Versagen state. Unlike an empty card, FirstR still moves
    // on to 3 + 1 = 4, while the comment carries protocol number 3.
    EXPECT_TRUE(card->IsVersagen());
    EXPECT_EQ(card->FirstR(), 4);
    EXPECT_EQ(card->GetResponse(0)->ProtocolR(), 3);
}

TEST_F(RoProtocols, AResponseKeepsItsTypeAndRotationAsDataValues)
{
    TCard *card = Card(TCards::V);
    TResponse *plain = card->AddResponse(rtNone, rotNone);
    // rtNone with rotNone are the default values, so no data is stored.
    EXPECT_EQ(plain->DataCount(), 0); // defaults are not stored
    TResponse *response = card->AddResponse(rtAdditional, rotUpsideDown);
    // Type and rotation are stored as byte variants. rtAdditional and rotUpsideDown both read back
    // as 3.
    EXPECT_EQ(response->GetData(DataKey::ResponseType).VarType(), varByte);
    EXPECT_EQ(response->GetData(DataKey::ResponseType).ToInt(), 3);
    EXPECT_EQ(response->GetData(DataKey::Rotation).ToInt(), 3);
    // The key is the response's 1-based position, and the new response becomes the current one.
    EXPECT_EQ(response->KeyAsString(), "2");
    EXPECT_EQ(card->CurrentResponse(), response);

    FProtocol->SetModified(false);
    // Going back to the default rotation removes the stored value, yet it still marks the protocol
    // as modified.
    response->SetRotation(rotNone);
    EXPECT_FALSE(response->HasData(DataKey::Rotation));
    EXPECT_TRUE(FProtocol->Modified());
    // A stored type outside the enumeration reads back as rtNone.
    response->SetData(DataKey::ResponseType, Variant::FromByte(9));
    EXPECT_EQ(response->ResponseType(), rtNone);
}

TEST_F(RoProtocols, DisplayTexts)
{
    TCard *card = Card(TCards::III);
    EXPECT_EQ(card->DisplayItemText(), "Card III");
    // The text is key, colon, type name and, unless the rotation is rotNone, the rotation in
    // parentheses.
    EXPECT_EQ(card->AddResponse(rtResponse, rotLeft)->DisplayItemText(), "1: Main response (Top to the left)");
    EXPECT_EQ(card->AddResponse(rtComment, rotNone)->DisplayItemText(), "2: Comment");
    EXPECT_EQ(card->AddResponse(rtWithdrawn, rotEdging)->DisplayItemText(), "3: Withdrawn response (Edging)");
    // rtNone has an empty name, which leaves two blanks after the colon.
    EXPECT_EQ(card->AddResponse(rtNone, rotRight)->DisplayItemText(), "4:  (Top to the right)");
    // A post-Rorschach response shows its key and its card set as numerals.
    EXPECT_EQ(FProtocol->AddPRResponse(CardBit(TCards::I) | CardBit(TCards::III))->DisplayItemText(), "1: I, III");
}

TEST_F(RoProtocols, TheDumpCountsTheResponses)
{
    for (int number = 1; number <= 7; ++number)
        AddMainResponses(Card(TCards(number)), 2);
    // Returns the first dump line that, trimmed, starts with the given text. It returns an empty
    // string when there is none.
    auto lineOf = [&](const QString &start) {
        for (const QString &line : FProtocol->GetDisplayLines())
            if (line.trimmed().startsWith(start))
                return line.trimmed();
        return QString();
    };
    // Seven cards with 2 main responses each make 14, and with no other responses the line names
    // only that count.
    EXPECT_EQ(lineOf("14 responses"), "14 responses");
    Card(TCards::VIII)->AddResponse(rtComment, rotNone);
    Card(TCards::IX)->AddResponse(rtComment, rotNone);
    // The two comments raise the total to 16, so both figures are shown.
    EXPECT_EQ(lineOf("14 responses"), "14 responses proper, 16 in all");
    EXPECT_TRUE(lineOf("PostRorschach").isEmpty()); // an empty list stays out
    FProtocol->AddPRResponse(1);
    // Once the list has a response, it appears with its caption, followed by one line per
    // response.
    EXPECT_EQ(lineOf("PostRorschach"), "PostRorschach: Post-Rorschach response list");
    EXPECT_EQ(lineOf("1: I"), "1: I");
}

// --- deleting and moving ------------------------------------------------------------

TEST_F(RoProtocols, DeletingRenumbersTheRest)
{
    TCard *card = Card(TCards::II);
    AddNamedResponses(card, {"a", "b", "c", "d"});
    // Deleting position 1 removes "b". The remaining keys are renumbered 1 to 3, and the cursor
    // stays on position 1, now "c".
    card->DeleteResponse(1);
    EXPECT_EQ(ResponseKeys(card), QStringList({"1", "2", "3"}));
    EXPECT_EQ(ResponseTexts(card), QStringList({"a", "c", "d"}));
    EXPECT_EQ(card->CurrentSubItemNo(), 1);
    EXPECT_EQ(card->CurrentResponse()->GetData(DataKey::FreeText).ToString(), "c");

    card->GotoResponse(2);
    card->DeleteCurrentResponse(); // the last one: the cursor goes to the new last
    EXPECT_EQ(ResponseTexts(card), QStringList({"a", "c"}));
    EXPECT_EQ(card->CurrentSubItemNo(), 1);

    // ExtractResponse hands over ownership and detaches the response from the card. The card's
    // keys are renumbered once more.
    std::unique_ptr<TResponse> taken = card->ExtractResponse(0);
    EXPECT_EQ(taken->GetData(DataKey::FreeText).ToString(), "a");
    EXPECT_EQ(taken->Owner(), nullptr);
    EXPECT_EQ(ResponseKeys(card), QStringList({"1"}));
}

TEST_F(RoProtocols, DeletingTheOnlyResponseLeavesNoCurrentResponse)
{
    TCard *card = Card(TCards::IV);
    AddNamedResponses(card, {"only"});
    card->DeleteCurrentResponse();
    EXPECT_EQ(card->ResponseCount(), 0);
    // An empty card has cursor -1. Every call that needs a current response then raises the same
    // error, which names GetCurrentSubItem.
    EXPECT_EQ(card->CurrentSubItemNo(), -1);
    const QString noSubItems = "Current list has no subitems\r\nFunc: GetCurrentSubItem\r\n";
    EXPECT_EQ(ErrorOf([&] { card->CurrentResponse(); }), noSubItems);
    EXPECT_EQ(ErrorOf([&] { card->DeleteCurrentResponse(); }), noSubItems);
    EXPECT_EQ(ErrorOf([&] { card->MoveCurrentResponseUp(true); }), noSubItems);
    EXPECT_EQ(ErrorOf([&] { card->MoveCurrentResponseDown(true); }), noSubItems);
    // Direct access by position fails too, with the position in the message.
    EXPECT_EQ(ErrorOf([&] { card->GetResponse(0); }).section('\r', 0, 0), "List position out of bounds: 0");
}

TEST_F(RoProtocols, MovingWithinACardSwapsKeysAndKeepsTheCursorOnTheResponse)
{
    TCard *card = Card(TCards::V);
    AddNamedResponses(card, {"a", "b", "c"});
    card->GotoResponse(1);
    // A move that stays inside the card returns false. Keys follow positions, so only the texts
    // change order, and the cursor follows "b" to position 2.
    EXPECT_FALSE(card->MoveCurrentResponseDown(true));
    EXPECT_EQ(ResponseTexts(card), QStringList({"a", "c", "b"}));
    EXPECT_EQ(ResponseKeys(card), QStringList({"1", "2", "3"}));
    EXPECT_EQ(card->CurrentSubItemNo(), 2);

    card->GotoResponse(1);
    // Moving "a" up from position 1 puts "c" in front. The cursor stays on the moved response,
    // which is now at position 0.
    EXPECT_FALSE(card->MoveCurrentResponseUp(true));
    EXPECT_EQ(ResponseTexts(card), QStringList({"c", "a", "b"}));
    EXPECT_EQ(ResponseKeys(card), QStringList({"1", "2", "3"}));
    EXPECT_EQ(card->CurrentResponse()->GetData(DataKey::FreeText).ToString(), "c");
}

TEST_F(RoProtocols, MovingDownTheLastResponseTakesItToTheStartOfTheNextCard)
{
    TCard *third = Card(TCards::III);
    TCard *fourth = Card(TCards::IV);
    AddNamedResponses(third, {"a", "b"});
    AddNamedResponses(fourth, {"x", "y"});
    third->GotoResponse(1);
    // True means the response left its card. "b" goes to the front of card IV, which becomes its
    // current response and is renumbered 1 to 3. Card III's cursor falls back to the new last
    // position, 0.
    EXPECT_TRUE(third->MoveCurrentResponseDown(true));
    EXPECT_EQ(ResponseTexts(third), QStringList({"a"}));
    EXPECT_EQ(ResponseTexts(fourth), QStringList({"b", "x", "y"}));
    EXPECT_EQ(ResponseKeys(fourth), QStringList({"1", "2", "3"}));
    EXPECT_EQ(fourth->CurrentSubItemNo(), 0);
    EXPECT_EQ(fourth->CurrentResponse()->OwnerCard(), fourth);
    EXPECT_EQ(third->CurrentSubItemNo(), 0);

    // Without another card allowed nothing moves.
    third->GotoResponse(0);
    // With moves across cards not allowed, the last response stays where it is and the call
    // returns false.
    EXPECT_FALSE(third->MoveCurrentResponseDown(false));
    EXPECT_EQ(ResponseTexts(third), QStringList({"a"}));

    // The only response of a card leaves it empty.
    EXPECT_TRUE(third->MoveCurrentResponseDown(true));
    // Moving out the only response leaves the source card empty, with cursor -1.
    EXPECT_EQ(third->ResponseCount(), 0);
    EXPECT_EQ(third->CurrentSubItemNo(), -1);
    EXPECT_EQ(ResponseTexts(fourth), QStringList({"a", "b", "x", "y"}));
}

TEST_F(RoProtocols, MovingUpTheFirstResponseTakesItToTheEndOfThePreviousCard)
{
    TCard *first = Card(TCards::I);
    TCard *second = Card(TCards::II);
    AddNamedResponses(first, {"a", "b"});
    AddNamedResponses(second, {"x", "y"});
    second->GotoResponse(0);
    EXPECT_TRUE(second->MoveCurrentResponseUp(true));
    EXPECT_EQ(ResponseTexts(first), QStringList({"a", "b", "x"}));
    EXPECT_EQ(ResponseKeys(first), QStringList({"1", "2", "3"}));
    EXPECT_EQ(first->CurrentSubItemNo(), 2);
    EXPECT_EQ(ResponseTexts(second), QStringList({"y"}));
    EXPECT_EQ(ResponseKeys(second), QStringList({"1"}));
}

TEST_F(RoProtocols, TheEdgesOfTheProtocolStopAMove)
{
    AddNamedResponses(Card(TCards::I), {"a", "b"});
    AddNamedResponses(Card(TCards::X), {"y", "z"});
    FProtocol->SetModified(false);
    Card(TCards::I)->GotoResponse(0);
    // The first card has no previous card and the last has no next, so both moves fail. Modified
    // stays false, which shows that nothing was touched.
    EXPECT_FALSE(Card(TCards::I)->MoveCurrentResponseUp(true));
    Card(TCards::X)->GotoResponse(1);
    EXPECT_FALSE(Card(TCards::X)->MoveCurrentResponseDown(true));
    EXPECT_EQ(ResponseTexts(Card(TCards::I)), QStringList({"a", "b"}));
    EXPECT_EQ(ResponseTexts(Card(TCards::X)), QStringList({"y", "z"}));
    EXPECT_FALSE(FProtocol->Modified());
}

TEST_F(RoProtocols, ScoringsTravelWithTheirResponses)
{
    // A system whose scorings cover main responses. Its scoring is added under key 77, which is
    // the key the responses look it up by.
    TScoringSystem system("ZER", {sscResponse}, {sscResponse});
    auto *scoring = new TScoring("S", nullptr, true);
    system.AddSubItem(77, scoring);
    AddNamedResponses(Card(TCards::VI), {"a", "b"});
    AddNamedResponses(Card(TCards::VII), {"x"});
    for (int i = 0; i < 2; ++i) {
        TResponse *response = Card(TCards::VI)->GetResponse(i);
        response->AddScoringItem(scoring, new TScoringItem(sscResponse, "scored " + response->GetData(DataKey::FreeText).ToString()));
    }
    Card(TCards::VI)->GotoResponse(1);
    // "b" moves to card VII and "a" is deleted. The scoring item must go with "b" and point back
    // to it at its new place.
    ASSERT_TRUE(Card(TCards::VI)->MoveCurrentResponseDown(true));
    Card(TCards::VI)->DeleteResponse(0);
    TCard *card = Card(TCards::VII);
    ASSERT_EQ(ResponseTexts(card), QStringList({"b", "x"}));
    TResponse *moved = card->GetResponse(0);
    ASSERT_NE(moved->GetScoringItem(77), nullptr);
    EXPECT_EQ(moved->GetScoringItem(77)->Scoring(), "scored b");
    EXPECT_EQ(moved->GetScoringItem(77)->ScoringOf(), moved);
    // "x" was never scored and gains nothing from the move.
    EXPECT_EQ(card->GetResponse(1)->GetScoringItem(77), nullptr);
}

TEST_F(RoProtocols, KeysStayOneToNThroughAnySequenceAndTheFileHoldsEveryResponse)
{
    QStringList texts;
    for (int i = 0; i < 6; ++i)
        texts << QString("r%1").arg(i);
    // Trace: r0..r5. Moving position 3 up gives r0 r1 r3 r2 r4 r5. Deleting 0 gives r1 r3 r2 r4
    // r5. r5 moves down into card III, a comment is added, and r1 moves up into card I. Card II is
    // left with r3 r2 r4 and the comment.
    AddNamedResponses(Card(TCards::II), texts);
    TCard *second = Card(TCards::II);
    second->GotoResponse(3);
    second->MoveCurrentResponseUp(true);
    second->DeleteResponse(0);
    second->GotoResponse(4);
    second->MoveCurrentResponseDown(true); // to card III
    second->AddResponse(rtComment, rotNone);
    second->GotoResponse(0);
    second->MoveCurrentResponseUp(true); // to card I
    // Whatever the sequence, every card's keys must read 1 to its count.
    for (int number = 1; number <= CardCount; ++number) {
        QStringList expected;
        for (int i = 1; i <= Card(TCards(number))->ResponseCount(); ++i)
            expected << QString::number(i);
        EXPECT_EQ(ResponseKeys(Card(TCards(number))), expected) << number;
    }

    QTemporaryDir dir;
    const QString path = dir.filePath("protocol.ipf");
    // The round trip through SaveToFile and LoadFromFile must give every card the same texts,
    // owned by the loaded protocol.
    FProtocol->SaveToFile(path);
    TRoProtocol read;
    ASSERT_TRUE(read.LoadFromFile(path));
    ASSERT_EQ(read.Count(), 10);
    for (int number = 1; number <= CardCount; ++number) {
        EXPECT_EQ(ResponseTexts(read.GetCard(TCards(number))), ResponseTexts(Card(TCards(number)))) << number;
        EXPECT_EQ(read.GetCard(TCards(number))->OwnerProtocol(), &read);
    }
    EXPECT_EQ(ResponseTexts(read.GetCard(TCards::I)), QStringList({"r1"}));
    EXPECT_EQ(ResponseTexts(read.GetCard(TCards::II)), QStringList({"r3", "r2", "r4", ""}));
    EXPECT_EQ(ResponseTexts(read.GetCard(TCards::III)), QStringList({"r5"}));
    EXPECT_FALSE(read.HasPostRorschach());
    // An empty post-Rorschach list is read back as an existing list with no responses.
    EXPECT_NE(read.PostRorschachList(), nullptr);
}

// --- post-Rorschach responses -------------------------------------------------------

TEST_F(RoProtocols, PostRorschachResponsesAreNumberedInOrderOfCreation)
{
    EXPECT_FALSE(FProtocol->HasPostRorschach());
    // With no post-Rorschach responses, number 1 maps to list position 0 and fails.
    EXPECT_EQ(ErrorOf([&] { FProtocol->SetPRResponseText(1, "x"); }).section('\r', 0, 0),
              "List position out of bounds: 0");
    FProtocol->SetModified(false);
    TPRResponse *first = FProtocol->AddPRResponse(CardBit(TCards::II));
    EXPECT_TRUE(FProtocol->Modified());
    EXPECT_TRUE(FProtocol->HasPostRorschach());
    // Numbers start at 1. The cards are kept as the bit set, so II gives 2.
    EXPECT_EQ(first->PRNo(), 1);
    EXPECT_EQ(first->Cards(), 2);
    for (int i = 2; i <= 7; ++i)
        FProtocol->AddPRResponse(0);
    EXPECT_TRUE(FProtocol->HasPostRorschach());
    EXPECT_EQ(FProtocol->PRResponseCount(), 7);
    EXPECT_EQ(FProtocol->CurrentPRResponse()->PRNo(), 7);

    FProtocol->SetModified(false);
    // The first argument counts from 1: number 3 writes list position 2 and makes it current.
    FProtocol->SetPRResponseText(3, "answer");
    EXPECT_TRUE(FProtocol->Modified());
    EXPECT_EQ(FProtocol->GetPRResponse(2)->GetData(DataKey::PostRoText).ToString(), "answer");
    EXPECT_EQ(FProtocol->CurrentPRResponse()->PRNo(), 3);
    FProtocol->SetPRResponseCards(4, CardBit(TCards::X));
    // 512 is the bit of card X.
    EXPECT_EQ(FProtocol->GetPRResponse(3)->Cards(), 512);

    const QString outOfBounds = "List position out of bounds: 7";
    // With seven responses, number 8 means position 7, which both setters reject.
    EXPECT_EQ(ErrorOf([&] { FProtocol->SetPRResponseText(8, "x"); }).section('\r', 0, 0), outOfBounds);
    EXPECT_EQ(ErrorOf([&] { FProtocol->SetPRResponseCards(8, 1); }).section('\r', 0, 0), outOfBounds);

    // A deletion leaves the other keys; a new response never takes a key in use.
    FProtocol->DeletePRResponse(1);
    TPRResponse *added = FProtocol->AddPRResponse(0);
    // After a deletion there are 6 responses. The new one gets number 8 rather than a freed
    // number, and the count is back to 7.
    EXPECT_EQ(added->PRNo(), 8);
    EXPECT_EQ(FProtocol->PRResponseCount(), 7);
    EXPECT_EQ(FProtocol->GetPRResponse(1)->GetData(DataKey::PostRoText).ToString(), "answer");

    // Deleting the current response until none is left; a further deletion then raises.
    while (FProtocol->HasPostRorschach())
        FProtocol->DeleteCurrentPRResponse();
    EXPECT_EQ(ErrorOf([&] { FProtocol->DeleteCurrentPRResponse(); }).section('\r', 0, 0),
              "Current list has no subitems");
}

// --- parsing ------------------------------------------------------------------------

// Records what the protocol offers.
class TRecordingParser : public TScoringParser
{
public:
    // Records the domain as an integer and the caption of each scorable offered to it. The
    // scorable itself is ignored.
    void ParseScorable(TScorable *scorable, TScoringDomainsType domain, const QString &caption) override
    {
        Q_UNUSED(scorable)
        Offered << QString("%1|%2").arg(int(domain)).arg(caption);
    }
    QStringList Offered;
};

TEST_F(RoProtocols, ParsingOffersTheProtocolTheCardsAndTheResponsesWithinTheCardLimit)
{
    AddMainResponses(Card(TCards::I), 9);
    AddResponses(Card(TCards::II), {rtResponse, rtComment, rtResponse, rtResponse});
    AddResponses(Card(TCards::III), {rtNone, rtAdditional, rtNone, rtWithdrawn});
    // Set a current card and a current response so the test can check at the end that Parse leaves
    // both cursors unchanged.
    FProtocol->GotoCard(TCards::VII);
    Card(TCards::II)->GotoResponse(2);

    auto offered = [&](int cardLimit) {
        FProtocol->SetCardLimit(cardLimit);
        TRecordingParser parser;
        FProtocol->Parse(parser);
        return parser.Offered;
    };
    const QStringList all = offered(0);
    // One protocol entry, ten card entries, then the 9 + 4 + 4 responses with no card limit.
    ASSERT_EQ(all.size(), 1 + 10 + 9 + 4 + 4);
    EXPECT_EQ(all[0], "1|Protocol");
    EXPECT_EQ(all[1], "2|I");
    // The caption is the numeral right-aligned in four characters, a comma, and the protocol
    // running number. Card I's numbers have a trailing blank here.
    EXPECT_EQ(all[2], "3|   I, 1 ");
    EXPECT_EQ(all[11], "2|II");
    // The comment on card II shares number 10 with the main response before it.
    EXPECT_EQ(all.mid(12, 4), QStringList({"3|  II, 10", "5|  II, 10", "3|  II, 11", "3|  II, 12"}));
    EXPECT_EQ(all.mid(17, 4), QStringList({"3| III, 12", "6| III, 12", "6| III, 12", "7| III, 12"}));
    EXPECT_EQ(all.last(), "2|X");

    const QStringList limited = offered(2);
    EXPECT_EQ(limited.mid(1, 7), QStringList({"2|I", "3|   I, 1 ", "3|   I, 2 ", "2|II", "3|  II, 10",
                                              "5|  II, 10", "3|  II, 11"}));
    EXPECT_EQ(limited.size(), 1 + 10 + 2 + 3 + 4);

    // A negative limit offers no responses, only the protocol and its ten cards.
    EXPECT_EQ(offered(-1).size(), 1 + 10);
    EXPECT_EQ(FProtocol->CurrentCard(), Card(TCards::VII));
    EXPECT_EQ(Card(TCards::II)->CurrentSubItemNo(), 2);
}

} // namespace
