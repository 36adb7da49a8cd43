/*
 * Tests the 2.0 scoring frame through the fixture in several ways: stored scorings read in with
 * SetScoringText, mouse and key clicks, direct CheckScore calls followed by UpdateEnabledScores,
 * card changes, and the golden protocol rows. After each step the tests compare the checked and
 * disabled codes, the display text and colour, the seven category lines and the OnChange count.
 * Most tests run a table of cases, and each case builds a fresh fixture so that no checks, card or
 * count carry over; SCOPED_TRACE names the case when it fails. Two last tests check the control
 * layout against the font and the captions and hints after a language switch.
 */
#include "workbench/frames/ZERv20ScoringFrameUnit.h"

#include "platform/translator/Translator.h"
#include "tests/core/zerdefs/ZERv20GoldenProtocol.h"
#include "tests/workbench/frames/ScoringFrameFixture.h"

#include <QGroupBox>

#include <gtest/gtest.h>

namespace {

using ZerTest::TScoringFrameFixture;

// Kept as a name string, because display colours are compared through QColor::name().
const QString Red = QColor(Qt::red).name();

// Reading a stored scoring checks its codes, applies the enabling rules, formats the display and
// sets the colour. Complete false means the display must be red.
TEST(ZERv20ScoringFrame, AStoredScoringShowsItsCodesWithTheRulesApplied)
{
    struct TCase
    {
        TCards Card;
        const char *Stored;
        const char *Checked;
        const char *Disabled;
        const char *Display;
        bool Complete;
    };
    const TCase cases[] = {
        // the default scoring
        {TCards::I, "", "F", "S FC CF C Absd Absd÷ P Ag Cop", "F", false},
        // "," and "." separate codes as blanks do
        {TCards::I, "W,F.Gd A", "W F Gd A", "FC CF C Absd Absd÷ Ag Cop", "W  F  Gd  A", true},
        // line breaks too; movement unchecks F and allows Ag and Cop; colour on card II
        {TCards::II, "D\r\nM.FC\r\nGd\r\nH,Obj\r\n\r\nCop\r\n\r\n", "D M FC Gd H Obj Cop", "Absd Absd÷ P",
         "D  M.FC  Gd  H,Obj  Cop", true},
        // unknown tokens are skipped
        {TCards::I, " W  F Gd A Xyz (Ad ", "W F Gd A", "FC CF C Absd Absd÷ Ag Cop", "W  F  Gd  A", true},
        // the later of two codes of a radio group wins
        {TCards::III, "W D F Gd Md H", "D F Md H", "S Absd Absd÷ Ag Cop", "D  F  Md  H", true},
        // needed categories empty
        {TCards::I, "W F", "W F", "FC CF C Absd Absd÷ P Ag Cop", "W  F", false},
        {TCards::I, "Gd A", "F Gd A", "S FC CF C Absd Absd÷ P Ag Cop", "F  Gd  A", false},
        // a location written together with S
        {TCards::I, "WS M Gd H", "W S M Gd H", "FC CF C Absd Absd÷ P", "WS  M  Gd  H", true},
        {TCards::I, "W S M Gd H", "W S M Gd H", "FC CF C Absd Absd÷ P", "WS  M  Gd  H", true},
        // S with D on a card that does not allow it stays, disabled
        {TCards::I, "DS F Md A", "D S F Md A", "S FC CF C Absd Absd÷ P Ag Cop", "DS  F  Md  A", true},
        // a colour code on an achromatic card stays, disabled, and F goes
        {TCards::I, "W FC Gd A", "W FC Gd A", "FC CF C Absd Absd÷ Ag Cop", "W  FC  Gd  A", true},
        // codes that the rules forbid stay checked, disabled
        {TCards::X, "WS M.K Amph (H) Alog", "W S M K Amph (H) Alog", "Gd Md Vg ÷ Amph P", "WS  M.K  Amph  (H)  Alog",
         true},
        {TCards::VIII, "D CF.m Md Nat,Bl P AgPast Fab", "D m CF Md Bl Nat P AgPast Fab", "S Absd Absd÷ P",
         "D  m.CF  Md  Bl,Nat  P  AgPast  Fab", true},
        {TCards::IX, "W F Gd A P", "W F Gd A P", "Absd Absd÷ P Ag Cop", "W  F  Gd  A  P", true},
        // Id stands alone in the contents
        {TCards::I, "W F Gd H Id", "W F Gd H Id", "FC CF C Absd Absd÷ P Ag Cop", "W  F  Gd  Id", true},
    };
    // A new fixture per case starts from the given card, no rotation and scoring mode.
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Stored);
        TScoringFrameFixture fixture(c.Card);
        fixture.Frame.SetScoringText(QString::fromUtf8(c.Stored));
        EXPECT_EQ(fixture.Checked(), QString::fromUtf8(c.Checked));
        EXPECT_EQ(fixture.Disabled(), QString::fromUtf8(c.Disabled));
        EXPECT_EQ(fixture.Display(), QString::fromUtf8(c.Display));
        // Only red counts as incomplete here; any other colour passes as complete.
        EXPECT_EQ(fixture.DisplayColor().name() == Red, !c.Complete);
        EXPECT_EQ(fixture.Frame.EntryMode(), 3);
        // Changes stays 0 even when reading drops or disables codes.
        EXPECT_EQ(fixture.Changes, 0); // showing a stored scoring never alters it
    }
}

// The category lines are the stored form. Within a line the frame writes codes in table order:
// "Obj,Rel,SciFi" comes back as "Obj,SciFi,Rel" and "Per,Dv,Fab" as "Dv,Fab,Per". The empty
// populars line shows as "//".
TEST(ZERv20ScoringFrame, TheCategoryLinesAreTheStoredForm)
{
    TScoringFrameFixture fixture(TCards::II);
    fixture.Frame.SetScoringText("DdS M.FC.CF.C.C'.c.K Gd H,Hd,(H),(Hd),A,Ad,(A),(Ad),At,Bl,Sex,Fd,Nat,Obj,Rel,SciFi "
                                 "Ag,AgC,AgPot,AgPast,Dys,Cop Per,Dv,Fab");
    EXPECT_EQ(fixture.Lines(),
              "DdS/M.FC.CF.C.C'.c.K/Gd/H,Hd,(H),(Hd),A,Ad,(A),(Ad),At,Bl,Sex,Fd,Nat,Obj,SciFi,Rel//"
              "Ag,AgC,AgPot,AgPast,Dys,Cop/Dv,Fab,Per");
    // GetScoringLines ends every one of the seven lines, including empty ones, with CRLF.
    EXPECT_EQ(fixture.Frame.GetScoringLines(),
              "DdS\r\nM.FC.CF.C.C'.c.K\r\nGd\r\nH,Hd,(H),(Hd),A,Ad,(A),(Ad),At,Bl,Sex,Fd,Nat,Obj,SciFi,Rel\r\n\r\n"
              "Ag,AgC,AgPot,AgPast,Dys,Cop\r\nDv,Fab,Per\r\n");

    // An empty stored text reads as the default scoring, with F alone in the determinants.
    fixture.Frame.SetScoringText("");
    EXPECT_EQ(fixture.Frame.GetScoringLines(), fixture.Frame.GetDefaultScoringText());
    EXPECT_EQ(fixture.Frame.GetEmptyScoringText(), "\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
}

// Each click that alters the category lines fires OnChange exactly once. A click that leaves them
// as they were fires nothing, for example clicking the checked W, or clicking F when it comes
// straight back.
TEST(ZERv20ScoringFrame, ClicksApplyTheRulesAndReportEveryChangedScoringOnce)
{
    struct TCase
    {
        TCards Card;
        const char *Stored;
        const char *Clicks; // codes clicked in turn; "r:" before a code clicks it with the right button
        const char *Lines;
        int Changes;
    };
    // Worked cases: on card II, "D CF Vg A" clicked FC once gives FC with Md, and clicked FC again
    // gives CF with Vg back, two reports. On card III, Incom turns Gd into Absd, and a second
    // Incom returns Md, not Gd; "÷" becomes "Absd÷" and then "÷" again.
    const TCase cases[] = {
        {TCards::I, "W F Gd A", "M", "W/M/Gd/A///", 1},
        // no change, no report: W cannot be cleared, F comes back, P stays disabled
        {TCards::I, "W F Gd A", "W", "W/F/Gd/A///", 0},
        {TCards::I, "W F Gd A", "F", "W/F/Gd/A///", 0},
        {TCards::I, "W F Gd A", "r:F", "W/F/Gd/A///", 0},
        // a right click keeps only that code in the determinants and the contents
        {TCards::I, "W M.FM Gd H", "r:m", "W/m/Gd/H///", 1},
        {TCards::I, "W F Gd H,A", "r:Obj", "W/F/Gd/Obj///", 1},
        {TCards::I, "W F Gd A Dys", "r:AgC", "W/F/Gd/A//AgC/", 1},
        // and only adds it in the other boxes
        {TCards::I, "W F Gd A", "r:D", "D/F/Gd/A///", 1},
        {TCards::I, "W F Gd A", "r:P", "W/F/Gd/A/P//", 1},
        // S goes with D only on cards II, VII and IX
        {TCards::I, "DS F Md A", "D", "D/F/Md/A///", 1},
        {TCards::I, "WS F Md A", "D", "D/F/Md/A///", 1},
        {TCards::VII, "W F Md H", "D S", "DS/F/Md/H///", 2},
        {TCards::II, "Dd F Md A", "S D", "DS/F/Md/A///", 2},
        // F
        {TCards::I, "W M Gd H", "F", "W/F/Gd/H///", 1},
        {TCards::I, "W M Gd H Ag,Dys", "M", "W/F/Gd/H//Dys/", 1},
        // colours and levels
        {TCards::II, "D F Md A", "FC", "D/FC/Md/A///", 1},
        {TCards::II, "D F Vg A", "FC", "D/FC/Md/A///", 1},
        {TCards::II, "D CF Vg A", "FC FC", "D/CF/Vg/A///", 2},
        {TCards::II, "D F Md A", "CF", "D/CF/Vg/A///", 1},
        {TCards::II, "D FC.CF Md A", "CF", "D/FC/Md/A///", 1},
        {TCards::II, "D FM Md A", "CF", "D/FM.CF/Md/A///", 1},
        {TCards::II, "D F Md A", "C", "D/C/Amph/A///", 1},
        {TCards::II, "D M Md A", "C", "D/M.C/Md/A///", 1},
        {TCards::II, "D FC Md A", "Vg", "D/CF/Vg/A///", 1},
        {TCards::II, "D FC.CF Md A", "Amph", "D/C/Amph/A///", 1},
        // blood on a chromatic card
        {TCards::VIII, "D F Md Nat", "Bl", "D/CF/Vg/Bl,Nat///", 1},
        {TCards::VIII, "D M Md Nat", "Bl", "D/M.CF/Md/Bl,Nat///", 1},
        {TCards::VIII, "D FC Md Nat", "Bl", "D/FC/Md/Bl,Nat///", 1},
        {TCards::I, "W F Md Nat", "Bl", "W/F/Md/Bl,Nat///", 1},
        // Id and the other contents
        {TCards::I, "W F Gd Id", "H", "W/F/Gd/H///", 1},
        {TCards::I, "W F Gd H,A", "Id", "W/F/Gd/Id///", 1},
        // the absurd levels
        {TCards::III, "W F ÷ A", "Incom", "W/F/Absd÷/A///Incom", 1},
        {TCards::III, "W F ÷ A", "Incom Incom", "W/F/÷/A///", 2},
        {TCards::III, "W F Gd A", "Incom", "W/F/Absd/A///Incom", 1},
        {TCards::III, "W F Gd A", "Incom Incom", "W/F/Md/A///", 2},
        {TCards::III, "W F Gd A", "Incom Fabcom", "W/F/Absd/A///Fabcom", 2},
        {TCards::III, "W F Gd A", "Dr Contam", "W/F/Absd/A///Contam", 2},
        {TCards::III, "W F Vg A", "Dv", "W/F/Md/A///Dv", 1},
        {TCards::III, "W F Gd A Dv", "Per", "W/F/Gd/A///Dv,Per", 1},
        // populars
        {TCards::I, "W F Gd A", "P", "W/F/Gd/A/P//", 1},
        {TCards::I, "W F Gd A", "P P", "W/F/Gd/A///", 2},
        {TCards::I, "W F Gd A P", "Dv", "W/F/Md/A///Dv", 1},
        {TCards::I, "W F Gd A P", "Dv Dv P", "W/F/Md/A/P//", 3},
        {TCards::I, "W F Gd A P", "Vg", "W/F/Vg/A///", 1},
        // a disabled code takes no click
        {TCards::I, "W F Gd A", "Absd", "W/F/Gd/A///", 0},
        // nor does a colour code stored on an achromatic card: it goes with F
        {TCards::I, "W FC Gd A", "FC", "W/FC/Gd/A///", 0},
        {TCards::I, "W FC Gd A", "FC F", "W/F/Gd/A///", 1},
        // a forbidden code of a stored scoring goes at the first click
        {TCards::X, "WS M.K Amph (H) Alog", "Per", "WS/M.K//(H)///Per,Alog", 1},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(QString("%1 then %2").arg(QString::fromUtf8(c.Stored), QString::fromUtf8(c.Clicks)).toStdString());
        TScoringFrameFixture fixture(c.Card);
        fixture.Frame.SetScoringText(QString::fromUtf8(c.Stored));
        // Clicks are split on blanks with empty parts skipped. The "r:" prefix is cut off by
        // mid(2), and the rest is right-clicked.
        for (const QString &click : QString::fromUtf8(c.Clicks).split(u' ', Qt::SkipEmptyParts)) {
            if (click.startsWith("r:"))
                fixture.RightClick(click.mid(2));
            else
                fixture.Click(click);
        }
        EXPECT_EQ(fixture.Lines(), QString::fromUtf8(c.Lines));
        EXPECT_EQ(fixture.Changes, c.Changes);
    }
}

// Codes are checked one by one, and the rules are then applied once with UpdateEnabledScores. The
// result depends on the card, the rotation and the checked codes. For example, P is enabled for "W
// A" on card V unrotated or upside down, but not turned left.
TEST(ZERv20ScoringFrame, TheRulesFollowTheCardTheRotationAndTheCheckedCodes)
{
    struct TCase
    {
        TCards Card;
        TRotationType Rotation;
        const char *Codes;
        const char *Checked;
        const char *Disabled;
    };
    // The disabled list of the default scoring on card I, where nothing enables S, the colour
    // codes, the absurd levels, P, Ag or Cop.
    const char *allBasics = "S FC CF C Absd Absd÷ P Ag Cop";
    const TCase cases[] = {
        // S with W or Dd on every card, with D only on II, VII and IX
        {TCards::I, rotNone, "W", "W F", "FC CF C Absd Absd÷ P Ag Cop"},
        {TCards::I, rotNone, "Dd", "Dd F", "FC CF C Absd Absd÷ P Ag Cop"},
        {TCards::I, rotNone, "D", "D F", allBasics},
        {TCards::VII, rotNone, "D", "D F", "FC CF C Absd Absd÷ P Ag Cop"},
        {TCards::IX, rotNone, "D", "D F", "Absd Absd÷ P Ag Cop"},
        // colour codes on the chromatic cards
        {TCards::II, rotNone, "D", "D F", "Absd Absd÷ P Ag Cop"},
        {TCards::X, rotNone, "D", "D F", "S Absd Absd÷ P Ag Cop"},
        // movement: F goes, Ag and Cop come
        {TCards::I, rotNone, "FM", "FM", "S FC CF C Absd Absd÷ P"},
        {TCards::I, rotNone, "F M", "M", "S FC CF C Absd Absd÷ P"},
        {TCards::I, rotNone, "c", "c", allBasics},
        {TCards::I, rotNone, "F Ag Cop", "F", allBasics},
        // cognitive deviances with absurd levels
        {TCards::I, rotNone, "W Gd A Incom", "W F A Incom", "FC CF C Gd Md Vg ÷ Amph Ag Cop"},
        {TCards::I, rotNone, "W Absd A Alog", "W F Absd A Alog", "FC CF C Gd Md Vg ÷ Amph P Ag Cop"},
        // popular answers
        {TCards::I, rotNone, "W A", "W F A", "FC CF C Absd Absd÷ Ag Cop"},
        {TCards::I, rotNone, "W A P", "W F A P", "FC CF C Absd Absd÷ Ag Cop"},
        {TCards::I, rotNone, "D A P", "D F A", allBasics},
        {TCards::I, rotLeft, "W A", "W F A", "FC CF C Absd Absd÷ P Ag Cop"},
        {TCards::II, rotNone, "W (H)", "W F (H)", "Absd Absd÷ Ag Cop"},
        {TCards::II, rotNone, "D (H)", "D F (H)", "Absd Absd÷ P Ag Cop"},
        {TCards::II, rotNone, "Dd Ad", "Dd F Ad", "Absd Absd÷ Ag Cop"},
        {TCards::III, rotNone, "Dd", "Dd F", "Absd Absd÷ Ag Cop"},
        {TCards::III, rotNone, "", "F", "S Absd Absd÷ P Ag Cop"},
        {TCards::III, rotRight, "W", "W F", "Absd Absd÷ P Ag Cop"},
        {TCards::IV, rotNone, "D (H)", "D F (H)", "S FC CF C Absd Absd÷ Ag Cop"},
        {TCards::IV, rotNone, "Dd H", "Dd F H", "FC CF C Absd Absd÷ P Ag Cop"},
        {TCards::V, rotNone, "W A", "W F A", "FC CF C Absd Absd÷ Ag Cop"},
        {TCards::V, rotUpsideDown, "W A", "W F A", "FC CF C Absd Absd÷ Ag Cop"},
        {TCards::V, rotLeft, "W A", "W F A", "FC CF C Absd Absd÷ P Ag Cop"},
        {TCards::V, rotNone, "W Ad", "W F Ad", "FC CF C Absd Absd÷ P Ag Cop"},
        {TCards::VI, rotNone, "D Ad", "D F Ad", "S FC CF C Absd Absd÷ Ag Cop"},
        {TCards::VII, rotNone, "Dd Hd", "Dd F Hd", "FC CF C Absd Absd÷ Ag Cop"},
        {TCards::VII, rotNone, "D A", "D F A", "FC CF C Absd Absd÷ P Ag Cop"},
        {TCards::VIII, rotNone, "D A", "D F A", "S Absd Absd÷ Ag Cop"},
        {TCards::VIII, rotLeft, "D (A)", "D F (A)", "S Absd Absd÷ Ag Cop"},
        {TCards::VIII, rotRight, "D A", "D F A", "S Absd Absd÷ Ag Cop"},
        {TCards::VIII, rotUpsideDown, "D A", "D F A", "S Absd Absd÷ P Ag Cop"},
        {TCards::IX, rotNone, "W A", "W F A", "Absd Absd÷ P Ag Cop"},
        {TCards::IX, rotNone, "D H", "D F H", "Absd Absd÷ P Ag Cop"},
        {TCards::X, rotNone, "D A", "D F A", "S Absd Absd÷ Ag Cop"},
        {TCards::X, rotNone, "D Ad", "D F Ad", "S Absd Absd÷ P Ag Cop"},
        {TCards::X, rotEdging, "D A", "D F A", "S Absd Absd÷ P Ag Cop"},
        {TCards::I, rotEdging, "W A", "W F A", "FC CF C Absd Absd÷ P Ag Cop"},
        // codes that rule P out
        {TCards::I, rotNone, "W Vg A P", "W F Vg A", "FC CF C Absd Absd÷ P Ag Cop"},
        {TCards::I, rotNone, "W ÷ A", "W F ÷ A", "FC CF C Absd Absd÷ P Ag Cop"},
        {TCards::I, rotNone, "W Amph A", "W F Amph A", "FC CF C Absd Absd÷ P Ag Cop"},
        {TCards::I, rotNone, "W A Id", "W F A Id", "FC CF C Absd Absd÷ P Ag Cop"},
        {TCards::I, rotNone, "W A AgPot", "W F A AgPot", "FC CF C Absd Absd÷ P Ag Cop"},
        {TCards::I, rotNone, "W A AgPast", "W F A AgPast", "FC CF C Absd Absd÷ P Ag Cop"},
        {TCards::I, rotNone, "W A Dv", "W F A Dv", "FC CF C Absd Absd÷ P Ag Cop"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(QString("card %1 rotation %2: %3")
                         .arg(CardToStr(c.Card))
                         .arg(int(c.Rotation))
                         .arg(QString::fromUtf8(c.Codes))
                         .toStdString());
        TScoringFrameFixture fixture(c.Card, c.Rotation);
        for (const QString &code : QString::fromUtf8(c.Codes).split(u' ', Qt::SkipEmptyParts))
            fixture.Frame.CheckScore(code, true);
        // Checked and Disabled are read only after the rules have run over the full set of codes,
        // so cases such as "F M" show F already dropped.
        fixture.Frame.UpdateEnabledScores();
        EXPECT_EQ(fixture.Checked(), QString::fromUtf8(c.Checked));
        EXPECT_EQ(fixture.Disabled(), QString::fromUtf8(c.Disabled));
    }
}

// SelectAbsurdLevels replaces any form level with Absd, except ÷, which becomes Absd÷.
// RestoreOrdinaryLevels returns Md, except from Absd÷, which returns ÷. So Gd, Vg and Amph come
// back as Md.
TEST(ZERv20ScoringFrame, AbsurdLevelsReplaceTheOrdinaryOnesAndBack)
{
    struct TCase
    {
        const char *Level;
        const char *Absurd;
        const char *Restored;
    };
    const TCase cases[] = {
        {"Gd", "Absd", "Md"}, {"Md", "Absd", "Md"}, {"Vg", "Absd", "Md"},
        {"÷", "Absd÷", "÷"},  {"Amph", "Absd", "Md"}, {"", "Absd", "Md"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Level);
        TScoringFrameFixture fixture(TCards::III);
        // With an empty level the text holds two blanks, and empty tokens are skipped, leaving no
        // level checked.
        fixture.Frame.SetScoringText(QString("W F %1 A").arg(QString::fromUtf8(c.Level)));
        fixture.Frame.SelectAbsurdLevels();
        EXPECT_TRUE(fixture.Frame.IsScoreChecked(QString::fromUtf8(c.Absurd)));
        // In the absurd state the five ordinary levels head the disabled list; after restoring,
        // the two absurd levels do.
        EXPECT_TRUE(fixture.Disabled().startsWith("Gd Md Vg ÷ Amph")) << fixture.Disabled().toStdString();
        fixture.Frame.RestoreOrdinaryLevels();
        EXPECT_TRUE(fixture.Frame.IsScoreChecked(QString::fromUtf8(c.Restored)));
        EXPECT_TRUE(fixture.Disabled().startsWith("Absd Absd÷")) << fixture.Disabled().toStdString();
    }
}

// While a scoring is entered, a card change re-applies the rules: moving to achromatic card IV
// unchecks FC and disables the colour codes, and card IX enables them again.
TEST(ZERv20ScoringFrame, TheColourCodesFollowTheCardWhileAScoringIsEntered)
{
    TScoringFrameFixture fixture(TCards::II);
    fixture.Frame.SetScoringText("D FC Md A");
    fixture.Frame.SetCard(TCards::IV);
    // No F is added when FC goes, so the determinants line is left empty.
    EXPECT_EQ(fixture.Checked(), "D Md A");
    EXPECT_EQ(fixture.Disabled(), "FC CF C Absd Absd÷ Ag Cop");
    fixture.Frame.SetCard(TCards::IX);
    EXPECT_EQ(fixture.Disabled(), "Absd Absd÷ Ag Cop");

    // with no scoring entered (the boxes disabled) a chromatic card leaves them as they are
    fixture.Frame.SetMode(1);
    // In mode 1 the card changes leave the colour controls disabled, even on chromatic card IX.
    fixture.Frame.SetCard(TCards::IV);
    fixture.Frame.SetCard(TCards::IX);
    TScoreControl *colour = fixture.Control("FC");
    // isEnabledTo looks only up to the box, so the box's own disabled state cannot hide the
    // control's own flag.
    EXPECT_FALSE(colour->isEnabledTo(colour->CategoryBox()));
}

// Every scoring of the golden protocol shows and builds back to its seven lines; the
// frame writes the codes of a category in its own order.
TEST(ZERv20ScoringFrame, TheGoldenScoringsComeBackLineForLine)
{
    // Golden lines that the frame rewrites in its own in-category order, mapped to that order; all
    // other lines must come back unchanged.
    const QHash<QString, QString> ownOrder = {{"CF.m", "m.CF"}, {"Nat,Bl", "Bl,Nat"}};
    TScoringFrameFixture fixture;
    int scored = 0;
    for (const Golden::TResponseRow &row : Golden::Responses) {
        // Rows without scoring lines are skipped and not counted.
        if (row.Lines.isEmpty())
            continue;
        ++scored;
        fixture.Frame.SetCard(row.Card);
        fixture.Frame.SetMode(2);
        // The rows' lines are joined into the stored form: CRLF between lines and a trailing CRLF.
        fixture.Frame.SetScoringText(row.Lines.join("\r\n") + "\r\n");
        QStringList expected;
        for (const QString &line : row.Lines)
            expected << ownOrder.value(line, line);
        EXPECT_EQ(fixture.Frame.CategoryTexts(), expected);
    }
    // The count makes the test fail if rows lose their lines, a case the loop alone would pass
    // silently.
    EXPECT_EQ(scored, 8);
    // Reading all eight scorings, with card and mode changes between them, fires no OnChange.
    EXPECT_EQ(fixture.Changes, 0);
}

// Space on a focused code control acts as a left click: M replaces F and one change is reported.
TEST(ZERv20ScoringFrame, SpaceOnAFocusedCodeClicksIt)
{
    TScoringFrameFixture fixture;
    fixture.Frame.SetScoringText("W F Gd A");
    TScoreControl *movement = fixture.Control("M");
    movement->setFocus();
    QTest::keyClick(movement, Qt::Key_Space);
    EXPECT_EQ(fixture.Lines(), "W/M/Gd/A///");
    EXPECT_EQ(fixture.Changes, 1);
}

// Checks the layout at 630 x 246. Every score of every category has a control, and each control
// lies inside its box, is 17 px high and is wide enough for its caption in bold plus 22 px.
TEST(ZERv20ScoringFrame, EveryCodeSitsInItsBoxWithRoomForItsSymbol)
{
    TScoringFrameFixture fixture;
    fixture.Frame.resize(630, 246);
    for (const TCategoryDefinition &category : CategoryDefinitions) {
        TCategoryBox *box = fixture.Frame.GetCategory(category.Index);
        EXPECT_EQ(box->ScoreCount(), box->ScoreControlCount()) << category.Name.toStdString();
    }
    for (TScoreControl *control : fixture.Frame.ScoreList()) {
        SCOPED_TRACE(control->Caption().toStdString());
        EXPECT_TRUE(control->isVisible());
        EXPECT_TRUE(control->CategoryBox()->rect().contains(control->geometry()));
        EXPECT_EQ(control->height(), 17);
        QFont bold = control->font();
        bold.setBold(true);
        EXPECT_LE(QFontMetrics(bold).horizontalAdvance(control->Caption()) + 22, control->width());
    }
    // gaps and columns: F alone on its row, FC at the top of the second column, Id last
    auto at = [&fixture](const char *code) { return fixture.Control(QString::fromUtf8(code))->pos(); };
    // FC starts a second column on F's row.
    EXPECT_EQ(at("FC").y(), at("F").y());
    EXPECT_GT(at("FC").x(), at("F").x());
    // More than 17 * 2 - 2 = 32 px between rows shows an empty gap row between F and M, and
    // likewise between Dd and S.
    EXPECT_GT(at("M").y() - at("F").y(), 17 * 2 - 2);
    EXPECT_EQ(at("W").x(), at("S").x());
    EXPECT_GT(at("S").y() - at("Dd").y(), 17 * 2 - 2);
    // Id shares the column of At, which lies right of H, and Absd sits on Gd's row.
    EXPECT_EQ(at("Id").x(), at("At").x());
    EXPECT_GT(at("At").x(), at("H").x());
    EXPECT_EQ(at("Absd").y(), at("Gd").y());
}

// Captions and hints come from the translation table. The default is English, and
// Translator()->SetLanguage switches every box, control and the free field at once.
TEST(ZERv20ScoringFrame, CaptionsAndHintsFollowTheLanguage)
{
    TScoringFrameFixture fixture;
    auto *localization = fixture.Frame.findChild<TCategoryBox *>("LocalizationBox");
    ASSERT_NE(localization, nullptr);
    EXPECT_EQ(localization->Caption(), "Localization");
    EXPECT_EQ(fixture.Frame.findChild<TCategoryBox *>("CognDevBox")->toolTip(), "Cognitive deviance");
    EXPECT_EQ(fixture.Control("FC")->toolTip(), "Chomatic color - definite form");
    EXPECT_EQ(fixture.Control("÷")->toolTip(), "Minus");
    EXPECT_EQ(fixture.Control("P")->toolTip(), "Popular reponse");

    fixture.Frame.Translator()->SetLanguage("Norsk (Bokmål)");
    EXPECT_EQ(localization->Caption(), "Lokalisering");
    EXPECT_EQ(fixture.Control("W")->toolTip(), "Helhet");
    EXPECT_EQ(fixture.Frame.findChild<QWidget *>("FreeScoringEdit")->toolTip(), "Fri skåring");
}

} // namespace
