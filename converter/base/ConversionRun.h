#pragma once

// A conversion run of the converter without its window: the options of the window in,
// log lines, a progress report after each file and the counters out. The window shows
// the lines and the progress and answers the overwrite question; tests run it alone.

#include "converter/spss/SPSSDataRows.h"
#include "platform/rtl/Classes.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class TDataFileWriter;

// The conversion kind, as the window's two kind lists choose it.
enum TConvertState : int { cvsNone, cvsZERv1xTo20, cvsZERv20ToSPSS };

struct TConversionOptions
{
    TConvertState State = cvsNone;
    QStringList SourceFiles;
    // A v1.x run: a mask whose folder and extension count ("/out/*.zer"). An SPSS run:
    // the data file.
    QString TargetFiles;

    // "Confirm before overwriting", "Break on error", "Only log errors".
    bool ConfirmOverwrite = false;
    bool BreakOnError = false;
    bool OnlyLogErrors = false;

    // v1.x run: "Import coscoring from:" with its folder, "Ignore identifiable person data".
    bool ImportCoscoring = false;
    QString CoscoringFolder;
    bool IgnoreIdent = false;

    // SPSS run.
    bool VariableNames = true;
    bool AddToFile = false;
    TSPSSRowOptions Rows;
    bool MakeSyntax = false;
    bool OpenSyntax = false;
    bool Distribution = false;
    // The converter's version text for the syntax file ("Version 2.2.1.115").
    QString VersionText;
};

class TConversionRun
{
public:
    // `texts` gives the window's texts by key in the user's language.
    TConversionRun(const TConversionOptions &options, TTextLookup texts);

    // Every line of the log as it is written.
    std::function<void(const QString &line)> OnLog;
    // After each source file (done from 1 to the number of sources), and with 0 when the
    // run starts and ends. While the data file of "Add to existing file" is copied: the
    // thousandths copied (done of a total of 1000) after each piece, then 0 again.
    std::function<void(int done, int total)> OnProgress;
    // Asked before existing target files are replaced, with the first such file and the
    // text key of the question; false ends the run with nothing converted. Not asked
    // when unset.
    std::function<bool(const QString &fileName, const QString &key)> OnConfirmOverwrite;
    // Opens the written syntax file; by default with the desktop's program for it.
    std::function<bool(const QString &syntaxFile, const QString &folder)> OnOpenSyntaxFile;

    // The whole run: the start line, the target folder, the files, the summary. Errors of
    // single files are logged; any other error (an existing data file that cannot be
    // read) ends the run and is raised.
    void Execute();

    int Converted() const { return FConverted; }
    int Errors() const { return FErrors; }
    int Skipped() const { return FSkipped; }
    // How many file names the run has resolved to the keys that its checks compare (each
    // resolution asks the file system): what the checks of a run cost, counted.
    int FileKeysMade() const { return FFileKeysMade; }

    // The target of a source file of a v1.x run: the mask's folder joined with the
    // source's name without its extension, "." and the mask's extension.
    static QString V1xTargetName(const QString &targetMask, const QString &sourceFile);

private:
    TConversionOptions FOptions;
    TTextLookup FTexts;
    int FConverted = 0;
    int FErrors = 0;
    int FSkipped = 0;
    mutable int FFileKeysMade = 0;

    QString FileKey(const QString &fileName) const;
    void Log(const QString &line) const;
    void LogVerdict(const QString &fileName, const QString &verdict) const;
    QString Text(const QString &key) const { return FTexts(key); }
    QString FailureVerdict(const QString &message) const;
    void Progress(int done) const;
    bool ConfirmOverwrite(const QString &fileName, const QString &key) const;
    // The probe's verdict on a source file: the message of a file that the run skips
    // (one that cannot be read or is too large says why), or empty for a file of the
    // kind the run converts.
    QString SkipReason(const QString &fileName) const;
    // A source file that the probe skips is logged with its reason and counted; true
    // when it was skipped.
    bool SkipFile(int index);
    // Runs the conversion of one source file, counts it and gives its verdict; its
    // source line is logged unless it succeeded and only errors are logged. True when
    // it converted.
    bool ConvertOne(const QString &source, const std::function<void()> &convert, QString &verdict);
    bool BreakAfterError() const;

    void RunV1xConversion();
    void ConvertV1xFile(const QString &source, const QString &target, const QSet<QString> &sourceKeys,
                        QHash<QString, QString> &writtenTargets);
    void RunSPSSExport();
    bool RefusePathsOutsideSyntax() const;
    bool RefuseDataFileAmongSources();
    void ExportSPSSFiles(TDataFileWriter &data);
    void CopyExistingLines(QFile &existing, TDataFileWriter &data) const;
    void SaveData(TDataFileWriter &data);
    // Logs, for each file saved whose folder could not be synced since the last call,
    // that it was saved, with the warning (TakeFoldersNotSynced, FolderSyncNotes.h).
    void WarnFoldersNotSynced() const;
    void WriteSyntax();
    void LogSummary() const;
};

// Appends each of the files that the list does not hold yet, names compared without
// regard to case.
void AppendNewFiles(QStringList &list, const QStringList &files);
