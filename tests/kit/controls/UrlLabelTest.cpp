/*
 * Tests how the URL label builds a full address from its type, a custom prefix and mail fields,
 * how a left click hands that address to the shell, and how its tool tip, colour, underline and
 * cursor react to the mouse. RecordingShell replaces the process-wide shell open handler with one
 * that appends to a list, and it installs an empty handler on destruction, so each click test sees
 * only its own addresses. MouseEnters and MouseLeaves send synthetic enter and leave events
 * straight to the widget, so these tests need no shown window.
 */
#include "kit/controls/UrlLabel.h"

#include "platform/win/system/ShellOpen.h"

#include <QEnterEvent>
#include <QFontDatabase>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// Records what is handed to the desktop instead of opening it.
struct RecordingShell
{
    // Every URL passed to the shell, in the order the label opened them.
    QList<QUrl> opened;
    RecordingShell()
    {
        SetShellOpenHandler([this](const QUrl &url) { opened.append(url); return true; });
    }
    // Clearing the handler keeps the lambda's captured this from outliving the recorder.
    ~RecordingShell() { SetShellOpenHandler({}); }
};

void MouseEnters(QWidget *widget)
{
    // The local, window and screen positions are all (2, 2), a point inside the label.
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(widget, &event);
}

void MouseLeaves(QWidget *widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

QColor TextColour(const QLabel &label)
{
    // The label paints its text in the WindowText role, so this reads the normal or hot colour.
    return label.palette().color(QPalette::WindowText);
}

struct FullUrlCase
{
    TUrlType Type;
    QString Url;
    QString Expected;
};

TEST(UrlLabel, FullUrlOfEveryType)
{
    const FullUrlCase cases[] = {
        {utCustom, "callto:4711", "skype:callto:4711"},
        {utFile, "/home/a/manual.pdf", "file:///home/a/manual.pdf"},
        {utFtp, "ftp.example.org/pub", "ftp://ftp.example.org/pub"},
        {utGopher, "gopher.example.org", "gopher://gopher.example.org"},
        {utHttp, "www.example.org", "http://www.example.org"},
        {utHttps, "www.example.org/zer", "https://www.example.org/zer"},
        {utMail, "support@example.org", "mailto:support@example.org"},
        {utNews, "comp.lang", "news:comp.lang"},
        {utTelnet, "host.example.org", "telnet:host.example.org"},
        {utWais, "wais.example.org", "wais:wais.example.org"},
    };
    for (const FullUrlCase &c : cases) {
        Tk4tUrlLabel label;
        label.SetCustomURLType("skype:");
        label.SetURLType(c.Type);
        label.SetURL(c.Url);
        // The subject is set for every type, yet only the mail address gains a ?Subject= query,
        // where the space in "Not used" becomes %20.
        label.SetMailSubject("Not used");
        EXPECT_EQ(label.GetFullURL(), c.Type == utMail ? c.Expected + "?Subject=Not%20used" : c.Expected)
            << c.Url.toStdString();
    }
}

struct MailCase
{
    QString Subject;
    QString Body;
    QString Expected;
};

TEST(UrlLabel, MailFieldsArePercentEncoded)
{
    // A field is added only when it is non-empty, with Subject before Body joined by &. The
    // characters &, #, %, = and ? are percent-encoded, and every line break form (CRLF, LF, CR)
    // becomes %0D%0A. Non-ASCII text is encoded from its UTF-8 bytes, so å becomes %C3%A5.
    const MailCase cases[] = {
        {"", "", "mailto:a@b.no"},
        {"Hello", "", "mailto:a@b.no?Subject=Hello"},
        {"Hello", "Text", "mailto:a@b.no?Subject=Hello&Body=Text"},
        {"", "Text", "mailto:a@b.no?Body=Text"},
        {"Q&A #1 100%", "a=1&b=2", "mailto:a@b.no?Subject=Q%26A%20%231%20100%25&Body=a%3D1%26b%3D2"},
        {"Tab\there", "Line 1\r\nLine 2\nLine 3\rEnd", "mailto:a@b.no?Subject=Tab%09here"
                                                     "&Body=Line%201%0D%0ALine%202%0D%0ALine%203%0D%0AEnd"},
        {QString::fromUtf8("Bokmål?"), "", "mailto:a@b.no?Subject=Bokm%C3%A5l%3F"},
    };
    for (const MailCase &c : cases) {
        Tk4tUrlLabel label;
        label.SetURLType(utMail);
        label.SetURL("a@b.no");
        label.SetMailSubject(c.Subject);
        label.SetMailBody(c.Body);
        EXPECT_EQ(label.GetFullURL(), c.Expected) << c.Subject.toStdString();
    }
}

TEST(UrlLabel, ClickOpensTheFullAddressWithItsFieldsIntact)
{
    RecordingShell shell;
    Tk4tUrlLabel label;
    label.setText("Support");
    // A size is given because QTest::mouseClick aims at the widget's centre.
    label.resize(100, 20);
    label.SetURLType(utMail);
    label.SetURL("support@example.org");
    label.SetMailSubject("Q&A #1");
    label.SetMailBody("Line 1\r\nLine 2 & more");
    QTest::mouseClick(&label, Qt::LeftButton);
    ASSERT_EQ(shell.opened.size(), 1);
    const QUrl &url = shell.opened[0];
    EXPECT_EQ(url.scheme(), "mailto");
    EXPECT_EQ(url.path(), "support@example.org");
    // Decoding the query shows the encoding round-trips: the & inside the subject does not split
    // it into a third item.
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0], qMakePair(QString("Subject"), QString("Q&A #1")));
    EXPECT_EQ(items[1], qMakePair(QString("Body"), QString("Line 1\r\nLine 2 & more")));

    // Only the left button opens the address, so the right click adds nothing.
    QTest::mouseClick(&label, Qt::RightButton);
    EXPECT_EQ(shell.opened.size(), 1);
}

TEST(UrlLabel, ClickOpensWebAddress)
{
    RecordingShell shell;
    Tk4tUrlLabel label;
    label.resize(100, 20);
    // With no type set, the label treats the URL as http.
    label.SetURL("www.example.org/zer");
    QTest::mouseClick(&label, Qt::LeftButton);
    ASSERT_EQ(shell.opened.size(), 1);
    EXPECT_EQ(shell.opened[0], QUrl("http://www.example.org/zer"));
}

TEST(UrlLabel, ToolTipFollowsTheAddressUnlessTurnedOff)
{
    Tk4tUrlLabel label;
    EXPECT_TRUE(label.ShowUrlHint());
    // The hint is the full address even when the URL is empty, so only the scheme shows.
    EXPECT_EQ(label.toolTip(), "http://");
    label.SetURL("www.example.org");
    EXPECT_EQ(label.toolTip(), "http://www.example.org");
    label.SetURLType(utHttps);
    EXPECT_EQ(label.toolTip(), "https://www.example.org");

    // Off while the tool tip is the address: cleared; later changes leave it alone.
    label.SetShowUrlHint(false);
    EXPECT_EQ(label.toolTip(), "");
    label.SetURL("other.example.org");
    EXPECT_EQ(label.toolTip(), "");

    // The program's own tool tip stays when the address hint is turned off.
    label.SetShowUrlHint(true);
    EXPECT_EQ(label.toolTip(), "https://other.example.org");
    // Once a tool tip is set by hand, it is no longer the address, so turning the hint off leaves
    // it.
    label.setToolTip("Our home page");
    label.SetShowUrlHint(false);
    EXPECT_EQ(label.toolTip(), "Our home page");
}

TEST(UrlLabel, MouseHighlightsAndUnderlines)
{
    Tk4tUrlLabel label;
    int entered = 0, left = 0;
    label.OnMouseEnter = [&](QObject *sender) { EXPECT_EQ(sender, &label); ++entered; };
    label.OnMouseLeave = [&](QObject *sender) { EXPECT_EQ(sender, &label); ++left; };
    // The normal colour is (0, 0, 128). Hovering switches to (0, 0, 255) and underlines, and
    // leaving restores both while calling each handler once with the label as sender.
    EXPECT_EQ(TextColour(label), QColor(0, 0, 128));
    EXPECT_FALSE(label.font().underline());
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);

    MouseEnters(&label);
    EXPECT_EQ(TextColour(label), QColor(0, 0, 255));
    EXPECT_TRUE(label.font().underline());
    EXPECT_EQ(entered, 1);
    MouseLeaves(&label);
    EXPECT_EQ(TextColour(label), QColor(0, 0, 128));
    EXPECT_FALSE(label.font().underline());
    EXPECT_EQ(left, 1);
}

TEST(UrlLabel, WithoutMouseDetectionAlwaysUnderlinedAndEventsStillFire)
{
    Tk4tUrlLabel label;
    int events = 0;
    label.OnMouseEnter = [&](QObject *) { ++events; };
    label.OnMouseLeave = [&](QObject *) { ++events; };
    // Without mouse detection, the underline is permanent and the colour never changes, but enter
    // and leave still reach both handlers. Turning detection back on removes the underline.
    label.SetDetectMouse(false);
    EXPECT_TRUE(label.font().underline());
    MouseEnters(&label);
    EXPECT_EQ(TextColour(label), QColor(0, 0, 128));
    EXPECT_TRUE(label.font().underline());
    MouseLeaves(&label);
    EXPECT_TRUE(label.font().underline());
    EXPECT_EQ(events, 2);
    label.SetDetectMouse(true);
    EXPECT_FALSE(label.font().underline());
}

TEST(UrlLabel, FontIsVerdanaOnlyWhereInstalled)
{
    Tk4tUrlLabel label;
    // The label uses Verdana only if the font database lists it; otherwise it keeps the
    // application font.
    if (QFontDatabase::families().contains("Verdana"))
        EXPECT_EQ(label.font().family(), "Verdana");
    else
        EXPECT_EQ(label.font().family(), QApplication::font().family());
}

} // namespace
