/*
 * Tests TZERProtocolData on v1.x protocol stream files. FullProtocol and GridProtocol build trees,
 * which the fixture writes into a per-test temporary folder before they are read. The tests cover
 * the getters of the newest structure, defaults, text conversions and rotation lookup. They also
 * cover the upgrade of the oldest structure: a rotation column is added, Versjon is set to 1, and
 * the file is replaced by a new one. Other cases check that a failed rewrite leaves the file
 * untouched, that a missing file gives a fresh tree, that invalid streams throw without changing
 * the file, and that TFilStream::Save asks before writing.
 */
#include "converter/v1x/ProtokollBase.h"
#include "tests/converter/v1x/V1xTestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace V1xTest;

namespace {

// Every field of the newest structure filled, with post-Rorschach answers, responses and
// a scoring grid; some fields as the v1.x program also wrote them: a smallint, memos of
// several lines, a session date with its time of day.
TProtocolTree FullProtocol()
{
    TProtocolTree tree = FilledProtocol();
    TStreamListeObj &root = *tree.Root;
    root.SetObject(std::make_unique<TStreamVariantObj>("SivilstandRadioGroup", Variant::FromSmallint(3)));
    // Memo lines are read back each followed by a blank, and an empty line adds one more. For
    // example, "school", "" and "college" give "school  college ".
    root.SetObject(std::make_unique<TStreamStringsObj>("NotaterMemo", QStringList{"first", "second"}));
    root.SetObject(std::make_unique<TStreamStringsObj>("UtdanningMemo", QStringList{"school", "", "college"}));

    TStreamListeObj &session = *tree.Session;
    session.SetObject(std::make_unique<TStreamVariantObj>("DatoPicker", Variant::FromDate(36925.5625))); // 13:30
    Put<TStreamVariantObj>(session, "PRCheckBox", Variant(true));
    Put<TStreamVariantObj>(session, "PR1ICheckBox", Variant(true));
    Put<TStreamVariantObj>(session, "PR1IICheckBox", Variant(false));
    Put<TStreamVariantObj>(session, "PR1IIICheckBox", Variant(true));
    Put<TStreamVariantObj>(session, "PR1XCheckBox", Variant(true));
    Put<TStreamVariantObj>(session, "PR7VICheckBox", Variant(true));
    Put<TStreamStringsObj>(session, "PR1Memo", QStringList{"like a bat", "wings"});
    // The second column holds the rotation: "<" reads as 1, ">" as 2, "V" as 3, and "" or "x" as
    // 0, as the expectations below show.
    session.Add(MakeGrid("SvarI", {{"1", "<", "bat", "the wings"}, {"2", "", "butterfly", "colour"}}));
    session.Add(MakeGrid("SvarV", {{"1", "V", "a", "b"}, {"2", ">", "c", "d"}, {"3", "x", "e", "f"}}));
    // A stored reaction time n reads back as n + 1, so RTI 0 gives 1 and RTV 2 gives 3.
    Put<TStreamVariantObj>(session, "RTI", Variant(0));
    Put<TStreamVariantObj>(session, "RTV", Variant(2));
    session.Add(MakeGrid("VersagenIX", {{"", "", "nothing", "asked again"}}));

    // GetScoringText skips the first two columns and ends each of the remaining seven cells, even
    // empty ones, with CRLF.
    tree.Scoring->Add(MakeGrid("SkoreI", {{"", "", "W", "F+", "1", "A", "P", "", ""},
                                          {"", "", "D", "FC", "", "H", "", "Aff", "DV"},
                                          {"", "", "Dd", "F", "", "Ad", "", "", ""}}));
    return tree;
}

// Each test gets its own temporary folder, and files in it are named by Path, with protocol.rpd as
// the default.
class ProtokollBaseTest : public ::testing::Test
{
protected:
    QTemporaryDir Folder;
    QString Path(const QString &name = QStringLiteral("protocol.rpd")) const { return Folder.filePath(name); }

    QString WriteProtocol(const TProtocolTree &tree, const QString &name = QStringLiteral("protocol.rpd"))
    {
        WriteStreamFile(Path(name), *tree.Root);
        return Path(name);
    }
};

// The stat result is zero-initialised, so a path that cannot be read gives inode 0.
ino_t Inode(const QString &path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_ino;
}

// The oldest structure: no "Versjon", response grids of three columns.
TProtocolTree GridProtocol()
{
    TProtocolTree tree;
    Put<TStreamStringObj>(*tree.Root, "NavnEdit", "Old");
    tree.Session->Add(MakeGrid("SvarI", {{"a", "b", "c"}, {"d", "e", "f"}}, 11, 12));
    tree.Session->Add(MakeGrid("SvarIV", {{"1", "one", "why"}}));
    Put<TStreamVariantObj>(*tree.Session, "RTI", Variant(1));
    tree.Scoring->Add(MakeGrid("SkoreI", {{"", "", "W", "F", "", "A", "", "", ""}}));
    return tree;
}

} // namespace

TEST_F(ProtokollBaseTest, ReadsEveryFieldOfTheNewestStructure)
{
    const QString path = WriteProtocol(FullProtocol());
    // These bytes are compared at the end to show that reading a version-1 file never writes it.
    const QByteArray before = ReadWholeFile(path);
    TZERProtocolData data(path);

    EXPECT_EQ(data.Version(), 1);
    EXPECT_EQ(data.GetJournalNo(), "J-17");
    EXPECT_EQ(data.GetRecode(), "R7");
    EXPECT_EQ(data.GetAge(), 34);
    EXPECT_EQ(data.GetGender(), 2);
    EXPECT_EQ(data.GetNotes(), "first second ");
    EXPECT_EQ(data.GetPersonName(), QStringLiteral("Åse Ødegård"));
    EXPECT_EQ(data.GetBirthDate(), EncodeDate(1967, 3, 5));
    EXPECT_EQ(data.GetCivilStatus(), 3);
    EXPECT_EQ(data.GetProblem(), "referral ");
    EXPECT_EQ(data.GetEducationLevel(), 4);
    EXPECT_EQ(data.GetEducationText(), "school  college ");
    EXPECT_EQ(data.GetOccupationType(), 5);
    EXPECT_EQ(data.GetOccupationText(), "nurse ");
    EXPECT_EQ(data.GetDiagnosisSystem(), 1);
    EXPECT_EQ(data.GetDiagnosisCode(), "F32.1 ");

    EXPECT_EQ(data.GetAdministrator(), "Kari");
    // Only the date part of DatoPicker is kept; the time of day is dropped.
    EXPECT_EQ(data.GetSessionDate(), EncodeDate(2001, 2, 3));
    EXPECT_EQ(data.GetPlace(), "Oslo");
    EXPECT_DOUBLE_EQ(data.GetDuration(), EncodeTime(0, 45, 0, 0));
    EXPECT_EQ(data.GetImpressions(), "calm ");
    EXPECT_EQ(data.GetInstruction(), 2);
    EXPECT_TRUE(data.HasPostRorschach());
    EXPECT_EQ(data.GetPRCards(1), 1 | 4 | 512);
    EXPECT_EQ(data.GetPRCards(7), 32);
    EXPECT_EQ(data.GetPRCards(2), 0);
    EXPECT_EQ(data.GetPRText(1), "like a bat wings ");
    EXPECT_EQ(data.GetPRText(2), "");

    EXPECT_EQ(data.GetReactionTime(1), 1);
    EXPECT_EQ(data.GetReactionTime(5), 3);
    EXPECT_EQ(data.GetReactionTime(2), 0);
    EXPECT_EQ(data.GetResponseCount(1), 2);
    EXPECT_EQ(data.GetResponseCount(2), 0);
    EXPECT_EQ(data.GetResponseText(1, 2), "butterfly");
    EXPECT_EQ(data.GetInquiryText(1, 1), "the wings");
    EXPECT_EQ(data.GetResponseText(2, 1), "");
    EXPECT_EQ(data.GetInquiryText(2, 1), "");
    EXPECT_EQ(data.GetRotation(1, 1), 1);
    EXPECT_EQ(data.GetRotation(1, 2), 0);
    EXPECT_EQ(data.GetRotation(5, 1), 3);
    EXPECT_EQ(data.GetRotation(5, 2), 2);
    EXPECT_EQ(data.GetRotation(5, 3), 0);
    EXPECT_EQ(data.GetRotation(1, 3), 0) << "beyond the response rows";
    EXPECT_EQ(data.GetRotation(2, 1), 0) << "no response grid";

    EXPECT_TRUE(data.HasVersagen(9));
    EXPECT_FALSE(data.HasVersagen(1));
    EXPECT_EQ(data.GetVersagenText(9), "nothing");
    EXPECT_EQ(data.GetVersagenInquiry(9), "asked again");
    EXPECT_EQ(data.GetVersagenText(1), "");
    // Card IX has a Versagen grid but no responses, so it counts as having none. Card IV has no
    // grid at all, and card V has rows.
    EXPECT_TRUE(data.HasNoResponses(9));
    EXPECT_TRUE(data.HasNoResponses(4));
    EXPECT_FALSE(data.HasNoResponses(1));
    EXPECT_FALSE(data.HasNoResponses(5));

    EXPECT_EQ(data.GetScoredBy(), "Per");
    EXPECT_EQ(data.GetScoringNotes(), "checked ");
    EXPECT_EQ(data.GetScoreCount(1), 3);
    EXPECT_EQ(data.GetScoreCount(5), 0);
    EXPECT_EQ(data.GetScoringText(1, 2), "D\r\nFC\r\n\r\nH\r\n\r\nAff\r\nDV\r\n");
    EXPECT_EQ(data.GetScoringText(5, 1), "");

    // Card 11 is past the ten cards, so the lookup throws EListError.
    EXPECT_THROW(data.GetResponseCount(11), EListError);
    EXPECT_EQ(ReadWholeFile(path), before) << "a file of the newest structure is never written";
}

TEST_F(ProtokollBaseTest, MissingValuesGiveTheirDefaults)
{
    TProtocolTree tree;
    const TZERProtocolData data(WriteProtocol(tree));
    EXPECT_EQ(data.Version(), 0) << "no \"Versjon\": the oldest structure";
    EXPECT_EQ(data.GetJournalNo(), "");
    EXPECT_EQ(data.GetAge(), 0);
    EXPECT_EQ(data.GetGender(), 0);
    EXPECT_EQ(data.GetNotes(), "");
    EXPECT_EQ(data.GetBirthDate(), 0);
    EXPECT_EQ(data.GetSessionDate(), 0);
    EXPECT_EQ(data.GetDuration(), 0);
    EXPECT_FALSE(data.HasPostRorschach());
    EXPECT_EQ(data.GetPRCards(3), 0);
    EXPECT_EQ(data.GetReactionTime(10), 0);
    EXPECT_TRUE(data.HasNoResponses(1));
    EXPECT_FALSE(data.HasVersagen(1));
    EXPECT_EQ(data.GetScoredBy(), "");
    EXPECT_EQ(data.GetScoreCount(1), 0);
}

// INT32_MAX - 1 plus one gives INT32_MAX, while a stored INT32_MAX reads as not registered (0)
// instead of overflowing.
TEST_F(ProtokollBaseTest, AReactionTimeAtTheIntegerLimitIsNotRegistered)
{
    // Adding 1 to the largest integer overflowed (found by fuzzing).
    TProtocolTree tree;
    Put<TStreamVariantObj>(*tree.Session, "RTI", Variant(INT32_MAX - 1));
    Put<TStreamVariantObj>(*tree.Session, "RTII", Variant(INT32_MAX));
    const TZERProtocolData data(WriteProtocol(tree));
    EXPECT_EQ(data.GetReactionTime(1), INT32_MAX);
    EXPECT_EQ(data.GetReactionTime(2), 0);
}

// Age is a whole number, and the birth date is written as DDMMYYYY; blank texts give 0. Invalid
// texts throw EConvertError: a non-integer age, 30 February, a text too short to be a date, or
// letters.
TEST_F(ProtokollBaseTest, AgeAndBirthDateTexts)
{
    struct TCase {
        QString Age;
        QString Birth;
        int ExpectedAge;
        TDateTime ExpectedBirth;
    };
    // Blank texts were not given; the rest must be a whole number and a valid date.
    const std::vector<TCase> readable = {
        {"", "", 0, 0},
        {"   ", "        ", 0, 0},
        {"7", "29021996", 7, EncodeDate(1996, 2, 29)},
        {"100", "31121899", 100, EncodeDate(1899, 12, 31)},
    };
    for (const TCase &c : readable) {
        TProtocolTree tree;
        Put<TStreamStringObj>(*tree.Root, "AlderEdit", c.Age);
        Put<TStreamStringObj>(*tree.Root, "FodtMaskEdit", c.Birth);
        const TZERProtocolData data(WriteProtocol(tree));
        EXPECT_EQ(data.GetAge(), c.ExpectedAge) << c.Age.toStdString();
        EXPECT_EQ(data.GetBirthDate(), c.ExpectedBirth) << c.Birth.toStdString();
    }
    for (const QString &age : {QStringLiteral("abc"), QStringLiteral("3.5"), QStringLiteral("12 years")}) {
        TProtocolTree tree;
        Put<TStreamStringObj>(*tree.Root, "AlderEdit", age);
        const TZERProtocolData data(WriteProtocol(tree));
        EXPECT_THROW(data.GetAge(), EConvertError) << age.toStdString();
    }
    for (const QString &birth : {QStringLiteral("30021996"), QStringLiteral("0101"), QStringLiteral("aa0119xx")}) {
        TProtocolTree tree;
        Put<TStreamStringObj>(*tree.Root, "FodtMaskEdit", birth);
        const TZERProtocolData data(WriteProtocol(tree));
        EXPECT_THROW(data.GetBirthDate(), EConvertError) << birth.toStdString();
    }
}

TEST_F(ProtokollBaseTest, RotationFromASessionScoringGrid)
{
    TProtocolTree tree;
    Put<TStreamVariantObj>(*tree.Root, "Versjon", Variant(1));
    tree.Session->Add(MakeGrid("SvarII", {{"1", "<", "a", "b"}, {"2", "<", "c", "d"}}));
    tree.Session->Add(MakeGrid("SkoreII", {{"", ">", "", "", "", "", "", "", ""}, {"", "V", "", "", "", "", "", "", ""}}));
    tree.Scoring->Add(MakeGrid("SkoreII", {{"", "", "W", "F", "", "A", "", "", ""}}));
    const TZERProtocolData data(WriteProtocol(tree));
    // The scoring list's SkoreII has a row 1, so the session's SkoreII ">" gives 2.
    EXPECT_EQ(data.GetRotation(2, 1), 2) << "the scoring's grid has the row";
    // The scoring list's SkoreII has no row 2, so the response grid's "<" gives 1 instead of the
    // session SkoreII's "V".
    EXPECT_EQ(data.GetRotation(2, 2), 1) << "the scoring's grid lacks the row";
}

TEST_F(ProtokollBaseTest, AFileOfTheOldestStructureIsUpgradedAndWrittenOnceAtomically)
{
    const QString path = WriteProtocol(GridProtocol());
    // A replace by rename gives the name a new file; a write in place keeps the old one.
    const ino_t original = Inode(path);
    {
        const TZERProtocolData data(path);
        EXPECT_EQ(data.Version(), 0);
        EXPECT_EQ(data.GetResponseCount(1), 2);
        EXPECT_EQ(data.GetResponseText(1, 1), "b");
        EXPECT_EQ(data.GetInquiryText(1, 2), "f");
        EXPECT_EQ(data.GetRotation(1, 1), 0);
        EXPECT_EQ(data.GetResponseText(4, 1), "one");
        EXPECT_EQ(data.GetReactionTime(1), 2);
        EXPECT_EQ(data.GetScoringText(1, 1), "W\r\nF\r\n\r\nA\r\n\r\n\r\n\r\n");
        // The in-memory tree already carries the new version.
        EXPECT_EQ(data.Data()->GetValue("Versjon").ToInt(), 1);
    }
    EXPECT_NE(Inode(path), original) << "the file was replaced, not overwritten in place";
    // No temporary file remains beside the protocol.
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files), QStringList{"protocol.rpd"});

    // The file now holds the upgraded tree, exactly as our writer writes it.
    TProtocolTree expected = GridProtocol();
    // The expected grids put the empty rotation cell second in each row.
    expected.Session->SetObject(MakeGrid("SvarI", {{"a", "", "b", "c"}, {"d", "", "e", "f"}}, 11, 12));
    expected.Session->SetObject(MakeGrid("SvarIV", {{"1", "", "one", "why"}}));
    expected.Root->SetValue("Versjon", Variant(1));
    WriteStreamFile(Path("expected.rpd"), *expected.Root);
    const QByteArray upgraded = ReadWholeFile(path);
    // The comparison is byte for byte, made through Hex so that a difference shows readably.
    EXPECT_EQ(Hex(upgraded), Hex(ReadWholeFile(Path("expected.rpd"))));

    // Read again: version 1 now, so nothing is written.
    const ino_t inode = Inode(path);
    {
        const TZERProtocolData again(path);
        EXPECT_EQ(again.Version(), 1);
        EXPECT_EQ(again.GetResponseText(1, 1), "b");
    }
    // A version-1 file is read without being written, so its inode stays the same.
    EXPECT_EQ(Inode(path), inode);
    EXPECT_EQ(ReadWholeFile(path), upgraded);
}

// The rewrite of an old file fails in two ways that bind root too: a disk that holds
// less than the new file (a file-size limit below its size, past the write buffer's
// first block), and a folder where the temporary file would go. Either way the file
// stays exactly as it was, nothing is left beside it, the system's reason is kept, and the
// upgrade lives on in memory.
TEST_F(ProtokollBaseTest, AnOldFileThatCannotBeWrittenIsUpgradedInMemoryOnly)
{
    struct Case
    {
        const char *name;
        bool diskFull;
        const char *reason;
    };
    const Case cases[] = {
        {"disk full", true, "File too large"},
        {"folder in the temporary file's way", false, "File exists"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath("protocol.rpd");
        TProtocolTree tree = GridProtocol();
        // Larger than one block of a file's write buffer, so that a rewrite that
        // trusts a flush it does not check cuts the file.
        Put<TStreamStringsObj>(*tree.Root, "NotaterMemo", QStringList(60, QString(80, u'n')));
        WriteStreamFile(path, *tree.Root);
        const QByteArray original = ReadWholeFile(path);
        // The size limit of 4096 must fall inside the new file for the disk-full case to cut it.
        ASSERT_GT(original.size(), 4096);
        if (!c.diskFull) {
            // With the temporary name set to .zerblocked by the scope below, this folder blocks
            // creation of the temporary file.
            ASSERT_TRUE(QDir(folder.path()).mkdir(".zerblocked"));
        }
        const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        std::unique_ptr<TZERProtocolData> data;
        {
            ZerTest::TemporaryNameScope names(QStringLiteral(".zerblocked"));
            // 1 << 30 bytes is far above the file's size, so in the folder case only the name
            // collision fails.
            ZerTest::FileSizeLimitScope limit(c.diskFull ? 4096 : 1 << 30);
            data = std::make_unique<TZERProtocolData>(path);
        }
        EXPECT_EQ(data->GetResponseText(1, 1), "b");
        EXPECT_EQ(data->GetInquiryText(1, 1), "c");
        EXPECT_EQ(data->Data()->GetValue("Versjon").ToInt(), 1);
        EXPECT_EQ(Hex(ReadWholeFile(path)), Hex(original));
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        // The rewrite error keeps the system's text: "File too large" for the size limit, "File
        // exists" for the folder.
        EXPECT_TRUE(data->RewriteError().contains(c.reason)) << data->RewriteError().toStdString();
    }
}

TEST_F(ProtokollBaseTest, UpgradeGivesEveryRowAnEmptyRotationColumn)
{
    TProtocolTree tree;
    tree.Session->Add(MakeGrid("SvarII", {{"a", "b", "c"}, {"d", "e", "f"}}));
    tree.Session->Add(MakeGrid("SvarIII", {{"p", "q"}, {"r", "s"}}));
    // A grid with rows but no cells.
    tree.Session->Add(std::make_unique<TStreamGridObj>("SvarVI", 2, 0, 0, 0));
    const TZERProtocolData data(WriteProtocol(tree));
    const auto grid = [&](const char *name) { return dynamic_cast<TStreamGridObj *>(data.Session()->Find(name)); };
    ASSERT_NE(grid("SvarII"), nullptr);
    EXPECT_EQ(grid("SvarII")->ColCount, 4);
    EXPECT_EQ(grid("SvarII")->Cells, (QStringList{"a", "", "b", "c", "d", "", "e", "f"}));
    // Any other width: an empty cell after every third one, counted over the whole grid.
    EXPECT_EQ(grid("SvarIII")->ColCount, 3);
    // Cells are taken three at a time over the whole grid, with an empty cell inserted after the
    // first of each group. [p,q,r] becomes p,"",q,r, and [s] becomes s,"", which fills 2 rows × 3
    // columns.
    EXPECT_EQ(grid("SvarIII")->Cells, (QStringList{"p", "", "q", "r", "s", ""}));
    // A grid without cells stays empty.
    EXPECT_EQ(grid("SvarVI")->RowCount, 2);
    EXPECT_EQ(grid("SvarVI")->ColCount, 0);
    EXPECT_EQ(grid("SvarVI")->Cells, QStringList());
}

TEST_F(ProtokollBaseTest, UpgradeTrustsNoCountsOfAGridWithoutCells)
{
    TProtocolTree tree;
    // Counts at INT32_MAX with no cells: the upgrade must neither widen them nor allocate from
    // them.
    tree.Session->Add(std::make_unique<TStreamGridObj>("SvarI", INT32_MAX, 0, 0, 0));
    tree.Session->Add(std::make_unique<TStreamGridObj>("SvarII", 0, INT32_MAX, 0, 0));
    tree.Session->Add(MakeGrid("SvarIII", {{"a", "b", "c", "d", "e"}, {"f", "g", "h", "i", "j"}}));
    tree.Session->Add(MakeGrid("SvarIV", {{"p"}, {"q"}, {"r"}}));
    const QString path = WriteProtocol(tree);
    const TZERProtocolData data(path);
    const auto grid = [&](const char *name) { return dynamic_cast<TStreamGridObj *>(data.Session()->Find(name)); };
    EXPECT_EQ(grid("SvarI")->RowCount, INT32_MAX);
    EXPECT_EQ(grid("SvarI")->ColCount, 0);
    EXPECT_EQ(grid("SvarI")->Cells.size(), 0);
    EXPECT_EQ(grid("SvarII")->RowCount, 0);
    EXPECT_EQ(grid("SvarII")->ColCount, INT32_MAX);
    // Wider or narrower grids get as many cells as their new size holds.
    EXPECT_EQ(grid("SvarIII")->ColCount, 6);
    // Ten cells make 14 after insertion ([a,b,c] gives a,"",b,c, and so on, with [j] giving j,"").
    // They are cut to the new size of 2 × 6 = 12.
    EXPECT_EQ(grid("SvarIII")->Cells, (QStringList{"a", "", "b", "c", "d", "", "e", "f", "g", "", "h", "i"}));
    EXPECT_EQ(grid("SvarIV")->ColCount, 2);
    // [p,q,r] becomes p,"",q,r, padded with empty cells to 3 × 2 = 6.
    EXPECT_EQ(grid("SvarIV")->Cells, (QStringList{"p", "", "q", "r", "", ""}));

    // The file written back reads again.
    const TZERProtocolData again(path);
    EXPECT_EQ(again.Version(), 1);
    // The rewritten file reads again with all 12 cells of the widened grid.
    EXPECT_EQ(dynamic_cast<TStreamGridObj *>(again.Session()->Find("SvarIII"))->Cells.size(), 12);
}

TEST_F(ProtokollBaseTest, AMissingFileGivesANewStructureAndWritesNothing)
{
    const QString path = Path("new.rpd");
    // Opening a missing file succeeds with a default tree and creates no file.
    const TZERProtocolData data(path);
    EXPECT_TRUE(data.Success());
    EXPECT_EQ(data.Data()->Name(), RootName);
    EXPECT_EQ(data.Data()->GetValue("Versjon").ToInt(), 1);
    ASSERT_NE(data.SessionList(), nullptr);
    EXPECT_EQ(data.SessionList()->Name(), "Opptakliste");
    EXPECT_EQ(data.Session()->Name(), "Opptak 1");
    EXPECT_EQ(data.ScoringList()->Name(), "Skoringliste");
    EXPECT_EQ(data.Scoring()->Name(), QStringLiteral("Skåring 1"));
    // The scoring list is nested inside the session, and its first entry is the scoring.
    EXPECT_EQ(data.Session()->Find("Skoringliste"), data.ScoringList());
    EXPECT_EQ(data.ScoringList()->GetObject(0), data.Scoring());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ProtokollBaseTest, FilesThatAreNoV1xProtocolFail)
{
    struct TCase {
        const char *What;
        QByteArray Bytes;
        QString MessagePart;
    };
    // Serialises a tree with the stream writer and returns the bytes, so each case can write them
    // back as the protocol.
    const auto stream = [&](const TqyStreamable &root) {
        WriteStreamFile(Path("tree.rpd"), root);
        return ReadWholeFile(Path("tree.rpd"));
    };
    TStreamListeObj noSessions(RootName);
    Put<TStreamStringObj>(noSessions, "NavnEdit", "x");
    TStreamListeObj emptySessions(RootName);
    emptySessions.Add(std::make_unique<TStreamListeObj>("Opptakliste"));
    TStreamListeObj sessionNotAList(RootName);
    auto sessions = std::make_unique<TStreamListeObj>("Opptakliste");
    Put<TStreamStringObj>(*sessions, "Opptak 1", "x");
    sessionNotAList.Add(std::move(sessions));
    TProtocolTree textVersion;
    // A Null Versjon variant cannot be converted to a number.
    Put<TStreamVariantObj>(*textVersion.Root, "Versjon", Variant::Null());

    const std::vector<TCase> cases = {
        {"not an object stream", "ITEMSTREAM and more bytes", "Invalid qyStream Format"},
        {"empty file", "", "Stream read error"},
        {"root is not a list", stream(TStreamStringObj("k", "v")), "Invalid class type cast"},
        {"no session list", stream(noSessions), "no list \"Opptakliste\""},
        {"no session", stream(emptySessions), "no list in \"Opptakliste\""},
        {"session not a list", stream(sessionNotAList), "no list in \"Opptakliste\""},
        {"version not a number", stream(*textVersion.Root), "Could not convert"},
    };
    for (const TCase &c : cases) {
        WriteWholeFile(Path(), c.Bytes);
        try {
            TZERProtocolData data(Path());
            // Reached only when the constructor did not throw.
            ADD_FAILURE() << c.What << ": no error";
        } catch (const Exception &error) {
            EXPECT_TRUE(error.Message().contains(c.MessagePart)) << c.What << ": " << error.Message().toStdString();
        }
        // A file that fails to load is never rewritten.
        EXPECT_EQ(ReadWholeFile(Path()), c.Bytes) << c.What;
    }
}

TEST_F(ProtokollBaseTest, SaveAsksWhenConfirmationIsWanted)
{
    const QString path = Path("saved.rpd");
    TFilStream file(path, 0);
    ASSERT_TRUE(file.Success());
    Put<TStreamStringObj>(*file.Data(), "NavnEdit", "x");
    // Without an OnConfirm handler a save that wants confirmation writes nothing.
    file.Save(true, "Lagre data til fil?");
    EXPECT_FALSE(QFile::exists(path)) << "no one to ask: nothing written";
    QString asked;
    file.OnConfirm = [&](const QString &prompt) {
        asked = prompt;
        return false;
    };
    // The handler receives the prompt text; when it returns false, nothing is written.
    file.Save(true, "Lagre data til fil?");
    EXPECT_EQ(asked, "Lagre data til fil?");
    EXPECT_FALSE(QFile::exists(path));
    file.OnConfirm = [](const QString &) { return true; };
    file.Save(true, "Lagre data til fil?");
    // Once the handler agrees, the file is written and reads back with the stored value.
    const auto read = ReadStreamFile(path);
    EXPECT_EQ(dynamic_cast<TStreamListeObj &>(*read).GetString("NavnEdit"), "x");
}
