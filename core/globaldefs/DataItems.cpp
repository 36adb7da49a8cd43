/*
 * Defines the data tree of a protocol file. Each data item carries an inner list of named values,
 * scorables add scoring items keyed by scoring id, persons hold sessions and a default session id,
 * and sessions hold protocols. Named values are kept sparse: SetData stores a value only while it
 * differs from its default and removes it when it returns to the default. Reading, writing,
 * assigning and dumping call the base class first and then handle the class's own fields, so
 * ReadData must take fields in the order WriteData wrote them. After scoring items are read or
 * copied, BindScoringItems points each one back at its scorable.
 */
#include "core/globaldefs/DataItems.h"

#include "core/globaldefs/GlobalDefs.h"
#include "core/globaldefs/Scorings.h"
#include "core/itemlists/ItemStreams.h"
#include "core/support/CoreRevision.h"
#include "core/support/ErrorRaising.h"
#include "platform/rtl/Format.h"

namespace {

// Key of the class id value. Its SystemDataPrefix makes DeleteData refuse to remove it.
const QString ClassIdKey = QString(SystemDataPrefix) + QStringLiteral("CLASSID");

// The default in the value's type; a default that has no such form differs from
// every value.
bool IsDefaultValue(const Variant &value, const Variant &defaultValue)
{
    // The default is converted to the value's type before comparing. When that conversion throws,
    // the value counts as not default and is stored.
    try {
        return VarSameValue(value, defaultValue.ConvertTo(value.VarType()));
    } catch (const EVariantError &) {
        return false;
    }
}

// A list that lives inside its item (data values, scoring items): unsorted, owning
// its entries and left out of the dump while empty.
TItemList *NewInnerList(const QString &caption)
{
    // The second argument makes the list own its entries, while the owning item deletes the list
    // itself in its destructor.
    auto *list = new TItemList(caption, true);
    list->SetSorted(false);
    list->SetDisplayEmpty(false);
    return list;
}

} // namespace

// --- TDataItemList ------------------------------------------------------------------

TDataItemList::TDataItemList() : TDataItemList(Variant(), true) {}

TDataItemList::TDataItemList(const Variant &value, bool ownsSubItems)
    : TItemList(value, ownsSubItems), FData(NewInnerList(QStringLiteral("Data")))
{
    FData->SetPersistent(true);
    SetDisplayTextOptions(dtoKey);
}

TDataItemList::~TDataItemList()
{
    delete FData;
}

void TDataItemList::AddData(const QString &name, const Variant &value)
{
    AddDataItem(name, value);
}

TCustomItemList *TDataItemList::AddDataItem(const QString &name, const Variant &value)
{
    // Every add marks the item modified; AddData just drops the returned entry.
    TCustomItemList *entry = FData->AddNew(name, value);
    SetModified(true);
    return entry;
}

Variant TDataItemList::GetData(const QString &name, const Variant &defaultValue) const
{
    // A name with no entry gives defaultValue, so an absent value and a stored default read alike.
    const TCustomItemList *entry = FindData(name);
    return entry ? entry->Value() : defaultValue;
}

void TDataItemList::SetData(const QString &name, const Variant &value, const Variant &defaultValue)
{
    // There are four cases. An existing entry set to its default is deleted, and an existing entry
    // set to anything else is overwritten. A new non-default value is added, and a new default
    // value stores nothing.
    const bool isDefault = IsDefaultValue(value, defaultValue);
    TCustomItemList *entry = FindData(name);
    if (entry && isDefault) {
        DeleteData(name);
    } else if (entry) {
        entry->SetValue(value);
        SetModified(true);
    } else if (!isDefault) {
        AddData(name, value);
    }
}

void TDataItemList::DeleteData(const QString &name)
{
    // Names with SystemDataPrefix cannot be removed. Any other name is deleted, and the item is
    // marked modified even when no entry had that name.
    if (name.startsWith(SystemDataPrefix))
        RaiseErrorFmt(GlobalDefsTranslate(QStringLiteral("ErrorCannotDeleteSystemData")), {name},
                      QStringLiteral("DeleteData"));
    FData->DeleteKey(name);
    SetModified(true);
}

void TDataItemList::CopyDataFrom(const QString &name, const TDataItemList &scoring)
{
    // Goes through SetData, so the default rule also applies to the copied value.
    SetData(name, scoring.GetData(name));
}

QString TDataItemList::ClassId() const
{
    // In a companion revision the class id is neither read nor written: ClassId gives an empty
    // string and SetClassId does nothing.
    return IsCompanionRevision() ? QString() : GetData(ClassIdKey).ToString();
}

void TDataItemList::SetClassId(const QString &text)
{
    if (!IsCompanionRevision())
        SetData(ClassIdKey, text);
}

void TDataItemList::AssignData(const TCustomItemList *source)
{
    // Base fields are copied first; the Data entries are copied only when the source is itself a
    // TDataItemList.
    TItemList::AssignData(source);
    const auto *item = dynamic_cast<const TDataItemList *>(source);
    if (!item)
        return;
    // The Data list is persistent: its entries are kept and assigned by name (the
    // post-Rorschach list stays out of the dump while empty).
    FData->AssignByKey(item->FData);
    SetModified(true);
}

void TDataItemList::ReadData(TItemStreamer &streamer)
{
    TItemList::ReadData(streamer);
    // Cleared first, so entries from the item's earlier state do not survive the read.
    FData->Clear();
    streamer.ReadItem(FData);
}

void TDataItemList::WriteData(TItemStreamer &streamer)
{
    TItemList::WriteData(streamer);
    // Written after the base fields, in the order ReadData reads them.
    streamer.WriteItem(FData);
}

void TDataItemList::DisplayData()
{
    TItemList::DisplayData();
    DumpItem(FData);
}

// --- TScorable ----------------------------------------------------------------------

TScorable::TScorable() : TScorable(Variant(), true) {}

TScorable::TScorable(const Variant &value, bool ownsSubItems)
    : TDataItemList(value, ownsSubItems), FScoringItems(NewInnerList(QStringLiteral("Scoring items")))
{
}

TScorable::~TScorable()
{
    delete FScoringItems;
}

void TScorable::SetIsChecked(bool value)
{
    // Setting the same value leaves the modified flag alone.
    if (FIsChecked == value)
        return;
    FIsChecked = value;
    SetModified(true);
}

void TScorable::AddScoringItem(const TScoring *scoring, TScoringItem *item)
{
    // Keyed by the scoring's id, so GetScoringItem and DeleteScoringItem take that same id. The
    // item is then pointed back at this scorable.
    FScoringItems->AddSubItem(scoring->Id(), item);
    item->SetScoringOf(this);
    SetModified(true);
}

void TScorable::DeleteScoringItem(qint32 scoringId)
{
    FScoringItems->DeleteKey(scoringId);
    SetModified(true);
}

TScoringItem *TScorable::GetScoringItem(qint32 scoringId) const
{
    return ItemAs<TScoringItem>(FScoringItems->FindItem(scoringId));
}

bool TScorable::IsScoringComplete(qint32 scoringId) const
{
    const TScoringItem *item = GetScoringItem(scoringId);
    // No item for that scoring counts as incomplete.
    return item && item->Complete();
}

// Re-points every scoring item at this scorable. This is needed after Assign and after reading,
// because the copied or read items are not yet bound to this object.
void TScorable::BindScoringItems()
{
    for (int i = 0; i < FScoringItems->Count(); ++i)
        ItemAs<TScoringItem>(FScoringItems->GetItem(i))->SetScoringOf(this);
}

void TScorable::AssignData(const TCustomItemList *source)
{
    TDataItemList::AssignData(source);
    const auto *scorable = dynamic_cast<const TScorable *>(source);
    if (!scorable)
        return;
    FIsChecked = scorable->FIsChecked;
    // Cleared before Assign, so only the source's items remain; they are then rebound to this
    // scorable.
    FScoringItems->Clear();
    FScoringItems->Assign(scorable->FScoringItems);
    BindScoringItems();
    SetModified(true);
}

void TScorable::ReadData(TItemStreamer &streamer)
{
    TDataItemList::ReadData(streamer);
    // Read order is base data, then the checked flag, then the scoring items, matching WriteData.
    FIsChecked = streamer.ReadBoolean();
    streamer.ReadItem(FScoringItems);
    BindScoringItems();
}

void TScorable::WriteData(TItemStreamer &streamer)
{
    TDataItemList::WriteData(streamer);
    streamer.WriteBoolean(FIsChecked);
    streamer.WriteItem(FScoringItems);
}

void TScorable::DisplayTrailer()
{
    TDataItemList::DisplayTrailer();
    DumpItem(FScoringItems);
}

// --- TPerson ------------------------------------------------------------------------

TPerson::TPerson()
{
    SetDataCaption(QStringLiteral("Person data"));
}

TSession *TPerson::DefaultSession() const
{
    // Id 0 means there is no default session.
    return FDefaultSessionId == 0 ? nullptr : FindSession(FDefaultSessionId);
}

TSession *TPerson::CurrentSession() const
{
    return ItemAs<TSession>(CurrentSubItem());
}

TSession *TPerson::AddSession(TSession *session)
{
    const qint32 id = NewRandomId(this);
    // The sessions are sorted: a new one may land before the current one, which stays
    // current all the same.
    const TCustomItemList *current = CurrentInitialized() ? CurrentSubItem() : nullptr;
    AddSubItem(id, session);
    // Re-seeks the remembered item at its new position. Only the first session of a person with no
    // current item becomes both current and default.
    if (current) {
        GotoSubItem(current->Position());
    } else if (SessionCount() == 1) {
        GotoSubItem(0);
        FDefaultSessionId = id;
    }
    return session;
}

void TPerson::DeleteSession(qint32 sessionId)
{
    DeleteKey(sessionId);
    // Deleting the default picks a new one from the remaining sessions, or clears the id when none
    // is left.
    if (sessionId == FDefaultSessionId) {
        if (SessionCount() > 0)
            SelectDefaultSession();
        else
            FDefaultSessionId = 0;
    }
    // OnNoSessions fires whenever the count is zero after the delete.
    if (SessionCount() == 0 && OnNoSessions)
        OnNoSessions(this);
}

void TPerson::SelectDefaultSession()
{
    // Session 0 becomes the default first. The OnSelectDefaultSession handler may then replace the
    // id, and SetDefaultSession checks that the new id exists.
    AssignDefaultSession(GetSession(0));
    try {
        qint32 id = FDefaultSessionId;
        if (OnSelectDefaultSession)
            OnSelectDefaultSession(id);
        SetDefaultSession(id);
    } catch (const std::exception &) {
        // If the handler or the check throws a std::exception, session 0 is made the default
        // again.
        AssignDefaultSession(GetSession(0));
    }
}

void TPerson::SetDefaultSession(qint32 sessionId)
{
    // An unknown id raises ErrorSessionNotFound with that id. Passing the current default id again
    // changes nothing and does not mark the item modified.
    if (!FindSession(sessionId))
        RaiseErrorFmt(GlobalDefsTranslate(QStringLiteral("ErrorSessionNotFound")), {sessionId},
                      QStringLiteral("SetDefaultSession"));
    if (FDefaultSessionId == sessionId)
        return;
    FDefaultSessionId = sessionId;
    SetModified(true);
}

void TPerson::AssignDefaultSession(const TSession *session)
{
    SetDefaultSession(session->Id());
}

bool TPerson::GotoDefaultSession()
{
    const TSession *session = DefaultSession();
    // False when there is no default session or when moving the cursor to it fails.
    return session && GotoSubItem(session->Position());
}

TSession *TPerson::FindSession(qint32 sessionId) const
{
    return ItemAs<TSession>(FindItem(sessionId));
}

TSession *TPerson::GetSession(int index) const
{
    return ItemAs<TSession>(GetItem(index));
}

QString TPerson::GetSessionNames() const
{
    QStringList lines;
    for (int i = 0; i < SessionCount(); ++i) {
        const TSession *session = GetSession(i);
        const QString name = QStringLiteral("Name");
        // Each session shows its "Name" value, or its id when it has none. For example, a named
        // session followed by an unnamed one with id 42 gives the name, ItemLineBreak, then 42.
        lines << (session->HasData(name) ? session->GetData(name).ToString() : QString::number(session->Id()));
    }
    return lines.join(ItemLineBreak);
}

void TPerson::AssignData(const TCustomItemList *source)
{
    TDataItemList::AssignData(source);
    if (const auto *person = dynamic_cast<const TPerson *>(source)) {
        FDefaultSessionId = person->FDefaultSessionId;
        // The event handlers are copied along with the default id.
        OnNoSessions = person->OnNoSessions;
        OnSelectDefaultSession = person->OnSelectDefaultSession;
    }
}

void TPerson::ReadData(TItemStreamer &streamer)
{
    TDataItemList::ReadData(streamer);
    // The default session id follows the base data in the stream, matching WriteData.
    FDefaultSessionId = streamer.ReadInteger();
}

void TPerson::WriteData(TItemStreamer &streamer)
{
    TDataItemList::WriteData(streamer);
    streamer.WriteInteger(FDefaultSessionId);
}

void TPerson::DisplayData()
{
    TDataItemList::DisplayData();
    AddDisplayInteger(QStringLiteral("Default session"), FDefaultSessionId);
}

// --- TSession -----------------------------------------------------------------------

TSession::TSession()
{
    // Unsorted, so protocols keep the order in which they were added.
    SetSorted(false);
    SetDataCaption(QStringLiteral("Session data"));
    SetScoringCaption(QStringLiteral("Session scoring"));
}

qint32 TSession::Id() const
{
    return ItemId(*this);
}

TPerson *TSession::OwnerPerson() const
{
    return dynamic_cast<TPerson *>(Owner());
}

TProtocol *TSession::AddProtocol(TProtocol *protocol)
{
    // Each protocol gets a random id. The first one added becomes current, except in a companion
    // revision.
    AddSubItem(NewRandomId(this), protocol);
    if (ProtocolCount() == 1 && !IsCompanionRevision())
        GotoSubItem(0);
    return protocol;
}

TProtocol *TSession::FindProtocol(qint32 protocolId) const
{
    return ItemAs<TProtocol>(FindItem(protocolId));
}

TProtocol *TSession::GetProtocol(int index) const
{
    return ItemAs<TProtocol>(GetItem(index));
}

bool TSession::FindProtocolByClass(const TCustomItemList &ofClass, qint32 &protocolId)
{
    // Moves the session's own cursor. It is left on the found protocol, or past the end when
    // nothing matches, in which case protocolId is set to 0.
    for (FirstSubItem(); !IsLastSubItem(); NextSubItem()) {
        TCustomItemList *protocol = CurrentSubItem();
        if (ofClass.AcceptsClassOf(protocol)) {
            protocolId = protocol->KeyAsInteger();
            return true;
        }
    }
    protocolId = 0;
    return false;
}

QString TSession::DisplayItemText() const
{
    return Format(QStringLiteral("SESSION (ID: %d)"), {Id()});
}

// --- TProtocol ----------------------------------------------------------------------

TProtocol::TProtocol()
{
    SetSorted(false);
    SetDataCaption(QStringLiteral("Protocol data"));
    SetScoringCaption(QStringLiteral("Protocol scoring"));
}

qint32 TProtocol::Id() const
{
    return ItemId(*this);
}

TSession *TProtocol::OwnerSession() const
{
    return dynamic_cast<TSession *>(Owner());
}

void TProtocol::Parse(TScoringParser &parser)
{
    parser.ParseScorable(this, sscProtocol, GlobalDefsTranslate(QStringLiteral("Protocol")));
    // The wrapper handler runs after the protocol itself is parsed, and is skipped in a companion
    // revision.
    if (OnWrapperParse && !IsCompanionRevision())
        OnWrapperParse(this, &parser);
}

QString TProtocol::DisplayItemText() const
{
    return Format(QStringLiteral("PROTOCOL (Generic view, ID: %d) "), {Id()});
}
