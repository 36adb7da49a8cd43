#include "workbench/recording/SessionCommands.h"

#include "core/globaldefs/DataKeys.h"
#include "core/zerdefs/ZERv20Defs.h"
#include "tests/workbench/recording/RecordingTestSupport.h"

namespace {

class SessionCommands : public RecordingTest
{
protected:
    TSessionCommands Commands() { return TSessionCommands(*File, System); }

    // A proper response on card I scored with the lines, or unscored without them.
    TResponse *AddResponse(const QStringList &lines = {})
    {
        // Added straight on the card, so none of the response commands' default-scoring rules
        // apply.
        TResponse *response = Card(TCards::I)->AddResponse(rtResponse, rotNone);
        if (!lines.isEmpty())
            response->AddScoringItem(Scoring(), new TZERv20ScoringItem(sscResponse, ScoringLines(lines)));
        return response;
    }

    // Every scoring item of the scoring in the whole file.
    int ItemsOf(qint32 scoringId) const
    {
        int count = 0;
        for (int s = 0; s < Person()->SessionCount(); ++s) {
            // Only the session's first protocol is examined, and sessions where it is not a
            // Rorschach protocol count nothing.
            const auto *protocol = dynamic_cast<TRoProtocol *>(Person()->GetSession(s)->GetProtocol(0));
            // Cards are numbered from 1 to CardCount here.
            for (int number = 1; protocol && number <= CardCount; ++number) {
                const TCard *card = protocol->GetCard(TCards(number));
                for (int i = 0; i < card->ResponseCount(); ++i)
                    count += card->GetResponse(i)->HasScoringItem(scoringId) ? 1 : 0;
            }
        }
        return count;
    }

    // Whether every scoring of the system names a session of the person.
    bool EveryScoringHasItsSession() const
    {
        const TScoringSystem *system = File->ZERSystem();
        for (int i = 0; i < system->ScoringCount(); ++i)
            if (!Person()->FindSession(system->GetScoringAt(i)->InSessionId()))
                return false;
        return true;
    }

    QStringList ScoringTexts()
    {
        QStringList texts;
        for (const TScoringListEntry &entry : Commands().ScoringEntries("Default"))
            texts << entry.Text;
        return texts;
    }
};

TEST_F(SessionCommands, TheDefaultSessionsEntryIsMarkedAndANewSessionBecomesCurrent)
{
    // The argument is the marker text put after the default session's name, as in "Session1
    // (Default)".
    EXPECT_EQ(Commands().SessionEntries("Default"), QStringList{"Session1 (Default)"});
    EXPECT_TRUE(Commands().CurrentSessionIsDefault());

    TSession *session = Commands().NewSession("Follow-up");
    EXPECT_EQ(Session(), session);
    EXPECT_EQ(Scoring()->InSessionId(), session->Id()) << "the new session comes with its first scoring";
    const QStringList entries = Commands().SessionEntries("Default");
    EXPECT_EQ(entries.size(), 2);
    EXPECT_TRUE(entries.contains("Session1 (Default)"));
    EXPECT_EQ(entries.at(Commands().CurrentSessionIndex()), "Follow-up");
    EXPECT_FALSE(Commands().CurrentSessionIsDefault());

    Commands().MakeDefaultSession();
    Commands().RenameSession("Retest");
    SaveAndReload();
    EXPECT_EQ(Person()->DefaultSession()->GetData(DataKey::Name).ToString(), "Retest");
    EXPECT_TRUE(Commands().SessionEntries("Standard").contains("Retest (Standard)"));
}

TEST_F(SessionCommands, ASessionWithTwoProtocolsCannotBeDeleted)
{
    EXPECT_TRUE(Commands().CanDeleteCurrentSession());
    EXPECT_TRUE(Commands().IsOnlySession());
    // Once a second protocol is added, the session can no longer be deleted.
    Commands().AddRorschachProtocol();
    EXPECT_FALSE(Commands().CanDeleteCurrentSession());
}

TEST_F(SessionCommands, TheContentsNameTheProtocolItsResponsesAndTheScorings)
{
    AddResponse();
    AddResponse();
    Card(TCards::I)->AddResponse(rtComment, rotNone);
    Commands().NewScoring("Second opinion");
    EXPECT_EQ(Commands().SessionContents(), "Rorschach-Protocol: Protocol1\r\n"
                                            "     2 Responses\r\n"
                                            "Scorings:\r\n"
                                            "     ZER 2.0: Scoring1\r\n"
                                            "     ZER 2.0: Second opinion");
}

TEST_F(SessionCommands, DeletingTheCurrentSessionKeepsTheDefaultOne)
{
    TSession *first = Session();
    AddResponse({"W", "F", "Gd", "A", "P", "", ""});
    const qint32 firstScoring = Scoring()->Id();
    Commands().NewSession("Second");
    const qint32 secondScoring = Scoring()->Id();
    Card(TCards::II)->AddResponse(rtResponse, rotNone);

    // The second session's scoring is deleted with it, and the first session and its scoring
    // become current again, its single scored response still holding its item.
    Commands().DeleteCurrentSession();
    EXPECT_EQ(Person()->SessionCount(), 1);
    EXPECT_EQ(Session(), first);
    EXPECT_EQ(Person()->DefaultSession(), first);
    EXPECT_EQ(Scoring()->Id(), firstScoring) << "the session's default scoring is current";
    EXPECT_FALSE(File->ZERSystem()->HasKey(secondScoring));
    EXPECT_EQ(ItemsOf(firstScoring), 1);
}

TEST_F(SessionCommands, DeletingTheOnlySessionLeavesANewBlankSessionAndNoStrayScoring)
{
    AddResponse({"W", "F", "Gd", "A", "P", "", ""});
    Commands().NewScoring("Second");
    const qint32 oldSession = Session()->Id();

    // Removing the only session replaces it with a new blank one, so both old scorings go and
    // exactly one default scoring remains, linked to the new session.
    Commands().DeleteCurrentSession();
    EXPECT_EQ(Person()->SessionCount(), 1);
    EXPECT_NE(Session()->Id(), oldSession);
    EXPECT_EQ(Protocol()->ProtocolAllR(), 0);
    EXPECT_EQ(File->ZERSystem()->ScoringCount(), 1);
    EXPECT_TRUE(EveryScoringHasItsSession());
    EXPECT_EQ(Scoring()->InSessionId(), Session()->Id());
    EXPECT_TRUE(Scoring()->Default());
}

TEST_F(SessionCommands, AfterADeletionTheCurrentSessionHoldsARorschachProtocol)
{
    TSession *first = Session();
    // The interview session holds only a plain TProtocol, not a Rorschach one.
    auto *interview = Person()->AddSession(new TSession());
    interview->AddProtocol(new TProtocol());
    interview->SetData(DataKey::Name, "Interview");
    Commands().NewSession("Retest");

    // Another session holds one: it becomes current, and nothing is added.
    Commands().DeleteCurrentSession();
    EXPECT_EQ(Session(), first);
    EXPECT_EQ(interview->ProtocolCount(), 1);
    EXPECT_EQ(Scoring()->InSessionId(), first->Id());

    // None does: the session that is left gets one.
    Commands().DeleteCurrentSession();
    EXPECT_EQ(Session(), interview);
    // The interview session receives a new Rorschach protocol named "Protocol2" and a scoring
    // linked to it.
    EXPECT_EQ(Protocol()->Name(), "Protocol2");
    EXPECT_EQ(Scoring()->InSessionId(), interview->Id());
    EXPECT_TRUE(EveryScoringHasItsSession());
}

TEST_F(SessionCommands, ASessionWithoutARorschachProtocolIsChosenOnlyWithOne)
{
    TSession *first = Session();
    const qint32 firstScoring = Scoring()->Id();
    auto *bare = Person()->AddSession(new TSession());
    bare->AddProtocol(new TProtocol());
    bare->SetData(DataKey::Name, "Interview");
    const int bareIndex = bare->Position();

    // SelectSession returns false for a session without a Rorschach protocol, but still makes it
    // current: RestoreSession switches back to first, and AddRorschachProtocol below is applied to
    // the bare session.
    EXPECT_FALSE(Commands().SelectSession(bareIndex));
    Commands().RestoreSession(first);
    EXPECT_EQ(Session(), first);
    EXPECT_EQ(Scoring()->Id(), firstScoring);

    EXPECT_FALSE(Commands().SelectSession(bareIndex));
    Commands().AddRorschachProtocol();
    EXPECT_EQ(Session(), bare);
    EXPECT_EQ(Protocol()->Name(), "Protocol2");
    EXPECT_EQ(Scoring()->InSessionId(), bare->Id()) << "the session gets its first scoring";
}

TEST_F(SessionCommands, OnlyScoringsOfTheCurrentSessionAndVersionTwoAreListed)
{
    TSession *first = Session();
    TScoring *coscoring = Commands().NewScoring("Coscoring");
    // A version 1.0 scoring in the first session and the scoring of session "Other" are both left
    // out of the list below.
    File->AddScoring(System.SystemId, first, new TScoring("Old", new TVersion(1, 0), true));
    Commands().NewSession("Other");
    Commands().RestoreSession(first);
    EXPECT_EQ(ScoringTexts(), QStringList({"Scoring1 (Default)", "Coscoring"}));
    EXPECT_TRUE(Commands().CurrentScoringIsDefault());

    Commands().SelectScoring(coscoring);
    EXPECT_FALSE(Commands().CurrentScoringIsDefault());
    Commands().MakeDefaultScoring();
    Commands().RenameScoring("Final word");
    EXPECT_EQ(ScoringTexts(), QStringList({"Scoring1", "Final word (Default)"}));
}

TEST_F(SessionCommands, ANewScoringIsCurrentWithTheRecordedVersion)
{
    TScoring *scoring = Commands().NewScoring("Blind");
    EXPECT_EQ(Scoring(), scoring);
    EXPECT_EQ(scoring->Version()->VersionStr(), "2.0");
    EXPECT_EQ(ScoringTypeOf(*scoring), 1);
    EXPECT_FALSE(scoring->Default());
}

TEST_F(SessionCommands, ACopyTakesEveryItemCompleteOrNot)
{
    const QStringList complete{"W", "F", "Gd", "A", "P", "", ""};
    const QStringList incomplete{"", "M", "", "", "", "", ""};
    AddResponse(complete);
    AddResponse(incomplete);
    AddResponse();
    const qint32 original = Scoring()->Id();
    Protocol()->SetCardLimit(1);

    const qint32 copy = Commands().CopyScoring("Copy of Scoring1")->Id();
    EXPECT_EQ(Scoring()->Id(), copy);
    SaveAndReload();
    EXPECT_EQ(ItemsOf(copy), 2);
    EXPECT_EQ(ItemsOf(original), 2);
    const TCard *card = Card(TCards::I);
    EXPECT_EQ(card->GetResponse(0)->GetScoringItem(copy)->Scoring(), ScoringLines(complete));
    EXPECT_EQ(card->GetResponse(1)->GetScoringItem(copy)->Scoring(), ScoringLines(incomplete));
    EXPECT_NE(dynamic_cast<TZERv20ScoringItem *>(card->GetResponse(1)->GetScoringItem(copy)), nullptr);
}

TEST_F(SessionCommands, DeletingAScoringLeavesNoItemOfIt)
{
    AddResponse({"W", "F", "Gd", "A", "P", "", ""});
    AddResponse({"", "M", "", "", "", "", ""});
    const qint32 first = Scoring()->Id();
    TScoring *second = Commands().CopyScoring("Copy");
    const qint32 secondId = second->Id();
    EXPECT_FALSE(Commands().IsOnlyScoring());

    // Deleting the copy, the current scoring, removes its items from every response and makes the
    // first scoring current again.
    Commands().DeleteCurrentScoring();
    SaveAndReload();
    EXPECT_EQ(ItemsOf(secondId), 0);
    EXPECT_EQ(ItemsOf(first), 2);
    EXPECT_EQ(Scoring()->Id(), first);
    EXPECT_TRUE(Commands().IsOnlyScoring());
}

// Only one scoring of a session and version is the original, and only one the final.
TEST_F(SessionCommands, ChoosingOriginalOrFinalAsksWhenAnotherHoldsIt)
{
    EXPECT_EQ(Commands().ScoringTypeQuestion(0), TScoringTypeQuestion::None) << "one scoring: no question";
    TScoring *original = Scoring();
    TScoring *coscoring = Commands().NewScoring("Coscoring");
    // The version 1.0 scoring is added to the same session but does not compete for a type, since
    // the rule applies per session and version.
    File->AddScoring(System.SystemId, Session(), new TScoring("Old", new TVersion(1, 0), true));
    File->SelectScoring(System.SystemId, coscoring->Id());

    // Type 0 is the original and is held by the first scoring while the coscoring is current, so
    // choosing it asks. No other scoring holds 2 or 3, so those ask nothing.
    EXPECT_EQ(Commands().ScoringTypeQuestion(0), TScoringTypeQuestion::Original);
    EXPECT_EQ(Commands().ScoringTypeQuestion(2), TScoringTypeQuestion::None);
    EXPECT_EQ(Commands().ScoringTypeQuestion(3), TScoringTypeQuestion::None);

    // Storing 0 with true gives the coscoring type 0 and moves the first scoring to 1. Type 0
    // itself is not stored as an entry.
    Commands().StoreScoringType(0, true);
    EXPECT_EQ(ScoringTypeOf(*original), 1);
    EXPECT_EQ(ScoringTypeOf(*coscoring), 0);
    EXPECT_FALSE(coscoring->HasData(DataKey::ScoringType)) << "0 is not stored";

    Commands().StoreScoringType(2, false);
    File->SelectScoring(System.SystemId, original->Id());
    EXPECT_EQ(Commands().ScoringTypeQuestion(2), TScoringTypeQuestion::Final);
    // With true, the coscoring gives up the final type and drops to 1, and the first scoring
    // becomes 2.
    Commands().StoreScoringType(2, true);
    EXPECT_EQ(ScoringTypeOf(*coscoring), 1);
    EXPECT_EQ(ScoringTypeOf(*original), 2);
}

} // namespace
