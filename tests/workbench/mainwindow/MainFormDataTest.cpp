/*
 * Drives the main window's data page through its controls as a user would, then reads the saved
 * file back to see what each field wrote. OpenFile seeds a protocol file before the window shows
 * it. Control finds a widget by object name. SavedFile, Boxes, Answer and Trigger come from
 * MainFormRecording and check the stored data and the dialogs shown. The helpers here add
 * key-by-key typing, mouse clicks on TVintrelBox items, and combo choices that also emit
 * activated. The last test checks that texts are limited to what Windows-1252 can hold.
 */
#include "tests/workbench/mainwindow/MainFormRecordingSupport.h"

#include "kit/controls/DateTimePicker.h"
#include "kit/controls/Vintrel.h"
#include "kit/controls/XSpin.h"
#include "workbench/recording/SessionCommands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolTip>

namespace {

// Types the text one key at a time, a character beyond 16 bits as one key, as a
// keyboard or an input method hands it over.
void TypeText(QWidget *field, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate that has a unit after it is sent together with its low surrogate as one
        // two-unit string, so "😀" goes out as a single key. A high surrogate at the very end is
        // sent alone with length 1.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, character, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, character, Qt::NoModifier);
        // Skips the low surrogate that was already sent; the loop's ++i then moves past the whole
        // pair.
        i += length - 1;
    }
}

// Fixture that adds item clicks, user-like combo choices and entry listing to the recording
// support.
class MainFormData : public MainFormRecording
{
protected:
    // Clicks the item's own select control with the mouse, so the box changes through the same
    // path as a real click rather than through a setter.
    void ClickItem(const QString &box, int item)
    {
        QTest::mouseClick(Control<TVintrelBox>(box)->SelectControl(item), Qt::LeftButton);
    }
    // Chooses the entry as the user does.
    void Choose(const QString &combo, int index)
    {
        auto *box = Control<QComboBox>(combo);
        box->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, because Qt raises that signal only for
        // user choices. Emitting it here runs whatever is connected to a real choice.
        emit box->activated(index);
    }
    // The text of every item in the combo, in display order, including any marker such as "
    // (Default)".
    QStringList Entries(const QString &combo) const
    {
        QStringList entries;
        const auto *box = FForm->findChild<QComboBox *>(combo);
        for (int i = 0; i < box->count(); ++i)
            entries << box->itemText(i);
        return entries;
    }
};

} // namespace

// Four seeded values are checked in their controls first. Fields are then changed by clicks,
// clearing and typing, and the saved file is read back for each key.
TEST_F(MainFormData, TheFieldsOfTheFileAreShownAndChangesWrittenByTheDefaultRule)
{
    OpenFile([](TZERProgramFile &file) {
        file.Person()->SetData(DataKey::Age, 41);
        file.Person()->SetData(DataKey::Gender, genWoman);
        file.CurrentSession()->SetData(DataKey::Instruction, instOther);
        file.CurrentSession()->SetData(DataKey::Place, "Oslo");
    });
    auto *age = Control<TXAgeSpin>("AgeSpin");
    EXPECT_TRUE(age->Checked());
    EXPECT_EQ(age->Age(), 41);
    EXPECT_EQ(Control<TVintrelBox>("GenderSelectBox")->ItemIndex(), genWoman);
    EXPECT_EQ(Control<TVintrelBox>("InstructionSelectBox")->ItemIndex(), instOther);
    EXPECT_EQ(Control<QLineEdit>("PlaceEdit")->text(), "Oslo");
    EXPECT_FALSE(Control<TDateTimePicker>("SessionDatePicker")->Checked());
    EXPECT_FALSE(Form().ProtocolFile()->Modified()) << "showing the file writes nothing";

    // The stored age left the spin checked, so this click unchecks it.
    age->CheckBox()->click();
    ClickItem("InstructionSelectBox", instShort);
    // Both diagnosis items are clicked in turn; the saved diagnosis system is the single number
    // checked below.
    ClickItem("DiagnosisSelectBox", dsICD10);
    ClickItem("DiagnosisSelectBox", dsDSM4);
    Control<QLineEdit>("PlaceEdit")->clear();
    QTest::keyClicks(Control<QLineEdit>("AdministratorEdit"), "K. Lund");
    QTest::keyClicks(Control<QPlainTextEdit>("ImpressionMemo"), "Calm.");
    // Return inside the memo makes a line break, which the Note check expects saved as CR LF
    // between the two typed lines.
    QTest::keyClick(Control<QPlainTextEdit>("ImpressionMemo"), Qt::Key_Return);
    QTest::keyClicks(Control<QPlainTextEdit>("ImpressionMemo"), "Tired.");
    EXPECT_EQ(Panel(9), "Modified");

    auto saved = SavedFile();
    const TPerson *person = saved->Person();
    const TSession *session = saved->CurrentSession();
    EXPECT_FALSE(person->HasData(DataKey::Age)) << "an unchecked age is removed";
    // The fallback -1 tells a missing key apart from instShort, which is stored as 0.
    EXPECT_EQ(session->GetData(DataKey::Instruction, -1).ToInt(), instShort);
    EXPECT_TRUE(session->HasData(DataKey::Instruction)) << "short is stored as 0";
    EXPECT_EQ(session->GetData(DataKey::DiagnosisSystem).ToInt(), 36);
    // A cleared place edit removes the key instead of storing an empty text.
    EXPECT_FALSE(session->HasData(DataKey::Place));
    EXPECT_EQ(session->GetData(DataKey::Administrator).ToString(), "K. Lund");
    EXPECT_EQ(session->GetData(DataKey::Note).ToString(), "Calm.\r\nTired.");
}

// Choosing instLong, and checking an age that has no years, each remove their key instead of
// storing a value.
TEST_F(MainFormData, LongInstructionAndAnAgeOfNoYearsStoreNothing)
{
    OpenFile([](TZERProgramFile &file) { file.CurrentSession()->SetData(DataKey::Instruction, instShort); });
    ClickItem("InstructionSelectBox", instLong);
    auto *age = Control<TXAgeSpin>("AgeSpin");
    // The file holds no age, so this click checks the box, yet an age of no years still writes
    // nothing.
    age->CheckBox()->click();
    EXPECT_TRUE(age->Checked());
    auto saved = SavedFile();
    EXPECT_FALSE(saved->CurrentSession()->HasData(DataKey::Instruction));
    EXPECT_FALSE(saved->Person()->HasData(DataKey::Age));
}

TEST_F(MainFormData, AnUncheckedDateIsRemovedAndThePickerShowsToday)
{
    OpenFile([](TZERProgramFile &file) { WriteDateStr(file.CurrentSession(), EncodeDate(2024, 5, 17)); });
    auto *picker = Control<TDateTimePicker>("SessionDatePicker");
    EXPECT_TRUE(picker->Checked());
    EXPECT_EQ(picker->Date(), EncodeDate(2024, 5, 17));
    // Unchecking the picker removes the stored date and sets the shown date to today, Date().
    picker->CheckBox()->click();
    EXPECT_FALSE(picker->Checked());
    EXPECT_EQ(picker->Date(), Date());
    EXPECT_FALSE(SavedFile()->CurrentSession()->HasData(DataKey::DateStr));
}

TEST_F(MainFormData, ASessionWithTwoProtocolsIsNotDeleted)
{
    // The added protocol gives the current session a second one, which blocks the delete.
    OpenFile([](TZERProgramFile &file) { file.CurrentSession()->AddProtocol(new TRoProtocol()); });
    Trigger("DataDeleteSessionAction");
    EXPECT_EQ(Boxes(), QStringList{"TErrorDlg Cannot Delete | Session contains other protocols, and can therefore "
                                   "not be deleted (2012)"});
    // The refusal keeps the session and leaves the file unmodified.
    EXPECT_EQ(Form().Person()->SessionCount(), 1);
    EXPECT_FALSE(Form().ProtocolFile()->Modified());
}

TEST_F(MainFormData, DeletingTheCurrentSessionKeepsTheDefaultOne)
{
    OpenFile([](TZERProgramFile &file) {
        // One response goes into the default session, then a second session named Retest is added.
        AddResponse(file, TCards::I, rtResponse);
        file.NewSession("Retest");
    });
    EXPECT_EQ(Entries("SessionsComboBox").size(), 2);
    const int retest = Entries("SessionsComboBox").indexOf("Retest");
    // Choosing Retest makes it current, with a scoring from that session, and enables making it
    // the default.
    Choose("SessionsComboBox", retest);
    EXPECT_EQ(Form().CurrentSession()->GetData(DataKey::Name).ToString(), "Retest");
    EXPECT_EQ(Form().CurrentScoring()->InSessionId(), Form().CurrentSession()->Id());
    EXPECT_TRUE(Action("DataDefaultSessionAction")->isEnabled());

    // Two OKs: one for the delete warning and one for the list of the session's contents.
    Answer({mrOk, mrOk});
    Trigger("DataDeleteSessionAction");
    EXPECT_EQ(Boxes(), QStringList({"TWarningDlg Delete Session | Would you like to delete the current session? (320)",
                                    "TMemoDlg Session Contents | Session contains the following data. Delete "
                                    "anyway? (320)"}));
    // Only the default session remains, shown with its marker.
    EXPECT_EQ(Entries("SessionsComboBox"), QStringList{"Session1 (Default)"});
    EXPECT_EQ(Panel(5), "1") << "the default session's protocol is shown";
    EXPECT_FALSE(Action("DataDefaultSessionAction")->isEnabled());
    auto saved = SavedFile();
    EXPECT_EQ(saved->Person()->SessionCount(), 1);
    // The scoring that belonged to the deleted session is removed with it, leaving one.
    EXPECT_EQ(saved->ZERSystem()->ScoringCount(), 1);
}

TEST_F(MainFormData, DeletingTheSessionOfTheOnlyRorschachProtocolGivesTheNextSessionOne)
{
    OpenFile([](TZERProgramFile &file) {
        AddResponse(file, TCards::I, rtResponse);
        // The second session has a plain TProtocol and no Rorschach protocol.
        auto *interview = file.Person()->AddSession(new TSession());
        interview->AddProtocol(new TProtocol());
        interview->SetData(DataKey::Name, "Interview");
    });
    Answer({mrOk, mrOk});
    Trigger("DataDeleteSessionAction");
    EXPECT_EQ(Boxes().size(), 2);
    // After the delete, Interview is the default session and the current protocol is the one
    // created for it, Protocol2.
    EXPECT_EQ(Entries("SessionsComboBox"), QStringList{"Interview (Default)"});
    EXPECT_EQ(Panel(5), "0");
    EXPECT_EQ(Form().CurrentProtocol()->Name(), "Protocol2");
    auto saved = SavedFile();
    EXPECT_EQ(saved->Person()->SessionCount(), 1);
    EXPECT_EQ(saved->CurrentProtocol()->Name(), "Protocol2");
}

TEST_F(MainFormData, ChoosingASessionWithoutARorschachProtocolAndDecliningKeepsTheShownOne)
{
    OpenFile([](TZERProgramFile &file) {
        auto *interview = file.Person()->AddSession(new TSession());
        interview->SetData(DataKey::Name, "Interview");
    });
    const int interview = Entries("SessionsComboBox").indexOf("Interview");
    // Cancel answers the question raised when the chosen session has no Rorschach protocol (help
    // context 2015).
    Answer({mrCancel});
    Choose("SessionsComboBox", interview);
    EXPECT_EQ(FAnswers->Last().Caption, "No Rorschach Protocol in Session");
    EXPECT_EQ(FAnswers->Last().HelpContext, 2015);
    // Declining leaves both the combo text and the current session on the default.
    EXPECT_EQ(Control<QComboBox>("SessionsComboBox")->currentText(), "Session1 (Default)");
    EXPECT_EQ(Form().CurrentSession(), Form().Person()->DefaultSession());
}

TEST_F(MainFormData, NewCopiedAndRenamedScoringsAreListedAndA1xScoringIsNot)
{
    OpenFile([](TZERProgramFile &file) {
        AddResponse(file, TCards::I, rtResponse, {"W", "F", "Gd", "A", "P", "", ""});
        // A scoring of version 1.2 is added to the session. The combo must not list it, so only
        // Scoring1 appears.
        file.AddScoring(ZERSystemId, file.CurrentSession(), new TScoring("Converted", new TVersion(1, 2), true));
        file.SelectScoring(ZERSystemId, file.GetDefaultScoring(ZERSystemId, file.CurrentSession())->Id());
    });
    EXPECT_EQ(Entries("ScoringsComboBox"), QStringList{"Scoring1 (Default)"});

    // The copy dialog must propose "Copy of" followed by the source name; OK accepts that name.
    FAnswers->SetNextAnswer([](QDialog &dialog) {
        EXPECT_EQ(dialog.findChild<QLineEdit *>("Edit")->text(), "Copy of Scoring1");
        return ZerTest::PressButton(dialog, mrOk);
    });
    Trigger("DataCopyScoringAction");
    EXPECT_EQ(FAnswers->Last().HelpContext, 420);
    EXPECT_EQ(Entries("ScoringsComboBox"), QStringList({"Scoring1 (Default)", "Copy of Scoring1"}));
    // The copy becomes the shown scoring, at index 1.
    EXPECT_EQ(Control<QComboBox>("ScoringsComboBox")->currentIndex(), 1);
    // The response's scores appear in the data grid of the copy, so the copy carried them over.
    EXPECT_EQ(Frame().DataGrid()->Cell(3, 1), "W") << "the copy holds the scoring";

    Trigger("DataDefaultScoringAction");
    // Making the copy the default moves the " (Default)" marker from Scoring1 to the copy.
    EXPECT_EQ(Entries("ScoringsComboBox"), QStringList({"Scoring1", "Copy of Scoring1 (Default)"}));
    // Choosing index 0 switches the current scoring, and the name in panel 7, back to Scoring1.
    Choose("ScoringsComboBox", 0);
    EXPECT_EQ(Form().CurrentScoring()->Name(), "Scoring1");
    EXPECT_EQ(Panel(7), "Scoring1");
}

// Only one scoring of a session and version is the original; the question comes only
// when another scoring holds the type.
TEST_F(MainFormData, MakingASecondScoringOriginalAsksAndDemotesTheFormerOriginal)
{
    OpenFile([](TZERProgramFile &file) {
        // NewScoring adds a second scoring. Selecting the default again leaves the window on the
        // first one, which holds the original type.
        file.NewScoring(file.CurrentSession());
        file.SelectScoring(ZERSystemId, file.GetDefaultScoring(ZERSystemId, file.CurrentSession())->Id());
    });
    Choose("ScoringsComboBox", 1);
    EXPECT_EQ(Control<QComboBox>("ScoringTypeComboBox")->currentText(), "Coscoring");

    Answer({mrCancel});
    // Index 0 is the original type, which the first scoring holds, so the confirm box appears;
    // Cancel leaves the combo on Coscoring.
    Choose("ScoringTypeComboBox", 0);
    EXPECT_EQ(Boxes().last(), "TConfirmDlg Change Scoring Type | Only one scoring can be original, mark current as "
                              "original, and original as coscoring? (0)");
    EXPECT_EQ(Control<QComboBox>("ScoringTypeComboBox")->currentText(), "Coscoring") << "cancelled";

    Answer({mrOk});
    Choose("ScoringTypeComboBox", 0);
    // The type at index 3 clashes with no other scoring, so no question is asked.
    Choose("ScoringTypeComboBox", 3);
    auto saved = SavedFile();
    const TScoringSystem *system = saved->ZERSystem();
    // The former original is demoted, and the second scoring keeps the last type chosen.
    EXPECT_EQ(ScoringTypeOf(*system->GetScoringAt(0)), 1);
    EXPECT_EQ(ScoringTypeOf(*system->GetScoringAt(1)), 3);
    // Only the two confirm boxes for index 0 were shown, the cancelled one and the accepted one.
    EXPECT_EQ(FAnswers->Shown().size(), 2) << "Extended needs no question";
}

TEST_F(MainFormData, WithOneScoringTheTypeChangesWithoutAQuestion)
{
    OpenFile();
    // With one scoring no other scoring holds a type, so the choice is stored without a box.
    Choose("ScoringTypeComboBox", 2);
    EXPECT_EQ(ScoringTypeOf(*SavedFile()->CurrentScoring()), 2);
}

// The file stores its texts in Windows-1252: a character it lacks is left out as it is
// typed or pasted, and the hint at the field names it, instead of a "?" in the file.
TEST_F(MainFormData, CharactersThatTheFileCannotStoreAreLeftOutWithAHint)
{
    OpenFile();
    // ø is in Windows-1252 and is kept; Ω and the emoji are not, so both are dropped from the
    // typed text.
    const QString typed = QString::fromUtf8("Bjørn-Ω-😀");
    const QString kept = QString::fromUtf8("Bjørn--");
    const QString hint = "These characters cannot be stored and were left out: ";
    QWidget *fields[] = {Control<QLineEdit>("RefNoEdit"), Control<QPlainTextEdit>("ImpressionMemo")};
    for (QWidget *field : fields) {
        // Hides the last field's hint, so the check reads only the hint this field shows.
        QToolTip::hideText();
        field->setFocus();
        TypeText(field, typed);
        // the hint of the last key
        EXPECT_EQ(QToolTip::text(), hint + QString::fromUtf8("😀")) << field->objectName().toStdString();
    }
    EXPECT_EQ(Control<QLineEdit>("RefNoEdit")->text(), kept);
    EXPECT_EQ(Control<QPlainTextEdit>("ImpressionMemo")->toPlainText(), kept);

    // Pasted into the middle, each character named once, and the cursor stays behind
    // what was kept.
    auto *memo = Control<QPlainTextEdit>("ImpressionMemo");
    QTextCursor cursor = memo->textCursor();
    // Puts the cursor after "Bj", so the paste lands in the middle of the text.
    cursor.setPosition(2);
    memo->setTextCursor(cursor);
    // Of the pasted characters only € exists in Windows-1252, so only € is inserted.
    memo->insertPlainText(QString::fromUtf8("€Ω😀Ω"));
    EXPECT_EQ(memo->toPlainText(), QString::fromUtf8("Bj€ørn--"));
    // Position 3 is after "Bj" and the kept €, not after the four pasted characters.
    EXPECT_EQ(memo->textCursor().position(), 3);
    // Ω is pasted twice but named once, then the emoji, with a space between the names.
    EXPECT_EQ(QToolTip::text(), hint + QString::fromUtf8("Ω 😀"));
    auto *refNo = Control<QLineEdit>("RefNoEdit");
    refNo->setCursorPosition(0);
    // Ω is dropped, the 1 is kept at the front, and the cursor sits just after it.
    refNo->insert(QString::fromUtf8("Ω1"));
    EXPECT_EQ(refNo->text(), "1" + kept);
    EXPECT_EQ(refNo->cursorPosition(), 1);

    auto saved = SavedFile();
    // Both texts reach the file exactly as the fields show them after the dropping.
    EXPECT_EQ(saved->Person()->GetData(DataKey::RefNo).ToString(), "1" + kept);
    EXPECT_EQ(saved->CurrentSession()->GetData(DataKey::Note).ToString(), QString::fromUtf8("Bj€ørn--"));
}
