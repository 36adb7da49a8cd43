#pragma once

#include "core/rodefs/RoDefs.h"
#include "workbench/recording/ResponseParts.h"

#include <QString>

// What the card frame shows right of its response grid: the free-phase and inquiry
// texts of the current response, the grid at full width with its scoring columns, or
// the note.
enum TCardPanelState { cpsResponses, cpsScoring, cpsNote };

// Which response commands apply to the card and response that the frame shows.
struct TResponseCommandStates
{
    bool New = true;
    bool Delete = true;
    bool MoveUp = true;
    bool MoveScoringUp = true;
    bool MoveDown = true;
    bool MoveScoringDown = true;
    bool Copy = true;
};

// Everything the card frame (TRoCardFrame, TZERv20CardFrame) asks about the protocol
// it shows, and everything it reports of the user's changes. The frame keeps no
// protocol data: the main window answers from the protocol in memory and writes each
// change back at once.
//
// Response numbers passed here are 0-based positions on the card (the frame's own
// operations and grid rows count from 1). The frame never asks about a position the
// card does not have: on a card without responses it asks only OnGetR, OnGetCardRT and
// OnGetCurrentResponse.
//
// A frame without a data source uses the neutral answers throughout (no responses, no
// current response, ratNotReg, empty texts) and reports nothing. The frame raises no
// report while it loads a response into its own controls.
class TRoCardFrameDataSource
{
public:
    virtual ~TRoCardFrameDataSource() = default;

    // --- questions ------------------------------------------------------------------
    // The number of responses of the card, of every kind.
    virtual int OnGetR(TCards card) = 0;
    // The position of the card's current response (-1 when it has none).
    virtual int OnGetCurrentResponse(TCards card) = 0;
    // The card's reaction-time category.
    virtual TReactionTimeType OnGetCardRT(TCards card) = 0;
    virtual TResponseKind OnGetResponseType(TCards card, int responseNo) = 0;
    virtual TResponseTexts OnGetResponseText(TCards card, int responseNo) = 0;
    // The response's stored scoring string under the current scoring, empty when it has
    // none (the frame then shows the default scoring of a proper response, unstored).
    virtual QString OnGetResponseScoring(TCards card, int responseNo) = 0;

    // --- reports ----------------------------------------------------------------------
    // The last step of every card change, also to the same card and to card O.
    virtual void OnCardChange(TCards card) = 0;
    // The frame made the response at this position current.
    virtual void OnSetCurrentResponse(TCards card, int current) = 0;
    // The frame has read a response it made current (after OnSetCurrentResponse).
    virtual void OnResponseEnter(int responseNo, TResponseType responseType, TRotationType rotation) = 0;
    // The user changed a text: both whole texts of the response, lines ended by CR LF.
    virtual void OnResponseTextChanged(TCards card, int responseNo, const QString &freeText,
                                       const QString &inquiryText) = 0;
    // The user changed the scoring: its seven category lines, each ended by CR LF,
    // without blanks. Only the user's clicks report; showing a scoring never does.
    virtual void OnResponseScoringChanged(TCards card, int responseNo, const QString &scoring) = 0;
    // The user chose a kind of response: itemState is the TResponseType ordinal.
    virtual void OnResponseTypeChanged(TCards card, int responseNo, int itemState) = 0;
    // The user chose a rotation (the box or Ctrl+R): the TRotationType ordinal.
    virtual void OnRotationChanged(TCards card, int responseNo, int itemState) = 0;
    // The user chose a reaction-time category (the TReactionTimeType ordinal);
    // responseNo is -1 when the card has no current response.
    virtual void OnReactionTimeChanged(TCards card, int responseNo, int itemState) = 0;
    // Every change of the note memo: its whole text, lines ended by CR LF.
    virtual void OnNoteChanged(const QString &note) = 0;
    // Which response commands apply now: at the end of every refresh and grid click.
    virtual void OnUpdateActions(const TResponseCommandStates &states) = 0;
    // A card was chosen while the grid was disabled (true), or card O (false).
    virtual void OnInsertCardNoState(bool state) { Q_UNUSED(state) }
    // Response entry was enabled (true) or disabled (false).
    virtual void OnInsertCardRespNoState(bool state) { Q_UNUSED(state) }
};
