#include "workbench/mainwindow/MainBaseFormUnit.h"

#include "core/bin/BinUnit.h"
#include "platform/win/RecentItems.h"
#include "kit/controls/DateTimePicker.h"
#include "kit/controls/ToolbarOverflow.h"

#include "ui_MainBaseFormUnit.h"

#include <QActionGroup>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

using TUi = Ui::TMainBaseForm;
// A command of the window: the form's member that holds its action.
using TCommand = QAction *TUi::*;

// An entry of a submenu: a command, a separator, the place of a list whose items follow
// it, or a submenu within the submenu (its objectName gives its title from the window's
// table).
struct TMenuItem
{
    enum class TKind { Command, Separator, ListPlace, Submenu };
    TKind Kind;
    TCommand Command = nullptr;
    TMainBaseForm::TListPlace Place{};
    const char *Name = nullptr;
    std::vector<TMenuItem> Items;

    TMenuItem(TCommand command) : Kind(TKind::Command), Command(command) {}
    TMenuItem(TMainBaseForm::TListPlace place) : Kind(TKind::ListPlace), Place(place) {}
    TMenuItem(const char *name, std::vector<TMenuItem> items)
        : Kind(TKind::Submenu), Name(name), Items(std::move(items))
    {
    }
    static TMenuItem Separator() { return TMenuItem(TKind::Separator); }

private:
    explicit TMenuItem(TKind kind) : Kind(kind) {}
};

// An entry of a toolbar: a button that runs its command, with a submenu of further
// commands when it has them; a button without a command only opens its submenu. An
// entry without a name is a separator.
struct TToolbarEntry
{
    const char *Item = nullptr;
    TCommand Command = nullptr;
    std::vector<TMenuItem> Submenu;
    bool Visible = true;
    // The desktop theme's picture that stands for the caption, where the theme has it.
    const char *Icon = nullptr;
};

using enum TMainBaseForm::TListPlace;
const TMenuItem Separator = TMenuItem::Separator();
const TToolbarEntry ToolbarSeparator{};

const TMenuItem SpecialResultsSubmenu("SpecialResultsSubmenuItem",
                                      {&TUi::ResultsRespScoreAction, &TUi::ResultsStructureAction, Separator,
                                       &TUi::ResultsOpenExternalAction});

const TToolbarEntry MainToolbarEntries[] = {
    {"NewSubmenuItem", &TUi::FileNewAction, {&TUi::FileNewFromDefaultAction, &TUi::FileClearDefaultAction}},
    {"FileOpenSubmenuItem",
     &TUi::DoOpenFileAction,
     {&TUi::FileDefaultAction, &TUi::FileRevertAction, &TUi::FileOpenLatestAction, Separator, RecentFiles}},
    {"FileSaveSubmenuItem",
     &TUi::FileSaveAction,
     {&TUi::FileSaveAsAction, &TUi::FileExportAction, &TUi::FileVMXAction}},
    {"PrintAllSubmenuItem",
     &TUi::PrintAction,
     {&TUi::PrintProtocolAction, &TUi::PrintResponsesAction, &TUi::PrintScoringAction, &TUi::PrintVariablesAction,
      Separator, &TUi::PrintSetupAction}},
    ToolbarSeparator,
    {"ShowProtocolItem", &TUi::DataShowProtocolAction, {}},
    {"ShowProtocolSubmenuItem", &TUi::DataShowProtocolAction, {&TUi::DataHideAction}, false},
    {"ShowScoringItem", &TUi::DataShowScoringAction, {}},
    {"ShowResultsSubmenuItem",
     &TUi::DataShowResultsAction,
     {&TUi::ResultsProtocolAction, &TUi::ResultsResponsesAction, &TUi::ResultsScoringAction,
      &TUi::ResultsVariablesAction, SpecialResultsSubmenu}},
    ToolbarSeparator,
    {"HelpContentsSubmenuItem",
     &TUi::HelpContentsAction,
     {&TUi::HelpTopicSearchAction, &TUi::HelpContextAction, &TUi::HelpMailAction, Separator,
      &TUi::HelpMorvikWebAction, &TUi::HelpLumeroWebAction, Separator, &TUi::HelpLicenceAction,
      &TUi::HelpAboutAction}},
    {"ToolsSubmenuItem", nullptr, {&TUi::ToolsPrefsAction}},
    ToolbarSeparator,
    {"ExitItem", &TUi::ExitAction, {}},
};

// The session and the scoring commands, each before its combo box.
const TToolbarEntry SessionEntries[] = {
    {"SessionsSubmenuItem",
     nullptr,
     {&TUi::DataNewSessionAction, &TUi::DataDeleteSessionAction, &TUi::DataRenameSessionAction,
      &TUi::DataDefaultSessionAction}},
};
const TToolbarEntry ScoringEntries[] = {
    {"ScoringsSubmenuItem",
     nullptr,
     {&TUi::DataNewScoringAction, &TUi::DataCopyScoringAction, &TUi::DataDeleteScoringAction,
      &TUi::DataRenameScoringAction, &TUi::DataDefaultScoringAction}},
};

// The scoring page's second toolbar: the views, the response commands with the quick
// lists, the texts and notes.
const TToolbarEntry ResponseEntries[] = {
    {"ScoringsShowScoringItem", &TUi::ScoringScoringsAction, {}},
    {"ScoringsShowResponsesItem", &TUi::ScoringResponsesAction, {}},
    {"ScoringsShowNotesItem", &TUi::ScoringNotesAction, {}},
    ToolbarSeparator,
    {"ScoringsNewSubmenuItem",
     &TUi::ScoringNewResponseAction,
     {&TUi::ScoringNewCommentAction, &TUi::ScoringNewAdditionalAction, &TUi::ScoringNewWithdrawnAction,
      &TUi::ScoringCopyResponseAction, Separator, QuickResponses}},
    {"ScoringsTemplateSubmenuItem", nullptr, {QuickScorings}},
    {"ScoringsDeleteItem", &TUi::ScoringDeleteAction, {}},
    {"ScoringsMoveUpSubmenuItem",
     &TUi::ScoringMoveResponseUpAction,
     {&TUi::ScoringMoveScoringUpAction, &TUi::ScoringJoinUpAction}},
    {"ScoringsMoveDownSubmenuItem", &TUi::ScoringMoveResponseDownAction, {&TUi::ScoringMoveScoringDownAction}},
    {"ScoringsFreeScoringItem", &TUi::ToggleFreeScoringAction, {}},
    ToolbarSeparator,
    {"ScoringsRTItem", &TUi::RTAction, {}},
    {"ScoringsAdminTextItem", &TUi::AdminTextAction, {}},
    {"ScoringsBehaviorTextItem", &TUi::BehaviorTextAction, {}},
    {"ScoringsCardNoteItem", &TUi::CardNoteAction, {}},
    {"ScoringsResponseNoteItem", &TUi::ResponseNoteAction, {}},
};

// The standard edit commands, at the end of the page toolbars.
const TToolbarEntry EditEntries[] = {
    {"EditCutItem", &TUi::EditCutAction, {}, true, "edit-cut"},
    {"EditCopyItem", &TUi::EditCopyAction, {}, true, "edit-copy"},
    {"EditPasteItem", &TUi::EditPasteAction, {}, true, "edit-paste"},
    {"EditDeleteItem", &TUi::EditDeleteAction, {}, true, "edit-delete"},
    {"EditSelectAllItem", &TUi::EditSelectAllAction, {}, true, "edit-select-all"},
};

// The results page's toolbar: the report kinds, the special reports, saving and
// printing the shown report.
const TToolbarEntry ResultsToolbarEntries[] = {
    {"ResultsAllItem", &TUi::ResultsAllAction, {}},
    {"ResultsProtocolItem", &TUi::ResultsProtocolAction, {}},
    {"ResultsResponsesItem", &TUi::ResultsResponsesAction, {}},
    {"ResultsScoringItem", &TUi::ResultsScoringAction, {}},
    {"ResultsVariablesItem", &TUi::ResultsVariablesAction, {}},
    {"SpecialResultsItem", nullptr, SpecialResultsSubmenu.Items},
    ToolbarSeparator,
    {"ResultsSaveAsItem", &TUi::ResultsSaveAsAction, {}},
    {"ResultsPrintItem", &TUi::PrintAction, {}},
};

} // namespace

QAction *&TMainBaseForm::ListPlace(TListPlace place)
{
    switch (place) {
    case TListPlace::RecentFiles:
        return FMRUFileListItem;
    case TListPlace::QuickResponses:
        return FQuickResponseItem;
    case TListPlace::QuickScorings:
        break;
    }
    return FQuickScoringItem;
}

void TMainBaseForm::BuildToolbars()
{
    auto *pages = new QActionGroup(this);
    for (QAction *page : {FUi->DataShowProtocolAction, FUi->DataShowScoringAction, FUi->DataShowResultsAction})
        pages->addAction(page);
    auto *views = new QActionGroup(this);
    for (QAction *view : {FUi->ScoringScoringsAction, FUi->ScoringResponsesAction, FUi->ScoringNotesAction})
        views->addAction(view);

    auto *kinds = new QActionGroup(this);
    for (QAction *kind : {FUi->ResultsAllAction, FUi->ResultsProtocolAction, FUi->ResultsResponsesAction,
                          FUi->ResultsScoringAction, FUi->ResultsVariablesAction})
        kinds->addAction(kind);

    std::function<void(QMenu *, const std::vector<TMenuItem> &)> addMenuEntries;
    addMenuEntries = [this, &addMenuEntries](QMenu *menu, const std::vector<TMenuItem> &items) {
        for (const TMenuItem &item : items) {
            switch (item.Kind) {
            case TMenuItem::TKind::Command:
                menu->addAction(FUi.get()->*item.Command);
                break;
            case TMenuItem::TKind::Separator:
                menu->addSeparator();
                break;
            case TMenuItem::TKind::ListPlace:
                // The list's items follow this separator.
                ListPlace(item.Place) = menu->addSeparator();
                break;
            case TMenuItem::TKind::Submenu: {
                QMenu *inner = menu->addMenu(QString());
                inner->setObjectName(QLatin1String(item.Name));
                addMenuEntries(inner, item.Items);
                break;
            }
            }
        }
    };
    const auto addToolbarEntries = [this, &addMenuEntries](QToolBar *toolbar, const auto &entries) {
        for (const TToolbarEntry &entry : entries) {
            if (!entry.Item) {
                toolbar->addSeparator();
                continue;
            }
            auto *button = new QToolButton(toolbar);
            button->setObjectName(QLatin1String(entry.Item));
            QAction *command = entry.Command ? FUi.get()->*entry.Command : nullptr;
            if (command)
                button->setDefaultAction(command);
            button->setAutoRaise(true);
            if (entry.Icon && QIcon::hasThemeIcon(QLatin1String(entry.Icon))) {
                command->setIcon(QIcon::fromTheme(QLatin1String(entry.Icon)));
                button->setToolButtonStyle(Qt::ToolButtonIconOnly);
            }
            if (!entry.Submenu.empty()) {
                auto *menu = new QMenu(button);
                addMenuEntries(menu, entry.Submenu);
                button->setMenu(menu);
                button->setPopupMode(entry.Command ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
            }
            toolbar->addWidget(button)->setVisible(entry.Visible && (!command || command->isVisible()));
        }
    };
    addToolbarEntries(FUi->MainToolbar, MainToolbarEntries);
    FFileOpenMenu = qobject_cast<QMenu *>(FMRUFileListItem->parent());

    const auto addPageToolbar = [](QWidget *page, const QString &name, int position) {
        auto *toolbar = new QToolBar(page);
        toolbar->setObjectName(name);
        toolbar->setIconSize(QSize(16, 16));
        // The page keeps its height for what lies below.
        toolbar->layout()->setContentsMargins(0, 0, 0, 0);
        toolbar->layout()->setSpacing(0);
        static_cast<QVBoxLayout *>(page->layout())->insertWidget(position, toolbar);
        // What does not fit the window's width is offered by the toolbar's "»" button.
        ShowOverflowAsMenu(toolbar);
        return toolbar;
    };
    const auto addWidget = [](QToolBar *toolbar, auto *widget, const QString &name) {
        widget->setObjectName(name);
        toolbar->addWidget(widget);
        return widget;
    };

    QToolBar *protocolToolbar = addPageToolbar(FUi->ProtocolPanel, QStringLiteral("ProtocolToolbar"), 0);
    addToolbarEntries(protocolToolbar, SessionEntries);
    FSessionsComboBox = addWidget(protocolToolbar, new QComboBox, QStringLiteral("SessionsComboBox"));
    FSessionsComboBox->setMinimumWidth(180);
    protocolToolbar->addSeparator();
    addToolbarEntries(protocolToolbar, EditEntries);

    QToolBar *scoringToolbar = addPageToolbar(FUi->ScoringsPanel, QStringLiteral("ScoringsToolbar"), 0);
    addToolbarEntries(scoringToolbar, ScoringEntries);
    FScoringsComboBox = addWidget(scoringToolbar, new QComboBox, QStringLiteral("ScoringsComboBox"));
    FScoringsComboBox->setMinimumWidth(150);
    scoringToolbar->addSeparator();
    // A label names the field after it (the reports take the field's caption from it).
    const auto addLabel = [&](const QString &name) {
        QLabel *label = addWidget(scoringToolbar, new QLabel, name);
        label->setContentsMargins(4, 0, 4, 0);
        return label;
    };
    QLabel *scoredByLabel = addLabel(QStringLiteral("ScoredByLabel"));
    FScoredByEdit = addWidget(scoringToolbar, new QLineEdit, QStringLiteral("ScoredByEdit"));
    FScoredByEdit->setFixedWidth(110);
    scoredByLabel->setBuddy(FScoredByEdit);
    FScoringTypeComboBox = addWidget(scoringToolbar, new QComboBox, QStringLiteral("ScoringTypeComboBox"));
    QLabel *scoringDateLabel = addLabel(QStringLiteral("ScoringDateLabel"));
    FScoringDatePicker = addWidget(scoringToolbar, new TDateTimePicker, QStringLiteral("ScoringDatePicker"));
    FScoringDatePicker->setFixedWidth(125);
    scoringDateLabel->setBuddy(FScoringDatePicker);

    QToolBar *responsesToolbar = addPageToolbar(FUi->ScoringsPanel, QStringLiteral("ScoringsToolbar2"), 1);
    addToolbarEntries(responsesToolbar, ResponseEntries);
    responsesToolbar->addSeparator();
    addToolbarEntries(responsesToolbar, EditEntries);
    FQuickResponseMenu = qobject_cast<QMenu *>(FQuickResponseItem->parent());
    FQuickScoringMenu = qobject_cast<QMenu *>(FQuickScoringItem->parent());

    addToolbarEntries(addPageToolbar(FUi->ResultsPanel, QStringLiteral("ResultsToolbar"), 0), ResultsToolbarEntries);
    // Every command's shortcut holds wherever its button or menu entry is. The response
    // commands act on the card of the scoring page and hold only while it is shown:
    // elsewhere no response is made or deleted unseen, and the keys keep their meaning
    // in the fields (Shift+Ins pastes into a note).
    QList<QAction *> responseCommands;
    for (const TToolbarEntry &entry : ResponseEntries) {
        if (entry.Command)
            responseCommands << FUi.get()->*entry.Command;
        for (const TMenuItem &item : entry.Submenu)
            if (item.Kind == TMenuItem::TKind::Command)
                responseCommands << FUi.get()->*item.Command;
    }
    FUi->ScoringsPanel->addActions(responseCommands);
    QList<QAction *> windowCommands = findChildren<QAction *>();
    windowCommands.removeIf([&responseCommands](QAction *command) { return responseCommands.contains(command); });
    addActions(windowCommands);
}

// The entries of the recent-files list follow its place in the open submenu, numbered
// as the menu shows them ("&1 /path/file.zer").
void TMainBaseForm::RebuildRecentFilesMenu()
{
    const QList<QAction *> actions = FFileOpenMenu->actions();
    for (qsizetype i = actions.indexOf(FMRUFileListItem) + 1; i < actions.size(); ++i)
        delete actions.at(i);
    TRecentItems *list = Bin()->MRUFilesList();
    FMRUFileListItem->setVisible(!list->IsEmpty());
    for (int i = 0; i < list->Count(); ++i) {
        QAction *entry = FFileOpenMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(list->Items().at(i)));
        entry->setObjectName(list->Prefix + QString::number(i));
        connect(entry, &QAction::triggered, this, [list, i] { list->Click(i); });
    }
}
