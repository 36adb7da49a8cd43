#pragma once

#include "kit/controls/Vintrel.h"

#include <QString>

#include <functional>

// Composes the text of one category from the checked controls of its box.
using TUpdateProc = std::function<void(QString &aScoring)>;
// The rules of one code, run when it is clicked.
using TClickProc = std::function<void()>;

class TScoreControl;

// One framed box of score controls, one per non-empty item; an empty item is a gap in
// the layout, so a control's position counts only the non-empty items.
class TCategoryBox : public TVintrelBox
{
    Q_OBJECT

public:
    explicit TCategoryBox(QWidget *parent = nullptr);

    QString CategoryName() const { return FCategoryName; }
    void SetCategoryName(const QString &name) { FCategoryName = name; }
    // The category must have a text for the scoring to be complete.
    bool Needed() const { return FNeeded; }
    void SetNeeded(bool value) { FNeeded = value; }
    // A right click on a control of this box unchecks the box's other controls first.
    bool RightClickReset() const { return FRightClickReset; }
    void SetRightClickReset(bool value) { FRightClickReset = value; }
    // Score controls registered in the box.
    int ScoreCount() const { return FScoreCount; }
    void SetScoreCount(int value) { FScoreCount = value; }
    const TUpdateProc &UpdateScores() const { return FUpdateScores; }
    void SetUpdateScores(const TUpdateProc &proc) { FUpdateScores = proc; }

    // The score controls in item order; an index outside 0 .. count - 1 raises the
    // select box's index error.
    int ScoreControlCount() const { return SelectControlCount(); }
    TScoreControl *ScoreControl(int position) const;

    TXGroupControl *CreateItemControl() override;

private:
    QString FCategoryName;
    bool FNeeded = false;
    bool FRightClickReset = false;
    int FScoreCount = 0;
    TUpdateProc FUpdateScores;
};

// One score code; its caption is the code's symbol. It handles the right button
// itself: OnRightClick.
class TScoreControl : public TXGroupControl
{
    Q_OBJECT

public:
    explicit TScoreControl(TCategoryBox *box);

    TCategoryBox *CategoryBox() const { return FBox; }
    // Bit 0: checked by default; bit 1: disabled by default.
    quint8 DefaultState() const { return FDefaultState; }
    void SetDefaultState(quint8 value) { FDefaultState = value; }
    const TClickProc &ClickProc() const { return FClickProc; }
    void SetClickProc(const TClickProc &proc) { FClickProc = proc; }

    std::function<void()> OnRightClick;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    TCategoryBox *FBox;
    quint8 FDefaultState = 0;
    TClickProc FClickProc;
};
