#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The names a report run puts into the report generator and the report functions of
// the data module, as the main program defines them; the templates may use no others.
namespace ReportNames {

// A calculated variable: its name in the calculation and its alias, the report
// variable that holds its formatted value (its label, the name, under alias + "Ti").
struct Calculated
{
    QString Name;
    QString Alias;
};

// The 82 names of the first list of the report and the 72 of the second, in order, as
// the 2.0 tables are written out for the tests (tests/core/zerdefs/ZERv20TableText.h).
const std::vector<Calculated> &ReportVariableNames();
const std::vector<Calculated> &ReportDetailNames();

// Every variable that the calculated part of a run adds: "RTCatTi", "RTCat",
// "LimitedCalc", then label and value of each calculated variable of both lists
// (the alias of "R-Total" stands in both lists and is added once here).
QStringList CalculatedVariables();

// The calculated variables that the structural summary shows by their place rather
// than under their label: the per-card locations beside the card numerals, and the
// counts of M and of W and D per form level in the table of the form levels.
bool StructureShowsWithoutLabel(const QString &alias);

// A variable that the data part of a run adds, with a sample of its English (US) text:
// the window's label, or a sample person's data (Norwegian notes and places).
struct DataVariable
{
    QString Name;
    QString Sample;
};

// Every variable that the data part of a run adds, whether or not the calculation
// succeeds, in order, each with its sample text.
const std::vector<DataVariable> &DataVariableSamples();

// The names of those variables.
const QStringList &DataVariables();

// The 40 report functions, by number from 1.
const QStringList &ReportFunctions();

} // namespace ReportNames
