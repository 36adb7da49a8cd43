/*
 * Creates the family and Rorschach translators as children of the module and registers each as its
 * level's shared translator, after the base constructor has registered the base one.
 */
#include "core/support/CompanionBinUnit.h"

#include "core/support/LumeroTranslatorUnit.h"
#include "core/support/RoTranslatorUnit.h"

TCompanionBin::TCompanionBin(QObject *owner, const QString &name, const QString &tablePath)
    : TApplicationBin(owner, name, tablePath), FLumeroTranslator(new TLumeroTranslator(this)),
      FRoTranslator(new TRoTranslator(this))
{
    RegisterTranslator(TTextLevel::Family, FLumeroTranslator);
    RegisterTranslator(TTextLevel::Rorschach, FRoTranslator);
}
