/*
 * Builds the data module and registers its two translators, one for the family text level and one
 * for the Rorschach level.
 */
#include "converter/base/BinUnit.h"

#include "core/support/LumeroTranslatorUnit.h"
#include "core/support/RoTranslatorUnit.h"

TBin::TBin(QObject *owner)
    : TApplicationBin(owner, QStringLiteral("Bin")), FLumeroTranslator(new TLumeroTranslator(this)),
      FRoTranslator(new TRoTranslator(this))
{
    RegisterTranslator(TTextLevel::Family, FLumeroTranslator);
    RegisterTranslator(TTextLevel::Rorschach, FRoTranslator);
}
