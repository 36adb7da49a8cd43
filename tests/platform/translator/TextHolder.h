#pragma once

#include <QObject>
#include <QString>

// A component with a text property, standing in for a control of a form.
class TTextHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text MEMBER FText)

public:
    explicit TTextHolder(const QString &name, QObject *parent = nullptr) : QObject(parent)
    {
        setObjectName(name);
    }

    QString Text() const { return FText; }

private:
    QString FText;
};
