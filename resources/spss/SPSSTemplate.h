#pragma once

#include <QByteArray>
#include <QString>

// The template data set "ZER22Template.sav" that the converter's SPSS load syntax
// adds the exported rows to. It is made from ZER22Template.sps by GNU PSPP when the
// suite is built and compiled in.
namespace SPSSTemplate {

// "ZER22Template.sav"
QString TemplateFileName();

// The data set as built; empty when the build had no GNU PSPP.
QByteArray TemplateData();

} // namespace SPSSTemplate
