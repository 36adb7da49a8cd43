/*
 * Connects the card frame and the scoring page to the file's current Rorschach protocol under its
 * current scoring. Each call asks the file again for the protocol and the scoring Id, so once the
 * file selects another protocol or scoring the next call uses it, with nothing cached here. Reads
 * return what a card or response holds, the change reports write texts, kinds, rotations, reaction
 * times and scorings back, and the commands insert, copy, delete and move responses on the current
 * card. Every scoring item made here comes from the recording system's factory through
 * GiveScoring. QuickEntryCodes stands apart and touches no file.
 */
#include "workbench/recording/ResponseCommands.h"

#include "core/globaldefs/DataKeys.h"
#include "core/support/StrUtils.h"
#include "core/zerdefs/ZERProgramDefs.h"

TResponseCommands::TResponseCommands(TZERProgramFile &file, const TRecordingSystem &system)
    : FFile(file), FSystem(system)
{
}

TRoProtocol *TResponseCommands::Protocol() const
{
    return FFile.CurrentProtocol();
}

// Looks up the response on the given card, not on the current card, so the card frame can address
// any card it shows.
TResponse *TResponseCommands::Response(TCards card, int responseNo) const
{
    return Protocol()->GetCard(card)->GetResponse(responseNo);
}

// Read on each call, so the item that reads and writes address follows the file's current scoring.
qint32 TResponseCommands::ScoringId() const
{
    return FFile.CurrentScoring()->Id();
}

void TResponseCommands::GiveScoring(TResponse *response, const QString &scoring)
{
    // The new item is made in the response domain by the system's factory and filed under the
    // current scoring.
    response->AddScoringItem(FFile.CurrentScoring(), FSystem.CreateScoringItem(sscResponse, scoring));
}

// --- what the card frame asks -------------------------------------------------------

int TResponseCommands::GetR(TCards card) const
{
    return Protocol()->GetCard(card)->ResponseCount();
}

int TResponseCommands::GetCurrentResponse(TCards card) const
{
    return Protocol()->GetCard(card)->CurrentSubItemNo();
}

TReactionTimeType TResponseCommands::GetCardRT(TCards card) const
{
    return Protocol()->GetCard(card)->ReactionTimeCat();
}

TResponseKind TResponseCommands::GetResponseType(TCards card, int responseNo) const
{
    const TResponse *response = Response(card, responseNo);
    // The proper-response number comes from ProtocolR, the response's running number in the
    // protocol.
    return {response->ResponseType(), response->ProtocolR(), response->Rotation()};
}

TResponseTexts TResponseCommands::GetResponseText(TCards card, int responseNo) const
{
    const TResponse *response = Response(card, responseNo);
    return {response->GetData(DataKey::FreeText).ToString(), response->GetData(DataKey::InquiryText).ToString()};
}

QString TResponseCommands::GetResponseScoring(TCards card, int responseNo) const
{
    const TScoringItem *item = Response(card, responseNo)->GetScoringItem(ScoringId());
    return item ? item->Scoring() : QString();
}

// --- what the card frame reports ----------------------------------------------------

void TResponseCommands::CardChanged(TCards card)
{
    // Card O changes nothing: the protocol's current card stays where it was.
    if (card != TCards::O)
        Protocol()->GotoCard(card);
}

void TResponseCommands::SetCurrentResponse(TCards card, int current)
{
    Protocol()->GetCard(card)->GotoResponse(current);
}

void TResponseCommands::NoteChanged(const QString &note)
{
    FFile.CurrentScoring()->SetData(DataKey::Note, note);
}

void TResponseCommands::ReactionTimeChanged(TCards card, int itemState)
{
    // The combo state is kept as a single byte.
    Protocol()->GetCard(card)->SetData(DataKey::ReactionTimeCat, Variant::FromByte(quint8(itemState)));
}

void TResponseCommands::ResponseScoringChanged(TCards card, int responseNo, const QString &scoring,
                                               const QString &defaultScoring)
{
    TResponse *response = Response(card, responseNo);
    // Scoring edits on a comment, an additional or a withdrawn response are dropped here.
    if (response->ResponseType() != rtResponse)
        return;
    TScoringItem *item = response->GetScoringItem(ScoringId());
    // A response without an item gets one even when the scoring equals the default; only an
    // existing item is compared, so "W  F" against a default of "W F" deletes it.
    if (!item)
        GiveScoring(response, scoring);
    else if (TStrUtils::SameCollapsed(scoring, defaultScoring, u' '))
        response->DeleteScoringItem(ScoringId());
    else
        item->SetScoring(scoring);
}

void TResponseCommands::ResponseTextChanged(TCards card, int responseNo, const QString &freeText,
                                            const QString &inquiryText)
{
    TResponse *response = Response(card, responseNo);
    response->SetData(DataKey::FreeText, freeText);
    response->SetData(DataKey::InquiryText, inquiryText);
}

void TResponseCommands::ResponseTypeChanged(TCards card, int responseNo, int itemState)
{
    TResponse *response = Response(card, responseNo);
    const auto responseType = TResponseType(itemState);
    // The old kind is tested before it is overwritten, so the item goes only when a proper
    // response stops being one.
    if (response->ResponseType() == rtResponse && responseType != rtResponse && response->HasScoringItem(ScoringId()))
        response->DeleteScoringItem(ScoringId());
    response->SetResponseType(responseType);
}

void TResponseCommands::RotationChanged(TCards card, int responseNo, int itemState)
{
    Response(card, responseNo)->SetRotation(TRotationType(itemState));
}

// --- commands on the current card ---------------------------------------------------

TCards TResponseCommands::CurrentCard() const
{
    return Protocol()->CurrentCard()->AsIndex();
}

TResponse *TResponseCommands::CurrentResponse() const
{
    const TCard *card = Protocol()->CurrentCard();
    // A negative sub-item number means the card has no current response, which gives nullptr.
    return card->CurrentSubItemNo() < 0 ? nullptr : card->CurrentResponse();
}

TResponse *TResponseCommands::InsertResponse(TResponseType responseType)
{
    return Protocol()->CurrentCard()->AddResponse(responseType, rotNone);
}

TResponse *TResponseCommands::CopyResponse()
{
    const TResponse *source = CurrentResponse();
    const TScoringItem *item = source->GetScoringItem(ScoringId());
    const QString scoring = item ? item->Scoring() : QString();
    // Only kind and rotation are carried over; the free and inquiry texts stay empty on the copy.
    TResponse *copy = Protocol()->CurrentCard()->AddResponse(source->ResponseType(), source->Rotation());
    if (item)
        GiveScoring(copy, scoring);
    return copy;
}

void TResponseCommands::DeleteResponse()
{
    Protocol()->CurrentCard()->DeleteCurrentResponse();
}

TCards TResponseCommands::MoveResponse(bool up)
{
    TCard *card = Protocol()->CurrentCard();
    // The true argument lets the move leave the card; the result tells whether it did. Moving up
    // from the first response of card III, for example, puts it on card II, which is then made
    // current.
    const bool crossed = up ? card->MoveCurrentResponseUp(true) : card->MoveCurrentResponseDown(true);
    if (crossed)
        Protocol()->GotoCard(TCards(card->AsNumber() + (up ? -1 : 1)));
    return CurrentCard();
}

bool TResponseCommands::MoveScoring(bool up)
{
    TCard *card = Protocol()->CurrentCard();
    TResponse *current = CurrentResponse();
    // Only a proper response can hand on its scoring.
    if (!current || current->ResponseType() != rtResponse)
        return false;
    const int step = up ? -1 : 1;
    int target = card->CurrentSubItemNo() + step;
    // Skips non-proper responses: from position 3 going up, with 2 a comment and 1 proper, the
    // target becomes 1.
    while (target >= 0 && target < card->ResponseCount() && card->GetResponse(target)->ResponseType() != rtResponse)
        target += step;
    if (target < 0 || target >= card->ResponseCount())
        return false;

    TResponse *other = card->GetResponse(target);
    TScoringItem *currentItem = current->GetScoringItem(ScoringId());
    TScoringItem *otherItem = other->GetScoringItem(ScoringId());
    // Both have items: only the texts are exchanged, the items stay where they are.
    if (currentItem && otherItem) {
        const QString scoring = currentItem->Scoring();
        currentItem->SetScoring(otherItem->Scoring());
        otherItem->SetScoring(scoring);
    } else if (currentItem || otherItem) {
        TResponse *from = currentItem ? current : other;
        TResponse *to = currentItem ? other : current;
        // Only one has an item: its text is read and a new item is given to the other response
        // before the old item is deleted.
        GiveScoring(to, (currentItem ? currentItem : otherItem)->Scoring());
        from->DeleteScoringItem(ScoringId());
    }
    // When neither has an item nothing moves, but the target still becomes current and true is
    // returned.
    card->GotoResponse(target);
    return true;
}

TCardReactionTimes TResponseCommands::ReactionTimes() const
{
    // Value-initialised, so slot 0 for card O stays zero.
    TCardReactionTimes categories{};
    for (int number = 1; number <= CardCount; ++number)
        categories.at(number) = GetCardRT(TCards(number));
    return categories;
}

void TResponseCommands::SetReactionTimes(const TCardReactionTimes &categories)
{
    for (int number = 1; number <= CardCount; ++number)
        ReactionTimeChanged(TCards(number), categories.at(number));
}

TCards TResponseCommands::FirstIncompleteCard() const
{
    const TRoProtocol *protocol = Protocol();
    const qint32 scoringId = ScoringId();
    for (int number = 1; number <= CardCount; ++number) {
        const TCard *card = protocol->GetCard(TCards(number));
        for (int i = 0; i < card->ResponseCount(); ++i) {
            const TResponse *response = card->GetResponse(i);
            if (response->ResponseType() == rtResponse && !response->IsScoringComplete(scoringId))
                return TCards(number);
        }
    }
    return TCards::O;
}

std::optional<QString> QuickEntryCodes(const QString &entry)
{
    if (!entry.contains(u'[') || !entry.contains(u']'))
        return std::nullopt;
    QString text = entry;
    // Each replaced character becomes a single blank, so the text keeps its length and the bracket
    // positions stay valid.
    for (QChar &c : text)
        if (c == u'+' || c == u'/' || (c >= u'0' && c <= u'9'))
            c = u' ';
    text.truncate(text.indexOf(u']'));
    // Example: "Bat [W F+ Md/ A P 1]" gives "W F  Md  A P  ". When "]" comes before "[", the
    // truncated text holds no "[", indexOf gives -1 and the whole text before "]" is returned.
    return text.mid(text.indexOf(u'[') + 1);
}
