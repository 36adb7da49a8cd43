/*
 * Tests the data tree of a person with its sessions, protocols and scoring items. The areas
 * covered are named data values and the rule that drops empty or default values, the choice of
 * default session when sessions are added or deleted, protocol lookup by class, scoring items
 * keyed by a scoring, the indented display text, and the byte layout and round trip of a saved
 * person or session. Most tests build a TPerson, clear its Modified flag with SetModified(false),
 * make one change and then check that the flag tells whether the tree changed. The file tests
 * compare saved bytes from offset 20 onward with sequences built by Int32Bytes and StringBytes.
 */
#include "core/globaldefs/DataItems.h"
#include "core/globaldefs/Scorings.h"

#include "tests/core/globaldefs/GlobalDefsTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using ZerTest::Hex;
using ZerTest::ReadWholeFile;

namespace {

// Name under which SetClassId stores the class id; the test below shows it becomes the first entry
// and that DeleteData refuses it as system data.
const QString ClassIdKey = QStringLiteral("\u00a4CLASSID");

// --- named data values -----------------------------------------------------------

struct TDefaultCase
{
    // Label shown in the failure trace of a case.
    const char *Name;
    // Value handed to SetData.
    Variant Value;
    // Default handed to both SetData and GetData; an unassigned Variant means no default.
    Variant Default;
    // Whether HasData must report the entry after SetData.
    bool Stored;
};

// The table gives the rule. A value is left out when it is the zero or empty value of its type,
// unassigned, null, or equal to the default after conversion ("5" against 5). Any other value is
// stored with its own type, so 0 against a default of 5 is kept.
TEST(DataValues, DefaultRuleForEachValueType)
{
    const TDefaultCase cases[] = {
        {"empty text", Variant(""), Variant(), false},
        {"text", Variant("x"), Variant(), true},
        {"integer 0", Variant(0), Variant(), false},
        {"integer", Variant(5), Variant(), true},
        {"float 0", Variant(0.0), Variant(), false},
        {"float", Variant(1.5), Variant(), true},
        {"False", Variant(false), Variant(), false},
        {"True", Variant(true), Variant(), true},
        {"byte 0", Variant::FromByte(0), Variant(), false},
        {"byte", Variant::FromByte(1), Variant(), true},
        {"shortint 0", Variant::FromShortInt(0), Variant(), false},
        {"date 0", Variant::FromDate(0.0), Variant(), false},
        {"date", Variant::FromDate(45000.0), Variant(), true},
        {"currency 0", Variant::FromCurrency(0.0), Variant(), false},
        {"currency", Variant::FromCurrency(2.5), Variant(), true},
        {"unassigned", Variant(), Variant(), false},
        {"null", Variant::Null(), Variant(), false},
        {"number equal to default", Variant(5), Variant(5), false},
        {"text equal to converted default", Variant("5"), Variant(5), false},
        {"zero against default 5", Variant(0), Variant(5), true},
        {"text against number default", Variant("abc"), Variant(5), true},
        {"number against text default", Variant(7), Variant("x"), true},
        {"empty text against text default", Variant(""), Variant("-"), true},
    };
    // Each case runs twice, the second time over an existing "old" entry, so removal of a present
    // entry is tested too.
    for (const TDefaultCase &c : cases) {
        // With existed true, even a dropped value changes the tree, because the old entry goes
        // away. For "integer 0" the entry is removed and Modified is true.
        for (const bool existed : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1, entry existed: %2").arg(c.Name).arg(existed).toStdString());
            TPerson person;
            if (existed)
                person.AddData("Key", Variant("old"));
            // Cleared after the setup so only the SetData call below can set the flag.
            person.SetModified(false);
            person.SetData("Key", c.Value, c.Default);
            EXPECT_EQ(person.HasData("Key"), c.Stored);
            EXPECT_EQ(person.Modified(), c.Stored || existed);
            // Read back with the same default. For "number equal to default" nothing is stored and
            // the read gives 5 from the default. For "zero against default 5" the stored integer 0
            // comes back.
            const Variant read = person.GetData("Key", c.Default);
            if (c.Stored) {
                EXPECT_EQ(read.VarType(), c.Value.VarType());
                EXPECT_TRUE(VarSameValue(read, c.Value));
            } else {
                EXPECT_TRUE(VarSameValue(read, c.Default));
            }
        }
    }
}

// Without a default, zero is not stored and reads as an empty Variant; a default supplied at read
// time comes back with its own integer type.
TEST(DataValues, ReadingAbsentEntriesGivesTheDefault)
{
    TPerson person;
    person.SetData("Age", Variant(0));
    EXPECT_FALSE(person.HasData("Age"));
    EXPECT_TRUE(person.GetData("Age").IsEmpty());
    EXPECT_EQ(person.GetData("Age", Variant(0)).ToInt(), 0);
    EXPECT_EQ(person.GetData("Age", Variant(0)).VarType(), varInteger);
}

// Rewriting identical text keeps the entry yet still marks the tree modified; writing empty text
// over existing text removes the entry.
TEST(DataValues, WritingTheSameTextKeepsTheEntryAndMarksTheTree)
{
    TPerson person;
    person.SetData("RefNo", Variant("A-17"));
    person.SetModified(false);
    person.SetData("RefNo", Variant("A-17"));
    EXPECT_TRUE(person.HasData("RefNo"));
    EXPECT_TRUE(person.Modified());
    person.SetData("Note", Variant("a note"));
    person.SetData("Note", Variant(""));
    EXPECT_FALSE(person.HasData("Note"));
}

// "Name" and "name" are two entries, and entries keep the order they were added in, not a sorted
// order; clearing one leaves the other.
TEST(DataValues, NamesAreCaseSensitiveAndKeepTheirOrder)
{
    TPerson person;
    person.AddData("Name", Variant("Ada"));
    person.SetData("name", Variant("lower"));
    person.AddData("Age", Variant(30));
    EXPECT_EQ(person.GetData("Name").ToString(), "Ada");
    EXPECT_EQ(person.GetData("name").ToString(), "lower");
    ASSERT_EQ(person.DataCount(), 3);
    EXPECT_EQ(person.Data()->Strings(0), "Name");
    EXPECT_EQ(person.Data()->Strings(1), "name");
    EXPECT_EQ(person.Data()->Strings(2), "Age");
    person.SetData("name", Variant());
    EXPECT_EQ(person.GetData("Name").ToString(), "Ada");
    EXPECT_FALSE(person.HasData("name"));
}

// ClassId is empty until set. SetClassId("") goes through DeleteData and is refused with the same
// message, so a class id once set cannot be cleared. Deleting an absent name fails with an
// out-of-bounds error at position -1.
TEST(DataValues, SystemEntriesCannotBeDeleted)
{
    TPerson person;
    EXPECT_EQ(person.ClassId(), "");
    person.SetClassId("TZERPerson");
    EXPECT_EQ(person.ClassId(), "TZERPerson");
    EXPECT_EQ(person.Data()->Strings(0), ClassIdKey);
    const QString refused = "Cannot delete system data (\u00a4CLASSID)\r\nFunc: DeleteData\r\n";
    EXPECT_EQ(ErrorOf([&] { person.DeleteData(ClassIdKey); }), refused);
    EXPECT_EQ(ErrorOf([&] { person.SetClassId(""); }), refused);
    EXPECT_EQ(person.ClassId(), "TZERPerson");
    EXPECT_EQ(ErrorOf([&] { person.DeleteData("Absent"); }), "List position out of bounds: -1\r\n");
}

// --- persons, sessions and protocols ----------------------------------------------

TEST(AssessmentTree, FirstSessionIsCurrentAndDefault)
{
    // The first session added becomes both default and current; later additions change neither.
    TPerson person;
    TSession *first = person.AddSession(new TSession());
    EXPECT_EQ(person.DefaultSessionId(), first->Id());
    EXPECT_EQ(person.CurrentSession(), first);
    EXPECT_EQ(first->OwnerPerson(), &person);
    // Twenty more sessions make it likely that some key sorts before the first, so the default is
    // checked apart from list position.
    for (int i = 0; i < 20; ++i) { // some of them sort before the first
        TSession *added = person.AddSession(new TSession());
        EXPECT_NE(added->Id(), first->Id());
        EXPECT_EQ(person.DefaultSession(), first);
        EXPECT_EQ(person.CurrentSession(), first);
    }
    // Returns true because a default session exists.
    EXPECT_TRUE(person.GotoDefaultSession());
    // Sessions stay in the order of their key texts.
    EXPECT_LT(person.GetSession(0)->KeyAsString(), person.GetSession(1)->KeyAsString());
}

// Three sessions in one person; OnNoSessions checks the sender and counts how often the person
// reports that it has no sessions left.
class DeletingSessions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i)
            FPerson.AddSession(new TSession());
        // The handler is set after the sessions are added, so adding them cannot be counted.
        FPerson.OnNoSessions = [this](TCustomItemList *sender) {
            EXPECT_EQ(sender, &FPerson);
            ++FNoSessions;
        };
    }
    TPerson FPerson;
    int FNoSessions = 0;
};

// When the default is deleted, the session now at index 0 becomes default, and no event is raised
// because sessions remain.
TEST_F(DeletingSessions, TheFirstRemainingSessionBecomesDefault)
{
    const qint32 oldDefault = FPerson.DefaultSessionId();
    FPerson.DeleteSession(oldDefault);
    EXPECT_EQ(FPerson.SessionCount(), 2);
    EXPECT_EQ(FPerson.DefaultSessionId(), FPerson.GetSession(0)->Id());
    EXPECT_EQ(FNoSessions, 0);
}

// OnSelectDefaultSession receives the proposed id (that of index 0) by reference; the id it writes
// back becomes the default.
TEST_F(DeletingSessions, TheHandlerMayNameAnotherSession)
{
    const qint32 oldDefault = FPerson.DefaultSessionId();
    FPerson.OnSelectDefaultSession = [this](qint32 &id) {
        EXPECT_EQ(id, FPerson.GetSession(0)->Id());
        id = FPerson.GetSession(1)->Id();
    };
    FPerson.DeleteSession(oldDefault);
    EXPECT_EQ(FPerson.DefaultSessionId(), FPerson.GetSession(1)->Id());
}

// An id that names no session, or a handler that throws, falls back to the first remaining
// session; the exception does not leave DeleteSession.
TEST_F(DeletingSessions, AHandlerNamingNoSessionLeavesTheFirst)
{
    FPerson.OnSelectDefaultSession = [](qint32 &id) { id = 12345; };
    FPerson.DeleteSession(FPerson.DefaultSessionId());
    EXPECT_EQ(FPerson.DefaultSessionId(), FPerson.GetSession(0)->Id());
    FPerson.OnSelectDefaultSession = [](qint32 &) { throw Exception("handler failed"); };
    FPerson.DeleteSession(FPerson.DefaultSessionId());
    EXPECT_EQ(FPerson.DefaultSessionId(), FPerson.GetSession(0)->Id());
}

// Deletes from index 0 until one session is left; the default may be among these, yet the count
// stays 0.
TEST_F(DeletingSessions, DeletingTheLastSessionTellsOnce)
{
    while (FPerson.SessionCount() > 1)
        FPerson.DeleteSession(FPerson.GetSession(0)->Id());
    EXPECT_EQ(FNoSessions, 0);
    // Deleting the last session sets the default id to 0 and the default session to null, raises
    // the event once, and makes GotoDefaultSession fail.
    FPerson.DeleteSession(FPerson.GetSession(0)->Id());
    EXPECT_EQ(FPerson.DefaultSessionId(), 0);
    EXPECT_EQ(FPerson.DefaultSession(), nullptr);
    EXPECT_EQ(FNoSessions, 1);
    EXPECT_FALSE(FPerson.GotoDefaultSession());
}

// Deleting a non-default session leaves the default alone. A second delete of the same id fails at
// position -1, and SetDefaultSession with an unknown id reports it as not found.
TEST_F(DeletingSessions, NonDefaultAndUnknownSessions)
{
    const qint32 oldDefault = FPerson.DefaultSessionId();
    // The default may sit at either index, depending on key order, so any session other than it is
    // taken.
    const qint32 other = FPerson.GetSession(0)->Id() == oldDefault ? FPerson.GetSession(1)->Id()
                                                                      : FPerson.GetSession(0)->Id();
    FPerson.DeleteSession(other);
    EXPECT_EQ(FPerson.DefaultSessionId(), oldDefault);
    EXPECT_EQ(ErrorOf([&] { FPerson.DeleteSession(other); }), "List position out of bounds: -1\r\n");
    EXPECT_EQ(ErrorOf([&] { FPerson.SetDefaultSession(other); }),
              QStringLiteral("Session %1 not found\r\nFunc: SetDefaultSession\r\n").arg(other));
}

// A session without "Name" data is listed by its id, and names are joined with CRLF in list order.
TEST(AssessmentTree, SessionNames)
{
    TPerson person;
    TSession *a = person.AddSession(new TSession());
    TSession *b = person.AddSession(new TSession());
    EXPECT_EQ(person.GetSessionNames(),
              QString::number(person.GetSession(0)->Id()) + "\r\n" + QString::number(person.GetSession(1)->Id()));
    a->SetData("Name", Variant("First"));
    b->SetData("Name", Variant("Second"));
    // Compared as a set because the key order of a and b is not known in advance.
    const QStringList names = person.GetSessionNames().split("\r\n");
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()), QSet<QString>({"First", "Second"}));
}

// A second protocol class, used as the class to search for.
class TOtherProtocol : public TProtocol
{
public:
    ZER_ITEM_CLASS(TOtherProtocol)
};

// FindProtocolByClass sets id to 0 on a miss, so the -1 set here must change. The first protocol
// added becomes the current sub item and the second does not. A successful search makes the found
// protocol current. Derived classes match too, so a search for TProtocol returns the first
// protocol in creation order.
TEST(AssessmentTree, ProtocolsOfASession)
{
    TPerson person;
    TSession *session = person.AddSession(new TSession());
    qint32 id = -1;
    EXPECT_FALSE(session->FindProtocolByClass(TOtherProtocol(), id));
    EXPECT_EQ(id, 0);
    TProtocol *first = session->AddProtocol(new TProtocol());
    EXPECT_EQ(session->CurrentSubItem(), first);
    EXPECT_EQ(first->OwnerSession(), session);
    EXPECT_FALSE(session->FindProtocolByClass(TOtherProtocol(), id));
    TProtocol *other = session->AddProtocol(new TOtherProtocol());
    EXPECT_EQ(session->CurrentSubItem(), first);
    EXPECT_EQ(session->GetProtocol(1), other); // creation order
    EXPECT_TRUE(session->FindProtocolByClass(TOtherProtocol(), id));
    EXPECT_EQ(id, other->Id());
    EXPECT_EQ(session->CurrentSubItem(), other);
    EXPECT_TRUE(session->FindProtocolByClass(TProtocol(), id)); // derived classes count
    EXPECT_EQ(id, first->Id());
    EXPECT_EQ(session->FindProtocol(other->Id()), other);
}

// Each level is indented by five more spaces. The person's data block comes first, then a "Default
// session" line, then each session with its data and protocols; the protocol line ends with a
// space.
TEST(AssessmentTree, DisplayTexts)
{
    TPerson person;
    person.AddData("Name", Variant("Ada"));
    TSession *session = person.AddSession(new TSession());
    TProtocol *protocol = session->AddProtocol(new TProtocol());
    session->SetData("Place", Variant("Oslo"));
    const QString sessionLine = QStringLiteral("SESSION (ID: %1)").arg(session->Id());
    const QString protocolLine = QStringLiteral("PROTOCOL (Generic view, ID: %1) ").arg(protocol->Id());
    EXPECT_EQ(session->DisplayItemText(), sessionLine);
    EXPECT_EQ(protocol->DisplayItemText(), protocolLine);
    EXPECT_EQ(person.GetDisplayLines(), QStringList({
        "     Person data",
        "          Name: Ada",
        QStringLiteral("     Default session: %1").arg(session->Id()),
        "     " + sessionLine,
        "          Session data",
        "               Place: Oslo",
        "          " + protocolLine,
    }));
}

// --- scoring items on scorables ----------------------------------------------------

// A scoring system with one scoring, keyed as a file would key them.
struct TScoringFixture
{
    // Root list that holds the scoring system under key 1.
    TItemList Systems;
    // Scoring system held by Systems; the scorings are added below it.
    TScoringSystem *System;
    // Scoring keyed 4711 in System; scoring items added for it are keyed 4711 as well.
    TScoring *Scoring;

    TScoringFixture()
    {
        System = static_cast<TScoringSystem *>(
            Systems.AddSubItem(1, new TScoringSystem("ZER", {sscResponse}, {sscResponse})));
        Scoring = static_cast<TScoring *>(System->AddSubItem(4711, new TScoring("S1", new TVersion(2, 0), true)));
    }
};

// AddScoringItem ties the item to the session, keys it by the scoring's key 4711 and marks the
// person modified. Rewriting the same scoring text leaves the flag clear, while new text sets it.
// Assign copies the items and points them at the copy.
TEST(AssessmentTree, ScoringItemsOfAScorable)
{
    TScoringFixture f;
    TPerson person;
    TSession *session = person.AddSession(new TSession());
    auto *item = new TScoringItem(sscSession, "a,b");
    person.SetModified(false);
    session->AddScoringItem(f.Scoring, item);
    EXPECT_TRUE(person.Modified());
    EXPECT_EQ(item->ScoringOf(), session);
    EXPECT_EQ(item->Id(), 4711);
    EXPECT_TRUE(session->HasScoringItem(4711));
    EXPECT_TRUE(session->IsScoringComplete(4711));
    EXPECT_FALSE(session->IsScoringComplete(1));
    EXPECT_EQ(session->GetScoringItem(1), nullptr);

    person.SetModified(false);
    // Same text as given at construction, so nothing changes.
    item->SetScoring("a,b");
    EXPECT_FALSE(person.Modified());
    item->SetScoring("c");
    EXPECT_TRUE(person.Modified());

    TSession copy;
    copy.Assign(session);
    ASSERT_EQ(copy.ScoringItemCount(), 1);
    EXPECT_EQ(copy.GetScoringItem(4711)->ScoringOf(), &copy);
    EXPECT_EQ(copy.GetScoringItem(4711)->Scoring(), "c");

    session->DeleteScoringItem(4711);
    EXPECT_FALSE(session->HasScoringItem(4711));
}

// Setting the flag to the value it already has does not mark the tree; a real change does.
TEST(AssessmentTree, CheckedFlag)
{
    TPerson person;
    TSession *session = person.AddSession(new TSession());
    person.SetModified(false);
    session->SetIsChecked(false);
    EXPECT_FALSE(person.Modified());
    session->SetIsChecked(true);
    EXPECT_TRUE(person.Modified());
}

// --- files --------------------------------------------------------------------------

class AssessmentFiles : public ::testing::Test
{
protected:
    // Each test gets its own temporary folder for the files it writes.
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }
    QString Path(const QString &name) const { return FDir.filePath(name); }
    QTemporaryDir FDir;
};

// A person with no data and no sessions. The bytes from offset 20 hold a leading class index, then
// the data list and the person record, then a class table. The table gives a class count, then per
// class a length byte, the name and an int32 (9 for "TItemList", 7 for "TPerson"). The first 20
// bytes are not compared.
TEST_F(AssessmentFiles, PersonRecordBytes)
{
    TPerson person;
    person.SaveToFile(Path("person.bin"));
    const QByteArray bytes = ReadWholeFile(Path("person.bin"));
    const QByteArray dataList = Int32Bytes(1) + QByteArray("\x01\x00\x00\x01\x01\x00\x00\x03", 8)
        + QByteArray("\x00\x01", 2) + StringBytes("Person data") + QByteArray(32, '\0') + Int32Bytes(0);
    const QByteArray personRecord = dataList + Int32Bytes(0) + QByteArray("\x01\x01\x00\x01\x00\x01\x00\x03", 8)
        + QByteArray(2, '\0') + Int32Bytes(0) + QByteArray(32, '\0') + Int32Bytes(0);
    const QByteArray classTable = Int32Bytes(2) + QByteArray(1, 9) + "TItemList" + Int32Bytes(1)
        + QByteArray(1, 7) + "TPerson" + Int32Bytes(0);
    EXPECT_EQ(Hex(bytes.mid(20)), Hex(Int32Bytes(0) + personRecord + classTable));
}

// Both inner lists share one layout; one byte differs between the "Session data" and "Session
// scoring" lists, chosen by caption. The checked flag set above is written as one byte of value 1
// between the two lists. Only the first expected.size() bytes after offset 20 are compared, so the
// class table is not checked here.
TEST_F(AssessmentFiles, SessionRecordBytes)
{
    TSession session;
    session.SetIsChecked(true);
    session.SaveToFile(Path("session.bin"));
    const QByteArray bytes = ReadWholeFile(Path("session.bin"));
    const auto innerList = [](qint32 classIndex, const char *caption) {
        return Int32Bytes(classIndex) + QByteArray("\x01\x00\x00\x01", 4)
            + QByteArray(1, caption == QByteArray("Session data") ? 1 : 0) + QByteArray("\x00\x00\x03", 3)
            + QByteArray("\x00\x01", 2) + StringBytes(caption) + QByteArray(32, '\0') + Int32Bytes(0);
    };
    const QByteArray expected = Int32Bytes(0) + innerList(1, "Session data") + QByteArray(1, 1)
        + innerList(1, "Session scoring") + QByteArray("\x01\x00\x00\x01\x00\x01\x00\x03", 8) + QByteArray(2, '\0')
        + Int32Bytes(0) + QByteArray(32, '\0') + Int32Bytes(0);
    EXPECT_EQ(Hex(bytes.mid(20, expected.size())), Hex(expected));
}

// A full tree is saved and read back. It checks that ids, value types (date, byte), the chosen
// default session, checked flags, protocol order, the owner links of sessions, protocols and
// scoring items, and the item's scope and text all survive. It also checks that the display text
// matches and that a change to a loaded item still marks the loaded person modified.
TEST_F(AssessmentFiles, PersonsSessionsAndProtocolsRoundTrip)
{
    TScoringFixture f;
    TPerson person;
    person.SetClassId("TZERPerson");
    person.AddData("Name", Variant("Ada"));
    person.AddData("Born", Variant::FromDate(30000.0));
    TSession *first = person.AddSession(new TSession());
    TSession *second = person.AddSession(new TSession());
    first->SetData("Age", Variant::FromByte(42));
    second->SetIsChecked(true);
    TProtocol *p1 = first->AddProtocol(new TProtocol());
    TProtocol *p2 = first->AddProtocol(new TProtocol());
    p2->SetData("Note", Variant("two"));
    // The item is keyed by the fixture scoring's key 4711, even though the scoring system itself
    // is not part of the saved person.
    p1->AddScoringItem(f.Scoring, new TScoringItem(sscProtocol, "P1 scoring"));
    person.SetDefaultSession(second->Id());
    person.SaveToFile(Path("person.bin"));

    TPerson read;
    QString error;
    ASSERT_TRUE(read.LoadFromFile(Path("person.bin"), &error)) << error.toStdString();
    EXPECT_EQ(read.ClassId(), "TZERPerson");
    EXPECT_EQ(read.GetData("Name").ToString(), "Ada");
    EXPECT_EQ(read.GetData("Born").VarType(), varDate);
    EXPECT_EQ(read.DefaultSessionId(), second->Id());
    ASSERT_EQ(read.SessionCount(), 2);
    TSession *readFirst = read.FindSession(first->Id());
    TSession *readSecond = read.FindSession(second->Id());
    ASSERT_NE(readFirst, nullptr);
    ASSERT_NE(readSecond, nullptr);
    EXPECT_EQ(readFirst->OwnerPerson(), &read);
    EXPECT_EQ(readFirst->GetData("Age").VarType(), varByte);
    EXPECT_EQ(readFirst->GetData("Age").ToInt(), 42);
    EXPECT_TRUE(readSecond->IsChecked());
    EXPECT_FALSE(readFirst->IsChecked());
    ASSERT_EQ(readFirst->ProtocolCount(), 2);
    EXPECT_EQ(readFirst->GetProtocol(0)->Id(), p1->Id());
    EXPECT_EQ(readFirst->GetProtocol(1)->Id(), p2->Id());
    EXPECT_EQ(readFirst->GetProtocol(1)->OwnerSession(), readFirst);
    EXPECT_EQ(readFirst->GetProtocol(1)->GetData("Note").ToString(), "two");
    TScoringItem *item = readFirst->GetProtocol(0)->GetScoringItem(4711);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ScoringOf(), readFirst->GetProtocol(0));
    EXPECT_EQ(item->InScope(), sscProtocol);
    EXPECT_EQ(item->Scoring(), "P1 scoring");

    EXPECT_EQ(read.GetDisplayLines(), person.GetDisplayLines());
    read.SetModified(false);
    item->SetScoring("changed");
    EXPECT_TRUE(read.Modified());
}

} // namespace
