#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace ZerTest {

// A stand-in for the desktop's opener (xdg-open) that only records what it was asked
// to open, for a process test that checks that a command reached the desktop: its
// Environment puts it first on PATH, Opened gives the addresses it got.
class RecordingOpener
{
public:
    RecordingOpener();

    QProcessEnvironment Environment(QProcessEnvironment environment) const;
    // What the opener was started with, one line a start; waits up to the time for at
    // least one line, since a program starts the opener without waiting for it.
    QStringList Opened(int timeoutMs = 30000) const;

private:
    QTemporaryDir FFolder;
};

} // namespace ZerTest
