#include "tests/workbench/mainwindow/MainFormRecordingSupport.h"

#include "tests/support/TestSupport.h"

#include "workbench/frames/StringGrid.h"
#include "workbench/frames/ZERv20ScoringFrameUnit.h"

#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace {

// One response as the clinician records it: the card is reached with PgDn, the kind's
// key makes the response (Ins, Shift+Ins, Shift+Alt+Ins), the text is typed, Ctrl+R
// turns the card upside down, and the codes are clicked in the scoring frame.
struct TTypedResponse
{
    TCards Card;
    TResponseType Type;
    QString Typed;
    bool UpsideDown;
    QStringList Clicks;
    // What the file holds afterwards: the text, the running number, the seven lines.
    QString Stored;
    int ProtocolR;
    QStringList Lines;
};

const QList<TTypedResponse> Protocol = {
    {TCards::I, rtResponse, "a  bat", false, {"W", "Gd", "A", "P"},
     "a bat.", 1, {"W", "F", "Gd", "A", "P", "", ""}},
    {TCards::I, rtComment, "hm, strange", false, {}, "hm, strange.", 1, {}},
    {TCards::II, rtResponse, "two people   dancing", true, {"D", "M", "Gd", "H"},
     "two people dancing.", 2, {"D", "M", "Gd", "H", "", "", ""}},
    {TCards::III, rtResponse, "a crab?", false, {"D", "Md", "A"}, "a crab?", 3, {"D", "F", "Md", "A", "", "", ""}},
    {TCards::IV, rtResponse, "a giant", false, {"W", "M", "Md", "(H)"},
     "a giant.", 4, {"W", "M", "Md", "(H)", "", "", ""}},
    {TCards::V, rtResponse, "a butterfly", false, {"W", "Gd", "A", "P"},
     "a butterfly.", 5, {"W", "F", "Gd", "A", "P", "", ""}},
    {TCards::VI, rtResponse, "an animal skin", false, {"W", "Md", "Ad"},
     "an animal skin.", 6, {"W", "F", "Md", "Ad", "", "", ""}},
    {TCards::VIII, rtAdditional, "also a bear", false, {}, "", 6, {}},
    {TCards::VIII, rtResponse, "two animals climbing", false, {"D", "FM", "Gd", "A", "P"},
     "two animals climbing.", 7, {"D", "FM", "Gd", "A", "P", "", ""}},
    {TCards::X, rtResponse, "spiders", false, {"D", "Md", "A", "P"},
     "spiders.", 8, {"D", "F", "Md", "A", "P", "", ""}},
};

QKeyCombination KindKey(TResponseType type)
{
    switch (type) {
    case rtComment:
        return QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert);
    case rtAdditional:
        return QKeyCombination(Qt::ShiftModifier | Qt::AltModifier, Qt::Key_Insert);
    default:
        return QKeyCombination(Qt::Key_Insert);
    }
}

class MainFormKeyboard : public MainFormRecording
{
protected:
    void Record(const TTypedResponse &response)
    {
        for (int step = 0; step < CardCount && Frame().CurrentCard() != response.Card; ++step)
            Press(QKeyCombination(Qt::Key_PageDown));
        ASSERT_EQ(Frame().CurrentCard(), response.Card);
        Press(KindKey(response.Type));
        QTest::keyClicks(QApplication::focusWidget(), response.Typed);
        if (response.UpsideDown)
            Press(QKeyCombination(Qt::ControlModifier, Qt::Key_R));
        for (const QString &code : response.Clicks)
            QTest::mouseClick(Frame().ZERv20ScoringFrame()->FindScore(code), Qt::LeftButton);
    }

    // Every value and variable of the 2.0 calculation of the file's scoring, formatted.
    static QStringList Results(TZERProgramFile &file)
    {
        TScoring *scoring = file.CurrentScoring();
        TSession *session = file.CurrentSession();
        scoring->Calculate(new TZERv20Calculation(), new TScoringParser(scoring, session), session);
        const auto &calculation = *dynamic_cast<TZERv20Calculation *>(scoring->Calculation());
        QStringList results;
        for (const TItemList *list : {calculation.Values(), calculation.Variables()})
            for (int i = 0; i < list->Count(); ++i) {
                const QString name = list->GetItem(i)->KeyAsString();
                results << name + "=" + calculation.GetFormattedResult(name);
            }
        return results;
    }
};

} // namespace

TEST_F(MainFormKeyboard, AProtocolTypedByKeyboardIsSavedAsTypedAndCalculatesAsTheSameProtocolBuiltInTheCore)
{
    OpenFile();
    Trigger("DataShowScoringAction");
    Trigger("ScoringResponsesAction");
    for (const TTypedResponse &response : Protocol)
        Record(response);
    Press(QKeyCombination(Qt::Key_PageUp)); // the memo closes
    Press(QKeyCombination(Qt::ControlModifier, Qt::Key_S));
    EXPECT_FALSE(Form().ProtocolFile()->Modified());

    ZerTest::SharedTextsScope texts;
    auto saved = TGenericFile::OpenFile<TZERProgramFile>(FilePath(), true);
    const qint32 scoringId = saved->CurrentScoring()->Id();
    QList<int> positions(CardCount + 1, 0);
    for (const TTypedResponse &expected : Protocol) {
        const TCard *card = saved->CurrentProtocol()->GetCard(expected.Card);
        const int position = positions[int(expected.Card)]++;
        ASSERT_LT(position, card->ResponseCount()) << expected.Typed.toStdString();
        const TResponse *response = card->GetResponse(position);
        EXPECT_EQ(response->ResponseType(), expected.Type) << expected.Typed.toStdString();
        EXPECT_EQ(response->GetData(DataKey::FreeText).ToString(), expected.Stored);
        EXPECT_EQ(response->ProtocolR(), expected.ProtocolR) << expected.Typed.toStdString();
        EXPECT_EQ(response->Rotation(), expected.UpsideDown ? rotUpsideDown : rotNone);
        const TScoringItem *item = response->GetScoringItem(scoringId);
        EXPECT_EQ(item ? item->Scoring() : QString(),
                  expected.Lines.isEmpty() ? QString() : expected.Lines.join("\r\n") + "\r\n")
            << expected.Typed.toStdString();
    }
    for (int number = 1; number <= CardCount; ++number)
        EXPECT_EQ(saved->CurrentProtocol()->GetCard(TCards(number))->ResponseCount(), positions[number]);
    const TResponse *additional = saved->CurrentProtocol()->GetCard(TCards::VIII)->GetResponse(0);
    EXPECT_EQ(additional->GetData(DataKey::InquiryText).ToString(), "also a bear.");

    auto built = TGenericFile::NewFile<TZERProgramFile>(QString());
    for (const TTypedResponse &response : Protocol)
        AddResponse(*built, response.Card, response.Type, response.Lines);
    const QStringList expected = Results(*built);
    EXPECT_GT(expected.size(), 100);
    EXPECT_EQ(Results(*saved), expected);
}

TEST_F(MainFormKeyboard, AnAutomaticSaveThatFailsOnCtrlInsIsReportedAndTheRecordingGoesOn)
{
    ZERRegistry()->SetAutoSave(true);
    OpenFile();
    Trigger("DataShowScoringAction");
    Trigger("ScoringResponsesAction");
    Press(QKeyCombination(Qt::Key_Insert));
    QTest::keyClicks(QApplication::focusWidget(), "a bat");

    // The folder of the file is gone (a stick pulled out, a network drive lost).
    const QString folder = QFileInfo(FilePath()).path();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    // The card's automatic save and the new response's each say why they failed.
    Answer({mrOk, mrOk});
    EXPECT_NO_THROW(Press(QKeyCombination(Qt::ControlModifier, Qt::Key_Insert)));
    ASSERT_EQ(FAnswers->Shown().size(), 2);
    for (const ZerTest::ShownDialog &box : FAnswers->Shown())
        EXPECT_TRUE(box.Text.startsWith("The file could not be saved.")) << box.Text.toStdString();
    EXPECT_EQ(Frame().CurrentCard(), TCards::II);
    EXPECT_EQ(Form().CurrentProtocol()->GetCard(TCards::II)->ResponseCount(), 1);
    EXPECT_TRUE(Form().ProtocolFile()->Modified());

    // The folder is back: everything recorded is saved.
    ASSERT_TRUE(QDir().mkpath(folder));
    QTest::keyClicks(QApplication::focusWidget(), "two people");
    Press(QKeyCombination(Qt::ControlModifier, Qt::Key_S));
    ZerTest::SharedTextsScope texts;
    const auto saved = TGenericFile::OpenFile<TZERProgramFile>(FilePath(), true);
    EXPECT_EQ(saved->CurrentProtocol()->GetCard(TCards::I)->GetResponse(0)->GetData(DataKey::FreeText).ToString(),
              "a bat.");
    EXPECT_EQ(saved->CurrentProtocol()->GetCard(TCards::II)->GetResponse(0)->GetData(DataKey::FreeText).ToString(),
              "two people");
}

namespace {

// The keys that the user's guide of the language names, each in a <kbd> element.
QStringList GuideKeys(const QString &languageFolder)
{
    const QString guide = QString::fromUtf8(
        ZerTest::ReadWholeFile(ZerTest::SourcePath("resources/help/" + languageFolder + "/ZERProg.html")));
    QStringList keys;
    for (const QRegularExpressionMatch &match : QRegularExpression("<kbd>([^<]*)</kbd>").globalMatch(guide))
        keys << match.captured(1);
    return keys;
}

class MainFormGuide : public MainFormKeyboard
{
protected:
    bool IsShortcut(const QKeySequence &key) const
    {
        for (const QAction *action : FForm->findChildren<QAction *>())
            if (action->shortcuts().contains(key))
                return true;
        return false;
    }

    // What the keys of the scoring page change: the page, the card, the response, the
    // number of responses and the free text.
    QString Place() const
    {
        return QString("%1 %2 %3/%4 %5")
            .arg(Action("DataShowScoringAction")->isChecked())
            .arg(int(Frame().CurrentCard()))
            .arg(Frame().CurrentResponseNo())
            .arg(Frame().ResponseCount())
            .arg(Frame().FreeMemo()->toPlainText());
    }

    // Whether the key changes the place with the focus in the free text, in the list of
    // responses, or outside both, from the middle response of card V in the responses view.
    bool ActsOnTheScoringPage(QKeyCombination key)
    {
        for (QWidget *focus : {static_cast<QWidget *>(Frame().FreeMemo()), static_cast<QWidget *>(Frame().DataGrid()),
                               static_cast<QWidget *>(nullptr)}) {
            if (!Action("DataShowScoringAction")->isChecked())
                Trigger("DataShowScoringAction");
            if (!Action("ScoringResponsesAction")->isChecked())
                Trigger("ScoringResponsesAction");
            Frame().SetCurrentCard(TCards::V);
            Frame().SetCurrentResponse(2);
            if (focus)
                focus->setFocus();
            else if (QApplication::focusWidget())
                QApplication::focusWidget()->clearFocus();
            const QString before = Place();
            Press(key);
            if (Place() != before)
                return true;
        }
        return false;
    }
};

} // namespace

// A key the guide tells the clinician to press is the shortcut of one of the window's
// commands, or a key of the scoring page that moves or makes something there.
TEST_F(MainFormGuide, EveryKeyTheGuideNamesIsAKeyOfTheWindow)
{
    OpenFile([](TZERProgramFile &file) {
        for (TCards card : {TCards::IV, TCards::V, TCards::VI})
            for (int i = 0; i < 3; ++i)
                AddResponse(file, card, rtResponse);
    });
    Trigger("DataShowScoringAction");
    for (const char *folder : {"ENU", "NOR"}) {
        const QStringList keys = GuideKeys(folder);
        EXPECT_TRUE(keys.contains("Ins") && keys.contains("Ctrl+R")) << folder;
        for (const QString &text : keys) {
            SCOPED_TRACE(qPrintable(folder + (" " + text)));
            const QKeySequence key = QKeySequence::fromString(text, QKeySequence::PortableText);
            ASSERT_EQ(key.count(), 1);
            ASSERT_NE(key[0].key(), Qt::Key_unknown) << "not a key's name";
            EXPECT_TRUE(IsShortcut(key) || ActsOnTheScoringPage(key[0])) << "not a key of the window";
        }
    }
}
