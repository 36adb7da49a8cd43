#pragma once

#include "workbench/frames/RoScoringFrameUnit.h"
#include "workbench/frames/ZERv20ScoringRules.h"

#include <memory>

namespace Ui {
class TZERv20ScoringFrame;
}

// The scoring panel of the main program: the seven category boxes with the 53 codes of
// the ZE 2.0 scoring system, and the rules that keep a scoring consistent while the user
// clicks. It starts on card I, switched off.
class TZERv20ScoringFrame : public TCustomScoringFrame
{
    Q_OBJECT

public:
    explicit TZERv20ScoringFrame(QWidget *parent = nullptr);
    ~TZERv20ScoringFrame() override;

    void UpdateEnabledScores() override;
    QString GetDefaultScoringText() const override;
    QString GetEmptyScoringText() const override;

    // Absd or Absd÷ as the level in place of the ordinary levels, and back.
    void SelectAbsurdLevels() { FRules.SelectAbsurdLevels(); }
    void RestoreOrdinaryLevels() { FRules.RestoreOrdinaryLevels(); }

protected:
    void CardChanged(TCards card) override;
    QString PrepareScoring(const QString &text) const override;

private:
    void SetUpBoxes();
    void RegisterScores();

    std::unique_ptr<Ui::TZERv20ScoringFrame> FUi;
    TZERv20ScoringRules FRules;
};
