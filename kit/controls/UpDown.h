#pragma once

#include <QWidget>

#include <functional>

class QToolButton;

// Which arrow of an up-down was pressed.
enum TUDBtnType { btNext, btPrev };

// The component library's up-down: two small arrow buttons, up above down, that repeat
// while held. Each press reports its arrow through OnClick.
class TUpDown : public QWidget
{
    Q_OBJECT

public:
    using TUDClickEvent = std::function<void(QObject *Sender, TUDBtnType Button)>;

    explicit TUpDown(QWidget *parent = nullptr);

    QToolButton *UpButton() const { return FUpButton; }
    QToolButton *DownButton() const { return FDownButton; }

    TUDClickEvent OnClick;

private:
    QToolButton *FUpButton;
    QToolButton *FDownButton;
};
