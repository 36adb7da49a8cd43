/*
 * Builds score controls as the items of a category box and gives a right button press on a control
 * to its OnRightClick handler before normal handling.
 */
#include "workbench/frames/ScoringBoxesUnit.h"

#include <QMouseEvent>

TCategoryBox::TCategoryBox(QWidget *parent) : TVintrelBox(parent) {}

TScoreControl *TCategoryBox::ScoreControl(int position) const
{
    return static_cast<TScoreControl *>(SelectControl(position));
}

TXGroupControl *TCategoryBox::CreateItemControl()
{
    return new TScoreControl(this);
}

TScoreControl::TScoreControl(TCategoryBox *box) : TXGroupControl(box), FBox(box) {}

void TScoreControl::mousePressEvent(QMouseEvent *event)
{
    // Taken only when the control can be changed and has a handler; otherwise the base class sees
    // it.
    if (event->button() == Qt::RightButton && CanModify() && OnRightClick) {
        setFocus(Qt::MouseFocusReason);
        OnRightClick();
        return;
    }
    TXGroupControl::mousePressEvent(event);
}
