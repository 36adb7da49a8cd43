/*
 * Implements TCustomItemList, a tree node that carries a Variant value and a keyed list of
 * sub-items, along with display formatting and binary streaming. Each node keeps its entries in a
 * vector of key, object, item pointer and owned flag. Sorted lists keep that vector ordered by
 * CompareKeys and find keys by binary search, unsorted lists scan it, and FDuplicates decides
 * whether a repeated key replaces the filed item or is not filed. FreeEntry deletes objects
 * according to FOwnsSubItems, FKeepsOwning or an entry's own flag, and the modified state lives on
 * the root. GetDisplayLines dumps a tree into indented text through a file-level display state,
 * and WriteToStream and ReadFromStream store flags, value and entries in the same order.
 */
#include "core/itemlists/ItemLists.h"

#include "core/itemlists/ItemStreams.h"
#include "core/itemlists/TextLines.h"
#include "core/support/ErrorRaising.h"
#include "core/support/Translate.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

// Translates the item lists' message keys at the base text level.
QString ItemListsTranslate(const QString &key)
{
    return Translate(TTextLevel::Base, key);
}

namespace {

const QChar SystemKeyPrefix(0x00A4); // "¤" that starts the keys of system entries

// The fewest bytes a stored entry takes: its key's length, its item's class index, and
// the item's record without data of its class: the flags, the smallest value (a type
// and an empty text), the reserved bytes and the count of its own entries.
constexpr qint64 StoredEntryMinimum = 4 + 4 + 8 + 2 + 4 + TItemStreamer::ReservedSize + 4;

// The dump under construction: GetDisplayLines sets it up for the time of one dump.
struct TDisplayState
{
    // Receives every AddDisplayLine call; it is null outside a dump, which makes AddDisplayLine
    // raise.
    QStringList *Lines = nullptr;
    // Indent depth; AddDisplayLine pads 5 * Level + 5 spaces, so level -1 gives none, level 0
    // gives five and level 1 gives ten.
    int Level = 0;
};
TDisplayState DisplayState;

class TDisplayScope
{
public:
    // Saves the current state, so a dump started during another dump gives the outer one back when
    // the scope ends.
    explicit TDisplayScope(QStringList &lines) : FSaved(DisplayState)
    {
        DisplayState.Lines = &lines;
        // Starts at -1 so that the root's own line is unindented; GetDisplayLines raises the level
        // to 0 before the sub-items.
        DisplayState.Level = -1;
    }
    ~TDisplayScope() { DisplayState = FSaved; }

private:
    TDisplayState FSaved;
};

bool HasNonBlank(const QString &text)
{
    // Only spaces count as blank, so an empty text or a text of spaces gets no display line.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c != ' '; });
}

// Digits and + , - . E e only, and not one of those signs alone.
bool IsNumericText(const QString &text)
{
    static const QStringList loneSigns = {"-", "+", ".", "e", "E"};
    // A lone sign or separator would pass the character test below, yet it is not a number.
    if (loneSigns.contains(text))
        return false;
    // Each character must be a digit or one of + , - . E e; the empty text has no characters and
    // so passes.
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= '0' && c <= '9') || QStringLiteral("+,-.Ee").contains(c);
    });
}

// Numbers are rounded half away from zero, for negative values as well.
QString FormatNumber(const Variant &value, const TNumberView &view)
{
    // Scales by the view's factor before rounding; e.g. vfPercent1 turns 0.1234 into 12.34, which
    // is shown with one decimal as "12.3".
    const QString number = FormatFixed(value.ToDouble() * view.Factor, view.Decimals, true);
    // Pads on the left to the view's width, then adds the suffix; e.g. vfPercentSign0 turns 0.5
    // into "50%".
    return number.rightJustified(view.Width) + view.Suffix;
}

QString FormatViewed(const Variant &value, TViewFormat format, const TCustomItemList &item)
{
    const QString plain = VarToStr(value);
    const bool numeric = IsNumericText(plain);
    TNumberView view;
    // The number views apply only to numeric text; any other value is shown unchanged.
    if (NumberViewOf(format, view))
        return numeric ? FormatNumber(value, view) : plain;
    switch (format) {
    case vfInteger:
        return numeric ? QString::number(value.ToInt()) : plain;
    case vfLogical:
        return ItemListsTranslate(value.ToBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    case vfConfirm:
        return ItemListsTranslate(value.ToBool() ? QStringLiteral("Yes") : QStringLiteral("No"));
    case vfDate:
        // The integer part of a date-time number is the day, so truncating drops the time of day.
        return numeric ? DateTimeToStr(std::trunc(value.ToDouble())) : plain;
    case vfTime: {
        if (!numeric)
            return plain;
        const double number = value.ToDouble();
        // The fractional part is the time of day; e.g. 45000.75 gives 0.75, six in the evening.
        return DateTimeToStr(number - std::trunc(number));
    }
    case vfCurrency:
        // Currency values are shown as an empty text.
        return QString();
    case vfText:
        // The text and list formats use the item's AsString and AsStrings rather than the raw
        // value.
        return item.AsString();
    case vfList:
        return item.AsStrings().join(ItemLineBreak);
    default:
        return plain;
    }
}

} // namespace

// The widths that the float and seconds formats take from the rounded value's integer
// part never exceed the formatted text, so only the percent formats pad.
bool NumberViewOf(TViewFormat format, TNumberView &view)
{
    // The seconds suffix is translated at each call and gets a leading space.
    const auto seconds = [] { return ' ' + ItemListsTranslate(QStringLiteral("Sec")); };
    switch (format) {
    case vfFloat1: case vfFrac1: view = {1, 1, 1, {}}; return true;
    case vfFloat2: case vfFrac2: view = {2, 1, 1, {}}; return true;
    case vfFloat3: case vfFrac3: view = {3, 1, 1, {}}; return true;
    case vfPercent0: view = {0, 0, 100, {}}; return true;
    case vfPercent1: view = {1, 2, 100, {}}; return true;
    case vfPercent2: view = {2, 2, 100, {}}; return true;
    case vfPercentSign0: view = {0, 2, 100, QStringLiteral("%")}; return true;
    case vfPercentSign1: view = {1, 2, 100, QStringLiteral("%")}; return true;
    case vfPercentSign2: view = {2, 0, 100, QStringLiteral("%")}; return true;
    case vfSeconds0: view = {0, 1, 1, seconds()}; return true;
    case vfSeconds1: view = {1, 1, 1, seconds()}; return true;
    case vfSeconds2: view = {2, 1, 1, seconds()}; return true;
    default: return false;
    }
}

// --- construction -------------------------------------------------------------------

// The item pool's blocks have the heap's alignment.
static_assert(alignof(TCustomItemList) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

TCustomItemList::TCustomItemList(const Variant &value, bool ownsSubItems)
    : FOwnsSubItems(ownsSubItems)
{
    // The constructor cannot reach a subclass's value write; subclasses that keep
    // their value otherwise set it in their own constructors.
    TCustomItemList::SetValue(value);
}

TCustomItemList::~TCustomItemList()
{
    // Frees the owned sub-items through ClearItems when the node is destroyed.
    ClearItems();
}

bool TCustomItemList::AcceptsClassOf(const TCustomItemList *item) const
{
    // The base class accepts any item; AssignTo checks this before copying into a target.
    return item != nullptr;
}

TCustomItemList *TCustomItemList::CreateFromStream(const TCustomItemList &ofClass, TItemStreamer &streamer)
{
    // The new item is held by a unique_ptr, so an exception raised while reading frees it.
    std::unique_ptr<TCustomItemList> item(ofClass.CreateDefault());
    item->ReadFromStream(streamer);
    return item.release();
}

// --- key list -----------------------------------------------------------------------

inline TCustomItemList::TEntry TCustomItemList::MakeEntry(QString key, TObject *object, bool owned)
{
    // This form keeps a typed item pointer only when the object is a TCustomItemList; otherwise
    // Item is null.
    return TEntry{std::move(key), object, dynamic_cast<TCustomItemList *>(object), owned};
}

inline TCustomItemList::TEntry TCustomItemList::MakeEntry(QString key, TCustomItemList *item, bool owned)
{
    return TEntry{std::move(key), item, item, owned};
}

// Ordinal comparison of the texts, on the case-folded texts when CaseSensitive is off.
// The case-sensitive comparison is QString's (code unit by code unit) done in place,
// skipping four equal characters at a time: keys are short and often share a start.
inline int TCustomItemList::CompareKeys(const QString &a, const QString &b) const
{
    // Case-insensitive mode delegates to QString; sorting and lookups must use the same setting,
    // which is why changing it resorts the list.
    if (!FCaseSensitive)
        return QString::compare(a, b, Qt::CaseInsensitive);
    const qsizetype common = std::min(a.size(), b.size());
    const auto *left = reinterpret_cast<const char16_t *>(a.constData());
    const auto *right = reinterpret_cast<const char16_t *>(b.constData());
    qsizetype i = 0;
    // Compares four UTF-16 code units (eight bytes) per step while they match; e.g. for "Window1"
    // against "Window2", one block matches and the unit loop then decides at '1' < '2'.
    while (i + 4 <= common && qFromUnaligned<quint64>(left + i) == qFromUnaligned<quint64>(right + i))
        i += 4;
    for (; i < common; ++i)
        if (left[i] != right[i])
            return left[i] < right[i] ? -1 : 1;
    // With a common prefix, the shorter key sorts first: "ab" < "abc".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int TCustomItemList::SortedPosition(const QString &key, bool &found) const
{
    // A list read from a file gets its keys in their order: a key after the last one
    // is the common case.
    if (!FEntries.empty() && CompareKeys(FEntries.back().Key, key) < 0) {
        // E.g. keys a and c with key "d" return 2 without any search.
        found = false;
        return Count();
    }
    // Finds the first key not below the given key; it counts as found only if it compares equal,
    // so keys a, c, e with key "b" give index 1, not found.
    const auto at = std::lower_bound(FEntries.begin(), FEntries.end(), key,
                                     [this](const TEntry &e, const QString &k) { return CompareKeys(e.Key, k) < 0; });
    const int index = int(at - FEntries.begin());
    found = index < Count() && CompareKeys(FEntries[index].Key, key) == 0;
    return index;
}

void TCustomItemList::SortEntries()
{
    // stable_sort keeps keys that compare equal, which a switch to case-insensitive mode can
    // produce, in their previous order.
    std::stable_sort(FEntries.begin(), FEntries.end(),
                     [this](const TEntry &a, const TEntry &b) { return CompareKeys(a.Key, b.Key) < 0; });
    Changed();
}

QString TCustomItemList::Strings(int index) const
{
    // Raises EListError for any position outside 0..Count()-1.
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FEntries[index].Key;
}

TObject *TCustomItemList::Objects(int index) const
{
    // Called only for its bounds check.
    Strings(index);
    return FEntries[index].Object;
}

int TCustomItemList::IndexOf(const QString &text) const
{
    int index = -1;
    // Sorted lists use binary search through Find; unsorted lists are scanned with the same
    // comparison.
    if (FSorted)
        return Find(text, index) ? index : -1;
    for (int i = 0; i < Count(); ++i)
        if (CompareKeys(FEntries[i].Key, text) == 0)
            return i;
    return -1;
}

int TCustomItemList::IndexOfObject(const TObject *object) const
{
    for (int i = 0; i < Count(); ++i)
        if (FEntries[i].Object == object)
            return i;
    return -1;
}

bool TCustomItemList::Find(const QString &text, int &index) const
{
    // Only sorted lists are searched; on an unsorted list the result is false and index is left
    // unchanged.
    if (!FSorted)
        return false;
    bool found = false;
    index = SortedPosition(text, found);
    return found;
}

bool TCustomItemList::InsertEntry(const QString &key, TObject *object)
{
    // Unsorted lists append; sorted lists insert in key order and refuse an existing key, whatever
    // FDuplicates says.
    int index = Count();
    if (FSorted) {
        bool found = false;
        index = SortedPosition(key, found);
        if (found)
            return false;
    }
    FEntries.insert(FEntries.begin() + index, MakeEntry(key, object));
    Changed();
    return true;
}

inline void TCustomItemList::FreeEntry(const TEntry &entry) const
{
    // An entry's object is deleted if the list owns all its sub-items, keeps owning them, or took
    // this entry as its own.
    if (FOwnsSubItems || FKeepsOwning || entry.Owned)
        delete entry.Object;
}

void TCustomItemList::PutObject(int index, TObject *object, bool made)
{
    TEntry &entry = FEntries[index];
    const TEntry old = entry;
    // The entry stays owned when the list made the new object, or when the same object is put back
    // into an owned entry; a different old object is freed only after the entry is rewritten.
    entry = MakeEntry(entry.Key, object, made || (old.Object == object && old.Owned));
    if (old.Object != object)
        FreeEntry(old);
    Changed();
}

TCustomItemList::TEntry TCustomItemList::RemoveEntry(int index)
{
    // The removed entry is returned untouched, so the caller decides whether to free it (DeleteAt)
    // or keep its object (Extract).
    TEntry entry = std::move(FEntries[index]);
    FEntries.erase(FEntries.begin() + index);
    Changed();
    return entry;
}

int TCustomItemList::Add(const QString &text)
{
    // Files a new empty item under the text through AddNew, following the list's sorting and
    // duplicates rules.
    AddNew(text, Variant());
    return 0;
}

int TCustomItemList::AddObject(const QString &text, TObject *object)
{
    // The entry is not marked as owned; a sorted list ignores a key it already has.
    InsertEntry(text, object);
    return 0;
}

void TCustomItemList::AddStrings(const QStringList &list)
{
    for (const QString &line : list)
        AddNew(line, Variant());
}

void TCustomItemList::Append(const QString &text)
{
    AddNew(text, Variant());
}

void TCustomItemList::ClearItems()
{
    if (FEntries.empty())
        return; // most items of a tree are leaves
    // The vector is detached before anything is deleted, so destructors that reach back into this
    // list see it empty.
    const std::vector<TEntry> entries = std::exchange(FEntries, {});
    for (const TEntry &entry : entries)
        FreeEntry(entry);
}

void TCustomItemList::Clear()
{
    // Changed fires only if there were entries to remove; resetting the value afterwards may
    // itself mark the tree modified and fire OnChange.
    const bool hadEntries = HasSubItems();
    ClearItems();
    if (hadEntries)
        Changed();
    SetValue(Variant());
    AfterClear();
}

void TCustomItemList::Delete(int index)
{
    DeleteAt(index);
}

void TCustomItemList::Exchange(int index1, int index2)
{
    // Ignored on a sorted list, whose positions follow the keys.
    if (FSorted)
        return;
    CheckIndex(index1);
    CheckIndex(index2);
    std::swap(FEntries[index1], FEntries[index2]);
    Changed();
    SetModified(true);
}

int TCustomItemList::IndexOfName(const QString &name) const
{
    // Raises for every name; item lists do not support name lookup.
    Q_UNUSED(name)
    RaiseError(ItemListsTranslate(QStringLiteral("ItemInheritedNotApplicable")), QStringLiteral("IndexOfName"));
}

void TCustomItemList::CheckInsertion(int index) const
{
    // Position-based insertion is refused on sorted lists, and index may equal Count() to append.
    if (FSorted)
        throw EListError(QStringLiteral("Operation not allowed on sorted list"));
    if (index < 0 || index > Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

void TCustomItemList::Insert(int index, const QString &text)
{
    CheckInsertion(index);
    // The text gets a new owned empty item, so DoGetPos finds an item at that position.
    InsertObject(index, text, new TCustomItemList(Variant(), true));
}

void TCustomItemList::InsertObject(int index, const QString &text, TObject *object)
{
    CheckInsertion(index);
    FEntries.insert(FEntries.begin() + index, MakeEntry(text, object));
    Changed();
}

void TCustomItemList::BeginUpdate()
{
    // Updates nest; only the outermost EndUpdate fires Changed.
    ++FUpdateCount;
}

void TCustomItemList::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored.
    if (FUpdateCount > 0 && --FUpdateCount == 0)
        Changed();
}

// --- flags --------------------------------------------------------------------------

void TCustomItemList::SetSorted(bool value)
{
    if (FSorted == value)
        return;
    // Turning sorting on reorders the entries at once; turning it off keeps their current order.
    FSorted = value;
    if (value)
        SortEntries();
}

void TCustomItemList::SetCaseSensitive(bool value)
{
    if (FCaseSensitive == value)
        return;
    FCaseSensitive = value;
    // A sorted list is reordered under the new comparison so that binary search stays valid.
    if (FSorted)
        SortEntries();
}

void TCustomItemList::SetIntegerSorted(bool value)
{
    if (FIntegerSorted == value)
        return;
    FIntegerSorted = value;
    // Integer sorting implies sorting and switching it off also switches sorting off; FormatKey's
    // zero padding makes text order equal numeric order.
    SetSorted(value);
}

// --- values -------------------------------------------------------------------------

Variant TCustomItemList::Value() const
{
    return FValue;
}

inline void TCustomItemList::ValueChanged()
{
    if (OnChange)
        OnChange(this);
}

void TCustomItemList::SetValue(const Variant &value)
{
    bool same = false;
    try {
        // VarSameValue may throw for values of incompatible types; those count as different, so
        // the value is replaced.
        same = VarSameValue(FValue, value);
    } catch (const EVariantError &) {
        // Values that cannot be compared (a text against a number) are different.
    }
    // An equal value changes nothing: there is no modified flag and no OnChange.
    if (same)
        return;
    FValue = value;
    SetModified(true);
    ValueChanged();
    // A null value is stored as unassigned only after OnChange ran, so handlers still see the null
    // value.
    if (FValue.IsNull())
        FValue = Variant();
}

QString TCustomItemList::AsString() const
{
    const Variant value = Value();
    // Dates with a day part are shown as dates and others as times: 0.5 gives a time, 45000.5 a
    // date.
    if (value.VarType() != varDate)
        return VarToStr(value);
    const TDateTime dateTime = value.ToDateTime();
    return std::trunc(dateTime) != 0 ? DateToStr(dateTime) : TimeToStr(dateTime);
}

int TCustomItemList::AsInteger() const
{
    return Value().ToInt();
}

bool TCustomItemList::AsBoolean() const
{
    return Value().ToBool();
}

QStringList SplitAtLineBreaks(const QString &text)
{
    // LineViewsOf finds the breaks, and the views are copied into owned strings.
    const TLineViews views = LineViewsOf(text);
    QStringList lines;
    lines.reserve(views.size());
    for (const QStringView line : views)
        lines.append(line.toString());
    return lines;
}

QStringList TCustomItemList::AsStrings() const
{
    return SplitAtLineBreaks(VarToStr(Value()));
}

void TCustomItemList::SetName(const QString &text)
{
    // Writes the value field directly, skipping the change check, the modified flag and OnChange.
    FValue = Variant(text);
}

QString TCustomItemList::DisplayItemText() const
{
    const bool showValue = FDisplayTextOptions.testFlag(dtoValue);
    // A root has no key, so it shows only its value, and only when dtoValue is set.
    if (IsRoot())
        return showValue ? AsString() : QString();
    QString text;
    if (FDisplayTextOptions.testFlag(dtoKey)) {
        text = KeyAsString();
        // The system-key prefix is hidden unless dtoSystemPrefix is set.
        if (!FDisplayTextOptions.testFlag(dtoSystemPrefix))
            text.remove(SystemKeyPrefix);
    }
    if (!showValue)
        return text;
    // Without a key text the raw value is shown, so dates are not reformatted as they are in
    // AsString.
    if (text.isEmpty())
        return VarToStr(Value());
    const QString value = AsString();
    // Key "Width" with value 5 gives "Width: 5"; an empty value leaves just "Width".
    return value.isEmpty() ? text : text + QStringLiteral(": ") + value;
}

QString TCustomItemList::GetDisplayText(TViewFormat viewFormat) const
{
    const Variant value = Value();
    // Unassigned values show nothing and null values show NULL before any format is applied.
    if (value.IsEmpty())
        return QString();
    if (value.IsNull())
        return QStringLiteral("NULL");
    try {
        return FormatViewed(value, viewFormat, *this);
    } catch (const std::exception &) {
        // If a conversion in the chosen format throws, the plain text of the value is shown
        // instead.
        return VarToStr(value);
    }
}

// --- sub-items by key ---------------------------------------------------------------

QString TCustomItemList::FormatKey(const Variant &key) const
{
    const QString text = VarToStr(key);
    // Integer-sorted lists pad keys with zeros to IntegerKeyWidth, so "9" sorts before "10".
    return FIntegerSorted ? text.rightJustified(IntegerKeyWidth, '0') : text;
}

QString TCustomItemList::UnformatKey(const QString &key) const
{
    if (!FIntegerSorted)
        return key;
    int zeros = 0;
    // Strips leading zeros but keeps at least one character, so an all-zero key becomes "0".
    while (zeros < key.size() - 1 && key.at(zeros) == '0')
        ++zeros;
    return key.mid(zeros);
}

bool TCustomItemList::FileSubItem(const Variant &key, TCustomItemList *item, bool made)
{
    return FileUnderStoredKey(FormatKey(key), item, made);
}

// A sorted list's keys read from a file come in their order, and an unsorted list that
// does not replace files every key at its end: the key mostly goes after the last one.
inline bool TCustomItemList::BelongsAtEnd(const QString &key) const
{
    // An unsorted list that replaces must search for the key first, so only unsorted lists with
    // another rule, or sorted lists whose key is above the last, can append directly.
    if (!FSorted)
        return FDuplicates != dupReplace;
    return FEntries.empty() || CompareKeys(FEntries.back().Key, key) < 0;
}

inline void TCustomItemList::AppendEntry(QString key, TCustomItemList *item, bool made)
{
    // Appends without any duplicates check; callers come here only after BelongsAtEnd or for
    // unsorted lists.
    FEntries.push_back(MakeEntry(std::move(key), item, made));
    Changed();
    SetModified(true);
    // Sets the item's owner only if it has none, so an item filed in two lists keeps its first
    // owner.
    if (item && !item->FOwner)
        item->FOwner = this;
}

inline bool TCustomItemList::FileReadSubItem(QString key, TCustomItemList *item)
{
    // Keys that cannot simply be appended go through the full search and the duplicates rule.
    if (!BelongsAtEnd(key))
        return FileUnderStoredKey(std::move(key), item, true);
    AppendEntry(std::move(key), item, true);
    return true;
}

bool TCustomItemList::FileUnderStoredKey(QString text, TCustomItemList *item, bool made)
{
    bool found = false;
    int index = Count();
    if (FSorted) {
        // Sorted lists find the slot or the match by binary search, unsorted lists with dupReplace
        // search for a match, and other unsorted lists always use the end.
        index = SortedPosition(text, found);
    } else if (FDuplicates == dupReplace) {
        const int existing = IndexOf(text);
        found = existing >= 0;
        index = found ? existing : index;
    }
    // A key is filed when it is new or the rule replaces; a found key under any other rule is
    // refused, and the caller keeps the item.
    const bool filed = !found || FDuplicates == dupReplace;
    if (found && filed) {
        PutObject(index, item, made);
    } else if (filed) {
        // Files read in are filed in their order: mostly at the end.
        if (index == Count())
            FEntries.push_back(MakeEntry(std::move(text), item, made));
        else
            FEntries.insert(FEntries.begin() + index, MakeEntry(std::move(text), item, made));
        Changed();
    }
    SetModified(true);
    if (filed && item && !item->FOwner)
        item->FOwner = this;
    return filed;
}

TCustomItemList *TCustomItemList::AddSubItem(const Variant &key, TCustomItemList *item)
{
    FileSubItem(key, item);
    return item;
}

TCustomItemList *TCustomItemList::AddNewSubItem(const QString &key, TCustomItemList *item)
{
    if (FSorted)
        return AddSubItem(key, item);
    // Unsorted lists append without a duplicates check, padding the key when integer sorting is
    // set.
    AppendEntry(FIntegerSorted ? FormatKey(key) : key, item);
    return item;
}

// An existing key of a sorted list that is not replaced gives the item filed there:
// a new item that the list did not take in would lose every change made to it.
TCustomItemList *TCustomItemList::AddNew(const Variant &key, const Variant &value)
{
    auto *item = new TCustomItemList(value, true);
    if (FileSubItem(key, item, true))
        return item;
    delete item;
    return FindItem(key);
}

void TCustomItemList::AddKeyObject(const Variant &key, TObject *object)
{
    const QString text = FormatKey(key);
    // With dupReplace, the old entry is removed and freed first, so in an unsorted list the new
    // object goes at the end rather than at the old position.
    if (FDuplicates == dupReplace) {
        const int index = IndexOf(text);
        if (index >= 0)
            FreeEntry(RemoveEntry(index));
    }
    InsertEntry(text, object);
}

TCustomItemList *TCustomItemList::FindItem(const Variant &key) const
{
    const int index = IndexOf(FormatKey(key));
    // Returns null for a missing key, or for an entry whose object is not an item.
    return index < 0 ? nullptr : FEntries[index].Item;
}

TCustomItemList *TCustomItemList::GetItemByKey(const Variant &key) const
{
    return GetItem(IndexOf(FormatKey(key)));
}

bool TCustomItemList::HasKey(const Variant &key) const
{
    return IndexOf(FormatKey(key)) >= 0;
}

void TCustomItemList::DeleteKey(const Variant &key)
{
    DeleteAt(IndexOf(FormatKey(key)));
}

void TCustomItemList::ReplaceKey(const Variant &key, TObject *object)
{
    ReplaceObject(FormatKey(key), object);
}

void TCustomItemList::ReplaceObject(const QString &text, TObject *object)
{
    const int index = IndexOf(text);
    // A missing key raises through CheckIndex's out-of-bounds error.
    CheckIndex(index);
    PutObject(index, object);
    SetModified(true);
}

// --- sub-items by position ----------------------------------------------------------

void TCustomItemList::CheckIndex(int index) const
{
    if (index < 0 || index >= Count())
        RaiseErrorFmt(ItemListsTranslate(QStringLiteral("ItemListOutOfBounds")), {index});
}

TCustomItemList *TCustomItemList::DoGetPos(int index) const
{
    CheckIndex(index);
    TCustomItemList *item = FEntries[index].Item;
    // Entries that hold a non-item object, or whose item was handed over by GiveSubItem, raise
    // here.
    if (!item)
        RaiseErrorFmt(ItemListsTranslate(QStringLiteral("ItemNoObjectForPos")), {index}, QStringLiteral("DoGetPos"));
    return item;
}

void TCustomItemList::AfterRemoval()
{
    // An emptied list resets the cursor to its not-started state; otherwise a cursor that was on
    // the removed last entry moves back to the new last one.
    if (!HasSubItems()) {
        FCurrentSubItemNo = -1;
        FIsFirstSubItem = true;
        FIsLastSubItem = true;
    } else if (FCurrentSubItemNo == Count()) {
        FCurrentSubItemNo = Count() - 1;
    }
}

void TCustomItemList::DeleteAt(int index)
{
    CheckIndex(index);
    // The entry is freed by the ownership rules, then the cursor is kept in range.
    FreeEntry(RemoveEntry(index));
    SetModified(true);
    AfterRemoval();
}

TCustomItemList *TCustomItemList::Extract(int index)
{
    TCustomItemList *item = DoGetPos(index);
    RemoveEntry(index);
    // The caller now holds the item, which no longer points back to this list as its owner.
    if (item->FOwner == this)
        item->FOwner = nullptr;
    SetModified(true);
    AfterRemoval();
    return item;
}

int TCustomItemList::IndexOfValue(const Variant &value) const
{
    for (int i = 0; i < Count(); ++i) {
        const TCustomItemList *item = FEntries[i].Item;
        // Compares with Variant's == operator rather than VarSameValue, and skips entries without
        // an item.
        if (item && item->Value() == value)
            return i;
    }
    return -1;
}

bool TCustomItemList::HasValue(const Variant &value) const
{
    return IndexOfValue(value) >= 0;
}

bool TCustomItemList::HasItem(const TObject *object) const
{
    return IndexOfObject(object) >= 0;
}

int TCustomItemList::Position() const
{
    if (IsRoot())
        RaiseErrorFmt(ItemListsTranslate(QStringLiteral("ItemItemIsRoot")), {AsString()});
    // The position comes from a linear scan of the owner's entries for this object; a root raises
    // instead.
    return FOwner->IndexOfObject(this);
}

Variant TCustomItemList::Key() const
{
    return KeyAsString();
}

QString TCustomItemList::KeyAsString() const
{
    const int position = Position();
    // The owner's stored key is unpadded, so a padded key such as "00042" reads back as "42".
    return FOwner->UnformatKey(FOwner->Strings(position));
}

int TCustomItemList::KeyAsInteger() const
{
    return Key().ToInt();
}

bool TCustomItemList::CanMoveBy(int step) const
{
    // Roots and items in sorted lists cannot move, because their position follows the key.
    if (IsRoot() || FOwner->Sorted())
        return false;
    const int position = Position();
    return step < 0 ? position >= 1 : position < FOwner->Count() - 1;
}

void TCustomItemList::MoveBy(int delta)
{
    const int step = delta < 0 ? -1 : 1;
    // Moves one step at a time and stops early at either end; e.g. MoveBy(-3) from position 1
    // moves once, to 0.
    for (int moves = std::abs(delta); moves > 0 && CanMoveBy(step); --moves) {
        const int position = Position();
        FOwner->Exchange(position, position + step);
        // The owner's cursor follows the moved item; Exchange has already marked the tree
        // modified.
        FOwner->GotoSubItem(position + step);
    }
}

TCustomItemList *TCustomItemList::Root()
{
    TCustomItemList *item = this;
    while (item->FOwner)
        item = item->FOwner;
    return item;
}

const TCustomItemList *TCustomItemList::Root() const
{
    return const_cast<TCustomItemList *>(this)->Root();
}

// --- cursor -------------------------------------------------------------------------

void TCustomItemList::FirstSubItem()
{
    const bool empty = !HasSubItems();
    // On an empty list the cursor index is left as it was, and both flags report the end.
    if (!empty)
        FCurrentSubItemNo = 0;
    FIsFirstSubItem = empty;
    FIsLastSubItem = empty;
}

void TCustomItemList::NextSubItem()
{
    // At the last entry the index stays and only the last flag is set, so a loop can test that
    // flag after each step.
    if (FCurrentSubItemNo == Count() - 1) {
        FIsLastSubItem = true;
    } else {
        ++FCurrentSubItemNo;
        FIsLastSubItem = false;
    }
    FIsFirstSubItem = false;
}

bool TCustomItemList::GotoSubItem(int index)
{
    if (!HasSubItems()) {
        FCurrentSubItemNo = -1;
        FIsFirstSubItem = true;
        FIsLastSubItem = true;
        return false;
    }
    // A non-empty list raises for a bad index, while an empty one returns false.
    CheckIndex(index);
    FCurrentSubItemNo = index;
    FIsFirstSubItem = false;
    FIsLastSubItem = false;
    return true;
}

TCustomItemList *TCustomItemList::CurrentSubItem() const
{
    if (FCurrentSubItemNo < 0) {
        // The message distinguishes an empty list from a cursor that was never set.
        const QString key = HasSubItems() ? QStringLiteral("ItemCurrentSubItemNotInitialized")
                                          : QStringLiteral("ItemNoSubItems");
        RaiseError(ItemListsTranslate(key), QStringLiteral("GetCurrentSubItem"));
    }
    return GetItem(FCurrentSubItemNo);
}

// --- tree state ---------------------------------------------------------------------

bool TCustomItemList::Modified() const
{
    // Only the root reports the modified state; every sub-item answers false.
    return IsRoot() && FModified;
}

void TCustomItemList::SetRootModified(bool value)
{
    TCustomItemList *root = Root();
    // The root handles the change and is told which item caused it.
    if (root->FModified != value)
        root->ModifiedChanged(this, value);
}

// --- copy ---------------------------------------------------------------------------

void TCustomItemList::Assign(const TPersistent *source)
{
    const auto *list = dynamic_cast<const TCustomItemList *>(source);
    if (!list) {
        TPersistent::Assign(source);
        return;
    }
    if (list == this)
        return;
    // A non-persistent source clears this list, which is then rebuilt; a persistent source keeps
    // the existing items and assigns into them by position.
    if (!list->FPersistent)
        Clear();
    AssignProperties(list);
    FEntries.reserve(size_t(qMax(Count(), list->Count())));
    // A given-up source is this assignment's alone: its sub-items can move.
    auto *givingUp = list->FGivesUpSubItems ? const_cast<TCustomItemList *>(list) : nullptr;
    for (int i = 0; i < list->Count(); ++i) {
        const TCustomItemList *sourceItem = list->GetItem(i);
        TCustomItemList *target = nullptr;
        // Positions already present are updated in place, keeping the items' identity and
        // bindings; the key at that position is not compared.
        if (FPersistent && i < Count()) {
            target = GetItem(i);
            if (givingUp)
                const_cast<TCustomItemList *>(sourceItem)->GiveUpSubItems();
        } else {
            // A given-up source hands over its own item; otherwise a default item of the source
            // item's class is created.
            std::unique_ptr<TCustomItemList> created(givingUp ? givingUp->GiveSubItem(i) : sourceItem->CreateDefault());
            // A key refused under the duplicates rule frees the created item through the
            // unique_ptr.
            if (!FileUnderStoredKey(list->FEntries[i].Key, created.get(), true))
                continue;
            target = created.release();
            if (FPersistent)
                SubItemAssigned(target);
            // A handed-over item already holds its data, so no assignment follows.
            if (givingUp)
                continue;
        }
        sourceItem->AssignTo(target);
    }
    if (givingUp)
        givingUp->ClearItems();
}

TCustomItemList *TCustomItemList::GiveSubItem(int index)
{
    TEntry &entry = FEntries[index];
    TCustomItemList *item = entry.Item;
    // The entry keeps its key but loses its object, so the item survives when this list is
    // cleared.
    entry.Object = nullptr;
    entry.Item = nullptr;
    item->FOwner = nullptr;
    return item;
}

void TCustomItemList::AssignByKey(const TCustomItemList *source)
{
    if (source == this)
        return;
    AssignProperties(source);
    for (int i = 0; i < source->Count(); ++i) {
        const TCustomItemList *sourceItem = source->GetItem(i);
        const QString &key = source->FEntries[i].Key;
        // Matches by stored key rather than by position: existing items under the source's keys
        // are assigned into, and missing keys get a new item of the source item's class.
        const int index = IndexOf(key);
        TCustomItemList *target = index >= 0 ? FEntries[index].Item : nullptr;
        if (!target) {
            std::unique_ptr<TCustomItemList> created(sourceItem->CreateDefault());
            if (!FileUnderStoredKey(key, created.get(), true))
                continue;
            target = created.release();
        }
        sourceItem->AssignTo(target);
    }
}

void TCustomItemList::AssignTo(TPersistent *dest) const
{
    auto *list = dynamic_cast<TCustomItemList *>(dest);
    // Copies only into an item list that accepts this item's class; any other target goes to
    // TPersistent::AssignTo.
    if (list && list->AcceptsClassOf(this))
        list->Assign(this);
    else
        TPersistent::AssignTo(dest);
}

void TCustomItemList::AssignProperties(const TCustomItemList *source)
{
    AssignData(source);
    SetValue(source->Value());
    // SetSorted and SetCaseSensitive resort the target's existing entries when they change, while
    // FDuplicates and FPersistent are copied without side effects.
    TakeOwnsSubItems(source->FOwnsSubItems);
    SetSorted(source->FSorted);
    SetCaseSensitive(source->FCaseSensitive);
    FDuplicates = source->FDuplicates;
    SetIntegerSorted(source->FIntegerSorted);
    FPersistent = source->FPersistent;
}

// --- display ------------------------------------------------------------------------

QStringList TCustomItemList::GetDisplayLines()
{
    QStringList lines;
    TDisplayScope scope(lines);
    // The root's own line is written at level -1, which is unindented; its sub-items start at
    // level 0.
    const QString text = DisplayItemText();
    if (HasNonBlank(text))
        AddDisplayLine(text);
    ++DisplayState.Level;
    DisplayData();
    if (!FIgnoreSubItems)
        for (const TEntry &entry : std::as_const(FEntries))
            if (entry.Item)
                DumpItem(entry.Item);
    DisplayTrailer();
    return lines;
}

void TCustomItemList::DumpItem(TCustomItemList *item)
{
    // Items without sub-items are skipped unless FDisplayEmpty is set, even when they hold a
    // value.
    if (!item->FDisplayEmpty && !item->HasSubItems())
        return;
    const QString text = item->DisplayItemText();
    if (HasNonBlank(text))
        AddDisplayLine(text);
    ++DisplayState.Level;
    item->DisplayData();
    if (!item->FIgnoreSubItems)
        for (const TEntry &entry : std::as_const(item->FEntries))
            if (entry.Item)
                DumpItem(entry.Item);
    item->DisplayTrailer();
    // The level goes back down so that siblings print at the same indent.
    --DisplayState.Level;
}

void TCustomItemList::AddDisplayLine(const QString &text, bool skipEmpty)
{
    if (!DisplayState.Lines)
        RaiseError(ItemListsTranslate(QStringLiteral("ItemDisplayListNotAssigned")), QStringLiteral("AddDisplayLine"));
    if (skipEmpty && text.isEmpty())
        return;
    // E.g. level 1 adds ten spaces before the text.
    DisplayState.Lines->append(QString(5 * DisplayState.Level + 5, ' ') + text);
}

void TCustomItemList::AddDisplayValue(const QString &caption, const QString &text, bool skipEmpty)
{
    if (skipEmpty && text.isEmpty())
        return;
    AddDisplayLine(caption + QStringLiteral(": ") + text);
}

void TCustomItemList::AddDisplayInteger(const QString &caption, int number, bool skipEmpty)
{
    AddDisplayLine(Format(QStringLiteral("%s: %d"), {caption, number}), skipEmpty);
}

void TCustomItemList::AddDisplayFormat(const QString &format, const QList<Variant> &args, bool skipEmpty)
{
    AddDisplayLine(Format(format, args), skipEmpty);
}

// --- streams and files --------------------------------------------------------------

void TCustomItemList::WriteToStream(TItemStreamer &streamer)
{
    WriteData(streamer);
    // The seven flags and the duplicates rule.
    const char flags[8] = {FCaseSensitive, FSorted, FIntegerSorted, FOwnsSubItems, FPersistent, FDisplayEmpty,
                           FIgnoreSubItems, char(FDuplicates)};
    // The byte order is the one ReadFromStream expects: case, sorted, integer, owns, persistent,
    // display empty, ignore sub-items, then duplicates.
    streamer.WriteBuffer(flags, sizeof flags);
    streamer.WriteVariant(Value());
    streamer.WriteReserved(TItemStreamer::ReservedSize);
    // With FIgnoreSubItems set the count is zero, so such items are stored without their entries.
    const int count = FIgnoreSubItems ? 0 : Count();
    streamer.WriteInteger(count);
    for (int i = 0; i < count; ++i) {
        TCustomItemList *item = GetItem(i);
        // Keys are written in their stored form, padded for integer-sorted lists.
        streamer.WriteString(FEntries[i].Key);
        streamer.WriteItem(item);
        SubItemWritten(item);
    }
}

void TCustomItemList::ReadFromStream(TItemStreamer &streamer)
{
    ReadData(streamer);
    // The seven flags and the duplicates rule.
    char flags[8];
    streamer.ReadBuffer(flags, sizeof flags);
    // Case sensitivity is set before sorting, so entries already present are reordered under the
    // final comparison.
    SetCaseSensitive(flags[0] != 0);
    SetSorted(flags[1] != 0);
    // Integer sorting is taken directly rather than through SetIntegerSorted, so the sorted flag
    // stays as it was read.
    FIntegerSorted = flags[2] != 0;
    TakeOwnsSubItems(flags[3] != 0);
    FPersistent = flags[4] != 0;
    // An item read to be assigned into a target ends with its class's display flags,
    // as a copy would: the file's are taken only by items read as new ones.
    if (!streamer.ReadsForTarget()) {
        FDisplayEmpty = flags[5] != 0;
        FIgnoreSubItems = flags[6] != 0;
    }
    const auto duplicates = quint8(flags[7]);
    // A duplicates byte above dupReplace is rejected as an invalid format.
    if (duplicates > dupReplace)
        streamer.RaiseInvalidFormat();
    FDuplicates = TItemDuplicates(duplicates);
    SetValue(streamer.ReadVariant());
    streamer.SkipBytes(TItemStreamer::ReservedSize);
    const qint32 count = streamer.ReadCount();
    // A damaged count gets no more room than the bytes left can fill.
    if (count > 0)
        FEntries.reserve(size_t(Count()) + size_t(qMin<qint64>(count, streamer.BytesLeft() / StoredEntryMinimum)));
    // Paired with EndUpdate, which calls Changed once when the count returns to zero.
    BeginUpdate();
    for (qint32 i = 0; i < count; ++i) {
        QString key = streamer.ReadKey();
        std::unique_ptr<TCustomItemList> item(streamer.ReadNewItem());
        // A refused key frees the read item through the unique_ptr; filed items are passed to
        // SubItemRead.
        if (!FileReadSubItem(std::move(key), item.get()))
            continue;
        TCustomItemList *filed = item.release();
        SubItemRead(filed);
    }
    EndUpdate();
}

bool TCustomItemList::LoadFromFile(const QString &fileName, QString *errorMessage)
{
    TItemFileStreamer streamer(fileName, this);
    streamer.Load();
    // The streamer is closed before its result is read.
    streamer.Close();
    // The error text is copied only on failure and only when a target string was passed; the
    // return value alone reports the outcome.
    if (!streamer.Success() && errorMessage)
        *errorMessage = streamer.ErrorMessage();
    return streamer.Success();
}

void TCustomItemList::SaveToFile(const QString &fileName)
{
    TItemFileStreamer streamer(fileName, this);
    streamer.Save();
}
