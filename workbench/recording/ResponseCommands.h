#pragma once

#include "core/rodefs/RoDefs.h"
#include "workbench/recording/RecordingSystem.h"
#include "workbench/recording/ResponseParts.h"

#include <QString>

#include <array>
#include <optional>

class TZERProgramFile;

// The reaction-time category of each card, indexed by the card (card O unused).
using TCardReactionTimes = std::array<TReactionTimeType, CardCount + 1>;

// The responses of the current Rorschach protocol under the current scoring, as the
// card frame asks for them and reports the user's changes, and the response commands
// of the scoring page. Cards are I to X; responses are 0-based positions on the card.
// The commands work on the protocol's current card and its current response.
//
// Only proper responses are scored: a comment, an additional or a withdrawn response
// never gets a scoring item.
class TResponseCommands
{
public:
    TResponseCommands(TZERProgramFile &file, const TRecordingSystem &system);

    // --- what the card frame asks ---------------------------------------------------
    int GetR(TCards card) const;
    // -1 when the card has no current response.
    int GetCurrentResponse(TCards card) const;
    TReactionTimeType GetCardRT(TCards card) const;
    TResponseKind GetResponseType(TCards card, int responseNo) const;
    TResponseTexts GetResponseText(TCards card, int responseNo) const;
    // Empty when the response has no scoring item of the current scoring.
    QString GetResponseScoring(TCards card, int responseNo) const;

    // --- what the card frame reports ------------------------------------------------
    // Card I to X becomes the protocol's current card; card O changes nothing.
    void CardChanged(TCards card);
    void SetCurrentResponse(TCards card, int current);
    void NoteChanged(const QString &note);
    void ReactionTimeChanged(TCards card, int itemState);
    // An item equal to the default scoring (blanks collapsed) is deleted; any other
    // scoring is stored, in a new item when the response had none.
    void ResponseScoringChanged(TCards card, int responseNo, const QString &scoring, const QString &defaultScoring);
    void ResponseTextChanged(TCards card, int responseNo, const QString &freeText, const QString &inquiryText);
    // A proper response that becomes another kind loses its item of the current scoring.
    void ResponseTypeChanged(TCards card, int responseNo, int itemState);
    void RotationChanged(TCards card, int responseNo, int itemState);

    // --- commands on the current card -----------------------------------------------
    TCards CurrentCard() const;
    TResponse *CurrentResponse() const;
    // A response of the kind, not turned, at the end of the card; it becomes current.
    TResponse *InsertResponse(TResponseType responseType);
    // A new response of the current one's kind and rotation, with a copy of its scoring.
    TResponse *CopyResponse();
    void DeleteResponse();
    // Moves the current response one place, across into the neighbouring card at the
    // card's edge; gives the card it is on afterwards, which is then current.
    TCards MoveResponse(bool up);
    // Moves the current proper response's scoring to the nearest proper response before
    // (up) or after it on the card, exchanging it with that one's; that response then
    // becomes current. False, and nothing changes, when there is no such response.
    bool MoveScoring(bool up);

    TCardReactionTimes ReactionTimes() const;
    void SetReactionTimes(const TCardReactionTimes &categories);

    // The card of the first proper response, in card and response order, whose scoring
    // item of the current scoring is missing or incomplete; O when every one is complete.
    TCards FirstIncompleteCard() const;

private:
    TRoProtocol *Protocol() const;
    TResponse *Response(TCards card, int responseNo) const;
    qint32 ScoringId() const;
    void GiveScoring(TResponse *response, const QString &scoring);

    TZERProgramFile &FFile;
    TRecordingSystem FSystem;
};

// The scoring codes of a quick-list entry: "+", "/" and digits made blanks, then the
// text between the first "[" and the first "]" ("Bat [W F Md A P]" gives "W F Md A P").
// None when the entry lacks either bracket.
std::optional<QString> QuickEntryCodes(const QString &entry);
