/*
 * Builds the up-down from two arrow tool buttons stacked in a vertical layout without margins or
 * spacing. Each click, repeated while a button is held, calls OnClick with btNext for the up arrow
 * and btPrev for the down arrow, and only when a handler is set.
 */
#include "kit/controls/UpDown.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *ArrowButton(QWidget *parent, Qt::ArrowType arrow, const QString &name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // A press does not move keyboard focus onto the arrow.
    button->setFocusPolicy(Qt::NoFocus);
    // Expanding in both directions with a 1×1 minimum lets the two buttons share the widget's
    // height equally, however small it is made.
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    button->setMinimumSize(1, 1);
    return button;
}

} // namespace

TUpDown::TUpDown(QWidget *parent)
    : QWidget(parent),
      FUpButton(ArrowButton(this, Qt::UpArrow, QStringLiteral("UpButton"))),
      FDownButton(ArrowButton(this, Qt::DownArrow, QStringLiteral("DownButton")))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FUpButton);
    layout->addWidget(FDownButton);
    connect(FUpButton, &QToolButton::clicked, this, [this] {
        if (OnClick)
            OnClick(this, btNext);
    });
    connect(FDownButton, &QToolButton::clicked, this, [this] {
        if (OnClick)
            OnClick(this, btPrev);
    });
}
