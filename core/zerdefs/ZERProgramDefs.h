#pragma once

#include "core/zerdefs/ZERDefs.h"

#include "platform/rtl/DateTime.h"

#include <QList>
#include <QString>

#include <memory>

// The texts of the main program's file definitions: the family table only.
QString ZERProgramDefsTranslate(const QString &key);

// The file that the main program opens, creates and saves: format "2.0", composite,
// every session with at least one scoring of system 1, and the program's signature in
// the version block of every saved file.
//
// In the companion programs' core the file has no signing hook: it signs in Save (and
// so in SaveAs) only, and a file written through SaveToFile directly carries no
// signature. There InitContent selects the current session's default scoring, or makes
// a new scoring only when system 1 has none at all.
class TZERProgramFile : public TZERProtocolFile
{
public:
    ZER_ITEM_CLASS(TZERProgramFile)

    // The program's own version text, set by the main window; signed into every save.
    const QString &ProgramVersion() const { return FProgramVersion; }
    void SetProgramVersion(const QString &text) { FProgramVersion = text; }
    // The key under which the program signs the file ("ZER-Program").
    const QString &Signature() const { return FSignature; }
    void SetSignature(const QString &key) { FSignature = key; }
    // The file's SetSignature(key, text) of the version block.
    using TZERProtocolFile::SetSignature;

    // The Rorschach file's new session, with its first scoring.
    TSession *NewSession(const QString &name) override;
    // A new scoring of system 1 for the session, named with the text of "Scoring" and
    // the number of scorings of the system + 1, version "2.0", completed; it becomes
    // current (and the session's default when it is its first).
    TScoring *NewScoring(TSession *session);
    // Deletes the current scoring; its neighbour among the current session's scorings
    // becomes current, or a new scoring when the session has none left.
    void DeleteCurrentScoring() override;
    void Save() override;

protected:
    void InitContent() override;
    // Version "2.0", composite, the text of "ZERFormat".
    std::unique_ptr<TFileVersion> CreateFileVersion() override;

private:
    QString FProgramVersion;
    QString FSignature;

    QList<TScoring *> ScoringsOfSession(const TSession *session) const;
    void SignFile();
};

// The date under "DateStr" of a session or scoring, written and read in the short date
// format of the active language (the process-wide formats). A date of 0 removes the
// entry.
void WriteDateStr(TDataItemList *item, TDateTime date);
// False when the entry is absent; EConvertError when the active format cannot read it
// (the stored text is left as it is).
bool ReadDateStr(const TDataItemList *item, TDateTime &date);

// Registers the stored classes of the main program's files: TZERProtocolFile,
// TZERv1xScoringItem, TZERv20ScoringItem, TZERProgramFile. Each program calls it after
// RegisterRoDefsClasses.
void RegisterZERClasses();

// Registers every stored class that can stand in a file, in the order of the layers
// (item lists, general definitions, Rorschach layer, main program's files): the 26
// classes that all three programs register at start, so that each reads every file of
// the others.
void RegisterStoredClasses();
