/*
 * Tests the import of a 1.x protocol file into a 2.0 program file. Each test builds the stream
 * tree of a protocol in memory, or copies a fixture, writes it into a temporary folder, runs
 * ConvertFile and reopens the target to check the person, session, protocol, cards and scorings.
 * The original 1.1 scoring is kept and a converted 2.0 copy is added beside it; a coscoring file,
 * when given, is imported after the original and converted last. A failed conversion throws and
 * leaves the target absent or as it was before.
 */
#include "converter/conversion/ImportZER1x.h"

#include "core/globaldefs/DataKeys.h"
#include "core/support/CoreRevision.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "core/zerdefs/ZERv1xDefs.h"
#include "core/zerdefs/ZERv20Defs.h"
#include "platform/rtl/ClassRegistry.h"
#include "tests/converter/v1x/V1xTestFiles.h"
#include "tests/core/rodefs/RoDefsTestSupport.h"
#include "tests/core/support/LanguageTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace V1xTest;

namespace {

// English (US) texts and the stored classes up to the Rorschach layer.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new TRoDefsEnvironment);

// The converted scorings keep the source name and add a suffix, so the tests can find each of up
// to four scorings by its exact name.
const QString OriginalName = QStringLiteral("(Original v1.1)");
const QString CoscoringName = QStringLiteral("(Coscoring v1.1)");
const QString ConvertedOriginalName = QStringLiteral("(Original v1.1) (Converted from v1.1)");
const QString ConvertedCoscoringName = QStringLiteral("(Coscoring v1.1) (Converted from v1.1)");

// A scoring grid row has nine cells, and the third to ninth become the seven lines of the scoring
// text: here the localization and determinants are the third and fourth, "+" and "A" the fifth and
// sixth, and the rest are empty. ScoringText gives the text such a row should become; for
// ScoreRow("W") that is "W", "F", "+", "A" and three empty lines, each ended by CRLF.
QStringList ScoreRow(const QString &localization, const QString &determinants = QStringLiteral("F"))
{
    return {"", "", localization, determinants, "+", "A", "", "", ""};
}

QString ScoringText(const QString &localization, const QString &determinants = QStringLiteral("F"))
{
    return localization + "\r\n" + determinants + "\r\n+\r\nA\r\n\r\n\r\n\r\n";
}

// Only the version and the given scoring grids.
TProtocolTree ScoringOnly(const QString &scoredBy, const std::vector<std::pair<QString, std::vector<QStringList>>> &grids)
{
    // The tree for a coscoring file: version 1, the scorer's name and the given scoring grids,
    // with no person or session data of its own.
    TProtocolTree tree;
    Put<TStreamVariantObj>(*tree.Root, "Versjon", Variant(1));
    Put<TStreamStringObj>(*tree.Scoring, "SkoretAvEdit", scoredBy);
    for (const auto &[name, rows] : grids)
        tree.Scoring->Add(MakeGrid(name, rows));
    return tree;
}

class ImportZER1x : public ProcessFormatsTest
{
protected:
    void SetUp() override
    {
        // The folder must exist before any file is written, and the class registrations come
        // before any conversion reads a stream; the registration test near the end checks the two
        // import classes by name.
        ASSERT_TRUE(FDir.isValid());
        RegisterZERClasses();
        RegisterConversionClasses();
    }

    QString Path(const QString &name) const { return FDir.filePath(name); }
    // Every call without a name writes old.rpd, so a second Write replaces the first file; the
    // post-response flag test relies on this to convert the same tree twice.
    QString Write(const TProtocolTree &tree, const QString &name = QStringLiteral("old.rpd"))
    {
        WriteStreamFile(Path(name), *tree.Root);
        return Path(name);
    }
    // Converts and opens the written file.
    std::unique_ptr<TZERProgramFile> Convert(const QString &source, const QString &coscoring = {},
                                             bool ignoreIdent = false)
    {
        // The target is always new.zpf, so each Convert replaces the file of an earlier call and
        // reopens the new one.
        ConvertFile(source, Target(), coscoring, ignoreIdent);
        return TGenericFile::OpenFile<TZERProgramFile>(Target(), true);
    }
    QString Target() const { return Path(QStringLiteral("new.zpf")); }

    // Keys come in stored order, and the tests compare whole ordered lists, so an added key or a
    // changed order fails them.
    static QStringList DataNames(const TDataItemList &item)
    {
        QStringList names;
        for (int i = 0; i < item.DataCount(); ++i)
            names << item.Data()->GetItem(i)->KeyAsString();
        return names;
    }
    // Returns null when no scoring has the name; the tests that dereference the result rely on the
    // name being present.
    static TScoring *ScoringNamed(const TZERProgramFile &file, const QString &name)
    {
        TScoringSystem *system = file.ZERSystem();
        for (int i = 0; i < system->ScoringCount(); ++i)
            if (system->GetScoringAt(i)->Name() == name)
                return system->GetScoringAt(i);
        return nullptr;
    }
    static QStringList ScoringNames(const TZERProgramFile &file)
    {
        QStringList names;
        for (int i = 0; i < file.ZERSystem()->ScoringCount(); ++i)
            names << file.ZERSystem()->GetScoringAt(i)->Name();
        return names;
    }
    static TCard *Card(const TZERProgramFile &file, TCards card) { return file.DefaultProtocol()->GetCard(card); }
    static QString ItemText(const TResponse *response, const TScoring *scoring)
    {
        TScoringItem *item = response->GetScoringItem(scoring->Id());
        return item ? item->Scoring() : QStringLiteral("<none>");
    }

    const TCoreRevisionScope FRevision{TCoreRevision::Companion};
    QTemporaryDir FDir;
};

TEST_F(ImportZER1x, TakesOverPersonSessionAndProtocol)
{
    // The source path is recorded under ImportedFrom. The expected texts keep the trailing blank
    // that the import leaves on some of them, as in "notes ", so trimming those values would fail
    // these checks.
    const QString source = Write(FilledProtocol());
    const auto file = Convert(source);

    const TPerson &person = *file->Person();
    EXPECT_EQ(person.GetData(DataKey::ImportedFrom).ToString(), source);
    EXPECT_EQ(person.GetData(DataKey::RefNo).ToString(), "J-17");
    EXPECT_EQ(person.GetData(DataKey::Recoded).ToString(), "R7");
    // Age and the birth date must arrive as an integer and a date variant, not as text.
    EXPECT_EQ(person.GetData(DataKey::Age).VarType(), varInteger);
    EXPECT_EQ(person.GetData(DataKey::Age).ToInt(), 34);
    EXPECT_EQ(person.GetData(DataKey::Gender).ToInt(), 2);
    EXPECT_EQ(person.GetData(DataKey::Note).ToString(), "notes ");
    EXPECT_EQ(person.GetData(DataKey::Name).ToString(), QStringLiteral("Åse Ødegård"));
    EXPECT_EQ(person.GetData(DataKey::BirthDate).VarType(), varDate);
    EXPECT_EQ(person.GetData(DataKey::BirthDate).ToDateTime(), EncodeDate(1967, 3, 5));
    EXPECT_EQ(person.GetData(DataKey::CivilStatus).ToInt(), 3);
    EXPECT_EQ(person.GetData(DataKey::Referral).ToString(), "referral ");
    EXPECT_EQ(person.GetData(DataKey::EducationLevel).ToInt(), 4);
    EXPECT_EQ(person.GetData(DataKey::EducationText).ToString(), "school ");
    EXPECT_EQ(person.GetData(DataKey::OccupationType).ToInt(), 5);
    EXPECT_EQ(person.GetData(DataKey::OccupationText).ToString(), "nurse ");

    ASSERT_EQ(person.SessionCount(), 1);
    const TSession &session = *person.DefaultSession();
    EXPECT_EQ(session.GetData(DataKey::DiagnosisSystem).ToInt(), 1);
    EXPECT_EQ(session.GetData(DataKey::DiagnosisCode).ToString(), "F32.1 ");
    EXPECT_EQ(session.GetData(DataKey::DateStr).ToString(), DateToStr(EncodeDate(2001, 2, 3)));
    // The session date is stored as a date string; reading it back must give the same day.
    TDateTime date = 0;
    ASSERT_TRUE(ReadDateStr(&session, date));
    EXPECT_EQ(date, EncodeDate(2001, 2, 3));
    EXPECT_EQ(session.GetData(DataKey::Place).ToString(), "Oslo");
    EXPECT_EQ(session.GetData(DataKey::Note).ToString(), "calm ");
    EXPECT_EQ(session.GetData(DataKey::Administrator).ToString(), "Kari");
    EXPECT_EQ(session.GetData(DataKey::Instruction).ToInt(), 2);

    ASSERT_EQ(session.ProtocolCount(), 1);
    const TRoProtocol &protocol = *file->DefaultProtocol();
    // The protocol carries exactly these two keys, in this order; the duration is a date variant
    // holding 45 minutes as a time value, and no post responses exist while their flag is off.
    EXPECT_EQ(DataNames(protocol), (QStringList{DataKey::PostRorschach, DataKey::Duration}));
    EXPECT_EQ(protocol.GetData(DataKey::Duration).VarType(), varDate);
    EXPECT_DOUBLE_EQ(protocol.GetData(DataKey::Duration).ToDouble(), EncodeTime(0, 45, 0, 0));
    EXPECT_EQ(protocol.PRResponseCount(), 0);

    EXPECT_EQ(file->FileVersion()->VersionStr(), "2.0");
    EXPECT_EQ(file->FileVersion()->Count(), 0) << "the companion revision saves without a signature";
    const TScoringSystem &system = *file->ZERSystem();
    EXPECT_EQ(system.ShortName(), "ZER");
    EXPECT_EQ(system.GetData(DataKey::FullName).ToString(), "DE-Dozurodev");
    EXPECT_EQ(system.Scope(), TScoringDomains{sscResponse});
    EXPECT_EQ(system.Required(), TScoringDomains{sscResponse});
}

TEST_F(ImportZER1x, LeavesOutIdentifyingDataWhenAsked)
{
    // With identifying data left out the person keeps only these six keys; name, birth date, civil
    // status, referral, education and occupation are dropped.
    const auto file = Convert(Write(FilledProtocol()), {}, true);
    EXPECT_EQ(DataNames(*file->Person()),
              (QStringList{"ImportedFrom", "RefNo", "Recoded", "Age", "Gender", "Note"}));
}

TEST_F(ImportZER1x, EmptyValuesAndZeroDatesLeaveTheirKeysOut)
{
    // Each value is the empty form of its field: age "0", a birth date mask of blanks, zero date
    // and time, and instruction 1. None of them produces a key. Instruction 1 is the long default
    // and is left out, whereas 0 is kept as short, as the next test shows; read back through
    // DefaultInstruction, the missing key gives instLong.
    TProtocolTree tree;
    Put<TStreamVariantObj>(*tree.Root, "Versjon", Variant(1));
    Put<TStreamStringObj>(*tree.Root, "AlderEdit", "0");
    Put<TStreamStringObj>(*tree.Root, "FodtMaskEdit", "        ");
    Put<TStreamVariantObj>(*tree.Session, "DatoPicker", Variant::FromDate(0));
    Put<TStreamVariantObj>(*tree.Session, "TidPicker", Variant::FromDate(0));
    Put<TStreamVariantObj>(*tree.Session, "InstruksjonRadioGroup", Variant(1));
    const auto file = Convert(Write(tree));

    EXPECT_EQ(DataNames(*file->Person()), QStringList{"ImportedFrom"});
    const TSession &session = *file->Person()->DefaultSession();
    EXPECT_FALSE(session.HasData(DataKey::DateStr));
    EXPECT_FALSE(session.HasData(DataKey::Instruction)) << "long is the default";
    EXPECT_EQ(session.GetData(DataKey::Instruction, DefaultInstruction).ToInt(), instLong);
    EXPECT_FALSE(file->DefaultProtocol()->HasData(DataKey::Duration));
}

TEST_F(ImportZER1x, KeepsAShortInstruction)
{
    TProtocolTree tree = FilledProtocol();
    tree.Session->SetValue("InstruksjonRadioGroup", Variant(0));
    const auto file = Convert(Write(tree));
    const TSession &session = *file->Person()->DefaultSession();
    ASSERT_TRUE(session.HasData(DataKey::Instruction));
    EXPECT_EQ(session.GetData(DataKey::Instruction).ToInt(), instShort);
}

TEST_F(ImportZER1x, ASessionDateOutsideTheCalendarFailsTheConversion)
{
    const QString source = Path("date.rpd"); // a copy: an old file is written back upgraded
    ASSERT_TRUE(QFile::copy(ZerTest::FixturePath("fuzz/v1x-session-date-out-of-range.rpd"), source));
    // A session date that falls outside the calendar throws EConvertError, and the target is never
    // created.
    EXPECT_THROW(ConvertFile(source, Target(), {}, false), EConvertError);
    EXPECT_FALSE(QFile::exists(Target()));
}

TEST_F(ImportZER1x, AVersionThatIsNoNumberFailsTheConversion)
{
    const QString source = Path("version.rpd");
    ASSERT_TRUE(QFile::copy(ZerTest::FixturePath("fuzz/v1x-version-not-a-number.rpd"), source));
    // The version must convert to a number; text in its place surfaces as EVariantTypeCastError.
    EXPECT_THROW(ConvertFile(source, Target(), {}, false), EVariantTypeCastError);
}

TEST_F(ImportZER1x, AReactionTimeAtTheIntegerLimitConvertsAsNotRegistered)
{
    // Found by fuzzing: adding 1 to the stored number overflowed (the sanitized build sees it).
    const QString source = Path("reaction.rpd");
    ASSERT_TRUE(QFile::copy(ZerTest::FixturePath("fuzz/v1x-reaction-time-at-the-integer-limit.rpd"), source));
    // Converted with identifying data left out; each of the ten cards must then read as not
    // registered.
    const auto file = Convert(source, {}, true);
    for (int card = 1; card <= 10; ++card)
        EXPECT_EQ(Card(*file, TCards(card))->ReactionTimeCat(), ratNotReg) << card;
}

TEST_F(ImportZER1x, AMissingInstructionStoresNothing)
{
    TProtocolTree tree;
    Put<TStreamVariantObj>(*tree.Root, "Versjon", Variant(1));
    // A file holding only its version still gets a session, and without the instruction field
    // nothing is stored for it.
    const auto file = Convert(Write(tree));
    const TSession &session = *file->Person()->DefaultSession();
    EXPECT_FALSE(session.HasData(DataKey::Instruction));
    EXPECT_EQ(session.GetData(DataKey::Instruction, DefaultInstruction).ToInt(), instLong);
}

TEST_F(ImportZER1x, AnUnreadableBirthDateFailsUnlessIdentifyingDataAreLeftOut)
{
    TProtocolTree tree = FilledProtocol();
    // An unreadable birth date throws while identifying data are kept; when they are left out the
    // conversion succeeds and no birth date is stored.
    tree.Root->SetObject(std::make_unique<TStreamStringObj>("FodtMaskEdit", "xx031967"));
    const QString source = Write(tree);

    EXPECT_ANY_THROW(ConvertFile(source, Target(), {}, false));
    EXPECT_FALSE(QFile::exists(Target())) << "a failed conversion writes nothing";

    const auto file = Convert(source, {}, true);
    EXPECT_FALSE(file->Person()->HasData(DataKey::BirthDate));
}

TEST_F(ImportZER1x, AFailedConversionLeavesAnExistingTargetAsItWas)
{
    // The target already holds "before"; neither a missing source nor a missing coscoring file may
    // replace or remove it.
    WriteWholeFile(Target(), "before");
    EXPECT_ANY_THROW(ConvertFile(Path("missing.rpd"), Target(), {}, false));
    EXPECT_EQ(ReadWholeFile(Target()), QByteArray("before"));

    const QString source = Write(FilledProtocol());
    EXPECT_ANY_THROW(ConvertFile(source, Target(), Path("missing-coscoring.rpd"), false));
    EXPECT_EQ(ReadWholeFile(Target()), QByteArray("before"));
}

TEST_F(ImportZER1x, AMissingSourceIsReportedByName)
{
    try {
        ConvertFile(Path("missing.rpd"), Target(), {}, false);
        FAIL() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), "Could not load file " + Path("missing.rpd"));
    }
}

TEST_F(ImportZER1x, AddsAllSevenPostRorschachResponsesWhenTheFlagIsOn)
{
    TProtocolTree tree = FilledProtocol();
    Put<TStreamVariantObj>(*tree.Session, "PR1ICheckBox", Variant(true));
    Put<TStreamVariantObj>(*tree.Session, "PR1XCheckBox", Variant(true));
    Put<TStreamVariantObj>(*tree.Session, "PR7VICheckBox", Variant(true));
    Put<TStreamStringsObj>(*tree.Session, "PR1Memo", QStringList{"a bat"});
    Put<TStreamStringsObj>(*tree.Session, "PR3Memo", QStringList{"text"});

    // Without PRCheckBox none of the seven responses is added; once it is set all seven are, even
    // those with neither cards nor text.
    const auto withoutFlag = Convert(Write(tree));
    EXPECT_EQ(withoutFlag->DefaultProtocol()->PRResponseCount(), 0);

    Put<TStreamVariantObj>(*tree.Session, "PRCheckBox", Variant(true));
    const auto file = Convert(Write(tree));
    const TRoProtocol &protocol = *file->DefaultProtocol();
    ASSERT_EQ(protocol.PRResponseCount(), 7);
    EXPECT_EQ(protocol.GetPRResponse(0)->Cards(), CardSet(1 | 512));
    EXPECT_EQ(protocol.GetPRResponse(0)->GetData(DataKey::PostRoText).ToString(), "a bat ");
    EXPECT_EQ(protocol.GetPRResponse(1)->Cards(), CardSet(0));
    EXPECT_FALSE(protocol.GetPRResponse(1)->HasData(DataKey::PostRoText));
    EXPECT_EQ(protocol.GetPRResponse(2)->GetData(DataKey::PostRoText).ToString(), "text ");
    EXPECT_EQ(protocol.GetPRResponse(6)->Cards(), CardSet(32));
}

TEST_F(ImportZER1x, BuildsTheCardsResponsesAndTheirScorings)
{
    TProtocolTree tree = FilledProtocol();
    TStreamListeObj &session = *tree.Session;
    // I: 3 response rows, 5 scoring rows. II: 4 response rows, 2 scoring rows.
    session.Add(MakeGrid("SvarI", {{"1", "<", "bat", "wings"}, {"2", "", "moth", ""}, {"3", "V", "x", "y"}}));
    session.Add(MakeGrid("SvarII", {{"1", ">", "a", "b"}, {"2", "", "c", "d"}, {"3", "", "e", "f"}, {"4", "", "g", "h"}}));
    // III: a rejection only. IV: a rejection grid beside responses. V: nothing.
    session.Add(MakeGrid("VersagenIII", {{"", "", "nothing", "asked again"}}));
    session.Add(MakeGrid("SvarIV", {{"1", "", "tree", ""}}));
    session.Add(MakeGrid("VersagenIV", {{"", "", "ignored", ""}}));
    // VI: an empty scoring row on a response row.
    session.Add(MakeGrid("SvarVI", {{"1", "", "fur", ""}}));
    Put<TStreamVariantObj>(session, "RTI", Variant(2));
    Put<TStreamVariantObj>(session, "RTIII", Variant(4));
    tree.Scoring->Add(MakeGrid("SkoreI", {ScoreRow("W"), ScoreRow("D"), ScoreRow("Dd"), ScoreRow("W", "Y"), ScoreRow("D", "T")}));
    tree.Scoring->Add(MakeGrid("SkoreII", {ScoreRow("W"), ScoreRow("D")}));
    tree.Scoring->Add(MakeGrid("SkoreVI", {{"", "", "", "", "", "", "", "", ""}}));
    const auto file = Convert(Write(tree));
    TScoring *original = ScoringNamed(*file, OriginalName);
    TScoring *converted = ScoringNamed(*file, ConvertedOriginalName);
    ASSERT_TRUE(original && converted);

    const TCard &cardI = *Card(*file, TCards::I);
    EXPECT_EQ(cardI.GetData(DataKey::ReactionTimeCat).VarType(), varByte);
    EXPECT_EQ(cardI.GetData(DataKey::ReactionTimeCat).ToInt(), 3);
    ASSERT_EQ(cardI.Count(), 5);
    // The second cell of a response row gives the rotation: "<" gives rotLeft, "V" rotUpsideDown
    // and an empty cell rotNone.
    const int rotations[] = {rotLeft, rotNone, rotUpsideDown, rotNone, rotNone};
    for (int i = 0; i < 5; ++i) {
        const TResponse *response = cardI.GetResponse(i);
        EXPECT_EQ(response->GetData(DataKey::ResponseType).ToInt(), rtResponse) << i;
        EXPECT_EQ(response->GetData(DataKey::Rotation).ToInt(), rotations[i]) << i;
    }
    EXPECT_EQ(cardI.GetResponse(0)->GetData(DataKey::FreeText).ToString(), "bat");
    EXPECT_EQ(cardI.GetResponse(0)->GetData(DataKey::InquiryText).ToString(), "wings");
    EXPECT_FALSE(cardI.GetResponse(1)->HasData(DataKey::InquiryText));
    for (int i = 3; i < 5; ++i)
        EXPECT_EQ(DataNames(*cardI.GetResponse(i)), QStringList{DataKey::ResponseType}) << "no texts";
    EXPECT_EQ(ItemText(cardI.GetResponse(0), original), ScoringText("W"));
    EXPECT_EQ(ItemText(cardI.GetResponse(3), original), ScoringText("W", "Y"));
    EXPECT_EQ(ItemText(cardI.GetResponse(4), original), ScoringText("D", "T"));
    // The converted scoring maps the determinants "Y" and "T" to "c" while the original keeps
    // them.
    EXPECT_EQ(ItemText(cardI.GetResponse(3), converted), ScoringText("W", "c"));
    EXPECT_EQ(ItemText(cardI.GetResponse(4), converted), ScoringText("D", "c"));
    // The original scoring holds 1.x items and the converted one 2.0 items, each found under its
    // scoring's Id.
    EXPECT_NE(dynamic_cast<TZERv1xScoringItem *>(cardI.GetResponse(0)->GetScoringItem(original->Id())), nullptr);
    EXPECT_NE(dynamic_cast<TZERv20ScoringItem *>(cardI.GetResponse(0)->GetScoringItem(converted->Id())), nullptr);

    const TCard &cardII = *Card(*file, TCards::II);
    ASSERT_EQ(cardII.Count(), 4);
    EXPECT_EQ(ItemText(cardII.GetResponse(1), original), ScoringText("D"));
    // Card II has four responses but only two scoring rows, so its last two responses carry no
    // item.
    EXPECT_EQ(ItemText(cardII.GetResponse(2), original), "<none>");
    EXPECT_EQ(ItemText(cardII.GetResponse(3), original), "<none>");
    EXPECT_EQ(cardII.GetResponse(3)->GetData(DataKey::FreeText).ToString(), "g");
    EXPECT_FALSE(cardII.HasData(DataKey::ReactionTimeCat));

    const TCard &cardIII = *Card(*file, TCards::III);
    ASSERT_EQ(cardIII.Count(), 1);
    // A rejection grid alone gives one comment response with its text and inquiry, no rotation and
    // no scoring; beside response rows, as on card IV, the rejection grid is ignored.
    EXPECT_EQ(cardIII.GetResponse(0)->GetData(DataKey::ResponseType).ToInt(), rtComment);
    EXPECT_FALSE(cardIII.GetResponse(0)->HasData(DataKey::Rotation));
    EXPECT_EQ(cardIII.GetResponse(0)->GetData(DataKey::FreeText).ToString(), "nothing");
    EXPECT_EQ(cardIII.GetResponse(0)->GetData(DataKey::InquiryText).ToString(), "asked again");
    EXPECT_EQ(cardIII.GetResponse(0)->ScoringItemCount(), 0);
    EXPECT_EQ(cardIII.GetData(DataKey::ReactionTimeCat).ToInt(), 5);

    const TCard &cardIV = *Card(*file, TCards::IV);
    ASSERT_EQ(cardIV.Count(), 1);
    EXPECT_EQ(cardIV.GetResponse(0)->GetData(DataKey::ResponseType).ToInt(), rtResponse);
    EXPECT_EQ(cardIV.GetResponse(0)->GetData(DataKey::FreeText).ToString(), "tree");

    EXPECT_EQ(Card(*file, TCards::V)->Count(), 0);
    // A blank scoring row still reads as seven (empty) lines: it is taken over, and not
    // converted, being incomplete.
    EXPECT_EQ(ItemText(Card(*file, TCards::VI)->GetResponse(0), original), "\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    EXPECT_EQ(ItemText(Card(*file, TCards::VI)->GetResponse(0), converted), "<none>");
}

TEST_F(ImportZER1x, WithoutACoscoringTheConvertedOriginalIsTheDefault)
{
    TProtocolTree tree = FilledProtocol();
    // Without a coscoring there are two scorings, the original first. The original's scoring type
    // 0 counts as empty and is left out, while the converted one gets 6 as a byte; scorer and note
    // are copied to both, both belong to the default session, and only the converted one is the
    // default.
    tree.Scoring->Add(MakeGrid("SkoreI", {ScoreRow("W")}));
    const auto file = Convert(Write(tree));

    EXPECT_EQ(ScoringNames(*file), (QStringList{OriginalName, ConvertedOriginalName}));
    const TScoring &original = *ScoringNamed(*file, OriginalName);
    const TScoring &converted = *ScoringNamed(*file, ConvertedOriginalName);
    EXPECT_EQ(original.Version()->VersionStr(), "1.1");
    EXPECT_EQ(converted.Version()->VersionStr(), "2.0");
    EXPECT_FALSE(original.HasData(DataKey::ScoringType)) << "0 is the empty value";
    EXPECT_EQ(original.GetData(DataKey::ScoredBy).ToString(), "Per");
    EXPECT_EQ(original.GetData(DataKey::Note).ToString(), "checked ");
    EXPECT_EQ(converted.GetData(DataKey::ScoringType).VarType(), varByte);
    EXPECT_EQ(converted.GetData(DataKey::ScoringType).ToInt(), 6);
    EXPECT_EQ(converted.GetData(DataKey::ScoredBy).ToString(), "Per");
    EXPECT_EQ(converted.GetData(DataKey::Note).ToString(), "checked ");
    EXPECT_FALSE(original.Default());
    EXPECT_TRUE(converted.Default());
    const TSession *session = file->Person()->DefaultSession();
    EXPECT_EQ(original.InSessionId(), session->Id());
    EXPECT_EQ(converted.InSessionId(), session->Id());
}

TEST_F(ImportZER1x, ACoscoringIsImportedAndConvertedLast)
{
    TProtocolTree tree = FilledProtocol();
    tree.Scoring->Add(MakeGrid("SkoreI", {ScoreRow("W"), ScoreRow("D"), ScoreRow("Dd")}));
    tree.Session->Add(MakeGrid("SvarI", {{"1", "", "a", ""}, {"2", "", "b", ""}}));
    const QString source = Write(tree);
    // The coscoring file has its own scorer, note and two rows for card I; the source has three
    // scoring rows and two response rows, so the card gets three responses and the third carries
    // no coscoring item.
    TProtocolTree coscoringTree = ScoringOnly("Eva", {{"SkoreI", {ScoreRow("D", "V"), ScoreRow("W")}}});
    Put<TStreamStringsObj>(*coscoringTree.Scoring, "SkoringNotaterMemo", QStringList{"second"});
    const QString coscoringFile = Write(coscoringTree, "coscoring.rpd");
    const auto file = Convert(source, coscoringFile);

    // Both imports come first and both conversions after them, and of all four scorings only the
    // converted coscoring is the default, as the loop checks.
    EXPECT_EQ(ScoringNames(*file),
              (QStringList{OriginalName, CoscoringName, ConvertedOriginalName, ConvertedCoscoringName}));
    const TScoring &coscoring = *ScoringNamed(*file, CoscoringName);
    const TScoring &convertedCoscoring = *ScoringNamed(*file, ConvertedCoscoringName);
    // The imported coscoring gets scoring type 1, and its converted copy gets 6 like the converted
    // original.
    EXPECT_EQ(coscoring.GetData(DataKey::ScoringType).ToInt(), 1);
    EXPECT_EQ(coscoring.GetData(DataKey::ScoredBy).ToString(), "Eva");
    EXPECT_EQ(coscoring.GetData(DataKey::Note).ToString(), "second ");
    EXPECT_EQ(convertedCoscoring.GetData(DataKey::ScoredBy).ToString(), "Eva");
    EXPECT_EQ(convertedCoscoring.GetData(DataKey::ScoringType).ToInt(), 6);
    for (const QString &name : ScoringNames(*file))
        EXPECT_EQ(ScoringNamed(*file, name)->Default(), name == ConvertedCoscoringName) << name.toStdString();

    // The co-scoring file has two rows on card I; the source three.
    const TCard &card = *Card(*file, TCards::I);
    ASSERT_EQ(card.Count(), 3);
    EXPECT_EQ(ItemText(card.GetResponse(0), &coscoring), ScoringText("D", "V"));
    // The coscoring determinant "V" becomes "K" in its converted copy.
    EXPECT_EQ(ItemText(card.GetResponse(0), &convertedCoscoring), ScoringText("D", "K"));
    EXPECT_EQ(ItemText(card.GetResponse(1), &coscoring), ScoringText("W"));
    EXPECT_EQ(ItemText(card.GetResponse(2), &coscoring), "<none>");
    EXPECT_EQ(ItemText(card.GetResponse(2), ScoringNamed(*file, OriginalName)), ScoringText("Dd"));
}

TEST_F(ImportZER1x, NoCoscoringRowIsTakenWithoutAnOriginalRow)
{
    TProtocolTree tree = FilledProtocol();
    tree.Session->Add(MakeGrid("SvarI", {{"1", "", "a", ""}}));
    const QString coscoringFile = Write(ScoringOnly("Eva", {{"SkoreI", {ScoreRow("W")}}}), "coscoring.rpd");
    const auto file = Convert(Write(tree), coscoringFile);
    EXPECT_EQ(Card(*file, TCards::I)->GetResponse(0)->ScoringItemCount(), 0);
}

TEST_F(ImportZER1x, IncompleteScoringsAreNotConverted)
{
    // "S" alone is no complete localization: the parser does not collect the item.
    TProtocolTree tree = FilledProtocol();
    tree.Scoring->Add(MakeGrid("SkoreI", {ScoreRow("S"), ScoreRow("W")}));
    const auto file = Convert(Write(tree));
    const TCard &card = *Card(*file, TCards::I);
    const TScoring *converted = ScoringNamed(*file, ConvertedOriginalName);
    // The original keeps the incomplete row's text; only its converted item is missing, and the
    // complete second row still converts.
    EXPECT_EQ(ItemText(card.GetResponse(0), ScoringNamed(*file, OriginalName)), ScoringText("S"));
    EXPECT_EQ(ItemText(card.GetResponse(0), converted), "<none>");
    EXPECT_EQ(ItemText(card.GetResponse(1), converted), ScoringText("W"));
}

TEST_F(ImportZER1x, TheImportClassesAreRegisteredByName)
{
    for (const QString name : {"TImportZER1x", "TZERConvert1xTo20Protocol"})
        EXPECT_TRUE(IsClassRegistered(name)) << name.toStdString();
}

} // namespace

namespace {

TEST_F(ImportZER1x, ConvertScoringsTakesOnlyTheSystemAndVersionAsked)
{
    TProtocolTree tree = FilledProtocol();
    tree.Scoring->Add(MakeGrid("SkoreI", {ScoreRow("W")}));
    const QString source = Write(tree);
    TZERConvert1xTo20Protocol conversion;
    // ConvertScorings needs an imported file: CreateImport names source and target, Import reads
    // the source, and only then can scorings be copied.
    conversion.CreateImport(source, Target(), {});
    conversion.Import();
    // Makes the empty 2.0 item for each item to convert, given that item's domain.
    const auto v20Item = [](TScoringDomainsType domain) { return new TZERv20ScoringItem(domain, QString()); };

    // A different system id, or a version given as "1.1.0" or "1.2", matches no scoring, so the
    // count stays at the one imported original.
    conversion.ConvertScorings(2, "1.1", "2.0", v20Item);
    conversion.ConvertScorings(ZERSystemId, "1.1.0", "2.0", v20Item);
    conversion.ConvertScorings(ZERSystemId, "1.2", "2.0", v20Item);
    EXPECT_EQ(conversion.GetScoringSystem(ZERSystemId)->ScoringCount(), 1);

    conversion.ConvertScorings(ZERSystemId, "1.1", "2.0", v20Item);
    conversion.ConvertScorings(ZERSystemId, "1.1", "2.0", v20Item);
    EXPECT_EQ(conversion.GetScoringSystem(ZERSystemId)->ScoringCount(), 3)
        << "each run converts the 1.1 scorings only, not the copies of an earlier run";
    EXPECT_FALSE(QFile::exists(Target())) << "nothing is written before the file is saved";
}

} // namespace
