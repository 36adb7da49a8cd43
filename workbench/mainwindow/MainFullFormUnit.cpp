/*
 * Puts the 2.0 card frame into the scoring panel in place of the placeholder widget, then answers
 * the frame's questions and takes its reports from the current protocol's responses. The R,
 * current response and card reaction time fall back to 0, -1 and ratNotReg when no protocol file
 * is open. Response type, text and scoring ask Responses() directly. Each change of text, scoring,
 * type, rotation, reaction time or note goes through Record. Record drops the change when
 * CanWrite() is false; otherwise it runs the change under Application().Guarded on the
 * TResponseCommands that Responses() gives, then updates completeness.
 */
#include "workbench/mainwindow/MainFullFormUnit.h"

#include "core/bin/BinUnit.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "platform/win/Application.h"
#include "workbench/frames/ZERv20CardFrameUnit.h"
#include "workbench/frames/ZERv20ScoringFrameUnit.h"
#include "workbench/recording/ResponseCommands.h"

#include "ui_MainBaseFormUnit.h"

#include <QLayout>

TMainFullForm::TMainFullForm(TCreation creation, const QStringList &arguments)
    : TMainBaseForm(creation, arguments), FZERv20CardFrame(new TZERv20CardFrame)
{
    // The base's CardFrame and this class's typed pointer name the same frame.
    CardFrame = FZERv20CardFrame;
    // replaceWidget returns the layout item that held the placeholder; that item is deleted, then
    // the placeholder widget itself, and its pointer in FUi is cleared so that nothing later
    // reaches the deleted widget.
    delete FUi->ScoringsPanel->layout()->replaceWidget(FUi->CardFramePlace, FZERv20CardFrame);
    delete FUi->CardFramePlace;
    FUi->CardFramePlace = nullptr;
    // The window is handed to the frame as its TRoCardFrameDataSource, which is a private base of
    // this class.
    FZERv20CardFrame->SetDataSource(this);
}

TRecordingSystem TMainFullForm::RecordingSystem() const
{
    return ZERv20RecordingSystem();
}

void TMainFullForm::Record(const std::function<void(TResponseCommands &responses)> &change)
{
    if (!CanWrite())
        return;
    // Completeness is updated only after the change has run, inside the same guarded call.
    Application().Guarded([this, &change] {
        TResponseCommands responses = Responses();
        change(responses);
        UpdateCompleteness();
    });
}

// --- what the card frame asks -------------------------------------------------------

int TMainFullForm::OnGetR(TCards card)
{
    // Without an open protocol file the card shows an R of 0.
    return ProtocolFile() ? Responses().GetR(card) : 0;
}

int TMainFullForm::OnGetCurrentResponse(TCards card)
{
    return ProtocolFile() ? Responses().GetCurrentResponse(card) : -1;
}

TReactionTimeType TMainFullForm::OnGetCardRT(TCards card)
{
    return ProtocolFile() ? Responses().GetCardRT(card) : ratNotReg;
}

TResponseKind TMainFullForm::OnGetResponseType(TCards card, int responseNo)
{
    return Responses().GetResponseType(card, responseNo);
}

TResponseTexts TMainFullForm::OnGetResponseText(TCards card, int responseNo)
{
    return Responses().GetResponseText(card, responseNo);
}

QString TMainFullForm::OnGetResponseScoring(TCards card, int responseNo)
{
    return Responses().GetResponseScoring(card, responseNo);
}

// --- what the card frame reports ----------------------------------------------------

void TMainFullForm::OnCardChange(TCards card)
{
    Application().Guarded([this, card] { CardChanged(card); });
}

void TMainFullForm::OnSetCurrentResponse(TCards card, int current)
{
    if (ProtocolFile())
        Responses().SetCurrentResponse(card, current);
}

void TMainFullForm::OnResponseEnter(int responseNo, TResponseType responseType, TRotationType rotation)
{
    // The frame's response-enter report is accepted and ignored.
    Q_UNUSED(responseNo)
    Q_UNUSED(responseType)
    Q_UNUSED(rotation)
}

void TMainFullForm::OnResponseTextChanged(TCards card, int responseNo, const QString &freeText,
                                          const QString &inquiryText)
{
    Record([&](TResponseCommands &responses) { responses.ResponseTextChanged(card, responseNo, freeText, inquiryText); });
}

void TMainFullForm::OnResponseScoringChanged(TCards card, int responseNo, const QString &scoring)
{
    // The scoring frame's default text is read before Record and outside the guarded call, then
    // passed to the commands along with the new scoring.
    const QString defaultScoring = FZERv20CardFrame->ZERv20ScoringFrame()->GetDefaultScoringText();
    Record([&](TResponseCommands &responses) {
        responses.ResponseScoringChanged(card, responseNo, scoring, defaultScoring);
    });
}

void TMainFullForm::OnResponseTypeChanged(TCards card, int responseNo, int itemState)
{
    Record([&](TResponseCommands &responses) { responses.ResponseTypeChanged(card, responseNo, itemState); });
}

void TMainFullForm::OnRotationChanged(TCards card, int responseNo, int itemState)
{
    Record([&](TResponseCommands &responses) { responses.RotationChanged(card, responseNo, itemState); });
}

void TMainFullForm::OnReactionTimeChanged(TCards card, int responseNo, int itemState)
{
    // Reaction time is kept per card, so the response number is dropped.
    Q_UNUSED(responseNo)
    Record([&](TResponseCommands &responses) { responses.ReactionTimeChanged(card, itemState); });
}

void TMainFullForm::OnNoteChanged(const QString &note)
{
    Record([&](TResponseCommands &responses) { responses.NoteChanged(note); });
}

void TMainFullForm::OnUpdateActions(const TResponseCommandStates &states)
{
    // Command states from the frame go straight to the base's update of the response actions.
    UpdateResponseActions(states);
}
