/*
 * Connects the window's data controls, its session and scoring combo boxes, its session and
 * scoring commands and the post-Rorschach frame to the open protocol file. BindDataFields pairs
 * each declared field with its widget so that edits are written back through WriteField, and the
 * Load methods fill the widgets back from the file with FFilling held true. Session, scoring and
 * answer changes each go through a command object built on the current protocol file at the time
 * of the call. After a change, LoadSessionFields or LoadScoringFields refreshes the combos and
 * widgets, with the session level also reloading the scoring level.
 */
#include "workbench/mainwindow/MainBaseFormUnit.h"

#include "core/bin/BinUnit.h"
#include "core/globaldefs/DataKeys.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "platform/rtl/Format.h"
#include "platform/win/Application.h"
#include "kit/controls/DateTimePicker.h"
#include "kit/controls/Vintrel.h"
#include "workbench/frames/FrameSupport.h"
#include "workbench/frames/PostRorschach.h"
#include "workbench/frames/RoCardFrameUnit.h"
#include "workbench/mainwindow/FieldControls.h"

#include "ui_MainBaseFormUnit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

namespace {

// Help contexts handed to the boxes that the commands below open.
constexpr int HelpNewSession = 310;
constexpr int HelpDeleteSession = 320;
constexpr int HelpCannotDelete = 2012;
constexpr int HelpNoRoProtocol = 2015;
constexpr int HelpNewScoring = 410;
constexpr int HelpCopyScoring = 420;
constexpr int HelpDeleteScoring = 430;
// StandardPostRorschachQuestions builds the text keys PostRoQuestion1 to PostRoQuestion7 from this
// count.
constexpr int StandardPostRorschachQuestionCount = 7;

} // namespace

// --- what the window records --------------------------------------------------------

TRecordingSystem TMainBaseForm::RecordingSystem() const
{
    // Value-initialized: FillScoringsCombo lets a scoring become default only when SystemId is
    // above zero, and ScoringsComboBoxChange passes SystemId to GetScoring.
    return {};
}

// A new command object on each call, bound to the current protocol file, which it dereferences: an
// open file is required, which is why the fill methods check ProtocolFile first.
TSessionCommands TMainBaseForm::Sessions() const
{
    return TSessionCommands(*ProtocolFile(), RecordingSystem());
}

TResponseCommands TMainBaseForm::Responses() const
{
    return TResponseCommands(*ProtocolFile(), RecordingSystem());
}

TPostRorschachCommands TMainBaseForm::PostRorschachAnswers() const
{
    return TPostRorschachCommands(*ProtocolFile());
}

// --- the fields -------------------------------------------------------------------------

void TMainBaseForm::BindDataFields()
{
    // The map key and the change handler both hold the address of the field, so DataFields must
    // hand back the same storage on every call.
    for (const TDataField &field : DataFields()) {
        // The widget is found by its object name, taken from field.Control.
        QWidget *control = findChild<QWidget *>(field.Control);
        FFieldControls.insert(&field, control);
        OnControlChange(*control, field.Kind, [this, &field] { DataFieldChange(field); });
    }
    // activated is emitted only on a choice by the user, not on setCurrentIndex, so the Fill
    // methods never run these handlers.
    connect(FSessionsComboBox, &QComboBox::activated, this,
            [this](int index) { Application().Guarded([this, index] { SessionsComboBoxChange(index); }); });
    connect(FScoringsComboBox, &QComboBox::activated, this,
            [this](int index) { Application().Guarded([this, index] { ScoringsComboBoxChange(index); }); });
    connect(FScoringTypeComboBox, &QComboBox::activated, this,
            [this](int index) { Application().Guarded([this, index] { ScoringTypeComboBoxChange(index); }); });
}

// A date that the user unchecks is removed, and its picker starts again from today.
void TMainBaseForm::DataFieldChange(const TDataField &field)
{
    // Only the write depends on CanWrite; the status bar update below runs either way.
    if (CanWrite()) {
        QWidget *control = FFieldControls.value(&field);
        const TFieldValue value = ControlValue(*control, field.Kind);
        WriteField(*ProtocolFile(), field, value);
        if (field.Kind == TFieldKind::Date && !value.Checked) {
            // The rollback restores FFilling's earlier value at the end of the scope, so a fill
            // that is already running keeps it true.
            const QScopedValueRollback<bool> filling(FFilling, true);
            ShowControlValue(*control, field.Kind, {Date(), false});
        }
    }
    // Runs whether or not the write happened.
    if (field.Key == DataKey::RefNo)
        UpdateStatusBar();
}

void TMainBaseForm::LoadFields(TFieldOwner owner)
{
    // Held once across the whole loop, not per field.
    const QScopedValueRollback<bool> filling(FFilling, true);
    for (const TDataField &field : DataFields())
        if (field.Owner == owner)
            ShowControlValue(*FFieldControls.value(&field), field.Kind,
                             ReadField(*ProtocolFile(), field, Date()));
}

void TMainBaseForm::LoadPersonFields()
{
    LoadFields(TFieldOwner::Person);
}

void TMainBaseForm::LoadSessionFields()
{
    // The sessions combo is filled first; the fields of the session and the protocol, the
    // post-Rorschach answers and the scoring level then follow.
    FillSessionsCombo();
    LoadFields(TFieldOwner::Session);
    LoadFields(TFieldOwner::Protocol);
    LoadPostRorschach();
    LoadScoringFields();
}

void TMainBaseForm::LoadScoringFields()
{
    // The scorings combo comes before the scoring fields, and the type combo after them.
    FillScoringsCombo();
    LoadFields(TFieldOwner::Scoring);
    FillScoringTypeCombo();
    // CardFrame may be null: the note and the first card are set only when a frame exists, and
    // CurrentScoring must then exist too.
    if (CardFrame) {
        const QScopedValueRollback<bool> filling(FFilling, true);
        SetMemoText(CardFrame->NoteMemo(), CurrentScoring()->GetData(DataKey::Note).ToString());
        CardFrame->SetCurrentCard(TCards::I);
    }
    UpdateCompleteness();
}

// --- the combo boxes ----------------------------------------------------------------------

void TMainBaseForm::FillSessionsCombo()
{
    // Without an open file, the combo keeps what it held.
    if (!ProtocolFile())
        return;
    const QScopedValueRollback<bool> filling(FFilling, true);
    const TSessionCommands sessions = Sessions();
    FSessionsComboBox->clear();
    FSessionsComboBox->addItems(sessions.SessionEntries(Text(QStringLiteral("Default"))));
    FSessionsComboBox->setCurrentIndex(sessions.CurrentSessionIndex());
    // Stored in the command state before UpdateCommandStates reads it.
    FCommandState.SessionIsDefault = sessions.CurrentSessionIsDefault();
    UpdateCommandStates();
    UpdateStatusBar();
}

// Each entry carries its scoring's Id.
void TMainBaseForm::FillScoringsCombo()
{
    if (!ProtocolFile())
        return;
    const QScopedValueRollback<bool> filling(FFilling, true);
    const TSessionCommands sessions = Sessions();
    FScoringsComboBox->clear();
    for (const TScoringListEntry &entry : sessions.ScoringEntries(Text(QStringLiteral("Default")))) {
        // Each item carries the Id that ScoringsComboBoxChange reads back. When no entry is the
        // current scoring, the combo stays on its first item, which Qt selects when an empty combo
        // gets an item.
        FScoringsComboBox->addItem(entry.Text, entry.Scoring->Id());
        if (entry.Scoring == CurrentScoring())
            FScoringsComboBox->setCurrentIndex(FScoringsComboBox->count() - 1);
    }
    // With SystemId 0, this is false whatever the current scoring is.
    FCommandState.ScoringMayBecomeDefault = RecordingSystem().SystemId > 0 && !sessions.CurrentScoringIsDefault();
    UpdateCommandStates();
    UpdateStatusBar();
}

void TMainBaseForm::FillScoringTypeCombo()
{
    const QScopedValueRollback<bool> filling(FFilling, true);
    FScoringTypeComboBox->clear();
    FScoringTypeComboBox->addItems(ScoringTypeNames());
    // Without a file or a scoring, the names are shown at the combo's default index.
    if (ProtocolFile() && CurrentScoring())
        FScoringTypeComboBox->setCurrentIndex(ScoringTypeOf(*CurrentScoring()));
}

void TMainBaseForm::SessionsComboBoxChange(int index)
{
    // Taken before SelectSession, so that a declined protocol can bring the earlier session back.
    TSession *previous = CurrentSession();
    TSessionCommands sessions = Sessions();
    // When SelectSession reports false, the user is asked whether to add a Rorschach protocol. A
    // no restores the earlier session and refills the combo so that it shows that session again.
    if (sessions.SelectSession(index)) {
        LoadSessionFields();
        return;
    }
    if (ConfirmBox(QStringLiteral("NoRoProtocolTitle"), Text(QStringLiteral("NoRoProtocolCreate")), HelpNoRoProtocol)) {
        sessions.AddRorschachProtocol();
        LoadSessionFields();
    } else {
        sessions.RestoreSession(previous);
        FillSessionsCombo();
    }
}

void TMainBaseForm::ScoringsComboBoxChange(int index)
{
    const TRecordingSystem system = RecordingSystem();
    // The scoring is looked up by the system's id and by the Id stored in the item at that index.
    Sessions().SelectScoring(ProtocolFile()->GetScoring(system.SystemId, FScoringsComboBox->itemData(index).toInt()));
    LoadScoringFields();
}

// Only one scoring of a session and version is original, and only one final: the one
// that held the type becomes a coscoring when the user agrees. A cancelled change
// shows the stored type again.
void TMainBaseForm::ScoringTypeComboBoxChange(int index)
{
    TSessionCommands sessions = Sessions();
    const TScoringTypeQuestion question = sessions.ScoringTypeQuestion(index);
    // Types that raise no question are stored directly, with the flag false; the flag is true only
    // after the user agreed.
    if (question == TScoringTypeQuestion::None) {
        sessions.StoreScoringType(index, false);
    } else {
        const QString message = question == TScoringTypeQuestion::Original ? QStringLiteral("ScoringChangeOriginal")
                                                                           : QStringLiteral("ScoringChangeFinal");
        if (ConfirmBox(QStringLiteral("ScoringChangeTypeTitle"), Text(message), 0))
            sessions.StoreScoringType(index, true);
    }
    LoadScoringFields();
}

// --- the session commands ---------------------------------------------------------------

void TMainBaseForm::DataNewSessionActionExecute()
{
    QString name;
    // The name starts empty; a cancel leaves the file unchanged.
    if (!InputTextBox(QStringLiteral("NewSessionTitle"), QStringLiteral("NewSession"), name, HelpNewSession))
        return;
    Sessions().NewSession(name);
    LoadSessionFields();
}

void TMainBaseForm::DataDeleteSessionActionExecute()
{
    TSessionCommands sessions = Sessions();
    // A session that the commands refuse to delete gets an error box and nothing more.
    if (!sessions.CanDeleteCurrentSession()) {
        ErrorBox(QStringLiteral("CannotDeleteTitle"), QStringLiteral("MultipleProtocolSessionDelete"), HelpCannotDelete);
        return;
    }
    const QString question = sessions.IsOnlySession() ? QStringLiteral("DeleteOnlySession")
                                                      : QStringLiteral("DeleteSession");
    if (!WarningBox(QStringLiteral("DeleteSessionTitle"), question, HelpDeleteSession))
        return;
    // A third box lists what the session holds; a cancel at any of the three boxes deletes
    // nothing.
    if (!MemoBox(QStringLiteral("SessionContentsTitle"), QStringLiteral("SessionContentsDelete"),
                 sessions.SessionContents(), HelpDeleteSession))
        return;
    sessions.DeleteCurrentSession();
    LoadSessionFields();
}

void TMainBaseForm::DataRenameSessionActionExecute()
{
    // The current name is the starting text.
    QString name = Sessions().SessionName();
    if (!InputTextBox(QStringLiteral("RenameSessionTitle"), QStringLiteral("RenameSession"), name))
        return;
    Sessions().RenameSession(name);
    // A rename refills only the combo, not the fields.
    FillSessionsCombo();
}

void TMainBaseForm::DataDefaultSessionActionExecute()
{
    Sessions().MakeDefaultSession();
    FillSessionsCombo();
}

// --- the scoring commands ---------------------------------------------------------------

void TMainBaseForm::DataNewScoringActionExecute()
{
    QString name;
    if (!InputTextBox(QStringLiteral("NewScoringTitle"), QStringLiteral("NewScoring"), name, HelpNewScoring))
        return;
    Sessions().NewScoring(name);
    LoadScoringFields();
}

void TMainBaseForm::DataCopyScoringActionExecute()
{
    // The %s %s format joins the translated CopyOf text and the current name with one space;
    // CurrentScoring must exist.
    QString name = Format(QStringLiteral("%s %s"), {Text(QStringLiteral("CopyOf")), CurrentScoring()->Name()});
    if (!InputTextBox(QStringLiteral("CopyScoringTitle"), QStringLiteral("CopyScoring"), name, HelpCopyScoring))
        return;
    Sessions().CopyScoring(name);
    LoadScoringFields();
}

void TMainBaseForm::DataDeleteScoringActionExecute()
{
    const QString question = Sessions().IsOnlyScoring() ? QStringLiteral("DeleteOnlyScoring")
                                                         : QStringLiteral("DeleteScoring");
    if (!WarningBox(QStringLiteral("DeleteScoringTitle"), question, HelpDeleteScoring))
        return;
    Sessions().DeleteCurrentScoring();
    // The scoring level is reloaded, so the combo and the fields move to whatever scoring is
    // current after the deletion.
    LoadScoringFields();
}

void TMainBaseForm::DataRenameScoringActionExecute()
{
    QString name = CurrentScoring()->Name();
    if (!InputTextBox(QStringLiteral("RenameScoringTitle"), QStringLiteral("RenameScoring"), name))
        return;
    Sessions().RenameScoring(name);
    FillScoringsCombo();
}

void TMainBaseForm::DataDefaultScoringActionExecute()
{
    Sessions().MakeDefaultScoring();
    FillScoringsCombo();
}

// The command acts on its checked state, which the loaded file sets.
void TMainBaseForm::DataHideActionExecute()
{
    // The action is checkable, so its checked state has already flipped when this runs.
    const bool hidden = FUi->DataHideAction->isChecked();
    if (hidden)
        Person()->SetData(DataKey::HideData, true);
    else if (Person()->HasData(DataKey::HideData))
        Person()->DeleteData(DataKey::HideData);
    ShowHiddenState(hidden);
    UpdateStatusBar();
}

// --- the post-Rorschach answers ---------------------------------------------------------

// The seven questions in the language shown.
QStringList TMainBaseForm::StandardPostRorschachQuestions() const
{
    // Each text is looked up in the language that Text uses.
    QStringList questions;
    for (int n = 1; n <= StandardPostRorschachQuestionCount; ++n)
        questions << Text(QStringLiteral("PostRoQuestion%1").arg(n));
    return questions;
}

void TMainBaseForm::FillPostRorschachQuestions()
{
    if (!ProtocolFile())
        return;
    // Cleared before either list is added, so the questions never pile up.
    PostRorschachFrame->ClearQuestions();
    const TPostRorschachCommands answers = PostRorschachAnswers();
    // Stored questions come first, with the translated Unknown text handed along; the early return
    // skips the frame reset.
    if (answers.HasAnswers()) {
        for (const QString &question : answers.Questions(Text(QStringLiteral("Unknown"))))
            PostRorschachFrame->AddQuestion(question);
        return;
    }
    // Without answers, the frame shows the standard questions and is reset.
    for (const QString &question : StandardPostRorschachQuestions())
        PostRorschachFrame->AddQuestion(question);
    PostRorschachFrame->ResetFrame();
}

void TMainBaseForm::LoadPostRorschach()
{
    const QScopedValueRollback<bool> filling(FFilling, true);
    // The checkbox is set under FFilling, so it matches the file without counting as a click.
    const bool administered = PostRorschachAnswers().HasAnswers();
    FUi->PostRorschachSelectControl->SetChecked(administered);
    FillPostRorschachQuestions();
    if (!administered)
        return;
    // Answers that exist but hold no question leave the frame reset and disabled.
    if (PostRorschachFrame->QuestionCount() == 0) {
        PostRorschachFrame->ResetFrame();
        PostRorschachFrame->setEnabled(false);
        return;
    }
    PostRorschachFrame->setEnabled(true);
    // Question numbers start at 1, as the range check in OnGetData expects.
    PostRorschachFrame->SetCurrentQuestion(1);
}

void TMainBaseForm::BindPostRorschach()
{
    FUi->PostRorschachSelectControl->SetControlType(ctCheck);
    FUi->PostRorschachSelectControl->OnClick = [this](QObject *) {
        Application().Guarded([this] { PostRorschachSelectControlClick(); });
    };
    // Outside 1 to AnswerCount, or with no file open, cards and text keep whatever the frame
    // passed in.
    PostRorschachFrame->OnGetData = [this](int &cards, QString &text) {
        const int question = PostRorschachFrame->CurrentQuestion();
        if (ProtocolFile() && question >= 1 && question <= PostRorschachAnswers().AnswerCount())
            PostRorschachAnswers().GetAnswer(question, cards, text);
    };
    // Edits of cards and text are written only when writing is allowed and answers exist; each
    // callback builds its own command object.
    PostRorschachFrame->OnCardsChange = [this](QObject *) {
        if (CanWrite() && PostRorschachAnswers().HasAnswers())
            PostRorschachAnswers().SetAnswerCards(PostRorschachFrame->CurrentQuestion(), PostRorschachFrame->Cards());
    };
    PostRorschachFrame->OnTextChange = [this](QObject *) {
        if (CanWrite() && PostRorschachAnswers().HasAnswers())
            PostRorschachAnswers().SetAnswerText(PostRorschachFrame->CurrentQuestion(), PostRorschachFrame->Text());
    };
}

// Checking the box starts the seven questions; unchecking it deletes the answers when
// the user agrees, and otherwise leaves them and the box checked.
void TMainBaseForm::PostRorschachSelectControlClick()
{
    if (!CanWrite())
        return;
    TPostRorschachCommands answers = PostRorschachAnswers();
    // Read after the click, so it is the new state.
    if (FUi->PostRorschachSelectControl->Checked()) {
        // Answers that already exist are kept, and nothing else happens.
        if (answers.HasAnswers())
            return;
        answers.AddAnswers(StandardPostRorschachQuestions());
        FillPostRorschachQuestions();
        PostRorschachFrame->Start();
        return;
    }
    if (!answers.HasAnswers())
        return;
    if (ConfirmBox(QStringLiteral("ConfirmTitle"), Text(QStringLiteral("DeletePostRorschach")),
                   FUi->DataShowProtocolAction->property("helpContext").toInt())) {
        answers.DeleteAnswers();
        FillPostRorschachQuestions();
        PostRorschachFrame->ResetFrame();
    } else {
        // The box is checked again so that it matches the answers that stay.
        FUi->PostRorschachSelectControl->SetChecked(true);
    }
}
