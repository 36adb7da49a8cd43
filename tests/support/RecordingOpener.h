#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace ZerTest {

// A stand-in for the desktop's opener (xdg-open) that records what it was asked to open,
// for a process test that checks that a command reached the desktop: its Environment
// puts it first on PATH, Opened gives the addresses it got. It answers at once, as
// xdg-open does on a desktop that has a program for the address (exit code 0), or on
// one that has none (the message of xdg-open on standard error and exit code 3).
class RecordingOpener
{
public:
    enum TOpenerAnswer { oaOpens, oaFindsNoProgram };

    explicit RecordingOpener(TOpenerAnswer answer = oaOpens);

    QProcessEnvironment Environment(QProcessEnvironment environment) const;
    // What the opener was started with, one line a start; waits up to the time for at
    // least one line.
    QStringList Opened(int timeoutMs = 30000) const;

private:
    QTemporaryDir FFolder;
};

} // namespace ZerTest
