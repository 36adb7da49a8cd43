/*
 * Helpers for the SPSS tests: they name the data row's fields from the definition tables, run pspp
 * in batch with CSV output, parse that CSV, and rewrite the converter's load syntax into a form
 * pspp can run. RunLoadSyntax chains WriteSyntaxFile, Windows-1252 decoding, WithGetData and
 * RunPspp. SavedValues runs a second pspp syntax that saves a data set as CSV and reads it back
 * column by column. DataFieldNames and TextFieldWidth together fix both the variable list of the
 * GET DATA command and the checks in the tests.
 */
#include "tests/converter/spss/SPSSTestSupport.h"

#include "converter/spss/SPSSLayout.h"
#include "converter/spss/SPSSSyntaxFile.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Win1252.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace SPSSTest {

namespace {

// The aliases of the Rorschach layer's values in the SPSS name list.
const QMap<QString, QString> RorschachValueAliases = {
    {"RTCat", "RTCat"}, {"R", "R"}, {"R-Total", "Rtot"}, {"Versagen", "Versagen"}};

} // namespace

// The tables are searched in a fixed order: the Rorschach aliases, the scores by symbol, the
// values by name, then the variables by name. The first match wins, and a name found nowhere gives
// an empty text.
QString AliasOf(const QString &name)
{
    if (RorschachValueAliases.contains(name))
        return RorschachValueAliases.value(name);
    for (const TScoreDefinition &score : ScoreDefinitions)
        if (score.Symbol == name)
            return score.Alias;
    for (const TValueDefinition &value : ValueDefinitions)
        if (value.Name == name)
            return value.Alias;
    for (const TVariableDefinition &variable : VariableDefinitions)
        if (variable.Name == name)
            return variable.Alias;
    return QString();
}

namespace {

QString ReadText(const QString &file)
{
    QFile input(file);
    return input.open(QIODevice::ReadOnly) ? QString::fromUtf8(input.readAll()) : QString();
}

// The list starts with one empty field, so an empty line yields one empty field. For example,
// a,"b,""c""" yields a and b,"c": the comma inside the quotes stays, and each doubled quote inside
// them becomes one quote.
QStringList CsvFields(const QString &line)
{
    QStringList fields(QString{});
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // Only inside a quoted part does a doubled quote stand for a literal quote; the second
        // quote is consumed by ++i.
        if (c == '"' && quoted && i + 1 < line.size() && line.at(i + 1) == '"')
            fields.last() += line.at(++i);
        else if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields += QString();
        else
            fields.last() += c;
    }
    return fields;
}

} // namespace

// The order is the person and session fields, then the lower-case aliases of the SPSS name list,
// with Blends always last. A name that has no alias adds an empty entry.
QStringList DataFieldNames()
{
    QStringList names;
    for (const TSPSSPersonField &field : SPSSPersonFields)
        names += QString::fromLatin1(field.Name);
    for (const QString &name : SPSSVariableNames)
        names += AliasOf(name).toLower();
    names += AliasOf("Blends").toLower();
    return names;
}

// QMap::value gives 0 for any name not in the map, which is how numeric fields are reported.
int TextFieldWidth(const QString &name)
{
    static const QMap<QString, int> widths = {
        {"refno", RefNoFieldWidth}, {"recoded", RecodedFieldWidth}, {"date", SessionDateFieldWidth}};
    return widths.value(name);
}

QString PsppProgram()
{
    // Searches the PATH; an empty result means pspp was not found.
    return QStandardPaths::findExecutable("pspp");
}

// Each run gets a fresh working folder, which is removed on return, and pspp writes its tables
// into output.csv there. If pspp does not finish within 120 seconds, fails to start or crashes,
// ExitCode stays -1 and Output holds only the reason.
TPsppRun RunPspp(const QString &syntaxFile)
{
    QTemporaryDir outputDir;
    const QString tables = outputDir.filePath("output.csv");
    QProcess pspp;
    pspp.setProcessChannelMode(QProcess::MergedChannels);
    pspp.setWorkingDirectory(outputDir.path());
    pspp.start(PsppProgram(), {"--syntax-encoding=windows-1252", "-O", "format=csv", "-o", tables, syntaxFile});
    TPsppRun run;
    if (!pspp.waitForFinished(120000) || pspp.exitStatus() != QProcess::NormalExit) {
        run.Output = "pspp did not finish: " + pspp.errorString();
        return run;
    }
    run.ExitCode = pspp.exitCode();
    // pspp's merged messages come first, followed by the CSV tables.
    run.Output = QString::fromUtf8(pspp.readAll()) + ReadText(tables);
    return run;
}

bool RanCleanly(const TPsppRun &run)
{
    return run.ExitCode == 0 && !run.Output.contains("error:") && !run.Output.contains("warning:");
}

QList<QStringList> CsvRows(const QString &text)
{
    QList<QStringList> rows;
    // Blank lines are dropped, and carriage returns are removed so that CRLF text parses like LF
    // text.
    for (const QString &line : text.split('\n', Qt::SkipEmptyParts))
        rows += CsvFields(QString(line).remove('\r'));
    return rows;
}

// The syntax with its GET TRANSLATE command, which PSPP lacks, replaced by the GET DATA
// command that reads the same file the same way: the names from the header row, the
// padded text fields as texts of their width, every other field as a number.
QStringList WithGetData(const QStringList &lines)
{
    // Only the exact three-line form is accepted: "GET TRANSLATE", a line starting with "
    // FILE='", then the TAB/MAP/FIELDNAMES line. QStringList::value gives an empty text past the
    // end, so a command at the end of the syntax is rejected rather than read out of range.
    const int at = lines.indexOf("GET TRANSLATE");
    if (at < 0 || !lines.value(at + 1).startsWith("  FILE='") || lines.value(at + 2) != "  /TYPE=TAB /MAP /FIELDNAMES .")
        return {};
    // The original FILE subcommand is kept, trimmed, behind a slash. FIRSTCASE=2 skips the header
    // row of the data file.
    QStringList getData = {"GET DATA /TYPE=TXT", "  /" + lines.at(at + 1).trimmed(), "  /ENCODING='windows-1252'",
                           "  /ARRANGEMENT=DELIMITED /DELIMITERS=\"\\t\" /FIRSTCASE=2", "  /VARIABLES="};
    for (const QString &name : DataFieldNames()) {
        const int width = TextFieldWidth(name);
        // Text fields become A with their width; every other field becomes F40.0.
        getData += "    " + name + (width ? " A" + QString::number(width) : QStringLiteral(" F40.0"));
    }
    // The period ends the command on its last variable line.
    getData.last() += " .";
    QStringList result = lines;
    // The three GET TRANSLATE lines are removed, and the GET DATA lines are inserted at the same
    // index.
    result.remove(at, 3);
    for (int i = 0; i < getData.size(); ++i)
        result.insert(at + i, getData.at(i));
    return result;
}

namespace {

// Only blanks are chopped; tabs and other whitespace stay.
QString WithoutTrailingBlanks(QString text)
{
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

} // namespace

// The data set is read with GET FILE and saved by SAVE TRANSLATE as a CSV file whose first row
// holds the names. Each column's values are then gathered in case order under the lower-case name.
QMap<QString, QStringList> SavedValues(const QString &dataSet, const QString &folder)
{
    const QString csv = folder + "/saved.csv";
    SaveStringsToFile({"GET FILE='" + dataSet + "'.",
                       "SAVE TRANSLATE /OUTFILE='" + csv + "' /TYPE=CSV /FIELDNAMES /REPLACE ."},
                      folder + "/read.sps");
    const TPsppRun run = RunPspp(folder + "/read.sps");
    // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning
    // void.
    EXPECT_TRUE(RanCleanly(run)) << run.Output.toStdString();
    const QList<QStringList> rows = CsvRows(QString::fromUtf8(ZerTest::ReadWholeFile(csv)));
    QMap<QString, QStringList> values;
    // Row 0 is the header, so the cases start at row 1.
    for (int row = 1; row < rows.size(); ++row)
        for (int column = 0; column < rows.at(row).size(); ++column)
            values[rows.at(0).value(column).toLower()] += WithoutTrailingBlanks(rows.at(row).at(column));
    return values;
}


TPsppRun RunLoadSyntax(const QString &dataFile, bool distribution, const QString &workFolder)
{
    // WriteSyntaxFile gets these texts and returns the path of the syntax it wrote.
    const TSyntaxFileTexts texts = {"Version 2.2.1.115", "Template SPSS file not found (%s)"};
    const QString syntaxFile = WriteSyntaxFile(dataFile, distribution, texts);
    // The syntax is decoded from Windows-1252 and split on CRLF.
    QStringList lines = FromWin1252(ZerTest::ReadWholeFile(syntaxFile)).split("\r\n");
    // Drops the piece after the last CRLF, which is empty when the file ends with one.
    lines.removeLast();
    const QStringList runnable = WithGetData(lines);
    if (runnable.isEmpty())
        return {-1, "no GET TRANSLATE command of three lines"};
    SaveStringsToFile(runnable, workFolder + "/run.sps");
    return RunPspp(workFolder + "/run.sps");
}

} // namespace SPSSTest
