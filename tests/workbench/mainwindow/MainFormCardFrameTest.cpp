#include "tests/workbench/mainwindow/MainFormTestSupport.h"

#include "core/globaldefs/DataKeys.h"
#include "core/rodefs/RoDefs.h"
#include "core/zerdefs/ZERv20Defs.h"
#include "tests/support/SharedTexts.h"
#include "tests/support/WindowWaits.h"
#include "tests/workbench/mainwindow/files/ProtocolFileSamples.h"
#include "workbench/frames/StringGrid.h"
#include "workbench/frames/ZERv20CardFrameUnit.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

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
        {Qt::Key_PageUp, Qt::NoModifier, TCards::I, 1},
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
