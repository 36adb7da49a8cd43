#pragma once

#include <QListWidget>
#include <QString>

// A list box whose lines are one property, a line each, so that a form's translation
// table can set them; setting them keeps the current row where it was.
class TTextListBox : public QListWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Items READ ItemsText WRITE SetItemsText)

public:
    using QListWidget::QListWidget;

    QString ItemsText() const;
    void SetItemsText(const QString &value);
};
