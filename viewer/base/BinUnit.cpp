#include "viewer/base/BinUnit.h"

#include "core/support/LumeroTranslatorUnit.h"
#include "core/support/RoTranslatorUnit.h"

// Resources of a static library are registered on first use.
static QString ViewerBinTranslationTable()
{
    Q_INIT_RESOURCE(ViewerTranslations);
    return QStringLiteral(":/translations/ViewerBin.tsv");
}

TBin::TBin(QObject *owner)
    : TApplicationBin(owner, QStringLiteral("Bin"), ViewerBinTranslationTable()),
      FLumeroTranslator(new TLumeroTranslator(this)),
      FRoTranslator(new TRoTranslator(this))
{
    RegisterTranslator(TTextLevel::Family, FLumeroTranslator);
    RegisterTranslator(TTextLevel::Rorschach, FRoTranslator);
}

QString TBin::ApplicationTitle() const
{
    return Translator()->GetText(QStringLiteral("ApplicationTitle"));
}
