#pragma once

#include "workbench/frames/RoCardFrameUnit.h"

class TZERv20ScoringFrame;

// The card frame of the main program: the grid has a column for each of the seven
// categories of the ZE 2.0 system, and the 2.0 scoring frame below it scores the
// current proper response.
class TZERv20CardFrame : public TRoCardFrame
{
    Q_OBJECT

public:
    explicit TZERv20CardFrame(QWidget *parent = nullptr);
    ~TZERv20CardFrame() override;

    TCustomScoringFrame *GetScoringFrame() const override;
    TZERv20ScoringFrame *ZERv20ScoringFrame() const { return FZERv20ScoringFrame; }

private:
    TZERv20ScoringFrame *FZERv20ScoringFrame;
};
