#pragma once

#include "core/itemlists/ItemPool.h"
#include "core/itemlists/ViewFormat.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Variant.h"

#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TItemStreamer;
class TCustomItemList;

// What AddSubItem does with a key that is already there. The key list itself never
// files a key twice in a sorted list; only dupReplace has its own behaviour.
enum TItemDuplicates : quint8 { dupIgnore, dupAccept, dupError, dupReplace };

// What DisplayItemText shows; stored as a byte bit set (bit 0 dtoKey, bit 1 dtoValue,
// bit 2 dtoSystemPrefix).
enum TDisplayTextOption : quint8 { dtoKey = 0x01, dtoValue = 0x02, dtoSystemPrefix = 0x04 };
Q_DECLARE_FLAGS(TDisplayTextOptions, TDisplayTextOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TDisplayTextOptions)

using TItemNotifyEvent = std::function<void(TCustomItemList *sender)>;

// The texts of the item lists (base text level).
QString ItemListsTranslate(const QString &key);

// A sub-item of a list under its key.
struct TItemListEntry
{
    QString Key;
    TObject *Object = nullptr;
    TCustomItemList *Item = nullptr; // Object as an item list, when it is one
    bool Owned = false; // freed by the list whatever OwnsSubItems says
};

// The lines of a text split at CR LF, CR or LF; a closing line break starts no line.
QStringList SplitAtLineBreaks(const QString &text);
// The line break with which the item lists join lines.
inline const QString ItemLineBreak = QStringLiteral("\r\n");

// Registers the stored classes of the item lists by name (TCustomItemList, TItemList,
// TControlItem, TControlList, TTreeList, TStringStack, TIntegerStack). Each program
// calls it at the start of main.
void RegisterItemListClasses();

// Put in the public section of every class derived from TCustomItemList (stored or
// not): its name, its default instance (the no-argument constructor stands for
// CreateDefault) and the test "is an item of this class or derived from it".
#define ZER_ITEM_CLASS(Name)                                                          \
    ZER_CLASS_NAME(Name)                                                              \
    TCustomItemList *CreateDefault() const override { return new Name(); }             \
    bool AcceptsClassOf(const TCustomItemList *item) const override                    \
    {                                                                                 \
        return dynamic_cast<const Name *>(item) != nullptr;                           \
    }

// One node of the keyed item tree: a variant value, flags, an owner and an ordered
// list of sub-items, each filed under a key text. Every stored object of the suite is
// one of these.
//
// Ownership: with OwnsSubItems the list deletes its sub-items when they are deleted,
// replaced or cleared, and when the list is destroyed. The items that the list makes
// itself (read, copied, AddNew) are its own whatever the flag says. A list that owned
// its sub-items goes on owning them, and those it gets later, when a file or a copy
// turns the flag off: the flag is then only kept to be written back, so that no file
// can make what the program adds to a list leak. Extract, ExtractAt and the stacks'
// Pop hand an item back to the caller, who then owns it.
//
// Keys compare ordinally on their text (on the case-folded text when CaseSensitive is
// off); sorted order, binary search and equality all use that one comparison.
class TCustomItemList : public TPersistent
{
public:
    static QString StaticClassName() { return QStringLiteral("TCustomItemList"); }
    QString ClassName() const override { return StaticClassName(); }

    static constexpr int IntegerKeyWidth = 10;

    TCustomItemList() = default; // CreateDefault: Create(empty, true)
    TCustomItemList(const Variant &value, bool ownsSubItems); // Create
    ~TCustomItemList() override;
    TCustomItemList(const TCustomItemList &) = delete;
    TCustomItemList &operator=(const TCustomItemList &) = delete;

    // The nodes of every class of items come from the item pool.
    static void *operator new(std::size_t size) { return ItemPool::Allocate(size); }
    static void operator delete(void *block, std::size_t size) noexcept { ItemPool::Release(block, size); }

    // A new item of this object's class made the CreateDefault way; the caller owns it.
    virtual TCustomItemList *CreateDefault() const { return new TCustomItemList(); }
    // The item is of this object's class or derived from it.
    virtual bool AcceptsClassOf(const TCustomItemList *item) const;
    // A new item of the class of `ofClass`, filled from its record in the stream.
    static TCustomItemList *CreateFromStream(const TCustomItemList &ofClass, TItemStreamer &streamer);

    // --- the key list ---------------------------------------------------------------
    int Count() const { return int(FEntries.size()); }
    // The entries the list has room for before it grows.
    int Capacity() const { return int(FEntries.capacity()); }
    QString Strings(int index) const; // the key as stored; EListError out of range
    TObject *Objects(int index) const;
    int IndexOf(const QString &text) const; // the text as stored (no key formatting)
    int IndexOfObject(const TObject *object) const;
    virtual int Add(const QString &text);                     // AddNew(text, empty); 0
    virtual int AddObject(const QString &text, TObject *object); // files the object; 0
    virtual void AddStrings(const QStringList &list);
    virtual void Append(const QString &text);
    virtual void Clear();
    virtual void Delete(int index);
    virtual void Exchange(int index1, int index2);
    virtual bool Find(const QString &text, int &index) const;
    virtual int IndexOfName(const QString &name) const; // always raises
    virtual void Insert(int index, const QString &text);
    virtual void InsertObject(int index, const QString &text, TObject *object);
    virtual void BeginUpdate();
    virtual void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }
    // Raised on every change of the key list (held back between BeginUpdate and
    // EndUpdate) and on a change of Value.
    TItemNotifyEvent OnChange;

    // --- flags ----------------------------------------------------------------------
    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool value);
    bool OwnsSubItems() const { return FOwnsSubItems; }
    void SetOwnsSubItems(bool value)
    {
        FOwnsSubItems = value;
        FKeepsOwning = false;
    }
    bool IntegerSorted() const { return FIntegerSorted; }
    void SetIntegerSorted(bool value); // also sets Sorted to the same value
    TItemDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TItemDuplicates value) { FDuplicates = value; }
    bool Persistent() const { return FPersistent; }
    void SetPersistent(bool value) { FPersistent = value; }
    bool DisplayEmpty() const { return FDisplayEmpty; }
    void SetDisplayEmpty(bool value) { FDisplayEmpty = value; }
    bool IgnoreSubItems() const { return FIgnoreSubItems; }
    void SetIgnoreSubItems(bool value) { FIgnoreSubItems = value; }
    TDisplayTextOptions DisplayTextOptions() const { return FDisplayTextOptions; }
    void SetDisplayTextOptions(TDisplayTextOptions value) { FDisplayTextOptions = value; }

    // --- values ---------------------------------------------------------------------
    virtual Variant Value() const;
    virtual void SetValue(const Variant &value);
    virtual QString AsString() const;
    int AsInteger() const;
    bool AsBoolean() const;
    QStringList AsStrings() const; // the value's text split at line breaks
    QString Name() const { return AsString(); }
    void SetName(const QString &text); // stores the text directly: no flag, no notification
    virtual QString DisplayItemText() const;
    virtual QString GetDisplayText(TViewFormat viewFormat) const;

    // --- sub-items by key (a key is a variant used as text) -------------------------
    TCustomItemList *AddSubItem(const Variant &key, TCustomItemList *item);
    TCustomItemList *AddNew(const Variant &key, const Variant &value);
    TCustomItemList *AddKey(const Variant &key) { return AddNew(key, Variant()); }
    TCustomItemList *AddKeyValue(const Variant &key, const Variant &value) { return AddNew(key, value); }
    TCustomItemList *AddItem(const Variant &key, TCustomItemList *item) { return AddSubItem(key, item); }
    // AddSubItem for a key that the list does not hold, as a caller that keeps its own
    // index of the keys knows: an unsorted list files the item at its end unsearched.
    TCustomItemList *AddNewSubItem(const QString &key, TCustomItemList *item);
    void AddKeyObject(const Variant &key, TObject *object);
    TCustomItemList *FindItem(const Variant &key) const;
    TCustomItemList *GetItemByKey(const Variant &key) const;
    virtual bool HasKey(const Variant &key) const;
    void DeleteKey(const Variant &key);
    void ReplaceKey(const Variant &key, TObject *object);
    void ReplaceObject(const QString &text, TObject *object);
    QString FormatKey(const Variant &key) const;
    QString UnformatKey(const QString &key) const;

    // --- sub-items by position ------------------------------------------------------
    TCustomItemList *GetItem(int index) const { return DoGetPos(index); }
    TCustomItemList *DoGetPos(int index) const;
    void DeleteIndex(int index) { DeleteAt(index); }
    void DeleteAt(int index);
    TCustomItemList *Extract(int index); // the caller owns the item; its Owner is cleared
    TCustomItemList *ExtractAt(int index) { return Extract(index); }
    virtual int IndexOfValue(const Variant &value) const;
    virtual bool HasValue(const Variant &value) const;
    virtual bool HasItem(const TObject *object) const;
    int Position() const;
    Variant Key() const;
    QString KeyAsString() const;
    int KeyAsInteger() const;
    virtual void MoveBy(int delta);
    void MoveItemBy(TCustomItemList *item, int delta) { item->MoveBy(delta); }
    void MoveDown(TCustomItemList *item) { item->MoveBy(1); }
    void MoveUp(TCustomItemList *item) { item->MoveBy(-1); }
    bool HasSubItems() const { return !FEntries.empty(); }
    bool IsRoot() const { return FOwner == nullptr; }
    TCustomItemList *Root();
    const TCustomItemList *Root() const;
    TCustomItemList *Owner() const { return FOwner; }

    // --- cursor ---------------------------------------------------------------------
    void FirstSubItem();
    void NextSubItem();
    bool GotoSubItem(int index);
    TCustomItemList *CurrentSubItem() const;
    int CurrentSubItemNo() const { return FCurrentSubItemNo; }
    bool CurrentInitialized() const { return FCurrentSubItemNo >= 0; }
    bool IsFirstSubItem() const { return FIsFirstSubItem; }
    bool IsLastSubItem() const { return FIsLastSubItem; }

    // --- tree state -----------------------------------------------------------------
    bool Modified() const; // the root's flag; false on any other item
    void SetModified(bool value)
    {
        // A root (every item while it is read) needs no walk.
        if (FOwner)
            SetRootModified(value);
        else if (FModified != value)
            ModifiedChanged(this, value);
    }
    // Raised on the root when its flag changes; the sender is the item where it changed.
    TItemNotifyEvent OnModifiedChanged;

    // --- copy, display and files ----------------------------------------------------
    void Assign(const TPersistent *source) override;
    // The tree is given up to the next assignment from it, which then moves its
    // sub-items where a copy would make new ones (a tree read only to be assigned into
    // its target is built once). A moved item keeps its display flags; those of a tree
    // read for its target are its classes', as a copy's would be (see
    // TItemStreamer::ReadsForTarget).
    void GiveUpSubItems() { FGivesUpSubItems = true; }
    void AssignTo(TPersistent *dest) const override;
    void AssignProperties(const TCustomItemList *source);
    // Assign for lists whose keys are names: the properties, then each source entry
    // assigned onto this list's entry of the same key, which keeps its own flags; a key
    // that this list does not hold yet gets a new entry. Other entries stay.
    void AssignByKey(const TCustomItemList *source);
    virtual QStringList GetDisplayLines();
    // Lines of the dump under construction, for DisplayData and DisplayTrailer.
    static void AddDisplayLine(const QString &text, bool skipEmpty = false);
    static void AddDisplayValue(const QString &caption, const QString &text, bool skipEmpty = false);
    static void AddDisplayInteger(const QString &caption, int number, bool skipEmpty = false);
    static void AddDisplayFormat(const QString &format, const QList<Variant> &args, bool skipEmpty = false);
    // Dumps an item (its line, data, sub-items and trailer) one level deeper.
    static void DumpItem(TCustomItemList *item);
    virtual void ReadFromStream(TItemStreamer &streamer);
    virtual void WriteToStream(TItemStreamer &streamer);
    // Reads the file into this item. A file that cannot be read leaves the item as the
    // container's Load does and gives false, with the error's text in errorMessage.
    virtual bool LoadFromFile(const QString &fileName, QString *errorMessage = nullptr);
    // Writes the tree to the file; the old file stays intact when the save fails.
    virtual void SaveToFile(const QString &fileName);

    // The key list's change notification (held back during an update).
    void Changed()
    {
        if (FUpdateCount == 0 && OnChange)
            OnChange(this);
    }

protected:
    // Hooks of the subclasses (empty here).
    virtual void AfterClear() {}
    virtual void AssignData(const TCustomItemList *source) { Q_UNUSED(source) }
    virtual void ReadData(TItemStreamer &streamer) { Q_UNUSED(streamer) }
    virtual void WriteData(TItemStreamer &streamer) { Q_UNUSED(streamer) }
    virtual void DisplayData() {}
    virtual void DisplayTrailer() {}
    virtual void SubItemAssigned(TCustomItemList *item) { Q_UNUSED(item) }
    virtual void SubItemRead(TCustomItemList *item) { Q_UNUSED(item) }
    virtual void SubItemWritten(TCustomItemList *item) { Q_UNUSED(item) }

    void CheckIndex(int index) const;
    // Files the item under the key as AddSubItem does; false when the sorted key list
    // already holds the key and the item was not taken in.
    bool FileSubItem(const Variant &key, TCustomItemList *item, bool made = false);
    // The same under a key text as the list stores it (already formatted). An item
    // `made` by the list itself (read or copied) is freed by it in any case.
    bool FileUnderStoredKey(QString text, TCustomItemList *item, bool made = false);
    // Frees the owned sub-items and empties the key list (no value change, no hook).
    void ClearItems();

    mutable Variant FValue;

private:
    using TEntry = TItemListEntry;

    // A plain vector: a load files thousands of entries at the end of lists sized
    // beforehand, which it does in place, where QList's append is a call of its own.
    std::vector<TEntry> FEntries;
    TCustomItemList *FOwner = nullptr;
    int FCurrentSubItemNo = -1;
    int FUpdateCount = 0;
    TDisplayTextOptions FDisplayTextOptions = TDisplayTextOptions(dtoKey | dtoValue);
    TItemDuplicates FDuplicates = dupReplace;
    bool FSorted = true;
    bool FCaseSensitive = true;
    bool FOwnsSubItems = true;
    bool FKeepsOwning = false; // owns whatever FOwnsSubItems, which a file or copy set
    bool FGivesUpSubItems = false;
    bool FIntegerSorted = false;
    bool FPersistent = false;
    bool FDisplayEmpty = true;
    bool FIgnoreSubItems = false;
    bool FModified = false;
    bool FIsFirstSubItem = false;
    bool FIsLastSubItem = false;

    static TEntry MakeEntry(QString key, TObject *object, bool owned = false);
    static TEntry MakeEntry(QString key, TCustomItemList *item, bool owned = false);
    int CompareKeys(const QString &a, const QString &b) const;
    int SortedPosition(const QString &key, bool &found) const;
    void SortEntries();
    // Puts the entry at its place; false when a sorted list already holds the key.
    bool InsertEntry(const QString &key, TObject *object);
    bool BelongsAtEnd(const QString &key) const;
    // Files the item at the end of the key list, as AddSubItem does there.
    void AppendEntry(QString key, TCustomItemList *item, bool made = false);
    // FileUnderStoredKey for an item the list read.
    bool FileReadSubItem(QString key, TCustomItemList *item);
    void PutObject(int index, TObject *object, bool made = false);
    TEntry RemoveEntry(int index);
    void AfterRemoval();
    void FreeEntry(const TEntry &entry) const;
    // The flag as a file or a copy gives it; a list that owned its sub-items keeps owning.
    void TakeOwnsSubItems(bool value)
    {
        FKeepsOwning = FKeepsOwning || FOwnsSubItems;
        FOwnsSubItems = value;
    }
    // Takes the sub-item out of this given-up list for an assignment (see GiveUpSubItems).
    TCustomItemList *GiveSubItem(int index);
    bool CanMoveBy(int step) const;
    void CheckInsertion(int index) const;
    void ValueChanged();
    void SetRootModified(bool value);
    // Sets this root's flag, changed on `item`, and tells the root's watchers.
    void ModifiedChanged(TCustomItemList *item, bool value)
    {
        FModified = value;
        if (OnModifiedChanged)
            OnModifiedChanged(item);
    }
};

// Publishes every property of TCustomItemList; the class of most lists of the suite.
class TItemList : public TCustomItemList
{
public:
    ZER_ITEM_CLASS(TItemList)
    TItemList() = default;
    TItemList(const Variant &value, bool ownsSubItems) : TCustomItemList(value, ownsSubItems) {}
};
