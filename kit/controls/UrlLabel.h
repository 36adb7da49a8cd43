#pragma once

#include "platform/rtl/NotifyEvent.h"

#include <QColor>
#include <QLabel>
#include <QString>

// A label that works as a hyperlink: link colours, highlighted while the mouse is over
// it, the full address as its tool tip, and a click hands the address to the desktop
// (ShellOpen), which opens the browser, the mail program or whatever handles it.
class Tk4tUrlLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QColor ActiveColor READ ActiveColor WRITE SetActiveColor)
    Q_PROPERTY(QColor InactiveColor READ InactiveColor WRITE SetInactiveColor)
    Q_PROPERTY(QString CustomURLType READ CustomURLType WRITE SetCustomURLType)
    Q_PROPERTY(bool DetectMouse READ DetectMouse WRITE SetDetectMouse)
    Q_PROPERTY(QString MailBody READ MailBody WRITE SetMailBody)
    Q_PROPERTY(QString MailSubject READ MailSubject WRITE SetMailSubject)
    Q_PROPERTY(bool ShowUrlHint READ ShowUrlHint WRITE SetShowUrlHint)
    Q_PROPERTY(TUrlType URLType READ URLType WRITE SetURLType)
    Q_PROPERTY(QString URL READ URL WRITE SetURL)

public:
    enum TUrlType { utCustom, utFile, utFtp, utGopher, utHttp, utHttps, utMail, utNews, utTelnet, utWais };
    Q_ENUM(TUrlType)

    explicit Tk4tUrlLabel(QWidget *parent = nullptr);

    // The font colour while the mouse is over the label (blue) and otherwise (navy).
    QColor ActiveColor() const { return FActiveColor; }
    void SetActiveColor(const QColor &value) { FActiveColor = value; }
    QColor InactiveColor() const { return FInactiveColor; }
    void SetInactiveColor(const QColor &value) { FInactiveColor = value; }

    // On: the label is highlighted (ActiveColor, underlined) while the mouse is over it.
    // Off: the text is always underlined and the mouse changes nothing.
    bool DetectMouse() const { return FDetectMouse; }
    void SetDetectMouse(bool value);

    // On: the tool tip follows the full address. Turning it off clears the tool tip only
    // when it still is the full address, so a tool tip of the program's own stays.
    bool ShowUrlHint() const { return FShowUrlHint; }
    void SetShowUrlHint(bool value);

    TUrlType URLType() const { return FURLType; }
    void SetURLType(TUrlType value);
    // The prefix of utCustom addresses.
    QString CustomURLType() const { return FCustomURLType; }
    void SetCustomURLType(const QString &value);
    // The address without its prefix.
    QString URL() const { return FURL; }
    void SetURL(const QString &value);
    QString MailSubject() const { return FMailSubject; }
    void SetMailSubject(const QString &value);
    QString MailBody() const { return FMailBody; }
    void SetMailBody(const QString &value);

    // The prefix of the address type followed by URL; a mail address adds "?Subject="
    // with the subject and the body field ("&Body=" after a subject, "?Body=" without
    // one) when they are not empty. Subject and body are percent-encoded as a mail
    // field (line breaks as "%0D%0A"), so no character of them can cut the mail short.
    QString GetFullURL() const;

    // Opens the full address with the desktop's program for it.
    void Click();

    // Fired after the highlight changed.
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void SetLook(const QColor &colour, bool underline);
    void UpdateHint();

    QColor FActiveColor;
    QColor FInactiveColor;
    QString FCustomURLType;
    bool FDetectMouse = true;
    QString FMailBody;
    QString FMailSubject;
    bool FShowUrlHint = false;
    TUrlType FURLType = utHttp;
    QString FURL;
    bool FPressed = false;
};

using TUrlType = Tk4tUrlLabel::TUrlType;
using enum Tk4tUrlLabel::TUrlType;
