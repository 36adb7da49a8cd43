/*
 * Draws check and radio items that paint themselves, and framed boxes that lay such items out in
 * columns. TXCustomSelectControl paints its frame, text and box bitmap, and turns mouse, key and
 * mnemonic input into a change of state followed by Click; a checked radio item unchecks the radio
 * items of its group under the same parent. TXCustomBox draws bevels and a caption according to
 * its box style, and on its mnemonic moves focus to its first focusable child. TXCustomSelectBox
 * keeps item texts, hints, the chosen index and a bit mask of checked items, creates one
 * TXGroupControl per non-empty text, passes its look to each, arranges them and hears their clicks
 * through ItemClick.
 */
#include "kit/controls/Vintrel.h"

#include "kit/controls/VintrelImages.h"

#include "core/support/Translate.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/win/Application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace {

// Used both as a size and for vertical centring: a box bitmap in a 19-pixel item is placed at y =
// (19 - 16) / 2 = 1.
constexpr int BoxImageWidth = 16;
constexpr int TextLeftOfBox = 22;   // the text of a box-left item starts here
constexpr int TextLeftAlone = 2;    // the text of a box-right item starts here
constexpr int BoxFromRight = 18;    // a box-right item's box starts this far from the right

// Both types are radio items; ChangeStateByUser lets a user clear a ctSelectNone item but never a
// ctSelectOne item.
bool IsRadio(TControlType type)
{
    return type == ctSelectOne || type == ctSelectNone;
}

// A one-pixel 3-D frame of the rectangle (right and bottom edges exclusive); gives back
// the rectangle inside it.
QRect Frame3D(QPainter &painter, const QRect &rect, const QColor &topLeft, const QColor &bottomRight)
{
    // The lines lie on rect.right() and rect.bottom(), the last column and row inside the
    // rectangle; the rectangle returned is one pixel smaller on each side, so successive calls
    // nest frames inside one another.
    const int left = rect.left(), top = rect.top(), right = rect.right(), bottom = rect.bottom();
    painter.setPen(topLeft);
    painter.drawLine(left, top, right, top);
    painter.drawLine(left, top, left, bottom);
    painter.setPen(bottomRight);
    painter.drawLine(left, bottom, right, bottom);
    painter.drawLine(right, top, right, bottom);
    return rect.adjusted(1, 1, -1, -1);
}

// Text drawn embossed, as the desktop draws disabled captions: the highlight one pixel
// down and to the right, then the shadow.
void DrawEmbossedText(QPainter &painter, const QRect &rect, int flags, const QString &text, const QPalette &palette)
{
    painter.setPen(palette.color(QPalette::Light));
    painter.drawText(rect.translated(1, 1), flags, text);
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawText(rect, flags, text);
}

// Gives Alt plus the letter after an "&" in the caption, or an empty sequence when the caption has
// no mnemonic.
QKeySequence Mnemonic(const QString &caption)
{
    return QKeySequence::mnemonic(caption);
}

// Replaces the widget's mnemonic shortcut by the one of the caption; the new id.
int RegrabMnemonic(QWidget *widget, int shortcutId, const QString &caption)
{
    // An id of 0 means that no shortcut is held; the old one is released first so a widget never
    // answers two mnemonics.
    if (shortcutId)
        widget->releaseShortcut(shortcutId);
    const QKeySequence key = Mnemonic(caption);
    return key.isEmpty() ? 0 : widget->grabShortcut(key);
}

// Empty text gives no lines rather than one empty line. CR LF and a lone CR both become LF, and
// one trailing break is dropped, so "a\r\nb\r\n" gives two lines while "a\n\n" gives "a" and one
// empty line.
QStringList SplitLines(const QString &text)
{
    if (text.isEmpty())
        return {};
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (lines.endsWith(QLatin1Char('\n')))
        lines.chop(1);
    return lines.split(QLatin1Char('\n'));
}

bool BitSet(int mask, int bit)
{
    // Bits 31 and above always read as clear, so the sign bit is never used; for example, mask 5
    // has bit 2 set and bit 1 clear.
    return bit < 31 && (quint32(mask) >> bit) & 1u;
}

int WithBit(int mask, int bit, bool set)
{
    // A bit of 31 or above leaves the mask unchanged, keeping it in step with BitSet.
    if (bit >= 31)
        return mask;
    const quint32 flag = 1u << bit;
    return int(set ? quint32(mask) | flag : quint32(mask) & ~flag);
}

} // namespace

// ---------------------------------------------------------------- check item

TXCustomSelectControl::TXCustomSelectControl(QWidget *parent)
    : QWidget(parent), FSimpleMargineColor(Qt::blue), FHotColor(Qt::blue)
{
    // The default size of one item: 97 by 19 pixels.
    resize(97, 19);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    SetShowHandCursor(true);
}

void TXCustomSelectControl::SetCaption(const QString &value)
{
    FCaption = value;
    // The mnemonic follows each new caption, so a translated caption answers its own letter.
    FShortcutId = RegrabMnemonic(this, FShortcutId, value);
    updateGeometry();
    update();
}

void TXCustomSelectControl::SetChecked(bool value)
{
    FChecked = value;
    UpdateCheckedFont();
    // A checked radio item clears the other radio items of its group; setting false never reaches
    // UncheckGroup, so the siblings' own SetChecked(false) calls do not recurse.
    if (FChecked && IsRadio(FControlType))
        UncheckGroup();
    update();
}

void TXCustomSelectControl::SetControlType(TControlType value)
{
    FControlType = value;
    // A checked item that becomes a radio item clears its group straight away.
    if (FChecked && IsRadio(FControlType))
        UncheckGroup();
}

void TXCustomSelectControl::SetAlingment(TLeft value)
{
    FAlingment = value;
    update();
}

void TXCustomSelectControl::SetImageType(TImageType value)
{
    FImageType = value;
    update();
}

void TXCustomSelectControl::SetStyle(TMargine value)
{
    FStyle = value;
    update();
}

void TXCustomSelectControl::SetSimpleMargineColor(const QColor &value)
{
    FSimpleMargineColor = value;
    update();
}

void TXCustomSelectControl::SetFlat(bool value)
{
    FFlat = value;
    update();
}

void TXCustomSelectControl::SetHotTrackStyle(THotTrackStyles value)
{
    FHotTrackStyle = value;
    update();
}

void TXCustomSelectControl::SetHotColor(const QColor &value)
{
    FHotColor = value;
    update();
}

void TXCustomSelectControl::SetSelectedStyle(TSelectedStyle value)
{
    FSelectedStyle = value;
    // The checked font depends on the style, so it is rebuilt here.
    UpdateCheckedFont();
}

void TXCustomSelectControl::SetShowHandCursor(bool value)
{
    FShowHandCursor = value;
    if (value)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void TXCustomSelectControl::SetShowFocused(bool value)
{
    FShowFocused = value;
    update();
}

void TXCustomSelectControl::SetTransparent(bool value)
{
    FTransparent = value;
    update();
}

void TXCustomSelectControl::SetHintSecondLine(const QString &value)
{
    FHintSecondLine = value;
    // Added as a further line only when a tool tip is present; with an empty tool tip nothing is
    // shown.
    if (!toolTip().isEmpty())
        setToolTip(toolTip() + u'\n' + value);
}

void TXCustomSelectControl::Click()
{
    if (OnClick)
        OnClick(this);
}

QSize TXCustomSelectControl::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Measured without the "&" markers, which are not drawn; the width adds the 22-pixel text
    // start and 4 pixels, and the height is at least 19.
    const int textWidth = metrics.horizontalAdvance(QString(FCaption).remove(u'&'));
    return {TextLeftOfBox + textWidth + 4, std::max(19, metrics.height() + 4)};
}

void TXCustomSelectControl::ChangeStateByUser()
{
    // An unchecked item becomes checked; a checked one is cleared unless it is ctSelectOne, which
    // only another item of its group can clear.
    if (!FChecked)
        SetChecked(true);
    else if (FControlType != ctSelectOne)
        SetChecked(false);
}

void TXCustomSelectControl::UncheckGroup()
{
    // Without a parent there is no group to clear.
    const QWidget *parent = parentWidget();
    if (!parent)
        return;
    // Only direct children of the same parent count, and only radio items with an equal group
    // index.
    const auto siblings = parent->findChildren<TXCustomSelectControl *>(QString(), Qt::FindDirectChildrenOnly);
    for (TXCustomSelectControl *sibling : siblings)
        if (sibling != this && sibling->FChecked && IsRadio(sibling->FControlType)
            && sibling->FGroupIndex == FGroupIndex)
            sibling->SetChecked(false);
}

void TXCustomSelectControl::UpdateCheckedFont()
{
    QFont itemFont = font();
    // At most one of bold, italic and underline is on, and only while checked; an unchecked item
    // has all three off.
    itemFont.setBold(FChecked && FSelectedStyle == slsBold);
    itemFont.setItalic(FChecked && FSelectedStyle == slsItalic);
    itemFont.setUnderline(FChecked && FSelectedStyle == slsUnderLine);
    setFont(itemFont);
}

void TXCustomSelectControl::KeyboardClick()
{
    // The state changes before Click, so handlers read the new state.
    ChangeStateByUser();
    Click();
}

TXCustomSelectBox *TXCustomSelectControl::OwnerBox() const
{
    // Null when the parent is not a select box; the hint swapping in enterEvent and leaveEvent
    // then does nothing.
    return qobject_cast<TXCustomSelectBox *>(parentWidget());
}

bool TXCustomSelectControl::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        const auto *shortcut = static_cast<QShortcutEvent *>(event);
        // Only this item's own mnemonic counts, and only while it is enabled and takes tab focus;
        // otherwise the event goes to QWidget.
        if (shortcut->shortcutId() == FShortcutId && isEnabled() && (focusPolicy() & Qt::TabFocus)) {
            setFocus(Qt::ShortcutFocusReason);
            if (CanModify())
                KeyboardClick();
            // The shortcut is used up even when CanModify refuses the change, so focus still moves
            // to the item.
            return true;
        }
    }
    return QWidget::event(event);
}

void TXCustomSelectControl::mousePressEvent(QMouseEvent *event)
{
    // Other buttons, and presses on an item that may not change, go to the base class unchanged.
    if (event->button() != Qt::LeftButton || !CanModify()) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // Saved so that mouseDoubleClickEvent can undo a change made by a press that is still down.
    FStateBeforePress = FChecked;
    ChangeStateByUser();
    if (FSound)
        QApplication::beep();
    // Marks that this press changed the state; only such a press lets the release fire Click.
    FMouseDown = true;
}

void TXCustomSelectControl::mouseReleaseEvent(QMouseEvent *event)
{
    // The state already changed on the press, so a release outside the item keeps the new state
    // but fires no Click.
    const bool click = FMouseDown && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        FMouseDown = false;
    if (click)
        Click();
    else
        QWidget::mouseReleaseEvent(event);
}

// The second press of a double click changes nothing: the double click only clicks
// once more, and its release does not click.
void TXCustomSelectControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !CanModify()) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    // Restores the saved state only while a press of this item is still down; clearing FMouseDown
    // keeps the release that follows from clicking again.
    if (FMouseDown)
        SetChecked(FStateBeforePress);
    FMouseDown = false;
    Click();
}

void TXCustomSelectControl::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool activates = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    // An item that may not change eats Space and Backspace and passes every other key on to its
    // parent.
    if (!CanModify()) {
        if (key == Qt::Key_Space || key == Qt::Key_Backspace)
            event->accept();
        else
            event->ignore();
        return;
    }
    // Only keys without modifiers, the keypad aside, activate, so keypad Enter counts and
    // Ctrl+Space does not; auto-repeat is ignored, so holding the key changes the state once.
    if (activates && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            KeyboardClick();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TXCustomSelectControl::enterEvent(QEnterEvent *event)
{
    // The item is hot only when at least one hot-track style is set.
    FHot = FHotTrackStyle != THotTrackStyles();
    // While the mouse is over an item with a tool tip, the box shows that tip; the box's own tip
    // is saved, and the flag lets leaveEvent restore only a tip that enterEvent replaced.
    if (TXCustomSelectBox *box = OwnerBox(); box && !toolTip().isEmpty()) {
        FSavedOwnerHint = box->toolTip();
        FOwnerHintReplaced = true;
        box->setToolTip(toolTip());
    }
    update();
    QWidget::enterEvent(event);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TXCustomSelectControl::leaveEvent(QEvent *event)
{
    FHot = false;
    if (TXCustomSelectBox *box = OwnerBox(); box && FOwnerHintReplaced)
        box->setToolTip(FSavedOwnerHint);
    FOwnerHintReplaced = false;
    update();
    QWidget::leaveEvent(event);
    if (OnMouseExit)
        OnMouseExit(this);
}

void TXCustomSelectControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &colours = palette();
    QRect area = rect();
    // A transparent item paints no background of its own.
    if (!FTransparent)
        painter.fillRect(area, colours.color(backgroundRole()));
    // The shading pattern lies over the background, inside any margin frame drawn after it.
    if (FHot && FHotTrackStyle.testFlag(htsShading))
        painter.fillRect(area, QBrush(ShadingPattern(colours.color(backgroundRole()), colours.color(QPalette::Light))));

    // A margin frame shrinks the area, so a hot-track frame is drawn one pixel inside it.
    switch (FStyle) {
    case bmNone: break;
    case bmLowered: area = Frame3D(painter, area, colours.color(QPalette::Dark), colours.color(QPalette::Light)); break;
    case bmRaised: area = Frame3D(painter, area, colours.color(QPalette::Light), colours.color(QPalette::Dark)); break;
    case bmSimple: area = Frame3D(painter, area, FSimpleMargineColor, FSimpleMargineColor); break;
    }
    // Lowered wins when both hot-track frames are set; the hot-track frame does not shrink the
    // area further.
    if (FHot && FHotTrackStyle.testFlag(htsLowered))
        Frame3D(painter, area, colours.color(QPalette::Dark), colours.color(QPalette::Light));
    else if (FHot && FHotTrackStyle.testFlag(htsRaised))
        Frame3D(painter, area, colours.color(QPalette::Light), colours.color(QPalette::Dark));

    // The text, vertically centred beside the box.
    const int textLeft = FAlingment == taRightJustify ? TextLeftOfBox : TextLeftAlone;
    // taRightJustify puts the box on the left and the text from 22 to the right edge; otherwise
    // the box is on the right. For a width of 97 the text then runs from 2 to 97 - 18 - 2 = 77,
    // and the box starts at 79.
    const int textRight = FAlingment == taRightJustify ? width() : width() - BoxFromRight - 2;
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
    // The width is never negative, even in an item narrower than the text start.
    const QRect textArea(textLeft, 0, std::max(0, textRight - textLeft), height());
    painter.setFont(font());
    // A disabled item draws its caption embossed, with no hot colour.
    if (!isEnabled())
        DrawEmbossedText(painter, textArea, flags, FCaption, colours);
    else {
        painter.setPen(FHot && FHotTrackStyle.testFlag(htsColor) ? FHotColor : colours.color(QPalette::WindowText));
        painter.drawText(textArea, flags, FCaption);
    }
    if (FShowFocused && hasFocus()) {
        // The focus frame wraps the caption as drawn, one pixel larger on each side, not the whole
        // item.
        const QRect bounds = painter.boundingRect(textArea, flags, FCaption);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = bounds.adjusted(-1, -1, 1, 1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }

    // The box, and the check mark in it.
    const int boxLeft = FAlingment == taRightJustify ? 2 : width() - BoxFromRight;
    // The box is vertically centred; a box taller than the item starts above its top.
    const QPoint boxPlace(boxLeft, (height() - BoxImageWidth) / 2);
    // The box bitmap is chosen by enabled state and flatness, and the check mark is drawn over it.
    const QString box = isEnabled() ? (FFlat ? QStringLiteral("BLANKFLAT") : QStringLiteral("BLANK"))
                                    : (FFlat ? QStringLiteral("ENABLEDFLAT") : QStringLiteral("ENABLED"));
    painter.drawPixmap(boxPlace, VintrelBitmap(box));
    // The mark's bitmap is named after the image type; a disabled item uses DisabledMark instead.
    if (FChecked)
        painter.drawPixmap(boxPlace, isEnabled() ? VintrelBitmap(ImageTypeName(FImageType)) : DisabledMark(FImageType));
}

// ---------------------------------------------------------------- item control of a box

TXGroupControl::TXGroupControl(TXCustomSelectBox *box) : TXCustomSelectControl(box), FBox(box)
{
    // Hidden until ArrangeItems gives it a place and shows it.
    hide();
    // the box's own switch: a page that has the box turned off is no reason to keep the item off
    setEnabled(!box->testAttribute(Qt::WA_ForceDisabled));
    // The box's look is applied while the item is still unchecked, so SetControlType clears no
    // group here.
    box->ApplyLook(this);
    // Every item of a box shares group index 1, so the radio items of one box exclude one another.
    SetGroupIndex(1);
    // The list's order is the order of the non-empty item texts.
    box->FSelectControls.append(this);
}

TXGroupControl::~TXGroupControl()
{
    // FBox is null when the box's destructor ran first, so the item then does not reach back into
    // it.
    if (FBox)
        FBox->RemoveItemControl(this);
}

bool TXGroupControl::CanModify() const
{
    // Without a box the item never changes.
    return FBox && FBox->CanModify();
}

void TXGroupControl::Click()
{
    // FClicking stops a handler from clicking the same item again while its click is running.
    if (FClicking || !CanModify())
        return;
    FClicking = true;
    // An exception from the box's or the item's handlers goes to the application's handler instead
    // of escaping the Qt event, and FClicking is still reset afterwards.
    try {
        FBox->ItemClick(this);
        TXCustomSelectControl::Click();
    } catch (const std::exception &error) {
        Application().HandleException(error);
    }
    FClicking = false;
}

// ---------------------------------------------------------------- framed box

TXCustomBox::TXCustomBox(QWidget *parent) : QWidget(parent)
{
    // Reserves the caption's height at the top before any child is laid out.
    UpdateContentsMargins();
}

void TXCustomBox::SetCaption(const QString &value)
{
    FCaption = value;
    // Its mnemonic moves focus into the box; see event.
    FShortcutId = RegrabMnemonic(this, FShortcutId, value);
    update();
}

void TXCustomBox::SetBoxStyle(TBoxStyle value)
{
    FBoxStyle = value;
    update();
}

void TXCustomBox::SetBevelInner(TBevelCut value)
{
    FBevelInner = value;
    update();
}

void TXCustomBox::SetBevelOuter(TBevelCut value)
{
    FBevelOuter = value;
    update();
}

int TXCustomBox::TextHeight() const
{
    return QFontMetrics(font()).height();
}

bool TXCustomBox::event(QEvent *event)
{
    // On the box's mnemonic, focus goes to the first visible, enabled descendant that takes tab
    // focus, in the order of findChildren; the shortcut is used up even when no child qualifies.
    if (event->type() == QEvent::Shortcut && static_cast<QShortcutEvent *>(event)->shortcutId() == FShortcutId) {
        const auto children = findChildren<QWidget *>();
        for (QWidget *child : children)
            if (child->isVisibleTo(this) && child->isEnabled() && (child->focusPolicy() & Qt::TabFocus)) {
                child->setFocus(Qt::ShortcutFocusReason);
                break;
            }
        return true;
    }
    return QWidget::event(event);
}

void TXCustomBox::changeEvent(QEvent *event)
{
    // The top margin depends on the font's height, so it follows each font change.
    if (event->type() == QEvent::FontChange)
        UpdateContentsMargins();
    QWidget::changeEvent(event);
}

QRect TXCustomBox::FrameRect() const
{
    // For example, with h = 13 a group box's frame starts at y = 13 / 2 + 2 = 8, halfway down the
    // caption, and a line is the two-pixel band at y = 15 and 16; bxsNone gives an invalid
    // rectangle, so no bevel is drawn.
    const int h = TextHeight();
    const int w = width();
    switch (FBoxStyle) {
    case bxsNone: return {};
    // Caption boxes frame only the caption band; control boxes frame the area below it.
    case bxsGroupBox: return QRect(QPoint(1, h / 2 + 2), QPoint(w - 1, height() - 1));
    case bxsCaptionBox: return QRect(QPoint(0, 0), QPoint(w - 1, h + 3));
    case bxsControlBox: return QRect(QPoint(0, h + 2), QPoint(w - 1, height() - 1));
    case bxsLine: return QRect(QPoint(0, h + 2), QPoint(w - 1, h + 3));
    case bxsFrame: return rect();
    }
    return {};
}

void TXCustomBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &colours = palette();
    const QRect frame = FrameRect();
    auto drawBevel = [&](TBevelCut cut, const QRect &area) {
        if (cut == bvLowered)
            return Frame3D(painter, area, colours.color(QPalette::Dark), colours.color(QPalette::Light));
        if (cut == bvRaised)
            return Frame3D(painter, area, colours.color(QPalette::Light), colours.color(QPalette::Dark));
        // A cut that draws nothing still shrinks the area, so the inner bevel keeps its place.
        return area.adjusted(1, 1, -1, -1);
    };
    if (frame.isValid()) {
        const QRect inner = drawBevel(FBevelOuter, frame);
        // A line is only two rows high, so it gets the outer bevel alone.
        if (FBoxStyle != bxsLine)
            drawBevel(FBevelInner, inner);
    }
    if (FCaption.isEmpty())
        return;
    // A group-box caption is padded with a space on each side and starts 8 pixels in; other styles
    // start 3 pixels in.
    const QString caption = FBoxStyle == bxsGroupBox ? u' ' + FCaption + u' ' : FCaption;
    const int left = FBoxStyle == bxsGroupBox ? 8 : 3;
    const QFontMetrics metrics(font());
    const int flags = Qt::TextShowMnemonic | Qt::TextSingleLine | Qt::AlignTop
                      | (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    // The caption's width is measured without "&" markers, and its background is filled, so the
    // caption breaks the frame line behind it.
    QRect textArea(0, 2, metrics.horizontalAdvance(QString(caption).remove(u'&')) + 1, metrics.height());
    // In right-to-left layout the caption keeps the same distance from the right edge.
    if (layoutDirection() == Qt::RightToLeft)
        textArea.moveRight(width() - 1 - left);
    else
        textArea.moveLeft(left);
    painter.fillRect(textArea, colours.color(backgroundRole()));
    if (isEnabled()) {
        painter.setPen(colours.color(QPalette::WindowText));
        painter.drawText(textArea, flags, caption);
    } else
        DrawEmbossedText(painter, textArea, flags, caption, colours);
}

void TXCustomBox::UpdateContentsMargins()
{
    // The top margin keeps children below the caption band.
    setContentsMargins(2, TextHeight() + 2, 2, 2);
}

// ---------------------------------------------------------------- select box

TXCustomSelectBox::TXCustomSelectBox(QWidget *parent)
    : TXCustomBox(parent), FHotColor(Qt::blue), FSimpleMargineColor(Qt::blue)
{
}

// The children are destroyed by QWidget's destructor after this body; with FBox cleared, their
// destructors skip RemoveItemControl and CanModify answers false.
TXCustomSelectBox::~TXCustomSelectBox()
{
    // The item controls are children: they go with the widget, but may not reach back
    // into a box that is half destroyed.
    for (TXGroupControl *control : std::as_const(FSelectControls))
        control->FBox = nullptr;
}

void TXCustomSelectBox::SetItems(const QStringList &value)
{
    FItems = value;
    // The index is cut to the last text, and becomes -1 for an empty list; UpdateItems cuts it
    // again to the number of controls made.
    FItemIndex = std::min(FItemIndex, int(FItems.size()) - 1);
    UpdateItems();
}

void TXCustomSelectBox::SetHints(const QStringList &value)
{
    // Hints go by control index; FHints.value gives an empty text past the end, which clears that
    // item's tool tip.
    FHints = value;
    for (int i = 0; i < SelectControlCount(); ++i)
        FSelectControls[i]->setToolTip(FHints.value(i));
}

QString TXCustomSelectBox::ItemsText() const
{
    return FItems.join(u'\n');
}

void TXCustomSelectBox::SetItemsText(const QString &value)
{
    SetItems(SplitLines(value));
}

QString TXCustomSelectBox::HintsText() const
{
    return FHints.join(u'\n');
}

void TXCustomSelectBox::SetHintsText(const QString &value)
{
    SetHints(SplitLines(value));
}

void TXCustomSelectBox::SetItemIndex(int value)
{
    // Cut to the range -1 to the last control: with 3 controls, 7 becomes 2; with none, any value
    // becomes -1.
    value = std::clamp(value, -1, std::max(-1, SelectControlCount() - 1));
    if (value != FItemIndex) {
        // The old item is cleared and the new one checked; a radio item also clears its group on
        // its own.
        if (FItemIndex >= 0 && FItemIndex < SelectControlCount())
            FSelectControls[FItemIndex]->SetChecked(false);
        FItemIndex = value;
        if (value >= 0)
            FSelectControls[value]->SetChecked(true);
    }
    // The mask is reset to the chosen item's bit alone, even when the index did not change: index
    // 2 gives 4, and -1 gives 0.
    FItemArray = value < 0 ? 0 : WithBit(0, value, true);
}

void TXCustomSelectBox::SetItemArray(int value)
{
    // Each control takes its own bit; controls from index 31 on are always unchecked.
    FItemArray = value;
    for (int i = 0; i < SelectControlCount(); ++i)
        FSelectControls[i]->SetChecked(BitSet(value, i));
}

void TXCustomSelectBox::SetColumns(int value)
{
    // Between 1 and 16 columns; the control height is kept between 0 and 100, where 0 means fit to
    // the box.
    FColumns = std::clamp(value, 1, 16);
    ArrangeItems();
}

void TXCustomSelectBox::SetControlHeight(int value)
{
    FControlHeight = std::clamp(value, 0, 100);
    ArrangeItems();
}

QString TXCustomSelectBox::Text() const
{
    QStringList lines;
    for (int i = 0; i < SelectControlCount(); ++i) {
        // Check boxes are read from the mask and radio items from their state; the captions are
        // given without "&" markers and joined by CR LF.
        const bool checked = FControlType == ctCheck ? BitSet(FItemArray, i) : FSelectControls[i]->Checked();
        if (checked)
            lines.append(QString(FSelectControls[i]->Caption()).remove(u'&'));
    }
    return lines.join(QStringLiteral("\r\n"));
}

TXGroupControl *TXCustomSelectBox::SelectControl(int index) const
{
    // An index outside the controls raises a translated exception that carries the index.
    if (index < 0 || index >= SelectControlCount())
        throw Exception(Format(Translate(TTextLevel::Base, QStringLiteral("SelectControlIndexOutOfBounds")), {index}));
    return FSelectControls[index];
}

template <typename Function> void TXCustomSelectBox::ForEachControl(Function function)
{
    for (TXGroupControl *control : std::as_const(FSelectControls))
        function(control);
}

void TXCustomSelectBox::SetControlType(TControlType value)
{
    FControlType = value;
    // Each look setter stores its value for items made later (ApplyLook) and passes it to every
    // current item.
    ForEachControl([value](TXGroupControl *control) { control->SetControlType(value); });
}

void TXCustomSelectBox::SetFlat(bool value)
{
    FFlat = value;
    ForEachControl([value](TXGroupControl *control) { control->SetFlat(value); });
}

void TXCustomSelectBox::SetHotColor(const QColor &value)
{
    FHotColor = value;
    ForEachControl([value](TXGroupControl *control) { control->SetHotColor(value); });
}

void TXCustomSelectBox::SetHotTrackStyle(THotTrackStyles value)
{
    FHotTrackStyle = value;
    ForEachControl([value](TXGroupControl *control) { control->SetHotTrackStyle(value); });
}

void TXCustomSelectBox::SetImageType(TImageType value)
{
    FImageType = value;
    ForEachControl([value](TXGroupControl *control) { control->SetImageType(value); });
}

void TXCustomSelectBox::SetSound(bool value)
{
    FSound = value;
    ForEachControl([value](TXGroupControl *control) { control->SetSound(value); });
}

void TXCustomSelectBox::SetSelectedStyle(TSelectedStyle value)
{
    FSelectedStyle = value;
    ForEachControl([value](TXGroupControl *control) { control->SetSelectedStyle(value); });
}

void TXCustomSelectBox::SetShowHandCursor(bool value)
{
    FShowHandCursor = value;
    ForEachControl([value](TXGroupControl *control) { control->SetShowHandCursor(value); });
}

void TXCustomSelectBox::SetSimpleMargineColor(const QColor &value)
{
    FSimpleMargineColor = value;
    ForEachControl([value](TXGroupControl *control) { control->SetSimpleMargineColor(value); });
}

void TXCustomSelectBox::SetStyle(TMargine value)
{
    FStyle = value;
    ForEachControl([value](TXGroupControl *control) { control->SetStyle(value); });
}

void TXCustomSelectBox::ApplyLook(TXGroupControl *control) const
{
    control->SetControlType(FControlType);
    control->SetFlat(FFlat);
    control->SetHotColor(FHotColor);
    control->SetHotTrackStyle(FHotTrackStyle);
    control->SetImageType(FImageType);
    control->SetSound(FSound);
    control->SetSelectedStyle(FSelectedStyle);
    control->SetShowHandCursor(FShowHandCursor);
    control->SetSimpleMargineColor(FSimpleMargineColor);
    control->SetStyle(FStyle);
}

TXGroupControl *TXCustomSelectBox::CreateItemControl()
{
    // The new control adds itself to FSelectControls in its constructor.
    return new TXGroupControl(this);
}

void TXCustomSelectBox::RemoveItemControl(TXGroupControl *control)
{
    // Called from a control's destructor.
    FSelectControls.removeOne(control);
}

void TXCustomSelectBox::UpdateItems()
{
    QStringList captions = FItems;
    // Empty texts get no control, so control k belongs to the k-th non-empty text.
    captions.removeAll(QString());
    // Deleting the last control removes it from the list through its destructor, so the loop
    // shrinks the list one control at a time.
    while (SelectControlCount() > captions.size())
        delete FSelectControls.last();
    while (SelectControlCount() < captions.size())
        CreateItemControl();
    for (int k = 0; k < captions.size(); ++k) {
        FSelectControls[k]->SetCaption(captions[k]);
        // A control beyond the hint list keeps the tool tip it had.
        if (k < FHints.size())
            FSelectControls[k]->setToolTip(FHints[k]);
    }
    // The chosen index is cut to the controls made and checked again; ItemClick returns at once
    // while FUpdating is set.
    FItemIndex = std::min(FItemIndex, SelectControlCount() - 1);
    if (FItemIndex != -1) {
        FUpdating = true;
        FSelectControls[FItemIndex]->SetChecked(true);
        FUpdating = false;
    }
    ArrangeItems();
    update();
}

void TXCustomSelectBox::ArrangeItems()
{
    if (FSelectControls.isEmpty())
        return;
    const int t = TextHeight();
    // n counts every text, empty ones too, so an empty text leaves a gap in the grid; for example,
    // 5 texts in 2 columns give 3 rows, and text 3 lands in column 1, row 0.
    const int n = int(FItems.size());
    const int c = FColumns;
    const int rows = (n + c - 1) / c;
    // For example, a width of 200 and 2 columns give (200 - 4) / 2 - 1 = 97 pixels per column.
    const int columnWidth = (width() - 4) / c - 1;
    const int freeHeight = height() - t - 4;
    // For example, a height of 100 with t = 13 leaves 83 free pixels; 3 rows give items 26 high,
    // and the 2 leftover pixels centre the grid at top = 13 + 1 + 4 = 18. rows is at least 1 here,
    // since at least one control exists.
    const int itemHeight = FControlHeight != 0 ? FControlHeight : freeHeight / rows - 1;
    const int top = t + (freeHeight % rows) / 2 + 4;
    int k = 0;
    for (int i = 0; i < n && k < SelectControlCount(); ++i) {
        if (FItems[i].isEmpty())
            continue;
        int x = (i / rows) * columnWidth + 3;
        // In right-to-left layout the columns are mirrored, so the first column is on the right.
        if (layoutDirection() == Qt::RightToLeft)
            x = width() - x - columnWidth;
        TXGroupControl *control = FSelectControls[k++];
        control->setGeometry(x, (i % rows) * itemHeight + top, columnWidth, itemHeight);
        control->show();
    }
}

void TXCustomSelectBox::ItemClick(TXGroupControl *control)
{
    if (FUpdating)
        return;
    const int index = int(FSelectControls.indexOf(control));
    // A click that cleared a radio item leaves no item chosen (-1); any other click makes the
    // clicked item the chosen one.
    FItemIndex = !control->Checked() && IsRadio(control->ControlType()) ? -1 : index;
    // Radio items that the click cleared lose their bits too, so the mask always says
    // which items are checked.
    for (int i = 0; i < SelectControlCount(); ++i)
        FItemArray = WithBit(FItemArray, i, FSelectControls[i]->Checked());
    // OnChange comes before OnClick, and both follow every click, even one that changed nothing.
    if (OnChange)
        OnChange(this);
    if (OnClick)
        OnClick(this);
}

void TXCustomSelectBox::changeEvent(QEvent *event)
{
    TXCustomBox::changeEvent(event);
    // The base class has updated the margins first, so the items are placed against the new
    // caption height.
    if (event->type() == QEvent::FontChange)
        ArrangeItems();
}

void TXCustomSelectBox::setEnabled(bool enabled)
{
    // The items follow the box's switch.
    TXCustomBox::setEnabled(enabled);
    ForEachControl([enabled](TXGroupControl *control) { control->setEnabled(enabled); });
}

void TXCustomSelectBox::resizeEvent(QResizeEvent *event)
{
    TXCustomBox::resizeEvent(event);
    // The items are placed afresh at each size.
    ArrangeItems();
}
