/*
 * Writes a shell script named xdg-open into a temporary folder, and the script appends its
 * arguments as one line to opened.txt in that folder. With oaFindsNoProgram it then prints the
 * opener's message on standard error and exits with 3. Environment puts the folder first on a
 * process's PATH, and Opened polls the record file.
 */
#include "tests/support/RecordingOpener.h"

#include "tests/support/TestSupport.h"

#include <QFile>
#include <QThread>

namespace ZerTest {

RecordingOpener::RecordingOpener(TOpenerAnswer answer)
{
    // The script must have exactly this name so that a PATH lookup for xdg-open finds it ahead of
    // the system's opener.
    const QString opener = FFolder.filePath(QStringLiteral("xdg-open"));
    // "$*" joins all arguments with spaces, so each start adds exactly one line to the record.
    QByteArray script =
        ("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + FFolder.filePath(QStringLiteral("opened.txt")) + "'\n").toUtf8();
    // This is appended after the recording line, so a start that fails is still recorded before it
    // exits with 3.
    if (answer == oaFindsNoProgram)
        script += "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n";
    WriteWholeFile(opener, script);
    // Without the owner's execute bit the PATH lookup would pass over the script.
    QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QProcessEnvironment RecordingOpener::Environment(QProcessEnvironment environment) const
{
    const QString path = environment.value(QStringLiteral("PATH"));
    // An empty PATH gets no trailing colon, since an empty PATH entry means the current folder.
    environment.insert(QStringLiteral("PATH"), FFolder.path() + (path.isEmpty() ? QString() : QLatin1Char(':') + path));
    return environment;
}

QStringList RecordingOpener::Opened(int timeoutMs) const
{
    QFile record(FFolder.filePath(QStringLiteral("opened.txt")));
    // Polls every 50 ms. With timeoutMs 120 it sleeps at waited 0, 50 and 100, so it waits 150 ms
    // at most.
    for (int waited = 0; record.size() == 0 && waited < timeoutMs; waited += 50)
        QThread::msleep(50);
    if (!record.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(record.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace ZerTest
