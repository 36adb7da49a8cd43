#pragma once

#include "core/globaldefs/DataItems.h"
#include "core/globaldefs/DataKeys.h"
#include "core/globaldefs/GenericFile.h"
#include "core/globaldefs/Scorings.h"
#include "core/globaldefs/calc/Calculation.h"

#include "platform/rtl/Exceptions.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

// The Rorschach test on top of the assessment tree: the ten cards, the responses given
// to each card, the post-Rorschach responses and the protocol that holds them.

// The cards by their numeral; O stands for no card.
enum class TCards : quint8 { O, I, II, III, IV, V, VI, VII, VIII, IX, X };
inline constexpr int CardCount = 10;

// Kind of a response: none, main response, comment, additional, withdrawn.
enum TResponseType : quint8 { rtNone, rtResponse, rtComment, rtAdditional, rtWithdrawn };
// How the card was held: not turned, top to the left, top to the right, upside down, edging.
enum TRotationType : quint8 { rotNone, rotLeft, rotRight, rotUpsideDown, rotEdging };
// Reaction-time category of a card: not registered, short, middle, long, extra long.
enum TReactionTimeType : quint8 { ratNotReg, ratShort, ratMiddle, ratLong, ratXtraLong };

// "", "I" .. "X".
extern const std::array<QString, CardCount + 1> CardNames;
// Format texts of a response's marker, formatted with its ProtocolR: "", "%d", "!", "+", "-".
extern const std::array<QString, rtWithdrawn + 1> ResponseTypeMarkers;
// "", "<", ">", "V", "E".
extern const std::array<QString, rotEdging + 1> RotationMarks;
// Keys of the Rorschach text table: "RatNone", "RatShort", "RatMiddle", "RatLong", "RatExtraLong".
extern const std::array<QString, ratXtraLong + 1> ReactionTimeKeys;
// Keys of the data module's own text table: "", "S", "M", "L", "L+".
extern const std::array<QString, ratXtraLong + 1> ReactionTimeMarks;

// A set of cards: card k (1 to 10) is the bit of value 2^(k-1); card O has no bit.
using CardSet = qint32;
CardSet CardBit(TCards card);

// A card number outside 1..10; the message is the number.
ZER_DECLARE_EXCEPTION(EInvalidCard, Exception)

// The card whose numeral equals the text exactly; anything else gives O.
TCards StrToCard(const QString &text);
int StrToCardNumber(const QString &text);
QString CardToStr(TCards card);
void CheckCardNumber(int number);
QString CheckedCardToStr(int number);
// The numerals of the set from I to X joined by ", "; the empty set gives "".
QString CardsToStr(CardSet cards);

// The texts of the Rorschach definitions: the Rorschach table, the family table as fallback.
QString RoDefsTranslate(const QString &key);

class TCard;
class TRoProtocol;

// One response to a card. Its key is its position on the card plus one; the card
// renumbers its responses after every change of their order.
class TResponse : public TScorable
{
public:
    ZER_ITEM_CLASS(TResponse)

    TResponse();
    TResponse(TResponseType responseType, TRotationType rotation);

    TResponseType ResponseType() const;
    void SetResponseType(TResponseType value);
    TRotationType Rotation() const;
    void SetRotation(TRotationType value);

    TCard *OwnerCard() const;
    // The number of main responses on the card up to and including this one.
    int CardR() const;
    // The running number in the protocol: that of the last main response up to and
    // including this one, FirstR - 1 of the card when none.
    int ProtocolR() const;
    // ResponseTypeMarkers formatted with ProtocolR: the number, "!", "+", "-" or "".
    QString Marker() const;

    QString DisplayItemText() const override;
};

// One of the ten cards, keyed and valued by its numeral; its sub-items are its
// responses in the order given, keyed "1" .. "n".
class TCard : public TScorable
{
public:
    ZER_ITEM_CLASS(TCard)

    TCard();
    explicit TCard(int number); // 1..10

    TCards AsIndex() const;
    int AsNumber() const { return int(AsIndex()); }
    TRoProtocol *OwnerProtocol() const;
    TReactionTimeType ReactionTimeCat() const; // the data value, absent: ratNotReg

    int ResponseCount() const { return Count(); }
    int R() const { return CountOf(rtResponse); }
    int CR() const { return CountOf(rtComment); }
    int AR() const { return CountOf(rtAdditional); }
    int WR() const { return CountOf(rtWithdrawn); }
    // The responses of each type (indexed by TResponseType), counted in one walk: for
    // a reader that wants more than one count of the card.
    std::array<int, 5> Counts() const;
    // No main response: the card was rejected.
    bool IsVersagen() const { return R() == 0; }
    // The running number of the card's first main response in the protocol: the main
    // responses of the cards before it, plus 1 when the card holds any response.
    int FirstR() const;

    TResponse *CurrentResponse() const;
    TResponse *GetResponse(int index) const;
    void GotoResponse(int index);
    void FirstResponse() { FirstSubItem(); }
    void NextResponse() { NextSubItem(); }
    bool IsLastResponse() const { return IsLastSubItem(); }

    // Adds at the end and makes it current.
    TResponse *AddResponse(TResponseType responseType, TRotationType rotation);
    // The cursor goes to min(index, Count - 1) (-1 on an emptied card); keys renumbered.
    void DeleteResponse(int index);
    void DeleteCurrentResponse();
    std::unique_ptr<TResponse> ExtractResponse(int index);
    // Within the card: swaps with the neighbour and gives false. At the card's edge, with
    // allowOtherCard: goes to the end of the previous card (up) or the start of the next
    // card (down), becomes current there and gives true. Otherwise nothing, false.
    bool MoveCurrentResponseUp(bool allowOtherCard);
    bool MoveCurrentResponseDown(bool allowOtherCard);

    QString DisplayItemText() const override;

private:
    int CountOf(TResponseType responseType) const;
    // Files the response at the position, renumbers and makes it current.
    void InsertResponse(int index, std::unique_ptr<TResponse> response);
    // Gives every response the key of its position + 1; the cursor stays on its position.
    void RenumberResponses();
    // Every response taken out in order, and filed again at the end under Count + 1.
    QList<TCustomItemList *> TakeResponses();
    void FileResponses(const QList<TCustomItemList *> &responses);
    TCard *NeighbourCard(int step) const;
};

// One post-Rorschach response: keyed by its number, valued by the card set it refers to.
class TPRResponse : public TScorable
{
public:
    ZER_ITEM_CLASS(TPRResponse)

    TPRResponse();
    explicit TPRResponse(CardSet cards);

    CardSet Cards() const { return AsInteger(); }
    void SetCards(CardSet cards) { SetValue(Variant(int(cards))); }
    int PRNo() const { return KeyAsInteger(); }

    QString DisplayItemText() const override;
};

// A Rorschach administration: always the ten cards I..X (sub-items 0..9) and, as the
// data entry "PostRorschach", the list of post-Rorschach responses.
class TRoProtocol : public TProtocol
{
public:
    ZER_ITEM_CLASS(TRoProtocol)

    TRoProtocol();

    // 0: every response counts; n > 0: only the responses of a card before its
    // (n+1)-th main response are parsed. Not stored.
    int CardLimit() const { return FCardLimit; }
    void SetCardLimit(int value) { FCardLimit = value; }

    TCard *GetCard(TCards card) const;
    TCard *CurrentCard() const;
    void GotoCard(TCards card);
    void FirstCard() { FirstSubItem(); }
    void NextCard() { NextSubItem(); }
    bool IsLastCard() const { return IsLastSubItem(); }

    int ProtocolR() const;
    int ProtocolAllR() const;
    int AR() const;
    int CR() const;
    int WR() const;
    int VersagenCount() const;

    // The post-Rorschach list (value "Post-Rorschach response list").
    TCustomItemList *PostRorschachList() const;
    bool HasPostRorschach() const { return PRResponseCount() > 0; }
    int PRResponseCount() const { return PostRorschachList()->Count(); }
    TPRResponse *GetPRResponse(int index) const;
    TPRResponse *CurrentPRResponse() const;
    // Keyed one above the highest key in use, so a key is never given twice.
    TPRResponse *AddPRResponse(CardSet cards);
    void DeletePRResponse(int index);
    void DeleteCurrentPRResponse();
    void GotoPRResponse(int number); // 1-based
    void FirstPRResponse() { PostRorschachList()->FirstSubItem(); }
    void NextPRResponse() { PostRorschachList()->NextSubItem(); }
    bool IsLastPRResponse() const { return PostRorschachList()->IsLastSubItem(); }
    void SetPRResponseCards(int number, CardSet cards);
    void SetPRResponseText(int number, const QString &text);

    // The protocol, then each card and the responses within CardLimit.
    void Parse(TScoringParser &parser) override;

    QString DisplayItemText() const override; // "RORSCHACH PROTOCOL (ID: %d)"

protected:
    void ReadData(TItemStreamer &streamer) override;
    void DisplayData() override;

private:
    int FCardLimit = 0;

    void EnsurePostRorschachList();
    int SumOverCards(int (TCard::*count)() const) const;
    // Offers the card and its responses within CardLimit; gives the card's main responses.
    int ParseCard(TCard *card, int firstR, TScoringParser &parser) const;
};

// Category lines joined by blanks, trimmed, runs of blanks collapsed to one: the plain
// format of a Rorschach scoring item.
QString PlainFormatOf(const QStringList &categoryLines);

// A scoring item whose scoring text holds one line per category of its scoring
// system, each line ended by CR LF; line k is category k.
class TRoScoringItem : public TScoringItem
{
public:
    ZER_ITEM_CLASS(TRoScoringItem)

    TRoScoringItem() = default;
    // An empty scoring text is replaced by GetEmptyScoring.
    TRoScoringItem(TScoringDomainsType inScope, const QString &scoring);

    // The number of categories; none here, a subclass gives its system's.
    virtual int CategoryCount() const { return 0; }
    // CategoryCount empty lines: CategoryCount times CR LF.
    virtual QString GetEmptyScoring() const;

    // Line number index (0-based) of the scoring text; EListError beyond the last line.
    QString GetCategory(int index) const;
    // Replaces line number index; the lines are stored again (each ended by CR LF) even
    // when the index is beyond the last line, which then raises EListError.
    void SetCategory(int index, const QString &text);

    // The lines joined by blanks, trimmed, runs of blanks collapsed to one; the plain
    // format of the item.
    QString AsString() const override;

    TResponse *ScoringOf() const { return dynamic_cast<TResponse *>(TScoringItem::ScoringOf()); }

protected:
    // Gives an empty scoring text its empty lines; the constructor of each subclass
    // calls it, as only there CategoryCount answers for the subclass.
    void FillEmptyScoring();
};

// The file of Rorschach protocols: every session comes with a Rorschach protocol, and a
// file without sessions gets one at once.
class TRoProtocolFile : public TGenericFile
{
public:
    ZER_ITEM_CLASS(TRoProtocolFile)

    // Adds a session named `name` (else the text of "Session" and the number of
    // sessions) holding a new Rorschach protocol named with the text of "Protocol" and
    // its number in the session.
    virtual TSession *NewSession(const QString &name);

    // The first Rorschach protocol of the current / default session (which then becomes
    // the session's current protocol); "ErrorNoRorschachProtocol" when it has none.
    TRoProtocol *CurrentProtocol() const override;
    TRoProtocol *DefaultProtocol() const;

    // Tab-separated text exports of the current protocol, one line per response (or per
    // post-Rorschach response), in Windows-1252 with CR LF. The file is written only
    // when every line was made; a failed export keeps the file that was there.
    void ExportResponses(const QString &fileName) const;
    // The same lines with the scoring text of the current scoring in place of the texts.
    void ExportScoring(const QString &fileName) const;
    void ExportPostRorschach(const QString &fileName) const;

protected:
    // Binds the person's no-sessions event to NewSession; selects the default session
    // (a file that names one it does not hold cannot be loaded), or makes the first session.
    void InitContent() override;
    void DoNoSessions() override;

private:
    TRoProtocol *FindRorschachProtocol(TSession *session, const QString &operation) const;
    QStringList ResponseLines(bool withScoring) const;
    QStringList PostRorschachLines() const;
};

// The named values of the Rorschach layer: "R", "R-Total", "RI".."RX", "AR", "ARI"..,
// "CR", "CRI"..,"WR", "WRI"..,"Versagen", "RTI".."RTX", "RTSec", "RTCat", "RTMissing".
inline constexpr int RoValueDefinitionCount = 59;
extern const std::array<TValueDefinition, RoValueDefinitionCount> RoValueDefinitions;

// Rows of RoValueDefinitions.
enum TRoValueRow : quint8 {
    rvR = 0,
    rvRTotal = 1,
    rvRFirstCard = 2,  // "RI"; card n at rvRFirstCard + n - 1
    rvAR = 12,
    rvARFirstCard = 13,
    rvCR = 23,
    rvCRFirstCard = 24,
    rvWR = 34,
    rvWRFirstCard = 35,
    rvVersagen = 45,
    rvRTFirstCard = 46,
    rvRTSec = 56,
    rvRTCat = 57,
    rvRTMissing = 58,
};

// A calculation over Rorschach protocols: before a protocol's scoring items are
// counted it refuses protocols with too few main responses or too many rejected cards
// (ECalcTooFewResponses) and files the protocol's counts as values.
class TRoCalculation : public TCalculation
{
public:
    ZER_ITEM_CLASS(TRoCalculation)

    // The determinant lines of the blends found while counting, one per line.
    const QString &Blends() const { return FBlends; }
    void AddBlend(const QString &text);
    // The main responses that the protocol's CardLimit left out.
    int Excluded() const { return FExcluded; }

    void Init() override;

protected:
    void DoPrepareProtocol(TProtocol *protocol) override;

private:
    QString FBlends;
    int FExcluded = 0;

    using TCardCounts = std::array<std::array<int, 5>, CardCount>;

    void AddCount(int row, int count);
    void CheckEnoughResponses(int responses, int versagen) const;
    void AddCardCounts(const TCardCounts &counts);
};

// Registers the stored classes of the Rorschach layer by name: TResponse, TCard,
// TPRResponse, TRoProtocol, TRoScoringItem, TRoProtocolFile. Each program calls it
// after RegisterLGFClasses.
void RegisterRoDefsClasses();
