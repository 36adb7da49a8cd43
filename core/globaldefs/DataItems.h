#pragma once

#include "core/itemlists/ItemLists.h"

#include <QString>

#include <functional>

class TPerson;
class TProtocol;
class TScoring;
class TScoringItem;
class TScoringParser;
class TSession;

// The prefix of a system entry of a data list ("¤", byte A4 in Windows-1252): such an
// entry cannot be deleted.
inline constexpr QChar SystemDataPrefix = QChar(0x00A4);

// An item that carries a list of named data values. No entry ever holds its default:
// writing a value equal to the default removes the entry, reading an absent entry
// yields the default. Names are case-sensitive; entries keep the order of addition.
class TDataItemList : public TItemList
{
public:
    ZER_ITEM_CLASS(TDataItemList)

    TDataItemList();
    TDataItemList(const Variant &value, bool ownsSubItems);
    ~TDataItemList() override;

    TItemList *Data() const { return FData; }
    int DataCount() const { return FData->Count(); }

    void AddData(const QString &name, const Variant &value);
    TCustomItemList *AddDataItem(const QString &name, const Variant &value);
    bool HasData(const QString &name) const { return FData->HasKey(name); }
    TCustomItemList *FindData(const QString &name) const { return FData->FindItem(name); }
    Variant GetData(const QString &name, const Variant &defaultValue = Variant()) const;
    // The default rule: the default converted to the value's type; a value equal to it
    // removes an existing entry (and adds none), any other value is stored.
    void SetData(const QString &name, const Variant &value, const Variant &defaultValue = Variant());
    // Refuses system entries with "ErrorCannotDeleteSystemData".
    void DeleteData(const QString &name);

    // The value of the name on the other item through SetData, so that an absent or
    // default value there removes the entry here.
    void CopyDataFrom(const QString &name, const TDataItemList &scoring);

    // The system entry "¤CLASSID" as text; empty when absent. The companion programs'
    // core has no class id: there it reads empty and writing it changes nothing.
    QString ClassId() const;
    void SetClassId(const QString &text);

protected:
    // The caption of the Data list in the text dump.
    void SetDataCaption(const QString &caption) { FData->SetName(caption); }

    void AssignData(const TCustomItemList *source) override;
    void ReadData(TItemStreamer &streamer) override;
    void WriteData(TItemStreamer &streamer) override;
    void DisplayData() override;

private:
    TItemList *FData;
};

// A data item that can be scored: one scoring item per scoring that covers it, keyed
// by the scoring's Id. Every item in ScoringItems has this scorable as its ScoringOf.
class TScorable : public TDataItemList
{
public:
    ZER_ITEM_CLASS(TScorable)

    TScorable();
    TScorable(const Variant &value, bool ownsSubItems);
    ~TScorable() override;

    bool IsChecked() const { return FIsChecked; }
    void SetIsChecked(bool value);

    TItemList *ScoringItems() const { return FScoringItems; }
    int ScoringItemCount() const { return FScoringItems->Count(); }

    void AddScoringItem(const TScoring *scoring, TScoringItem *item);
    void DeleteScoringItem(qint32 scoringId);
    TScoringItem *GetScoringItem(qint32 scoringId) const;
    bool HasScoringItem(qint32 scoringId) const { return FScoringItems->HasKey(scoringId); }
    // The item exists and is complete.
    bool IsScoringComplete(qint32 scoringId) const;

protected:
    void SetScoringCaption(const QString &caption) { FScoringItems->SetName(caption); }

    void AssignData(const TCustomItemList *source) override;
    void ReadData(TItemStreamer &streamer) override;
    void WriteData(TItemStreamer &streamer) override;
    void DisplayTrailer() override;

private:
    TItemList *FScoringItems;
    bool FIsChecked = false;

    void BindScoringItems();
};

// An event that may change the Id it is given.
using TSelectIdEvent = std::function<void(qint32 &aId)>;

// The person of a file; its sub-items are the sessions, keyed by random Ids and kept
// in the order of the key texts.
class TPerson : public TDataItemList
{
public:
    ZER_ITEM_CLASS(TPerson)

    TPerson();

    qint32 DefaultSessionId() const { return FDefaultSessionId; }
    TSession *DefaultSession() const;
    TSession *CurrentSession() const;
    int SessionCount() const { return Count(); }

    // Keys the session by a new random Id; the first session becomes current and default.
    TSession *AddSession(TSession *session);
    // When the default goes, SelectDefaultSession picks another (or 0 when none is
    // left); when no session is left, OnNoSessions.
    void DeleteSession(qint32 sessionId);
    // The first session, or the one the OnSelectDefaultSession handler names; a handler
    // that fails or names no session leaves the first one, silently.
    virtual void SelectDefaultSession();
    // Raises "ErrorSessionNotFound" for an Id that is no session's.
    void SetDefaultSession(qint32 sessionId);
    void AssignDefaultSession(const TSession *session);
    bool GotoDefaultSession();
    TSession *FindSession(qint32 sessionId) const;
    TSession *GetSession(int index) const;
    // One line per session: its data value "Name", or its Id; joined with CR LF.
    QString GetSessionNames() const;

    TItemNotifyEvent OnNoSessions; // sender: the person
    TSelectIdEvent OnSelectDefaultSession;

protected:
    void AfterClear() override { FDefaultSessionId = 0; }
    void AssignData(const TCustomItemList *source) override;
    void ReadData(TItemStreamer &streamer) override;
    void WriteData(TItemStreamer &streamer) override;
    void DisplayData() override;

private:
    qint32 FDefaultSessionId = 0;
};

// A session; its sub-items are the protocols, keyed by random Ids, in creation order.
class TSession : public TScorable
{
public:
    ZER_ITEM_CLASS(TSession)

    TSession();

    qint32 Id() const; // the key; 0 while the session is in no person
    TPerson *OwnerPerson() const;
    int ProtocolCount() const { return Count(); }

    // Keys the protocol by a new random Id; in the main program the first protocol
    // becomes current, in the companion programs the caller moves to it.
    TProtocol *AddProtocol(TProtocol *protocol);
    TProtocol *FindProtocol(qint32 protocolId) const;
    TProtocol *GetProtocol(int index) const;
    // Walks the protocols from the first with the cursor; at the first one of the
    // class of `ofClass` (or derived from it) stops with true and its Id, else false
    // and 0. The cursor stays where the walk stopped.
    bool FindProtocolByClass(const TCustomItemList &ofClass, qint32 &protocolId);

    QString DisplayItemText() const override; // "SESSION (ID: %d)"
};

using TParseProtocolEvent = std::function<void(TProtocol *aProtocol, TScoringParser *aParser)>;

// A protocol of a session; the Rorschach protocol derives from it.
class TProtocol : public TScorable
{
public:
    ZER_ITEM_CLASS(TProtocol)

    TProtocol();

    qint32 Id() const; // the key; 0 while the protocol is in no session
    TSession *OwnerSession() const;

    // Offers the protocol to the parser (domain sscProtocol, caption "Protocol"), then,
    // in the main program, calls OnWrapperParse (the companion programs' protocol has
    // no such event). Derived protocols offer their parts as well.
    virtual void Parse(TScoringParser &parser);

    QString DisplayItemText() const override; // "PROTOCOL (Generic view, ID: %d) "

    TParseProtocolEvent OnWrapperParse;
};

// The item as the class that its place requires; EInvalidCast otherwise.
template <class T>
T *ItemAs(TCustomItemList *item)
{
    auto *typed = dynamic_cast<T *>(item);
    if (item && !typed)
        throw EInvalidCast(InvalidCastText());
    return typed;
}
