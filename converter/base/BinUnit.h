#pragma once

#include "core/support/ApplicationBinUnit.h"

class TLumeroTranslator;
class TRoTranslator;

// The converter's data module: the family's application data module with the family
// and Rorschach text levels, which the conversion and the SPSS rows read their texts
// from. It keeps no protocol file, reports or help file.
class TBin : public TApplicationBin
{
    Q_OBJECT

public:
    ZER_CLASS_NAME(TBin)

    explicit TBin(QObject *owner = nullptr); // DataModuleCreate

private:
    TLumeroTranslator *FLumeroTranslator;
    TRoTranslator *FRoTranslator;
};
