#pragma once

#include "core/support/CompanionBinUnit.h"

// The viewer's data module: the companions' data module with the family and Rorschach
// text levels, which the dump of a protocol file reads its texts from. Its table holds
// the word "Version" and the application's title.
class TBin : public TCompanionBin
{
    Q_OBJECT

public:
    ZER_CLASS_NAME(TBin)

    explicit TBin(QObject *owner = nullptr);

    // "Lumero File Viewer" in the current language.
    QString ApplicationTitle() const;
};
