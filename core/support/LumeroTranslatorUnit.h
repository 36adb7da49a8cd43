#pragma once

#include "core/support/CustomTranslatorUnit.h"

// The family text level: general and file definitions; a data module made
// only of its translation table (resources/translations/LumeroTranslator.tsv).
class TLumeroTranslator : public TCustomTranslator
{
    Q_OBJECT

public:
    ZER_CLASS_NAME(TLumeroTranslator)

    explicit TLumeroTranslator(QObject *owner = nullptr);
};
