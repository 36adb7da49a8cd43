#include "resources/spss/SPSSTemplate.h"

#include <QFile>

#ifdef ZER_HAS_SPSS_TEMPLATE
// Resources of a static library are registered on first use.
static void InitTemplateResources()
{
    Q_INIT_RESOURCE(SPSSTemplate);
}
#endif

namespace SPSSTemplate {

QString TemplateFileName()
{
    return QStringLiteral("ZER22Template.sav");
}

QByteArray TemplateData()
{
#ifdef ZER_HAS_SPSS_TEMPLATE
    InitTemplateResources();
    QFile file(QStringLiteral(":/spss/") + TemplateFileName());
    if (file.open(QIODevice::ReadOnly))
        return file.readAll();
#endif
    return QByteArray();
}

} // namespace SPSSTemplate
