#include "viewer/base/BinUnit.h"

// Resources of a static library are registered on first use.
static QString ViewerBinTranslationTable()
{
    Q_INIT_RESOURCE(ViewerTranslations);
    return QStringLiteral(":/translations/ViewerBin.tsv");
}

TBin::TBin(QObject *owner) : TCompanionBin(owner, QStringLiteral("Bin"), ViewerBinTranslationTable())
{
}

QString TBin::ApplicationTitle() const
{
    return Translator()->GetText(QStringLiteral("ApplicationTitle"));
}
