#include "converter/base/ConversionRun.h"

#include "converter/base/DataFileLock.h"
#include "converter/base/DataFileWriter.h"
#include "converter/conversion/ImportZER1x.h"
#include "converter/spss/SPSSSyntaxFile.h"
#include "core/globaldefs/Versions.h"
#include "core/itemlists/ItemStreams.h"
#include "core/support/DirUtils.h"
#include "core/support/StrUtils.h"
#include "core/support/Translate.h"
#include "core/support/WinErrorText.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FolderSyncNotes.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Win1252.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

// The scale of the progress while the data file to add to is copied.
constexpr int CopyProgressTotal = 1000;

// A message of several lines (a load error and its reason) as one sentence list, so
// that each file keeps one line of the log.
QString OneLine(const QString &message)
{
    static const QRegularExpression lineBreak(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    QStringList parts = message.trimmed().split(lineBreak, Qt::SkipEmptyParts);
    for (QString &part : parts)
        while (part.endsWith(QLatin1Char('.')))
            part.chop(1);
    return parts.join(QStringLiteral(". "));
}

} // namespace

// The name under which a file is known in a run: its full path with the links of the
// folder resolved, so that two ways of writing one file are the same file.
QString TConversionRun::FileKey(const QString &fileName) const
{
    ++FFileKeysMade;
    const QFileInfo info(fileName);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString folder = QDir(info.absolutePath()).canonicalPath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : TStrUtils::JoinPath(folder, info.fileName());
}

TConversionRun::TConversionRun(const TConversionOptions &options, TTextLookup texts)
    : FOptions(options), FTexts(std::move(texts))
{
    OnOpenSyntaxFile = [](const QString &syntaxFile, const QString &folder) {
        return TDirUtils::ExecuteFile(syntaxFile, {}, folder);
    };
}

QString TConversionRun::V1xTargetName(const QString &targetMask, const QString &sourceFile)
{
    return TStrUtils::JoinPath(TStrUtils::ExtractFileDir(targetMask),
                               TStrUtils::ExtractFileNameNoExt(sourceFile) + QLatin1Char('.')
                                   + TStrUtils::ExtractFileExtNoDot(targetMask));
}

void TConversionRun::Log(const QString &line) const
{
    if (OnLog)
        OnLog(line);
}

void TConversionRun::LogVerdict(const QString &fileName, const QString &verdict) const
{
    Log(fileName + QStringLiteral(": ") + verdict);
}

QString TConversionRun::FailureVerdict(const QString &message) const
{
    return Format(QStringLiteral("%s. %s."), {Text(QStringLiteral("ConversionFailed")), OneLine(message)});
}

void TConversionRun::Progress(int done) const
{
    if (OnProgress)
        OnProgress(done, int(FOptions.SourceFiles.size()));
}

bool TConversionRun::ConfirmOverwrite(const QString &fileName, const QString &key) const
{
    return !FOptions.ConfirmOverwrite || !OnConfirmOverwrite || OnConfirmOverwrite(fileName, key);
}

bool TConversionRun::BreakAfterError() const
{
    if (FErrors == 0 || !FOptions.BreakOnError)
        return false;
    Log(Text(QStringLiteral("Aborted")));
    return true;
}

QString TConversionRun::SkipReason(const QString &fileName) const
{
    const TFileProber probe(fileName);
    if (probe.IsMissing())
        return Text(QStringLiteral("FileNotFound"));
    if (!probe.Refusal().isEmpty())
        return probe.Refusal();
    if (probe.IsUnknownFormat())
        return Text(QStringLiteral("UnknownFileFormat"));
    if (probe.IsSystemFile())
        return Text(QStringLiteral("CannotConvertSystemFile"));
    if (FOptions.State == cvsZERv1xTo20)
        return probe.IsV1File() ? QString() : Text(QStringLiteral("FileNotv1x"));
    if (probe.IsV1File())
        return Text(QStringLiteral("Filev1x"));
    if (probe.IsGenericFile())
        return Text(QStringLiteral("FileLGF"));
    return QString();
}

bool TConversionRun::SkipFile(int index)
{
    const QString &source = FOptions.SourceFiles.at(index);
    const QString skipReason = SkipReason(source);
    if (skipReason.isEmpty())
        return false;
    ++FSkipped;
    LogVerdict(source, skipReason);
    Progress(index + 1);
    return true;
}

// The files that the conversion saved whose folder could not be synced (a target, a
// source written back) are told before its verdict.
bool TConversionRun::ConvertOne(const QString &source, const std::function<void()> &convert, QString &verdict)
{
    bool converted = false;
    try {
        convert();
        converted = true;
        verdict = Text(QStringLiteral("OK"));
        ++FConverted;
    } catch (const std::exception &error) {
        verdict = FailureVerdict(ErrorText(error));
        ++FErrors;
    }
    WarnFoldersNotSynced();
    if (!(FOptions.OnlyLogErrors && converted))
        LogVerdict(source, verdict);
    return converted;
}

void TConversionRun::Execute()
{
    FConverted = 0;
    FErrors = 0;
    FSkipped = 0;
    Progress(0);
    Log(Format(Text(QStringLiteral("StartingConversion")), {DateTimeToStr(Now())}));

    if (RefusePathsOutsideSyntax())
        return;
    const QString folder = TStrUtils::ExtractFileDir(FOptions.TargetFiles);
    if (folder.isEmpty()) {
        Log(Text(QStringLiteral("TargetWithoutFolder")));
        return;
    }
    if (!TDirUtils::ForceDirectories(folder)) {
        Log(Format(Text(QStringLiteral("CouldNotCreateDir")), {folder}));
        return;
    }
    try {
        if (FOptions.State == cvsZERv1xTo20)
            RunV1xConversion();
        else if (FOptions.State == cvsZERv20ToSPSS)
            RunSPSSExport();
    } catch (...) {
        Progress(0);
        throw;
    }
    Progress(0);
    LogSummary();
}

void TConversionRun::LogSummary() const
{
    Log(Format(Text(QStringLiteral("FilesConverted")), {FConverted}));
    if (FSkipped > 0)
        Log(Format(Text(QStringLiteral("FilesSkipped")), {FSkipped}));
    if (FErrors == 0)
        Log(Text(QStringLiteral("NoErrors")));
    else
        Log(Format(Text(QStringLiteral("ErrorsEncountered")), {FErrors}));
}

// --- v1.x files to protocol files ----------------------------------------------------

void TConversionRun::RunV1xConversion()
{
    const QStringList &sources = FOptions.SourceFiles;
    for (const QString &source : sources) {
        const QString target = V1xTargetName(FOptions.TargetFiles, source);
        if (QFileInfo::exists(target)) {
            if (!ConfirmOverwrite(target, QStringLiteral("TargetsOverwrite")))
                return;
            break;
        }
    }
    QSet<QString> sourceKeys;
    for (const QString &source : sources)
        sourceKeys.insert(FileKey(source));
    QHash<QString, QString> writtenTargets;
    for (int i = 0; i < sources.size(); ++i) {
        const QString &source = sources[i];
        if (SkipFile(i))
            continue;
        const QString target = V1xTargetName(FOptions.TargetFiles, source);
        QString verdict;
        ConvertOne(source, [&] { ConvertV1xFile(source, target, sourceKeys, writtenTargets); }, verdict);
        Progress(i + 1);
        LogVerdict(target, verdict);
        if (BreakAfterError())
            return;
    }
}

// `sourceKeys` are the keys of the run's sources; `writtenTargets` gives for each target
// of this run the key of the source that wrote it. A target that an earlier source of
// another name wrote is refused, as is a target that would replace a source file of
// the run; the same source listed twice is converted twice.
void TConversionRun::ConvertV1xFile(const QString &source, const QString &target, const QSet<QString> &sourceKeys,
                                    QHash<QString, QString> &writtenTargets)
{
    const QString targetKey = FileKey(target);
    const QString sourceKey = FileKey(source);
    if (sourceKeys.contains(targetKey))
        throw Exception(Format(Text(QStringLiteral("TargetIsSource")), {target}));
    const auto written = writtenTargets.constFind(targetKey);
    if (written != writtenTargets.cend() && *written != sourceKey)
        throw Exception(Format(Text(QStringLiteral("TargetWrittenBefore")), {target}));

    QString coscoring;
    if (FOptions.ImportCoscoring) {
        coscoring = TStrUtils::JoinPath(FOptions.CoscoringFolder, TStrUtils::ExtractFileName(source));
        if (!QFileInfo::exists(coscoring))
            coscoring.clear();
    }
    for (const TRewriteFailure &failure : ConvertFile(source, target, coscoring, FOptions.IgnoreIdent))
        LogVerdict(failure.FileName, Format(Text(QStringLiteral("SourceNotUpgraded")), {failure.Reason}));
    writtenTargets.insert(targetKey, sourceKey);
}

// --- protocol files to one SPSS data file ------------------------------------------

void TConversionRun::RunSPSSExport()
{
    const QString &dataFile = FOptions.TargetFiles;
    if (RefuseDataFileAmongSources())
        return;
    // Held until the rows have taken the data file's place: a second run on the file
    // would read the rows before this one's and put its own file in their place.
    TDataFileLock lock(dataFile);
    if (!lock.Lock()) {
        Log(Format(Text(QStringLiteral("DataFileInUse")), {dataFile}));
        ++FErrors;
        return;
    }
    if (QFileInfo::exists(dataFile) && !ConfirmOverwrite(dataFile, QStringLiteral("TargetOverwrite")))
        return;
    // An existing file that cannot be read ends the run here, before anything is written.
    QFile existing(dataFile);
    if (FOptions.AddToFile)
        OpenStringsFile(existing);
    // The rows go to a file beside the data file as they come, which takes the data
    // file's place when the run ends, whatever happened (or they are appended to a
    // file added to that the run may not replace).
    TDataFileWriter data(dataFile, FOptions.AddToFile ? &lock : nullptr);
    if (FOptions.AddToFile)
        CopyExistingLines(existing, data);
    try {
        ExportSPSSFiles(data);
    } catch (...) {
        SaveData(data);
        throw;
    }
    SaveData(data);
    if (!FOptions.MakeSyntax)
        return;
    if (FErrors == 0)
        WriteSyntax();
    else
        Log(Text(QStringLiteral("SyntaxNotWritten")));
}

// The lines of the data file to add to, while the progress bar shows the part copied in
// thousandths.
void TConversionRun::CopyExistingLines(QFile &existing, TDataFileWriter &data) const
{
    const qint64 size = std::max<qint64>(existing.size(), 1);
    data.AddExistingLines(existing, [this, size](qint64 copied) {
        if (OnProgress)
            OnProgress(int(std::min<qint64>(copied * CopyProgressTotal / size, CopyProgressTotal)), CopyProgressTotal);
    });
    Progress(0);
}

// A data file that cannot be written is an error of the run: its rows reached no
// file, so no file counts as converted and the summary says so. A data file that
// another program changed since this run copied it is left as that program left it:
// the copy would drop what it wrote. A data file saved whose folder could not be
// synced holds the rows: the run says so with the warning, and its files count.
void TConversionRun::SaveData(TDataFileWriter &data)
{
    std::optional<QString> notSaved;
    try {
        data.Commit();
    } catch (const EDataFileChanged &) {
        notSaved = Format(Text(QStringLiteral("DataFileChanged")), {FOptions.TargetFiles});
    } catch (const std::exception &error) {
        notSaved = ErrorText(error);
    }
    if (notSaved) {
        Log(Format(Text(QStringLiteral("DataNotSaved")), {OneLine(*notSaved)}));
        FConverted = 0;
        ++FErrors;
        return;
    }
    Log(Format(Text(QStringLiteral("DataSaved")), {FOptions.TargetFiles}));
    WarnFoldersNotSynced();
}

// The run tells the files it saved whose folder could not be synced in its log, so
// that the program shows no box for them after the run.
void TConversionRun::WarnFoldersNotSynced() const
{
    for (const TFolderNotSynced &note : TakeFoldersNotSynced()) {
        const QString told = Format(Translate(TTextLevel::Base, QStringLiteral("FolderNotSynced")),
                                    {note.FileName, SysErrorText(note.Error, note.FileName)});
        Log(Format(Text(QStringLiteral("Warning")), {told}));
    }
}

// The load syntax is Windows-1252 and names the data file, the template and the
// temporary data set: a path with a character that the code page lacks would name a
// file that is not there, so the run does not start.
bool TConversionRun::RefusePathsOutsideSyntax() const
{
    if (FOptions.State != cvsZERv20ToSPSS || !FOptions.MakeSyntax)
        return false;
    for (const QString &path : {FOptions.TargetFiles, SPSSTemplateFileName(), SPSSTemporaryFileName()}) {
        const QStringList lacking = NonWin1252Chars(path);
        if (!lacking.isEmpty()) {
            Log(Format(Text(QStringLiteral("PathNotInSyntax")), {path, lacking.join(QLatin1Char(' '))}));
            return true;
        }
    }
    return false;
}

// A data file that is one of the run's sources would replace that protocol with the
// rows: the run ends before anything is written, with the source logged as failed.
bool TConversionRun::RefuseDataFileAmongSources()
{
    const QString dataKey = FileKey(FOptions.TargetFiles);
    for (const QString &source : FOptions.SourceFiles)
        if (FileKey(source) == dataKey) {
            ++FErrors;
            LogVerdict(source, FailureVerdict(Format(Text(QStringLiteral("TargetIsSource")), {FOptions.TargetFiles})));
            return true;
        }
    return false;
}

// A row is added for each file that converts completely; the header row (when wanted)
// goes in just before the first row, or alone when no file converts, so that the case
// ids count the lines as they stand before each file.
void TConversionRun::ExportSPSSFiles(TDataFileWriter &data)
{
    const bool headerWanted = !FOptions.AddToFile && FOptions.VariableNames;
    const QString header = headerWanted ? SPSSHeaderRow(FTexts) : QString();
    bool headerAdded = false;
    const QStringList &sources = FOptions.SourceFiles;
    TSPSSRowMaker rows(FOptions.Rows, FTexts);
    QString row;
    for (int i = 0; i < sources.size(); ++i) {
        const QString &source = sources[i];
        if (SkipFile(i))
            continue;
        QString verdict;
        const bool converted =
            ConvertOne(source, [&] { rows.MakeRow(source, data.Count(), nullptr, row); }, verdict);
        if (!converted && FOptions.BreakOnError) {
            Log(Text(QStringLiteral("Aborted")));
            break;
        }
        if (converted) {
            if (headerWanted && !headerAdded) {
                data.Add(header);
                headerAdded = true;
            }
            data.Add(row);
        }
        Progress(i + 1);
    }
    if (headerWanted && !headerAdded)
        data.Add(header);
}

// A syntax file saved whose folder could not be synced is there: the run says so with
// the warning and goes on as after any save.
void TConversionRun::WriteSyntax()
{
    try {
        const QString syntaxFile = WriteSyntaxFile(
            FOptions.TargetFiles, FOptions.Distribution,
            {FOptions.VersionText, Text(QStringLiteral("TemplateNotFound"))});
        Log(Format(Text(QStringLiteral("GeneratedSyntax")), {syntaxFile}));
        WarnFoldersNotSynced();
        if (FOptions.OpenSyntax) {
            Log(Text(QStringLiteral("RunningSyntax")));
            if (OnOpenSyntaxFile)
                OnOpenSyntaxFile(syntaxFile, TStrUtils::ExtractFileDir(FOptions.TargetFiles));
        }
    } catch (const std::exception &error) {
        // No syntax file is as much a failure of the run as a file that did not convert.
        Log(Format(Text(QStringLiteral("SyntaxNotSaved")), {OneLine(ErrorText(error))}));
        ++FErrors;
    }
}

void AppendNewFiles(QStringList &list, const QStringList &files)
{
    for (const QString &file : files)
        if (!list.contains(file, Qt::CaseInsensitive))
            list << file;
}
