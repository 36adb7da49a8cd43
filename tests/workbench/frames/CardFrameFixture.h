/*
 * Gives the card-frame tests a 2.0 card frame that is shown on screen and wired to a protocol held
 * in memory. TFakeProtocol answers each of the frame's data-source questions from per-card
 * response lists. It logs every question in Asked and every report in Reported as one text line,
 * and it applies each reported change to its stored data, so the frame's later questions see that
 * change. TCardFrameFixture owns the texts scope, the protocol and the frame in that order; it
 * attaches the protocol before the frame is shown and detaches it in its destructor. Tests fill
 * the protocol with Add, show a card, empty the logs with ClearLogs and then compare the log lines
 * that follow with the ones they expect.
 */
#pragma once

#include "tests/workbench/frames/FramesTestSupport.h"
#include "workbench/frames/CardNavigator.h"
#include "workbench/frames/RoCardFrameDataSource.h"
#include "workbench/frames/ZERv20CardFrameUnit.h"
#include "workbench/frames/ZERv20ScoringFrameUnit.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStringList>

#include <array>

namespace ZerTest {

// One stored response; the defaults make it a proper response without rotation and with empty
// texts and scoring.
struct TFakeResponse
{
    TResponseType Type = rtResponse;
    TRotationType Rotation = rotNone;
    QString FreeText;
    QString InquiryText;
    // Kept as the frame sends it, with lines joined by "\r\n"; reports show it with "/" in their
    // place.
    QString Scoring;
};

// A protocol in memory that answers the card frame as the main window does and keeps
// every change it reports. Each question goes to Asked and each report to Reported, as
// a line such as "GetResponseType III 0" or "SetCurrentResponse III 0".
class TFakeProtocol : public TRoCardFrameDataSource
{
public:
    // Indexed by int(card); the extra slot lets every card value up to CardCount index directly,
    // and ProperNo reads from slot 1 on.
    std::array<QList<TFakeResponse>, CardCount + 1> Responses; // by card number
    // Holds -1 for a card without responses. Add sets it to 0, and OnSetCurrentResponse sets it to
    // whatever the frame last chose, which is what the frame gets back when it shows the card
    // again.
    std::array<int, CardCount + 1> Current;
    // Zero-initialised, with one reaction time per card rather than per response.
    std::array<TReactionTimeType, CardCount + 1> ReactionTimes{};
    QString Note;
    QStringList Asked;
    QStringList Reported;

    TFakeProtocol() { Current.fill(-1); }

    void Add(TCards card, const TFakeResponse &response)
    {
        Responses[int(card)].append(response);
        // Every Add makes the card's first response current again, whatever was current before.
        Current[int(card)] = 0;
    }
    // A writable reference, so the change handlers and tests edit the stored response in place.
    TFakeResponse &Response(TCards card, int position) { return Responses[int(card)][position]; }
    void ClearLogs()
    {
        Asked.clear();
        Reported.clear();
    }
    // The reports whose line starts with the text.
    QStringList ReportsOf(const QString &start) const { return Reported.filter(QRegularExpression("^" + start)); }
    // As in ReportsOf, the start is a regular expression that is anchored at the line's start and
    // not escaped, which lets a test pass alternatives such as "(GetR|GetCardRT)".
    QStringList QuestionsOf(const QString &start) const { return Asked.filter(QRegularExpression("^" + start)); }

    // The running number of the proper responses up to this one in the protocol.
    int ProperNo(TCards card, int position) const
    {
        int number = 0;
        for (int c = 1; c <= int(card); ++c)
            for (int p = 0; p < Responses[c].size() && (c < int(card) || p <= position); ++p)
                number += Responses[c][p].Type == rtResponse;
        return number;
    }

    int OnGetR(TCards card) override
    {
        Asked << "GetR " + CardToStr(card);
        // The response count; a card without responses gives 0.
        return int(Responses[int(card)].size());
    }
    int OnGetCurrentResponse(TCards card) override
    {
        Asked << "GetCurrentResponse " + CardToStr(card);
        return Current[int(card)];
    }
    TReactionTimeType OnGetCardRT(TCards card) override
    {
        Asked << "GetCardRT " + CardToStr(card);
        return ReactionTimes[int(card)];
    }
    TResponseKind OnGetResponseType(TCards card, int responseNo) override
    {
        Asked << Line("GetResponseType", card, responseNo);
        const TFakeResponse &response = Responses[int(card)].at(responseNo);
        // The proper number is computed afresh on every question, so after a type change the later
        // responses are renumbered without any stored number to update.
        return {response.Type, ProperNo(card, responseNo), response.Rotation};
    }
    TResponseTexts OnGetResponseText(TCards card, int responseNo) override
    {
        Asked << Line("GetResponseText", card, responseNo);
        return {Responses[int(card)].at(responseNo).FreeText, Responses[int(card)].at(responseNo).InquiryText};
    }
    QString OnGetResponseScoring(TCards card, int responseNo) override
    {
        Asked << Line("GetResponseScoring", card, responseNo);
        return Responses[int(card)].at(responseNo).Scoring;
    }

    void OnCardChange(TCards card) override { Reported << "CardChange " + CardToStr(card); }
    void OnSetCurrentResponse(TCards card, int current) override
    {
        Reported << Line("SetCurrentResponse", card, current);
        // Stored so that the frame's next GetCurrentResponse for this card returns the response it
        // left there.
        Current[int(card)] = current;
    }
    void OnResponseEnter(int responseNo, TResponseType responseType, TRotationType rotation) override
    {
        // No card goes into this line, because the frame passes none here.
        Reported << QStringLiteral("ResponseEnter %1 %2 %3").arg(responseNo).arg(responseType).arg(rotation);
    }
    void OnResponseTextChanged(TCards card, int responseNo, const QString &freeText,
                               const QString &inquiryText) override
    {
        Reported << Line("ResponseTextChanged", card, responseNo) + " " + freeText + "|" + inquiryText;
        Response(card, responseNo).FreeText = freeText;
        Response(card, responseNo).InquiryText = inquiryText;
    }
    void OnResponseScoringChanged(TCards card, int responseNo, const QString &scoring) override
    {
        // The replace works on a copy, so the stored scoring keeps its "\r\n" while the log line
        // stays on one line: "D\r\nF\r\n" followed by five empty lines is logged as "D/F//////".
        Reported << Line("ResponseScoringChanged", card, responseNo) + " " + QString(scoring).replace("\r\n", "/");
        Response(card, responseNo).Scoring = scoring;
    }
    void OnResponseTypeChanged(TCards card, int responseNo, int itemState) override
    {
        Reported << Line("ResponseTypeChanged", card, responseNo) + " " + QString::number(itemState);
        // The box's item state becomes the response type by a plain cast, so the number logged is
        // the enum's value.
        Response(card, responseNo).Type = TResponseType(itemState);
    }
    void OnRotationChanged(TCards card, int responseNo, int itemState) override
    {
        Reported << Line("RotationChanged", card, responseNo) + " " + QString::number(itemState);
        Response(card, responseNo).Rotation = TRotationType(itemState);
    }
    void OnReactionTimeChanged(TCards card, int responseNo, int itemState) override
    {
        Reported << Line("ReactionTimeChanged", card, responseNo) + " " + QString::number(itemState);
        // The reaction time belongs to the card; responseNo only goes into the log line.
        ReactionTimes[int(card)] = TReactionTimeType(itemState);
    }
    void OnNoteChanged(const QString &note) override
    {
        Reported << "NoteChanged " + note;
        Note = note;
    }
    void OnUpdateActions(const TResponseCommandStates &states) override
    {
        // One '+' or '-' per command, in the fixed order New, Delete, MoveUp, MoveScoringUp,
        // MoveDown, MoveScoringDown, Copy; "+------" means that only New is enabled.
        QString flags;
        for (bool flag : {states.New, states.Delete, states.MoveUp, states.MoveScoringUp, states.MoveDown,
                          states.MoveScoringDown, states.Copy})
            flags += flag ? u'+' : u'-';
        Reported << "UpdateActions " + flags;
    }
    // The bool goes into arg as an integer, so the line ends in 0 or 1.
    void OnInsertCardNoState(bool state) override { Reported << QStringLiteral("InsertCardNoState %1").arg(state); }
    void OnInsertCardRespNoState(bool state) override
    {
        Reported << QStringLiteral("InsertCardRespNoState %1").arg(state);
    }

private:
    static QString Line(const char *what, TCards card, int position)
    {
        // Gives lines such as "GetResponseType III 0", where the position is the 0-based one the
        // frame passes.
        return QStringLiteral("%1 %2 %3").arg(what, CardToStr(card)).arg(position);
    }
};

// A 2.0 card frame on screen, in the responses view, answered by a fake protocol.
struct TCardFrameFixture
{
    // Declared first and destroyed last, so the texts are in place for the frame's whole life; the
    // protocol likewise outlives the frame.
    TRorschachTextsScope Texts;
    TFakeProtocol Protocol;
    TZERv20CardFrame Frame;

    TCardFrameFixture()
    {
        Frame.SetDataSource(&Protocol);
        // A fixed size keeps the layout, and with it the widths and pixel positions the tests
        // check, the same on every run.
        Frame.resize(780, 436);
        ShowActive(Frame);
        // Tests start in the responses view; those about scoring or notes switch with SetState.
        Frame.SetState(cpsResponses);
    }
    // The frame is detached before the members are destroyed, while the protocol is still alive.
    ~TCardFrameFixture() { Frame.SetDataSource(nullptr); }

    void ShowCard(TCards card)
    {
        Frame.SetCurrentCard(card);
    }
    TStringGrid *Grid() const { return Frame.DataGrid(); }
    TZERv20ScoringFrame *Scoring() const { return Frame.ZERv20ScoringFrame(); }
    // Looks the box up by object name and gives null when no box has that name.
    TVintrelBox *Box(const char *name) const { return Frame.findChild<TVintrelBox *>(name); }
    // The cells of a grid row joined by "|".
    QString RowText(int row) const
    {
        QStringList cells;
        // Reads every column, including the titles in row 0; a row of ten empty columns gives nine
        // bars, "|||||||||".
        for (int col = 0; col < Grid()->ColCount(); ++col)
            cells << Grid()->Cell(col, row);
        return cells.join(u'|');
    }
};

} // namespace ZerTest
