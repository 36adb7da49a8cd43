/*
 * Builds the translator from the core table named "LumeroTranslator", using that name for the
 * translator too.
 */
#include "core/support/LumeroTranslatorUnit.h"

TLumeroTranslator::TLumeroTranslator(QObject *owner)
    : TCustomTranslator(owner, QStringLiteral("LumeroTranslator"),
                        CoreTranslationTable(QStringLiteral("LumeroTranslator")))
{
}
