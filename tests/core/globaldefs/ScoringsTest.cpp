/*
 * Exercises scoring domains, scoring systems and scorings, the scoring parser and the calculation
 * run. Domain sets are checked against their stored int32 masks and display names. Systems and
 * scorings are saved to temporary files and then compared byte by byte or read back. The parser
 * fixture builds one session with two protocols and their responses, all scored under one scoring,
 * and checks what the parser collects, what it lists as missing and its error lines. A recording
 * calculation logs every step the scoring calls, so the order of Calculate's steps and the moment
 * the calculation is freed can be compared under each core revision.
 */
#include "core/globaldefs/Scorings.h"

#include "core/support/CoreRevision.h"
#include "core/support/CustomTranslatorUnit.h"
#include "tests/core/globaldefs/GlobalDefsTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using ZerTest::Hex;
using ZerTest::ReadWholeFile;

namespace {

// --- domains ------------------------------------------------------------------------

TEST(ScoringDomains, StoredMasks)
{
    // Each case pairs a set of domains with the int32 mask it is stored as.
    struct TCase
    {
        TScoringDomains Domains;
        qint32 Mask;
    };
    // Session contributes no bit: {sscSession, sscResponse} stores as 4, the same as {sscResponse}
    // alone, and {sscSession} stores as 0.
    const TCase cases[] = {
        {{sscResponse}, 4},
        {{sscSession, sscResponse}, 4},
        {{sscSession}, 0},
        {{sscProtocol}, 1},
        {{sscProtocol, sscCard, sscWithdrawn}, 1 | 2 | 64},
        {{sscSequence, sscPhase, sscSheet}, 128 | 256 | 512},
    };
    for (const TCase &c : cases) {
        // The expected mask names the failing case in the gtest output.
        SCOPED_TRACE(c.Mask);
        EXPECT_EQ(c.Domains.ToMask(), c.Mask);
    }
    EXPECT_EQ(TScoringDomains::FromMask(4), TScoringDomains({sscResponse}));
    EXPECT_EQ(TScoringDomains::FromMask(1), TScoringDomains({sscProtocol}));
    // A mask of -1 has all 32 bits set, but only the ten low bits map to domains, so reading and
    // storing again gives 0x3FF.
    EXPECT_EQ(TScoringDomains::FromMask(-1).ToMask(), 0x3FF); // bits 10 to 31 are ignored
    // Session has no bit, so no mask brings it back, not even one with every bit set.
    EXPECT_FALSE(TScoringDomains::FromMask(-1).Contains(sscSession));
}

TEST(ScoringDomains, DisplayNames)
{
    const TScoringDomains all = {sscSession, sscProtocol, sscCard, sscResponse, sscPRResponse, sscComment,
                                 sscAdditional, sscWithdrawn, sscSequence, sscPhase, sscSheet};
    EXPECT_EQ(all.DisplayNames(), "Session, Protocol, Card, Responses, PRResponses, Comment, Additional, "
                                  "Withdrawn, Sequence, Phase, Sheet");
    // Names come out in the domains' fixed order, not in the order given, so Session comes before
    // Responses.
    EXPECT_EQ(TScoringDomains({sscResponse, sscSession}).DisplayNames(), "Session, Responses");
    // An empty set gives an empty string with no separator.
    EXPECT_EQ(TScoringDomains().DisplayNames(), "");
}

// --- scoring systems and scorings ------------------------------------------------

class ScoringFiles : public ::testing::Test
{
protected:
    // Each test starts with one scoring system, id 1 and named ZER, owned by FSystems, whose scope
    // and required set are both Responses.
    void SetUp() override
    {
        // Every path below lies in this folder, so the test stops if the folder could not be made.
        ASSERT_TRUE(FDir.isValid());
        FSystem = static_cast<TScoringSystem *>(
            FSystems.AddSubItem(1, new TScoringSystem("ZER", {sscResponse}, {sscResponse})));
    }
    QString Path(const QString &name) const { return FDir.filePath(name); }
    // Adds a scoring of version 2.0 with true as its third argument (read back later as Completed)
    // to the fixture's system under the given id, bound to the given session id.
    TScoring *AddScoring(qint32 id, qint32 sessionId, const QString &name = "S")
    {
        auto *scoring = new TScoring(name, new TVersion(2, 0), true);
        scoring->SetInSessionId(sessionId);
        FSystem->AddSubItem(id, scoring);
        return scoring;
    }

    // Deleted together with its files when the fixture ends.
    QTemporaryDir FDir;
    TItemList FSystems;
    // Owned by FSystems; the fixture only keeps a pointer to it.
    TScoringSystem *FSystem = nullptr;
};

TEST_F(ScoringFiles, ScoringSystemRecordBytes)
{
    TScoringSystem system("ZER", {sscResponse}, {sscResponse});
    system.SaveToFile(Path("system.bin"));
    const QByteArray bytes = ReadWholeFile(Path("system.bin"));
    // The expected record starts with the system's data list as a nested item with class index 1
    // and the caption "Scoring system data", followed by 32 zero bytes and an int32 of 0.
    const QByteArray dataList = Int32Bytes(1) + QByteArray("\x01\x00\x00\x01\x01\x00\x00\x03", 8)
        + QByteArray("\x00\x01", 2) + StringBytes("Scoring system data") + QByteArray(32, '\0') + Int32Bytes(0);
    // After the data list come two int32 fields of 4 each: the Response mask of the scope and then
    // that of the required set. The system's own item fields with the short name ZER follow.
    const QByteArray record = dataList + Int32Bytes(4) + Int32Bytes(4)
        + QByteArray("\x01\x00\x00\x01\x00\x00\x00\x03", 8) + QByteArray("\x00\x01", 2) + StringBytes("ZER")
        + QByteArray(32, '\0') + Int32Bytes(0);
    // The 20 bytes before the comparison point are left out; an int32 of 0 precedes the record
    // there.
    EXPECT_EQ(Hex(bytes.mid(20, 4 + record.size())), Hex(Int32Bytes(0) + record));
}

TEST_F(ScoringFiles, ScopesAndRequiredSetsRoundTrip)
{
    struct TCase
    {
        TScoringDomains Scope;
        TScoringDomains Required;
        TScoringDomains ReadScope;
        TScoringDomains ReadRequired;
    };
    // Session is lost on reading from both sets because it has no bit: scope {Session, Response}
    // reads back as {Response}, and a required set of {Session} reads back empty.
    const TCase cases[] = {
        {{sscResponse}, {sscResponse}, {sscResponse}, {sscResponse}},
        {{sscSession, sscResponse}, {sscSession}, {sscResponse}, {}},
        {{sscProtocol, sscCard, sscSheet}, {sscCard}, {sscProtocol, sscCard, sscSheet}, {sscCard}},
        {{}, {}, {}, {}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Scope.ToMask());
        // Each case builds a fresh system and saves it over the same file.
        TScoringSystem system("X", c.Scope, c.Required);
        system.SaveToFile(Path("scope.bin"));
        // The system is default-constructed, so everything it reports must come from the file.
        TScoringSystem read;
        ASSERT_TRUE(read.LoadFromFile(Path("scope.bin")));
        EXPECT_EQ(read.Scope(), c.ReadScope);
        EXPECT_EQ(read.Required(), c.ReadRequired);
        EXPECT_EQ(read.ShortName(), "X");
    }
}

TEST_F(ScoringFiles, ScoringRecordBytesAndRoundTrip)
{
    TScoring *scoring = AddScoring(-77, 123456, "First");
    scoring->SetDefault(true);
    // A byte-typed datum checks that the data list keeps the variant's type as well as its value.
    scoring->SetData("ScoringType", Variant::FromByte(1));
    // Saving the list saves the system with its scoring as a sub-item.
    FSystems.SaveToFile(Path("scorings.bin"));

    TItemList read;
    ASSERT_TRUE(read.LoadFromFile(Path("scorings.bin")));
    // The system is found by its id in the list read back; the dynamic_cast confirms that the
    // stored class was rebuilt.
    auto *system = dynamic_cast<TScoringSystem *>(read.FindItem(1));
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->Id(), 1);
    // The negative id -77 survives the round trip.
    TScoring *readScoring = system->GetScoring(-77);
    EXPECT_EQ(readScoring->Name(), "First");
    EXPECT_TRUE(readScoring->Default());
    EXPECT_TRUE(readScoring->Completed());
    EXPECT_EQ(readScoring->InSessionId(), 123456);
    EXPECT_EQ(readScoring->Version()->VersionStr(), "2.0");
    EXPECT_EQ(readScoring->GetData("ScoringType").VarType(), varByte);
    // The scoring read back points to the system that loaded it.
    EXPECT_EQ(readScoring->System(), system);
    // Equal display lines cover everything the lists show, not only the fields checked above.
    EXPECT_EQ(read.GetDisplayLines(), FSystems.GetDisplayLines());

    // Version 2.0.1, not completed and saved on its own, so it sits directly after the 20 leading
    // bytes and an int32.
    TScoring alone("Alone", new TVersion(2, 0, 1), false);
    alone.SaveToFile(Path("alone.bin"));
    const QByteArray bytes = ReadWholeFile(Path("alone.bin"));
    // Class data: data list (class 1), Completed, Default, InSessionId, then the
    // version as a nested item (class 2) with its numbers and beta.
    const int afterDataList = 20 + 4 + 4 + 8 + 2 + StringBytes("Scoring data").size() + 32 + 4;
    // Expected version item: class index 2, then major 2, minor 0, release 1, build -1 and an
    // empty beta stored as length 0.
    const QByteArray versionRecord = Int32Bytes(2) + Int32Bytes(2) + Int32Bytes(0) + Int32Bytes(1) + Int32Bytes(-1)
        + Int32Bytes(0);
    // The scoring is not completed, not default and has session id 0, hence two zero bytes and an
    // int32 of 0 before the version.
    EXPECT_EQ(Hex(bytes.mid(afterDataList, 6 + versionRecord.size())),
              Hex(QByteArray("\x00\x00", 2) + Int32Bytes(0) + versionRecord));
}

TEST_F(ScoringFiles, DisplayTexts)
{
    // Without data or scorings, only the "No scorings defined" line stands between the header and
    // the scope and required lines.
    EXPECT_EQ(FSystem->GetDisplayLines(), QStringList({
        "ZER (ID: 1)",
        "     No scorings defined",
        "     Scope: Responses",
        "     Required: Responses",
    }));
    TScoring *scoring = AddScoring(99, 5, "Mine");
    scoring->SetDefault(true);
    FSystem->SetData("FullName", Variant("DE-Dozurodev"));
    // Data lines are indented five more spaces under their caption. A scoring's header joins the
    // system's short name, its version and its name, and its flags follow, indented.
    EXPECT_EQ(FSystem->GetDisplayLines(), QStringList({
        "ZER (ID: 1)",
        "     Scoring system data",
        "          FullName: DE-Dozurodev",
        "     Scope: Responses",
        "     Required: Responses",
        "     SCORINGS",
        "     ZER 2.0 Mine (ID: 99)",
        "          Completed",
        "          Default",
        "          Session id: 5",
    }));
}

TEST_F(ScoringFiles, DefaultScoringPerSession)
{
    TScoring *a = AddScoring(1, 100);
    TScoring *b = AddScoring(2, 100);
    TScoring *other = AddScoring(3, 200);
    a->SetDefault(true);
    other->SetDefault(true);
    // Clearing the flag shows that the next change alone marks the list modified.
    FSystems.SetModified(false);
    // Making b the default clears a, which shares session 100, but leaves other in session 200
    // untouched.
    b->SetDefault(true);
    EXPECT_TRUE(FSystems.Modified());
    EXPECT_FALSE(a->Default());
    EXPECT_TRUE(b->Default());
    EXPECT_TRUE(other->Default());
}

TEST_F(ScoringFiles, CopyingAScoringCopiesItsVersion)
{
    TScoring *source = AddScoring(1, 100, "Source");
    // Assign changes the source's existing version in place, to 1.1.
    source->Version()->Assign(TVersion::CreateFromStr("1.1").get());
    TScoring copy;
    // The default-constructed copy takes over the version text, session id and name.
    copy.Assign(source);
    EXPECT_EQ(copy.Version()->VersionStr(), "1.1");
    EXPECT_EQ(copy.InSessionId(), 100);
    EXPECT_EQ(copy.Name(), "Source");
    EXPECT_FALSE(copy.Calculated());
}

TEST_F(ScoringFiles, Errors)
{
    // ErrorOf returns the raised error's text, which ends with the name of the function after CR
    // LF.
    EXPECT_EQ(ErrorOf([&] { FSystem->GetScoring(5); }), "Scoring 5 not found\r\nFunc: GetScoring\r\n");
    TScoring scoring;
    // A scoring that has never been calculated has neither a calculation nor a parser, and asking
    // for either raises with the getter's name.
    EXPECT_EQ(ErrorOf([&] { scoring.Calculation(); }), "No calculation object defined\r\nFunc: GetCalculation\r\n");
    EXPECT_EQ(ErrorOf([&] { scoring.Parser(); }), "No parser object defined\r\nFunc: GetParser\r\n");
}

TEST(ScoringTypes, NamesInEnglishAndNorwegian)
{
    EXPECT_EQ(ScoringTypeNames(),
              QStringList({"Original", "Coscoring", "Final", "Extended", "Envoy", "Envoyed", "Converted"}));
    // Index 7 is one past the seven names and gives an empty string instead of raising.
    EXPECT_EQ(ScoringTypeName(7), "");
    TCustomTranslator *family = SharedTranslator(TTextLevel::Family);
    // The family translator is shared, so English is restored right after reading, before the
    // comparison, and later tests still see English.
    family->SetLanguageType(ltNorskBM);
    const QStringList norwegian = ScoringTypeNames();
    family->SetLanguageType(ltEnglishUS);
    EXPECT_EQ(norwegian, QStringList({"Original", QString::fromUtf8("Koskåring"), "Fasit", "Utvidet",
                                      "For utsending", "Utsendt", "Konvertert"}));
}

// --- scoring items ------------------------------------------------------------------

TEST(ScoringItems, Formats)
{
    // The text mixes a comma, a period, CR LF and a lone LF as separators.
    TScoringItem item(sscResponse, "W+,FM.Gd\r\nA\nP");
    EXPECT_TRUE(item.Complete());
    EXPECT_EQ(item.PlainFormat(), "W+,FM.Gd\r\nA\nP");
    // Made one line as the string utilities do: each line followed by one blank.
    EXPECT_EQ(item.SplitFormat(), "W+ FM Gd A P ");
    EXPECT_EQ(item.InScope(), sscResponse);
    // An item that was never added anywhere has id 0.
    EXPECT_EQ(item.Id(), 0);
}

// --- the parser and the calculation run ---------------------------------------------

// An item whose scoring is never complete.
class TIncompleteItem : public TScoringItem
{
public:
    ZER_ITEM_CLASS(TIncompleteItem)
    using TScoringItem::TScoringItem;
    TIncompleteItem() = default;

protected:
    // Makes every instance report an incomplete scoring, whatever its text.
    bool GetComplete() const override { return false; }
};

// A protocol that offers itself and then its responses (its sub-items).
class TResponsesProtocol : public TProtocol
{
public:
    ZER_ITEM_CLASS(TResponsesProtocol)
    void Parse(TScoringParser &parser) override
    {
        // The base parse runs first, so a protocol's own item is collected before its responses.
        TProtocol::Parse(parser);
        // Responses are offered in sub-item order and labelled by their position within their own
        // protocol. This is why two protocols can both produce a "Response 2" error line.
        for (int i = 0; i < Count(); ++i)
            parser.ParseScorable(ItemAs<TScorable>(GetItem(i)), sscResponse, QStringLiteral("Response %1").arg(i + 1));
    }
    // Each response gets the next id, Count() + 1, so ids run 1, 2, 3 within a protocol.
    TScorable *AddResponse() { return static_cast<TScorable *>(AddSubItem(Count() + 1, new TScorable())); }
};

// One session with two protocols; the scoring covers protocols and responses and
// requires the responses.
class ScoringParser : public ::testing::Test
{
protected:
    // Builds scorings S (id 31) and T (id 32) in a system scoped to Protocol and Response that
    // requires Response. The session has two protocols with three responses and one response,
    // every response scored by S.
    void SetUp() override
    {
        FSystem = static_cast<TScoringSystem *>(
            FSystems.AddSubItem(1, new TScoringSystem("ZER", {sscProtocol, sscResponse}, {sscResponse})));
        FScoring = static_cast<TScoring *>(FSystem->AddSubItem(31, new TScoring("S", new TVersion(2, 0), true)));
        FOtherScoring = static_cast<TScoring *>(FSystem->AddSubItem(32, new TScoring("T", new TVersion(2, 0), true)));
        FSession = FPerson.AddSession(new TSession());
        FFirst = static_cast<TResponsesProtocol *>(FSession->AddProtocol(new TResponsesProtocol()));
        FSecond = static_cast<TResponsesProtocol *>(FSession->AddProtocol(new TResponsesProtocol()));
        // Session is outside the system's scope, so the parser never collects this item.
        FSession->AddScoringItem(FScoring, new TScoringItem(sscSession, "session item")); // out of scope
        FFirst->AddScoringItem(FScoring, new TScoringItem(sscProtocol, "protocol item"));
        for (int i = 0; i < 3; ++i)
            FFirst->AddResponse();
        FSecond->AddResponse();
        // The texts r1 to r4 let the collected list show the walk order.
        Score(FFirst, 0, "r1");
        Score(FFirst, 1, "r2");
        Score(FFirst, 2, "r3");
        Score(FSecond, 0, "r4");
    }

    TScorable *Response(TResponsesProtocol *protocol, int index) { return ItemAs<TScorable>(protocol->GetItem(index)); }
    // With complete set to false the item is a TIncompleteItem. When the response already has an S
    // item, the parser sees the later one, as the missing-scorables test shows.
    TScoringItem *Score(TResponsesProtocol *protocol, int index, const QString &text, bool complete = true)
    {
        TScoringItem *item = complete ? new TScoringItem(sscResponse, text) : new TIncompleteItem(sscResponse, text);
        Response(protocol, index)->AddScoringItem(FScoring, item);
        return item;
    }
    QStringList Collected(const TScoringParser &parser) const
    {
        QStringList lines;
        // Each entry is written as its string, then "=", then the item's text. The number in the
        // string counts every scorable offered, found or missing, in walk order.
        for (int i = 0; i < parser.Count(); ++i)
            lines << parser.Strings(i) + "=" + parser.GetItem(i)->AsString();
        return lines;
    }

    TItemList FSystems;
    TScoringSystem *FSystem = nullptr;
    TScoring *FScoring = nullptr;
    TScoring *FOtherScoring = nullptr;
    TPerson FPerson;
    TSession *FSession = nullptr;
    TResponsesProtocol *FFirst = nullptr;
    TResponsesProtocol *FSecond = nullptr;
};

TEST_F(ScoringParser, ACompleteScoringIsCollectedInWalkOrder)
{
    TScoringParser parser(FScoring, FSession);
    parser.Parse();
    // The protocol item takes number 1, and the responses follow protocol by protocol; the
    // out-of-scope session item is absent.
    EXPECT_EQ(Collected(parser), QStringList({"1=protocol item", "2=r1", "3=r2", "4=r3", "5=r4"}));
    EXPECT_FALSE(parser.Missing()->HasSubItems());
    EXPECT_EQ(parser.Errors(), "");
    EXPECT_EQ(parser.ScoringItem()->Scoring(), "protocol item");
    EXPECT_EQ(parser.ScoringItem()->ScoringOf(), FFirst); // the items keep their owners
}

TEST_F(ScoringParser, MissingAndIncompleteScorablesWithTheirErrorLines)
{
    // Response 2 of the first protocol loses its item, response 3 gets an incomplete one, and the
    // second protocol's response also carries T's item, which S's parser must ignore.
    Response(FFirst, 1)->DeleteScoringItem(FScoring->Id());
    Score(FFirst, 2, "FM,Gd.x", false);
    Response(FSecond, 0)->AddScoringItem(FOtherScoring, new TScoringItem(sscResponse, "other")); // another scoring
    // The second protocol's new response 2 has no item at all.
    FSecond->AddResponse(); // never scored
    TScoringParser parser(FScoring, FSession);
    parser.Parse();
    // Numbers 3, 4 and 6 go to Missing, so the collected list skips them.
    EXPECT_EQ(Collected(parser), QStringList({"1=protocol item", "2=r1", "5=r4"}));
    ASSERT_EQ(parser.Missing()->Count(), 3);
    EXPECT_EQ(parser.Missing()->Strings(0), "3");
    EXPECT_EQ(parser.Missing()->GetItem(0), Response(FFirst, 1));
    EXPECT_EQ(parser.Missing()->Strings(1), "4");
    EXPECT_EQ(parser.Missing()->GetItem(1), Response(FFirst, 2));
    EXPECT_EQ(parser.Missing()->Strings(2), "6");
    EXPECT_EQ(parser.Missing()->GetItem(2), Response(FSecond, 1));
    // Error lines are indented four spaces and joined by CR LF, with none after the last. The
    // incomplete item's text appears split into words, each followed by a blank.
    EXPECT_EQ(parser.Errors(), "    Response 2 - No scoring\r\n"
                               "    Response 3 - Incomplete scoring: FM Gd x \r\n"
                               "    Response 2 - No scoring");
    EXPECT_EQ(Response(FFirst, 1)->Owner(), FFirst); // Missing refers, it does not own
}

TEST_F(ScoringParser, ScopeAndRequiredDecide)
{
    // With Protocol out of scope the protocol item is skipped, and numbering starts with the
    // responses.
    FSystem->SetScope({sscResponse});
    // After this removal neither protocol has an item when Protocol becomes the required domain
    // below.
    FFirst->DeleteScoringItem(FScoring->Id());
    TScoringParser parser(FScoring, FSession);
    parser.Parse();
    EXPECT_EQ(Collected(parser), QStringList({"1=r1", "2=r2", "3=r3", "4=r4"}));

    FSystem->SetScope({sscProtocol});
    FSystem->SetRequired({sscProtocol});
    // The same parser parses again from empty. Response is now out of scope, so nothing is
    // collected, and both protocols, lacking items, go to Missing.
    parser.Parse();
    EXPECT_TRUE(Collected(parser).isEmpty());
    EXPECT_EQ(parser.Missing()->Count(), 2);
    EXPECT_EQ(parser.Errors(), "    Protocol - No scoring\r\n    Protocol - No scoring");
    EXPECT_TRUE(parser.IsFirstSubItem() && parser.IsLastSubItem());
}

TEST_F(ScoringParser, WrapperParseFollowsTheProtocol)
{
    QStringList calls;
    // The hook receives the protocol and the parser; the count it sees shows when it runs.
    FFirst->OnWrapperParse = [&](TProtocol *protocol, TScoringParser *parser) {
        calls << QStringLiteral("%1 after %2 items").arg(protocol == FFirst).arg(parser->Count());
    };
    TScoringParser parser(FScoring, FSession);
    parser.Parse();
    // The hook is called once, for the first protocol only, with a count of 1: after that
    // protocol's own item and before its responses.
    EXPECT_EQ(calls, QStringList({"1 after 1 items"}));
}

TEST_F(ScoringParser, TheCompanionProgramsHaveNoWrapperParse)
{
    // Switches the core revision to Companion while the scope object lives.
    const TCoreRevisionScope revision(TCoreRevision::Companion);
    int calls = 0;
    FFirst->OnWrapperParse = [&](TProtocol *, TScoringParser *) { ++calls; };
    TScoringParser parser(FScoring, FSession);
    parser.Parse();
    // Under Companion the hook is never called, yet collection is unchanged.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Collected(parser), QStringList({"1=protocol item", "2=r1", "3=r2", "4=r3", "5=r4"}));
}

// Records what the scoring asks of it; it can fail at one step.
class TRecordingCalculation : public TCalculationRun
{
public:
    // The log is held by reference, so the destructor's entry still reaches the test after the
    // scoring frees this object.
    TRecordingCalculation(QStringList &log, const QString &failAt = {}) : FLog(log), FFailAt(failAt) {}
    // The "freed" entry shows when the scoring deletes its calculation.
    ~TRecordingCalculation() override { FLog << "freed"; }

    void SetScoring(TScoring *scoring) override { Step("SetScoring " + scoring->Name()); }
    void Init() override { Step("Init"); }
    void PrepareProtocol(TProtocol *protocol) override { Step("Prepare " + Name(protocol)); }
    void Tabulate(TScoringItem *item) override { Step("Tabulate " + item->Scoring()); }
    void Finalize() override { Step("Finalize"); }
    void CalculateVariables() override { Step("Variables"); }
    void PostProcess(TProtocol *protocol) override { Step("Post " + Name(protocol)); }

private:
    QStringList &FLog;
    QString FFailAt;

    // Each protocol is named by its "Name" datum.
    static QString Name(TProtocol *protocol) { return protocol->GetData("Name").ToString(); }
    // Logs first and only then throws, so the failing step appears in the log.
    void Step(const QString &step)
    {
        FLog << step;
        if (step == FFailAt)
            throw ECalcTooFewResponses("Only 3 responses");
    }
};

// The companion programs' core does not link the calculation to its scoring.
TEST_F(ScoringParser, CalculateRunsEveryStepInOrder)
{
    FFirst->SetData("Name", Variant("P1"));
    FSecond->SetData("Name", Variant("P2"));
    // Every protocol is prepared before any item is tabulated, and post-processing comes after
    // finalizing and the variables.
    const QStringList run = {"Init",        "Prepare P1",  "Prepare P2", "Tabulate protocol item",
                             "Tabulate r1", "Tabulate r2", "Tabulate r3", "Tabulate r4",
                             "Finalize",    "Variables",   "Post P1",    "Post P2"};
    struct TCase
    {
        TCoreRevision Revision;
        QStringList Link;
    };
    // The main program links the calculation to its scoring with SetScoring first; the companion
    // programs skip that call.
    for (const TCase &c : {TCase{TCoreRevision::MainProgram, {"SetScoring S"}}, TCase{TCoreRevision::Companion, {}}}) {
        SCOPED_TRACE(int(c.Revision));
        const TCoreRevisionScope revision(c.Revision);
        // Each case starts without a calculation, so the log holds no "freed" from an earlier run.
        FScoring->FreeCalculation();
        QStringList log;
        // The scoring takes the calculation and the parser; the "freed" entries show the
        // calculation being deleted by it.
        FScoring->Calculate(new TRecordingCalculation(log), new TScoringParser(FScoring, FSession), FSession);
        EXPECT_EQ(log, c.Link + run);
        EXPECT_TRUE(FScoring->Calculated());
        // The parser stays with the scoring after the run and keeps what it collected.
        EXPECT_EQ(FScoring->Parser()->ScoringItem()->Scoring(), "protocol item");

        log.clear();
        EXPECT_THROW(FScoring->Calculate(new TRecordingCalculation(log, "Init"),
                                         new TScoringParser(FScoring, FSession), FSession),
                     ECalcTooFewResponses);
        // The successful run's calculation is freed before the new one starts, and the new one is
        // freed when Init throws; the exception still reaches the caller.
        EXPECT_EQ(log, QStringList("freed") + c.Link + QStringList({"Init", "freed"})); // the previous one goes first
        EXPECT_FALSE(FScoring->Calculated());
    }
}

TEST_F(ScoringParser, AnIncompleteScoringStopsBeforeTabulating)
{
    FFirst->SetData("Name", Variant("P1"));
    FSecond->SetData("Name", Variant("P2"));
    // Replaces response 1's item with an incomplete one.
    Score(FFirst, 0, "W", false);
    QStringList log;
    // A try/catch block instead of EXPECT_THROW, so the message and the base class can be checked.
    try {
        FScoring->Calculate(new TRecordingCalculation(log), new TScoringParser(FScoring, FSession), FSession);
        FAIL() << "no error";
    } catch (const ECalcIncompleteScoring &e) {
        EXPECT_EQ(e.Message(), "One or more responses were not completely scored");
        EXPECT_NE(dynamic_cast<const EAbort *>(&e), nullptr);
    }
    // Every protocol is prepared before the incomplete item stops the run; nothing is tabulated,
    // finalized or post-processed, and the calculation is freed.
    EXPECT_EQ(log, QStringList({"SetScoring S", "Init", "Prepare P1", "Prepare P2", "freed"}));
    EXPECT_FALSE(FScoring->Calculated());
    // The parser survives the failure, so its error lines can still be read.
    EXPECT_EQ(FScoring->Parser()->Errors(), "    Response 1 - Incomplete scoring: W ");
    EXPECT_EQ(ErrorOf([&] { FScoring->Calculation(); }), "No calculation object defined\r\nFunc: GetCalculation\r\n");
}

TEST_F(ScoringParser, AFailingStepFreesTheCalculation)
{
    FFirst->SetData("Name", Variant("P1"));
    QStringList log;
    // Failing at the last step still frees the calculation.
    EXPECT_THROW(FScoring->Calculate(new TRecordingCalculation(log, "Post P1"),
                                     new TScoringParser(FScoring, FSession), FSession),
                 ECalcTooFewResponses);
    EXPECT_EQ(log.last(), "freed");
    EXPECT_FALSE(FScoring->Calculated());
    // Only the calculation is freed; the parser stays available.
    EXPECT_NO_THROW(FScoring->Parser());
}

} // namespace
