#pragma once

#include "platform/rtl/NotifyEvent.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class TXCustomSelectBox;

namespace Vintrel {
Q_NAMESPACE

// ctCheck: an independent check box. ctSelectOne: a radio item, one of its group, that a
// click never clears. ctSelectNone: a radio item that a second click clears (at most
// one of its group). A group is the radio items of one parent with equal GroupIndex.
enum TControlType { ctCheck, ctSelectOne, ctSelectNone };
Q_ENUM_NS(TControlType)

// taRightJustify: the box at the left and the text to its right; taLeftJustify: the
// text at the left and the box at the right.
enum TLeft { taRightJustify, taLeftJustify };
Q_ENUM_NS(TLeft)

// The frame of a check item.
enum TMargine { bmNone, bmLowered, bmRaised, bmSimple };
Q_ENUM_NS(TMargine)

// The check mark.
enum TImageType {
    itCircleBlack, itCircleBlue, itCircleGreen,
    itCrossBlack, itCrossBlue, itCrossGreen,
    itFatCrossRed, itFatCrossBlue, itFatCrossGreen,
    itHookBlack, itHookBlue, itHookGreen,
    itFatHookRed, itFatHookBlue, itFatHookGreen,
};
Q_ENUM_NS(TImageType)

// How an item under the mouse is drawn; the property is a set of them.
enum THotTrackStyle { htsShading = 0x1, htsLowered = 0x2, htsRaised = 0x4, htsColor = 0x8 };
Q_DECLARE_FLAGS(THotTrackStyles, THotTrackStyle)
Q_FLAG_NS(THotTrackStyles)

// The font style of a checked item.
enum TSelectedStyle { slsNone, slsBold, slsItalic, slsUnderLine };
Q_ENUM_NS(TSelectedStyle)

// Where a framed box draws its frame: a group box around everything below the caption,
// a box around the caption only, a box below the caption, a line below the caption, a
// frame around the whole control, or none.
enum TBoxStyle { bxsNone, bxsGroupBox, bxsCaptionBox, bxsControlBox, bxsLine, bxsFrame };
Q_ENUM_NS(TBoxStyle)

// A bevel of a framed box: lowered is shadow top-left and highlight bottom-right.
enum TBevelCut { bvNone, bvLowered, bvRaised };
Q_ENUM_NS(TBevelCut)

} // namespace Vintrel

Q_DECLARE_OPERATORS_FOR_FLAGS(Vintrel::THotTrackStyles)

using Vintrel::TControlType;
using enum Vintrel::TControlType;
using Vintrel::TLeft;
using enum Vintrel::TLeft;
using Vintrel::TMargine;
using enum Vintrel::TMargine;
using Vintrel::TImageType;
using enum Vintrel::TImageType;
using Vintrel::THotTrackStyle;
using Vintrel::THotTrackStyles;
using enum Vintrel::THotTrackStyle;
using Vintrel::TSelectedStyle;
using enum Vintrel::TSelectedStyle;
using Vintrel::TBoxStyle;
using enum Vintrel::TBoxStyle;
using Vintrel::TBevelCut;
using enum Vintrel::TBevelCut;

using TOnMouseOverEvent = TNotifyEvent;
using TOnMouseOutEvent = TNotifyEvent;

// One check item, painted by itself: a check box, a radio item or a radio item that can
// be cleared (ControlType). The caption's "&" marks its Alt accelerator. The tool tip is
// the item's hint.
//
// By mouse: the left button checks an unchecked item and clears a checked one unless it
// is ctSelectOne; the click follows at the release, a double click clicks once more.
// By keyboard (Space, Enter, the Alt accelerator): the same change, then the click, so
// that every click sees the new state.
class TXCustomSelectControl : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(Vintrel::TControlType ControlType READ ControlType WRITE SetControlType)
    Q_PROPERTY(uint GroupIndex READ GroupIndex WRITE SetGroupIndex)
    Q_PROPERTY(Vintrel::TLeft Alingment READ Alingment WRITE SetAlingment)
    Q_PROPERTY(Vintrel::TImageType ImageType READ ImageType WRITE SetImageType)
    Q_PROPERTY(Vintrel::TMargine Style READ Style WRITE SetStyle)
    Q_PROPERTY(QColor SimpleMargineColor READ SimpleMargineColor WRITE SetSimpleMargineColor)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_PROPERTY(Vintrel::THotTrackStyles HotTrackStyle READ HotTrackStyle WRITE SetHotTrackStyle)
    Q_PROPERTY(QColor HotColor READ HotColor WRITE SetHotColor)
    Q_PROPERTY(Vintrel::TSelectedStyle SelectedStyle READ SelectedStyle WRITE SetSelectedStyle)
    Q_PROPERTY(bool ShowHandCursor READ ShowHandCursor WRITE SetShowHandCursor)
    Q_PROPERTY(bool ShowFocused READ ShowFocused WRITE SetShowFocused)
    Q_PROPERTY(bool Sound READ Sound WRITE SetSound)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(QString HintSecondLine READ HintSecondLine WRITE SetHintSecondLine)

public:
    explicit TXCustomSelectControl(QWidget *parent = nullptr);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString &value);

    // Checking a radio item clears the other radio items of its group, when it has a
    // parent. No event fires.
    bool Checked() const { return FChecked; }
    void SetChecked(bool value);
    TControlType ControlType() const { return FControlType; }
    void SetControlType(TControlType value);
    uint GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(uint value) { FGroupIndex = value; }

    TLeft Alingment() const { return FAlingment; }
    void SetAlingment(TLeft value);
    TImageType ImageType() const { return FImageType; }
    void SetImageType(TImageType value);
    TMargine Style() const { return FStyle; }
    void SetStyle(TMargine value);
    QColor SimpleMargineColor() const { return FSimpleMargineColor; }
    void SetSimpleMargineColor(const QColor &value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    THotTrackStyles HotTrackStyle() const { return FHotTrackStyle; }
    void SetHotTrackStyle(THotTrackStyles value);
    QColor HotColor() const { return FHotColor; }
    void SetHotColor(const QColor &value);
    TSelectedStyle SelectedStyle() const { return FSelectedStyle; }
    void SetSelectedStyle(TSelectedStyle value);
    bool ShowHandCursor() const { return FShowHandCursor; }
    void SetShowHandCursor(bool value);
    bool ShowFocused() const { return FShowFocused; }
    void SetShowFocused(bool value);
    // A click sound when the mouse changes the state.
    bool Sound() const { return FSound; }
    void SetSound(bool value) { FSound = value; }
    // The parent's background shows under the item.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    // Appended to a non-empty tool tip as its second line.
    QString HintSecondLine() const { return FHintSecondLine; }
    void SetHintSecondLine(const QString &value);

    // Whether the mouse is over the item and it is drawn hot.
    bool Hot() const { return FHot; }

    // Reports a click: OnClick.
    virtual void Click();

    QSize sizeHint() const override;

    TNotifyEvent OnClick;
    TOnMouseOverEvent OnMouseEnter;
    TOnMouseOutEvent OnMouseExit;

protected:
    // Whether the user may change the state; a false item swallows its clicks, Space
    // and Backspace.
    virtual bool CanModify() const { return true; }
    // What the mouse and the keys do to the state before the click is reported.
    void ChangeStateByUser();

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void UncheckGroup();
    void UpdateCheckedFont();
    void UpdateShortcut();
    void KeyboardClick();
    TXCustomSelectBox *OwnerBox() const;

    QString FCaption;
    bool FChecked = false;
    TControlType FControlType = ctCheck;
    uint FGroupIndex = 0;
    TLeft FAlingment = taRightJustify;
    TImageType FImageType = itHookGreen;
    TMargine FStyle = bmNone;
    QColor FSimpleMargineColor;
    bool FFlat = true;
    THotTrackStyles FHotTrackStyle = htsLowered;
    QColor FHotColor;
    TSelectedStyle FSelectedStyle = slsNone;
    bool FShowHandCursor = true;
    bool FShowFocused = true;
    bool FSound = false;
    bool FTransparent = false;
    QString FHintSecondLine;
    bool FHot = false;
    bool FMouseDown = false;
    bool FStateBeforePress = false;
    int FShortcutId = 0;
    QString FSavedOwnerHint;
    bool FOwnerHintReplaced = false;
};

// A check item of a form.
class TVintrelControl : public TXCustomSelectControl
{
    Q_OBJECT

public:
    using TXCustomSelectControl::TXCustomSelectControl;
};

// The item control that a select box makes for each of its lines: its parent and owner
// is the box; its clicks go to the box's item handler (then OnClick), one at a time and
// only while the box's CanModify allows it; an error there goes to the application's
// error handler. Keys that it does not use go on to the box.
class TXGroupControl : public TXCustomSelectControl
{
    Q_OBJECT

public:
    explicit TXGroupControl(TXCustomSelectBox *box);
    ~TXGroupControl() override;

    TXCustomSelectBox *Box() const { return FBox; }
    void Click() override;

protected:
    bool CanModify() const override;

private:
    friend class TXCustomSelectBox;
    TXCustomSelectBox *FBox;
    bool FClicking = false;
};

// A framed box with a caption (BoxStyle, two bevels). The caption's Alt accelerator
// moves the focus to the first child that takes it. Children laid out by a layout keep
// inside the frame: the contents start below the caption and 2 pixels in.
class TXCustomBox : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(Vintrel::TBoxStyle BoxStyle READ BoxStyle WRITE SetBoxStyle)
    Q_PROPERTY(Vintrel::TBevelCut BevelInner READ BevelInner WRITE SetBevelInner)
    Q_PROPERTY(Vintrel::TBevelCut BevelOuter READ BevelOuter WRITE SetBevelOuter)

public:
    explicit TXCustomBox(QWidget *parent = nullptr);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString &value);
    TBoxStyle BoxStyle() const { return FBoxStyle; }
    void SetBoxStyle(TBoxStyle value);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut value);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut value);

protected:
    // The height of a text line of the box's font.
    int TextHeight() const;

    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect FrameRect() const;
    void UpdateContentsMargins();

    QString FCaption;
    TBoxStyle FBoxStyle = bxsGroupBox;
    TBevelCut FBevelInner = bvRaised;
    TBevelCut FBevelOuter = bvLowered;
    int FShortcutId = 0;
};

// A framed box of a form.
class TXBox : public TXCustomBox
{
    Q_OBJECT

public:
    using TXCustomBox::TXCustomBox;
};

// A select box: one item control per non-empty line of Items, laid out in Columns
// (an empty line leaves a gap), with the choice as an index (ItemIndex), a bit mask
// (ItemArray) or a text (Text). The look properties are handed to every item control.
//
// In a form the lines are the property Items (or Hints): one text, a line each, so that
// a translation table can set them.
class TXCustomSelectBox : public TXCustomBox
{
    Q_OBJECT
    Q_PROPERTY(QString Items READ ItemsText WRITE SetItemsText)
    Q_PROPERTY(QString Hints READ HintsText WRITE SetHintsText)
    Q_PROPERTY(int Columns READ Columns WRITE SetColumns)
    Q_PROPERTY(int ControlHeight READ ControlHeight WRITE SetControlHeight)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
    Q_PROPERTY(int ItemArray READ ItemArray WRITE SetItemArray)
    Q_PROPERTY(Vintrel::TControlType ControlType READ ControlType WRITE SetControlType)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_PROPERTY(QColor HotColor READ HotColor WRITE SetHotColor)
    Q_PROPERTY(Vintrel::THotTrackStyles HotTrackStyle READ HotTrackStyle WRITE SetHotTrackStyle)
    Q_PROPERTY(Vintrel::TImageType ImageType READ ImageType WRITE SetImageType)
    Q_PROPERTY(bool Sound READ Sound WRITE SetSound)
    Q_PROPERTY(Vintrel::TSelectedStyle SelectedStyle READ SelectedStyle WRITE SetSelectedStyle)
    Q_PROPERTY(bool ShowHandCursor READ ShowHandCursor WRITE SetShowHandCursor)
    Q_PROPERTY(QColor SimpleMargineColor READ SimpleMargineColor WRITE SetSimpleMargineColor)
    Q_PROPERTY(Vintrel::TMargine Style READ Style WRITE SetStyle)

public:
    explicit TXCustomSelectBox(QWidget *parent = nullptr);
    ~TXCustomSelectBox() override;

    // Setting the lines rebuilds the item controls (UpdateItems), ItemIndex first held
    // to the last line.
    const QStringList &Items() const { return FItems; }
    void SetItems(const QStringList &value);
    // Line i is the hint of item control i; items beyond the lines have none.
    const QStringList &Hints() const { return FHints; }
    void SetHints(const QStringList &value);
    // The lines as one text, a line each (LF, CR LF or CR).
    QString ItemsText() const;
    void SetItemsText(const QString &value);
    QString HintsText() const;
    void SetHintsText(const QString &value);

    // The checked item control, -1 for none; held to -1 .. count - 1. Setting it
    // clears the old item, checks the new one and makes ItemArray its single bit.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int value);
    // Bit i stands for item control i (bit 31 for none). Setting it checks exactly the
    // items of its bits; 0 clears every item.
    int ItemArray() const { return FItemArray; }
    void SetItemArray(int value);
    // 1 .. 16.
    int Columns() const { return FColumns; }
    void SetColumns(int value);
    // The height of every item control, at most 100; 0 shares the height out.
    int ControlHeight() const { return FControlHeight; }
    void SetControlHeight(int value);

    // The lines of the checked items in item order, joined by CR LF, without any "&".
    // In a ctCheck box ItemArray says which items are checked.
    QString Text() const;

    // The item controls, one per non-empty line. An index outside 0 .. count - 1
    // raises "SelectControlIndexOutOfBounds".
    int SelectControlCount() const { return int(FSelectControls.size()); }
    TXGroupControl *SelectControl(int index) const;

    TControlType ControlType() const { return FControlType; }
    void SetControlType(TControlType value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    QColor HotColor() const { return FHotColor; }
    void SetHotColor(const QColor &value);
    THotTrackStyles HotTrackStyle() const { return FHotTrackStyle; }
    void SetHotTrackStyle(THotTrackStyles value);
    TImageType ImageType() const { return FImageType; }
    void SetImageType(TImageType value);
    bool Sound() const { return FSound; }
    void SetSound(bool value);
    TSelectedStyle SelectedStyle() const { return FSelectedStyle; }
    void SetSelectedStyle(TSelectedStyle value);
    bool ShowHandCursor() const { return FShowHandCursor; }
    void SetShowHandCursor(bool value);
    QColor SimpleMargineColor() const { return FSimpleMargineColor; }
    void SetSimpleMargineColor(const QColor &value);
    TMargine Style() const { return FStyle; }
    void SetStyle(TMargine value);

    // Switches the box and every item control with it. Only the box's own switch reaches
    // the items: a window or page that turns the box off and on again leaves each item
    // as its owner set it. It hides QWidget::setEnabled, which is not virtual: switch a
    // box through its own type, not through a QWidget pointer.
    void setEnabled(bool enabled);

    // Whether the user may change the items; a subclass may refuse.
    virtual bool CanModify() const { return true; }
    // Makes the item control for one line; a subclass makes its own kind.
    virtual TXGroupControl *CreateItemControl();

    // Rebuilds the item controls from the lines.
    void UpdateItems();
    // Places the item controls in their columns and rows.
    void ArrangeItems();

    // After the user changed an item: OnChange, then OnClick.
    TNotifyEvent OnChange;
    TNotifyEvent OnClick;

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class TXGroupControl;
    void ItemClick(TXGroupControl *control);
    void ApplyLook(TXGroupControl *control) const;
    void RemoveItemControl(TXGroupControl *control);
    template <typename Function> void ForEachControl(Function function);

    QList<TXGroupControl *> FSelectControls;
    QStringList FItems;
    QStringList FHints;
    int FItemIndex = -1;
    int FItemArray = 0;
    int FColumns = 1;
    int FControlHeight = 0;
    TControlType FControlType = ctSelectOne;
    bool FFlat = true;
    QColor FHotColor;
    THotTrackStyles FHotTrackStyle = htsLowered;
    TImageType FImageType = itHookGreen;
    bool FSound = false;
    TSelectedStyle FSelectedStyle = slsNone;
    bool FShowHandCursor = true;
    QColor FSimpleMargineColor;
    TMargine FStyle = bmNone;
    bool FUpdating = false;
};

// A select box of a form.
class TVintrelBox : public TXCustomSelectBox
{
    Q_OBJECT

public:
    using TXCustomSelectBox::TXCustomSelectBox;
};
