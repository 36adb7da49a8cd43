#pragma once

#include "core/rodefs/RoDefs.h"
#include "platform/rtl/NotifyEvent.h"

#include <QFrame>
#include <QString>

class QLabel;
class QMenu;
class QToolButton;

// The small control with which the user picks one of the ten cards: the card's numeral
// between a back and a forward button, with first, select and last buttons below. The
// select button opens a menu of the ten cards. Every write of the card raises
// OnCardChange, also when the card stays the same.
class TCardNavigator : public QFrame
{
    Q_OBJECT

public:
    explicit TCardNavigator(QWidget *parent = nullptr);

    TCards Card() const { return FCard; }
    void SetCard(TCards value);
    // 0 for O, 1 to 10 for I to X; any other number is no card (O).
    int CardNo() const { return int(FCard); }
    void SetCardNo(int value);
    // "I" .. "X", empty for O; an empty or unknown numeral writes O.
    QString CardStr() const { return CardToStr(FCard); }
    void SetCardStr(const QString &value);
    // Point size of the numeral.
    int FontSize() const;
    void SetFontSize(int value);

    // The next card, after X comes I; from O the next card is I.
    void NextCard();
    // The previous card, before I comes X; from O it is X.
    void PriorCard();
    // Card O without OnCardChange, no numeral, every arrow button enabled.
    void ResetNavigator();

    QMenu *CardMenu() const { return FCardMenu; }

    TNotifyEvent OnCardChange;

private:
    QToolButton *AddButton(const QString &name, const QPixmap &glyph);
    void BuildCardMenu();
    void ShowCard();
    void EnableArrowButtons(bool enabled);
    void BackButtonClick();
    void ForwardButtonClick();
    void PopupCardMenu(const QPoint &globalPos);

    TCards FCard = TCards::O;
    QLabel *FCardText;
    QToolButton *FBackButton;
    QToolButton *FForwardButton;
    QToolButton *FFirstButton;
    QToolButton *FLastButton;
    QToolButton *FSelectButton;
    QMenu *FCardMenu;
};
