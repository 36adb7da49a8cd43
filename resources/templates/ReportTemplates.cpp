/*
 * Serves the RTF report templates that are compiled in as Qt resources, and hands out only the ten
 * names of a fixed list.
 */
#include "resources/templates/ReportTemplates.h"

#include <QFile>

// Resources of a static library are registered on first use.
static void InitTemplateResources()
{
    Q_INIT_RESOURCE(ReportTemplates);
}

namespace ReportTemplates {

const QStringList &TemplateNames()
{
    static const QStringList names = {
        QStringLiteral("HeaderTemplate"),    QStringLiteral("FooterTemplate"),
        QStringLiteral("ProtocolTemplate"),  QStringLiteral("ResponsesTemplate"),
        QStringLiteral("RespScoreTemplate"), QStringLiteral("ScoringTemplate"),
        QStringLiteral("VariablesTemplate"), QStringLiteral("StructureTemplate"),
        QStringLiteral("ExternalTemplate"),  QStringLiteral("AllTemplate"),
    };
    return names;
}

QByteArray TemplateData(const QString &name)
{
    InitTemplateResources();
    QFile file(QStringLiteral(":/templates/") + name);
    // A name must be both in the list and among the resources, so other files under :/templates/
    // are refused. Either failure raises EReportTemplateNotFound; empty data is never returned.
    if (!TemplateNames().contains(name) || !file.open(QIODevice::ReadOnly))
        throw EReportTemplateNotFound(QStringLiteral("There is no report template named \"%1\"").arg(name));
    return file.readAll();
}

} // namespace ReportTemplates
