/*
 * Constructs the base translator with its table compiled into the core resources.
 */
#include "core/support/BaseTranslatorUnit.h"

TBaseTranslator::TBaseTranslator(QObject *owner)
    : TCustomTranslator(owner, QStringLiteral("BaseTranslator"),
                        CoreTranslationTable(QStringLiteral("BaseTranslator")))
{
}
