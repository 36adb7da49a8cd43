#pragma once

#include <QString>
#include <QStringList>

// What the viewer shows for a file, worked out without a window: the probe's verdict
// and, when the file is accepted, the lines of its text dump. The window shows the
// lines, or the verdict's message in the file error dialog and keeps what it showed.
class TViewerOpen
{
public:
    // The verdicts in the order in which they are asked; the first that holds wins.
    enum TVerdict {
        voShown,
        voMissing,       // "FileNotFound"
        voUnknownFormat, // "UnknownFileFormat"
        voV1File,        // "CannotConvertv1": an old v1.x file
        voGenericFile,   // "CannotReadLGF": the family's generic format, version 3
        voLoadFailed,    // the file cannot be read, is too large, or its load failed: LoadError says why
    };

    // Probes the file; when no verdict refuses it, loads it as a generic file,
    // whatever its file class, and takes its text dump: the file's name, the file
    // version block, the scoring systems and the person, each level five blanks
    // further in.
    static TViewerOpen OpenFile(const QString &fileName);

    // The lines of a plain text file as they stand. A file that is not valid UTF-8 is
    // read as Windows-1252, the code page of the family's text files. A file larger
    // than TItemStreamer::MaxFileSize is refused unread.
    static TViewerOpen OpenTextFile(const QString &fileName);

    // The text after the file name's last "." is "txt", compared exactly: such a file
    // is shown as text, any other (".TXT" too) is probed.
    static bool IsTextFileName(const QString &fileName);

    TVerdict Verdict() const { return FVerdict; }
    bool Shown() const { return FVerdict == voShown; }
    // The text code of a refusal's message; empty when the file is shown or its load
    // failed.
    QString MessageCode() const;
    // Why an accepted file could not be loaded or read.
    const QString &LoadError() const { return FLoadError; }
    const QStringList &Lines() const { return FLines; }

private:
    explicit TViewerOpen(TVerdict verdict) : FVerdict(verdict) {}
    static TViewerOpen Failed(const QString &error);
    static TViewerOpen Lines(const QStringList &lines);

    TVerdict FVerdict;
    QString FLoadError;
    QStringList FLines;
};
