/*
 * Tests of the main window that the MainFormTest fixture builds: its starting state, page keys,
 * hidden person data, status bar notices, command captions, shortcuts and help contexts, text
 * tables, closing with unsaved changes and shortcut precedence. Tests that need a file write it
 * first, with WriteIncompleteProtocol or inline, and then pass its path to Open. Each test then
 * acts through Trigger, key clicks or edits. It checks the results through Action, Panel, Boxes
 * and CurrentPage. Answers for modal boxes are queued with Answer before the command that shows
 * them.
 */
#include "tests/workbench/mainwindow/MainFormTestSupport.h"

#include "core/globaldefs/DataKeys.h"
#include "core/rodefs/RoDefs.h"
#include "core/zerdefs/ZERv20Defs.h"
#include "platform/translator/Translator.h"
#include "tests/support/SharedTexts.h"
#include "tests/support/WindowWaits.h"
#include "tests/workbench/mainwindow/files/ProtocolFileSamples.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>

namespace {

// A protocol whose proper responses on cards I to III are scored completely and whose
// first proper response on card IV has no scoring.
void WriteIncompleteProtocol(const QString &path)
{
    // The file is built in memory and written once by SaveToFile at the end, so Open later reads
    // exactly what is added here.
    auto file = TGenericFile::NewFile<TZERProgramFile>(path);
    TRoProtocol *protocol = file->CurrentProtocol();
    const QString complete = "W\r\nF\r\nMd\r\nA\r\n\r\n\r\n\r\n";
    for (TCards card : {TCards::I, TCards::II, TCards::III}) {
        protocol->GetCard(card)->AddResponse(rtComment, rotNone);
        protocol->GetCard(card)->AddResponse(rtResponse, rotNone)->AddScoringItem(
            file->CurrentScoring(), new TZERv20ScoringItem(sscResponse, complete));
    }
    // On card IV the additional response comes before the unscored proper response. The test
    // expects the status bar to name IV as the first incomplete card.
    protocol->GetCard(TCards::IV)->AddResponse(rtAdditional, rotNone);
    protocol->GetCard(TCards::IV)->AddResponse(rtResponse, rotNone);
    protocol->GetCard(TCards::V)->AddResponse(rtResponse, rotNone);
    file->SaveToFile(path);
}

// Pages are told apart by object name. The page shown is the current widget of the "MainPanel"
// stack.
QWidget *CurrentPage(TMainForm &form)
{
    return form.findChild<QStackedWidget *>("MainPanel")->currentWidget();
}

} // namespace

TEST_F(MainFormTest, StartsWithTheDefaultValuesAndTheirCommandStates)
{
    TMainForm &form = Open();
    EXPECT_EQ(form.windowTitle(), "ZER-Program 2.2 - (Default values)");
    // The file state number differs per start: 2 here with default values, 1 after New, and 3 for
    // an opened file with hidden data.
    EXPECT_EQ(form.GetFileState(), 2);
    EXPECT_EQ(form.DefaultFileName(), DefaultFile());
    EXPECT_FALSE(QFile::exists(DefaultFile())) << "nothing is written until it is saved";
    // the default values are not exported
    EXPECT_EQ(FileCommandStates(), "00111");
    // Revert, hide and open latest have nothing to act on before any file has been opened or
    // changed.
    EXPECT_FALSE(Action("FileOpenLatestAction")->isEnabled());
    EXPECT_FALSE(Action("FileRevertAction")->isEnabled());
    EXPECT_FALSE(Action("DataHideAction")->isEnabled());
    EXPECT_TRUE(Action("DataShowProtocolAction")->isChecked());
    EXPECT_EQ(CurrentPage(form)->objectName(), "ProtocolPanel");
    EXPECT_EQ(Panel(1), "(None)");
    EXPECT_EQ(Panel(4), "R =");
    EXPECT_EQ(Panel(5), "0");
    EXPECT_EQ(Panel(8), "");
    EXPECT_EQ(Panel(9), "");
    EXPECT_TRUE(Boxes().isEmpty());

    Trigger("FileNewAction");
    EXPECT_EQ(form.windowTitle(), "ZER-Program 2.2 - (New File)");
    EXPECT_EQ(form.GetFileState(), 1);
    // The digits follow FileCommandStates' order: Default, Export, VMX, NewFromDefault,
    // ClearDefault. After New, only the first three are enabled.
    EXPECT_EQ(FileCommandStates(), "11100");

    Trigger("FileDefaultAction");
    EXPECT_EQ(form.windowTitle(), "ZER-Program 2.2 - (Default values)");
    // Back on the default values, only ClearDefault stays enabled. At the start, VMX and
    // NewFromDefault were enabled as well.
    EXPECT_EQ(FileCommandStates(), "00001");
}

TEST_F(MainFormTest, PageKeysCycleThePages)
{
    TMainForm &form = Open();
    // Key clicks reach window shortcuts only when the window is shown and active, so the test
    // waits for activation before sending any key.
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(ZerTest::WaitForWindowActive(&form));
    // Focus starts in a line edit, so the page keys are sent from inside a control rather than to
    // the bare window.
    form.findChild<QLineEdit *>("RefNoEdit")->setFocus();
    // Traced from the protocol page: Ctrl+PageDown goes to scorings, then results, then wraps to
    // protocol. Ctrl+PageUp from protocol wraps back to results. F6, F4 and F7 each jump straight
    // to one page.
    const struct { Qt::Key key; Qt::KeyboardModifiers modifiers; const char *page; } steps[] = {
        {Qt::Key_PageDown, Qt::ControlModifier, "ScoringsPanel"},
        {Qt::Key_PageDown, Qt::ControlModifier, "ResultsPanel"},
        {Qt::Key_PageDown, Qt::ControlModifier, "ProtocolPanel"},
        {Qt::Key_PageUp, Qt::ControlModifier, "ResultsPanel"},
        {Qt::Key_F6, Qt::NoModifier, "ScoringsPanel"},
        {Qt::Key_F4, Qt::NoModifier, "ProtocolPanel"},
        {Qt::Key_F7, Qt::NoModifier, "ResultsPanel"},
    };
    for (const auto &step : steps) {
        // Focus may move when the page changes. The key therefore goes to the current focus
        // widget, or to the form if nothing has focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, step.key, step.modifiers);
        EXPECT_EQ(CurrentPage(form)->objectName(), step.page);
        // Every direct child of the stack must be enabled exactly when it is the page shown. The
        // message names the page that breaks this.
        for (QWidget *page : form.findChild<QStackedWidget *>("MainPanel")->findChildren<QWidget *>(
                 QString(), Qt::FindDirectChildrenOnly))
            EXPECT_EQ(page->isEnabled(), page == CurrentPage(form)) << page->objectName().toStdString();
    }
    // The last step left the results page shown, and the form's state and its checked action must
    // agree.
    EXPECT_TRUE(form.ResultsShown());
    EXPECT_TRUE(Action("DataShowResultsAction")->isChecked());
}

TEST_F(MainFormTest, HiddenPersonDataRefuseTheProtocolPage)
{
    const QString path = Path("hidden.zer");
    ZerTest::SharedTextsScope translators;
    auto file = TGenericFile::NewFile<TZERProgramFile>(path);
    // HideData is stored in the person data before saving, so the window opens the file already
    // hidden.
    file->Person()->SetData(DataKey::HideData, true);
    file->SaveToFile(path);

    TMainForm &form = Open({path});
    EXPECT_EQ(form.GetFileState(), 3);
    // With hidden data the window opens on the scorings page instead of the protocol page.
    EXPECT_EQ(CurrentPage(form)->objectName(), "ScoringsPanel");
    EXPECT_EQ(Action("DataShowProtocolAction")->text(), "(Hidden)");
    EXPECT_EQ(Panel(1), "(Hidden)");
    EXPECT_EQ(Panel(3), "(Hidden)");
    EXPECT_TRUE(FBin->HideData());

    // The action is still enabled, so Trigger runs it. The window refuses the protocol page with
    // exactly one beep and keeps scorings checked.
    Trigger("DataShowProtocolAction");
    EXPECT_EQ(FBeeps, 1);
    EXPECT_EQ(CurrentPage(form)->objectName(), "ScoringsPanel");
    EXPECT_TRUE(Action("DataShowScoringAction")->isChecked());
}

TEST_F(MainFormTest, TheStatusBarShowsTheFirstIncompleteCardAndTheModifiedState)
{
    const QString path = Path("incomplete.zer");
    {
        ZerTest::SharedTextsScope translators;
        // The scope ends before Open, so the window starts without it.
        WriteIncompleteProtocol(path);
    }
    TMainForm &form = Open({path});
    EXPECT_EQ(Panel(8), "Incomplete (IV)");
    EXPECT_EQ(Panel(5), "5");
    EXPECT_EQ(Panel(9), "");
    EXPECT_EQ(form.StatusPanel(7)->width() + form.StatusPanel(8)->width(), 245);

    // Editing the reference number updates panel 1, the Modified notice, the revert command and
    // the person's RefNo data in a single step.
    form.findChild<QLineEdit *>("RefNoEdit")->setText("P-9");
    EXPECT_EQ(Panel(1), "P-9");
    EXPECT_EQ(Panel(9), "Modified");
    EXPECT_TRUE(Action("FileRevertAction")->isEnabled());
    EXPECT_EQ(form.Person()->GetData(DataKey::RefNo).ToString(), "P-9");
}

TEST_F(MainFormTest, TheStatusBarShowsItsNoticesWholeInEachLanguage)
{
    const QString path = Path("P-8.zer");
    {
        ZerTest::SharedTextsScope translators;
        auto file = TGenericFile::NewFile<TZERProgramFile>(path);
        // Only card VIII gets a response, yet the expected notice names VIII, not card I.
        file->CurrentProtocol()->GetCard(TCards::VIII)->AddResponse(rtResponse, rotNone);
        file->SaveToFile(path);
    }
    TMainForm &form = Open({path});
    form.show();
    // Widths are only laid out once the window is exposed, so the test waits before measuring.
    ASSERT_TRUE(ZerTest::WaitForWindowExposed(&form));
    // The edit marks the protocol modified, so both notices carry text in each language.
    form.findChild<QLineEdit *>("RefNoEdit")->setText("P-8");
    const struct
    {
        TLanguageType Language;
        const char *Incomplete;
        const char *Modified;
    } languages[] = {{ltEnglishUS, "Incomplete (VIII)", "Modified"}, {ltNorskBM, "Ufullstendig (VIII)", "Endret"}};
    for (const auto &language : languages) {
        FBin->SetLanguageType(language.Language);
        // Pending events are processed so the relayout after the language change finishes before
        // the texts and widths are read.
        QApplication::processEvents();
        EXPECT_EQ(Panel(8), QString::fromUtf8(language.Incomplete));
        EXPECT_EQ(Panel(9), QString::fromUtf8(language.Modified));
        // A notice narrower than its minimum size hint would clip its text. The message prints the
        // text that does not fit.
        for (const QLabel *notice : {form.StatusPanel(8), form.StatusPanel(9)})
            EXPECT_GE(notice->width(), notice->minimumSizeHint().width()) << notice->text().toStdString();
        const QWidget *bar = form.StatusPanel(0)->parentWidget();
        // No panel may reach past the right edge of the bar that holds panel 0. The message gives
        // the panel index and the language's "Modified" word.
        for (int i = 0; i < TMainForm::StatusPanelCount; ++i)
            EXPECT_LE(form.StatusPanel(i)->geometry().right(), bar->width()) << i << " " << language.Modified;
    }
}

TEST_F(MainFormTest, TheCommandsCarryTheirCaptionsKeysAndHelpContexts)
{
    // A caption (nullptr) or help context (NotGiven) that the window does not fix is not
    // looked at.
    constexpr int NotGiven = -1;
    const struct
    {
        const char *Name;
        const char *Caption;
        const char *Keys;
        int HelpContext;
    } commands[] = {
        {"FileNewAction", "&New", "Ctrl+N", 100},
        {"FileNewFromDefaultAction", "&New from Default Values", "Shift+F3", 105},
        {"DoOpenFileAction", "&Open...", "Ctrl+O", 110},
        {"FileOpenLatestAction", "Open &Latest File", "Ctrl+Alt+O", 116},
        {"FileDefaultAction", "&Default Values", "", 120},
        {"FileRevertAction", "&Revert to Saved", "", 130},
        {"FileClearDefaultAction", "&Remove Default Values", "", 140},
        {"FileSaveAction", "S&ave", "Ctrl+S", 150},
        {"FileSaveAsAction", "Save &As...", "F3", 160},
        {"ExitAction", "E&xit", "", NotGiven},
        {"DataShowProtocolAction", "&Protocol", "F4", 1000},
        {"DataShowScoringAction", nullptr, "F6", NotGiven},
        {"DataShowResultsAction", nullptr, "F7", NotGiven},
        {"DataNewSessionAction", "New Session", "", 310},
        {"DataDeleteSessionAction", "Delete Session", "", 320},
        {"DataRenameSessionAction", "Rename Session", "", 330},
        {"DataDefaultSessionAction", "Set As Default Session", "", 340},
        {"DataNewScoringAction", "New Scoring", "", 410},
        {"DataCopyScoringAction", "&Copy Scoring", "", 420},
        {"DataDeleteScoringAction", "Delete Scoring", "", 430},
        {"DataRenameScoringAction", "Rename Scoring", "", 440},
        {"DataDefaultScoringAction", "Default Scoring", "", 450},
        {"DataHideAction", "&Hide Data", "", 200},
        {"ScoringNewResponseAction", "&New Response", "Ins", 1110},
        {"ScoringNewCommentAction", "New &Comment", "Shift+Ins", 1120},
        {"ScoringNewAdditionalAction", "New &Additional Response", "Alt+Shift+Ins", 1130},
        {"ScoringNewWithdrawnAction", "New &Withdrawn Response", "", 1140},
        {"ScoringCopyResponseAction", "&Copy Scoring", "", 1160},
        {"ScoringDeleteAction", "Delete", "Ctrl+Del", 1180},
        {"ScoringMoveResponseUpAction", "Move &Up", "", 1190},
        {"ScoringMoveScoringUpAction", "Move Scoring U&p", "", 1200},
        {"ScoringMoveResponseDownAction", "Move &Down", "", 1210},
        {"ScoringMoveScoringDownAction", "Move Sc&oring Down", "", 1220},
        {"ScoringResponsesAction", "R&esponses", "", 1000},
        {"ScoringScoringsAction", "Scor&es", "", 1000},
        {"ScoringNotesAction", "&Notes", "", 1000},
        {"RTAction", "Reaction Time", "Ctrl+T", 1270},
        {"AdminTextAction", "Administrator", "Ctrl+D", 1280},
        {"BehaviorTextAction", "Behavior", "Ctrl+B", 1290},
        {"CardNoteAction", "Card Note", "", 1240},
        {"ResponseNoteAction", "Response Note", "", 1245},
        {"ToggleFreeScoringAction", "Free Scoring", "", 1260},
        {"ScoringJoinUpAction", "Join with previous response", "", 1105},
        {"PrintAction", "Pr&int", "Ctrl+P", NotGiven},
        {"PrintProtocolAction", "P&rotocol", "Ctrl+F4", NotGiven},
        {"PrintResponsesAction", "R&esponses", "Ctrl+F5", NotGiven},
        {"PrintScoringAction", "&Scoring", "Ctrl+F6", NotGiven},
        {"PrintVariablesAction", "&Variables", "Ctrl+F7", NotGiven},
        {"EditCutAction", nullptr, "Ctrl+X", NotGiven},
        {"EditCopyAction", nullptr, "Ctrl+C", NotGiven},
        {"EditPasteAction", nullptr, "Ctrl+V", NotGiven},
        {"EditSelectAllAction", nullptr, "Ctrl+A", NotGiven},
        {"EditDeleteAction", nullptr, "Del", NotGiven},
    };
    Open();
    // An empty Keys string expects no shortcut at all, because listToString of an empty list gives
    // "".
    for (const auto &command : commands) {
        const QAction *action = Action(command.Name);
        ASSERT_NE(action, nullptr) << command.Name;
        if (command.Caption) {
            EXPECT_EQ(action->text(), command.Caption) << command.Name;
        }
        EXPECT_EQ(QKeySequence::listToString(action->shortcuts()), command.Keys) << command.Name;
        if (command.HelpContext != NotGiven) {
            EXPECT_EQ(action->property("helpContext").toInt(), command.HelpContext) << command.Name;
        }
    }
    // These two commands exist with captions and help contexts but are not visible.
    for (const char *hidden : {"ToggleFreeScoringAction", "ScoringJoinUpAction"})
        EXPECT_FALSE(Action(hidden)->isVisible()) << hidden;
}

// The texts name the window's commands and controls as strings: a misspelt or stale
// name in any of the window's tables fails here.
TEST_F(MainFormTest, EveryLineOfTheWindowsTextTablesNamesAPropertyOfAComponent)
{
    TMainForm &form = Open();
    const QList<TTranslator *> translators = form.findChildren<TTranslator *>();
    // The message names the four translators expected, so a missing one shows which window part
    // lost its table.
    ASSERT_GE(translators.size(), 4) << "the window's, the card frame's, its scoring frame's, the interview's";
    for (const TTranslator *translator : translators)
        EXPECT_EQ(translator->UnknownProperties(), QStringList()) << translator->parent()->objectName().toStdString();
}

TEST_F(MainFormTest, ClosingWithUnsavedChangesAsksAndCancelKeepsTheWindow)
{
    TMainForm &form = Open();
    form.show();
    form.findChild<QLineEdit *>("RefNoEdit")->setText("P-1");
    // Cancel is queued before close() because the question box is modal and runs inside close().
    Answer({mrCancel});
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    // A single question box is expected, with help context 150. Cancel keeps the changes unsaved
    // and writes no default file.
    EXPECT_EQ(Boxes(), QStringList("TQuestionDlg Exit ZER-Program | Save data before exiting? (150)"));
    EXPECT_TRUE(form.ProtocolFile()->Modified());
    EXPECT_FALSE(QFile::exists(DefaultFile()));

    // No closes the window without saving, so the default file still does not exist.
    Answer({mrNo});
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(QFile::exists(DefaultFile()));
}

TEST_F(MainFormTest, CommandShortcutsHoldWhereAControlHasAMeaningOfItsOwnForTheKey)
{
    TMainForm &form = Open();
    // A text edit is added to the protocol panel, where Delete would normally remove the character
    // after the cursor.
    auto *memo = new QTextEdit(form.findChild<QWidget *>("ProtocolPanel"));
    auto *edit = form.findChild<QLineEdit *>("RefNoEdit");
    QStringList fired;
    // Two test commands on the form use keys that the controls also handle. Each firing is
    // recorded by its key text.
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::CTRL | Qt::Key_D)}) {
        auto *command = new QAction(&form);
        command->setShortcut(keys);
        form.addAction(command);
        QObject::connect(command, &QAction::triggered, [&fired, keys] { fired << keys.toString(); });
    }
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(ZerTest::WaitForWindowActive(&form));

    memo->setFocus();
    // setPlainText leaves the cursor at the start, so a Delete handled by the edit would remove
    // "T".
    memo->setPlainText("The bat");
    QTest::keyClick(memo, Qt::Key_Delete);
    edit->setFocus();
    edit->setText("P-1");
    // With the cursor at 0, a line edit's own Ctrl+D would delete "P".
    edit->setCursorPosition(0);
    QTest::keyClick(edit, Qt::Key_D, Qt::ControlModifier);
    // Both commands fired and both texts are unchanged, so the window's shortcuts take the keys
    // before the controls do.
    EXPECT_EQ(fired, QStringList({"Del", "Ctrl+D"}));
    EXPECT_EQ(memo->toPlainText(), "The bat");
    EXPECT_EQ(edit->text(), "P-1");
}
