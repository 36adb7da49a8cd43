#include "core/itemlists/ItemStreams.h"

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Win1252.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "tests/core/itemlists/ItemListsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using ZerTest::Hex;
using ZerTest::ReadWholeFile;
using ZerTest::WriteWholeFile;

namespace {

QByteArray Int32(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray Int16(qint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray Text(const QByteArray &bytes)
{
    return Int32(qint32(bytes.size())) + bytes;
}

// The streamer on a memory buffer, for the bytes of single values.
class TMemoryStreamer : public TItemStreamer
{
public:
    explicit TMemoryStreamer(QByteArray *bytes) : TItemStreamer(nullptr), FBuffer(bytes) {}
    ~TMemoryStreamer() override { Abandon(); }
    using TItemStreamer::Seek;

protected:
    QIODevice *GetStream() override { return &FBuffer; }
    void OpenStream(TItemStreamMode mode) override
    {
        FBuffer.open(mode == ismRead ? QIODevice::ReadOnly : QIODevice::WriteOnly | QIODevice::Truncate);
    }
    void CloseStream() override { FBuffer.close(); }

private:
    QBuffer FBuffer;
};

// Bytes of values written between the header and the class table.
QByteArray WrittenBytes(const std::function<void(TItemStreamer &)> &write)
{
    QByteArray bytes;
    TMemoryStreamer streamer(&bytes);
    streamer.OpenWrite();
    write(streamer);
    streamer.Close();
    return bytes.mid(TItemStreamer::HeaderSize, bytes.size() - TItemStreamer::HeaderSize - 4);
}

// A class with class data of its own: a number and a nested item, as the data lists have.
class TNestingList : public TItemList
{
public:
    ZER_ITEM_CLASS(TNestingList)
    TNestingList() : Data(new TItemList()) { Data->SetSorted(false); }
    ~TNestingList() override { delete Data; }
    qint32 Number = 0;
    TCustomItemList *Data;

protected:
    void AssignData(const TCustomItemList *source) override
    {
        TItemList::AssignData(source);
        if (const auto *nesting = dynamic_cast<const TNestingList *>(source)) {
            Number = nesting->Number;
            Data->Assign(nesting->Data);
        }
    }
    void WriteData(TItemStreamer &streamer) override
    {
        TItemList::WriteData(streamer);
        streamer.WriteInteger(Number);
        streamer.WriteItem(Data);
    }
    void ReadData(TItemStreamer &streamer) override
    {
        TItemList::ReadData(streamer);
        Number = streamer.ReadInteger();
        streamer.ReadItem(Data);
    }
};

// Counts the items of its class that are alive.
class TLiveItem : public TItemList
{
public:
    ZER_ITEM_CLASS(TLiveItem)
    TLiveItem() { ++Alive; }
    ~TLiveItem() override { --Alive; }
    static inline int Alive = 0;
};

// Fills itself with two live items, as a protocol makes its cards.
class TPrefilledItem : public TItemList
{
public:
    ZER_ITEM_CLASS(TPrefilledItem)
    TPrefilledItem()
    {
        AddSubItem("a", new TLiveItem());
        AddSubItem("b", new TLiveItem());
    }
};

// Keeps the largest room for entries that an item of its class had when it was freed.
class TRoomProbe : public TItemList
{
public:
    ZER_ITEM_CLASS(TRoomProbe)
    ~TRoomProbe() override { LargestCapacity = std::max(LargestCapacity, Capacity()); }
    static inline int LargestCapacity = 0;
};

class TUnregisteredList : public TItemList
{
public:
    ZER_ITEM_CLASS(TUnregisteredList)
};

class ItemStreams : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterItemListClasses();
        RegisterClass<TNestingList>();
        RegisterClass<TLiveItem>();
        RegisterClass<TPrefilledItem>();
        RegisterClass<TRoomProbe>();
        ASSERT_TRUE(FDir.isValid());
    }
    QString Path(const QString &name) const { return FDir.filePath(name); }
    // Saves a list of one item to the path; the bytes written.
    QByteArray SaveOneItem(const QString &path) const
    {
        TItemList good;
        good.AddNew("a", 1);
        good.SaveToFile(path);
        return ReadWholeFile(path);
    }
    // Saves an unsorted list of the keys, each holding the text of the same place among
    // the values, and checks that a load gives back every key and value.
    void ExpectTextsReadBack(const QString &path, const QStringList &keys, const QStringList &values) const
    {
        TItemList tree(Variant("texts"), true);
        tree.SetSorted(false);
        for (int i = 0; i < keys.size(); ++i)
            tree.AddNew(keys.at(i), Variant(values.at(i)));
        tree.SaveToFile(path);

        TItemList loaded;
        ASSERT_TRUE(loaded.LoadFromFile(path));
        ASSERT_EQ(loaded.Count(), keys.size());
        for (int i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(loaded.Strings(i), keys.at(i));
            EXPECT_EQ(loaded.GetItem(i)->AsString(), values.at(i));
        }
    }

    QTemporaryDir FDir;
};

// The record of a plain item without class data, value and sub-items.
QByteArray PlainRecord(const QByteArray &flags = QByteArray("\x01\x01\x00\x01\x00\x01\x00", 7))
{
    return flags + QByteArray(1, '\x03') + Int16(0) + Int32(0) + QByteArray(32, '\0') + Int32(0);
}

// A tree of every kind of entry: sorted and unsorted lists, integer keys, nested class
// data and values of every type.
std::unique_ptr<TItemList> SampleTree()
{
    auto root = std::make_unique<TItemList>(Variant("sample.zer"), true);
    root->SetSorted(false);
    TCustomItemList *values = root->AddNew(QString::fromUtf8("¤VALUES"), Variant());
    values->AddNew("int", 5);
    values->AddNew("text", QString::fromUtf8("Bl\u00e5b\u00e6r \u00f7 \u2013"));
    values->AddNew("empty text", "");
    values->AddNew("double", -2.5);
    values->AddNew("date", Variant::FromDate(44197.5));
    values->AddNew("bool", true);
    values->AddNew("currency", Variant::FromCurrency(12.3456));
    values->AddNew("int64", Variant::FromInt64(1LL << 40));
    TCustomItemList *numbers = root->AddNew("numbers", Variant());
    numbers->SetIntegerSorted(true);
    numbers->AddNew(12, "twelve");
    numbers->AddNew(3, "three");
    auto *nesting = new TNestingList();
    nesting->Number = -7;
    nesting->Data->AddNew("z", 1);
    nesting->Data->AddNew("a", 2);
    nesting->AddSubItem("deeper", new TNestingList())->AddNew("leaf", "x");
    root->AddSubItem("nesting", nesting);
    TCustomItemList *insensitive = root->AddNew("insensitive", Variant());
    insensitive->SetCaseSensitive(false);
    insensitive->SetDuplicates(dupIgnore);
    insensitive->SetPersistent(true);
    insensitive->AddNew("b", 1);
    insensitive->AddNew("A", 2);
    return root;
}

} // namespace

TEST_F(ItemStreams, OnePlainRootIs98Bytes)
{
    TCustomItemList root;
    root.SaveToFile(Path("plain.lst"));
    const QByteArray expected = QByteArray("ITEMSTREAM") + Int16(0) + Int32(2) + Int32(74)
        + Int32(0) + PlainRecord() + Int32(1) + QByteArray("\x0fTCustomItemList") + Int32(0);
    const QByteArray bytes = ReadWholeFile(Path("plain.lst"));
    EXPECT_EQ(bytes.size(), 98);
    EXPECT_EQ(Hex(bytes), Hex(expected));
}

TEST_F(ItemStreams, VariantEncodingOfEveryTypeCode)
{
    struct Case { Variant value; QByteArray bytes; };
    auto record = [](qint16 code, const QByteArray &value) {
        return Int16(code) + Int16(code) + QByteArray(6, '\0') + value + QByteArray(8 - value.size(), '\0');
    };
    const Case cases[] = {
        {Variant(), Int16(0) + Int32(0)},
        {Variant::Null(), Int16(1) + Int32(0)},
        {Variant::FromSmallint(-2), record(2, QByteArray("\xfe\xff", 2))},
        {Variant(5), record(3, QByteArray("\x05\x00\x00\x00", 4))},
        {Variant::FromSingle(1.5f), record(4, QByteArray("\x00\x00\xc0\x3f", 4))},
        {Variant(-2.5), record(5, QByteArray("\x00\x00\x00\x00\x00\x00\x04\xc0", 8))},
        {Variant::FromCurrency(1.5), record(6, QByteArray("\x98\x3a\x00\x00\x00\x00\x00\x00", 8))},
        {Variant::FromDate(1.0), record(7, QByteArray("\x00\x00\x00\x00\x00\x00\xf0\x3f", 8))},
        {Variant::FromOleStr("w"), Int16(8) + Text("w")},
        {Variant::FromError(5), record(10, QByteArray("\x05\x00\x00\x00", 4))},
        {Variant(true), record(11, QByteArray("\xff\xff", 2))},
        {Variant(false), record(11, QByteArray("\x00\x00", 2))},
        {Variant::FromShortInt(-8), record(16, QByteArray("\xf8", 1))},
        {Variant::FromByte(200), record(17, QByteArray("\xc8", 1))},
        {Variant::FromWord(60000), record(18, QByteArray("\x60\xea", 2))},
        {Variant::FromLongWord(4000000000u), record(19, QByteArray("\x00\x28\x6b\xee", 4))},
        {Variant::FromInt64(1LL << 40), record(20, QByteArray("\x00\x00\x00\x00\x00\x01\x00\x00", 8))},
        {Variant(""), Int16(256) + Int32(0)},
        {Variant(QString::fromUtf8("\u00a4\u00f7\u2013")), Int16(256) + Text("\xa4\xf7\x96")},
    };
    for (const Case &c : cases) {
        const QByteArray bytes = WrittenBytes([&](TItemStreamer &s) { s.WriteVariant(c.value); });
        EXPECT_EQ(Hex(bytes), Hex(c.bytes)) << c.value.VarType();
        QByteArray file = QByteArray("ITEMSTREAM") + Int16(0) + Int32(2) + Int32(20 + c.bytes.size())
            + c.bytes + Int32(0);
        TMemoryStreamer reader(&file);
        reader.OpenRead();
        const Variant read = reader.ReadVariant();
        EXPECT_EQ(read.VarType(), c.value.VarType());
        EXPECT_TRUE(VarSameValue(read, c.value)) << c.value.VarType();
    }
}

TEST_F(ItemStreams, StringsAndPrimitives)
{
    const QByteArray bytes = WrittenBytes([](TItemStreamer &s) {
        s.WriteString("");
        s.WriteString("ab");
        s.WriteBoolean(true);
        s.WriteByte(0xAB);
        s.WriteWord(0x1234);
        s.WriteInteger(-2);
    });
    EXPECT_EQ(Hex(bytes), Hex(Int32(0) + Text("ab") + QByteArray("\x01\xab\x34\x12", 4) + Int32(-2)));

    QByteArray file = QByteArray("ITEMSTREAM") + Int16(0) + Int32(2) + Int32(20 + 12) + Int32(-5)
        + Text("xyzw") + Int32(0);
    TMemoryStreamer reader(&file);
    reader.OpenRead();
    EXPECT_EQ(reader.ReadString(), ""); // a length below 0 reads as the empty text
    EXPECT_EQ(reader.ReadString(), "xyzw");
}

TEST_F(ItemStreams, TreeRoundTripsUnchanged)
{
    auto tree = SampleTree();
    tree->SaveToFile(Path("tree.lgf"));
    const QByteArray first = ReadWholeFile(Path("tree.lgf"));

    TItemList loaded;
    QString error;
    ASSERT_TRUE(loaded.LoadFromFile(Path("tree.lgf"), &error)) << error.toStdString();
    loaded.SaveToFile(Path("again.lgf"));
    EXPECT_EQ(Hex(ReadWholeFile(Path("again.lgf"))), Hex(first));

    EXPECT_EQ(loaded.GetDisplayLines(), tree->GetDisplayLines());
    EXPECT_EQ(loaded.Value(), Variant("sample.zer"));
    EXPECT_FALSE(loaded.Sorted());
    const TCustomItemList *values = loaded.GetItemByKey(QString::fromUtf8("¤VALUES"));
    EXPECT_EQ(values->GetItemByKey("text")->AsString(), QString::fromUtf8("Bl\u00e5b\u00e6r \u00f7 \u2013"));
    EXPECT_EQ(values->GetItemByKey("empty text")->Value().VarType(), varString);
    EXPECT_EQ(values->GetItemByKey("currency")->Value().ToCurrencyScaled(), 123456);
    const TCustomItemList *numbers = loaded.GetItemByKey("numbers");
    EXPECT_TRUE(numbers->IntegerSorted());
    EXPECT_EQ(numbers->Strings(0), "0000000003");
    auto *nesting = dynamic_cast<TNestingList *>(loaded.GetItemByKey("nesting"));
    ASSERT_NE(nesting, nullptr);
    EXPECT_EQ(nesting->Number, -7);
    EXPECT_EQ(nesting->Data->Strings(0), "z");
    EXPECT_EQ(nesting->GetItemByKey("deeper")->ClassName(), "TNestingList");
    const TCustomItemList *insensitive = loaded.GetItemByKey("insensitive");
    EXPECT_FALSE(insensitive->CaseSensitive());
    EXPECT_EQ(insensitive->Duplicates(), dupIgnore);
    EXPECT_TRUE(insensitive->Persistent());
    EXPECT_TRUE(insensitive->HasKey("a"));
    EXPECT_TRUE(loaded.Modified()); // loading marks the tree; callers clear it
}

// What a load tells the target's watchers: the key list's change once for the old
// entries cleared, once for the value and once for each entry filed; the modified flag
// turns on once, with the target as the sender.
TEST_F(ItemStreams, ALoadMarksTheTargetOnceAndReportsEachChangeOfItsList)
{
    SampleTree()->SaveToFile(Path("tree.lgf"));
    TItemList target;
    target.AddNew("old", 1);
    target.SetModified(false);
    QList<TCustomItemList *> modifiedSenders;
    int changes = 0;
    target.OnModifiedChanged = [&](TCustomItemList *sender) { modifiedSenders << sender; };
    target.OnChange = [&](TCustomItemList *) { ++changes; };

    ASSERT_TRUE(target.LoadFromFile(Path("tree.lgf")));
    EXPECT_TRUE(target.Modified());
    EXPECT_EQ(modifiedSenders, QList<TCustomItemList *>{&target});
    EXPECT_EQ(changes, 2 + target.Count());
    for (int i = 0; i < target.Count(); ++i)
        EXPECT_FALSE(target.GetItem(i)->Modified());
}

// More distinct short texts than the reader keeps for sharing, of every length up to
// and past the longest that it shares, each read back as written however often it
// comes again.
TEST_F(ItemStreams, ManyShortTextsReadBackAsWritten)
{
    QStringList keys;
    QStringList values;
    for (int i = 0; i < 1500; ++i) {
        keys << QString::fromUtf8("ø%1").arg(i).leftJustified(1 + i % 34, QLatin1Char('x'));
        values << keys.at(i / 3);
    }
    ExpectTextsReadBack(Path("texts.lgf"), keys, values);
}

// Texts of every length that the reader shares, each differing from another of its
// length in one byte only (at every place): none is taken for another.
TEST_F(ItemStreams, ShortTextsThatDifferInOneByteAreReadApart)
{
    QStringList texts;
    for (int length = 1; length <= 33; ++length) {
        texts << QString(length, QLatin1Char('k'));
        for (int at = 0; at < length; ++at) {
            QString text(length, QLatin1Char('k'));
            text[at] = QChar(0x00E6); // æ
            texts << text;
        }
    }
    const QStringList reversed(texts.crbegin(), texts.crend());
    ExpectTextsReadBack(Path("onebyte.lgf"), texts, reversed);
}

// Short keys are one text for the whole process: the loads of a file share their
// characters, which stay valid when the trees and their files are gone.
TEST_F(ItemStreams, KeysAreSharedBetweenLoadsAndOutliveTheirTrees)
{
    const QString longKey = QString::fromUtf8("a key longer than the texts kept for sharing: æøå");
    const QStringList keys = {QString::fromUtf8("¤PERSON"), QString::fromUtf8("Blåbær €"),
                              "0000000042", longKey};
    TItemList tree;
    for (const QString &key : keys)
        tree.AddNew(key, key.size());
    tree.SaveToFile(Path("keys.lgf"));

    QStringList kept;
    {
        TItemList first;
        TItemList second;
        ASSERT_TRUE(first.LoadFromFile(Path("keys.lgf")));
        ASSERT_TRUE(second.LoadFromFile(Path("keys.lgf")));
        ASSERT_EQ(first.Count(), keys.size());
        for (int i = 0; i < first.Count(); ++i) {
            EXPECT_EQ(first.Strings(i), tree.Strings(i));
            EXPECT_EQ(first.GetItem(i)->AsInteger(), first.Strings(i).size());
            kept << first.Strings(i);
        }
        const int shortKey = first.IndexOf("0000000042");
        EXPECT_EQ(first.Strings(shortKey).constData(), second.Strings(shortKey).constData());
    }
    ASSERT_TRUE(QFile::remove(Path("keys.lgf")));
    QString edited = kept.at(kept.indexOf(keys.at(0)));
    edited.append(" edited");
    EXPECT_EQ(edited, QString::fromUtf8("¤PERSON edited"));
    QStringList written;
    for (int i = 0; i < tree.Count(); ++i)
        written << tree.Strings(i);
    EXPECT_EQ(kept, written);
}

TEST_F(ItemStreams, DisplayFlagsAreStoredButNotAssigned)
{
    TItemList root;
    TCustomItemList *ignoring = root.AddNew("ignoring", 1);
    ignoring->AddNew("lost", 2);
    ignoring->SetIgnoreSubItems(true);
    root.AddNew("hidden", Variant())->SetDisplayEmpty(false);
    root.SaveToFile(Path("flags.lst"));
    const QByteArray bytes = ReadWholeFile(Path("flags.lst"));
    // "hidden" comes first: its flags, then "ignoring" with no sub-items stored.
    const QByteArray hidden = Text("hidden") + Int32(1) + PlainRecord(QByteArray("\x01\x01\x00\x01\x00\x00\x00", 7));
    const QByteArray ignored = Text("ignoring") + Int32(1) + QByteArray("\x01\x01\x00\x01\x00\x01\x01\x03", 8)
        + Int16(3) + Int16(3) + QByteArray(6, '\0') + Int32(1) + Int32(0) + QByteArray(32, '\0') + Int32(0);
    EXPECT_EQ(Hex(bytes.mid(24 + 50, hidden.size() + ignored.size())), Hex(hidden + ignored));

    // Read as new items, the flags come back; assigned into a target they are not copied.
    TItemFileStreamer streamer(Path("flags.lst"), nullptr);
    streamer.OpenRead();
    std::unique_ptr<TCustomItemList> read(streamer.ReadNewItem());
    EXPECT_FALSE(read->GetItemByKey("hidden")->DisplayEmpty());
    EXPECT_TRUE(read->GetItemByKey("ignoring")->IgnoreSubItems());
    EXPECT_EQ(read->GetItemByKey("ignoring")->Count(), 0);
    TItemList loaded;
    ASSERT_TRUE(loaded.LoadFromFile(Path("flags.lst")));
    EXPECT_TRUE(loaded.GetItemByKey("hidden")->DisplayEmpty());
    EXPECT_EQ(loaded.GetItemByKey("ignoring")->Count(), 0);
}

// Keys mostly come from a file in their list's order; those that do not (a sorted list
// whose keys were stored out of order or twice, a key stored twice in an unsorted list)
// are filed as AddSubItem files them.
TEST_F(ItemStreams, KeysStoredOutOfOrderOrTwiceAreFiledAsAddSubItemFilesThem)
{
    constexpr int RootFlagsAt = TItemStreamer::HeaderSize + 4; // after the root's class index
    constexpr int SortedAt = RootFlagsAt + 1;
    constexpr int DuplicatesAt = RootFlagsAt + 7;
    TItemList stored;
    stored.SetSorted(false);
    stored.SetDuplicates(dupAccept);
    stored.AddNew("b", 1);
    stored.AddNew("a", 2);
    stored.AddNew("b", 3);
    stored.AddNew("c", 4);
    stored.SaveToFile(Path("keys.lst"));
    const QByteArray bytes = ReadWholeFile(Path("keys.lst"));
    ASSERT_EQ(bytes.at(SortedAt), '\0');
    ASSERT_EQ(bytes.at(DuplicatesAt), char(dupAccept));

    struct TCase
    {
        bool Sorted;
        TItemDuplicates Duplicates;
        QStringList Keys;
        QList<int> Values;
    };
    const TCase cases[] = {
        {true, dupAccept, {"a", "b", "c"}, {2, 1, 4}},     // the second b is not taken in
        {true, dupReplace, {"a", "b", "c"}, {2, 3, 4}},    // the second b replaces the first
        {false, dupReplace, {"b", "a", "c"}, {3, 2, 4}},   // replaced in its place
        {false, dupAccept, {"b", "a", "b", "c"}, {1, 2, 3, 4}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "sorted " << c.Sorted << ", duplicates " << int(c.Duplicates));
        QByteArray patched = bytes;
        patched[SortedAt] = char(c.Sorted);
        patched[DuplicatesAt] = char(c.Duplicates);
        WriteWholeFile(Path("patched.lst"), patched);
        TItemList loaded;
        ASSERT_TRUE(loaded.LoadFromFile(Path("patched.lst")));
        QStringList keys;
        QList<int> values;
        for (int i = 0; i < loaded.Count(); ++i) {
            keys << loaded.Strings(i);
            values << loaded.GetItem(i)->AsInteger();
            EXPECT_EQ(loaded.GetItem(i)->Owner(), &loaded);
        }
        EXPECT_EQ(keys, c.Keys);
        EXPECT_EQ(values, c.Values);
    }
}

// Items read to be assigned into a target (the whole tree of a load, the nested data
// of a class, whatever reads them) end with their classes' display flags; items read as
// new ones keep the file's, also after a nested read into a target.
TEST_F(ItemStreams, OnlyItemsReadAsNewOnesKeepTheDisplayFlagsOfTheFile)
{
    TItemList root;
    root.SetSorted(false);
    root.SetPersistent(true); // a persistent target takes the first item into its own
    TCustomItemList *hidden = root.AddNew("hidden", Variant());
    hidden->SetDisplayEmpty(false);
    hidden->AddNew("inner", Variant())->SetDisplayEmpty(false);
    auto *nesting = new TNestingList();
    nesting->Data->AddNew("x", Variant())->SetDisplayEmpty(false);
    root.AddSubItem("nesting", nesting);
    root.AddNew("after", Variant())->SetIgnoreSubItems(true);
    root.SaveToFile(Path("flags.lst"));

    // The flags of hidden, inner, the nested x and after, as each way of reading ends.
    struct TWay
    {
        const char *Name;
        std::function<std::unique_ptr<TCustomItemList>()> Read;
        bool FileFlags[4];
    };
    const TWay ways[] = {
        {"as a new item",
         [&] {
             TItemFileStreamer streamer(Path("flags.lst"), nullptr);
             streamer.OpenRead();
             return std::unique_ptr<TCustomItemList>(streamer.ReadNewItem());
         },
         {true, true, false, true}},
        {"loaded into a list",
         [&] {
             auto loaded = std::make_unique<TItemList>();
             EXPECT_TRUE(loaded->LoadFromFile(Path("flags.lst")));
             return std::unique_ptr<TCustomItemList>(std::move(loaded));
         },
         {false, false, false, false}},
        {"loaded into a persistent list that holds the first item",
         [&] {
             auto loaded = std::make_unique<TItemList>();
             loaded->SetSorted(false);
             loaded->SetPersistent(true);
             loaded->AddNew("hidden", Variant());
             EXPECT_TRUE(loaded->LoadFromFile(Path("flags.lst")));
             return std::unique_ptr<TCustomItemList>(std::move(loaded));
         },
         {false, false, false, false}},
    };
    for (const TWay &way : ways) {
        SCOPED_TRACE(way.Name);
        const std::unique_ptr<TCustomItemList> read = way.Read();
        ASSERT_EQ(read->Count(), 3);
        const TCustomItemList *readHidden = read->GetItemByKey("hidden");
        const auto *readNesting = dynamic_cast<const TNestingList *>(read->GetItemByKey("nesting"));
        ASSERT_NE(readNesting, nullptr);
        ASSERT_EQ(readNesting->Data->Count(), 1);
        EXPECT_EQ(readHidden->DisplayEmpty(), !way.FileFlags[0]);
        EXPECT_EQ(readHidden->GetItemByKey("inner")->DisplayEmpty(), !way.FileFlags[1]);
        EXPECT_EQ(readNesting->Data->GetItem(0)->DisplayEmpty(), !way.FileFlags[2]);
        EXPECT_EQ(read->GetItemByKey("after")->IgnoreSubItems(), way.FileFlags[3]);
    }
}

TEST_F(ItemStreams, ClassTableIsSortedByNameAndReadByIndex)
{
    TItemList root;
    root.AddSubItem("n", new TNestingList());
    root.SaveToFile(Path("classes.lst"));
    const QByteArray bytes = ReadWholeFile(Path("classes.lst"));
    const qint32 offset = qFromLittleEndian<qint32>(bytes.constData() + 16);
    // Met in the order TItemList (root), TNestingList, its Data TItemList, the plain
    // entries of none; written in the order of their names.
    const QByteArray table = Int32(2) + QByteArray("\x09TItemList") + Int32(0)
        + QByteArray("\x0cTNestingList") + Int32(1);
    EXPECT_EQ(Hex(bytes.mid(offset)), Hex(table));
    EXPECT_EQ(offset + table.size(), bytes.size());
    EXPECT_EQ(Hex(bytes.mid(20, 4)), Hex(Int32(0)));

    // Bytes 10 to 15 are never examined.
    QByteArray changed = bytes;
    changed.replace(10, 6, QByteArray("\x07\x07\x07\x07\x07\x07", 6));
    WriteWholeFile(Path("changed.lst"), changed);
    TItemList loaded;
    EXPECT_TRUE(loaded.LoadFromFile(Path("changed.lst")));
    EXPECT_EQ(loaded.GetItem(0)->ClassName(), "TNestingList");
}

TEST_F(ItemStreams, WrongModeAndSignature)
{
    QByteArray bytes;
    TMemoryStreamer streamer(&bytes);
    const QString wrongMode = QStringLiteral("Operation is invalid for current stream mode");
    EXPECT_EQ(ErrorOf([&] { streamer.WriteInteger(1); }), wrongMode);
    streamer.OpenWrite();
    EXPECT_EQ(ErrorOf([&] { streamer.ReadInteger(); }), wrongMode);
    EXPECT_EQ(ErrorOf([&] { streamer.OpenRead(); }), wrongMode);
    EXPECT_THROW(streamer.OpenWrite(), EItemStreamWrongMode);
    streamer.Close();
    streamer.Close(); // closed: nothing happens
    EXPECT_EQ(streamer.Mode(), ismClosed);

    QByteArray wrong = bytes;
    wrong[9] = 'n';
    TMemoryStreamer reader(&wrong);
    EXPECT_EQ(ErrorOf([&] { reader.OpenRead(); }), QStringLiteral("Invalid ItemStream Format"));
    EXPECT_THROW(
        {
            TMemoryStreamer again(&wrong);
            again.OpenRead();
        },
        EItemStreamInvalid);
}

namespace {

// Loads a file into a fresh item with one sub-item and gives the error text.
struct TLoadOutcome
{
    bool Success;
    QString Error;
    int CountAfter;
};

TLoadOutcome LoadInto(const QString &path)
{
    TItemList target;
    target.AddNew("before", 1);
    QString error;
    const bool success = target.LoadFromFile(path, &error);
    return {success, error, target.Count()};
}

} // namespace

TEST_F(ItemStreams, FailuresOfLoadingLeaveClearReports)
{
    auto tree = SampleTree();
    tree->SaveToFile(Path("good.lgf"));
    const QByteArray good = ReadWholeFile(Path("good.lgf"));
    const qint32 tableOffset = qFromLittleEndian<qint32>(good.constData() + 16);
    auto variant = [&](const QString &name, const std::function<void(QByteArray &)> &change) {
        QByteArray bytes = good;
        change(bytes);
        WriteWholeFile(Path(name), bytes);
        return Path(name);
    };

    struct Case { QString path; QString error; int countAfter; };
    const Case cases[] = {
        // Header and class table fail before the target is touched.
        {Path("missing.lgf"), "Cannot open file", 1},
        {variant("signature.lgf", [](QByteArray &b) { b[0] = 'J'; }), QStringLiteral("Invalid ItemStream Format"), 1},
        {variant("short.lgf", [](QByteArray &b) { b.truncate(15); }), "Stream read error", 1},
        {variant("tableoffset.lgf", [](QByteArray &b) { qToLittleEndian<qint32>(b.size() + 1, b.data() + 16); }),
         "Stream read error", 1},
        {variant("tablecount.lgf", [&](QByteArray &b) { qToLittleEndian<qint32>(1 << 30, b.data() + tableOffset); }),
         "Stream read error", 1},
        {variant("unregistered.lgf", [&](QByteArray &b) { b.replace(tableOffset + 5, 9, "TFooItems"); }),
         "Class TFooItemsemList not found", 1},
        {variant("tableindex.lgf", [&](QByteArray &b) { qToLittleEndian<qint32>(9, b.data() + b.size() - 4); }),
         "List index out of bounds (9)", 1},
        // Item data fails after the target was cleared.
        {variant("rootindex.lgf", [](QByteArray &b) { qToLittleEndian<qint32>(5, b.data() + 20); }),
         "List index out of bounds (5)", 0},
        {variant("stringlength.lgf", [](QByteArray &b) { qToLittleEndian<qint32>(0x7fffffff, b.data() + 24 + 10); }),
         "Stream read error", 0},
        {variant("subcount.lgf", [](QByteArray &b) { qToLittleEndian<qint32>(0x7fffffff, b.data() + 24 + 10 + 14 + 32); }),
         "Stream read error", 0},
        {variant("cut.lgf", [&](QByteArray &b) { b.truncate(tableOffset - 10); qToLittleEndian<qint32>(0, b.data() + 16); }),
         "Stream read error", 1},
        {variant("duplicates.lgf", [](QByteArray &b) { b[24 + 7] = 9; }), QStringLiteral("Invalid ItemStream Format"), 0},
    };
    for (const Case &c : cases) {
        const TLoadOutcome outcome = LoadInto(c.path);
        EXPECT_FALSE(outcome.Success) << c.path.toStdString();
        EXPECT_TRUE(outcome.Error.startsWith(c.error)) << c.path.toStdString() << ": " << outcome.Error.toStdString();
        EXPECT_EQ(outcome.CountAfter, c.countAfter) << c.path.toStdString();
    }
}

// A damaged count of entries, as large as the bytes left, fails as any damaged file and
// gets no more room than those bytes could fill, each entry taking at least what the
// smallest entry adds to a file: an empty key holding an empty text.
TEST_F(ItemStreams, ADamagedCountGetsNoMoreRoomThanTheBytesLeft)
{
    TItemList smallest; // a first entry, so that the second adds nothing but itself
    smallest.AddNew(Variant(QString("a")), Variant(QString()));
    smallest.SaveToFile(Path("one.lst"));
    smallest.AddNew(Variant(QString()), Variant(QString()));
    smallest.SaveToFile(Path("smallest.lst"));
    const qint64 smallestEntry = ReadWholeFile(Path("smallest.lst")).size() - ReadWholeFile(Path("one.lst")).size();

    TRoomProbe root;
    root.AddNew("a", Variant(QString(8000, u'x')));
    root.SaveToFile(Path("room.lst"));
    QByteArray bytes = ReadWholeFile(Path("room.lst"));
    constexpr int CountAt = TItemStreamer::HeaderSize + 4 + 8 + 6 + TItemStreamer::ReservedSize;
    ASSERT_EQ(qFromLittleEndian<qint32>(bytes.constData() + CountAt), 1);
    const qint32 bytesLeft = qint32(bytes.size()) - CountAt - 4;
    qToLittleEndian<qint32>(bytesLeft, bytes.data() + CountAt);
    WriteWholeFile(Path("room.lst"), bytes);

    TRoomProbe::LargestCapacity = 0;
    const TLoadOutcome outcome = LoadInto(Path("room.lst"));
    EXPECT_FALSE(outcome.Success);
    EXPECT_TRUE(outcome.Error.startsWith("List index out of bounds")) << outcome.Error.toStdString();
    EXPECT_GE(TRoomProbe::LargestCapacity, 1) << "the entry read before the damage";
    EXPECT_LE(TRoomProbe::LargestCapacity, bytesLeft / smallestEntry) << "entries of " << smallestEntry << " bytes";
}

// The reader refuses a file larger than any protocol can be without reading it, whoever
// asks it to read: a sound tree followed by zeros up to the limit still loads.
TEST_F(ItemStreams, AFileLargerThanTheLimitIsRefusedUnread)
{
    TItemList tree;
    tree.AddNew("key", 1);
    const QString path = Path("large.lst");
    tree.SaveToFile(path);
    ASSERT_TRUE(QFile::resize(path, TItemStreamer::MaxFileSize)) << "a sparse file";
    EXPECT_TRUE(LoadInto(path).Success);

    ASSERT_TRUE(QFile::resize(path, TItemStreamer::MaxFileSize + 1));
    const TLoadOutcome outcome = LoadInto(path);
    EXPECT_FALSE(outcome.Success);
    EXPECT_TRUE(outcome.Error.endsWith(FileTooLargeText(TItemStreamer::MaxFileSize + 1)))
        << outcome.Error.toStdString();
    EXPECT_EQ(outcome.CountAfter, 1);
}

TEST_F(ItemStreams, NestingIsBounded)
{
    auto chainFile = [&](int subItems) {
        TItemList root;
        TCustomItemList *item = &root;
        for (int i = 0; i < subItems; ++i)
            item = item->AddNew("n", Variant());
        const QString path = Path(QStringLiteral("chain%1.lst").arg(subItems));
        root.SaveToFile(path);
        return path;
    };
    EXPECT_TRUE(LoadInto(chainFile(TItemStreamer::MaxNesting - 1)).Success);
    const TLoadOutcome outcome = LoadInto(chainFile(TItemStreamer::MaxNesting));
    EXPECT_FALSE(outcome.Success);
    EXPECT_EQ(outcome.Error, QStringLiteral("Invalid ItemStream Format"));
}

TEST_F(ItemStreams, StoredRootMustBeOfTheTargetsClass)
{
    TItemList plain;
    plain.AddNew("a", 1);
    plain.SaveToFile(Path("plain.lst"));
    TNestingList nesting;
    nesting.AddNew("kept", 1);
    QString error;
    EXPECT_FALSE(nesting.LoadFromFile(Path("plain.lst"), &error));
    EXPECT_EQ(error, "Cannot assign a TItemList to a TNestingList");
    EXPECT_EQ(nesting.Count(), 0); // cleared before the item data was read

    TItemList base;
    TNestingList().SaveToFile(Path("nesting.lst"));
    EXPECT_TRUE(base.LoadFromFile(Path("nesting.lst")));
}

TEST_F(ItemStreams, PersistentTargetIsNotCleared)
{
    TItemList stored;
    stored.SetSorted(false);
    stored.SetPersistent(true);
    stored.AddNew("one", 10);
    stored.SaveToFile(Path("settings.lst"));

    TItemList target;
    target.SetSorted(false);
    target.SetPersistent(true);
    TCustomItemList *bound = target.AddNew("first", 1);
    target.AddNew("second", 2);
    ASSERT_TRUE(target.LoadFromFile(Path("settings.lst")));
    EXPECT_EQ(target.GetItem(0), bound);
    EXPECT_EQ(bound->AsInteger(), 10);
    EXPECT_EQ(target.Count(), 2);
}

TEST_F(ItemStreams, TheReaderFreesWhatItMadeWhateverTheOwnershipFlagSays)
{
    {
        TItemList root(Variant(), false); // stored with OwnsSubItems 0
        TLiveItem outer;
        outer.AddSubItem("inner", new TLiveItem());
        root.AddSubItem("outer", &outer);
        root.SaveToFile(Path("notowning.lst"));
    }
    ASSERT_EQ(TLiveItem::Alive, 0);
    {
        TItemList loaded;
        ASSERT_TRUE(loaded.LoadFromFile(Path("notowning.lst")));
        EXPECT_EQ(TLiveItem::Alive, 2); // no second tree left behind
        EXPECT_FALSE(loaded.OwnsSubItems());
        loaded.AddSubItem("later", new TLiveItem()); // what the program adds is freed too
        EXPECT_EQ(TLiveItem::Alive, 3);
        loaded.DeleteKey("later");
        loaded.SaveToFile(Path("again.lst"));
        EXPECT_EQ(Hex(ReadWholeFile(Path("again.lst"))), Hex(ReadWholeFile(Path("notowning.lst"))));

        TItemFileStreamer streamer(Path("notowning.lst"), nullptr);
        streamer.OpenRead();
        std::unique_ptr<TCustomItemList> read(streamer.ReadNewItem());
        EXPECT_FALSE(read->OwnsSubItems());
    }
    EXPECT_EQ(TLiveItem::Alive, 0);

    // Stored without ownership, a class that fills itself keeps owning what it made:
    // the items that the file replaces and those it leaves.
    {
        TItemList root;
        auto *prefilled = new TPrefilledItem();
        prefilled->DeleteKey("b");
        prefilled->SetOwnsSubItems(false);
        root.AddSubItem("p", prefilled);
        root.SaveToFile(Path("prefilled.lst"));
        prefilled->SetOwnsSubItems(true);
    }
    ASSERT_EQ(TLiveItem::Alive, 0);
    {
        TItemList loaded;
        ASSERT_TRUE(loaded.LoadFromFile(Path("prefilled.lst")));
        EXPECT_EQ(TLiveItem::Alive, 2);
        EXPECT_FALSE(loaded.GetItem(0)->OwnsSubItems());
    }
    EXPECT_EQ(TLiveItem::Alive, 0);
}

TEST_F(ItemStreams, FailedSaveLeavesTheOldFile)
{
    const QString path = Path("keep.lst");
    const QByteArray before = SaveOneItem(path);

    TItemList bad;
    bad.AddNew("a", 2);
    TObject notAnItem;
    bad.SetOwnsSubItems(false);
    bad.AddKeyObject("b", &notAnItem);
    EXPECT_EQ(ErrorOf([&] { bad.SaveToFile(path); }),
              "No object found for item 1\r\nFunc: DoGetPos\r\n");
    bad.DeleteKey("b"); // not owned: taken out, not freed
    bad.SetOwnsSubItems(true);
    EXPECT_EQ(Hex(ReadWholeFile(path)), Hex(before));
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList({"keep.lst"}));

    EXPECT_THROW(bad.SaveToFile(Path("no/such/folder/x.lst")), EFCreateError);

    TUnregisteredList unregistered; // writing needs no registration; reading does
    unregistered.SaveToFile(Path("unregistered.lst"));
    TItemList target;
    QString error;
    EXPECT_FALSE(target.LoadFromFile(Path("unregistered.lst"), &error));
    EXPECT_EQ(error, "Class TUnregisteredList not found");
}

TEST_F(ItemStreams, ADiskFullSaveLeavesTheOldFile)
{
    const QString path = Path("keep.lst");
    const QByteArray before = SaveOneItem(path);

    TItemList longer;
    for (int i = 0; i < 200; ++i)
        longer.AddNew(QString("item %1").arg(i), i);
    {
        ZerTest::FileSizeLimitScope diskFull(before.size() + 10);
        EXPECT_THROW(longer.SaveToFile(path), EFCreateError);
    }
    EXPECT_EQ(Hex(ReadWholeFile(path)), Hex(before));
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"keep.lst"}));

    // A tree larger than any write buffer fails at its first write: the message names
    // the file and the system's reason, as every failed save does.
    for (int i = 200; i < 5000; ++i)
        longer.AddNew(QString("item %1").arg(i), i);
    {
        ZerTest::FileSizeLimitScope diskFull(before.size() + 10);
        EXPECT_EQ(ErrorOf([&] { longer.SaveToFile(path); }),
                  QStringLiteral("Cannot create file \"%1\". There is not enough space on the disk").arg(path));
    }
    EXPECT_EQ(Hex(ReadWholeFile(path)), Hex(before));
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"keep.lst"}));
}

TEST_F(ItemStreams, FileStreamerReportsExistenceAndSuccess)
{
    TItemList target;
    TItemFileStreamer missing(Path("none.lst"), &target);
    EXPECT_FALSE(missing.FileExisted());
    EXPECT_TRUE(missing.Success());
    missing.Load();
    EXPECT_FALSE(missing.Success());
    EXPECT_EQ(missing.Mode(), ismClosed); // a failed open leaves it closed
    missing.Close();

    target.SaveToFile(Path("some.lst"));
    TItemFileStreamer present(Path("some.lst"), &target);
    EXPECT_TRUE(present.FileExisted());
    present.Load();
    EXPECT_TRUE(present.Success());
    EXPECT_EQ(present.Mode(), ismRead);
    EXPECT_EQ(present.ClassTableOffset(), 74);
}
