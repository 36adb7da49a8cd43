#pragma once

#include <QByteArray>
#include <QString>

// Writes the bytes as the whole new content of the file. They go to a temporary file
// beside it, which replaces the file only when every byte was written, so a failed or
// interrupted save never destroys the file that was there and leaves no temporary
// file behind. On failure: false, the reason in *reason, and errno set to the C
// library error of the step that failed.
bool SaveWholeFile(const QString &fileName, const QByteArray &bytes, QString *reason = nullptr);
