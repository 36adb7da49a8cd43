#pragma once

#include "workbench/recording/RecordingSystem.h"

#include <QList>
#include <QString>
#include <QStringList>

class TScoring;
class TSession;
class TZERProgramFile;

// One entry of the scorings combo box: its text and its scoring.
struct TScoringListEntry
{
    QString Text;
    TScoring *Scoring;
};

// What choosing a scoring type asks before it is stored: nothing, or whether the
// former original (final) scoring of the same session and version gives up its type
// and becomes a coscoring.
enum class TScoringTypeQuestion { None, Original, Final };

// The sessions and the scorings of the main window's protocol file: the entries of the
// two combo boxes and what the session and scoring commands do to the file. The
// commands' questions are the window's; these operations run once they are answered.
class TSessionCommands
{
public:
    TSessionCommands(TZERProgramFile &file, const TRecordingSystem &system);

    // --- sessions -------------------------------------------------------------------
    // One entry per session in session order: its name (or Id); the default session's
    // entry as "name (defaultText)".
    QStringList SessionEntries(const QString &defaultText) const;
    int CurrentSessionIndex() const;
    bool CurrentSessionIsDefault() const;

    // A new session with its Rorschach protocol and first scoring; it becomes current.
    TSession *NewSession(const QString &name);
    // A session that holds two or more protocols cannot be deleted.
    bool CanDeleteCurrentSession() const;
    bool IsOnlySession() const;
    // The lines that show what the current session holds: its protocol with R, and its
    // scorings under the recorded system.
    QString SessionContents() const;
    // Deletes the current session with its scorings under every system; another
    // session that holds a Rorschach protocol becomes current (a new blank one when it
    // was the only session; when no session is left with one, the current one gets
    // one), with its default scoring.
    void DeleteCurrentSession();
    QString SessionName() const;
    void RenameSession(const QString &name);
    void MakeDefaultSession();
    // Makes the session at the index current with its default scoring; false when it
    // holds no Rorschach protocol.
    bool SelectSession(int index);
    // Gives the current session a Rorschach protocol named "Protocol" and its number.
    void AddRorschachProtocol();
    // Makes the session current again with its default scoring.
    void RestoreSession(TSession *session);

    // --- scorings -------------------------------------------------------------------
    // One entry per scoring of the system whose session is the current session and
    // whose version is 2.x, in the system's order; the default scoring's as "name
    // (defaultText)". None when the window records no system.
    QList<TScoringListEntry> ScoringEntries(const QString &defaultText) const;
    bool CurrentScoringIsDefault() const;

    // A new scoring of the current session; it becomes current.
    TScoring *NewScoring(const QString &name);
    // A new scoring with a copy of every scoring item of the current scoring in the
    // current session, complete or not; it becomes current.
    TScoring *CopyScoring(const QString &name);
    bool IsOnlyScoring() const;
    // Deletes the current scoring and every scoring item of it; its neighbour becomes
    // current, or a new scoring when the session has none left.
    void DeleteCurrentScoring();
    void RenameScoring(const QString &name);
    void MakeDefaultScoring();
    void SelectScoring(const TScoring *scoring);

    // Choosing the type of the current scoring: whether the window must ask first.
    // Only one scoring of a session and version is original, and only one final.
    TScoringTypeQuestion ScoringTypeQuestion(int scoringType) const;
    // Stores the type; with `demote` (the question was confirmed) the former original
    // or final scoring becomes a coscoring first.
    void StoreScoringType(int scoringType, bool demote);

private:
    QList<TScoring *> ScoringsOfCurrentSession() const;
    // The last scoring of the current session and version of the type (absent: 0).
    TScoring *LastScoringOfType(int scoringType) const;
    void SelectDefaultScoring();
    void ShowRorschachProtocol();

    TZERProgramFile &FFile;
    TRecordingSystem FSystem;
};

// The type of the scoring ("ScoringType"; absent: 0, original).
int ScoringTypeOf(const TScoring &scoring);
void SetScoringTypeOf(TScoring &scoring, int scoringType);
