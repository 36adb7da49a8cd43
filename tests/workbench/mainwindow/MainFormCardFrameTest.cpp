#include "tests/workbench/mainwindow/MainFormTestSupport.h"

#include "core/globaldefs/DataKeys.h"
#include "core/rodefs/RoDefs.h"
#include "core/zerdefs/ZERv20Defs.h"
#include "tests/support/SharedTexts.h"
#include "tests/support/WindowWaits.h"
#include "tests/workbench/mainwindow/files/ProtocolFileSamples.h"
#include "workbench/frames/StringGrid.h"
#include "workbench/frames/ZERv20CardFrameUnit.h"
#include "workbench/frames/ZERv20ScoringFrameUnit.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>

namespace {

// A protocol of two responses on card I and one on card II, and a scoring note.
class MainFormCardFrame : public MainFormTest
{
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        ZerTest::SharedTextsScope texts;
        auto file = TGenericFile::NewFile<TZERProgramFile>(Path("P-4.zer"));
        TRoProtocol *protocol = file->CurrentProtocol();
        const QString scoring = "W\r\nF\r\nMd\r\nA\r\nP\r\n\r\n\r\n";
        TResponse *bat = protocol->GetCard(TCards::I)->AddResponse(rtResponse, rotNone);
        bat->SetData(DataKey::FreeText, "A bat.");
        bat->AddScoringItem(file->CurrentScoring(), new TZERv20ScoringItem(sscResponse, scoring));
        protocol->GetCard(TCards::I)->AddResponse(rtComment, rotNone)->SetData(DataKey::FreeText, "Hm.");
        protocol->GetCard(TCards::II)->AddResponse(rtResponse, rotLeft)->SetData(DataKey::FreeText, "Two bears.");
        file->CurrentScoring()->SetData(DataKey::Note, "Scored twice.");
        file->SaveToFile(Path("P-4.zer"));
    }

    TZERv20CardFrame &Frame() const { return *FForm->ZERv20CardFrame(); }

    void ShowScoringPage()
    {
        FForm->show();
        QApplication::setActiveWindow(FForm.get());
        ASSERT_TRUE(ZerTest::WaitForWindowActive(FForm.get()));
        Trigger("DataShowScoringAction");
    }
};

} // namespace

TEST_F(MainFormCardFrame, TheScoringPageShowsTheCardsAndResponsesOfTheFile)
{
    ZERRegistry()->SetScoringView(2);
    Open({Path("P-4.zer")});
    ShowScoringPage();
    EXPECT_EQ(Frame().State(), cpsResponses);
    EXPECT_EQ(Frame().CurrentCard(), TCards::I);
    EXPECT_EQ(Frame().ResponseCount(), 2);
    EXPECT_EQ(Frame().CurrentResponseNo(), 1);
    EXPECT_EQ(Frame().FreeMemo()->toPlainText(), "A bat.");
    EXPECT_EQ(Frame().NoteMemo()->toPlainText(), "Scored twice.");
    EXPECT_EQ(Frame().DataGrid()->Cell(3, 1), "W");
    EXPECT_EQ(Panel(8), "Incomplete (II)");
    EXPECT_FALSE(Form().ProtocolFile()->Modified());

    Frame().FreeMemo()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), Frame().FreeMemo());
    const struct { Qt::Key key; Qt::KeyboardModifiers modifiers; TCards card; int response; } steps[] = {
        {Qt::Key_Down, Qt::NoModifier, TCards::I, 1},      // the memo keeps Down
        {Qt::Key_Down, Qt::ControlModifier, TCards::I, 2},
        {Qt::Key_Down, Qt::ControlModifier, TCards::II, 1}, // on to the next card
        {Qt::Key_PageUp, Qt::NoModifier, TCards::I, 2},    // back at the response left on it
        {Qt::Key_PageUp, Qt::NoModifier, TCards::X, 0},    // wraps round; card X has no responses
    };
    for (const auto &step : steps) {
        QTest::keyClick(QApplication::focusWidget(), step.key, step.modifiers);
        EXPECT_EQ(Frame().CurrentCard(), step.card) << int(step.key);
        EXPECT_EQ(Frame().CurrentResponseNo(), step.response) << int(step.key);
    }
    EXPECT_FALSE(Form().ProtocolFile()->Modified());
}

TEST_F(MainFormCardFrame, TheScoringPageShowsTheViewOfTheSettingWhereTheFrameShowsItsNotes)
{
    Open({Path("P-4.zer")});
    Frame().SetState(cpsNote);
    ShowScoringPage();
    EXPECT_EQ(Frame().State(), cpsScoring);
    EXPECT_EQ(QApplication::focusWidget(), Frame().DataGrid());
}

TEST_F(MainFormCardFrame, TheForcedScoringViewFollowsItsSetting)
{
    TMainForm &form = Open({Path("P-4.zer")});
    Frame().SetState(cpsResponses);
    form.ApplyForcedScoringView();
    EXPECT_EQ(Frame().State(), cpsResponses);
    ZERRegistry()->SetForceScoringView(true);
    form.ApplyForcedScoringView();
    EXPECT_EQ(Frame().State(), cpsScoring);
}

// The frames' fields keep to what the file can store as the window's own fields do.
TEST_F(MainFormCardFrame, ACharacterThatTheFileCannotStoreStaysOutOfTheFrame)
{
    Open({Path("P-4.zer")});
    ShowScoringPage();
    Frame().NoteMemo()->setFocus();
    Frame().NoteMemo()->moveCursor(QTextCursor::End);
    Frame().NoteMemo()->insertPlainText(QString::fromUtf8(" Ω"));
    EXPECT_EQ(Frame().NoteMemo()->toPlainText(), "Scored twice. ");
    EXPECT_EQ(Form().CurrentScoring()->GetData(DataKey::Note).ToString(), "Scored twice. ");
}

// Leaving out what the file cannot store is no edit of its own: one undo takes the
// whole paste back, in each memo of the frame, and a key of such a character alone
// leaves no step to undo.
TEST_F(MainFormCardFrame, OneUndoTakesBackAPasteThatHeldACharacterTheFileCannotStore)
{
    Open({Path("P-4.zer")});
    ShowScoringPage();
    const struct
    {
        TCardPanelState State;
        QPlainTextEdit *Memo;
    } memos[] = {{cpsResponses, Frame().FreeMemo()}, {cpsResponses, Frame().InquiryMemo()}, {cpsNote, Frame().NoteMemo()}};
    for (const auto &memo : memos) {
        SCOPED_TRACE(memo.Memo->objectName().toStdString());
        Frame().SetState(memo.State);
        memo.Memo->setFocus();
        memo.Memo->moveCursor(QTextCursor::End);
        const QString before = memo.Memo->toPlainText();
        QApplication::clipboard()->setText(QString::fromUtf8(" pasted Ω text"));
        memo.Memo->paste();
        EXPECT_EQ(memo.Memo->toPlainText(), before + " pasted  text");
        QTest::sendKeyEvent(QTest::Click, memo.Memo, Qt::Key_unknown, QString::fromUtf8("Ω"), Qt::NoModifier);
        EXPECT_EQ(memo.Memo->toPlainText(), before + " pasted  text");
        QTest::keyClick(memo.Memo, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(memo.Memo->toPlainText(), before);
    }
}

TEST_F(MainFormCardFrame, ChangesInTheFrameGoIntoTheFile)
{
    Open({Path("P-4.zer")});
    ShowScoringPage();
    Frame().NoteMemo()->setPlainText("Scored three times.");
    EXPECT_EQ(Form().CurrentScoring()->GetData(DataKey::Note).ToString(), "Scored three times.");
    EXPECT_EQ(Panel(9), "Modified");
    Trigger("FileSaveAction");
    auto saved = TGenericFile::OpenFile<TZERProgramFile>(Path("P-4.zer"), true);
    EXPECT_EQ(saved->CurrentScoring()->GetData(DataKey::Note).ToString(), "Scored three times.");
}

namespace {

// A protocol of two scored responses on achromatic card I and two on chromatic card II.
class MainFormScoringRules : public MainFormCardFrame
{
protected:
    void SetUp() override
    {
        MainFormCardFrame::SetUp();
        ZerTest::SharedTextsScope texts;
        auto file = TGenericFile::NewFile<TZERProgramFile>(Path("P-2.zer"));
        for (TCards card : {TCards::I, TCards::II})
            for (const char *scoring : {"W\r\nF\r\nGd\r\nA\r\nP\r\n\r\n\r\n", "D\r\nF\r\nMd\r\nAd\r\n\r\n\r\n\r\n"})
                file->CurrentProtocol()
                    ->GetCard(card)
                    ->AddResponse(rtResponse, rotNone)
                    ->AddScoringItem(file->CurrentScoring(), new TZERv20ScoringItem(sscResponse, scoring));
        file->SaveToFile(Path("P-2.zer"));
    }

    // Of the codes that the card and the checked codes rule, those the user may click.
    QString EnabledRuledCodes() const
    {
        QStringList enabled;
        for (const char *code : {"FC", "CF", "C", "Absd", "Absd÷", "Ag", "Cop"})
            if (Frame().ZERv20ScoringFrame()->FindScore(QString::fromUtf8(code))->isEnabled())
                enabled << QString::fromUtf8(code);
        return enabled.join(' ');
    }

    // Clicks every code that the rules keep the user from adding; true when the scoring
    // stayed as it was.
    bool DisabledCodesCannotBeSet()
    {
        TZERv20ScoringFrame *scoring = Frame().ZERv20ScoringFrame();
        const QString before = scoring->GetScoringLines();
        for (TScoreControl *code : scoring->ScoreList())
            if (!code->isEnabled() && !code->Checked())
                QTest::mouseClick(code, Qt::LeftButton);
        return scoring->GetScoringLines() == before;
    }
};

} // namespace

// However a response comes to be shown, the codes that its card and its codes rule out
// stay disabled: no colour code on card I, no absurd level, no Ag or Cop without movement.
TEST_F(MainFormScoringRules, EveryWayToAResponseShowsTheCodesItsCardAndCodesAllow)
{
    const struct
    {
        const char *Way;
        std::function<void(TCards)> Run;
    } ways[] = {
        {"open from the command line, then the scoring page", [](TCards) {}},
        {"open",
         [this](TCards) {
             FFileAnswers << Path("P-2.zer");
             Trigger("FileOpenAction");
         }},
        {"new",
         [this](TCards card) {
             Trigger("FileNewAction");
             Frame().SetCurrentCard(card);
             Trigger("ScoringNewResponseAction");
         }},
        {"revert",
         [this](TCards) {
             Frame().NoteMemo()->setPlainText("Changed.");
             Answer({mrOk});
             Trigger("FileRevertAction");
         }},
        {"hand-over", [this](TCards) { Form().OpenHandedOverFile({Path("P-2.zer")}, {}); }},
        {"language switch", [this](TCards) { Form().ApplyLanguage(ltNorskBM); }},
        {"page switch",
         [this](TCards) {
             Trigger("DataShowProtocolAction");
             Trigger("DataShowScoringAction");
         }},
        {"card move",
         [this](TCards) {
             Frame().NextCard();
             Frame().PriorCard();
         }},
        {"response move",
         [this](TCards) {
             QTest::keyClick(Frame().DataGrid(), Qt::Key_Down);
             QTest::keyClick(Frame().DataGrid(), Qt::Key_Up);
         }},
    };
    const struct
    {
        TCards Card;
        const char *Enabled;
    } cards[] = {{TCards::I, ""}, {TCards::II, "FC CF C"}};
    for (const auto &way : ways)
        for (const auto &card : cards) {
            SCOPED_TRACE(std::string(way.Way) + ", card " + (card.Card == TCards::I ? "I" : "II"));
            Open({Path("P-2.zer")});
            ShowScoringPage();
            if (Frame().CurrentCard() != card.Card)
                Frame().SetCurrentCard(card.Card);
            way.Run(card.Card);
            if (Frame().CurrentCard() != card.Card) // a file read starts on card I
                Frame().SetCurrentCard(card.Card);
            Trigger("DataShowScoringAction"); // where a file read left another page
            ASSERT_TRUE(Frame().ZERv20ScoringFrame()->isEnabled());
            ASSERT_GE(Frame().CurrentResponseNo(), 1);
            EXPECT_EQ(EnabledRuledCodes(), card.Enabled);
            EXPECT_TRUE(DisabledCodesCannotBeSet());
            // the scoring in its own colour, not in the grey of a page turned off
            EXPECT_NE(Frame().ZERv20ScoringFrame()->findChild<QLabel *>("ScoringPanel")->palette().color(
                          QPalette::WindowText),
                      Frame().palette().color(QPalette::Disabled, QPalette::WindowText));
            Form().ApplyLanguage(ltEnglishUS);
            FForm.reset();
        }
}
