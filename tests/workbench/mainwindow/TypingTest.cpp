// What the clinician types stays as typed: a word is typed into a text of the window, a
// command is given as the clinician gives it (a key, a click, a dialog answered by its
// keys), a second word is typed, and the text must hold both words in their order. The
// window is shown on an X server of the test's own, so that the focus moves, a click
// takes it and a dialog hands the activation back as on a desktop.

#include "tests/workbench/mainwindow/MainFormRecordingSupport.h"

#include "kit/controls/Vintrel.h"
#include "workbench/frames/StringGrid.h"
#include "workbench/frames/ZERv20ScoringFrameUnit.h"

#include <QDialog>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

// The text the first word is typed into, from the place the clinician starts from.
// Free: the free-phase text of response 2 of card I, in the responses view; Inquiry: its
// inquiry text; Note: the scoring's note, in the notes view; Answer: the answer to the
// first post-Rorschach question; PersonNote and Administrator: the person's note and the
// session's administrator on the protocol page.
enum class TField { Free, Inquiry, Note, Answer, PersonNote, Administrator };

struct TTypingCase
{
    TField Field;
    // What the clinician does between the two words, in order:
    //   a key ("Ctrl+R", "PgDown")
    //   "click:<name>" a widget of the window, "click:<box>/<n>" the box's n-th choice,
    //   "code:<symbol>" a code of the scoring frame, "row:<n>" row n of the list,
    //   "trigger:<command>" a command of the toolbar, "menu:<button>/<n>" the n-th entry
    //   of a button's quick list,
    //   "answer:<steps>" how the next dialog is answered: keys, 'typed text' and "[OK]"
    //   separated by commas, given once the dialog is the active window.
    QStringList Steps;
    // The text the first word went into, afterwards.
    const char *Typed;
    // The text that has the focus at the end, where the second word went: null when
    // it is the same text; "" when no text has the focus.
    const char *Focused = nullptr;
    // Whether a key sounded: the second word had no text to go into.
    bool Beeps = false;
};

const char *const First = "alpha";
const char *const Second = " beta";

// Leaving a response text makes it a sentence; typing goes on at its end.
const char *const Left = "alpha. beta";
// A text that was not left, or a text that is not a response text.
const char *const Kept = "alpha beta";

const QList<TTypingCase> Cases = {
    // The keys of the scoring page, in the free-phase text.
    {TField::Free, {"Ins"}, "alpha.", " beta"},
    {TField::Free, {"Shift+Ins"}, "alpha.", " beta"},
    {TField::Free, {"Shift+Alt+Ins"}, "alpha.", " beta"},
    {TField::Free, {"Ctrl+Ins"}, "alpha.", " beta"},
    {TField::Free, {"PgDown"}, "alpha.", "", true}, // card II has no responses
    {TField::Free, {"PgDown", "PgUp"}, Left},
    {TField::Free, {"PgUp", "PgDown"}, Left},
    {TField::Free, {"Ctrl+Down"}, "alpha.", "Two wings. beta"},
    {TField::Free, {"Ctrl+Up"}, "alpha.", "One bat. beta"},
    {TField::Free, {"Ctrl+Up", "Ctrl+Down"}, Left},
    {TField::Free, {"Ctrl+Down", "Ctrl+Up"}, Left},
    {TField::Free, {"Ctrl+R"}, Kept},
    {TField::Free, {"Ctrl+R", "Ctrl+R"}, Kept},
    {TField::Free, {"answer:Down,Return", "Ctrl+D"}, "alpha [-that is all up to you] beta"},
    {TField::Free, {"answer:'sighs deeply',Return", "Ctrl+B"}, "alpha (sighs deeply) beta"},
    {TField::Free, {"answer:Escape", "Ctrl+D"}, Kept},
    {TField::Free, {"Ctrl+="}, "alpha [?] beta"},
    {TField::Free, {"answer:Escape", "Ctrl+T"}, Kept},
    {TField::Free, {"answer:[OK]", "Ctrl+T"}, Kept},
    {TField::Free, {"answer:Num++,[OK]", "Ctrl+T"}, Kept},
    {TField::Free, {"Ctrl+Del"}, Kept},
    {TField::Free, {"Ctrl+S"}, Kept},
    // The pages.
    {TField::Free, {"F4", "F6"}, Left},
    {TField::Free, {"F7", "F6"}, Left},
    {TField::Free, {"Ctrl+PgDown", "Ctrl+PgDown", "Ctrl+PgDown"}, Left},
    {TField::Free, {"Ctrl+PgUp", "Ctrl+PgDown"}, Left},
    // Clicks beside the texts.
    {TField::Free, {"code:W"}, Left},
    {TField::Free, {"code:W", "code:M"}, Left},
    {TField::Free, {"click:ReactionTimeSelectBox/1"}, Left},
    {TField::Free, {"click:ResponseTypeSelectBox/1"}, Left},
    {TField::Free, {"click:RotationSelectBox/0"}, Left},
    {TField::Free, {"menu:ScoringsTemplateSubmenuItem/0"}, Kept},
    {TField::Free, {"menu:ScoringsNewSubmenuItem/1"}, "alpha.", " beta"},
    {TField::Free, {"trigger:ScoringScoringsAction", "trigger:ScoringResponsesAction"}, Left},
    {TField::Free, {"trigger:ScoringNotesAction", "trigger:ScoringResponsesAction"}, Left},
    {TField::Free, {"row:2"}, Left},
    {TField::Free, {"row:1", "row:2"}, Left},
    {TField::Free, {"row:1", "row:2", "Ctrl+Del"}, Left},
    {TField::Free, {"row:1"}, "alpha.", "One bat. beta"},

    // The inquiry text: the focus comes back to it, not to the free-phase text.
    {TField::Inquiry, {"trigger:ScoringScoringsAction", "trigger:ScoringResponsesAction"}, Left},
    {TField::Inquiry, {"trigger:ScoringNotesAction", "trigger:ScoringResponsesAction"}, Left},
    {TField::Inquiry, {"row:1", "row:2"}, Left},
    {TField::Inquiry, {"Ctrl+Up", "Ctrl+Down"}, Left},
    {TField::Inquiry, {"PgDown", "PgUp"}, Left},
    {TField::Inquiry, {"F4", "F6"}, Left},
    {TField::Inquiry, {"code:W"}, Left},
    {TField::Inquiry, {"click:RotationSelectBox/0"}, Left},
    {TField::Inquiry, {"Ctrl+R"}, Kept},
    {TField::Inquiry, {"answer:Escape", "Ctrl+T"}, Kept},
    {TField::Inquiry, {"menu:ScoringsTemplateSubmenuItem/0"}, Kept},
    {TField::Inquiry, {"Ctrl+="}, "alpha [?] beta"},
    {TField::Inquiry, {"Shift+Alt+Ins"}, "alpha.", " beta"},

    // The note: a new response from the notes view shows the scores, where nothing
    // can be typed.
    {TField::Note, {"Ins"}, "alpha", "", true},
    {TField::Note, {"Ctrl+Ins"}, "alpha", "", true},
    {TField::Note, {"trigger:ScoringScoringsAction", "trigger:ScoringNotesAction"}, Kept},
    {TField::Note, {"PgDown", "PgUp"}, Kept},
    {TField::Note, {"Ctrl+R"}, Kept},
    {TField::Note, {"code:W"}, Kept},
    {TField::Note, {"Ctrl+S"}, Kept},

    // The post-Rorschach answer.
    {TField::Answer, {"click:FForwardButton", "click:FBackButton"}, Kept},
    {TField::Answer, {"click:FIIIButton"}, Kept},
    {TField::Answer, {"F6", "F4"}, Kept},
    {TField::Answer, {"F7", "F4"}, Kept},
    {TField::Answer, {"Ctrl+PgDown", "Ctrl+PgUp"}, Kept},
    {TField::Answer, {"Ctrl+S"}, Kept},

    // The fields of the protocol page.
    {TField::PersonNote, {"F6", "F4"}, Kept},
    {TField::PersonNote, {"Ctrl+PgUp", "Ctrl+PgDown"}, Kept},
    {TField::PersonNote, {"Ctrl+S"}, Kept},
    {TField::Administrator, {"F6", "F4"}, Kept},
    {TField::Administrator, {"F7", "Ctrl+PgDown"}, Kept},
};

QString Describe(const TTypingCase &c)
{
    static const char *const fields[] = {"free text", "inquiry", "note", "answer", "person's note", "administrator"};
    return QString("%1: %2").arg(fields[int(c.Field)], c.Steps.join(", "));
}

class MainFormTyping : public MainFormRecording
{
protected:
    void SetUp() override
    {
        MainFormRecording::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run through ctest, or with ZER_TEST_X_SERVER=1";
    }

    // Card I: "One bat.", an empty response, "Two wings."; card II without responses;
    // card III: "A crab."; the seven post-Rorschach questions.
    static void Fill(TZERProgramFile &file)
    {
        AddResponse(file, TCards::I, rtResponse)->SetData(DataKey::FreeText, QStringLiteral("One bat."));
        AddResponse(file, TCards::I, rtResponse);
        AddResponse(file, TCards::I, rtResponse)->SetData(DataKey::FreeText, QStringLiteral("Two wings."));
        AddResponse(file, TCards::III, rtResponse)->SetData(DataKey::FreeText, QStringLiteral("A crab."));
        for (int question = 1; question <= 7; ++question)
            file.CurrentProtocol()->AddPRResponse(0)->SetData(DataKey::PostRoQuestion,
                                                              QStringLiteral("Question %1").arg(question));
    }

    // The window on the protocol, shown and made the active window as the window
    // system does it for the program.
    void ShowProtocol()
    {
        WriteFile(Fill);
        Open({FilePath()});
        FForm->show();
        ASSERT_TRUE(ZerTest::WaitForWindowExposed(FForm.get()));
        FForm->activateWindow();
        ASSERT_TRUE(ZerTest::WaitForWindowActive(FForm.get()));
    }

    // The protocol as the test made it, opened again in the same window.
    void Reopen()
    {
        WriteFile(Fill);
        // A file without changes shows what the test wrote.
        if (Form().ProtocolFile()->Modified()) {
            Answer({mrOk});
            Trigger("FileRevertAction");
        }
        Settle();
    }

    // Where the clinician starts typing: the page, the view and a click into the text.
    void StartIn(TField field)
    {
        Reopen();
        switch (field) {
        case TField::Free:
        case TField::Inquiry:
            Press("F6");
            Trigger("ScoringResponsesAction");
            Frame().SetCurrentResponse(2);
            ClickInto(field == TField::Free ? Frame().FreeMemo() : Frame().InquiryMemo());
            break;
        case TField::Note:
            Press("F6");
            Trigger("ScoringNotesAction");
            ClickInto(Frame().NoteMemo());
            break;
        case TField::Answer:
            Press("F4");
            ClickInto(Control<QPlainTextEdit>("FResponseMemo"));
            break;
        case TField::PersonNote:
            Press("F4");
            ClickInto(Control<QPlainTextEdit>("PersonMemo"));
            break;
        case TField::Administrator:
            Press("F4");
            ClickInto(Control<QLineEdit>("AdministratorEdit"));
            break;
        }
        FBeeps = 0;
    }

    void ClickInto(QWidget *field)
    {
        auto *memo = qobject_cast<QPlainTextEdit *>(field);
        QTest::mouseClick(memo ? memo->viewport() : field, Qt::LeftButton);
        Settle();
        ASSERT_EQ(QApplication::focusWidget(), field) << qPrintable(field->objectName());
    }

    // The stored text of the field.
    QString Stored(TField field)
    {
        TRoProtocol *protocol = Form().CurrentProtocol();
        switch (field) {
        case TField::Free: return protocol->GetCard(TCards::I)->GetResponse(1)->GetData(DataKey::FreeText).ToString();
        case TField::Inquiry:
            return protocol->GetCard(TCards::I)->GetResponse(1)->GetData(DataKey::InquiryText).ToString();
        case TField::Note: return Form().CurrentScoring()->GetData(DataKey::Note).ToString();
        case TField::Answer: return protocol->GetPRResponse(0)->GetData(DataKey::PostRoText).ToString();
        case TField::PersonNote: return Form().Person()->GetData(DataKey::Note).ToString();
        case TField::Administrator: return Form().CurrentSession()->GetData(DataKey::Administrator).ToString();
        }
        return QString();
    }

    // The text of the focused field; "" when no text has the focus.
    static QString FocusedText()
    {
        QWidget *focused = QApplication::focusWidget();
        if (auto *memo = qobject_cast<QPlainTextEdit *>(focused))
            return memo->toPlainText();
        if (auto *edit = qobject_cast<QLineEdit *>(focused))
            return edit->text();
        return QString();
    }

    // Every event is handled and the window is the active one again, as before the
    // clinician's next key. After a dialog a desktop's window manager gives the window
    // its activation back; this X server has none, so the test does it.
    void Settle()
    {
        QApplication::processEvents();
        if (!Form().isActiveWindow()) {
            FForm->activateWindow();
            EXPECT_TRUE(ZerTest::WaitForWindowActive(FForm.get()));
        }
        QApplication::processEvents();
    }

    // A key goes where the focus is: to the window when no control has it.
    void Press(const QString &name)
    {
        const QKeySequence key = QKeySequence::fromString(name, QKeySequence::PortableText);
        ASSERT_EQ(key.count(), 1) << qPrintable(name);
        MainFormRecording::Press(key[0]);
        Settle();
    }

    void Type(const QString &text)
    {
        for (QChar c : text) {
            QWidget *focused = QApplication::focusWidget();
            QTest::keyClicks(focused ? focused : FForm.get(), QString(c));
        }
        Settle();
    }

    void Step(const QString &step)
    {
        const QString what = step.section(u':', 0, 0);
        const QString name = step.section(u':', 1);
        if (what == "click" && name.contains(u'/')) {
            auto *box = Control<TVintrelBox>(name.section(u'/', 0, 0));
            QTest::mouseClick(box->SelectControl(name.section(u'/', 1).toInt()), Qt::LeftButton);
        } else if (what == "click") {
            QTest::mouseClick(Control<QWidget>(name), Qt::LeftButton);
        } else if (what == "code") {
            QTest::mouseClick(Frame().ZERv20ScoringFrame()->FindScore(name), Qt::LeftButton);
        } else if (what == "row") {
            TStringGrid *grid = Frame().DataGrid();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, name.toInt()).center());
        } else if (what == "trigger") {
            Trigger(name);
        } else if (what == "menu") {
            QMenu *menu = Control<QToolButton>(name.section(u'/', 0, 0))->menu();
            emit menu->aboutToShow();
            // the list's entries follow the menu's last separator
            const QList<QAction *> actions = menu->actions();
            qsizetype first = actions.size();
            while (first > 0 && !actions.at(first - 1)->isSeparator())
                --first;
            actions.at(first + name.section(u'/', 1).toInt())->trigger();
        } else if (what == "answer") {
            AnswerByKeys(name.split(u','));
        } else {
            Press(step);
            return;
        }
        Settle();
    }

    // The next dialog, once it is the active window, gets the keys, the typed texts and
    // the button clicks.
    void AnswerByKeys(const QStringList &steps)
    {
        FAnswers->SetNextAnswer([steps](QDialog &dialog) {
            // Shown modally, as the program shows it: the window system makes it the
            // active window, and the main window again once it closes.
            dialog.hide();
            dialog.setWindowModality(Qt::ApplicationModal);
            dialog.show();
            EXPECT_TRUE(
                QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; }, ZerTest::WindowWaitMs));
            for (const QString &step : steps) {
                QWidget *focused = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
                if (step == "[OK]") {
                    ZerTest::PressButton(dialog, mrOk);
                } else if (step.startsWith(u'\'')) {
                    QTest::keyClicks(focused, step.mid(1, step.size() - 2));
                } else {
                    const QKeySequence key = QKeySequence::fromString(step, QKeySequence::PortableText);
                    QTest::keyClick(focused, key[0].key(), key[0].keyboardModifiers());
                }
            }
            EXPECT_FALSE(dialog.isVisible()) << "the dialog is closed by its answer";
            return dialog.result();
        });
    }
};

} // namespace

TEST_F(MainFormTyping, NoCommandClickOrKeyMovesReordersGluesOrLosesTypedText)
{
    ShowProtocol();
    for (const TTypingCase &c : Cases) {
        SCOPED_TRACE(qPrintable(Describe(c)));
        StartIn(c.Field);
        Type(First);
        for (const QString &step : c.Steps)
            Step(step);
        Type(Second);
        EXPECT_EQ(Stored(c.Field), QString(c.Typed));
        EXPECT_EQ(FocusedText(), QString(c.Focused ? c.Focused : c.Typed));
        EXPECT_EQ(FBeeps > 0, c.Beeps) << FBeeps << " beeps";
    }

    // What the window shows is what it saves.
    StartIn(TField::Free);
    Type(First);
    Step("code:W");
    Type(Second);
    Press("Ctrl+S");
    ZerTest::SharedTextsScope texts;
    const auto saved = TGenericFile::OpenFile<TZERProgramFile>(FilePath(), true);
    EXPECT_EQ(saved->CurrentProtocol()->GetCard(TCards::I)->GetResponse(1)->GetData(DataKey::FreeText).ToString(),
              Left);
}
