#pragma once

#include "core/support/CustomTranslatorUnit.h"

// The Rorschach text level: the Rorschach and 2.0 definitions; a data module made
// only of its translation table (resources/translations/RoTranslator.tsv).
class TRoTranslator : public TCustomTranslator
{
    Q_OBJECT

public:
    ZER_CLASS_NAME(TRoTranslator)

    explicit TRoTranslator(QObject *owner = nullptr);
};
