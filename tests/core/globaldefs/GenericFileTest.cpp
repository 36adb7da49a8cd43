/*
 * Tests TGenericFile, whose root holds a scoring-systems entry and a person entry, together with
 * its version block, and TFileProber, which reads the version of a saved file. The tests cover the
 * data type computed on save, signatures, saving and reopening (also from a copied path), the
 * stamp used to tell a change on disk, scorings per session and what deleting a scoring or a
 * session removes, and load error messages. Tests create a file with NewFile in a temporary
 * folder, fill it through Person() and AddScoring, call Save, and reopen with OpenFile. A scoring
 * system must be added under a key before AddScoring can use that key, which NewFileWithSystem
 * does.
 */
#include "core/globaldefs/GenericFile.h"

#include "platform/rtl/ClassRegistry.h"
#include "tests/core/globaldefs/GlobalDefsTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>

#include <unistd.h>

using ZerTest::ReadWholeFile;
using ZerTest::WriteWholeFile;

namespace {

// Keys of the two entries that every new file starts with, in this order.
const QString ScoringSystemsKey = QStringLiteral("\u00a4SCORING SYSTEMS");
const QString PersonKey = QStringLiteral("\u00a4PERSON");

// A protocol with scorable parts below it, as the Rorschach protocol has its cards.
class TPartsProtocol : public TProtocol
{
public:
    // Each part is keyed Count()+1, so parts added in turn get 1, 2 and so on.
    ZER_ITEM_CLASS(TPartsProtocol)
    TScorable *AddPart() { return static_cast<TScorable *>(AddSubItem(Count() + 1, new TScorable())); }
};

class GenericFiles : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }
    QString Path(const QString &name) const { return FDir.filePath(name); }

    // Adds the scoring system under key 1, which every AddScoring(1, ...) call in these tests
    // names.
    std::unique_ptr<TGenericFile> NewFileWithSystem(const QString &name)
    {
        auto file = TGenericFile::NewFile(Path(name));
        file->AddScoringSystem(1, new TScoringSystem("ZER", {sscResponse}, {sscResponse}));
        return file;
    }
    static TScoring *NewScoring(const QString &name) { return new TScoring(name, new TVersion(2, 0), true); }

    QTemporaryDir FDir;
};

// A new file has only its two top entries, version 3.0, a generic data type, no sessions and no
// scorings. After Save, Modified is false, and the prober reads the generic type back from disk.
TEST_F(GenericFiles, ANewFileHasItsSkeleton)
{
    auto file = TGenericFile::NewFile(Path("new.lgf"));
    ASSERT_EQ(file->Count(), 2);
    EXPECT_EQ(file->Strings(0), ScoringSystemsKey);
    EXPECT_EQ(file->Strings(1), PersonKey);
    EXPECT_EQ(file->FileName(), Path("new.lgf"));
    EXPECT_EQ(file->FileVersion()->VersionStr(), "3.0");
    EXPECT_EQ(file->FileVersion()->DataType(), fdtGeneric);
    EXPECT_EQ(file->FileVersion()->Description(), "Lumero Generic File Format");
    EXPECT_EQ(file->Person()->SessionCount(), 0);
    EXPECT_EQ(file->ScoringSystemCount(), 0);
    EXPECT_EQ(file->CurrentScoring(), nullptr);
    file->Save();
    EXPECT_FALSE(file->Modified());
    TFileProber prober(Path("new.lgf"));
    EXPECT_EQ(prober.FileVersion()->DataType(), fdtGeneric);
    EXPECT_TRUE(prober.IsGenericFile());
}

// The table gives the rule. No session gives generic, and exactly one session with exactly one
// protocol gives single. Any other shape is composite, including one session with no protocol or
// three sessions such as {1, 2, 0}.
TEST_F(GenericFiles, SavingComputesTheDataType)
{
    struct TCase
    {
        const char *Name;
        QList<int> ProtocolsPerSession;
        TFileDataType Expected;
    };
    const TCase cases[] = {
        {"none", {}, fdtGeneric},
        {"one session, one protocol", {1}, fdtSingle},
        {"one session, two protocols", {2}, fdtComposite},
        {"one session, no protocol", {0}, fdtComposite},
        {"two sessions", {1, 1}, fdtComposite},
        {"three sessions", {1, 2, 0}, fdtComposite},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Every case writes the same path, so each save replaces the previous case's file.
        auto file = TGenericFile::NewFile(Path("types.lgf"));
        for (int protocols : c.ProtocolsPerSession) {
            TSession *session = file->Person()->AddSession(new TSession());
            for (int i = 0; i < protocols; ++i)
                session->AddProtocol(new TProtocol());
        }
        file->Save();
        EXPECT_EQ(file->FileVersion()->DataType(), c.Expected);
        // Checked three ways: on the object, through the prober, and after a full reopen.
        EXPECT_EQ(TFileProber(Path("types.lgf")).FileVersion()->DataType(), c.Expected);
        const auto read = TGenericFile::OpenFile(Path("types.lgf"), true);
        EXPECT_EQ(read->Person()->SessionCount(), c.ProtocolsPerSession.size());
        EXPECT_EQ(read->FileVersion()->DataType(), c.Expected);
    }
}

// A system file type set by hand survives a save that would otherwise compute single.
TEST_F(GenericFiles, ASystemFileKeepsItsDataType)
{
    auto file = TGenericFile::NewFile(Path("system.lgf"));
    file->FileVersion()->SetDataType(fdtSystemFile);
    file->Person()->AddSession(new TSession())->AddProtocol(new TProtocol());
    file->Save();
    EXPECT_TRUE(TFileProber(Path("system.lgf")).IsSystemFile());
}

// The round trip also covers signatures. A second SetSignature for the same name replaces the
// value, and OnSignFile runs once during Save. A signature set inside the handler is stored, so it
// runs before the data is written. The first scoring of a session becomes its default and keeps
// its session id.
TEST_F(GenericFiles, AFileRoundTrips)
{
    auto file = NewFileWithSystem("trip.lgf");
    file->Person()->SetData("Name", Variant("Ada"));
    TSession *session = file->Person()->AddSession(new TSession());
    TProtocol *protocol = session->AddProtocol(new TProtocol());
    protocol->SetData("Place", Variant("Oslo"));
    TScoring *scoring = file->AddScoring(1, session, NewScoring("S1"));
    protocol->AddScoringItem(scoring, new TScoringItem(sscProtocol, "p"));
    file->SetSignature("ZERProg", "2.0.1");
    file->SetSignature("ZERProg", "2.0.2");
    int signings = 0;
    file->OnSignFile = [&](TCustomItemList *sender) {
        EXPECT_EQ(sender, file.get());
        ++signings;
        file->SetSignature("Saved", "yes");
    };
    file->Save();
    EXPECT_EQ(signings, 1);

    QFile::copy(Path("trip.lgf"), Path("moved.lgf"));
    auto read = TGenericFile::OpenFile(Path("moved.lgf"), true);
    EXPECT_EQ(read->FileName(), Path("moved.lgf")); // not the name stored inside
    EXPECT_EQ(read->FileVersion()->VersionStr(), "3.0");
    EXPECT_EQ(read->FileVersion()->FindItem("ZERProg")->Value().ToString(), "2.0.2");
    EXPECT_EQ(read->FileVersion()->FindItem("Saved")->Value().ToString(), "yes");
    EXPECT_EQ(read->Person()->GetData("Name").ToString(), "Ada");
    TSession *readSession = read->Person()->FindSession(session->Id());
    ASSERT_NE(readSession, nullptr);
    EXPECT_EQ(read->Person()->DefaultSession(), readSession);
    TScoring *readScoring = read->GetScoring(1, scoring->Id());
    EXPECT_TRUE(readScoring->Default());
    EXPECT_EQ(readScoring->InSessionId(), session->Id());
    TScoringItem *item = readSession->FindProtocol(protocol->Id())->GetScoringItem(scoring->Id());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ScoringOf(), readSession->FindProtocol(protocol->Id()));

    // The first display line is the file name, which differs between the two files.
    QStringList original = file->GetDisplayLines();
    QStringList loaded = read->GetDisplayLines();
    original.removeFirst(); // the file names differ
    loaded.removeFirst();
    EXPECT_EQ(loaded, original);
}

// An opened copy shows the stored name in its first display line but is saved to the path it was
// opened from; the file it was copied from keeps its bytes.
TEST_F(GenericFiles, AMovedFileShowsItsStoredNameAndIsSavedWhereItWasOpened)
{
    NewFileWithSystem("stored.lgf")->Save();
    const QByteArray stored = ReadWholeFile(Path("stored.lgf"));
    QFile::copy(Path("stored.lgf"), Path("moved.lgf"));

    auto read = TGenericFile::OpenFile(Path("moved.lgf"), true);
    EXPECT_EQ(read->GetDisplayLines().first(), Path("stored.lgf"));
    EXPECT_EQ(read->FileName(), Path("moved.lgf"));
    read->Person()->SetData("Name", Variant("Ada"));
    read->Save();
    EXPECT_EQ(ReadWholeFile(Path("stored.lgf")), stored);
    EXPECT_EQ(TGenericFile::OpenFile(Path("moved.lgf"), true)->Person()->GetData("Name"), Variant("Ada"));
}

// The stamp of a save is taken from the saved file itself: right after its own save the
// file is not changed on disk (the rename changes the file's change time, also of a
// temporary file that was named from the start), and a file that another program puts
// in its place right after the rename is a change, though it came after the save.
TEST_F(GenericFiles, TheStampOfASaveIsTheSavedFileItself)
{
    const QString path = Path("stamped.lgf");
    auto file = NewFileWithSystem("stamped.lgf");
    // Each of the two kinds of temporary file is tried; a save must never leave the file looking
    // changed on disk.
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named temporary file" : "unnamed temporary file");
        std::optional<ZerTest::NamedTemporaryFilesScope> namedFiles;
        if (named)
            namedFiles.emplace();
        file->Save();
        EXPECT_FALSE(file->ChangedOnDisk());
    }
    // A file with a second name is written into, not replaced; its stamp is taken after
    // the last write.
    const QByteArray secondName = QFile::encodeName(Path("second name.lgf"));
    // A hard link gives the file a second name, so the save writes into it instead of replacing
    // it; unlink removes that name before the next part.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), secondName.constData()), 0);
    file->Save();
    EXPECT_FALSE(file->ChangedOnDisk()) << "written into the file";
    ASSERT_EQ(::unlink(secondName.constData()), 0);

    WriteWholeFile(Path("theirs.lgf"), "theirs");
    const QByteArray theirs = QFile::encodeName(Path("theirs.lgf"));
    const QByteArray target = QFile::encodeName(path);
    {
        // The scope runs the lambda, which renames "theirs.lgf" over the target, and the lambda
        // returns errno when the rename fails. The save's stamp must then differ from the file now
        // at the path.
        ZerTest::FolderSyncScope replacing(
            [&] { return std::rename(theirs.constData(), target.constData()) == 0 ? 0 : errno; });
        file->Save();
    }
    ASSERT_EQ(ReadWholeFile(path), "theirs");
    EXPECT_TRUE(file->ChangedOnDisk());
}

// The dump starts with the path, the version block, the scoring-systems header and the person
// header. A system without scorings is left out until a scoring is added, which pushes PERSON
// further down.
TEST_F(GenericFiles, TextDumpStartsWithNameAndVersionBlock)
{
    auto file = NewFileWithSystem("dump.lgf");
    const QStringList lines = file->GetDisplayLines();
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines.mid(0, 5), QStringList({
        Path("dump.lgf"),
        "     FILE VERSION",
        "          Version no.: 3.0",
        "          Description: Lumero Generic File Format",
        "          Data type: Generic",
    }));
    EXPECT_EQ(lines.at(5), "     SCORING SYSTEMS");
    EXPECT_EQ(lines.at(6), "     PERSON"); // a system without scorings is left out

    file->AddScoring(1, file->Person()->AddSession(new TSession()), NewScoring("S"));
    const QStringList withScoring = file->GetDisplayLines();
    EXPECT_EQ(withScoring.at(5), "     SCORING SYSTEMS");
    EXPECT_EQ(withScoring.at(6), "          ZER (ID: 1)");
    EXPECT_GT(withScoring.indexOf("     PERSON"), 6);
}

// The first scoring of each session is its default and gets ScoringType 0 as a byte; later ones
// get 1. The last scoring added is current. SelectScoring works by id and SelectScoringAt by
// position. Unknown system or scoring keys raise "not found" errors.
TEST_F(GenericFiles, ScoringsOfASession)
{
    auto file = NewFileWithSystem("scorings.lgf");
    TSession *a = file->Person()->AddSession(new TSession());
    TSession *b = file->Person()->AddSession(new TSession());
    TScoring *first = file->AddScoring(1, a, NewScoring("A1"));
    TScoring *second = file->AddScoring(1, a, NewScoring("A2"));
    TScoring *other = file->AddScoring(1, b, NewScoring("B1"));
    EXPECT_EQ(file->CurrentScoring(), other);
    EXPECT_TRUE(first->Default());
    EXPECT_FALSE(second->Default());
    EXPECT_TRUE(other->Default());
    EXPECT_EQ(first->GetData("ScoringType").VarType(), varByte);
    EXPECT_EQ(first->GetData("ScoringType").ToInt(), 0);
    EXPECT_EQ(second->GetData("ScoringType").ToInt(), 1);
    EXPECT_EQ(other->GetData("ScoringType").ToInt(), 0);
    EXPECT_EQ(first->InSessionId(), a->Id());
    EXPECT_EQ(file->ScoringCount(), 3);
    EXPECT_EQ(file->GetDefaultScoring(1, a), first);
    file->SelectScoring(1, second->Id());
    EXPECT_EQ(file->CurrentScoring(), second);
    file->SelectScoringAt(1, 0);
    EXPECT_EQ(file->CurrentScoring(), first);
    EXPECT_EQ(ErrorOf([&] { file->GetScoringSystem(2); }), "Scoring system 2 not found\r\nFunc: GetScoringSystem\r\n");
    EXPECT_EQ(ErrorOf([&] { file->GetScoring(1, 3); }), "Scoring 3 not found\r\nFunc: GetScoring\r\n");
}

// Deleting a scoring removes its items from the session, from the protocol and from parts below
// the protocol, but not the items of another scoring. The current scoring becomes null and a
// remaining scoring is made default. OnNoScorings fires only when the last scoring goes.
TEST_F(GenericFiles, DeletingAScoringLeavesNoOrphanItems)
{
    auto file = NewFileWithSystem("delete.lgf");
    TSession *session = file->Person()->AddSession(new TSession());
    // Parts give the protocol scorables one level below it, so item removal has to reach below the
    // protocol.
    auto *protocol = static_cast<TPartsProtocol *>(session->AddProtocol(new TPartsProtocol()));
    TScorable *part = protocol->AddPart();
    TScoring *doomed = file->AddScoring(1, session, NewScoring("doomed"));
    TScoring *kept = file->AddScoring(1, session, NewScoring("kept"));
    // Items of every kind: out of scope, in scope and complete, and incomplete.
    session->AddScoringItem(doomed, new TScoringItem(sscSession, "session"));
    protocol->AddScoringItem(doomed, new TScoringItem(sscProtocol, "protocol"));
    part->AddScoringItem(doomed, new TScoringItem(sscResponse, "part"));
    part->AddScoringItem(kept, new TScoringItem(sscResponse, "kept part"));
    int noScorings = 0;
    file->OnNoScorings = [&](TCustomItemList *) { ++noScorings; };

    file->SelectScoring(1, doomed->Id());
    const qint32 doomedId = doomed->Id();
    file->DeleteCurrentScoring();
    EXPECT_FALSE(session->HasScoringItem(doomedId));
    EXPECT_FALSE(protocol->HasScoringItem(doomedId));
    EXPECT_FALSE(part->HasScoringItem(doomedId));
    EXPECT_TRUE(part->HasScoringItem(kept->Id()));
    EXPECT_EQ(file->CurrentScoring(), nullptr);
    EXPECT_TRUE(kept->Default()); // elected among the remaining scorings
    EXPECT_EQ(file->GetDefaultScoring(1, session), kept);
    EXPECT_EQ(noScorings, 0);

    file->DeleteScoring(1, kept->Id());
    EXPECT_EQ(part->ScoringItemCount(), 0);
    EXPECT_EQ(noScorings, 1);
    EXPECT_EQ(file->ScoringCount(), 0);
}

// Deleting the default session deletes its scorings in every scoring system (d1 and d2 under key
// 1, d3 under key 2). The other session becomes default, and its scoring stays default.
TEST_F(GenericFiles, DeletingTheDefaultSessionDeletesItsScorings)
{
    auto file = NewFileWithSystem("session.lgf");
    file->AddScoringSystem(2, new TScoringSystem("OTHER", {sscSession}, {}));
    TSession *doomed = file->Person()->AddSession(new TSession());
    TSession *kept = file->Person()->AddSession(new TSession());
    file->AddScoring(1, doomed, NewScoring("d1"));
    file->AddScoring(1, doomed, NewScoring("d2"));
    file->AddScoring(2, doomed, NewScoring("d3"));
    TScoring *keptScoring = file->AddScoring(1, kept, NewScoring("k1"));
    ASSERT_EQ(file->Person()->DefaultSession(), doomed);
    file->DeleteDefaultSession();
    EXPECT_EQ(file->Person()->SessionCount(), 1);
    EXPECT_EQ(file->Person()->DefaultSession(), kept);
    EXPECT_EQ(file->ScoringCount(), 1);
    EXPECT_EQ(file->GetScoring(1, keptScoring->Id()), keptScoring);
    EXPECT_TRUE(keptScoring->Default());
}

// With no scorings, CheckDefaultScoring raises OnNoScorings. With a scoring whose default flag was
// cleared, it sets the flag again and makes that scoring current.
TEST_F(GenericFiles, CheckDefaultScoringOfTheCurrentSession)
{
    auto file = NewFileWithSystem("check.lgf");
    int noScorings = 0;
    file->OnNoScorings = [&](TCustomItemList *) { ++noScorings; };
    file->CheckDefaultScoring(1);
    EXPECT_EQ(noScorings, 1);
    TSession *session = file->Person()->AddSession(new TSession());
    TScoring *scoring = file->AddScoring(1, session, NewScoring("S"));
    file->SelectScoringAt(1, 0);
    scoring->SetDefault(false);
    file->CheckDefaultScoring(1);
    EXPECT_TRUE(scoring->Default());
    EXPECT_EQ(file->CurrentScoring(), scoring);
}

// A missing path with reading asked for gives the empty skeleton, not an error; passing false
// skips reading the file's content.
TEST_F(GenericFiles, OpeningMissingAndUnreadFiles)
{
    auto missing = TGenericFile::OpenFile(Path("missing.lgf"), true);
    EXPECT_EQ(missing->Count(), 2);
    EXPECT_EQ(missing->FileVersion()->DataType(), fdtGeneric);

    auto file = TGenericFile::NewFile(Path("exists.lgf"));
    file->Person()->AddSession(new TSession());
    file->Save();
    auto notRead = TGenericFile::OpenFile(Path("exists.lgf"), false);
    EXPECT_EQ(notRead->Person()->SessionCount(), 0);
    auto read = TGenericFile::OpenFile(Path("exists.lgf"), true);
    EXPECT_EQ(read->Person()->SessionCount(), 1);
}

// The three files cannot be loaded for different reasons: one has a damaged tail, one holds bytes
// that are no container, and one is a valid container whose root is not a generic file. Each error
// message starts with "Could not load file" and the path.
TEST_F(GenericFiles, AFileThatCannotBeLoadedIsReported)
{
    auto file = TGenericFile::NewFile(Path("good.lgf"));
    file->Save();
    QByteArray damaged = ReadWholeFile(Path("good.lgf"));
    damaged.truncate(damaged.size() - 30);
    damaged.append(QByteArray(30, '\x7f'));
    WriteWholeFile(Path("damaged.lgf"), damaged);
    WriteWholeFile(Path("garbage.lgf"), QByteArray(100, 'g'));
    TItemList plainRoot(Variant("plain"), true);
    TGenericFileStreamer streamer(Path("plain.lgf"), &plainRoot);
    streamer.Save(); // a container whose root is no generic file
    for (const QString name : {"damaged.lgf", "garbage.lgf", "plain.lgf"}) {
        SCOPED_TRACE(name.toStdString());
        const QString message = ErrorOf([&] { TGenericFile::OpenFile(Path(name), true); });
        EXPECT_TRUE(message.startsWith("Could not load file " + Path(name))) << message.toStdString();
    }
}

// A file that a save written into it left cut or mixed (the save killed, or its write
// failed) cannot be loaded; the message names the copy of the old content that the save
// kept, in the user's language. A file without such a copy is told as before.
TEST_F(GenericFiles, AFileThatCannotBeLoadedNamesTheCopyThatASaveKept)
{
    // The "~" copy is written by hand next to a file cut in half, as a save that did not finish
    // would leave them.
    const QString path = Path("kept.lgf");
    TGenericFile::NewFile(path)->Save();
    const QByteArray whole = ReadWholeFile(path);
    WriteWholeFile(path + "~", whole);
    WriteWholeFile(path, whole.left(whole.size() / 2));
    const QString message = ErrorOf([&] { TGenericFile::OpenFile(path, true); });
    EXPECT_TRUE(message.startsWith("Could not load file " + path)) << message.toStdString();
    EXPECT_TRUE(
        message.endsWith("\r\nA copy of the file from before a save that did not finish is kept as " + path + "~."))
        << message.toStdString();

    // The message follows the language of the Base translator; the language is set back to US
    // English so that later tests see English text.
    TCustomTranslator *base = SharedTranslator(TTextLevel::Base);
    base->SetLanguageType(ltNorskBM);
    const QString norwegian = ErrorOf([&] { TGenericFile::OpenFile(path, true); });
    base->SetLanguageType(ltEnglishUS);
    EXPECT_TRUE(norwegian.endsWith(QString::fromUtf8("\r\nEn kopi av filen fra før en lagring som ikke ble "
                                                     "fullført, er tatt vare på som ")
                                   + path + "~."))
        << norwegian.toStdString();

    // Once the copy is gone, the message no longer mentions it.
    ASSERT_TRUE(QFile::remove(path + "~"));
    EXPECT_FALSE(ErrorOf([&] { TGenericFile::OpenFile(path, true); }).contains(path + "~"));
}

// Setting the handler calls it once at once; CreateOrOpen calls it twice more, and the loaded tree
// ends up marked modified.
TEST_F(GenericFiles, AssignControlsOnSettingAndLoading)
{
    auto file = TGenericFile::NewFile(Path("controls.lgf"));
    file->Save();
    int calls = 0;
    auto target = std::make_unique<TGenericFile>();
    target->SetOnAssignControls([&](TCustomItemList *sender) {
        EXPECT_EQ(sender, target.get());
        ++calls;
    });
    EXPECT_EQ(calls, 1);
    target->CreateOrOpen(Path("controls.lgf"), true);
    EXPECT_EQ(calls, 3); // the assignment of the stored tree, then the load itself
    EXPECT_TRUE(target->Modified());
}

// The list holds, for each session that has one, its first protocol of the given class; a session
// without one (b) gets no entry. Entries are keyed "0", "1" by position. The protocols keep their
// session as owner.
TEST_F(GenericFiles, ProtocolListReferToTheFirstProtocolOfEachSession)
{
    auto file = TGenericFile::NewFile(Path("list.lgf"));
    TSession *a = file->Person()->AddSession(new TSession());
    TSession *b = file->Person()->AddSession(new TSession());
    TSession *c = file->Person()->AddSession(new TSession());
    a->AddProtocol(new TProtocol());
    TProtocol *aParts = a->AddProtocol(new TPartsProtocol());
    b->AddProtocol(new TProtocol());
    TProtocol *cParts = c->AddProtocol(new TPartsProtocol());
    const auto list = file->GetProtocolList(TPartsProtocol());
    EXPECT_EQ(list->AsString(), "Protocol list");
    ASSERT_EQ(list->Count(), 2);
    // Sessions are ordered by key text, so a comes before c when it is first, or second behind b.
    const bool aFirst = file->Person()->GetSession(0) == a
        || (file->Person()->GetSession(0) == b && file->Person()->GetSession(1) == a);
    EXPECT_EQ(list->Strings(0), "0");
    EXPECT_EQ(list->Strings(1), "1");
    EXPECT_EQ(list->GetItem(aFirst ? 0 : 1), aParts);
    EXPECT_EQ(list->GetItem(aFirst ? 1 : 0), cParts);
    EXPECT_EQ(aParts->Owner(), a);
}

// Each class name listed creates an object of that class through the registry; TDataItemList and
// TScorable are not registered.
TEST(StoredClasses, TheGeneralDefinitionsAreRegisteredByName)
{
    for (const char *name : {"TVersion", "TFileVersion", "TPerson", "TSession", "TProtocol", "TScoringSystem",
                             "TScoring", "TScoringItem", "TGenericFile"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(IsClassRegistered(name));
        EXPECT_EQ(CreateObjectByName(name)->ClassName(), name);
    }
    EXPECT_FALSE(IsClassRegistered("TDataItemList"));
    EXPECT_FALSE(IsClassRegistered("TScorable"));
}

} // namespace
