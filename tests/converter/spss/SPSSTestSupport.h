#pragma once

#include <QList>
#include <QMap>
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

// The syntax with its GET TRANSLATE command, which PSPP lacks, replaced by the GET DATA
// command that reads the same file the same way: the names from the header row, the
// padded text fields as texts of their width, every other field as a number. Empty
// when the syntax has no such command.
QStringList WithGetData(const QStringList &lines);

// Writes the load syntax of the data file and runs it, with GET DATA, in pspp (the
// runnable syntax goes into the work folder).
TPsppRun RunLoadSyntax(const QString &dataFile, bool distribution, const QString &workFolder);

// The values of the named variables (in lower case) in each case of the data set
// (system-missing values as empty texts, texts without trailing blanks), read back
// through a CSV file in the folder.
QMap<QString, QStringList> SavedValues(const QString &dataSet, const QString &folder);

} // namespace SPSSTest
