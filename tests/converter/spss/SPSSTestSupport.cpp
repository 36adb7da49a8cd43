#include "tests/converter/spss/SPSSTestSupport.h"

#include "converter/spss/SPSSLayout.h"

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

QStringList CsvFields(const QString &line)
{
    QStringList fields(QString{});
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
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

int TextFieldWidth(const QString &name)
{
    static const QMap<QString, int> widths = {
        {"refno", RefNoFieldWidth}, {"recoded", RecodedFieldWidth}, {"date", SessionDateFieldWidth}};
    return widths.value(name);
}

QString PsppProgram()
{
    return QStandardPaths::findExecutable("pspp");
}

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
    for (const QString &line : text.split('\n', Qt::SkipEmptyParts))
        rows += CsvFields(QString(line).remove('\r'));
    return rows;
}

} // namespace SPSSTest
