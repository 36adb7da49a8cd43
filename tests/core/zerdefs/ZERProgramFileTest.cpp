/*
 * Tests TZERProgramFile and the two ZER scoring item classes in a temporary folder. Files are made
 * with NewFile, saved, then read back with Reopen or inspected through TFileProber. The tests pin
 * the layout of a new file, which scoring becomes current as sessions and scorings are added and
 * deleted, and how each core revision signs a file and completes one on opening. They also cover
 * how damaged fixtures load or fail, how data with defaults and dates are stored, and how a
 * scoring text maps to its seven category lines.
 */
#include "core/zerdefs/ZERProgramDefs.h"
#include "core/zerdefs/ZERv1xDefs.h"
#include "core/zerdefs/ZERv20Defs.h"

#include "core/globaldefs/GlobalDefs.h"
#include "core/support/CoreRevision.h"
#include "platform/rtl/ClassRegistry.h"
#include "tests/core/itemlists/ItemListsTestSupport.h" // ErrorOf
#include "tests/core/support/LanguageTestSupport.h"
#include "tests/support/SharedTexts.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every text level in English (US), every stored class registered, and the formats
// of English (US) before and after each test.
class ZERFiles : public ProcessFormatsTest
{
protected:
    // Every file is written into FDir, so a folder that could not be made stops the test at once.
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }
    QString Path(const QString &name) const { return FDir.filePath(name); }
    // The default name serves tests that need a single file; others pass their own name so several
    // files can coexist in FDir.
    std::unique_ptr<TZERProgramFile> NewFile(const QString &name = "new.zpf") const
    {
        return TGenericFile::NewFile<TZERProgramFile>(Path(name));
    }
    // Reads the file back from the name it was saved under, so the result shows only what Save
    // wrote.
    std::unique_ptr<TZERProgramFile> Reopen(const TZERProgramFile &file) const
    {
        return TGenericFile::OpenFile<TZERProgramFile>(file.FileName(), true);
    }

    ZerTest::SharedTextsScope FTexts;
    QTemporaryDir FDir;
};

TEST_F(ZERFiles, ANewFileHasSystemOneAndOneSessionProtocolAndScoring)
{
    auto file = NewFile();
    TScoringSystem *system = file->ZERSystem();
    EXPECT_EQ(system->Id(), 1);
    EXPECT_EQ(system->ShortName(), "ZER");
    EXPECT_EQ(system->Scope(), TScoringDomains({sscResponse}));
    EXPECT_EQ(system->Required(), TScoringDomains({sscResponse}));
    EXPECT_EQ(file->ScoringSystemCount(), 1);

    ASSERT_EQ(file->Person()->SessionCount(), 1);
    TSession *session = file->CurrentSession();
    EXPECT_EQ(session->GetData(DataKey::Name).ToString(), "Session1");
    EXPECT_EQ(file->CurrentProtocol()->AsString(), "Protocol1");
    ASSERT_EQ(system->ScoringCount(), 1);
    TScoring *scoring = file->CurrentScoring();
    // The current scoring must be the first scoring held by system 1, not merely one of its
    // scorings.
    ASSERT_EQ(scoring, system->GetScoringAt(0));
    EXPECT_EQ(scoring->Name(), "Scoring1");
    EXPECT_EQ(scoring->Version()->VersionStr(), "2.0");
    EXPECT_TRUE(scoring->Completed());
    EXPECT_TRUE(scoring->Default());
    EXPECT_EQ(scoring->InSessionId(), session->Id());
    // Type 0 marks the first scoring of a session; a second one in the same session gets type 1,
    // as the deletion test shows.
    EXPECT_EQ(scoring->GetData(DataKey::ScoringType).ToInt(), 0);

    EXPECT_EQ(file->FileVersion()->VersionStr(), "2.0");
    // A new file reports composite data. The saved file's type is worked out again at save, as the
    // signing test shows.
    EXPECT_EQ(file->FileVersion()->DataType(), fdtComposite);
    EXPECT_EQ(file->FileVersion()->Description(), "ZER-Program File Format");
}

TEST_F(ZERFiles, TheFormatDescriptionIsWrittenInTheCurrentLanguage)
{
    // The description follows the family level's language when the file is made. The language is
    // switched back at the end so later tests start in English.
    SharedTranslator(TTextLevel::Family)->SetLanguageType(ltNorskBM);
    EXPECT_EQ(NewFile()->FileVersion()->Description(), "ZER-Program-filformat");
    SharedTranslator(TTextLevel::Family)->SetLanguageType(ltEnglishUS);
}

// The second session and its scoring take the next numbers, Session2 and Scoring2. That scoring
// becomes current and default with type 0, being the first of its session.
TEST_F(ZERFiles, EveryNewSessionGetsItsOwnScoring)
{
    auto file = NewFile();
    TSession *second = file->NewSession(QString());
    EXPECT_EQ(second->GetData(DataKey::Name).ToString(), "Session2");
    TScoring *scoring = file->CurrentScoring();
    EXPECT_EQ(scoring->Name(), "Scoring2");
    EXPECT_EQ(scoring->InSessionId(), second->Id());
    EXPECT_TRUE(scoring->Default());
    EXPECT_EQ(scoring->GetData(DataKey::ScoringType).ToInt(), 0);
    EXPECT_EQ(file->ZERSystem()->ScoringCount(), 2);
}

// Trace: the first scoring is the default and the next two follow. After the second NewScoring the
// third is current, so deleting it selects the second. Deleting the first, the default, then
// leaves the second as current and default, the only scoring left.
TEST_F(ZERFiles, DeletingTheCurrentScoringSelectsItsNeighbour)
{
    auto file = NewFile();
    TSession *session = file->CurrentSession();
    TScoring *first = file->CurrentScoring();
    TScoring *second = file->NewScoring(session);
    file->NewScoring(session);
    EXPECT_EQ(second->GetData(DataKey::ScoringType).ToInt(), 1);
    file->DeleteCurrentScoring();
    EXPECT_EQ(file->CurrentScoring(), second);
    EXPECT_TRUE(first->Default());
    file->SelectScoring(ZERSystemId, first->Id());
    file->DeleteCurrentScoring(); // the default goes: the one left becomes the default
    EXPECT_EQ(file->CurrentScoring(), second);
    EXPECT_TRUE(second->Default());
    EXPECT_EQ(file->ZERSystem()->ScoringCount(), 1);
}

// Deleting the last scoring leaves the session scored. A new scoring with a new id takes the name
// Scoring1 again and is bound to the current session.
TEST_F(ZERFiles, DeletingTheOnlyScoringMakesANewOne)
{
    auto file = NewFile();
    const qint32 old = file->CurrentScoring()->Id();
    file->DeleteCurrentScoring();
    ASSERT_EQ(file->ZERSystem()->ScoringCount(), 1);
    TScoring *scoring = file->CurrentScoring();
    ASSERT_NE(scoring, nullptr);
    EXPECT_NE(scoring->Id(), old);
    EXPECT_EQ(scoring->Name(), "Scoring1");
    EXPECT_TRUE(scoring->Default());
    EXPECT_EQ(scoring->InSessionId(), file->CurrentSession()->Id());
}

// The first session holds Scoring1 and one more, and Other's scoring is third in the system. With
// the first session current, index 1 is deleted; the current scoring must go back to Scoring1 at
// index 0, not forward to Other's.
TEST_F(ZERFiles, ANeighbourIsNeverAScoringOfAnotherSession)
{
    auto file = NewFile();
    TSession *first = file->CurrentSession();
    file->NewScoring(first);
    file->NewSession("Other"); // its scoring comes last in the system
    file->Person()->GotoSubItem(file->Person()->IndexOfObject(first));
    file->SelectScoringAt(ZERSystemId, 1);
    file->DeleteCurrentScoring();
    EXPECT_EQ(file->CurrentScoring()->InSessionId(), first->Id());
    EXPECT_EQ(file->CurrentScoring()->Name(), "Scoring1");
}

TEST_F(ZERFiles, EverySaveSignsTheFileWithTheProgramVersion)
{
    auto file = NewFile();
    file->SetSignature("ZER-Program");
    file->SetProgramVersion("2.2.0.15");
    file->Save();
    EXPECT_FALSE(file->Modified());
    {
        TFileProber prober(file->FileName());
        ASSERT_FALSE(prober.IsUnknownFormat());
        EXPECT_EQ(prober.FileVersion()->VersionStr(), "2.0");
        // With one session and one protocol the saved type is single. After NewSession adds a
        // second session, the same file saves as composite.
        EXPECT_EQ(prober.FileVersion()->DataType(), fdtSingle); // recomputed: one session, one protocol
        EXPECT_EQ(prober.FileVersion()->Description(), "ZER-Program File Format");
        ASSERT_TRUE(prober.FileVersion()->HasSignature("ZER-Program"));
        EXPECT_EQ(prober.FileVersion()->FindItem("ZER-Program")->AsString(), "2.2.0.15");
    }
    // Reopening keeps the signature and the current scoring's id, and it adds no scoring.
    auto read = Reopen(*file);
    EXPECT_EQ(read->FileVersion()->FindItem("ZER-Program")->AsString(), "2.2.0.15");
    EXPECT_EQ(read->CurrentScoring()->Id(), file->CurrentScoring()->Id());
    EXPECT_EQ(read->ZERSystem()->ScoringCount(), 1);

    read->SetSignature("ZER-Program");
    read->SetProgramVersion("2.3");
    read->NewSession("Retest");
    read->Save();
    TFileProber prober(read->FileName());
    EXPECT_EQ(prober.FileVersion()->FindItem("ZER-Program")->AsString(), "2.3");
    // A later save replaces the version under the same signature instead of adding a second item,
    // so the count stays 1.
    EXPECT_EQ(prober.FileVersion()->Count(), 1);
    EXPECT_EQ(prober.FileVersion()->DataType(), fdtComposite);
}

// The companion programs' file signs in Save and SaveAs only: what they write through
// SaveToFile directly carries no signature, while the main program signs every save.
TEST_F(ZERFiles, WhereEachRevisionSigns)
{
    struct TCase
    {
        TCoreRevision Revision;
        bool SignsSaveToFile;
    };
    // Each case pairs a revision with whether a direct SaveToFile carries the signature.
    for (const TCase &c : {TCase{TCoreRevision::MainProgram, true}, TCase{TCoreRevision::Companion, false}}) {
        SCOPED_TRACE(int(c.Revision));
        const TCoreRevisionScope revision(c.Revision);
        auto file = NewFile("signed.zpf");
        file->SetSignature("ZER-Program");
        file->SetProgramVersion("2.2.0.15");
        // Gives the version stored under the signature, or "(none)" when the file has no such
        // item, so both outcomes compare as text.
        const auto signatureOf = [](const QString &fileName) {
            const TFileProber prober(fileName);
            const TCustomItemList *signature = prober.FileVersion()->FindItem("ZER-Program");
            return signature ? signature->AsString() : QStringLiteral("(none)");
        };

        // Saved under a name other than the file's own, so the later Save cannot overwrite what
        // this call wrote.
        file->SaveToFile(Path("direct.zpf"));
        EXPECT_EQ(signatureOf(Path("direct.zpf")), c.SignsSaveToFile ? "2.2.0.15" : "(none)");
        file->Save();
        EXPECT_EQ(signatureOf(Path("signed.zpf")), "2.2.0.15");
        // SaveAs signs with the version set just before it, 2.3, not with the one of the earlier
        // save.
        file->SetProgramVersion("2.3");
        file->SaveAs(Path("renamed.zpf"));
        EXPECT_EQ(signatureOf(Path("renamed.zpf")), "2.3");
        EXPECT_FALSE(file->Modified());
    }
}

// A new file gets its first scoring in both revisions; a loaded file whose current
// session has no scoring while other sessions have gets one only in the main program:
// the companion programs select the session's default scoring, of which there is none.
TEST_F(ZERFiles, WhereEachRevisionMakesAScoringOnOpening)
{
    // Builds a file whose default session, Retest, has no scoring while the first session keeps
    // its own. NewSession made Retest's scoring current, and that is the one deleted.
    qint32 unscoredId = 0;
    {
        auto file = NewFile("two sessions.zpf");
        TSession *unscored = file->NewSession("Retest");
        unscoredId = unscored->Id();
        file->DeleteScoring(ZERSystemId, file->CurrentScoring()->Id());
        file->Person()->AssignDefaultSession(unscored);
        file->Save();
    }
    struct TCase
    {
        TCoreRevision Revision;
        int ScoringCount;
        bool Current;
    };
    // Main program: opening adds a scoring for Retest, giving 2 in all, and makes it current.
    // Companion: the count stays 1 and nothing is current.
    for (const TCase &c : {TCase{TCoreRevision::MainProgram, 2, true}, TCase{TCoreRevision::Companion, 1, false}}) {
        SCOPED_TRACE(int(c.Revision));
        const TCoreRevisionScope revision(c.Revision);
        auto created = NewFile();
        ASSERT_NE(created->CurrentScoring(), nullptr);
        EXPECT_EQ(created->CurrentScoring()->Name(), "Scoring1");
        EXPECT_TRUE(created->CurrentScoring()->Default());
        // A new session of the companion programs has no current protocol until the
        // caller moves to it.
        EXPECT_EQ(created->CurrentSession()->CurrentInitialized(), c.Revision == TCoreRevision::MainProgram);

        // Opening makes the default session current, as the assertion on its id checks.
        auto read = TGenericFile::OpenFile<TZERProgramFile>(Path("two sessions.zpf"), true);
        ASSERT_EQ(read->CurrentSession()->Id(), unscoredId);
        EXPECT_EQ(read->ZERSystem()->ScoringCount(), c.ScoringCount);
        EXPECT_EQ(read->CurrentScoring() != nullptr, c.Current);
        if (c.Current) {
            EXPECT_EQ(read->CurrentScoring()->InSessionId(), unscoredId);
        }
    }
}

TEST_F(ZERFiles, ALoadedFileWithoutSystemOneOrAScoringIsCompleted)
{
    auto file = NewFile();
    // System 1 is deleted before saving, so the saved file lacks both the system and its scoring.
    file->ScoringSystems()->DeleteKey(ZERSystemId);
    file->Save();
    for (const TCoreRevision revision : {TCoreRevision::MainProgram, TCoreRevision::Companion}) {
        SCOPED_TRACE(int(revision));
        const TCoreRevisionScope scope(revision);
        // Under both revisions, opening restores system 1 as "ZER" with a Scoring1 for the current
        // session.
        auto read = Reopen(*file);
        ASSERT_TRUE(read->HasScoringSystem(ZERSystemId));
        EXPECT_EQ(read->ZERSystem()->ShortName(), "ZER");
        ASSERT_NE(read->CurrentScoring(), nullptr);
        EXPECT_EQ(read->CurrentScoring()->InSessionId(), read->CurrentSession()->Id());
        EXPECT_EQ(read->CurrentScoring()->Name(), "Scoring1");
    }
}

TEST_F(ZERFiles, DamagedFilesOpenForTheViewerOrFailWithAnError)
{
    struct TCase
    {
        const char *Name;
        bool Loads;
    };
    const TCase cases[] = {
        {"data-list-stored-without-ownership.zer", true}, // the copy frees the entries it made
        {"protocol-without-default-session.zer", true},
        {"person-without-sessions-stored-without-ownership.zer", true}, // the new session is freed
        {"protocol-stored-without-ownership.zer", false}, // its data end early: what was read is freed
        {"protocol-whose-default-session-is-gone.zer", true},
    };
    // A case that loads must give more than ten display lines. One that fails must raise an
    // Exception whose message starts with the load error and the path. Any other exception type
    // escapes and fails the test.
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = ZerTest::FixturePath(QStringLiteral("fuzz/") + c.Name);
        try {
            // The generic open is used, so the file's own class decides how it loads.
            const auto file = TGenericFile::OpenFile(path, true);
            EXPECT_TRUE(c.Loads);
            EXPECT_GT(file->GetDisplayLines().size(), 10);
        } catch (const Exception &error) {
            EXPECT_FALSE(c.Loads);
            EXPECT_TRUE(error.Message().startsWith("Could not load file " + path)) << error.Message().toStdString();
        }
    }

    // The main program shows a file from its default session: one whose default
    // session is gone cannot be shown.
    const QString gone = ZerTest::FixturePath("fuzz/protocol-whose-default-session-is-gone.zer");
    // The fixture that loads through the generic open fails when opened as a TZERProgramFile.
    EXPECT_EQ(ErrorOf([&] { TGenericFile::OpenFile<TZERProgramFile>(gone, true); }), "Could not load file " + gone);
}

TEST_F(ZERFiles, InstructionAndHideDataKeepOnlyTheirNonDefaults)
{
    auto file = NewFile();
    TSession *session = file->CurrentSession();
    TPerson *person = file->Person();
    // Setting a value equal to the given default removes the key, so only a non-default
    // instruction is kept and written.
    session->SetData(DataKey::Instruction, instLong, DefaultInstruction);
    EXPECT_FALSE(session->HasData(DataKey::Instruction));
    session->SetData(DataKey::Instruction, instShort, DefaultInstruction);
    ASSERT_TRUE(session->HasData(DataKey::Instruction));
    EXPECT_EQ(session->GetData(DataKey::Instruction, DefaultInstruction).ToInt(), instShort);
    person->SetData(DataKey::HideData, true);
    EXPECT_TRUE(person->HasData(DataKey::HideData));
    file->Save();

    auto read = Reopen(*file);
    EXPECT_EQ(read->CurrentSession()->GetData(DataKey::Instruction, DefaultInstruction).ToInt(), instShort);
    EXPECT_TRUE(read->Person()->GetData(DataKey::HideData, false).ToBool());
    read->CurrentSession()->SetData(DataKey::Instruction, instLong, DefaultInstruction);
    // HideData set back to false is likewise removed, while GetData with a default still answers
    // that default.
    read->Person()->SetData(DataKey::HideData, false);
    EXPECT_FALSE(read->CurrentSession()->HasData(DataKey::Instruction));
    EXPECT_FALSE(read->Person()->HasData(DataKey::HideData));
    EXPECT_EQ(read->CurrentSession()->GetData(DataKey::Instruction, DefaultInstruction).ToInt(), instLong);
}

TEST_F(ZERFiles, ADateIsWrittenAndReadInTheFormatOfTheActiveLanguage)
{
    auto file = NewFile();
    TSession *session = file->CurrentSession();
    const TDateTime date = EncodeDate(2024, 3, 5);
    // The date text follows the active language's format: in Norwegian, 5 March 2024 is written as
    // "05.03.2024".
    ApplyLanguageFormats(ltNorskBM);
    WriteDateStr(session, date);
    EXPECT_EQ(session->GetData(DataKey::DateStr).ToString(), "05.03.2024");
    TDateTime read = 0;
    ASSERT_TRUE(ReadDateStr(session, read));
    EXPECT_EQ(read, date);
    file->Save();

    // After a switch to English (US) the Norwegian text is still read, and kept.
    ApplyLanguageFormats(ltEnglishUS);
    // After the switch to English (US), the stored Norwegian text is still read and is left as it
    // is.
    auto reopened = Reopen(*file);
    TSession *stored = reopened->CurrentSession();
    read = 0;
    ASSERT_TRUE(ReadDateStr(stored, read));
    EXPECT_EQ(read, date);
    EXPECT_EQ(stored->GetData(DataKey::DateStr).ToString(), "05.03.2024");
    stored->SetData(DataKey::DateStr, "5th of March");
    // A text in no format that is read raises an error rather than making ReadDateStr return
    // false.
    EXPECT_EQ(ErrorOf([&] { ReadDateStr(stored, read); }), "'5th of March' is not a valid date");
    WriteDateStr(stored, date);
    EXPECT_EQ(stored->GetData(DataKey::DateStr).ToString(), "3/5/2024");
    ASSERT_TRUE(ReadDateStr(stored, read));
    EXPECT_EQ(read, date);

    // Writing 0 removes the key, and reading then returns false without raising.
    WriteDateStr(stored, 0);
    EXPECT_FALSE(stored->HasData(DataKey::DateStr));
    EXPECT_FALSE(ReadDateStr(stored, read));
}

TEST_F(ZERFiles, TheStoredClassesAreRegistered)
{
    // Each class name stored in these files must be in the class registry.
    for (const QString name : {"TZERProtocolFile", "TZERv1xScoringItem", "TZERv20ScoringItem", "TZERProgramFile"})
        EXPECT_TRUE(IsClassRegistered(name)) << name.toStdString();
}

// --- scoring items of the seven categories ------------------------------------------

TEST_F(ZERFiles, CompletenessAndSplitFormatOfBothScoringItems)
{
    // The split text is one line: each line of the plain format followed by a blank.
    const struct
    {
        QString Scoring;
        bool Complete;
        QString Split;
    } cases[] = {
        {"WS\r\nM.FC\r\nGd\r\nH,Obj\r\nP\r\nAgC\r\n\r\n", true, "W S M FC Gd H Obj P AgC "},
        {"DdS\r\nF\r\nMd\r\nA\r\n\r\n\r\n\r\n", true, "Dd S F Md A "},
        {"S\r\nF\r\nGd\r\nA\r\n\r\n\r\n\r\n", false, " S F Gd A "},
        {"D\r\nF\r\nGd\r\n\r\n\r\n\r\n\r\n", false, "D F Gd "},
        {"D\r\n\r\nGd\r\nA\r\n\r\n\r\n\r\n", false, "D Gd A "},
        {"D\r\nF\r\n\r\nA\r\n\r\n\r\n\r\n", false, "D F A "},
        {QString(), false, ""},
    };
    // The same text must give the same answers through both item classes. Empty lines drop out of
    // the split, and the separators "." and "," become blanks, as in "M.FC" giving "M FC". A
    // localization of only "S" has no area before it, so the third case is incomplete and its
    // split starts with a blank. A missing determinants, form level or contents line also makes
    // the text incomplete.
    for (const auto &c : cases) {
        TZERv20ScoringItem current(sscResponse, c.Scoring);
        TZERv1xScoringItem converted(sscResponse, c.Scoring);
        EXPECT_EQ(current.Complete(), c.Complete) << c.Scoring.toStdString();
        EXPECT_EQ(converted.Complete(), c.Complete) << c.Scoring.toStdString();
        EXPECT_EQ(current.SplitFormat(), c.Split) << c.Scoring.toStdString();
        EXPECT_EQ(converted.SplitFormat(), c.Split) << c.Scoring.toStdString();
    }
    // An empty text is stored as seven empty lines, each ended by CRLF.
    EXPECT_EQ(TZERv20ScoringItem(sscResponse, QString()).Scoring(), QString("\r\n").repeated(7));
}

// Each setter fills its own one of the seven lines in order. PlainFormat joins the lines with
// single blanks and keeps the separators that SplitFormat turns into blanks.
TEST_F(ZERFiles, TheCategoriesAreTheLinesOfTheScoring)
{
    TZERv20ScoringItem item(sscResponse, QString());
    item.SetLocalization("W");
    item.SetDeterminants("M.FC");
    item.SetOrgLevel("Gd");
    item.SetContents("H,Obj");
    item.SetPopulars("P");
    item.SetAffect("AgC");
    item.SetCognDev("Dv");
    EXPECT_EQ(item.Scoring(), "W\r\nM.FC\r\nGd\r\nH,Obj\r\nP\r\nAgC\r\nDv\r\n");
    EXPECT_EQ(item.Determinants(), "M.FC");
    EXPECT_EQ(item.CognDev(), "Dv");
    EXPECT_EQ(item.PlainFormat(), "W M.FC Gd H,Obj P AgC Dv");
    TZERv1xScoringItem shortText(sscResponse, "W\r\nF\r\n");
    // A text of two lines has no contents line, so asking for it raises the list's out-of-bounds
    // error for index 3.
    EXPECT_EQ(ErrorOf([&] { shortText.Contents(); }), "List index out of bounds (3)");
}

// Both item classes survive a save and reopen as their own types under the scoring's id, and the
// read item points back to its response.
TEST_F(ZERFiles, ScoredResponsesKeepTheirItemClassInTheFile)
{
    auto file = NewFile();
    TScoring *scoring = file->CurrentScoring();
    TCard *card = file->CurrentProtocol()->GetCard(TCards::I);
    card->AddResponse(rtResponse, rotNone)->AddScoringItem(scoring, new TZERv20ScoringItem(sscResponse, "W\r\nF\r\nGd\r\nA\r\n\r\n\r\n\r\n"));
    card->AddResponse(rtResponse, rotNone)->AddScoringItem(scoring, new TZERv1xScoringItem(sscResponse, QString()));
    file->Save();
    auto read = Reopen(*file);
    TCard *readCard = read->CurrentProtocol()->GetCard(TCards::I);
    auto *current = dynamic_cast<TZERv20ScoringItem *>(readCard->GetResponse(0)->GetScoringItem(scoring->Id()));
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->Complete());
    // ScoringOf must give the response read from the file, not one from the file that was saved.
    EXPECT_EQ(current->ScoringOf(), readCard->GetResponse(0));
    EXPECT_NE(dynamic_cast<TZERv1xScoringItem *>(readCard->GetResponse(1)->GetScoringItem(scoring->Id())), nullptr);
}

} // namespace
