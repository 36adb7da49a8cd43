#pragma once

#include "core/itemlists/ControlItems.h"

#include <QPointer>
#include <QWidget>

// A widget of a form as a control item sees it: a line edit is an edit box, a combo
// box a combo box, a list widget a list box; any other widget is of another class.
class TWidgetBinding : public TControlBinding
{
public:
    explicit TWidgetBinding(QWidget *widget) : FWidget(widget) {}

    QWidget *Widget() const { return FWidget; }

    QString Name() const override;
    TControlClass ControlClass() const override;
    QString Text() const override;
    void SetText(const QString &text) override;
    int ItemIndex() const override;
    void SetItemIndex(int index) override;
    QStringList Lines() const override;
    void SetLines(const QStringList &lines) override;

private:
    QPointer<QWidget> FWidget;
};

// The settings item of the converter: a select control's value is its Checked state,
// a select box's value its ItemArray; other controls as any control item.
class TXControlItem : public TControlItem
{
public:
    ZER_ITEM_CLASS(TXControlItem)

    using TControlItem::TControlItem;

    void SetControlValue(const Variant &value) override;
    Variant GetControlValue() const override;

private:
    QWidget *BoundWidget() const;
};

// Registers TXControlItem by name, so that a settings file reads back.
void RegisterExtensionClasses();
