// What the companion programs' revision of the core does differently from the main
// program's, one difference at a time, each tested in both revisions.

#include "core/globaldefs/GenericFile.h"

#include "core/support/CoreRevision.h"
#include "tests/core/globaldefs/GlobalDefsTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using ZerTest::Hex;
using ZerTest::ReadWholeFile;

namespace {

// Shorthands for the two revisions that each test runs in turn.
constexpr TCoreRevision MainProgram = TCoreRevision::MainProgram;
constexpr TCoreRevision Companion = TCoreRevision::Companion;

// All eleven domains, from Session to Sheet. CompanionDomains holds the first eight, up to
// Withdrawn.
const TScoringDomains AllDomains = {sscSession, sscProtocol, sscCard,       sscResponse, sscPRResponse, sscComment,
                                    sscAdditional, sscWithdrawn, sscSequence, sscPhase,  sscSheet};
const TScoringDomains CompanionDomains = {sscSession,    sscProtocol,   sscCard,   sscResponse,
                                          sscPRResponse, sscComment, sscAdditional, sscWithdrawn};

class CoreRevision : public ::testing::Test
{
protected:
    // Every file of a test is written into FDir, so a folder that could not be made fails the test
    // at once.
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }
    QString Path(const QString &name) const { return FDir.filePath(name); }

    // A file of one session with one protocol, scored under system 1.
    std::unique_ptr<TGenericFile> NewScoredFile(const QString &name, TScoringDomains scope,
                                                TScoringDomains required)
    {
        auto file = TGenericFile::NewFile(Path(name));
        file->AddScoringSystem(1, new TScoringSystem("ZER", scope, required));
        TSession *session = file->Person()->AddSession(new TSession());
        session->AddProtocol(new TProtocol());
        // The scoring is registered under system 1, the one created above.
        file->AddScoring(1, session, new TScoring("S", new TVersion(2, 0), true));
        return file;
    }

    QTemporaryDir FDir;
};

TEST_F(CoreRevision, ScoringDomainsPerRevision)
{
    struct TCase
    {
        TCoreRevision Revision;
        int Count;
        const char *Names;
        qint32 FullMask;
    };
    const TCase cases[] = {
        {MainProgram, 11,
         "Session, Protocol, Card, Responses, PRResponses, Comment, Additional, Withdrawn, Sequence, Phase, Sheet",
         0x3FF},
        {Companion, 8, "Session, Protocol, Card, Responses, PRResponses, Comment, Additional, Withdrawn", 0x7F},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Count);
        // The revision holds until the end of each loop pass.
        const TCoreRevisionScope revision(c.Revision);
        EXPECT_EQ(ScoringDomainCount(), c.Count);
        EXPECT_EQ(AllDomains.DisplayNames(), c.Names);
        // The full mask has one bit fewer than the domain count: ten bits (0x3FF) for eleven
        // domains and seven bits (0x7F) for eight. The Session domain is the one left out, as the
        // mask test below shows when it reads back without it.
        EXPECT_EQ(AllDomains.ToMask(), c.FullMask);
        // All bits set are cut down to the domains this revision knows.
        EXPECT_EQ(TScoringDomains::FromMask(-1).ToMask(), c.FullMask);
        EXPECT_EQ(ScoringDomainName(sscWithdrawn), "Withdrawn");
        // In the companion revision Sheet is an unknown domain and has an empty name.
        EXPECT_EQ(ScoringDomainName(sscSheet), c.Count == 11 ? "Sheet" : "");

        TScoringSystem system("ZER", AllDomains, AllDomains);
        for (int domain = sscSession; domain <= sscSheet; ++domain) {
            SCOPED_TRACE(domain);
            // Domains are counted from Session, so with Count 8 the domains up to Withdrawn are in
            // scope and required, and Sequence, Phase and Sheet are not.
            EXPECT_EQ(system.InScope(TScoringDomainsType(domain)), domain < c.Count);
            EXPECT_EQ(system.IsRequired(TScoringDomainsType(domain)), domain < c.Count);
        }
        // The third display line lists the scope by the same display names.
        EXPECT_EQ(system.GetDisplayLines().value(2), QStringLiteral("     Scope: ") + c.Names);
    }
}

// A file whose scoring system has Sequence in its scope loses it when the converter
// saves it again, and the main program then reads it without; the main program keeps it.
TEST_F(CoreRevision, SequenceInAScopeIsLostWhenSavedByTheCompanionPrograms)
{
    const TScoringDomains scope = {sscResponse, sscSequence, sscSheet};
    const TScoringDomains required = {sscSequence};
    // Written first by the main program, with Sequence and Sheet in its scope.
    NewScoredFile("main.zer", scope, required)->Save();

    struct TCase
    {
        TCoreRevision SavedBy;
        TScoringDomains ReadScope;
        TScoringDomains ReadRequired;
    };
    const TCase cases[] = {
        {MainProgram, scope, required},
        {Companion, {sscResponse}, {}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(int(c.SavedBy));
        {
            const TCoreRevisionScope revision(c.SavedBy);
            auto file = TGenericFile::OpenFile(Path("main.zer"), true);
            file->SaveAs(Path("saved.zer"));
        }
        auto read = TGenericFile::OpenFile(Path("saved.zer"), true);
        EXPECT_EQ(read->GetScoringSystem(1)->Scope(), c.ReadScope);
        EXPECT_EQ(read->GetScoringSystem(1)->Required(), c.ReadRequired);
        // Saving again outside the companion revision does not bring the lost domains back.
        read->Save(); // and it stays so
        EXPECT_EQ(TGenericFile::OpenFile(Path("saved.zer"), true)->GetScoringSystem(1)->Scope(), c.ReadScope);
    }
}

// The companion programs write the seven storable bits at the places the main program
// reads them: the main program reads the masks back unchanged, and writes the same
// bytes for the same sets.
TEST_F(CoreRevision, AMaskWrittenByTheCompanionProgramsReadsUnchangedInTheMainProgram)
{
    const TScoringDomains scope = CompanionDomains;
    const TScoringDomains required = {sscCard, sscWithdrawn};
    {
        const TCoreRevisionScope revision(Companion);
        TScoringSystem system("ZER", scope, required);
        system.SaveToFile(Path("companion.bin"));
    }
    TScoringSystem read;
    ASSERT_TRUE(read.LoadFromFile(Path("companion.bin")));
    // Session is not among the storable bits, so it is missing from the scope read back.
    EXPECT_EQ(read.Scope(), TScoringDomains({sscProtocol, sscCard, sscResponse, sscPRResponse, sscComment,
                                             sscAdditional, sscWithdrawn}));
    EXPECT_EQ(read.Required(), required);
    TScoringSystem("ZER", scope, required).SaveToFile(Path("main.bin"));
    const QByteArray bytes = ReadWholeFile(Path("companion.bin"));
    EXPECT_EQ(Hex(bytes), Hex(ReadWholeFile(Path("main.bin"))));
    // The scope mask 0x7F is followed directly by the required mask of Card and Withdrawn, written
    // as 2 | 64, each as a 32-bit value.
    EXPECT_NE(bytes.indexOf(Int32Bytes(0x7F) + Int32Bytes(2 | 64)), -1);
}

// A scoring item of a domain that the companion programs do not know is carried
// through their save unchanged.
TEST_F(CoreRevision, TheCompanionProgramsKeepScoringItemsOfEveryDomain)
{
    auto file = NewScoredFile("items.zer", {sscSheet}, {});
    TProtocol *protocol = file->CurrentProtocol();
    // Sheet is a domain that the companion revision does not know.
    protocol->AddScoringItem(file->CurrentScoring(), new TScoringItem(sscSheet, "sheet item"));
    file->Save();
    {
        const TCoreRevisionScope revision(Companion);
        TGenericFile::OpenFile(Path("items.zer"), true)->Save();
    }
    auto read = TGenericFile::OpenFile(Path("items.zer"), true);
    const TScoringItem *item = read->Person()->GetSession(0)->GetProtocol(0)->GetScoringItem(
        read->GetScoringSystem(1)->GetScoringAt(0)->Id());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->InScope(), sscSheet);
    EXPECT_EQ(item->Scoring(), "sheet item");
}

// A file written by the companion programs through SaveToFile carries no signature
// entry: they have no signing step.
TEST_F(CoreRevision, OnlyTheMainProgramSignsOnSaving)
{
    struct TCase
    {
        TCoreRevision Revision;
        int Signings;
    };
    for (const TCase &c : {TCase{MainProgram, 1}, TCase{Companion, 0}}) {
        SCOPED_TRACE(int(c.Revision));
        const TCoreRevisionScope revision(c.Revision);
        auto file = NewScoredFile("signed.zer", {sscResponse}, {sscResponse});
        int signings = 0;
        // Counts the calls and writes a signature entry, so the file shows whether signing ran.
        file->OnSignFile = [&](TCustomItemList *) {
            ++signings;
            file->SetSignature("Signature", "2.2.1");
        };
        file->SaveToFile(Path("signed.zer"));
        EXPECT_EQ(signings, c.Signings);
        // The save clears the modified flag in both revisions.
        EXPECT_FALSE(file->Modified());
        const TFileProber prober(Path("signed.zer"));
        ASSERT_NE(prober.FileVersion(), nullptr);
        EXPECT_EQ(prober.FileVersion()->HasSignature("Signature"), c.Signings == 1);
        EXPECT_EQ(prober.FileVersion()->Count(), c.Signings);
        // With no signature, the version entry holds no entries at all.
        EXPECT_EQ(prober.FileVersion()->DataType(), fdtSingle);
    }
}

TEST_F(CoreRevision, TheFirstProtocolIsMadeCurrentOnlyInTheMainProgram)
{
    for (const TCoreRevision revision : {MainProgram, Companion}) {
        SCOPED_TRACE(int(revision));
        const TCoreRevisionScope scope(revision);
        TSession session;
        TProtocol *first = session.AddProtocol(new TProtocol());
        EXPECT_EQ(first->OwnerSession(), &session);
        if (revision == MainProgram) {
            EXPECT_EQ(session.CurrentSubItem(), first);
        } else {
            EXPECT_FALSE(session.CurrentInitialized());
            // Until a protocol is chosen, reading the current one throws.
            EXPECT_THROW(session.CurrentSubItem(), Exception);
            ASSERT_TRUE(session.GotoSubItem(0)); // the caller moves to it
            EXPECT_EQ(session.CurrentSubItem(), first);
        }
        session.AddProtocol(new TProtocol());
        // Adding a second protocol leaves the first one current.
        EXPECT_EQ(session.CurrentSubItem(), first);
    }
}

TEST_F(CoreRevision, CopyDataFromFollowsTheDefaultRule)
{
    TScoring old("Old", nullptr, true);
    old.SetData("ScoredBy", Variant("Ada"));
    old.SetData("ScoringType", Variant::FromByte(1));
    TScoring converted("Converted", nullptr, true);
    converted.SetData("ScoredBy", Variant("someone else"));
    converted.SetData("Note", Variant("stale"));
    converted.SetModified(false);

    converted.CopyDataFrom("ScoredBy", old);
    converted.CopyDataFrom("Note", old); // absent there: removed here
    converted.CopyDataFrom("Recoded", old); // absent in both: nothing added
    EXPECT_EQ(converted.GetData("ScoredBy").ToString(), "Ada");
    EXPECT_FALSE(converted.HasData("Note"));
    EXPECT_FALSE(converted.HasData("Recoded"));
    // Copying marks the target as modified, since it was cleared before.
    EXPECT_TRUE(converted.Modified());

    // An empty "ScoredBy" gives a converted scoring without it.
    old.SetData("ScoredBy", Variant(QString()));
    // Setting an empty string removes the entry instead of storing it.
    EXPECT_FALSE(old.HasData("ScoredBy"));
    converted.CopyDataFrom("ScoredBy", old);
    EXPECT_FALSE(converted.HasData("ScoredBy"));

    converted.CopyDataFrom("ScoringType", old);
    EXPECT_EQ(converted.GetData("ScoringType").VarType(), varByte);
    // Only ScoringType is left: ScoredBy and Note were removed by copying them while they were
    // absent from old, and Recoded was never added.
    EXPECT_EQ(converted.DataCount(), 1);
}

TEST_F(CoreRevision, TheCompanionProgramsHaveNoClassId)
{
    const QString classIdKey = QStringLiteral("\u00a4CLASSID");
    TPerson written;
    written.SetClassId("TZERPerson"); // by the main program
    {
        const TCoreRevisionScope revision(Companion);
        // The class id reads empty here, although the entry set by the main program is still held.
        EXPECT_EQ(written.ClassId(), "");
        TPerson person;
        person.SetClassId("TZERPerson");
        EXPECT_FALSE(person.HasData(classIdKey));
        EXPECT_EQ(person.DataCount(), 0);
        // An entry that a file brings along stays a system entry.
        EXPECT_EQ(written.GetData(classIdKey).ToString(), "TZERPerson");
        // The entry stays a system entry, so deleting it throws even in the companion revision.
        EXPECT_THROW(written.DeleteData(classIdKey), Exception);
    }
    // Back in the main revision, the class id reads as it was set.
    EXPECT_EQ(written.ClassId(), "TZERPerson");
}

} // namespace
