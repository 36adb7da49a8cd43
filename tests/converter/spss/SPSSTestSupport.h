#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Data rows of the converter's SPSS export and runs of GNU PSPP for the tests.
namespace SPSSTest {

// The alias of a name of the SPSS name list (or of "Blends") in the definition tables.
QString AliasOf(const QString &name);

// The names of the 121 fields of a data row, as the header row holds them: the person
// and session fields, then the aliases of the SPSS name list and of "Blends" in lower
// case, taken from the definition tables.
QStringList DataFieldNames();

// The width of a padded text field of the data row; 0 for the numeric fields.
int TextFieldWidth(const QString &name);

// The full name of the pspp program; empty when GNU PSPP is not installed.
QString PsppProgram();

struct TPsppRun
{
    int ExitCode = -1;
    // What pspp reported: its messages and its tables as CSV.
    QString Output;
};

// Runs pspp in batch on the syntax file, which is read as Windows-1252.
TPsppRun RunPspp(const QString &syntaxFile);

// Whether a run went through without an error or a warning.
bool RanCleanly(const TPsppRun &run);

// The lines of a CSV text split into fields (fields in double quotes may hold commas).
QList<QStringList> CsvRows(const QString &text);

} // namespace SPSSTest
