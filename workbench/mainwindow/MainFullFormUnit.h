#pragma once

#include "workbench/frames/RoCardFrameDataSource.h"
#include "workbench/mainwindow/MainBaseFormUnit.h"

class TZERv20CardFrame;

// The main window of the 2.0 scoring system: the scoring page holds the 2.0 card
// frame, which shows the current protocol's cards and responses under the current
// scoring and reports the user's changes, answered from the protocol in memory.
class TMainFullForm : public TMainBaseForm, private TRoCardFrameDataSource
{
    Q_OBJECT

public:
    TMainFullForm(TCreation creation, const QStringList &arguments);

    TZERv20CardFrame *ZERv20CardFrame() const { return FZERv20CardFrame; }

    // The 2.0 system: Id 1, version "2.0", its scoring items.
    TRecordingSystem RecordingSystem() const override;

private:

    int OnGetR(TCards card) override;
    int OnGetCurrentResponse(TCards card) override;
    TReactionTimeType OnGetCardRT(TCards card) override;
    TResponseKind OnGetResponseType(TCards card, int responseNo) override;
    TResponseTexts OnGetResponseText(TCards card, int responseNo) override;
    QString OnGetResponseScoring(TCards card, int responseNo) override;
    void OnCardChange(TCards card) override;
    void OnSetCurrentResponse(TCards card, int current) override;
    void OnResponseEnter(int responseNo, TResponseType responseType, TRotationType rotation) override;
    void OnResponseTextChanged(TCards card, int responseNo, const QString &freeText,
                               const QString &inquiryText) override;
    void OnResponseScoringChanged(TCards card, int responseNo, const QString &scoring) override;
    void OnResponseTypeChanged(TCards card, int responseNo, int itemState) override;
    void OnRotationChanged(TCards card, int responseNo, int itemState) override;
    void OnReactionTimeChanged(TCards card, int responseNo, int itemState) override;
    void OnNoteChanged(const QString &note) override;
    void OnUpdateActions(const TResponseCommandStates &states) override;

    // Runs a change the user made in the frame, unless the window is loading a file;
    // the status bar then shows the new completeness.
    void Record(const std::function<void(TResponseCommands &responses)> &change);

    TZERv20CardFrame *FZERv20CardFrame;
};
