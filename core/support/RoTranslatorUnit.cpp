/*
 * Builds the translator from the core translation table, both named RoTranslator.
 */
#include "core/support/RoTranslatorUnit.h"

TRoTranslator::TRoTranslator(QObject *owner)
    : TCustomTranslator(owner, QStringLiteral("RoTranslator"),
                        CoreTranslationTable(QStringLiteral("RoTranslator")))
{
}
