/*
 * Finds texts that do not fit in the visible widgets of a window. ElidedTexts visits every
 * descendant visible to the window and measures how much of it the parents cut off. It then hands
 * the widget by type to a checker that compares the pixels its text needs with those the widget
 * has left. Each shortfall becomes one line from Cut, with the widget's name, the text, and the
 * needed and available sizes. An empty list means that every text fits.
 */
#include "tests/support/ElidedTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>
#include <QtMath>

#include <algorithm>

namespace ZerTest {

namespace {

// The text as shown: "&&" is an ampersand, "&" before a letter marks the mnemonic.
QString WithoutMnemonics(const QString &text)
{
    // "&&" becomes one ampersand and "&x" becomes "x", so "Save && &Quit" is shown as "Save &
    // Quit"; a trailing "&" is kept.
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&' && i + 1 < text.size())
            ++i;
        shown += text.at(i);
    }
    return shown;
}

// The widest line of the text.
int TextWidth(const QFontMetrics &metrics, const QString &text)
{
    // Empty text, or text with only empty lines, gives 0.
    int width = 0;
    for (const QString &line : text.split(u'\n'))
        width = std::max(width, metrics.horizontalAdvance(line));
    return width;
}

int IconRoom(const QAbstractButton &button)
{
    // A button with an icon needs the icon's width plus 4 pixels of spacing.
    return button.icon().isNull() ? 0 : button.iconSize().width() + 4;
}

QString Cut(const QWidget &widget, const QString &text, int needs, int has, const char *unit = "pixels")
{
    // Widgets without an object name are reported by class name.
    const QString name =
        widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className()) : widget.objectName();
    return QStringLiteral("%1 \"%2\": needs %3 of %4 %5").arg(name, text).arg(needs).arg(has).arg(QLatin1String(unit));
}

void CheckLabel(const QLabel &label, int hidden, QStringList &cut)
{
    const QString text = label.text();
    if (text.isEmpty())
        return;
    // The margin is taken from every side of the contents rectangle.
    QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    int indent = label.indent();
    // A negative indent counts only when the label has a frame, as half the width of "x";
    // otherwise it counts as 0.
    if (indent < 0 && label.frameWidth() > 0)
        indent = label.fontMetrics().horizontalAdvance(u'x') / 2;
    room.setWidth(room.width() - std::max(indent, 0) - hidden);
    const bool rich =
        label.textFormat() == Qt::RichText || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (label.wordWrap()) {
        // A word-wrapped label is checked on height instead: the height it needs at its current
        // width against its real height, ignoring the room computed above.
        const int needs = label.heightForWidth(label.width());
        if (needs > label.height())
            cut << Cut(label, text, needs, label.height(), "pixels of height");
        return;
    }
    int needs = 0;
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label.font());
        document.setDocumentMargin(0);
        document.setHtml(text);
        // Rich text is laid out in a document with the label's font and no margin, and its ideal
        // width is rounded up.
        needs = qCeil(document.idealWidth());
    } else {
        // Mnemonics are stripped only when the label has a buddy; otherwise "&" counts as shown.
        needs = TextWidth(label.fontMetrics(), label.buddy() ? WithoutMnemonics(text) : text);
    }
    if (needs > room.width())
        cut << Cut(label, text, needs, room.width());
}

void CheckButton(const QAbstractButton &button, int hidden, QStringList &cut)
{
    const QString text = WithoutMnemonics(button.text());
    if (text.isEmpty())
        return;
    int needs = TextWidth(button.fontMetrics(), text) + IconRoom(button);
    int has = button.width();
    // A tool button's style may defer to the widget style, so it is resolved first; an icon-only
    // button with an icon shows no text and is skipped.
    if (auto *tool = qobject_cast<const QToolButton *>(&button)) {
        Qt::ToolButtonStyle style = tool->toolButtonStyle();
        if (style == Qt::ToolButtonFollowStyle)
            style = Qt::ToolButtonStyle(tool->style()->styleHint(QStyle::SH_ToolButtonStyle, nullptr, tool));
        if (style == Qt::ToolButtonIconOnly && !tool->icon().isNull())
            return;
        // Text under the icon, or without one, has the button's width.
        if (style != Qt::ToolButtonTextBesideIcon)
            needs = TextWidth(button.fontMetrics(), text);
        // Four pixels of the tool button's width are not counted as room.
        has -= 4;
    } else {
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = button.text();
        option.icon = button.icon();
        option.iconSize = button.iconSize();
        // Other buttons get their room from the style's contents rectangle, which leaves out the
        // indicator of check and radio buttons.
        const QStyle::SubElement contents = qobject_cast<const QCheckBox *>(&button) ? QStyle::SE_CheckBoxContents
                                            : qobject_cast<const QRadioButton *>(&button)
                                                ? QStyle::SE_RadioButtonContents
                                                : QStyle::SE_PushButtonContents;
        has = button.style()->subElementRect(contents, &option, &button).width();
    }
    has -= hidden;
    if (needs > has)
        cut << Cut(button, text, needs, has);
}

void CheckGroupBox(const QGroupBox &box, int hidden, QStringList &cut)
{
    const QString title = WithoutMnemonics(box.title());
    if (title.isEmpty())
        return;
    // A checkable box's title needs 20 more pixels, and 8 pixels of the box's width are not
    // counted as room.
    const int needs = TextWidth(box.fontMetrics(), title) + (box.isCheckable() ? 20 : 0);
    const int has = box.width() - 8 - hidden;
    if (needs > has)
        cut << Cut(box, title, needs, has);
}

void CheckTabs(const QTabBar &bar, QStringList &cut)
{
    // Each visible tab is checked on its own; the parents' clipping is not applied to tabs.
    for (int i = 0; i < bar.count(); ++i) {
        if (!bar.isTabVisible(i))
            continue;
        const QString text = WithoutMnemonics(bar.tabText(i));
        const int needs = TextWidth(bar.fontMetrics(), text);
        // A tab keeps the style's spacing around its text.
        const int has = bar.tabRect(i).width() - bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &bar);
        if (needs > has)
            cut << Cut(bar, text, needs, has);
    }
}

void CheckComboBox(const QComboBox &box, int hidden, QStringList &cut)
{
    // Editable boxes and empty text are skipped; only the current item is measured, not the other
    // items in the list.
    if (box.isEditable() || box.currentText().isEmpty())
        return;
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.currentText = box.currentText();
    const int has =
        box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box).width() - hidden;
    const int needs = TextWidth(box.fontMetrics(), box.currentText());
    if (needs > has)
        cut << Cut(box, box.currentText(), needs, has);
}

// The suite's own check and radio items draw their "Caption" on one line; their size
// hint is the room the caption needs beside the box and a margin of 4 pixels.
void CheckSelectControl(const QWidget &control, int hidden, QStringList &cut)
{
    const QString caption = control.property("Caption").toString();
    if (caption.isEmpty())
        return;
    // The size hint less its 4-pixel margin is the width the caption needs.
    const int needs = control.sizeHint().width() - 4;
    const int has = control.width() - hidden;
    if (needs > has)
        cut << Cut(control, WithoutMnemonics(caption), needs, has);
}

// The width of the widget that its parents leave visible.
int VisibleWidth(const QWidget &widget, const QWidget *window)
{
    QRect visible = widget.rect();
    // Each parent's rectangle, in the widget's coordinates, trims the visible part up to the
    // window; for example, a widget 100 wide at x=250 in a parent 300 wide keeps 50, so 50 are
    // hidden.
    for (const QWidget *child = &widget; child != window && child->parentWidget(); child = child->parentWidget()) {
        const QWidget *parent = child->parentWidget();
        visible = visible.intersected(parent->rect().translated(-widget.mapTo(parent, QPoint(0, 0))));
    }
    return std::max(0, visible.width());
}

} // namespace

QStringList ElidedTexts(const QWidget *window)
{
    QStringList cut;
    // findChildren is recursive, so nested widgets are checked too.
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        // isVisibleTo judges visibility relative to the window, so a window that is not shown can
        // still be checked.
        if (!widget->isVisibleTo(window) || widget->width() <= 0)
            continue;
        // What runs past the edge of a parent (a status panel beyond the window's edge) is cut.
        const int hidden = widget->width() - VisibleWidth(*widget, window);
        // The first matching type wins, so check and radio buttons go to CheckButton, and
        // CheckSelectControl sees only widgets that match none of the Qt types above.
        if (auto *label = qobject_cast<const QLabel *>(widget))
            CheckLabel(*label, hidden, cut);
        else if (auto *button = qobject_cast<const QAbstractButton *>(widget))
            CheckButton(*button, hidden, cut);
        else if (auto *box = qobject_cast<const QGroupBox *>(widget))
            CheckGroupBox(*box, hidden, cut);
        else if (auto *bar = qobject_cast<const QTabBar *>(widget))
            CheckTabs(*bar, cut);
        else if (auto *combo = qobject_cast<const QComboBox *>(widget))
            CheckComboBox(*combo, hidden, cut);
        else if (widget->inherits("TXCustomSelectControl"))
            CheckSelectControl(*widget, hidden, cut);
    }
    return cut;
}

} // namespace ZerTest
