/*
 * Serves the session and scoring combo boxes of the main window and carries out their commands on
 * the file. The person's current sub-item is the current session; selecting, restoring or
 * refilling a session ends in SelectDefaultScoring, which makes a scoring of that session under
 * the recorded system current, or makes one when it has none. Scorings of a session are found by
 * filtering the recorded system's scorings on their session Id, and the list shows only those of
 * major version 2. Copying a scoring walks the session's item tree for items of the current
 * scoring and rebuilds each through the system's factory. The scoring type is a data entry on the
 * scoring, read and written by the two free functions.
 */
#include "workbench/recording/SessionCommands.h"

#include "core/globaldefs/DataKeys.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "platform/rtl/Format.h"

namespace {

// Name first, then the default text; shared by the session and the scoring entries, e.g. "Intake
// (default)".
const QString DefaultEntryFormat = QStringLiteral("%s (%s)");
// ScoringEntries lists only scorings whose version has this major number.
constexpr int RecordedVersionMajor = 2;

// Every scoring item of the scoring on the item and the scorables below it.
void CollectScoringItems(TCustomItemList *item, qint32 scoringId, QList<TScoringItem *> &items)
{
    // Depth first: the item's own scoring item comes before those of its sub-items, so the list
    // follows the tree's order.
    if (const auto *scorable = dynamic_cast<TScorable *>(item))
        if (TScoringItem *scoringItem = scorable->GetScoringItem(scoringId))
            items << scoringItem;
    for (int i = 0; i < item->Count(); ++i)
        if (auto *subItem = dynamic_cast<TCustomItemList *>(item->Objects(i)))
            CollectScoringItems(subItem, scoringId, items);
}

// Keeps the system's order; a session without scorings gives an empty list.
QList<TScoring *> ScoringsOfSession(const TScoringSystem &system, qint32 sessionId)
{
    QList<TScoring *> scorings;
    for (int i = 0; i < system.ScoringCount(); ++i)
        if (TScoring *scoring = system.GetScoringAt(i); scoring->InSessionId() == sessionId)
            scorings << scoring;
    return scorings;
}

} // namespace

int ScoringTypeOf(const TScoring &scoring)
{
    // An absent entry reads as 0, the original type.
    return scoring.GetData(DataKey::ScoringType).ToInt();
}

void SetScoringTypeOf(TScoring &scoring, int scoringType)
{
    scoring.SetData(DataKey::ScoringType, scoringType);
}

TSessionCommands::TSessionCommands(TZERProgramFile &file, const TRecordingSystem &system)
    : FFile(file), FSystem(system)
{
}

// --- sessions -----------------------------------------------------------------------

QStringList TSessionCommands::SessionEntries(const QString &defaultText) const
{
    const TPerson *person = FFile.Person();
    // One name per line, taken to be in session order so that entry i matches session i.
    QStringList entries = person->GetSessionNames().split(ItemLineBreak);
    for (int i = 0; i < person->SessionCount(); ++i)
        if (person->GetSession(i)->Id() == person->DefaultSessionId())
            entries[i] = Format(DefaultEntryFormat, {entries.at(i), defaultText});
    return entries;
}

int TSessionCommands::CurrentSessionIndex() const
{
    return FFile.Person()->CurrentSubItemNo();
}

bool TSessionCommands::CurrentSessionIsDefault() const
{
    return FFile.CurrentSession()->Id() == FFile.Person()->DefaultSessionId();
}

TSession *TSessionCommands::NewSession(const QString &name)
{
    TSession *session = FFile.NewSession(name);
    // The new session is made current by its position among the person's sessions.
    FFile.Person()->GotoSubItem(session->Position());
    return session;
}

bool TSessionCommands::CanDeleteCurrentSession() const
{
    // True for a session with no protocol or with one.
    return FFile.CurrentSession()->ProtocolCount() < 2;
}

bool TSessionCommands::IsOnlySession() const
{
    return FFile.Person()->SessionCount() == 1;
}

QString TSessionCommands::SessionContents() const
{
    const TRoProtocol *protocol = FFile.CurrentProtocol();
    QStringList lines{
        Format(QStringLiteral("Rorschach-%s: %s"),
               {ZERProgramDefsTranslate(QStringLiteral("Protocol")), protocol->Name()}),
        Format(QStringLiteral("     %d %s"),
               {protocol->ProtocolR(), ZERProgramDefsTranslate(QStringLiteral("Responses"))}),
        Format(QStringLiteral("%s:"), {ZERProgramDefsTranslate(QStringLiteral("Scorings"))}),
    };
    for (const TScoring *scoring : ScoringsOfCurrentSession())
        lines << Format(QStringLiteral("     %s %s: %s"), {scoring->System()->ShortName(),
                                                           scoring->Version()->VersionStr(), scoring->Name()});
    return lines.join(ItemLineBreak);
}

void TSessionCommands::DeleteCurrentSession()
{
    // The Id is taken first because deleting the session changes which session is current.
    const qint32 sessionId = FFile.CurrentSession()->Id();
    const auto deleteScoringsOfSession = [this, sessionId] {
        for (int i = 0; i < FFile.ScoringSystemCount(); ++i) {
            const auto *system = ItemAs<TScoringSystem>(FFile.ScoringSystems()->GetItem(i));
            for (const TScoring *scoring : ScoringsOfSession(*system, sessionId))
                FFile.DeleteScoring(system->Id(), scoring->Id());
        }
    };
    // Scorings of every system, not only the recorded one, are removed before the session goes.
    deleteScoringsOfSession();
    FFile.Person()->DeleteSession(sessionId);
    // A system left without scorings got a new one for the session that was still
    // current; it goes with the session, as no scoring may name a session that is gone.
    deleteScoringsOfSession();
    // The person's current session after the deletion is the first one tried.
    ShowRorschachProtocol();
}

// The window shows a Rorschach protocol: when the session that became current holds
// none, the first session that holds one becomes current, and when no session does,
// the current one gets one.
void TSessionCommands::ShowRorschachProtocol()
{
    TPerson *person = FFile.Person();
    // Kept because each SelectSession call moves the current session, even when it returns false.
    const int current = person->CurrentSubItemNo();
    if (SelectSession(current))
        return;
    // Starts again from index 0, so the original session is tried a second time.
    for (int index = 0; index < person->SessionCount(); ++index)
        if (SelectSession(index))
            return;
    // No session held a Rorschach protocol: the session current at the start gets one.
    person->GotoSubItem(current);
    AddRorschachProtocol();
}

QString TSessionCommands::SessionName() const
{
    return FFile.CurrentSession()->GetData(DataKey::Name).ToString();
}

void TSessionCommands::RenameSession(const QString &name)
{
    FFile.CurrentSession()->SetData(DataKey::Name, name);
}

void TSessionCommands::MakeDefaultSession()
{
    FFile.Person()->AssignDefaultSession(FFile.CurrentSession());
}

bool TSessionCommands::SelectSession(int index)
{
    // The session becomes current before the test, so it stays current when false is returned;
    // ShowRorschachProtocol restores its own choice afterwards.
    FFile.Person()->GotoSubItem(index);
    // A static instance of the protocol class serves only as the class to search for; the found Id
    // is not used.
    static const TRoProtocol RorschachClass;
    qint32 protocolId = 0;
    if (!FFile.CurrentSession()->FindProtocolByClass(RorschachClass, protocolId))
        return false;
    SelectDefaultScoring();
    return true;
}

void TSessionCommands::AddRorschachProtocol()
{
    TSession *session = FFile.CurrentSession();
    auto *protocol = new TRoProtocol();
    // Counts the protocols before adding, so a session with none gets "Protocol1" in the active
    // language, with no blank before the number.
    protocol->SetValue(Format(QStringLiteral("%s%d"), {ZERProgramDefsTranslate(QStringLiteral("Protocol")),
                                                       session->ProtocolCount() + 1}));
    session->AddProtocol(protocol);
    SelectDefaultScoring();
}

void TSessionCommands::RestoreSession(TSession *session)
{
    // Located by the session's position, like NewSession.
    FFile.Person()->GotoSubItem(session->Position());
    SelectDefaultScoring();
}

// A session that came without a default scoring elects one, and one without any
// scoring gets its first, so that the window always shows a scoring of its session.
void TSessionCommands::SelectDefaultScoring()
{
    TSession *session = FFile.CurrentSession();
    const TScoringSystem *system = FFile.GetScoringSystem(FSystem.SystemId);
    const QList<TScoring *> scorings = ScoringsOfSession(*system, session->Id());
    // No SelectScoring call follows the new scoring here.
    if (scorings.isEmpty()) {
        FFile.NewScoring(session);
        return;
    }
    const TScoring *scoring = FFile.GetDefaultScoring(FSystem.SystemId, session);
    if (!scoring) {
        // With scorings but no default, the first in the system's order is made default and
        // selected.
        scorings.first()->SetDefault(true);
        scoring = scorings.first();
    }
    FFile.SelectScoring(FSystem.SystemId, scoring->Id());
}

// --- scorings -----------------------------------------------------------------------

QList<TScoring *> TSessionCommands::ScoringsOfCurrentSession() const
{
    // A system Id of 0 or below means no recorded system, hence no scorings.
    if (FSystem.SystemId <= 0)
        return {};
    return ScoringsOfSession(*FFile.GetScoringSystem(FSystem.SystemId), FFile.CurrentSession()->Id());
}

QList<TScoringListEntry> TSessionCommands::ScoringEntries(const QString &defaultText) const
{
    QList<TScoringListEntry> entries;
    for (TScoring *scoring : ScoringsOfCurrentSession()) {
        // Scorings of another major version stay in the file but are not offered.
        if (scoring->Version()->Major() != RecordedVersionMajor)
            continue;
        const QString text = scoring->Default() ? Format(DefaultEntryFormat, {scoring->Name(), defaultText})
                                                : scoring->Name();
        entries.append({text, scoring});
    }
    return entries;
}

bool TSessionCommands::CurrentScoringIsDefault() const
{
    // Pointer comparison; false when the session has no default scoring and a scoring is current.
    return FFile.CurrentScoring() == FFile.GetDefaultScoring(FSystem.SystemId, FFile.CurrentSession());
}

TScoring *TSessionCommands::NewScoring(const QString &name)
{
    // The TVersion is parsed from the system's version string and its ownership released from the
    // unique_ptr to the new scoring.
    auto *scoring = new TScoring(name, TVersion::CreateFromStr(FSystem.Version).release(), true);
    return FFile.AddScoring(FSystem.SystemId, FFile.CurrentSession(), scoring);
}

TScoring *TSessionCommands::CopyScoring(const QString &name)
{
    const TScoring *original = FFile.CurrentScoring();
    QList<TScoringItem *> items;
    // Items are gathered before NewScoring, while original still names the scoring to copy.
    CollectScoringItems(FFile.CurrentSession(), original->Id(), items);
    TScoring *copy = NewScoring(name);
    for (const TScoringItem *item : items)
        item->ScoringOf()->AddScoringItem(copy, FSystem.CreateScoringItem(item->InScope(), item->Scoring()));
    return copy;
}

bool TSessionCommands::IsOnlyScoring() const
{
    return FFile.ScoringCount() == 1;
}

void TSessionCommands::DeleteCurrentScoring()
{
    FFile.DeleteCurrentScoring();
}

void TSessionCommands::RenameScoring(const QString &name)
{
    FFile.CurrentScoring()->SetScoringName(name);
}

void TSessionCommands::MakeDefaultScoring()
{
    FFile.CurrentScoring()->SetDefault(true);
}

void TSessionCommands::SelectScoring(const TScoring *scoring)
{
    FFile.SelectScoring(FSystem.SystemId, scoring->Id());
}

TScoring *TSessionCommands::LastScoringOfType(int scoringType) const
{
    const TScoring *current = FFile.CurrentScoring();
    TScoring *last = nullptr;
    // The last match in list order wins; the current scoring itself counts when it already has the
    // type.
    for (TScoring *scoring : ScoringsOfCurrentSession())
        if (scoring->Version()->IsEqual(*current->Version()) && ScoringTypeOf(*scoring) == scoringType)
            last = scoring;
    return last;
}

TScoringTypeQuestion TSessionCommands::ScoringTypeQuestion(int scoringType) const
{
    // With at most one scoring in the system there is no other to demote, so nothing is asked.
    if (FFile.GetScoringSystem(FSystem.SystemId)->ScoringCount() <= 1)
        return TScoringTypeQuestion::None;
    // Only types 0 (original) and 2 (final) are unique; e.g. choosing 0 while another scoring of
    // this session and version is original gives Original.
    if (scoringType == 0 && LastScoringOfType(0))
        return TScoringTypeQuestion::Original;
    if (scoringType == 2 && LastScoringOfType(2))
        return TScoringTypeQuestion::Final;
    return TScoringTypeQuestion::None;
}

void TSessionCommands::StoreScoringType(int scoringType, bool demote)
{
    if (demote)
        if (TScoring *former = LastScoringOfType(scoringType))
            SetScoringTypeOf(*former, 1);
    SetScoringTypeOf(*FFile.CurrentScoring(), scoringType);
}
