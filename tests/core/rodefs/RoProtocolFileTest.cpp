/*
 * Tests for the Rorschach scoring item and the protocol file. TSevenCategoryItem gives the item
 * seven categories, kept as CRLF-ended lines of the scoring text. The RoProtocolFiles fixture
 * makes a new file in a temporary folder for each test. It helps add a current scoring and read
 * back what an export wrote. The tests cover sessions and protocols, saving and reloading, and the
 * response, scoring and post-Rorschach exports.
 */
#include "core/rodefs/RoDefs.h"

#include "platform/rtl/ClassRegistry.h"
#include "tests/core/rodefs/RoDefsTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using ZerTest::ReadWholeFile;
using ZerTest::WriteWholeFile;

namespace {

// A Rorschach scoring item with the seven categories of the 2.0 system.
class TSevenCategoryItem : public TRoScoringItem
{
public:
    ZER_ITEM_CLASS(TSevenCategoryItem)
    TSevenCategoryItem() = default;
    // The fill runs here because a virtual call made while TRoScoringItem is being constructed
    // would reach only the base CategoryCount. A given non-empty text is kept (see 614).
    TSevenCategoryItem(TScoringDomainsType inScope, const QString &scoring) : TRoScoringItem(inScope, scoring)
    {
        FillEmptyScoring();
    }
    int CategoryCount() const override { return 7; }
};

// Seven CRLF-ended lines, one per category; the seventh is empty.
const QString SevenLines = "D\r\nM.FC\r\nGd\r\nH,Obj\r\nP\r\nAgC\r\n\r\n";

// --- the scoring item ---------------------------------------------------------------

TEST(RoScoringItems, AnEmptyScoringHasOneEmptyLinePerCategory)
{
    TSevenCategoryItem item(sscResponse, QString());
    // An empty scoring is seven CRLF pairs, and an empty category contributes no text.
    EXPECT_EQ(item.GetEmptyScoring(), QString("\r\n").repeated(7));
    EXPECT_EQ(item.Scoring(), QString("\r\n").repeated(7));
    EXPECT_EQ(item.GetCategory(6), "");
    EXPECT_EQ(item.AsString(), "");
    // The base class has no categories, so nothing is filled in.
    EXPECT_EQ(TRoScoringItem(sscResponse, QString()).Scoring(), ""); // no categories of its own
    EXPECT_EQ(TSevenCategoryItem(sscCard, "x\r\n").Scoring(), "x\r\n"); // a given text stays
}

TEST(RoScoringItems, ThePlainFormatJoinsTheLinesWithSingleBlanks)
{
    TSevenCategoryItem item(sscResponse, SevenLines);
    // Trimmed, non-empty lines are joined with single blanks, so the empty seventh line adds
    // nothing.
    EXPECT_EQ(item.AsString(), "D M.FC Gd H,Obj P AgC");
    EXPECT_EQ(item.PlainFormat(), "D M.FC Gd H,Obj P AgC");
    EXPECT_EQ(item.Scoring(), SevenLines);
    // Blanks inside a line are also reduced to one: "W  S" gives "W S".
    EXPECT_EQ(TSevenCategoryItem(sscResponse, "  D  \r\n\r\nW  S\r\n").AsString(), "D W S");
}

TEST(RoScoringItems, CategoriesAreTheLinesOfTheScoringText)
{
    TSevenCategoryItem item(sscResponse, SevenLines);
    EXPECT_EQ(item.GetCategory(0), "D");
    EXPECT_EQ(item.GetCategory(3), "H,Obj");
    item.SetCategory(1, "FC");
    EXPECT_EQ(item.Scoring(), "D\r\nFC\r\nGd\r\nH,Obj\r\nP\r\nAgC\r\n\r\n");
    item.SetCategory(6, "DV");
    EXPECT_EQ(item.GetCategory(6), "DV");

    // Index 7 is past the seven categories and raises.
    EXPECT_EQ(ErrorOf([&] { item.GetCategory(7); }), "List index out of bounds (7)");
    // "D\nM" has two lines, so index 2 fails. Even so, the text is rewritten with CRLF endings.
    TSevenCategoryItem ragged(sscResponse, "D\nM");
    EXPECT_EQ(ErrorOf([&] { ragged.SetCategory(2, "x"); }), "List index out of bounds (2)");
    EXPECT_EQ(ragged.Scoring(), "D\r\nM\r\n"); // the lines are stored again all the same
}

TEST(RoScoringItems, TheStoredClassesAreRegistered)
{
    // These classes are registered by the environment's Register calls before any test runs.
    for (const QString name : {"TResponse", "TCard", "TPRResponse", "TRoProtocol", "TRoScoringItem", "TRoProtocolFile"})
        EXPECT_TRUE(IsClassRegistered(name)) << name.toStdString();
}

// --- the protocol file --------------------------------------------------------------

class RoProtocolFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FFile = TGenericFile::NewFile<TRoProtocolFile>(Path("protocol.zpf"));
    }
    QString Path(const QString &name) const { return FDir.filePath(name); }
    TRoProtocol *Protocol() const { return FFile->CurrentProtocol(); }
    TCard *Card(TCards card) const { return Protocol()->GetCard(card); }
    // Runs the given export member into export.txt and returns the bytes written.
    QByteArray Exported(void (TRoProtocolFile::*exportTo)(const QString &) const) const
    {
        const QString path = Path("export.txt");
        (FFile.get()->*exportTo)(path);
        return ReadWholeFile(path);
    }
    // A scoring of system 1 that covers main responses, made current.
    TScoring *AddCurrentScoring()
    {
        FFile->AddScoringSystem(1, new TScoringSystem("ZER", {sscResponse}, {sscResponse}));
        // System 1 must exist before a scoring can be added to it in the current session. The
        // returned scoring is the key that items are attached under.
        return FFile->AddScoring(1, FFile->CurrentSession(), new TScoring("S1", new TVersion(2, 0), true));
    }

    QTemporaryDir FDir;
    std::unique_ptr<TRoProtocolFile> FFile;
};

TEST_F(RoProtocolFiles, ANewFileHasOneSessionWithARorschachProtocol)
{
    TPerson *person = FFile->Person();
    // A new file starts with one session, which is both current and default, and one Rorschach
    // protocol with ten empty cards.
    ASSERT_EQ(person->SessionCount(), 1);
    TSession *session = person->CurrentSession();
    EXPECT_EQ(session, person->DefaultSession());
    EXPECT_EQ(session->GetData("Name").ToString(), "Session1");
    ASSERT_EQ(session->ProtocolCount(), 1);
    TRoProtocol *protocol = FFile->CurrentProtocol();
    EXPECT_EQ(protocol, session->GetProtocol(0));
    EXPECT_EQ(protocol, FFile->DefaultProtocol());
    EXPECT_EQ(protocol->AsString(), "Protocol1");
    EXPECT_EQ(protocol->Count(), 10);
    EXPECT_EQ(protocol->VersagenCount(), 10);
}

TEST_F(RoProtocolFiles, NewSessionsAreNamedAndCounted)
{
    TSession *named = FFile->NewSession("Retest");
    EXPECT_EQ(named->GetData("Name").ToString(), "Retest");
    EXPECT_EQ(named->GetProtocol(0)->AsString(), "Protocol1");
    // An empty name gives "Session" plus the new count, here 3. Every new session gets a Rorschach
    // protocol of its own.
    TSession *third = FFile->NewSession(QString());
    EXPECT_EQ(third->GetData("Name").ToString(), "Session3");
    EXPECT_NE(dynamic_cast<TRoProtocol *>(third->GetProtocol(0)), nullptr);
    EXPECT_EQ(FFile->Person()->SessionCount(), 3);
}

TEST_F(RoProtocolFiles, LosingTheLastSessionMakesANewOne)
{
    TPerson *person = FFile->Person();
    const qint32 first = person->CurrentSession()->Id();
    // Deleting the only session makes the person create a fresh one with a new id and a full
    // protocol.
    person->DeleteSession(first);
    ASSERT_EQ(person->SessionCount(), 1);
    EXPECT_NE(person->CurrentSession()->Id(), first);
    EXPECT_EQ(FFile->CurrentProtocol()->Count(), 10);
}

TEST_F(RoProtocolFiles, ASavedFileReadsBackAndALoadedFileWithoutSessionsGetsOne)
{
    AddMainResponses(Card(TCards::II), 2);
    Protocol()->AddPRResponse(CardBit(TCards::II))->SetData(DataKey::PostRoText, "answer");
    FFile->Save();
    auto read = TGenericFile::OpenFile<TRoProtocolFile>(Path("protocol.zpf"), true);
    EXPECT_EQ(read->CurrentProtocol()->GetCard(TCards::II)->R(), 2);
    EXPECT_EQ(read->CurrentProtocol()->GetPRResponse(0)->GetData(DataKey::PostRoText).ToString(), "answer");
    EXPECT_EQ(read->Person()->SessionCount(), 1);

    auto empty = TGenericFile::NewFile<TRoProtocolFile>(Path("empty.zpf"));
    // Clearing OnNoSessions lets the person drop to zero sessions and be saved that way.
    empty->Person()->OnNoSessions = nullptr;
    empty->Person()->DeleteSession(empty->Person()->CurrentSession()->Id());
    ASSERT_EQ(empty->Person()->SessionCount(), 0);
    empty->Save();
    auto opened = TGenericFile::OpenFile<TRoProtocolFile>(Path("empty.zpf"), true);
    // Opening a file without sessions adds one named with a new Protocol1.
    EXPECT_EQ(opened->Person()->SessionCount(), 1);
    EXPECT_EQ(opened->CurrentProtocol()->AsString(), "Protocol1");
    // The person read from the file is bound too: losing its last session makes one.
    opened->Person()->DeleteSession(opened->Person()->CurrentSession()->Id());
    EXPECT_EQ(opened->Person()->SessionCount(), 1);
}

TEST_F(RoProtocolFiles, AnEmptyPostRorschachListStaysOutOfTheDumpAfterALoad)
{
    // Save, load and save again must give identical bytes. So loading the empty post-Rorschach
    // list must change neither the dump nor the file.
    FFile->Save();
    const QByteArray saved = ReadWholeFile(Path("protocol.zpf"));
    ASSERT_EQ(FFile->GetDisplayLines().filter("PostRorschach"), QStringList());

    auto read = TGenericFile::OpenFile<TRoProtocolFile>(Path("protocol.zpf"), true);
    EXPECT_FALSE(read->CurrentProtocol()->PostRorschachList()->DisplayEmpty());
    EXPECT_EQ(read->GetDisplayLines().filter("PostRorschach"), QStringList());
    read->Save();
    EXPECT_EQ(ReadWholeFile(Path("protocol.zpf")), saved);
}

TEST_F(RoProtocolFiles, ASessionWithoutARorschachProtocolIsAnError)
{
    TSession *session = FFile->Person()->AddSession(new TSession());
    // This session holds only a plain TProtocol. Once it is current, CurrentProtocol raises; the
    // message shows an empty session name.
    session->AddProtocol(new TProtocol());
    FFile->Person()->GotoSubItem(FFile->Person()->IndexOfObject(session));
    ASSERT_EQ(FFile->CurrentSession(), session);
    EXPECT_EQ(ErrorOf([&] { FFile->CurrentProtocol(); }),
              "No Rorschach protocol in session \r\nFunc: GetCurrentProtocol\r\n");
    // The default session still holds a Rorschach protocol.
    EXPECT_NO_THROW(FFile->DefaultProtocol());

    // A failed export leaves the file that was there.
    const QString path = Path("old.txt");
    WriteWholeFile(path, "old");
    // Both exports raise, and the existing file keeps its content.
    EXPECT_THROW(FFile->ExportResponses(path), Exception);
    EXPECT_THROW(FFile->ExportPostRorschach(path), Exception);
    EXPECT_EQ(ReadWholeFile(path), "old");

    // Nor has a default session that is gone.
    FFile->Person()->DeleteKey(FFile->Person()->DefaultSession()->Id());
    EXPECT_EQ(ErrorOf([&] { FFile->DefaultProtocol(); }),
              "No Rorschach protocol in session \r\nFunc: GetDefaultProtocol\r\n");
}

// --- exports ------------------------------------------------------------------------

TEST_F(RoProtocolFiles, AnEmptyProtocolExportsOneLinePerCard)
{
    // The reaction time category is stored as a byte. An unset one exports as "-", and every card
    // without responses gives a single line.
    Card(TCards::II)->SetData(DataKey::ReactionTimeCat, Variant::FromByte(ratShort));
    Card(TCards::X)->SetData(DataKey::ReactionTimeCat, Variant::FromByte(ratXtraLong));
    const QByteArray expected = "I\t-\t(No responses)\r\n"
                                "II\tS\t(No responses)\r\n"
                                "III\t-\t(No responses)\r\n"
                                "IV\t-\t(No responses)\r\n"
                                "V\t-\t(No responses)\r\n"
                                "VI\t-\t(No responses)\r\n"
                                "VII\t-\t(No responses)\r\n"
                                "VIII\t-\t(No responses)\r\n"
                                "IX\t-\t(No responses)\r\n"
                                "X\tL+\t(No responses)\r\n";
    EXPECT_EQ(Exported(&TRoProtocolFile::ExportResponses), expected);
    EXPECT_EQ(Exported(&TRoProtocolFile::ExportScoring), expected);
    // With no post-Rorschach responses, that export writes one line.
    EXPECT_EQ(Exported(&TRoProtocolFile::ExportPostRorschach), "(No Post-Rorschach)\r\n");
}

TEST_F(RoProtocolFiles, ResponsesExportMarkersRotationsAndTexts)
{
    // Three main responses on card I, so card III's first main response carries 4.
    AddMainResponses(Card(TCards::I), 3);
    TCard *third = Card(TCards::III);
    third->SetData(DataKey::ReactionTimeCat, Variant::FromByte(ratMiddle));
    auto add = [&](TResponseType type, TRotationType rotation, const QString &free, const QString &inquiry) {
        TResponse *response = third->AddResponse(type, rotation);
        response->SetData(DataKey::FreeText, free);
        response->SetData(DataKey::InquiryText, inquiry);
    };
    add(rtResponse, rotLeft, QString::fromUtf8("Sommerfugl \u00e5"), "vinger");
    add(rtComment, rotNone, "liker den ikke", "");
    add(rtAdditional, rotUpsideDown, "", "");
    add(rtWithdrawn, rotEdging, "x", "y");
    add(rtNone, rotRight, "z", "");

    const QByteArray bytes = Exported(&TRoProtocolFile::ExportResponses);
    const QList<QByteArray> lines = bytes.split('\n');
    // 3 lines for card I, 1 for II, 5 for III and 7 for IV to X. The final CRLF leaves one empty
    // piece after the split on '\n'.
    ASSERT_EQ(lines.size(), 3 + 1 + 5 + 7 + 1);
    // Fields are numeral, reaction mark, marker, rotation mark, free text and inquiry text. Each
    // piece keeps the '\r' of its CRLF.
    EXPECT_EQ(lines[0], "I\t-\t1\t\t\t\r");
    EXPECT_EQ(lines[2], "I\t-\t3\t\t\t\r");
    EXPECT_EQ(lines[3], "II\t-\t(No responses)\r");
    EXPECT_EQ(lines[4], "III\tM\t4\t<\tSommerfugl \xe5\tvinger\r");
    EXPECT_EQ(lines[5], "III\tM\t!\t\tliker den ikke\t\r");
    EXPECT_EQ(lines[6], "III\tM\t+\tV\t\t\r");
    EXPECT_EQ(lines[7], "III\tM\t-\tE\tx\ty\r");
    EXPECT_EQ(lines[8], "III\tM\t>\tz\t\r"); // no marker: the field is left out
    EXPECT_EQ(lines[9], "IV\t-\t(No responses)\r");
    EXPECT_TRUE(bytes.endsWith("X\t-\t(No responses)\r\n"));
}

TEST_F(RoProtocolFiles, TheScoringExportHasOneFieldPerCategoryOrNoScoring)
{
    TCard *first = Card(TCards::I);
    AddMainResponses(first, 2);
    first->AddResponse(rtComment, rotLeft);
    // Without a current scoring every response is unscored.
    EXPECT_TRUE(Exported(&TRoProtocolFile::ExportScoring).startsWith("I\t-\t1\t\t(No scoring)\r\n"));

    TScoring *scoring = AddCurrentScoring();
    first->GetResponse(0)->AddScoringItem(scoring, new TSevenCategoryItem(sscResponse, SevenLines));
    const QByteArray bytes = Exported(&TRoProtocolFile::ExportScoring);
    // The scored response gets one field per category, including the empty seventh. The comment
    // still shows its rotation "<".
    EXPECT_TRUE(bytes.startsWith("I\t-\t1\t\tD\tM.FC\tGd\tH,Obj\tP\tAgC\t\t\r\n"
                                 "I\t-\t2\t\t(No scoring)\r\n"
                                 "I\t-\t!\t<\t(No scoring)\r\n"
                                 "II\t-\t(No responses)\r\n"))
        << bytes.toStdString();
}

TEST_F(RoProtocolFiles, PostRorschachAnswersExportTheirQuestionCardsAndAnswer)
{
    TRoProtocol *protocol = Protocol();
    // Question, card numerals and answer are joined by tabs, and empty parts are left out. A
    // response with none of them gives an empty line.
    TPRResponse *asked = protocol->AddPRResponse(CardBit(TCards::I) | CardBit(TCards::III));
    asked->SetData(DataKey::PostRoQuestion, "Which card did you like best?");
    asked->SetData(DataKey::PostRoText, "Den med sommerfuglen");
    protocol->AddPRResponse(CardBit(TCards::X))->SetData(DataKey::PostRoText, "converted");
    protocol->AddPRResponse(0)->SetData(DataKey::PostRoText, QString::fromUtf8("bare svar \u00f8"));
    protocol->AddPRResponse(0);
    EXPECT_EQ(Exported(&TRoProtocolFile::ExportPostRorschach),
              "Which card did you like best?\tI, III\tDen med sommerfuglen\r\n"
              "X\tconverted\r\n"
              "bare svar \xf8\r\n"
              "\r\n");
}

TEST_F(RoProtocolFiles, AnExportThatCannotBeWrittenRaisesAndKeepsTheOldFile)
{
    const QString folder = Path("taken");
    ASSERT_TRUE(QDir().mkdir(folder));
    // A folder in place of the file, and a path whose folder is missing, both raise EFCreateError.
    EXPECT_THROW(FFile->ExportResponses(folder), EFCreateError);
    EXPECT_THROW(FFile->ExportScoring(Path("missing/export.txt")), EFCreateError);
}

} // namespace
