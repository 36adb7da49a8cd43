#pragma once

#include <QString>
#include <QStringList>

class TBin;
class TReportForm;
class TReportRun;

// The parts of the open protocol file that can be exported, as the export dialog
// offers them.
enum TExportDataType { exdResponses, exdPostRorschach, exdScoring, exdVariables };

// Writes one part of the open protocol file to a text file: the responses, the
// post-Rorschach answers or the scoring list (the protocol file's text exports), or
// the variables file, a line "Name=value" for each variable of the two report lists
// (CR LF, Windows-1252).
class TProtocolExport
{
public:
    TProtocolExport(TBin &bin, TReportRun &run, const TReportForm &form);

    // The part written to the file, replacing it only once it is complete. Raises the
    // error of a part that cannot be made (for the variables: the calculation's) or
    // written; the file is then left as it was.
    void Export(TExportDataType kind, const QString &fileName);

    // The lines of the variables file, calculated afresh with the card limit of the
    // settings while the progress dialog shows; the calculation is freed afterwards.
    QStringList VariableLines();

    // The names of the variables file: first the report's variables, then its details.
    static int GetExportVariableCount();
    static QString GetExportVariableName(int index);
    static int GetExportExtendedCount();
    static QString GetExportExtendedName(int index);

private:
    void AddLines(QStringList &lines, int count, QString (*name)(int index)) const;

    TBin &FBin;
    TReportRun &FRun;
    const TReportForm &FForm;
};
