/*
 * Wires the main window's response, scoring-order, card-view, text, reaction-time and quick-list
 * commands to the open protocol's responses and to the card frame. Most commands take the same
 * path: they leave a free or inquiry memo that is being edited, change the data through
 * Responses(), redraw the card with CardFrame->RefreshCard(), and then update the completeness
 * notice or apply the forced scores view. Most of them do nothing when there is no card frame. The
 * quick lists feed ApplyQuickEntry, and FQuickInsertsResponse, set when either submenu opens,
 * decides whether an entry first creates a new response.
 */
#include "workbench/mainwindow/MainBaseFormUnit.h"

#include "core/bin/BinUnit.h"
#include "platform/win/Application.h"
#include "platform/win/ModalDialogs.h"
#include "platform/win/RecentItems.h"
#include "workbench/maindialogs/ReactionTimeDlgUnit.h"
#include "workbench/maindialogs/ResponseTextDlgUnit.h"
#include "workbench/frames/RoCardFrameUnit.h"
#include "workbench/frames/RoScoringFrameUnit.h"
#include "kit/settings/ZERRegistry.h"

#include "ui_MainBaseFormUnit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

// The formats handed to InsertFormattedText for the administrator and behaviour texts from the
// dialog and for the question mark.
const QString AdministratorTextFormat = QStringLiteral("[-%s]");
const QString BehaviorTextFormat = QStringLiteral("(%s)");
const QString QuestionMarkText = QStringLiteral("?");
const QString QuestionMarkFormat = QStringLiteral("[%s]");
// The value of the ScoringView setting that names the scores view; ApplyScoringView maps 1 to
// cpsScoring in the same way.
constexpr int ScoresView = 1;

} // namespace

void TMainBaseForm::BindResponseActions()
{
    // Each pair is an action and its handler; BindHandlers connects them, so each command runs
    // inside Application().Guarded.
    const THandler handlers[] = {
        {FUi->ScoringNewResponseAction, [this] { InsertResponse(rtResponse); }},
        {FUi->ScoringNewCommentAction, [this] { InsertResponse(rtComment); }},
        {FUi->ScoringNewAdditionalAction, [this] { InsertResponse(rtAdditional); }},
        {FUi->ScoringNewWithdrawnAction, [this] { InsertResponse(rtWithdrawn); }},
        {FUi->ScoringCopyResponseAction, [this] { ScoringCopyResponseActionExecute(); }},
        {FUi->ScoringDeleteAction, [this] { ScoringDeleteActionExecute(); }},
        {FUi->ScoringMoveResponseUpAction, [this] { MoveResponse(true); }},
        {FUi->ScoringMoveResponseDownAction, [this] { MoveResponse(false); }},
        {FUi->ScoringMoveScoringUpAction, [this] { MoveScoring(true); }},
        {FUi->ScoringMoveScoringDownAction, [this] { MoveScoring(false); }},
        {FUi->ScoringResponsesAction, [this] { ShowCardPanel(cpsResponses); }},
        {FUi->ScoringScoringsAction, [this] { ShowCardPanel(cpsScoring); }},
        {FUi->ScoringNotesAction, [this] { ShowCardPanel(cpsNote); }},
        {FUi->CardNoteAction,
         [this] {
             // The notes view is checked and shown first; the note is added only when a card frame
             // exists.
             ShowCardPanel(cpsNote);
             if (CardFrame)
                 CardFrame->AddCardNote();
         }},
        {FUi->ResponseNoteAction,
         [this] {
             ShowCardPanel(cpsNote);
             if (CardFrame)
                 CardFrame->AddResponseNote();
         }},
        {FUi->RTAction, [this] { RTActionExecute(); }},
        {FUi->AdminTextAction, [this] { InsertResponseText(rtkAdministrator); }},
        {FUi->BehaviorTextAction, [this] { InsertResponseText(rtkBehavior); }},
        {FUi->QuestionMarkAction, [this] { QuestionMarkActionExecute(); }},
        {FUi->ToggleFreeScoringAction, [this] { ToggleFreeScoringActionExecute(); }},
    };
    // The response actions are bound here, and BindActions calls this after it binds the file,
    // data and help actions.
    BindHandlers(handlers);
    // Whichever submenu opened last decides what its entries do: the response menu sets
    // FQuickInsertsResponse, so ApplyQuickEntry inserts a new response before scoring it; the
    // scoring menu clears it, so the current response is scored.
    for (QMenu *menu : {FQuickResponseMenu, FQuickScoringMenu}) {
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { FQuickInsertsResponse = menu == FQuickResponseMenu; });
    }
}

// --- the card frame's answers that concern the window ----------------------------------

void TMainBaseForm::CardChanged(TCards card)
{
    // Without an open protocol file, no card change is recorded and nothing is saved.
    if (!ProtocolFile())
        return;
    // Responses learns the new card before the quick lists are rebuilt, and RebuildQuickLists
    // reads the card shown.
    Responses().CardChanged(card);
    RebuildQuickLists();
    if (CanWrite())
        SaveIfAutoSave();
}

void TMainBaseForm::UpdateResponseActions(const TResponseCommandStates &states)
{
    // The response flags are stored with the rest of the command state, and all actions are then
    // enabled or disabled anew.
    FCommandState.Responses = states;
    UpdateCommandStates();
}

// --- the response commands --------------------------------------------------------------

// Before another response becomes current, the memo being typed in is left, so that
// its text is finished and stored for its own response, as when the clinician leaves
// it. True when a memo was left.
bool TMainBaseForm::LeaveResponseEntry()
{
    QWidget *focused = QApplication::focusWidget();
    // Only the frame's free and inquiry memos count; focus anywhere else stays where it is.
    if (!CardFrame || !focused || (focused != CardFrame->FreeMemo() && focused != CardFrame->InquiryMemo()))
        return false;
    focused->clearFocus();
    return true;
}

// The new response takes the focus in the view shown; from the notes the frame goes to
// the view that the settings name, and its entry takes the focus.
void TMainBaseForm::InsertResponse(TResponseType responseType)
{
    if (!CardFrame)
        return;
    // This runs before the insert, so the text being typed is stored for the response that was
    // current until now.
    LeaveResponseEntry();
    Responses().InsertResponse(responseType);
    CardFrame->RefreshCard();
    UpdateCompleteness();
    switch (CardFrame->State()) {
    case cpsResponses:
        // The free memo is tried first; when it cannot take the focus, the inquiry memo is tried.
        if (!CardFrame->TryFocus(CardFrame->FreeMemo()))
            CardFrame->TryFocus(CardFrame->InquiryMemo());
        break;
    case cpsScoring:
        CardFrame->TryFocus(CardFrame->DataGrid());
        break;
    case cpsNote:
        // ForceScoringView on, or ScoringView equal to 1, gives the scores view; any other value,
        // or no settings at all, gives the responses view.
        const bool scores = Settings() && (Settings()->GetForceScoringView() || Settings()->GetScoringView() == ScoresView);
        ShowCardPanel(scores ? cpsScoring : cpsResponses);
        CardFrame->FocusEntry();
        break;
    }
}

void TMainBaseForm::ScoringCopyResponseActionExecute()
{
    // Copying needs a current response; without one, nothing changes.
    if (!CardFrame || !Responses().CurrentResponse())
        return;
    LeaveResponseEntry();
    Responses().CopyResponse();
    CardFrame->RefreshCard();
    // When the settings force the scores view, the frame switches to it after the change.
    ApplyForcedScoringView();
    UpdateCompleteness();
}

void TMainBaseForm::ScoringDeleteActionExecute()
{
    if (!CardFrame || !Responses().CurrentResponse())
        return;
    Responses().DeleteResponse();
    CardFrame->RefreshCard();
    ApplyForcedScoringView();
    UpdateCompleteness();
}

// A response moved across the card's edge takes the frame to its new card, where it
// stays the current response.
void TMainBaseForm::MoveResponse(bool up)
{
    if (!CardFrame || !Responses().CurrentResponse())
        return;
    LeaveResponseEntry();
    // The card is read before the move, so a response that crosses into another card can be
    // detected.
    const TCards before = Responses().CurrentCard();
    const TCards after = Responses().MoveResponse(up);
    // The position on the new card is read before the frame changes card and set again afterwards,
    // so the moved response stays current there.
    if (after != before) {
        const int position = Responses().GetCurrentResponse(after);
        CardFrame->SetCurrentCard(after);
        Responses().SetCurrentResponse(after, position);
    }
    CardFrame->RefreshCard();
    ApplyForcedScoringView();
}

void TMainBaseForm::MoveScoring(bool up)
{
    if (!CardFrame)
        return;
    LeaveResponseEntry();
    // No current response is checked here; Responses decides what moving a scoring does.
    Responses().MoveScoring(up);
    CardFrame->RefreshCard();
    ApplyForcedScoringView();
    UpdateCompleteness();
}

void TMainBaseForm::ShowCardPanel(TCardPanelState state)
{
    // The array is indexed by the state, so cpsResponses, cpsScoring and cpsNote must count 0, 1
    // and 2 in this order.
    QAction *const views[] = {FUi->ScoringResponsesAction, FUi->ScoringScoringsAction, FUi->ScoringNotesAction};
    views[state]->setChecked(true);
    if (CardFrame)
        CardFrame->SetState(state);
}

// --- texts, reaction times, free scoring ------------------------------------------------

// The text goes into the free or inquiry memo that had the focus when the command began,
// whether or not the window system has made the window active again after the dialog.
void TMainBaseForm::InsertResponseText(int kind)
{
    if (!CardFrame)
        return;
    // Both are taken before the modal dialog can move the focus. QPointer becomes null if a widget
    // is destroyed while the dialog runs.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    const QPointer<QPlainTextEdit> memo = CardFrame->FocusedTextMemo();
    TResponseTextDlg dialog(this);
    dialog.SetKind(TResponseTextKind(kind));
    const bool accepted = dialog.ExecuteInLanguage(MessageLanguage()) == mrOk;
    // The focus goes back to the widget that held it before the dialog.
    if (focused)
        focused->setFocus();
    // A cancelled dialog or empty text inserts nothing; any kind other than administrator uses the
    // behaviour format.
    if (accepted && !dialog.Text().isEmpty())
        CardFrame->InsertFormattedText(memo, dialog.Text(),
                                       kind == rtkAdministrator ? AdministratorTextFormat : BehaviorTextFormat);
}

void TMainBaseForm::QuestionMarkActionExecute()
{
    if (CardFrame)
        CardFrame->InsertFormattedText(QuestionMarkText, QuestionMarkFormat);
}

// The reaction-time categories of all cards at once; the card shown stays.
void TMainBaseForm::RTActionExecute()
{
    if (!CardFrame)
        return;
    // The card shown before the dialog, which restore brings back.
    const TCards card = CardFrame->CurrentCard();
    TReactionTimeDlg dialog(this);
    const TCardReactionTimes categories = Responses().ReactionTimes();
    // Cards are numbered 1 to CardCount and the categories are indexed by card number through
    // at(), so the array needs at least CardCount + 1 entries; entry 0 is not read.
    for (int number = 1; number <= CardCount; ++number)
        dialog.SetCategory(TCards(number), categories.at(number));
    // Sends the remembered card to Responses again and redraws the card; TCards::O stands for no
    // card, and then only the redraw runs.
    const auto restore = [this, card] {
        if (card != TCards::O)
            Responses().CardChanged(card);
        CardFrame->RefreshCard();
    };
    // Whether the dialog returns or throws, restore runs once; an exception is rethrown after it.
    try {
        if (dialog.ExecuteInLanguage(MessageLanguage()) == mrOk) {
            // Value-initialised, so every entry the loop does not fill, including entry 0, stays
            // zero.
            TCardReactionTimes chosen{};
            for (int number = 1; number <= CardCount; ++number)
                chosen.at(number) = dialog.Category(TCards(number));
            Responses().SetReactionTimes(chosen);
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void TMainBaseForm::ToggleFreeScoringActionExecute()
{
    if (!CardFrame || !CardFrame->GetScoringFrame())
        return;
    TCustomScoringFrame *scoring = CardFrame->GetScoringFrame();
    scoring->ShowFreeScoring(!scoring->FreeScoringShown());
}

bool TMainBaseForm::QuestionMarkKeyDown(QKeyEvent *event)
{
    // Only Ctrl with no other modifier counts: Ctrl+Shift is not taken, and neither is the keypad
    // plus, which also carries Qt::KeypadModifier.
    const bool ctrlOnly = event->modifiers() == Qt::ControlModifier;
    if (!ctrlOnly || (event->key() != Qt::Key_Equal && event->key() != Qt::Key_Plus))
        return false;
    // Triggering the action runs its guarded handler, and a disabled action does nothing.
    FUi->QuestionMarkAction->trigger();
    return true;
}

// --- the quick lists -----------------------------------------------------------------------

void TMainBaseForm::BindQuickLists()
{
    // There is one quick list per card, numbered 1 to CardCount; each click runs inside
    // Application().Guarded.
    for (int card = 1; card <= CardCount; ++card)
        Bin()->QuickList(card)->OnClick = [this](QObject *, const QString &entry) {
            Application().Guarded([this, entry] { ApplyQuickEntry(entry); });
        };
}

// Both submenus list the quick list of the card shown.
void TMainBaseForm::RebuildQuickLists()
{
    // Without a frame or a card there is no list, so both submenus are emptied below the
    // placeholder and the placeholder is hidden.
    const TCards card = CardFrame ? CardFrame->CurrentCard() : TCards::O;
    TRecentItems *list = Bin() && card != TCards::O ? Bin()->QuickList(int(card)) : nullptr;
    for (const auto &[menu, place] : {std::pair{FQuickResponseMenu, FQuickResponseItem},
                                      std::pair{FQuickScoringMenu, FQuickScoringItem}}) {
        const QList<QAction *> actions = menu->actions();
        // Every action after the placeholder is deleted; the placeholder and the actions before it
        // stay.
        for (qsizetype i = actions.indexOf(place) + 1; i < actions.size(); ++i)
            delete actions.at(i);
        // The placeholder shows only when the list has entries and the menu holds more than the
        // placeholder itself.
        place->setVisible(list && !list->IsEmpty() && menu->actions().size() > 1);
        for (int i = 0; list && i < list->Count(); ++i) {
            QAction *entry = menu->addAction(list->Items().at(i));
            // Each action keeps its list and index; Click(i) reaches the list's OnClick and so
            // ApplyQuickEntry. The menus are rebuilt when the card changes, so the index stays in
            // step with the list.
            connect(entry, &QAction::triggered, this, [list, i] { list->Click(i); });
        }
    }
}

void TMainBaseForm::ApplyQuickEntry(const QString &entry)
{
    if (!CardFrame)
        return;
    // An entry that yields no codes changes nothing.
    const std::optional<QString> codes = QuickEntryCodes(entry);
    if (!codes)
        return;
    if (FQuickInsertsResponse)
        InsertResponse(rtResponse);
    // Only a proper response is scored.
    const TResponse *response = Responses().CurrentResponse();
    TCustomScoringFrame *scoring = CardFrame->GetScoringFrame();
    // Comments, additional and withdrawn responses are not scored, and neither is anything when
    // there is no scoring frame.
    if (response && response->ResponseType() == rtResponse && scoring) {
        scoring->ParseScoring(*codes);
        // OnChange is raised here, when it is set, so that whatever follows the scoring frame
        // learns of the parsed codes.
        if (scoring->OnChange)
            scoring->OnChange(scoring);
    }
    CardFrame->RefreshCard();
    ApplyForcedScoringView();
}
