#pragma once

#include <QString>
#include <QStringList>

// A string list saved as a text file: every line followed by CR LF, in Windows-1252,
// written whole through QSaveFile, so that a failed save leaves the file that was there.
// An existing file is replaced. EFCreateError ("Cannot create file "X". reason") when the
// file cannot be created or written.
void SaveTextLines(const QString &fileName, const QStringList &lines);
