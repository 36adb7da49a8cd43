/*
 * Encodes each line to Windows-1252 with CR LF and writes the bytes through QSaveFile, raising a
 * create error when opening, writing or committing fails.
 */
#include "platform/rtl/TextFiles.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Win1252.h"

#include <QSaveFile>

void SaveTextLines(const QString &fileName, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += ToWin1252(line) + "\r\n";
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        RaiseFCreateError(fileName, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.commit())
        RaiseFCreateError(fileName, file.errorString());
}
