/*
 * Checks version numbers and file versions: parsing and printing version texts, comparing them,
 * assigning them, and the signatures a file version carries. A second group writes containers with
 * a generic file streamer into a temporary folder, checks the version block's bytes and reads them
 * back. It also probes small, broken, huge, unreadable and read-only files with the file prober.
 * Each probe expectation lists the prober's flags and, when a version comes back, its data type,
 * text and description, all checked by one helper.
 */
#include "core/globaldefs/Versions.h"

#include "tests/core/globaldefs/GlobalDefsTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

#include <sys/resource.h>
#include <unistd.h>

using ZerTest::Hex;
using ZerTest::ReadWholeFile;
using ZerTest::WriteWholeFile;

namespace {

// The text, the four numbers it should yield (-1 for an absent part), the beta text and the
// normalized version text.
struct TParseCase
{
    const char *Text;
    qint32 Major, Minor, Release, Build;
    const char *Beta;
    const char *VersionStr;
};

TEST(Versions, ParseVersionTexts)
{
    // Blanks and tabs around the parts are dropped, so " 2 .1\t" reads as 2.1. "2\r\n1" also reads
    // as 2.1, with the line break alone separating the parts.
    const TParseCase cases[] = {
        {"2.0", 2, 0, -1, -1, "", "2.0"},
        {"3.0", 3, 0, -1, -1, "", "3.0"},
        {"2.0.1", 2, 0, 1, -1, "", "2.0.1"},
        {"1.2.3.4 rc", 1, 2, 3, 4, "rc", "1.2.3.4 rc"},
        {"2.0.0.0 beta", 2, 0, 0, 0, "beta", "2.0.0.0 beta"},
        {" 2 .1\t", 2, 1, -1, -1, "", "2.1"},
        {"2\r\n1", 2, 1, -1, -1, "", "2.1"},
        {"10.20.30", 10, 20, 30, -1, "", "10.20.30"},
    };
    for (const TParseCase &c : cases) {
        SCOPED_TRACE(c.Text);
        const auto version = TVersion::CreateFromStr(c.Text);
        EXPECT_EQ(version->Major(), c.Major);
        EXPECT_EQ(version->Minor(), c.Minor);
        EXPECT_EQ(version->Release(), c.Release);
        EXPECT_EQ(version->Build(), c.Build);
        EXPECT_EQ(version->Beta(), c.Beta);
        EXPECT_EQ(version->VersionStr(), c.VersionStr);
        // Release and build are in use exactly when present, that is, not -1.
        EXPECT_EQ(version->UseRelease(), c.Release >= 0);
        EXPECT_EQ(version->UseBuild(), c.Build >= 0);
        // AsString is the fixed text "Version", whatever the numbers.
        EXPECT_EQ(version->AsString(), "Version");
    }
}

TEST(Versions, TextsThatAreNoVersionRaiseTheConversionError)
{
    // Refused: a beta after only two numbers, an empty text, a non-numeric part and a lone major
    // number.
    for (const char *text : {"2.0 beta", "", "x.1", "2", "2.a"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(TVersion::CreateFromStr(text), EConvertError);
    }
}

TEST(Versions, VersionTextsOfCreatedVersions)
{
    // A build without a release prints as the third number: 2, 0, -1, 5 gives 2.0.5.
    EXPECT_EQ(TVersion(2, 0, -1, 5).VersionStr(), "2.0.5");
    EXPECT_EQ(TVersion(2, 0).VersionStr(), "2.0");
    EXPECT_EQ(TVersion(1, 2, 3, 4, "rc").VersionStr(), "1.2.3.4 rc");
    // A created version prints a beta after two numbers, a text that CreateFromStr refuses.
    EXPECT_EQ(TVersion(2, 0, -1, -1, "beta").VersionStr(), "2.0 beta");
    // ShortVersionStr keeps only the major and minor numbers.
    EXPECT_EQ(TVersion(2, 1, 7).ShortVersionStr(), "2.1");
    EXPECT_EQ(TVersion(2, 1, 7).DisplayItemText(), "Version: 2.1.7");
}

// Whether A is older than B, and whether the two are equal.
struct TCompareCase
{
    const char *A;
    const char *B;
    bool Older;
    bool Equal;
};

TEST(Versions, ComparisonTable)
{
    // More parts count as newer: 2.0 is older than 2.0.0, and 2.0.0 is older than 2.0.0.0. Numbers
    // compare as numbers, so 2.9 is older than 2.10. A beta makes a version newer than the same
    // numbers without one.
    const TCompareCase cases[] = {
        {"2.0", "2.1", true, false},
        {"2.1", "2.1", false, true},
        {"2.1", "2.0", false, false},
        {"2.0", "2.0.0", true, false},
        {"2.0.0", "2.0", false, false},
        {"2.0.0", "2.0.0.0", true, false},
        {"1.9", "2.0", true, false},
        {"2.9", "2.10", true, false},
        {"2.0.0.0", "2.0.0.0 beta", true, false},
        {"2.0.0.0 beta", "2.0.0.0", false, false},
        {"2.0.0.0 alpha", "2.0.0.0 beta", true, false},
        {"2.0.0.0 Beta", "2.0.0.0 beta", true, false}, // ordinal: capitals first
        {"2.0.0.0 beta", "2.0.0.0 beta", false, true},
        {"3.0", "2.9.9.9", false, false},
    };
    for (const TCompareCase &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 / %2").arg(c.A, c.B).toStdString());
        const auto a = TVersion::CreateFromStr(c.A);
        EXPECT_EQ(a->IsOlderStr(c.B), c.Older);
        // IsOlder on a parsed version must agree with IsOlderStr on the text.
        EXPECT_EQ(a->IsOlder(*TVersion::CreateFromStr(c.B)), c.Older);
        EXPECT_EQ(a->IsEqualStr(c.B), c.Equal);
    }
}

TEST(Versions, AssignmentCopiesThePartsButNotTheUseFlags)
{
    TVersion target(2, 0);
    target.Assign(TVersion::CreateFromStr("1.2.3.4 rc").get());
    EXPECT_EQ(target.VersionStr(), "1.2.3.4 rc");
    // The parts are copied, yet UseRelease and UseBuild keep the target's false, though VersionStr
    // still prints all four parts.
    EXPECT_FALSE(target.UseRelease());
    EXPECT_FALSE(target.UseBuild());
}

TEST(Versions, FileVersionDump)
{
    TFileVersion version("2.0", fdtComposite, "ZER-Program File Format");
    version.AddSignature("ZERProg", Variant("2.0.1"));
    version.AddSignature("Converter", Variant(7));
    // Signatures are not shown in the order added: Converter, added last, comes first.
    EXPECT_EQ(version.GetDisplayLines(), QStringList({
        "FILE VERSION",
        "     Version no.: 2.0",
        "     Description: ZER-Program File Format",
        "     Data type: Composite",
        "     SIGNATURES",
        "     Converter: 7",
        "     ZERProg: 2.0.1",
    }));
    // An empty description and no signatures drop the description line and the SIGNATURES heading.
    TFileVersion plain("3.0", fdtGeneric, "");
    EXPECT_EQ(plain.GetDisplayLines(), QStringList({
        "FILE VERSION",
        "     Version no.: 3.0",
        "     Data type: Generic",
    }));
}

TEST(Versions, DataTypeNames)
{
    // The names are indexed by the enum's value, which holds only if fdtNotFound is 0.
    const QStringList names = {"Not found", "Unknown", "System file", "Generic", "Single", "Composite"};
    for (int type = fdtNotFound; type <= fdtComposite; ++type)
        EXPECT_EQ(FileDataTypeName(TFileDataType(type)), names.at(type));
}

TEST(Versions, Signatures)
{
    TFileVersion version("2.0", fdtSingle, "d");
    EXPECT_FALSE(version.HasSignature("Key"));
    version.AddSignature("Key", Variant("a"));
    EXPECT_TRUE(version.HasSignature("Key"));
    version.UpdateSignature("Key", Variant("b"));
    EXPECT_EQ(version.FindItem("Key")->Value().ToString(), "b");
    version.AddSignature("Key", Variant("c")); // an existing key is replaced
    EXPECT_EQ(version.Count(), 1);
    EXPECT_EQ(version.FindItem("Key")->Value().ToString(), "c");
    // UpdateSignature raises for an absent key, unlike AddSignature, which adds or replaces.
    EXPECT_EQ(ErrorOf([&] { version.UpdateSignature("Other", Variant(1)); }),
              "Signature Other not found\r\nFunc: UpdateSignature\r\n");
}

TEST(Versions, NewRandomIdStaysInItsRange)
{
    QSet<qint32> seen;
    for (int i = 0; i < 200000; ++i) {
        const qint32 id = NewRandomId();
        // Zero and the two extreme int32 values must never come out.
        ASSERT_NE(id, 0);
        ASSERT_NE(id, std::numeric_limits<qint32>::min());
        ASSERT_NE(id, std::numeric_limits<qint32>::max());
        seen.insert(id);
    }
    // About five repeats are expected among 200000 uniform draws from nearly 2^32 values, far
    // below the 1000 allowed.
    EXPECT_GT(seen.size(), 199000); // uniform over almost 2^32 values
}

// --- version block and probe -----------------------------------------------------

class VersionFiles : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }
    QString Path(const QString &name) const { return FDir.filePath(name); }

    // A container of one plain root item with the given version block.
    QString WriteContainer(const QString &name, TFileVersion *version)
    {
        // A one-item list whose root text is "root", read back later through AsString.
        TItemList root(Variant("root"), true);
        TGenericFileStreamer streamer(Path(name), &root);
        // The version stays the caller's; a streamer does not free a version it was given.
        streamer.SetFileVersion(version);
        streamer.Save();
        return Path(name);
    }

    QTemporaryDir FDir;
};

TEST_F(VersionFiles, VersionBlockBytes)
{
    TFileVersion version("2.0", fdtComposite, "ZER-Program File Format");
    version.AddSignature("Signature", Variant("2.0.1"));
    const QByteArray bytes = ReadWholeFile(WriteContainer("block.zer", &version));
    // The block holds the version text, the description, one data-type byte (the enum value, 5 for
    // fdtComposite), the signature count, and for each signature its key, two fixed bytes and its
    // value.
    const QByteArray block = StringBytes("2.0") + StringBytes("ZER-Program File Format") + QByteArray(1, '\x05')
        + Int32Bytes(1) + StringBytes("Signature") + QByteArray("\x00\x01", 2) + StringBytes("2.0.1");
    // The file starts with the ten letters ITEMSTREAM, and the version block starts at byte 20.
    EXPECT_EQ(Hex(bytes.left(10)), Hex("ITEMSTREAM"));
    EXPECT_EQ(Hex(bytes.mid(20, block.size())), Hex(block));
    // The root follows the block with class index 0; the class table is at the end.
    EXPECT_EQ(Hex(bytes.mid(20 + block.size(), 4)), Hex(Int32Bytes(0)));
    // The class table's offset is the int32 stored at byte 16.
    const qint32 tableOffset = qFromLittleEndian<qint32>(bytes.constData() + 16);
    // The table holds one class: a count of 1, a one-byte name length of 9, the name TItemList and
    // a trailing int32 of 0.
    EXPECT_EQ(Hex(bytes.mid(tableOffset)), Hex(Int32Bytes(1) + QByteArray(1, 9) + "TItemList" + Int32Bytes(0)));
}

TEST_F(VersionFiles, WithoutAVersionTheBlockSaysUnknown)
{
    const QByteArray bytes = ReadWholeFile(WriteContainer("none.zer", nullptr));
    // Without a version the block holds 0.0, "Unknown file type", a data-type byte of 1
    // (fdtUnknown) and no signatures.
    const QByteArray block = StringBytes("0.0") + StringBytes("Unknown file type") + QByteArray(1, '\x01') + Int32Bytes(0);
    EXPECT_EQ(Hex(bytes.mid(20, block.size())), Hex(block));
}

TEST_F(VersionFiles, VersionBlockReadsBack)
{
    // A four-part version with a beta, and a description with non-ASCII letters, so the text
    // encoding is part of the round trip.
    TFileVersion version("2.0.0.1 rc", fdtSingle, "Beschreibung \u00e6\u00f8\u00e5");
    version.AddSignature("A", Variant(42));
    version.AddSignature("B", Variant("text"));
    const QString path = WriteContainer("back.zer", &version);

    TItemList root;
    TGenericFileStreamer streamer(path, &root);
    streamer.Load();
    ASSERT_TRUE(streamer.Success()) << streamer.ErrorMessage().toStdString();
    TFileVersion *read = streamer.FileVersion();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->VersionStr(), "2.0.0.1 rc");
    EXPECT_EQ(read->Description(), "Beschreibung \u00e6\u00f8\u00e5");
    EXPECT_EQ(read->DataType(), fdtSingle);
    // The integer signature keeps its integer type.
    EXPECT_EQ(read->FindItem("A")->Value().VarType(), varInteger);
    EXPECT_EQ(read->FindItem("A")->Value().ToInt(), 42);
    EXPECT_EQ(read->FindItem("B")->Value().ToString(), "text");
    EXPECT_EQ(root.AsString(), "root");
    // A file with a readable version block is not of unknown format.
    EXPECT_FALSE(streamer.IsUnknownFormat());
}

// What one probe should report: its flags, whether a version comes back, and if so that version's
// data type, text and description.
struct TProbeExpectation
{
    bool Missing;
    bool Unknown;
    bool HasVersion;
    TFileDataType DataType;
    const char *VersionStr;
    const char *Description;
    bool V1;
    bool Generic;
    bool System;
};

void ExpectProbe(const QString &path, const TProbeExpectation &e)
{
    TFileProber prober(path);
    EXPECT_EQ(prober.IsMissing(), e.Missing);
    EXPECT_EQ(prober.IsUnknownFormat(), e.Unknown);
    EXPECT_EQ(prober.IsV1File(), e.V1);
    EXPECT_EQ(prober.IsGenericFile(), e.Generic);
    EXPECT_EQ(prober.IsSystemFile(), e.System);
    // ASSERT stops the helper before a null version could be dereferenced below.
    ASSERT_EQ(prober.FileVersion() != nullptr, e.HasVersion);
    if (!e.HasVersion)
        return;
    EXPECT_EQ(prober.FileVersion()->DataType(), e.DataType);
    EXPECT_EQ(prober.FileVersion()->VersionStr(), e.VersionStr);
    EXPECT_EQ(prober.FileVersion()->Description(), e.Description);
}

TEST_F(VersionFiles, ProbeOfSmallFiles)
{
    struct TCase
    {
        const char *Name;
        QByteArray Bytes;
        TProbeExpectation Expected;
    };
    const char *unknownText = "Unknown file format";
    // Five bytes or fewer, a short container header or other bytes give version 0.0 marked
    // "Unknown file format". QYSTREAM, with or without bytes after it, marks a v1 file of version
    // 1.0. A bare 20-byte container header is unknown and gives no version at all.
    const TCase cases[] = {
        {"empty", QByteArray(), {false, true, true, fdtUnknown, "0.0", unknownText, false, false, false}},
        {"five", QByteArray("ABCDE"), {false, true, true, fdtUnknown, "0.0", unknownText, false, false, false}},
        {"v1", QByteArray("QYSTREAM"),
         {false, false, true, fdtSingle, "1.0", "TqyObjStream/ZER-Program v1.x file", true, false, false}},
        {"v1long", QByteArray("QYSTREAM") + QByteArray(40, '\x07'),
         {false, false, true, fdtSingle, "1.0", "TqyObjStream/ZER-Program v1.x file", true, false, false}},
        {"shortcontainer", QByteArray("ITEMSTREAM\0\0\x02", 13),
         {false, true, true, fdtUnknown, "0.0", unknownText, false, false, false}},
        {"other", QByteArray(64, 'x'), {false, true, true, fdtUnknown, "0.0", unknownText, false, false, false}},
        {"headeronly", QByteArray("ITEMSTREAM") + QByteArray(10, '\0'),
         {false, true, false, fdtUnknown, "", "", false, false, false}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        WriteWholeFile(Path(c.Name), c.Bytes);
        ExpectProbe(Path(c.Name), c.Expected);
    }
    SCOPED_TRACE("missing");
    // A missing file is not of unknown format and gives version 0.0 with data type fdtNotFound.
    ExpectProbe(Path("missing"), {true, false, true, fdtNotFound, "0.0", "File not found", false, false, false});
}

TEST_F(VersionFiles, ProbeOfContainersOfEachDataType)
{
    for (int type = fdtNotFound; type <= fdtComposite; ++type) {
        SCOPED_TRACE(type);
        // fdtGeneric containers get version 3.0 and the others 2.0, and only fdtGeneric reports a
        // generic file.
        const bool generic = type == fdtGeneric;
        TFileVersion version(generic ? "3.0" : "2.0", TFileDataType(type), "d");
        version.AddSignature("S", Variant(1));
        const QString path = WriteContainer(QStringLiteral("type%1").arg(type), &version);
        // Only fdtUnknown makes the file of unknown format, and only fdtSystemFile marks a system
        // file.
        ExpectProbe(path, {false, type == fdtUnknown, true, TFileDataType(type), generic ? "3.0" : "2.0", "d",
                           false, generic, type == fdtSystemFile});
        TFileProber prober(path);
        EXPECT_EQ(prober.FileVersion()->FindItem("S")->Value().ToInt(), 1);
    }
}

TEST_F(VersionFiles, ProbeOfBrokenVersionBlocks)
{
    TFileVersion version("2.0", fdtComposite, "description");
    version.AddSignature("Signature", Variant("2.0.1"));
    const QByteArray whole = ReadWholeFile(WriteContainer("whole.zer", &version));
    // 20 leading bytes, the two stored strings, the data-type byte and the 4-byte count; the first
    // signature starts here.
    const int signatureAt = 20 + StringBytes("2.0").size() + StringBytes("description").size() + 1 + 4;
    struct TCase
    {
        const char *Name;
        QByteArray Bytes;
    };
    QByteArray badVersion = whole;
    // Bytes 24 to 26 are the three characters of "2.0", after its 4-byte length at byte 20.
    badVersion.replace(24, 3, "x.y");
    QByteArray badCount = whole;
    // A count of one million signatures in a block that holds one.
    badCount.replace(signatureAt - 4, 4, Int32Bytes(1000000));
    // The cuts fall within the first signature, inside the description, and just before the
    // data-type byte.
    const TCase cases[] = {
        {"among signatures", whole.left(signatureAt + 6)},
        {"in the description", whole.left(30)},
        {"before the data type", whole.left(20 + StringBytes("2.0").size() + StringBytes("description").size())},
        {"version text no version", badVersion},
        {"signature count too large", badCount},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        WriteWholeFile(Path("broken"), c.Bytes);
        // Every broken block is of unknown format and gives no version.
        ExpectProbe(Path("broken"), {false, true, false, fdtUnknown, "", "", false, false, false});
    }
}

TEST_F(VersionFiles, ProbeOfAnUnknownDataTypeByte)
{
    TFileVersion version("2.0", fdtComposite, "d");
    QByteArray bytes = ReadWholeFile(WriteContainer("odd.zer", &version));
    // Byte 32 is the data-type byte: 20 leading bytes, 7 for the length and text of "2.0" and 5
    // for those of "d". The value 9 is beyond fdtComposite.
    bytes[20 + 7 + 5] = '\x09';
    WriteWholeFile(Path("odd.zer"), bytes);
    // The version text and description still read, but the data type falls back to fdtUnknown.
    ExpectProbe(Path("odd.zer"), {false, true, true, fdtUnknown, "2.0", "d", false, false, false});
}

// The largest resident memory this process has had so far, in bytes.
qint64 PeakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // getrusage on Linux reports ru_maxrss in kilobytes, hence the factor 1024.
    return qint64(usage.ru_maxrss) * 1024;
}

// A file beyond the limit is refused by its size before a byte of it is read: the
// process's peak memory does not grow by anything near the file's size, and opening
// the file as a container is refused the same way.
TEST_F(VersionFiles, AHugeFileIsRefusedUnread)
{
    // 1 << 30 bytes, which is 1024.0 MB and sixteen times the 64 MB limit.
    const qint64 size = qint64(1) << 30;
    const QString path = Path("huge.zer");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.write("ITEMSTREAM") == 10);
    // Resizing leaves the rest of the file as a hole, so almost no disk space is used.
    ASSERT_TRUE(file.resize(size)) << "a sparse file of 1 GB";
    file.close();

    const qint64 peakBefore = PeakMemory();
    const TFileProber prober(path);
    EXPECT_FALSE(prober.IsMissing());
    EXPECT_TRUE(prober.IsUnknownFormat());
    EXPECT_EQ(prober.Refusal(), FileTooLargeText(size));
    EXPECT_EQ(prober.Refusal(), "The file is 1024.0 MB, larger than any protocol file can be (at most 64 MB), "
                                "and was not read");
    TItemList root;
    TGenericFileStreamer streamer(path, &root);
    streamer.Load();
    EXPECT_FALSE(streamer.Success());
    EXPECT_TRUE(streamer.ErrorMessage().endsWith(FileTooLargeText(size))) << streamer.ErrorMessage().toStdString();
    // Peak memory grew by less than the limit, so the file was not read into memory.
    EXPECT_LT(PeakMemory() - peakBefore, TItemStreamer::MaxFileSize) << "the file was read";

    // A file of the limit's size is still examined.
    ASSERT_TRUE(QFile::resize(path, TItemStreamer::MaxFileSize));
    EXPECT_EQ(TFileProber(path).Refusal(), "");
}

// A file that is there but cannot be read says so, with the system's reason, instead
// of passing for one of unknown format. A folder in the file's place and a file of
// /proc that refuses reading bind root too; a file without read permission does not.
TEST_F(VersionFiles, AnUnreadableFileIsRefusedWithTheReason)
{
    // A folder named like a container file.
    ASSERT_TRUE(QDir(FDir.path()).mkdir("folder.zer"));
    struct TCase
    {
        const char *Name;
        QString Path;
        const char *Reason;
    };
    const TCase cases[] = {
        {"folder in the file's place", Path("folder.zer"), "Access is denied"},
        {"file of /proc that cannot be read", QStringLiteral("/proc/self/mem"),
         "A device attached to the system is not functioning"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TFileProber prober(c.Path);
        EXPECT_FALSE(prober.IsMissing());
        EXPECT_TRUE(prober.IsUnknownFormat());
        EXPECT_EQ(prober.Refusal(), QStringLiteral("The file cannot be read: %1").arg(c.Reason));
    }
    if (geteuid() == 0)
        GTEST_SKIP() << "read permission does not bind root";
    const QString path = WriteContainer("locked.zer", nullptr);
    // Only the owner's write bit is left, so reading is denied to any user but root.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::WriteOwner));
    EXPECT_EQ(TFileProber(path).Refusal(), "The file cannot be read: Access is denied");
}

TEST_F(VersionFiles, ReadOnlyFiles)
{
    const QString path = WriteContainer("ro.zer", nullptr);
    // A missing file is not read-only either.
    EXPECT_FALSE(TFileProber(path).IsReadOnly());
    EXPECT_FALSE(TFileProber(Path("missing")).IsReadOnly());
    // The owner's write bit is the read-only attribute, for every user, root included.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_TRUE(TFileProber(path).IsReadOnly());
}

TEST_F(VersionFiles, AStreamerReleasesOnlyTheVersionItOwns)
{
    // The version lives on the stack, so a streamer must not free it.
    TFileVersion given("2.0", fdtSingle, "d");
    {
        // A streamer without a root, made only to hold the version.
        TVersionFileStreamer streamer(Path("x"), nullptr);
        streamer.SetFileVersion(&given);
        EXPECT_EQ(streamer.FileVersion(), &given);
    }
    EXPECT_EQ(given.VersionStr(), "2.0"); // still alive
}

} // namespace
