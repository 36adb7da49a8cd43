/*
 * Turns a QLabel into a hyperlink. The constructor prefers Verdana and sets the inactive look, a
 * hand cursor and the address tool tip. Each address setter stores its value and refreshes the
 * tool tip through UpdateHint, and GetFullURL builds the prefix, the address and, for mail, the
 * encoded subject and body. While DetectMouse is on, hovering swaps colour and underline through
 * SetLook, and a left press released inside the label hands the address to ShellOpen through
 * Click.
 */
#include "kit/controls/UrlLabel.h"

#include "kit/controls/ControlFonts.h"

#include "core/support/DirUtils.h"
#include "platform/win/system/ShellOpen.h"

#include <QMouseEvent>
#include <QUrl>

namespace {

QString Prefix(TUrlType type, const QString &custom)
{
    switch (type) {
    // A custom type uses CustomURLType as its prefix exactly as written, which may be empty.
    case utCustom: return custom;
    case utFile: return QStringLiteral("file://");
    case utFtp: return QStringLiteral("ftp://");
    case utGopher: return QStringLiteral("gopher://");
    case utHttp: return QStringLiteral("http://");
    case utHttps: return QStringLiteral("https://");
    case utMail: return QStringLiteral("mailto:");
    case utNews: return QStringLiteral("news:");
    case utTelnet: return QStringLiteral("telnet:");
    case utWais: return QStringLiteral("wais:");
    }
    // Reached only by a value outside the enum; the address is then URL alone.
    return {};
}

QString MailField(const QString &text)
{
    // MailToField returns the encoded field as bytes; fromLatin1 turns them back into text without
    // changing any character.
    return QString::fromLatin1(MailToField(text));
}

} // namespace

Tk4tUrlLabel::Tk4tUrlLabel(QWidget *parent)
    : QLabel(parent), FActiveColor(Qt::blue), FInactiveColor(Qt::darkBlue)
{
    QFont labelFont = font();
    SetFontFamilyWhenInstalled(labelFont, QStringLiteral("Verdana"));
    setFont(labelFont);
    // The label starts inactive and not underlined, even though DetectMouse is on by default.
    SetLook(FInactiveColor, false);
    setCursor(Qt::PointingHandCursor);
    // Turns the hint on, which also sets the tool tip to the address built from the default type.
    SetShowUrlHint(true);
}

void Tk4tUrlLabel::SetDetectMouse(bool value)
{
    FDetectMouse = value;
    QFont labelFont = font();
    // With mouse detection off the underline stays on; with it on the underline is removed until
    // the mouse enters.
    labelFont.setUnderline(!value);
    setFont(labelFont);
}

void Tk4tUrlLabel::SetShowUrlHint(bool value)
{
    FShowUrlHint = value;
    // Turning the hint off compares the tool tip with the address as it is now, so a tool tip set
    // by other code is left in place.
    if (value)
        setToolTip(GetFullURL());
    else if (toolTip() == GetFullURL())
        setToolTip(QString());
}

void Tk4tUrlLabel::SetURLType(TUrlType value)
{
    FURLType = value;
    UpdateHint();
}

void Tk4tUrlLabel::SetCustomURLType(const QString &value)
{
    FCustomURLType = value;
    UpdateHint();
}

void Tk4tUrlLabel::SetURL(const QString &value)
{
    FURL = value;
    UpdateHint();
}

void Tk4tUrlLabel::SetMailSubject(const QString &value)
{
    FMailSubject = value;
    UpdateHint();
}

void Tk4tUrlLabel::SetMailBody(const QString &value)
{
    FMailBody = value;
    UpdateHint();
}

QString Tk4tUrlLabel::GetFullURL() const
{
    QString url = Prefix(FURLType, FCustomURLType) + FURL;
    if (FURLType != utMail)
        return url;
    if (!FMailSubject.isEmpty())
        url += QStringLiteral("?Subject=") + MailField(FMailSubject);
    if (!FMailBody.isEmpty())
        url += (FMailSubject.isEmpty() ? QStringLiteral("?Body=") : QStringLiteral("&Body=")) + MailField(FMailBody);
    return url;
}

void Tk4tUrlLabel::Click()
{
    // TolerantMode accepts addresses that are not strictly well formed, such as ones with spaces.
    ShellOpen(QUrl(GetFullURL(), QUrl::TolerantMode));
}

void Tk4tUrlLabel::enterEvent(QEnterEvent *event)
{
    if (FDetectMouse)
        SetLook(FActiveColor, true);
    QLabel::enterEvent(event);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void Tk4tUrlLabel::leaveEvent(QEvent *event)
{
    if (FDetectMouse)
        SetLook(FInactiveColor, false);
    QLabel::leaveEvent(event);
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void Tk4tUrlLabel::mousePressEvent(QMouseEvent *event)
{
    // Only a left press arms the click; any other press disarms it.
    FPressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void Tk4tUrlLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs a left press on the label and a left release inside its rectangle, so dragging
    // out before release cancels it.
    const bool clicked = FPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    FPressed = false;
    QLabel::mouseReleaseEvent(event);
    if (clicked)
        Click();
}

// The colour, and a style of underline only or none.
void Tk4tUrlLabel::SetLook(const QColor &colour, bool underline)
{
    // Bold, italic and strike-out are always cleared, so only the colour and the underline vary
    // between looks.
    QPalette labelPalette = palette();
    labelPalette.setColor(QPalette::WindowText, colour);
    setPalette(labelPalette);
    QFont labelFont = font();
    labelFont.setBold(false);
    labelFont.setItalic(false);
    labelFont.setStrikeOut(false);
    labelFont.setUnderline(underline);
    setFont(labelFont);
}

void Tk4tUrlLabel::UpdateHint()
{
    // Without the hint, a setter leaves the tool tip alone.
    if (FShowUrlHint)
        setToolTip(GetFullURL());
}
