/*
 * Tests the v1.x object stream end to end. Lists of variant, string, string-list and grid objects
 * are written to files, the bytes are compared with files built by hand through TBytes, and the
 * files are read back. Written files have a 16-byte header whose last four bytes give the class
 * table position, then the records in nesting order, then the class table. The fixture gives each
 * test a temporary folder, and its helpers wrap the write-then-read and open-then-read steps.
 * Other tests cover corrupt and truncated input, stream modes, failed writes, cloning and the
 * keyed-list operations.
 */
#include "converter/v1x/StreamObjects.h"
#include "tests/converter/v1x/V1xTestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace V1xTest;

namespace {

class QyObjStreamTest : public ::testing::Test
{
protected:
    // Removed with its files when the fixture is destroyed, so each test starts from an empty
    // folder.
    QTemporaryDir Folder;
    // Every call with the same name gives the same path, so a test can write a file and read it
    // back without keeping the path.
    QString Path(const QString &name = QStringLiteral("test.rpd")) const { return Folder.filePath(name); }

    // Writes root to the default path and reads it back, expecting the read object to be a list.
    std::unique_ptr<TStreamListeObj> RoundTrip(const TStreamListeObj &root)
    {
        WriteStreamFile(Path(), root);
        std::unique_ptr<TqyStreamable> read = ReadStreamFile(Path());
        auto *list = dynamic_cast<TStreamListeObj *>(read.get());
        EXPECT_NE(list, nullptr);
        // Gives up ownership so that the returned pointer alone owns the object read.
        read.release();
        return std::unique_ptr<TStreamListeObj>(list);
    }

    // The error a read of the bytes fails with; empty when it succeeds.
    template <class E>
    QString ReadError(const QByteArray &bytes)
    {
        // The bytes go to disk unchanged, so a test can hand the reader malformed files that the
        // writer would never produce.
        WriteWholeFile(Path(), bytes);
        TqyFileObjStream stream(Path());
        // Only E is caught here. Any other exception escapes and fails the test, so an empty
        // result means the read raised nothing at all.
        try {
            stream.OpenRead();
            stream.ReadObject();
        } catch (const E &error) {
            return error.Message();
        }
        return QString();
    }
};

// One root list holding the object, as a file: header, root record, class table.
QByteArray FileWithOneValue(const TBytes &valueRecord, const QString &valueClass)
{
    // The root record is class index 0, the root name as short text and a count of one, followed
    // by the value's own record.
    TBytes records;
    records.Int32(0).ShortText(RootName).Int32(1).Raw(valueRecord.Bytes());
    TBytes file;
    // The header's table position is 16 plus the records, so the class table comes straight after
    // them.
    file.Header(16 + records.Size()).Raw(records.Bytes());
    std::vector<std::pair<QString, qint32>> table = {{"TStreamListeObj", 0}, {valueClass, 1}};
    // The writer stores the table sorted by class name without regard to case, while the indices
    // keep the order of first use, so the expected table is sorted the same way.
    std::sort(table.begin(), table.end(), [](const auto &a, const auto &b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    file.ClassTable(table);
    return file.Bytes();
}

} // namespace

TEST_F(QyObjStreamTest, MinimalFileIsWrittenAndReadByteForByte)
{
    // The 35 in the header is the table position: 16 header bytes plus the 19-byte root record.
    // That record is a class index, the name's length byte and 10 bytes, and a count of zero.
    const QByteArray expected = TBytes()
                                    .Raw("QYSTREAM").Int32(0).Int32(35)
                                    .Int32(0).Byte(10).Raw("\xA4" "DataListe").Int32(0)
                                    .Int32(1).Byte(15).Raw("TStreamListeObj").Int32(0)
                                    .Bytes();
    // This first write checks the exact bytes; the RoundTrip below rewrites the same file and
    // reads it back.
    WriteStreamFile(Path(), TStreamListeObj(RootName));
    EXPECT_EQ(Hex(ReadWholeFile(Path())), Hex(expected));

    const auto root = RoundTrip(TStreamListeObj(RootName));
    EXPECT_EQ(root->Name(), RootName);
    EXPECT_EQ(root->Count(), 0);
}

TEST_F(QyObjStreamTest, EachValueClassIsWrittenByteForByte)
{
    struct TCase {
        std::shared_ptr<TqyStreamable> Object;
        TBytes Record;
    };
    // Each record starts with class index 1, which FileWithOneValue gives the value class,
    // followed by the key with its count.
    const std::vector<TCase> cases = {
        {std::make_shared<TStreamVariantObj>("RTI", Variant(7)),
         TBytes().Int32(1).Counted("RTI").Raw(QByteArray("\x03\0\0\0\0\0\0\0\x07\0\0\0\0\0\0\0", 16))},
        {std::make_shared<TStreamVariantObj>("PRCheckBox", Variant(true)),
         TBytes().Int32(1).Counted("PRCheckBox").Raw(QByteArray("\x0B\0\0\0\0\0\0\0\xFF\xFF\0\0\0\0\0\0", 16))},
        {std::make_shared<TStreamStringObj>("NavnEdit", QStringLiteral("Åse – ÷")),
         TBytes().Int32(1).Counted("NavnEdit").Int32(7).Raw("\xC5se \x96 \xF7")},
        {std::make_shared<TStreamStringsObj>("NotaterMemo", QStringList{"a", "", "b"}),
         TBytes().Int32(1).Counted("NotaterMemo").Counted("a\r\n\r\nb\r\n")},
        {std::make_shared<TStreamStringsObj>("InntrykkMemo", QStringList()),
         TBytes().Int32(1).Counted("InntrykkMemo").Int32(0)},
        {std::shared_ptr<TqyStreamable>(MakeGrid("SvarI", {{"1", "<", "x"}, {"2", "", "y"}}, 5, -6)),
         TBytes().Int32(1).Counted("SvarI").Int32(5).Int32(-6).Int32(2).Int32(3)
             .Counted("1").Counted("<").Counted("x").Counted("2").Counted("").Counted("y")},
    };
    for (const TCase &c : cases) {
        // Names the failing case in gtest output, since every case runs in the same loop.
        SCOPED_TRACE(c.Object->ClassName().toStdString() + " " + c.Object->GetKey().toStdString());
        TStreamListeObj root(RootName);
        // A clone is added so that the shared case object stays unchanged across the loop.
        root.Add(TqyStreamable::CreateClone(*c.Object));
        WriteStreamFile(Path(), root);
        const QByteArray expected = FileWithOneValue(c.Record, c.Object->ClassName());
        EXPECT_EQ(Hex(ReadWholeFile(Path())), Hex(expected));
        // Written by hand, read by the reader, written again: the same bytes.
        WriteWholeFile(Path(), expected);
        // The temporary object returned by ReadStreamFile lives until the end of this statement,
        // which is long enough for the write.
        WriteStreamFile(Path("again.rpd"), *ReadStreamFile(Path()));
        EXPECT_EQ(Hex(ReadWholeFile(Path("again.rpd"))), Hex(expected));
    }
}

TEST_F(QyObjStreamTest, EveryValueClassRoundTrips)
{
    // Covers every variant constructor the tests use, including the empty and null variants, so
    // that both the type and the value must survive storage.
    const std::vector<Variant> variants = {
        Variant(), Variant::Null(), Variant(-123456), Variant::FromSmallint(-7), Variant::FromByte(200),
        Variant::FromShortInt(-5), Variant::FromWord(65000), Variant::FromLongWord(4000000000u),
        Variant::FromInt64(-(qint64(1) << 40)), Variant(true), Variant(false), Variant(2.5e-3),
        Variant::FromSingle(1.5f), Variant::FromCurrencyScaled(123456789), Variant::FromDate(36925.75),
        Variant::FromError(-2147352572),
    };
    TStreamListeObj root(RootName);
    for (size_t i = 0; i < variants.size(); ++i)
        root.Add(std::make_unique<TStreamVariantObj>(QStringLiteral("V%1").arg(i), variants[i]));
    root.Add(std::make_unique<TStreamStringObj>("S", QStringLiteral("Skåring € ¤")));
    root.Add(std::make_unique<TStreamStringObj>("Empty", QString()));
    root.Add(std::make_unique<TStreamStringsObj>("L", QStringList{"first", "", "Ødegård"}));
    root.Add(MakeGrid("G", {{"a", "b"}, {"c", "d"}, {"e", ""}}, 17, 42));
    // A grid with zero rows and four columns, as the checks below expect: the column count is kept
    // even though there are no cells.
    root.Add(std::make_unique<TStreamGridObj>("NoRows", 0, 4, 1, 2));
    auto inner = std::make_unique<TStreamListeObj>("Opptakliste");
    auto session = std::make_unique<TStreamListeObj>("Opptak 1");
    session->Add(std::make_unique<TStreamStringObj>("StedEdit", "Bergen"));
    inner->Add(std::move(session));
    root.Add(std::move(inner));

    const auto read = RoundTrip(root);
    ASSERT_EQ(read->Count(), root.Count());
    for (size_t i = 0; i < variants.size(); ++i) {
        const Variant value = read->GetValue(QStringLiteral("V%1").arg(i));
        // The type is checked apart from the value, so a value that is equal but stored as another
        // variant type still fails.
        EXPECT_EQ(value.VarType(), variants[i].VarType()) << i;
        EXPECT_TRUE(VarSameValue(value, variants[i])) << i;
    }
    EXPECT_EQ(read->GetString("S"), QStringLiteral("Skåring € ¤"));
    EXPECT_EQ(read->GetString("Empty"), QString());
    EXPECT_EQ(read->GetStrings("L"), (QStringList{"first", "", "Ødegård"}));
    const auto *grid = dynamic_cast<TStreamGridObj *>(read->Find("G"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Reserved1, 17);
    EXPECT_EQ(grid->Reserved2, 42);
    EXPECT_EQ(grid->RowCount, 3);
    EXPECT_EQ(grid->ColCount, 2);
    // GetCell takes the column first. Column 1 of row 1 in {{a,b},{c,d},{e,""}} is "d", and column
    // 0 of row 2 is "e".
    EXPECT_EQ(grid->GetCell(1, 1), "d");
    EXPECT_EQ(grid->GetCell(0, 2), "e");
    // Column 2 is outside the two columns, so the grid throws instead of returning an empty cell.
    EXPECT_THROW(grid->GetCell(2, 0), EListError);
    const auto *noRows = dynamic_cast<TStreamGridObj *>(read->Find("NoRows"));
    ASSERT_NE(noRows, nullptr);
    EXPECT_EQ(noRows->ColCount, 4);
    EXPECT_TRUE(noRows->Cells.isEmpty());
    // The lowercase key still finds "Opptakliste", because keys are looked up without regard to
    // case.
    const auto *sessions = dynamic_cast<TStreamListeObj *>(read->Find("opptakliste"));
    ASSERT_NE(sessions, nullptr);
    const auto *first = dynamic_cast<TStreamListeObj *>(sessions->GetObject(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "Opptak 1");
    EXPECT_EQ(first->GetString("StedEdit"), "Bergen");
}

TEST_F(QyObjStreamTest, ClassIndicesFollowFirstUseAndTheTableIsSortedByName)
{
    TStreamListeObj root(RootName);
    root.Add(std::make_unique<TStreamStringObj>("a", "x"));
    root.Add(std::make_unique<TStreamVariantObj>("b", Variant(1)));
    root.Add(std::make_unique<TStreamGridObj>("c", 0, 0, 0, 0));
    root.Add(std::make_unique<TStreamStringObj>("d", "y"));
    WriteStreamFile(Path(), root);
    const QByteArray bytes = ReadWholeFile(Path());
    // The class table position is the little-endian int32 at byte 12, the last field of the
    // 16-byte header.
    const qint32 position = qFromLittleEndian<qint32>(bytes.constData() + 12);
    // The String object is used first, so it gets index 1; the Variant object gets 2 and the Grid
    // object 3. The table lists them sorted by name: Grid, Liste, String, Variant.
    const QByteArray expected = TBytes()
                                    .ClassTable({{"TStreamGridObj", 3}, {"TStreamListeObj", 0},
                                                 {"TStreamStringObj", 1}, {"TStreamVariantObj", 2}})
                                    .Bytes();
    EXPECT_EQ(Hex(bytes.mid(position)), Hex(expected));
}

TEST_F(QyObjStreamTest, ClassTableMayStandAnywhereInAnyOrder)
{
    // The root record, then the class table with its entries in reverse order, then
    // bytes that belong to nothing.
    const TBytes record = TBytes().Int32(1).ShortText("root").Int32(1).Int32(0).Counted("k").Counted("v");
    // The root record uses class index 1, which the table assigns to TStreamListeObj, so the
    // reader must look up indices and not assume entry order.
    const QByteArray bytes = TBytes()
                                 .Header(16 + record.Size())
                                 .Raw(record.Bytes())
                                 .ClassTable({{"TStreamStringObj", 0}, {"TStreamListeObj", 1}})
                                 .Raw("trailing bytes")
                                 .Bytes();
    WriteWholeFile(Path(), bytes);
    const std::unique_ptr<TqyStreamable> read = ReadStreamFile(Path());
    auto *root = dynamic_cast<TStreamListeObj *>(read.get());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "root");
    // The key is written as "k" and read as "K", so this also checks that lookup ignores case.
    EXPECT_EQ(root->GetString("K"), "v");
}

TEST_F(QyObjStreamTest, LinesWithoutFinalBreakReadBackTheSameLines)
{
    struct TCase {
        const char *Stored;
        QStringList Lines;
    };
    // CR, LF and CR LF each end a line and a final break is optional. An empty text gives no
    // lines, while a lone "\r\n" gives one empty line.
    const std::vector<TCase> cases = {
        {"a\r\nb", {"a", "b"}}, {"a\r\nb\r\n", {"a", "b"}}, {"a\nb\rc", {"a", "b", "c"}},
        {"", {}}, {"\r\n", {""}}, {"a\r\n\r\n", {"a", ""}},
    };
    for (const TCase &c : cases) {
        const QByteArray bytes
            = FileWithOneValue(TBytes().Int32(1).Counted("M").Counted(c.Stored), "TStreamStringsObj");
        WriteWholeFile(Path(), bytes);
        const auto read = ReadStreamFile(Path());
        // FileWithOneValue always builds a root list, so this static cast cannot mismatch.
        EXPECT_EQ(static_cast<TStreamListeObj &>(*read).GetStrings("M"), c.Lines) << c.Stored;
    }
}

TEST_F(QyObjStreamTest, HeaderAndClassTableErrors)
{
    // The smallest valid file: the root record without children and a table with one entry. It
    // must read without error before the broken variants below mean anything.
    const TBytes good = TBytes().Header(35).Int32(0).ShortText(RootName).Int32(0).ClassTable({{"TStreamListeObj", 0}});
    ASSERT_EQ(ReadError<EqyObjStream>(good.Bytes()), QString());

    QByteArray badSignature = good.Bytes();
    // Changing only the first byte of the signature must be reported as an invalid format.
    badSignature[0] = 'q';
    EXPECT_EQ(ReadError<EqyObjStreamInvalid>(badSignature), "Invalid qyStream Format");
    // A header cut short is a read error, not a signature error.
    EXPECT_EQ(ReadError<EqyObjStream>(QByteArray("QYSTREAM")), "Stream read error");

    struct TCase {
        const char *What;
        QByteArray Bytes;
        QString Message;
    };
    // Builds the minimal file with a given class table and a given class index in the root record.
    const auto withTable = [](const std::vector<std::pair<QString, qint32>> &table, qint32 rootIndex = 0) {
        return TBytes().Header(35).Int32(rootIndex).ShortText(RootName).Int32(0).ClassTable(table).Bytes();
    };
    // Each case leaves the header and record valid and breaks one rule of the table or the index.
    // Structural faults give the format message, while a read past the end of the file gives the
    // read error.
    const std::vector<TCase> cases = {
        {"unknown class", withTable({{"TStreamFooObj", 0}}), "Class TStreamFooObj not found"},
        {"class of the core's files", withTable({{"TItemList", 0}}), "Class TItemList not found"},
        {"record index outside the table", withTable({{"TStreamListeObj", 0}}, 1), "Invalid qyStream Format"},
        {"negative record index", withTable({{"TStreamListeObj", 0}}, -1), "Invalid qyStream Format"},
        {"table index outside the table", withTable({{"TStreamListeObj", 1}}), "Invalid qyStream Format"},
        {"two entries for one index",
         withTable({{"TStreamListeObj", 0}, {"TStreamListeObj", 0}}), "Invalid qyStream Format"},
        {"table before the header", TBytes().Header(4).Int32(0).Bytes(), "Invalid qyStream Format"},
        {"table beyond the end", TBytes().Header(1000).Int32(0).Bytes(), "Stream read error"},
        {"table count beyond the file",
         TBytes().Header(16).Int32(0x7FFFFFFF).Bytes(), "Stream read error"},
        {"negative table count", TBytes().Header(16).Int32(-1).Bytes(), "Invalid qyStream Format"},
    };
    // Every message must match exactly; the What text names the failing case.
    for (const TCase &c : cases)
        EXPECT_EQ(ReadError<EqyObjStream>(c.Bytes), c.Message) << c.What;
}

TEST_F(QyObjStreamTest, CorruptCountsAndNestingFailWithTheStreamError)
{
    const auto oneValue = [](const TBytes &record, const QString &cls) { return FileWithOneValue(record, cls); };
    struct TCase {
        const char *What;
        QByteArray Bytes;
        QString Message;
    };
    // A count far past the end of the file must fail as a read error, and a negative count as a
    // format error. Neither may lead to a huge allocation or a wrapped size.
    const std::vector<TCase> cases = {
        {"huge string", oneValue(TBytes().Int32(1).Counted("S").Int32(0x7FFFFFFF), "TStreamStringObj"),
         "Stream read error"},
        {"negative string", oneValue(TBytes().Int32(1).Counted("S").Int32(-5), "TStreamStringObj"),
         "Invalid qyStream Format"},
        {"huge list", oneValue(TBytes().Int32(1).ShortText("L").Int32(0x7FFFFFFF), "TStreamListeObj"),
         "Stream read error"},
        {"huge grid",
         oneValue(TBytes().Int32(1).Counted("G").Int32(0).Int32(0).Int32(0x7FFFFFFF).Int32(0x7FFFFFFF),
                  "TStreamGridObj"),
         "Stream read error"},
        {"negative grid rows",
         oneValue(TBytes().Int32(1).Counted("G").Int32(0).Int32(0).Int32(-1).Int32(3), "TStreamGridObj"),
         "Invalid qyStream Format"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(ReadError<EqyObjStream>(c.Bytes), c.Message) << c.What;

    // Lists nested deeper than any v1.x file: refused, not followed.
    TBytes nested;
    // Each pass adds a list record holding one child. The record after the loop is the empty
    // innermost list, so the file nests 101 lists.
    const int depth = 100;
    for (int i = 0; i < depth; ++i)
        nested.Int32(0).ShortText("L").Int32(1);
    nested.Int32(0).ShortText("L").Int32(0);
    const QByteArray deep = TBytes()
                                .Header(16 + nested.Size())
                                .Raw(nested.Bytes())
                                .ClassTable({{"TStreamListeObj", 0}})
                                .Bytes();
    EXPECT_EQ(ReadError<EqyObjStream>(deep), "Invalid qyStream Format");
}

TEST_F(QyObjStreamTest, EveryTruncationOfAFileFailsCleanly)
{
    TStreamListeObj root(RootName);
    root.Add(std::make_unique<TStreamVariantObj>("V", Variant(3)));
    root.Add(std::make_unique<TStreamStringsObj>("L", QStringList{"x", "y"}));
    root.Add(MakeGrid("G", {{"a", "b"}}));
    WriteStreamFile(Path("whole.rpd"), root);
    const QByteArray whole = ReadWholeFile(Path("whole.rpd"));
    // Every prefix is tried, from the empty file up to one byte short of the whole file. An empty
    // message would mean a prefix was read without an EqyObjStream.
    for (qint32 cut = 0; cut < whole.size(); ++cut)
        EXPECT_FALSE(ReadError<EqyObjStream>(whole.left(cut)).isEmpty()) << cut;
}

TEST_F(QyObjStreamTest, OperationsInTheWrongModeFailAndKeepTheMode)
{
    WriteStreamFile(Path(), TStreamListeObj(RootName));
    const QString wrongMode = QStringLiteral("Operation is invalid for current stream mode.");
    TqyFileObjStream stream(Path());
    // Each operation must throw EqyObjStreamWrongMode and must leave the stream in the mode it was
    // in before the call.
    const auto expectWrongMode = [&](const std::function<void()> &operation, TqyStreamMode mode) {
        try {
            operation();
            ADD_FAILURE() << "no error";
        } catch (const EqyObjStreamWrongMode &error) {
            EXPECT_EQ(error.Message(), wrongMode);
        }
        EXPECT_EQ(stream.Mode(), mode);
    };
    TStreamStringObj value("k", "v");
    char byte = 0;
    expectWrongMode([&] { stream.ReadObject(); }, TqyStreamMode::smClosed);
    expectWrongMode([&] { stream.WriteObject(&value); }, TqyStreamMode::smClosed);
    // Closing a stream that is already closed is also a wrong-mode error, not a silent no-op.
    expectWrongMode([&] { stream.Close(); }, TqyStreamMode::smClosed);
    expectWrongMode([&] { stream.ReadBuffer(&byte, 1); }, TqyStreamMode::smClosed);

    stream.OpenRead();
    expectWrongMode([&] { stream.OpenRead(); }, TqyStreamMode::smRead);
    expectWrongMode([&] { stream.OpenWrite(); }, TqyStreamMode::smRead);
    expectWrongMode([&] { stream.WriteObject(&value); }, TqyStreamMode::smRead);
    expectWrongMode([&] { stream.WriteBuffer(&byte, 1); }, TqyStreamMode::smRead);
    // Closing is needed before the second stream opens its file for writing.
    stream.Close();

    TqyFileObjStream writer(Path("w.rpd"));
    writer.OpenWrite();
    EXPECT_THROW(writer.ReadObject(), EqyObjStreamWrongMode);
    EXPECT_THROW(writer.ReadBuffer(&byte, 1), EqyObjStreamWrongMode);
    EXPECT_EQ(writer.Mode(), TqyStreamMode::smWrite);
    writer.Close();
}

TEST_F(QyObjStreamTest, WritingNoObjectWritesNothing)
{
    TqyFileObjStream stream(Path());
    stream.OpenWrite();
    stream.WriteObject(nullptr);
    stream.Close();
    // With no object written, the file is only a header whose table position is 16, followed by an
    // empty class table.
    EXPECT_EQ(Hex(ReadWholeFile(Path())), Hex(TBytes().Header(16).ClassTable({}).Bytes()));
}

namespace {
// A class whose name is longer than a class table entry holds.
class TStreamObjWithAVeryLongClassNameThatDoesNotFitIntoTheTableOfClassNames : public TStreamObj
{
public:
    // The class must be known to the streamable system, so that ClassName returns the full name
    // that the write then cuts short.
    ZER_QY_STREAMABLE(TStreamObjWithAVeryLongClassNameThatDoesNotFitIntoTheTableOfClassNames, TStreamObj)
    using TStreamObj::TStreamObj;
};
} // namespace

TEST_F(QyObjStreamTest, LongClassNamesAreCutAndDoNotResolve)
{
    const TStreamObjWithAVeryLongClassNameThatDoesNotFitIntoTheTableOfClassNames object("x");
    const QString name = object.ClassName();
    ASSERT_GT(name.size(), 63);
    WriteStreamFile(Path(), object);
    // The header value 25 is the 16 header bytes plus the class index and the counted key "x". The
    // table entry keeps the first 63 characters of the name.
    const QByteArray expected = TBytes().Header(25).Int32(0).Counted("x").ClassTable({{name.left(63), 0}}).Bytes();
    EXPECT_EQ(Hex(ReadWholeFile(Path())), Hex(expected));
    // On reading, the shortened name matches no registered class, so the read fails instead of
    // resolving to some other class.
    EXPECT_EQ(ReadError<EqyObjStream>(expected), QStringLiteral("Class %1 not found").arg(name.left(63)));
}

TEST_F(QyObjStreamTest, FileErrors)
{
    TqyFileObjStream missing(Path("missing.rpd"));
    try {
        missing.OpenRead();
        ADD_FAILURE() << "no error";
    } catch (const EqyObjStream &error) {
        // Only the start of the message is fixed; whatever follows the quoted path is not checked.
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Cannot open file \"%1\".").arg(Path("missing.rpd"))))
            << error.Message().toStdString();
    }
    // A failed open leaves the stream closed, so it can be opened again.
    EXPECT_EQ(missing.Mode(), TqyStreamMode::smClosed);

    // The folder does not exist, so opening for writing fails.
    TqyFileObjStream noFolder(Path("no/such/folder.rpd"));
    EXPECT_THROW(noFolder.OpenWrite(), EqyObjStream);
    EXPECT_EQ(noFolder.Mode(), TqyStreamMode::smClosed);
}

TEST_F(QyObjStreamTest, AFailedWriteLeavesTheFileAsItWas)
{
    const QByteArray original = "the file that was there";
    WriteWholeFile(Path(), original);
    {
        TqyFileObjStream stream(Path());
        stream.OpenWrite();
        // A text variant has no stored form: the write fails half-way.
        const TStreamVariantObj text("t", Variant("text"));
        // The exception escapes WriteObject, but the stream stays open and Close must still be
        // called.
        EXPECT_THROW(stream.WriteObject(&text), EVariantError);
        stream.Close();
    }
    // The old content is untouched and no other file remains in the folder, so the failed write
    // changed nothing on disk.
    EXPECT_EQ(ReadWholeFile(Path()), original);
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files), QStringList{"test.rpd"});
}

TEST_F(QyObjStreamTest, ADiskFullWriteLeavesTheFileAsItWas)
{
    const QByteArray original = "the file that was there";
    WriteWholeFile(Path(), original);
    {
        // Limits the file size to the length of the original file for the rest of this block, so
        // writing 200 characters cannot fit.
        ZerTest::FileSizeLimitScope diskFull(original.size());
        TqyFileObjStream stream(Path());
        stream.OpenWrite();
        // Every write reaches the file at once: the one that does not fit fails there,
        // with the system's reason.
        const TStreamStringObj text("t", QString(200, QChar('x')));
        try {
            stream.WriteObject(&text);
            ADD_FAILURE() << "no error";
        } catch (const EqyObjStream &error) {
            EXPECT_EQ(error.Message(), "Stream write error: File too large");
        }
        stream.Close();
    }
    EXPECT_EQ(ReadWholeFile(Path()), original);
    // Hidden files are listed too, so no leftover hidden working file can pass unnoticed.
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"test.rpd"});
}

TEST_F(QyObjStreamTest, ReadingIntoATargetAssignsTheObject)
{
    TStreamListeObj root(RootName);
    root.Add(std::make_unique<TStreamStringObj>("k", "v"));
    WriteStreamFile(Path(), root);
    TqyFileObjStream stream(Path());
    stream.OpenRead();
    TStreamListeObj target("old");
    target.Add(std::make_unique<TStreamStringObj>("gone", "x"));
    // Reading into a target returns that target. The target's name and contents are replaced, so
    // the earlier "gone" entry does not survive.
    EXPECT_EQ(stream.ReadObject(&target), &target);
    stream.Close();
    EXPECT_EQ(target.Name(), RootName);
    EXPECT_EQ(target.Count(), 1);
    EXPECT_EQ(target.GetString("k"), "v");

    TStreamGridObj grid("g", 0, 0, 0, 0);
    try {
        // Assign accepts only an object of the same class, and the message names both classes.
        grid.Assign(TStreamStringObj("k", "v"));
        ADD_FAILURE() << "no error";
    } catch (const EConvertError &error) {
        EXPECT_EQ(error.Message(), "Cannot assign a TStreamStringObj to a TStreamGridObj");
    }
}

TEST_F(QyObjStreamTest, ClonesAreDeepCopies)
{
    TStreamListeObj root(RootName);
    auto sessions = std::make_unique<TStreamListeObj>("Opptakliste");
    sessions->Add(MakeGrid("SvarI", {{"1", "<", "a", "b"}}, 3, 4));
    root.Add(std::move(sessions));
    root.Add(std::make_unique<TStreamVariantObj>("Versjon", Variant(1)));
    const std::unique_ptr<TqyStreamable> clone = TqyStreamable::CreateClone(root);
    auto &copy = dynamic_cast<TStreamListeObj &>(*clone);
    EXPECT_EQ(copy.Name(), RootName);
    ASSERT_EQ(copy.Count(), 2);
    // The clone holds its own child objects, not pointers to the original's children.
    EXPECT_NE(copy.GetObject(0), root.GetObject(0));
    const auto &grid = dynamic_cast<TStreamGridObj &>(*dynamic_cast<TStreamListeObj &>(*copy.GetObject(0)).Find("SvarI"));
    EXPECT_EQ(grid.Cells, (QStringList{"1", "<", "a", "b"}));
    EXPECT_EQ(grid.Reserved1, 3);
    EXPECT_EQ(grid.Reserved2, 4);
    EXPECT_EQ(copy.GetValue("Versjon").ToInt(), 1);
}

TEST_F(QyObjStreamTest, KeyedListOperations)
{
    TStreamListeObj list("l");
    std::vector<int> added;
    std::vector<int> deleted;
    list.OnAdd = [&](int index) { added.push_back(index); };
    list.OnDelete = [&](int index) { deleted.push_back(index); };
    // A null object is refused with -1 and does not trigger OnAdd, which is why only 0, 1 and 2
    // are recorded.
    EXPECT_EQ(list.Add(static_cast<TqyStreamable *>(nullptr)), -1);
    list.Add(std::make_unique<TStreamStringObj>("Key", "first"));
    // Keys differing only in case are both kept, and lookups return the first of them.
    list.Add(std::make_unique<TStreamStringObj>("KEY", "second"));
    list.Add(std::make_unique<TStreamStringObj>("other", "third"));
    EXPECT_EQ(added, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(list.GetString("key"), "first");
    EXPECT_EQ(list.GetObject(3), nullptr);
    EXPECT_EQ(list.GetObject(-1), nullptr);

    // SetObject replaces the first entry of the key and appends the new object.
    list.SetObject(std::make_unique<TStreamStringObj>("key", "new"));
    // The first entry with a matching key, at index 0, is deleted. The new object is appended and
    // ends at index 2 after the shift.
    EXPECT_EQ(deleted, (std::vector<int>{0}));
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetString("Key"), "second");
    EXPECT_EQ(dynamic_cast<TStreamStringObj &>(*list.GetObject(2)).Value, "new");

    list.Remove(list.GetObject(0));
    EXPECT_EQ(list.Count(), 2);
    list.SetValue("v", Variant(5));
    EXPECT_TRUE(list.HasKey("V"));
    EXPECT_EQ(list.GetValue("v").ToInt(), 5);
    // GetValue gives an empty variant both for a key whose object is not a variant and for a key
    // that is missing.
    EXPECT_TRUE(list.GetValue("other").IsEmpty()) << "not a variant object";
    EXPECT_TRUE(list.GetValue("none").IsEmpty());
    // Unlike GetValue, GetString and GetStrings throw: EListError for a missing key and
    // EInvalidCast for an object of another class.
    EXPECT_THROW(list.GetString("none"), EListError);
    EXPECT_THROW(list.GetStrings("v"), EInvalidCast);
    deleted.clear();
    list.Clear();
    // Clear deletes from the last index down to 0, and OnDelete is called for each entry.
    EXPECT_EQ(deleted, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(QyObjStreamTest, AListCanWorkOnTheCallersStrings)
{
    TqyStringList strings;
    TStreamStringObj object("k", "v");
    {
        // The list uses the caller's strings, and the false argument makes it not own them.
        TqyObjStringList list(&strings, false);
        EXPECT_FALSE(list.OwnsStrings());
        list.Add(&object);
        EXPECT_EQ(list.FindObject("K"), &object);
    }
    // Neither the strings nor the object belonged to the list.
    ASSERT_EQ(strings.Entries.size(), 1u);
    // Destroying the list left both the entry and the object pointer it holds in place.
    EXPECT_EQ(strings.Entries[0].Object, &object);
}
