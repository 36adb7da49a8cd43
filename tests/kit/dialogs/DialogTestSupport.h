#pragma once

#include "platform/win/MessageBoxes.h"

#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include <algorithm>

// Records the message beeps instead of sounding them, for the scope's lifetime.
class BeepRecorder
{
public:
    BeepRecorder()
        : FSaved(SetMessageBeepFunction([this](TMessageBeepType type) { Beeps.append(type); }))
    {
    }
    ~BeepRecorder() { SetMessageBeepFunction(FSaved); }
    BeepRecorder(const BeepRecorder &) = delete;
    BeepRecorder &operator=(const BeepRecorder &) = delete;

    QList<TMessageBeepType> Beeps;

private:
    TMessageBeepFunction FSaved;
};

// The names of the visible buttons of a shown dialog, left to right.
inline QStringList VisibleButtons(const QWidget &dialog)
{
    QList<QPushButton *> buttons;
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->isVisible())
            buttons.append(button);
    }
    std::sort(buttons.begin(), buttons.end(), [](const QPushButton *a, const QPushButton *b) {
        return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    QStringList names;
    for (const QPushButton *button : buttons)
        names.append(button->objectName());
    return names;
}
