#pragma once

#include "platform/rtl/TObject.h"

#include <QFileInfo>
#include <QString>
#include <QtGlobal>

// File attributes as Windows gives them.
enum TFileAttribute : quint32 {
    faReadOnly = 0x01,
    faHidden = 0x02,
    faDirectory = 0x10,
};

// A snapshot of one file, taken once and never refreshed.
class TFileRec : public TObject
{
public:
    ZER_CLASS_NAME(TFileRec)

    // The first entry matching the path (its name may hold the wildcards "*" and
    // "?"). None: raises the Windows text of the error with "Func: TFileRec.Create".
    explicit TFileRec(const QString &path);

    const QFileInfo &SearchRec() const { return FSearchRec; }
    quint32 Attributes() const { return FAttributes; }
    qint64 Size() const { return FSize; }
    // Last write, local time, as a packed DOS date-time: date in the high word
    // (years since 1980, month, day), time in the low word (hour, minute, second / 2);
    // 0 for a time outside the years 1980 to 2107.
    quint32 Time() const { return FTime; }
    // Without the folder.
    const QString &Name() const { return FName; }

    bool IsReadOnly() const { return (FAttributes & faReadOnly) != 0; }

private:
    QFileInfo FSearchRec;
    quint32 FAttributes = 0;
    qint64 FSize = 0;
    quint32 FTime = 0;
    QString FName;
};
