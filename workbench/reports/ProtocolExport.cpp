/*
 * Dispatches an export either to the protocol file's own text exports or, for the variables, to
 * lines "Name=value" built from a fresh calculation through TReportRun. VariableLines starts the
 * bin's progress, has the run calculate, then appends one line per entry of the two report name
 * lists, variables before details. The static count and name functions are passed to AddLines as
 * callbacks. A local guard stops the progress and frees the scoring's calculation and parser
 * however the method leaves, including when the calculation raises.
 */
#include "workbench/reports/ProtocolExport.h"

#include "core/bin/BinUnit.h"
#include "core/zerdefs/ZERv20Defs.h"
#include "platform/rtl/Classes.h"
#include "workbench/reports/ReportRun.h"

namespace {

// A value of several lines (the blends) stays on its variable's line.
QString OneLine(QString value)
{
    // Each item line break becomes ", ", so a value of two lines "x" and "y" is written as "x, y"
    // and the file keeps one variable per line.
    return value.replace(ItemLineBreak, QStringLiteral(", "));
}

} // namespace

TProtocolExport::TProtocolExport(TBin &bin, TReportRun &run, const TReportForm &form)
    : FBin(bin), FRun(run), FForm(form)
{
}

void TProtocolExport::Export(TExportDataType kind, const QString &fileName)
{
    const TZERProgramFile &file = *FBin.ProtocolFile();
    switch (kind) {
    case exdResponses:
        file.ExportResponses(fileName);
        break;
    case exdPostRorschach:
        file.ExportPostRorschach(fileName);
        break;
    case exdScoring:
        file.ExportScoring(fileName);
        break;
    case exdVariables:
        SaveStringsToFile(VariableLines(), fileName);
        break;
    }
}

QStringList TProtocolExport::VariableLines()
{
    struct TClosing
    {
        TBin &Bin;
        ~TClosing()
        {
            Bin.StopProgress();
            if (TScoring *scoring = Bin.ProtocolFile()->CurrentScoring()) {
                scoring->FreeCalculation();
                scoring->FreeParser();
            }
        }
    };
    FBin.StartProgress(FForm.FormText(QStringLiteral("Calculating")));
    // Made only after StartProgress has returned, so a failing start never reaches StopProgress.
    // From here on, its destructor runs on a normal return and on an exception alike.
    const TClosing closing{FBin};
    FRun.Calculate();
    FBin.UpdateProgress(80, FForm.FormText(QStringLiteral("AddingData")));
    QStringList lines;
    AddLines(lines, GetExportVariableCount(), GetExportVariableName);
    FBin.UpdateProgress(100, QString());
    AddLines(lines, GetExportExtendedCount(), GetExportExtendedName);
    return lines;
}

void TProtocolExport::AddLines(QStringList &lines, int count, QString (*name)(int index)) const
{
    const TZERv20Calculation &calculation = FRun.Calculation();
    for (int i = 0; i < count; ++i) {
        const QString variable = name(i);
        // The left side is the Name() of the variable object that the list entry finds, not the
        // list entry itself.
        lines << calculation.GetVariable(variable)->Name() + u'=' + OneLine(calculation.GetFormattedResult(variable));
    }
}

int TProtocolExport::GetExportVariableCount()
{
    return int(ReportVariableNames.size());
}

QString TProtocolExport::GetExportVariableName(int index)
{
    return ReportVariableNames.at(size_t(index));
}

int TProtocolExport::GetExportExtendedCount()
{
    return int(ReportDetailNames.size());
}

QString TProtocolExport::GetExportExtendedName(int index)
{
    return ReportDetailNames.at(size_t(index));
}
