#pragma once

#include "platform/rtl/Exceptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A report template asked for by a name the program does not have.
ZER_DECLARE_EXCEPTION(EReportTemplateNotFound, Exception)

// The RTF report templates of the main program, compiled in as resources under
// ":/templates/<name>". The data module names them HeaderTemplate, FooterTemplate,
// ProtocolTemplate, ResponsesTemplate, RespScoreTemplate, ScoringTemplate,
// VariablesTemplate, StructureTemplate, ExternalTemplate and AllTemplate; the external
// template starts as the structural summary.
namespace ReportTemplates {

// The ten template names, in the order above.
const QStringList &TemplateNames();

// The stored RTF document of the named template, in Windows-1252.
QByteArray TemplateData(const QString &name);

} // namespace ReportTemplates
