/*
 * Checks the message that RaiseError and its formatted variants put into the Exception they raise.
 * The message comes first, then a "Func:" line, then a "Class:" line, joined by CRLF. Each case
 * runs inside RaisedMessage, which catches the exception and returns its text.
 */
#include "core/support/ErrorRaising.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the callable and returns the message of the Exception it raises, checking too that the
// class name is exactly "Exception"; if nothing is raised the test fails and an empty string is
// returned.
QString RaisedMessage(const std::function<void()> &raise)
{
    try {
        raise();
    } catch (const Exception &e) {
        EXPECT_EQ(e.ClassName(), "Exception");
        return e.Message();
    }
    ADD_FAILURE() << "nothing raised";
    return {};
}

} // namespace

TEST(ErrorRaising, MessageThenFuncThenClassLines)
{
    // The message and Func lines each end in CRLF, while a Class line ends the text with no CRLF
    // after it; an empty function name drops the Func line.
    EXPECT_EQ(RaisedMessage([] { RaiseError("Oops", "Load"); }), "Oops\r\nFunc: Load\r\n");
    EXPECT_EQ(RaisedMessage([] { RaiseError("Oops", {}, "TBin"); }), "Oops\r\nClass: TBin");
    EXPECT_EQ(RaisedMessage([] { RaiseError("Oops", "Load", "TBin"); }),
              "Oops\r\nFunc: Load\r\nClass: TBin");
    EXPECT_EQ(RaisedMessage([] { RaiseError("Oops"); }), "Oops\r\n");
    EXPECT_EQ(RaisedMessage([] { RaiseError({}, "Load"); }), "Func: Load\r\n");
    // An empty message adds no line of its own, so with nothing else given the whole text is
    // empty.
    EXPECT_EQ(RaisedMessage([] { RaiseError({}); }), "");
}

TEST(ErrorRaising, RoutineNameBlanksCollapsed)
{
    // Blanks at both ends of the routine name are dropped and an inner run of blanks shrinks to
    // one.
    EXPECT_EQ(RaisedMessage([] { RaiseError("E", "  TFileRec.Create   (path) "); }),
              "E\r\nFunc: TFileRec.Create (path)\r\n");
}

TEST(ErrorRaising, FormattedMessages)
{
    // The arguments fill the printf-style placeholders before the Func and Class lines are added;
    // "%%" gives one percent sign.
    EXPECT_EQ(RaisedMessage([] { RaiseErrorFmt("No %d of %s", {7, "ten"}, "Find", "TItem"); }),
              "No 7 of ten\r\nFunc: Find\r\nClass: TItem");
    EXPECT_EQ(RaisedMessage([] { RaiseErrorFmtObject("Item %s missing", {"A"}, "TItemList"); }),
              "Item A missing\r\nClass: TItemList");
    EXPECT_EQ(RaisedMessage([] { RaiseErrorFmtObject("%d%%", {5}); }), "5%\r\n");
}
