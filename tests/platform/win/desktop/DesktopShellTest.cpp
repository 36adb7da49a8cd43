#include "platform/win/desktop/DesktopShell.h"

#include "tests/support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// A shell script that finds the system's tools.
QByteArray Sh(const QByteArray &lines)
{
    return "#!/bin/sh\nPATH=/usr/bin:/bin\n" + lines;
}

// A folder that is the whole PATH of the test while it lives, with an xdg-open of the
// script, or none (a null script).
class OpenerOnPath
{
public:
    explicit OpenerOnPath(const QByteArray &script) : FSavedPath(qgetenv("PATH"))
    {
        if (!script.isNull()) {
            const QString opener = File("xdg-open");
            ZerTest::WriteWholeFile(opener, script);
            QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", FFolder.path().toLocal8Bit());
    }
    ~OpenerOnPath() { qputenv("PATH", FSavedPath); }

    QString File(const QString &name) const { return FFolder.filePath(name); }

private:
    QTemporaryDir FFolder;
    QByteArray FSavedPath;
};

struct OpenerCase
{
    const char *Name;
    QByteArray Script;
    bool Opened;
};

} // namespace

// The opener's exit code is the outcome: 0 opened, anything else (xdg-open: 3 when the
// desktop has no program for the address) or a kill failed, as does an opener that is
// missing or cannot be started.
TEST(DesktopShell, AnOpenSucceedsOnlyWhenTheOpenerEndsWithZero)
{
    const OpenerCase cases[] = {
        {"opens", Sh("exit 0\n"), true},
        {"finds no program", Sh("echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n"), false},
        {"is killed", Sh("kill -KILL $$\n"), false},
        {"cannot be started", "#!/no/such/shell\n", false},
        {"is missing", QByteArray(), false},
    };
    for (const OpenerCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const OpenerOnPath opener(c.Script);
        EXPECT_EQ(OpenWithDesktopOpener(QUrl("https://lumero.example.org/")), c.Opened);
    }
}

// The address reaches the opener whole, as one argument, whatever it holds; the opener
// runs in a session of its own, as a program the desktop starts.
TEST(DesktopShell, TheOpenerGetsTheAddressAsItsOneArgumentInASessionOfItsOwn)
{
    const OpenerOnPath opener(
        Sh("printf '%s\\n' \"$#\" \"$1\" \"$(cut -d' ' -f6 /proc/$$/stat)\" > \"$(dirname \"$0\")/got\"\n"));
    const QUrl cases[] = {
        QUrl::fromLocalFile("/home/kari/Eksport/Kari O'Nordmann; rm -f x.txt"),
        QUrl::fromEncoded("mailto:support@morvik.example.org?Subject=ZER%20%26%20mer&Body=Linje%0D%0A%24HOME"),
    };
    for (const QUrl &url : cases) {
        SCOPED_TRACE(url.toString().toStdString());
        ASSERT_TRUE(OpenWithDesktopOpener(url));
        const QList<QByteArray> got = ZerTest::ReadWholeFile(opener.File("got")).split('\n');
        ASSERT_GE(got.size(), 3);
        EXPECT_EQ(got[0], "1");
        EXPECT_EQ(got[1], url.toEncoded());
        EXPECT_NE(got[2], QByteArray::number(getsid(0)));
    }
}

// xdg-open without a desktop of its own runs the program in the foreground: an opener
// still running after the patience has started it, and is left to run.
TEST(DesktopShell, AnOpenerStillRunningAfterThePatienceHasOpenedAndGoesOn)
{
    const OpenerOnPath opener(Sh("while [ ! -e \"$(dirname \"$0\")/go\" ]; do sleep 0.05; done\n"
                                 "touch \"$(dirname \"$0\")/ended\"\nexit 3\n"));
    EXPECT_TRUE(OpenWithDesktopOpener(QUrl("https://lumero.example.org/"), 100ms));
    ZerTest::WriteWholeFile(opener.File("go"), "");
    EXPECT_TRUE(ZerTest::WaitUntil([&] { return QFile::exists(opener.File("ended")); }));
}
