#pragma once

#include "core/support/CustomTranslatorUnit.h"

// The base text level: item lists, utilities, the formula parser; a data module made
// only of its translation table (resources/translations/BaseTranslator.tsv).
class TBaseTranslator : public TCustomTranslator
{
    Q_OBJECT

public:
    ZER_CLASS_NAME(TBaseTranslator)

    explicit TBaseTranslator(QObject *owner = nullptr);
};
