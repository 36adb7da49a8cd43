/*
 * Models a file as a root list with two system-keyed sub-items: the list of scoring systems and
 * the person, whose sessions hold the protocols. Each scoring lives under its system and is tied
 * to one session by InSessionId. The file tracks a current scoring and keeps one default scoring
 * per system and session. When a scoring goes, its scoring items are removed from that session's
 * scorables. Saving sets the data type from the content, signs, streams and records the disk
 * stamp; loading takes the stamp first, reads the version block, then calls AssignControls.
 */
#include "core/globaldefs/GenericFile.h"

#include "core/globaldefs/GlobalDefs.h"
#include "core/support/CoreRevision.h"
#include "core/support/ErrorRaising.h"
#include "core/support/Translate.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Format.h"

#include <QFile>

namespace {

// Keys of the file's two sub-items; Person and ScoringSystems look them up, and a loaded file
// missing either one fails to open.
const QString ScoringSystemsKey = QString(SystemDataPrefix) + QStringLiteral("SCORING SYSTEMS");
const QString PersonKey = QString(SystemDataPrefix) + QStringLiteral("PERSON");
// Same text as DataKey::ScoringType; AddScoring writes 0 for a session's first scoring in a system
// and 1 for any later one.
const QString ScoringTypeKey = QStringLiteral("ScoringType");

// Deletes the scoring's items from every scorable below the item.
void DeleteScoringItems(TCustomItemList *item, qint32 scoringId)
{
    // Depth-first over the item and all sub-items below it; objects that are not item lists are
    // skipped, and scorables without this scoring are left as they are.
    if (auto *scorable = dynamic_cast<TScorable *>(item); scorable && scorable->HasScoringItem(scoringId))
        scorable->DeleteScoringItem(scoringId);
    for (int i = 0; i < item->Count(); ++i)
        if (TCustomItemList *subItem = dynamic_cast<TCustomItemList *>(item->Objects(i)))
            DeleteScoringItems(subItem, scoringId);
}

// The scorings of the system that score the session, in the system's order.
QList<TScoring *> ScoringsOfSession(const TScoringSystem *system, qint32 sessionId)
{
    // A fresh list built by a linear pass, so callers may delete scorings while walking it; empty
    // when the session has none.
    QList<TScoring *> scorings;
    for (int i = 0; i < system->ScoringCount(); ++i)
        if (TScoring *scoring = system->GetScoringAt(i); scoring->InSessionId() == sessionId)
            scorings << scoring;
    return scorings;
}

} // namespace

// Owns its sub-items; unsorted, so they keep the order of addition: scoring systems first, then
// the person.
TGenericFile::TGenericFile() : TItemList(Variant(), true)
{
    SetSorted(false);
}

TGenericFile::~TGenericFile() = default;

// The person's events are routed to the file's handlers before InitContent runs on the new, empty
// content.
void TGenericFile::CreateNew(const QString &fileName)
{
    SetName(fileName);
    FFileName = fileName;
    FFileVersion = CreateFileVersion();
    auto *systems = new TItemList(Variant(), true);
    systems->SetDisplayEmpty(false);
    AddSubItem(ScoringSystemsKey, systems);
    auto *person = new TPerson();
    person->OnNoSessions = [this](TCustomItemList *) { DoNoSessions(); };
    person->OnSelectDefaultSession = [this](qint32 &aId) { DoSelectDefaultSession(aId); };
    AddSubItem(PersonKey, person);
    InitContent();
}

void TGenericFile::CreateOrOpen(const QString &fileName, bool open)
{
    // Opening a name that does not exist creates a new file under it instead of failing.
    if (!open || !QFile::exists(fileName)) {
        CreateNew(fileName);
        return;
    }
    SetName(fileName);
    QString reason;
    const bool loaded = LoadFromFile(fileName, &reason);
    // A successful read is not enough: a file lacking the person or the scoring systems is refused
    // with the streamer's reason.
    if (!loaded || !Person() || !ScoringSystems())
        RaiseCouldNotLoad(reason);
    InitContent();
}

void TGenericFile::RaiseCouldNotLoad(const QString &reason) const
{
    // The message names FFileName, which LoadFromFile has already set to the file being opened.
    QString message = Format(Translate(TTextLevel::Base, QStringLiteral("ItemCouldNotLoadFile")), {FFileName});
    if (!reason.isEmpty())
        message += ItemLineBreak + reason;
    // A save written into the file that was killed, or whose write failed, left a copy
    // of the file's old content.
    if (const QString copy = KeptCopyOf(FFileName); !copy.isEmpty())
        message += ItemLineBreak + Format(Translate(TTextLevel::Base, QStringLiteral("ItemKeptCopy")), {copy});
    throw Exception(message);
}

std::unique_ptr<TFileVersion> TGenericFile::CreateFileVersion()
{
    // A placeholder data type; SaveToFile replaces it with the one the content calls for.
    return std::make_unique<TFileVersion>(QStringLiteral("3.0"), fdtGeneric,
                                          GlobalDefsTranslate(QStringLiteral("LGFFormat")));
}

void TGenericFile::SetSignature(const QString &key, const QString &text)
{
    // Each key is held at most once: an existing signature is overwritten rather than duplicated.
    if (FFileVersion->HasSignature(key))
        FFileVersion->UpdateSignature(key, text);
    else
        FFileVersion->AddSignature(key, text);
}

// --- content ------------------------------------------------------------------------

TPerson *TGenericFile::Person() const
{
    return ItemAs<TPerson>(FindItem(PersonKey));
}

TItemList *TGenericFile::ScoringSystems() const
{
    return ItemAs<TItemList>(FindItem(ScoringSystemsKey));
}

TSession *TGenericFile::CurrentSession() const
{
    return Person()->CurrentSession();
}

TProtocol *TGenericFile::CurrentProtocol() const
{
    return ItemAs<TProtocol>(CurrentSession()->CurrentSubItem());
}

int TGenericFile::ScoringSystemCount() const
{
    return ScoringSystems()->Count();
}

int TGenericFile::ScoringCount() const
{
    // Sum of the sub-item counts over all systems, i.e. every scoring of every session.
    int count = 0;
    for (int i = 0; i < ScoringSystemCount(); ++i)
        count += ScoringSystems()->GetItem(i)->Count();
    return count;
}

void TGenericFile::ClearContent()
{
    // Cleared first so the pointer never refers into the cleared systems; the person's Data list
    // is separate from its sessions, so it is cleared on its own.
    FCurrentScoring = nullptr;
    Person()->Data()->Clear();
    Person()->Clear();
    ScoringSystems()->Clear();
    InitContent();
}

// --- scoring systems and scorings ---------------------------------------------------

void TGenericFile::AddScoringSystem(qint32 systemId, TScoringSystem *system)
{
    ScoringSystems()->AddSubItem(systemId, system);
}

bool TGenericFile::HasScoringSystem(qint32 systemId) const
{
    return ScoringSystems()->HasKey(systemId);
}

TScoringSystem *TGenericFile::GetScoringSystem(qint32 systemId) const
{
    TScoringSystem *system = ItemAs<TScoringSystem>(ScoringSystems()->FindItem(systemId));
    if (!system)
        RaiseErrorFmt(GlobalDefsTranslate(QStringLiteral("ErrorScoringSystemNotFound")), {systemId},
                      QStringLiteral("GetScoringSystem"));
    return system;
}

TScoring *TGenericFile::GetScoring(qint32 systemId, qint32 scoringId) const
{
    return GetScoringSystem(systemId)->GetScoring(scoringId);
}

TScoring *TGenericFile::AddScoring(qint32 systemId, TSession *session, TScoring *scoring)
{
    TScoringSystem *system = GetScoringSystem(systemId);
    // The scoring gets a random Id unique within its system. Its session is recorded before
    // counting, so a count of 1 means it is the first: with two earlier scorings for the session
    // the count is 3, so it is not made default and gets ScoringType 1.
    system->AddSubItem(NewRandomId(system), scoring);
    scoring->SetInSessionId(session->Id());
    FCurrentScoring = scoring;
    const bool first = ScoringsOfSession(system, session->Id()).size() == 1;
    if (first)
        scoring->SetDefault(true);
    scoring->AddData(ScoringTypeKey, Variant::FromByte(first ? 0 : 1));
    return scoring;
}

TScoring *TGenericFile::GetDefaultScoring(qint32 systemId, const TSession *session) const
{
    // Null when no scoring of the session in this system is marked default.
    for (TScoring *scoring : ScoringsOfSession(GetScoringSystem(systemId), session->Id()))
        if (scoring->Default())
            return scoring;
    return nullptr;
}

void TGenericFile::SelectScoring(qint32 systemId, qint32 scoringId)
{
    FCurrentScoring = GetScoring(systemId, scoringId);
}

void TGenericFile::SelectScoringAt(qint32 systemId, int index)
{
    FCurrentScoring = GetScoringSystem(systemId)->GetScoringAt(index);
}

// Leaves an existing default alone; otherwise the first scoring in system order becomes default.
// Does nothing when the session has no scoring here.
void TGenericFile::ElectDefaultScoring(TScoringSystem *system, qint32 sessionId)
{
    const QList<TScoring *> scorings = ScoringsOfSession(system, sessionId);
    if (scorings.isEmpty())
        return;
    for (TScoring *scoring : scorings)
        if (scoring->Default())
            return;
    scorings.first()->SetDefault(true);
}

void TGenericFile::CheckDefaultScoring(qint32 systemId)
{
    TScoringSystem *system = GetScoringSystem(systemId);
    // An empty system fires OnNoScorings and leaves the current scoring unchanged.
    if (!system->HasSubItems()) {
        if (OnNoScorings)
            OnNoScorings(this);
        return;
    }
    TSession *session = CurrentSession();
    ElectDefaultScoring(system, session->Id());
    // Null when the current session has no scoring in this system.
    FCurrentScoring = GetDefaultScoring(systemId, session);
}

void TGenericFile::DeleteScoring(qint32 systemId, qint32 scoringId)
{
    // The session Id and default flag are read before DeleteKey, because the scoring itself is
    // gone afterwards.
    TScoringSystem *system = GetScoringSystem(systemId);
    TScoring *scoring = system->GetScoring(scoringId);
    const qint32 sessionId = scoring->InSessionId();
    const bool wasDefault = scoring->Default();
    // The session's scoring items are removed first, so no scorable keeps an item of a deleted
    // scoring.
    if (TSession *session = Person()->FindSession(sessionId))
        DeleteScoringItems(session, scoringId);
    if (FCurrentScoring == scoring)
        FCurrentScoring = nullptr;
    system->DeleteKey(scoringId);
    // A now empty system fires OnNoScorings; otherwise a new default is elected only among the
    // same session's remaining scorings.
    if (!system->HasSubItems()) {
        if (OnNoScorings)
            OnNoScorings(this);
    } else if (wasDefault) {
        ElectDefaultScoring(system, sessionId);
    }
}

void TGenericFile::DeleteCurrentScoring()
{
    // A no-op when no scoring is current.
    if (FCurrentScoring)
        DeleteScoring(FCurrentScoring->System()->Id(), FCurrentScoring->Id());
}

void TGenericFile::DeleteDefaultSession()
{
    // All of the session's scorings in every system are deleted before the session, and each
    // deletion may fire OnNoScorings; without a default session nothing happens.
    const TSession *session = Person()->DefaultSession();
    if (!session)
        return;
    const qint32 sessionId = session->Id();
    for (int i = 0; i < ScoringSystemCount(); ++i) {
        TScoringSystem *system = ItemAs<TScoringSystem>(ScoringSystems()->GetItem(i));
        for (TScoring *scoring : ScoringsOfSession(system, sessionId))
            DeleteScoring(system->Id(), scoring->Id());
    }
    Person()->DeleteSession(sessionId);
}

// At most one protocol per session: the first of the class, keyed 0, 1, 2 in session order. The
// list does not own them. Each session's cursor is left where FindProtocolByClass stopped.
std::unique_ptr<TItemList> TGenericFile::GetProtocolList(const TCustomItemList &protocolClass)
{
    auto list = std::make_unique<TItemList>(QStringLiteral("Protocol list"), false);
    list->SetSorted(false);
    for (int i = 0; i < Person()->SessionCount(); ++i) {
        TSession *session = Person()->GetSession(i);
        qint32 protocolId = 0;
        if (session->FindProtocolByClass(protocolClass, protocolId))
            list->AddKeyObject(list->Count(), session->FindProtocol(protocolId)); // refers, does not own
    }
    return list;
}

// --- files --------------------------------------------------------------------------

TFileDataType TGenericFile::ContentDataType() const
{
    // No session gives generic; one session with exactly one protocol gives single; one session
    // with two protocols, or two sessions, give composite.
    const TPerson *person = Person();
    if (person->SessionCount() == 0)
        return fdtGeneric;
    // With one session, that session is the default one.
    if (person->SessionCount() == 1 && person->GetSession(0)->ProtocolCount() == 1)
        return fdtSingle;
    return fdtComposite;
}

void TGenericFile::SaveToFile(const QString &fileName)
{
    // A system file keeps its data type; any other file takes the type of its current content.
    if (FFileVersion->DataType() != fdtSystemFile)
        FFileVersion->SetDataType(ContentDataType());
    // The companion programs' file has no signing step.
    if (OnSignFile && !IsCompanionRevision())
        OnSignFile(this);
    TGenericFileStreamer streamer(fileName, this);
    streamer.SetFileVersion(FFileVersion.get());
    streamer.Save();
    TakeSaved(fileName, streamer.SavedStamp());
}

// The stamp is the saved file's own: a file that another program put in its place
// right after the save is one that this object never read.
void TGenericFile::TakeSaved(const QString &fileName, const TDiskStamp &stamp)
{
    // The stamp changes only for a save under the file's own name, but the modified flag is
    // cleared either way.
    if (fileName == FFileName)
        FDiskStamp = stamp;
    SetModified(false);
}

void TGenericFile::TakeVersionBlock(const TFileVersion &version)
{
    FFileVersion->SetVersionParts(version.Parts());
    FFileVersion->SetDescription(version.Description());
    FFileVersion->SetDataType(version.DataType());
    for (int i = 0; i < version.Count(); ++i) {
        const TCustomItemList *signature = version.GetItem(i);
        FFileVersion->AddSignature(signature->KeyAsString(), signature->Value());
    }
}

bool TGenericFile::LoadFromFile(const QString &fileName, QString *errorMessage)
{
    // If no version block has been set yet, a "0.0" one of unknown type is made first; the file's
    // block is then merged into it.
    FFileName = fileName;
    // Taken before reading: a change while the file is read is seen at the next save.
    FDiskStamp = TDiskStamp::OfFile(fileName);
    TGenericFileStreamer streamer(fileName, this);
    streamer.Load();
    if (!FFileVersion)
        FFileVersion = std::make_unique<TFileVersion>(QStringLiteral("0.0"), fdtUnknown, QString());
    if (streamer.FileVersion())
        TakeVersionBlock(*streamer.FileVersion());
    // The controls are rebound before the streamer is closed and before success is checked, so
    // this also happens after a failed read.
    AssignControls();
    streamer.Close();
    if (!streamer.Success() && errorMessage)
        *errorMessage = streamer.ErrorMessage();
    // The message is written only on failure and only when the caller asked for it.
    return streamer.Success();
}

void TGenericFile::Save()
{
    SaveToFile(FileName());
}

bool TGenericFile::ChangedOnDisk() const
{
    const TDiskStamp onDisk = TDiskStamp::OfFile(FFileName);
    // An empty stamp, such as for a file that is no longer there, counts as unchanged; otherwise
    // any difference from the stamp taken at load or save counts.
    return onDisk != TDiskStamp{} && onDisk != FDiskStamp;
}

// The new name is part of what is written; a file that cannot be written under it
// keeps its old name.
void TGenericFile::SaveAs(const QString &fileName)
{
    // Value, file name and modified flag are captured so that any exception from Save restores all
    // three before it is rethrown.
    const Variant oldValue = Value();
    const QString oldName = FFileName;
    const bool modified = Modified();
    SetValue(fileName);
    FFileName = fileName;
    try {
        Save();
    } catch (...) {
        SetValue(oldValue);
        FFileName = oldName;
        SetModified(modified);
        throw;
    }
}

void TGenericFile::Assign(const TPersistent *source)
{
    // Cleared because the pointer would refer into the content being replaced.
    FCurrentScoring = nullptr;
    TItemList::Assign(source);
    // The copy makes a plain list, which the dump shows even while it is empty.
    if (TItemList *systems = ScoringSystems())
        systems->SetDisplayEmpty(false);
    AssignControls();
}

// The new handler is called at once, so the controls reflect the present content.
void TGenericFile::SetOnAssignControls(const TItemNotifyEvent &handler)
{
    FOnAssignControls = handler;
    AssignControls();
}

void TGenericFile::AssignControls()
{
    if (FOnAssignControls)
        FOnAssignControls(this);
}

// The version block is dumped after the content.
void TGenericFile::DisplayData()
{
    TItemList::DisplayData();
    if (FFileVersion)
        DumpItem(FFileVersion.get());
}
