#pragma once

#include "core/support/ApplicationBinUnit.h"

class TLumeroTranslator;
class TRoTranslator;

// The data module of the companion programs (the converter, the viewer): the family's
// application data module that creates the family and the Rorschach translators and
// registers each as the shared translator of its level. It keeps no protocol file,
// reports or help file.
class TCompanionBin : public TApplicationBin
{
    Q_OBJECT

public:
    ZER_CLASS_NAME(TCompanionBin)

    explicit TCompanionBin(QObject *owner = nullptr, const QString &name = QStringLiteral("Bin"),
                           const QString &tablePath = CoreTranslationTable(QStringLiteral("ApplicationBin")));

private:
    TLumeroTranslator *FLumeroTranslator;
    TRoTranslator *FRoTranslator;
};
