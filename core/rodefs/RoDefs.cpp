/*
 * Holds the Rorschach layer's text tables, its table of named values and the card numeral and
 * card-set helpers. It also gives the behaviour of responses, cards, post-Rorschach responses,
 * protocols and Rorschach scoring items. A protocol's sub-items 0..9 are cards I..X, each card's
 * sub-items are its responses keyed by position + 1, and the post-Rorschach responses live in a
 * data list. A change to a card's order ends with every response taken out and filed again, so
 * keys follow positions. The running numbers of main responses are computed on demand by walking
 * earlier cards and responses, while Parse counts them as it walks.
 */
#include "core/rodefs/RoDefs.h"

#include "core/globaldefs/GlobalDefs.h"
#include "core/support/StringCollection.h"
#include "core/support/Translate.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Format.h"

#include <QList>

// Index 0 is the empty name of card O, so CardNames[int(card)] serves every TCards value.
const std::array<QString, CardCount + 1> CardNames = {
    QString(), QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"), QStringLiteral("IV"),
    QStringLiteral("V"), QStringLiteral("VI"), QStringLiteral("VII"), QStringLiteral("VIII"),
    QStringLiteral("IX"), QStringLiteral("X"),
};

// Indexed by TResponseType; only the main-response entry is a format text, the others are used as
// they stand.
const std::array<QString, rtWithdrawn + 1> ResponseTypeMarkers = {
    QString(), QStringLiteral("%d"), QStringLiteral("!"), QStringLiteral("+"), QStringLiteral("-"),
};

const std::array<QString, rotEdging + 1> RotationMarks = {
    QString(), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("V"), QStringLiteral("E"),
};

const std::array<QString, ratXtraLong + 1> ReactionTimeKeys = {
    QStringLiteral("RatNone"), QStringLiteral("RatShort"), QStringLiteral("RatMiddle"),
    QStringLiteral("RatLong"), QStringLiteral("RatExtraLong"),
};

const std::array<QString, ratXtraLong + 1> ReactionTimeMarks = {
    QString(), QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L"), QStringLiteral("L+"),
};

namespace {

// Built after CardNames, in the same unit, so the numerals exist.
using TRoValueTable = std::array<TValueDefinition, RoValueDefinitionCount>;

// The rows in table order; a card row is the prefix followed by the card's numeral.
TRoValueTable MakeRoValueDefinitions()
{
    // The order of the add calls fixes each row number, which the TRoValueRow constants and the
    // count of 59 depend on. Moving or adding a row shifts every row after it.
    TRoValueTable table;
    int row = 0;
    auto add = [&](const QString &name, const QString &alias, TViewFormat viewFormat) {
        // Each definition carries its own row as a byte, equal to its index in the table.
        table[row] = TValueDefinition{name, alias, quint8(row), viewFormat};
        ++row;
    };
    auto addCards = [&](const QString &prefix) {
        for (int number = 1; number <= CardCount; ++number)
            add(prefix + CardNames[number], prefix + CardNames[number], vfInteger);
    };
    add(QStringLiteral("R"), QStringLiteral("R"), vfInteger);
    add(QStringLiteral("R-Total"), QStringLiteral("Rtot"), vfInteger);
    addCards(QStringLiteral("R"));
    for (const QString &kind : {QStringLiteral("AR"), QStringLiteral("CR"), QStringLiteral("WR")}) {
        add(kind, kind, vfInteger);
        addCards(kind);
    }
    add(QStringLiteral("Versagen"), QStringLiteral("Versagen"), vfInteger);
    addCards(QStringLiteral("RT"));
    add(QStringLiteral("RTSec"), QStringLiteral("RTSec"), vfFloat1);
    add(QStringLiteral("RTCat"), QStringLiteral("RTCat"), vfText);
    add(QStringLiteral("RTMissing"), QStringLiteral("RTMIssing"), vfText);
    // 2 + 10, three times 11, then 1 + 10 + 3 rows make 59.
    Q_ASSERT(row == RoValueDefinitionCount);
    return table;
}

} // namespace

const std::array<TValueDefinition, RoValueDefinitionCount> RoValueDefinitions = MakeRoValueDefinitions();

namespace {

// A stored enumeration byte; a value outside the enumeration reads as its first member.
template <class TEnum>
TEnum EnumFromData(const Variant &value, TEnum last)
{
    // An empty or null value reads as 0. A stored 7 for a rotation (last member rotEdging, 4) or
    // any negative number gives the first member as well.
    const int number = value.IsEmptyOrNull() ? 0 : value.ToInt();
    return number >= 0 && number <= int(last) ? TEnum(number) : TEnum(0);
}

} // namespace

// --- cards and card sets ------------------------------------------------------------

CardSet CardBit(TCards card)
{
    // Card III gives 1 << 2 = 4. O is handled apart, since it has no bit and its shift would be by
    // -1.
    return card == TCards::O ? 0 : CardSet(1) << (int(card) - 1);
}

TCards StrToCard(const QString &text)
{
    // The comparison is exact and case-sensitive: "iv" or " IV" give O. The loop starts at 1, so
    // the empty name never matches a card.
    for (int number = 1; number <= CardCount; ++number)
        if (CardNames[number] == text)
            return TCards(number);
    return TCards::O;
}

int StrToCardNumber(const QString &text)
{
    return int(StrToCard(text));
}

QString CardToStr(TCards card)
{
    // There is no range check; card must be a valid TCards value, O included.
    return CardNames[int(card)];
}

void CheckCardNumber(int number)
{
    // The exception's message is the number itself, e.g. "11".
    if (number < 1 || number > CardCount)
        throw EInvalidCard(QString::number(number));
}

QString CheckedCardToStr(int number)
{
    CheckCardNumber(number);
    return CardNames[number];
}

QString CardsToStr(CardSet cards)
{
    QStringList numerals;
    // Bits above card X are ignored, and the numerals always come in the order I..X; a set of
    // 0b101 gives "I, III".
    for (int number = 1; number <= CardCount; ++number)
        if (cards & CardBit(TCards(number)))
            numerals << CardNames[number];
    return numerals.join(QStringLiteral(", "));
}

QString RoDefsTranslate(const QString &key)
{
    return Translate(TTextLevel::Rorschach, TTextLevel::Family, key);
}

// --- TResponse ----------------------------------------------------------------------

TResponse::TResponse()
{
    SetScoringCaption(QStringLiteral("Response scoring"));
}

TResponse::TResponse(TResponseType responseType, TRotationType rotation) : TResponse()
{
    SetResponseType(responseType);
    SetRotation(rotation);
}

TResponseType TResponse::ResponseType() const
{
    // Absent data reads as rtNone.
    return EnumFromData(GetData(DataKey::ResponseType), rtWithdrawn);
}

void TResponse::SetResponseType(TResponseType value)
{
    SetData(DataKey::ResponseType, Variant::FromByte(value));
}

TRotationType TResponse::Rotation() const
{
    return EnumFromData(GetData(DataKey::Rotation), rotEdging);
}

void TResponse::SetRotation(TRotationType value)
{
    SetData(DataKey::Rotation, Variant::FromByte(value));
}

TCard *TResponse::OwnerCard() const
{
    // Null when the owner is not a card, e.g. a response not yet filed.
    return dynamic_cast<TCard *>(Owner());
}

int TResponse::CardR() const
{
    const TCard *card = OwnerCard();
    // A response outside a card counts only itself, and only when it is a main response.
    if (!card)
        return ResponseType() == rtResponse ? 1 : 0;
    int count = 0;
    // The walk stops after this response, so it is counted inclusively. For main, comment, main
    // (this one) the result is 2; a comment placed first gives 0.
    for (int i = 0; i < card->ResponseCount(); ++i) {
        const TResponse *response = card->GetResponse(i);
        if (response->ResponseType() == rtResponse)
            ++count;
        if (response == this)
            break;
    }
    return count;
}

int TResponse::ProtocolR() const
{
    const TCard *card = OwnerCard();
    const int firstR = card ? card->FirstR() : 1;
    // With the card's FirstR 5 and CardR 2, the result is 6. A comment before any main response
    // has CardR 0 and gets FirstR - 1.
    return firstR + CardR() - 1;
}

QString TResponse::Marker() const
{
    const QString &marker = ResponseTypeMarkers[ResponseType()];
    // A main response with ProtocolR 6 gives "6"; a comment gives "!" and rtNone gives "".
    return ResponseType() == rtResponse ? Format(marker, {ProtocolR()}) : marker;
}

QString TResponse::DisplayItemText() const
{
    static const std::array<QString, rtWithdrawn + 1> typeTexts = {
        QString(), QStringLiteral("Main response"), QStringLiteral("Comment"),
        QStringLiteral("Additional response"), QStringLiteral("Withdrawn response"),
    };
    static const std::array<QString, rotEdging + 1> rotationTexts = {
        QString(), QStringLiteral(" (Top to the left)"), QStringLiteral(" (Top to the right)"),
        QStringLiteral(" (Upside down)"), QStringLiteral(" (Edging)"),
    };
    // rtNone and rotNone add empty texts, so such a response shows only its key and ": ".
    return KeyAsString() + QStringLiteral(": ") + typeTexts[ResponseType()] + rotationTexts[Rotation()];
}

// --- TCard --------------------------------------------------------------------------

TCard::TCard()
{
    // Sorting is off so the responses keep the order given rather than an order by key.
    SetSorted(false);
    SetScoringCaption(QStringLiteral("Card scoring"));
}

TCard::TCard(int number) : TCard()
{
    // CheckedCardToStr raises EInvalidCard for a number outside 1..10 before any value is set.
    SetValue(CheckedCardToStr(number));
}

TCards TCard::AsIndex() const
{
    // The value is the numeral; an unknown numeral gives O, so AsNumber is 0.
    return StrToCard(AsString());
}

TRoProtocol *TCard::OwnerProtocol() const
{
    return dynamic_cast<TRoProtocol *>(Owner());
}

TReactionTimeType TCard::ReactionTimeCat() const
{
    return EnumFromData(GetData(DataKey::ReactionTimeCat), ratXtraLong);
}

int TCard::CountOf(TResponseType responseType) const
{
    int count = 0;
    for (int i = 0; i < ResponseCount(); ++i)
        if (GetResponse(i)->ResponseType() == responseType)
            ++count;
    return count;
}

std::array<int, 5> TCard::Counts() const
{
    std::array<int, 5> counts{};
    for (int i = 0; i < ResponseCount(); ++i)
        if (const TResponseType type = GetResponse(i)->ResponseType(); type < counts.size())
            ++counts[type];
    return counts;
}

int TCard::FirstR() const
{
    int before = 0;
    // Each earlier card's R walks its responses, so the cost grows with the card's position. A
    // card outside a protocol starts from 0.
    if (const TRoProtocol *protocol = OwnerProtocol())
        for (int number = 1; number < AsNumber(); ++number)
            before += protocol->GetCard(TCards(number))->R();
    return before + (ResponseCount() > 0 ? 1 : 0);
}

TResponse *TCard::CurrentResponse() const
{
    return ItemAs<TResponse>(CurrentSubItem());
}

TResponse *TCard::GetResponse(int index) const
{
    return ItemAs<TResponse>(GetItem(index));
}

void TCard::GotoResponse(int index)
{
    GotoSubItem(index);
}

TResponse *TCard::AddResponse(TResponseType responseType, TRotationType rotation)
{
    auto *response = new TResponse(responseType, rotation);
    // The key is the count before adding plus one, i.e. the new last position + 1; the cursor then
    // goes to that last position.
    AddSubItem(ResponseCount() + 1, response);
    GotoSubItem(ResponseCount() - 1);
    return response;
}

QList<TCustomItemList *> TCard::TakeResponses()
{
    QList<TCustomItemList *> responses;
    // Extracting position 0 each time keeps the responses in their order.
    while (HasSubItems())
        responses << Extract(0);
    return responses;
}

void TCard::FileResponses(const QList<TCustomItemList *> &responses)
{
    for (TCustomItemList *response : responses)
        AddSubItem(ResponseCount() + 1, response);
}

void TCard::RenumberResponses()
{
    // The position is kept across the refile and restored; -1 (no current response) is left as it
    // is.
    const int current = CurrentSubItemNo();
    BeginUpdate();
    FileResponses(TakeResponses());
    EndUpdate();
    if (current >= 0)
        GotoSubItem(current);
}

std::unique_ptr<TResponse> TCard::ExtractResponse(int index)
{
    // Ownership passes to the caller. The cursor is set to min(index, Count - 1), -1 on an emptied
    // card, before the keys are renumbered.
    std::unique_ptr<TResponse> response(ItemAs<TResponse>(Extract(index)));
    GotoSubItem(std::min(index, ResponseCount() - 1));
    RenumberResponses();
    return response;
}

void TCard::DeleteResponse(int index)
{
    // The extracted response is destroyed here.
    ExtractResponse(index).reset();
}

void TCard::DeleteCurrentResponse()
{
    CurrentResponse(); // raises on an empty card
    DeleteResponse(CurrentSubItemNo());
}

void TCard::InsertResponse(int index, std::unique_ptr<TResponse> response)
{
    BeginUpdate();
    QList<TCustomItemList *> responses = TakeResponses();
    // The index must lie within 0..count for QList::insert; the response's ownership passes to the
    // card.
    responses.insert(index, response.release());
    FileResponses(responses);
    EndUpdate();
    GotoSubItem(index);
}

TCard *TCard::NeighbourCard(int step) const
{
    const TRoProtocol *protocol = OwnerProtocol();
    const int number = AsNumber() + step;
    // Moving up from card I, down from card X, or from a card outside a protocol finds no
    // neighbour.
    if (!protocol || number < 1 || number > CardCount)
        return nullptr;
    return protocol->GetCard(TCards(number));
}

bool TCard::MoveCurrentResponseUp(bool allowOtherCard)
{
    TResponse *response = CurrentResponse();
    const int position = CurrentSubItemNo();
    if (position > 0) {
        // After the swap the keys are renumbered to match the new order.
        response->MoveBy(-1);
        RenumberResponses();
        return false;
    }
    TCard *previous = allowOtherCard ? NeighbourCard(-1) : nullptr;
    if (!previous)
        return false;
    // The response goes to the end of the previous card and becomes current there; this card's
    // cursor falls to position 0, or to -1 when emptied.
    previous->InsertResponse(previous->ResponseCount(), ExtractResponse(position));
    return true;
}

bool TCard::MoveCurrentResponseDown(bool allowOtherCard)
{
    TResponse *response = CurrentResponse();
    const int position = CurrentSubItemNo();
    if (position < ResponseCount() - 1) {
        response->MoveBy(1);
        RenumberResponses();
        return false;
    }
    TCard *next = allowOtherCard ? NeighbourCard(1) : nullptr;
    if (!next)
        return false;
    // It is placed first on the next card and becomes current there.
    next->InsertResponse(0, ExtractResponse(position));
    return true;
}

QString TCard::DisplayItemText() const
{
    return Format(QStringLiteral("Card %s"), {KeyAsString()});
}

// --- TPRResponse --------------------------------------------------------------------

TPRResponse::TPRResponse()
{
    SetScoringCaption(QStringLiteral("Post-Rorschach response scoring"));
}

TPRResponse::TPRResponse(CardSet cards) : TPRResponse()
{
    SetCards(cards);
}

QString TPRResponse::DisplayItemText() const
{
    return KeyAsString() + QStringLiteral(": ") + CardsToStr(Cards());
}

// --- TRoProtocol --------------------------------------------------------------------

TRoProtocol::TRoProtocol()
{
    // The list is ensured first; then the ten cards are keyed by numeral, so sub-item k - 1 is
    // card k, and the cursor starts on card I.
    EnsurePostRorschachList();
    for (int number = 1; number <= CardCount; ++number)
        AddSubItem(CardNames[number], new TCard(number));
    GotoSubItem(0);
}

void TRoProtocol::EnsurePostRorschachList()
{
    // The list is created only when absent, so a loaded list is kept; its display flag is set
    // every time.
    if (!HasData(DataKey::PostRorschach))
        AddData(DataKey::PostRorschach, DataKey::PostRorschachListText);
    PostRorschachList()->SetDisplayEmpty(false);
}

void TRoProtocol::ReadData(TItemStreamer &streamer)
{
    TProtocol::ReadData(streamer);
    // After loading, a file that lacked the list gets one, and a loaded list gets its display flag
    // again.
    EnsurePostRorschachList();
}

TCard *TRoProtocol::GetCard(TCards card) const
{
    // TCards::O would ask for index -1; only I..X are meant.
    return ItemAs<TCard>(GetItem(int(card) - 1));
}

TCard *TRoProtocol::CurrentCard() const
{
    return ItemAs<TCard>(CurrentSubItem());
}

void TRoProtocol::GotoCard(TCards card)
{
    GotoSubItem(int(card) - 1);
}

int TRoProtocol::SumOverCards(int (TCard::*count)() const) const
{
    int sum = 0;
    for (int number = 1; number <= CardCount; ++number)
        sum += (GetCard(TCards(number))->*count)();
    return sum;
}

int TRoProtocol::ProtocolR() const
{
    return SumOverCards(&TCard::R);
}

int TRoProtocol::ProtocolAllR() const
{
    return SumOverCards(&TCard::ResponseCount);
}

int TRoProtocol::AR() const
{
    return SumOverCards(&TCard::AR);
}

int TRoProtocol::CR() const
{
    return SumOverCards(&TCard::CR);
}

int TRoProtocol::WR() const
{
    return SumOverCards(&TCard::WR);
}

int TRoProtocol::VersagenCount() const
{
    int count = 0;
    for (int number = 1; number <= CardCount; ++number)
        if (GetCard(TCards(number))->IsVersagen())
            ++count;
    return count;
}

TCustomItemList *TRoProtocol::PostRorschachList() const
{
    return FindData(DataKey::PostRorschach);
}

TPRResponse *TRoProtocol::GetPRResponse(int index) const
{
    return ItemAs<TPRResponse>(PostRorschachList()->GetItem(index));
}

TPRResponse *TRoProtocol::CurrentPRResponse() const
{
    return ItemAs<TPRResponse>(PostRorschachList()->CurrentSubItem());
}

TPRResponse *TRoProtocol::AddPRResponse(CardSet cards)
{
    TCustomItemList *list = PostRorschachList();
    int highest = 0;
    for (int i = 0; i < list->Count(); ++i)
        highest = std::max(highest, list->GetItem(i)->KeyAsInteger());
    auto *response = new TPRResponse(cards);
    list->AddSubItem(highest + 1, response);
    list->GotoSubItem(list->Count() - 1);
    SetModified(true);
    return response;
}

void TRoProtocol::DeletePRResponse(int index)
{
    // The remaining keys are not renumbered, unlike a card's responses.
    PostRorschachList()->DeleteAt(index);
    SetModified(true);
}

void TRoProtocol::DeleteCurrentPRResponse()
{
    CurrentPRResponse(); // raises on an empty list
    DeletePRResponse(PostRorschachList()->CurrentSubItemNo());
}

void TRoProtocol::GotoPRResponse(int number)
{
    TCustomItemList *list = PostRorschachList();
    // The GetItem call raises for a number outside the list before the cursor is touched.
    list->GetItem(number - 1); // out of bounds also on an empty list
    list->GotoSubItem(number - 1);
}

void TRoProtocol::SetPRResponseCards(int number, CardSet cards)
{
    GotoPRResponse(number);
    // GotoPRResponse has left the list's cursor on that response as a side effect.
    CurrentPRResponse()->SetCards(cards);
    SetModified(true);
}

void TRoProtocol::SetPRResponseText(int number, const QString &text)
{
    GotoPRResponse(number);
    CurrentPRResponse()->SetData(DataKey::PostRoText, text);
    SetModified(true);
}

void TRoProtocol::Parse(TScoringParser &parser)
{
    TProtocol::Parse(parser);
    // The walk goes by position, so neither the current card nor a card's current
    // response moves. The cards' first numbers (TCard::FirstR) are counted as it goes.
    int mainResponsesBefore = 0;
    for (int number = 1; number <= CardCount; ++number) {
        TCard *card = GetCard(TCards(number));
        // The rule is the same as TCard::FirstR, without walking the earlier cards again.
        // ParseCard returns every main response, including those beyond CardLimit, so later cards
        // keep their full numbering.
        const int firstR = mainResponsesBefore + (card->ResponseCount() > 0 ? 1 : 0);
        mainResponsesBefore += ParseCard(card, firstR, parser);
    }
}

namespace {

// The card's numeral and the response's number, as Format("%4s, %-2d") writes them.
QString ResponseCaption(const TCard &card, int number)
{
    // Card "IV" and number 7 give "  IV, 7 ".
    return card.AsString().rightJustified(4) + QStringLiteral(", ") + QString::number(number).leftJustified(2);
}

} // namespace

int TRoProtocol::ParseCard(TCard *card, int firstR, TScoringParser &parser) const
{
    // The card is offered under its numeral before any of its responses.
    parser.ParseScorable(card, sscCard, card->AsString());
    TScoringDomainsType domain = sscResponse;
    int mainResponses = 0;
    // A response's number in the protocol: the card's first number and the main
    // responses of the card up to it (TResponse::ProtocolR, counted as the walk goes).
    for (int i = 0; i < card->ResponseCount(); ++i) {
        TResponse *response = card->GetResponse(i);
        switch (response->ResponseType()) {
        case rtResponse:
            domain = sscResponse;
            ++mainResponses;
            break;
        case rtComment:
            domain = sscComment;
            break;
        case rtAdditional:
            domain = sscAdditional;
            break;
        case rtWithdrawn:
            domain = sscWithdrawn;
            break;
        case rtNone:
            // A leading rtNone response takes sscResponse, the starting domain.
            break; // keeps the domain of the response before it
        }
        // With limit 2, everything before the third main response is parsed; from the third on,
        // comments included, nothing is. A negative limit parses no response.
        if (FCardLimit == 0 || (FCardLimit > 0 && mainResponses <= FCardLimit))
            parser.ParseScorable(response, domain, ResponseCaption(*card, firstR + mainResponses - 1));
    }
    return mainResponses;
}

QString TRoProtocol::DisplayItemText() const
{
    return Format(QStringLiteral("RORSCHACH PROTOCOL (ID: %d)"), {Id()});
}

void TRoProtocol::DisplayData()
{
    TProtocol::DisplayData();
    // Both sums walk all cards; 20 main responses out of 25 give "20 responses proper, 25 in all".
    if (ProtocolR() < ProtocolAllR())
        AddDisplayFormat(QStringLiteral("%d responses proper, %d in all"), {ProtocolR(), ProtocolAllR()});
    else
        AddDisplayFormat(QStringLiteral("%d responses"), {ProtocolR()});
}

// --- TRoScoringItem -----------------------------------------------------------------

TRoScoringItem::TRoScoringItem(TScoringDomainsType inScope, const QString &scoring)
    : TScoringItem(inScope, scoring)
{
    // In this constructor the virtual call resolves to TRoScoringItem's own CategoryCount of 0.
    FillEmptyScoring();
}

void TRoScoringItem::FillEmptyScoring()
{
    if (Scoring().isEmpty())
        SetValue(GetEmptyScoring());
}

QString TRoScoringItem::GetEmptyScoring() const
{
    // Three categories give three line breaks, i.e. three empty lines.
    return ItemLineBreak.repeated(CategoryCount());
}

namespace {

QStringList CategoryLines(const QString &scoring)
{
    return SplitAtLineBreaks(scoring);
}

QString JoinCategoryLines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + ItemLineBreak;
    return text;
}

void CheckLineIndex(const QStringList &lines, int index)
{
    if (index < 0 || index >= lines.size())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

} // namespace

QString TRoScoringItem::GetCategory(int index) const
{
    const QStringList lines = CategoryLines(Scoring());
    CheckLineIndex(lines, index);
    return lines.at(index);
}

void TRoScoringItem::SetCategory(int index, const QString &text)
{
    QStringList lines = CategoryLines(Scoring());
    const bool inRange = index >= 0 && index < lines.size();
    if (inRange)
        lines[index] = text;
    // Even out of range the text is stored again in joined form before EListError is raised.
    SetScoring(JoinCategoryLines(lines));
    CheckLineIndex(lines, index);
}

QString PlainFormatOf(const QStringList &categoryLines)
{
    // Lines "FC", "", "A" join to "FC  A" and collapse to "FC A".
    return TStringCollection::CollapseChar(categoryLines.join(u' '), u' ');
}

QString TRoScoringItem::AsString() const
{
    return PlainFormatOf(CategoryLines(Scoring()));
}

void RegisterRoDefsClasses()
{
    RegisterClass<TResponse>();
    RegisterClass<TCard>();
    RegisterClass<TPRResponse>();
    RegisterClass<TRoProtocol>();
    RegisterClass<TRoScoringItem>();
    RegisterClass<TRoProtocolFile>();
}
