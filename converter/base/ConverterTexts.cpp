#include "converter/base/ConverterTexts.h"

#include "converter/spss/SPSSDataRows.h"

// Resources of a static library are registered on first use.
QString ConvertFormTextTable()
{
    Q_INIT_RESOURCE(ConverterTranslations);
    return QStringLiteral(":/translations/ConvertForm.tsv");
}

TTranslatedStrings ConvertFormStrings()
{
    return TTranslatedStrings::FromFiles({ConvertFormTextTable(), ConverterSPSSTextTable()});
}
