#include "workbench/mainwindow/MainBaseFormUnit.h"

#include "core/bin/BinUnit.h"
#include "platform/win/RecentItems.h"
#include "workbench/controls/DateTimePicker.h"
#include "workbench/controls/ToolbarOverflow.h"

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

// An entry of a toolbar: a button that runs its command, with a submenu of further
// commands when it has them ("-" is a separator, "MRUFileListItem" the place of the
// recent-files list, the name of a submenu of SubmenuEntries that submenu). A button
// without a command only opens its submenu.
struct TToolbarEntry
{
    const char *Item;
    const char *Command;
    std::vector<const char *> Submenu;
    bool Visible = true;
    // The desktop theme's picture that stands for the caption, where the theme has it.
    const char *Icon = nullptr;
};

// The submenus within submenus, by name; their titles come from the window's table.
const std::pair<const char *, std::vector<const char *>> SubmenuEntries[] = {
    {"SpecialResultsSubmenuItem",
     {"ResultsRespScoreAction", "ResultsStructureAction", "-", "ResultsOpenExternalAction"}},
};

const char *const Separator = "-";
const char *const RecentFilesPlace = "MRUFileListItem";
const char *const QuickResponsePlace = "QuickResponseItem";
const char *const QuickScoringPlace = "QuickScoringItem";

const TToolbarEntry MainToolbarEntries[] = {
    {"NewSubmenuItem", "FileNewAction", {"FileNewFromDefaultAction", "FileClearDefaultAction"}},
    {"FileOpenSubmenuItem",
     "DoOpenFileAction",
     {"FileDefaultAction", "FileRevertAction", "FileOpenLatestAction", Separator, RecentFilesPlace}},
    {"FileSaveSubmenuItem", "FileSaveAction", {"FileSaveAsAction", "FileExportAction", "FileVMXAction"}},
    {"PrintAllSubmenuItem",
     "PrintAction",
     {"PrintProtocolAction", "PrintResponsesAction", "PrintScoringAction", "PrintVariablesAction", Separator,
      "PrintSetupAction"}},
    {Separator, nullptr, {}},
    {"ShowProtocolItem", "DataShowProtocolAction", {}},
    {"ShowProtocolSubmenuItem", "DataShowProtocolAction", {"DataHideAction"}, false},
    {"ShowScoringItem", "DataShowScoringAction", {}},
    {"ShowResultsSubmenuItem",
     "DataShowResultsAction",
     {"ResultsProtocolAction", "ResultsResponsesAction", "ResultsScoringAction", "ResultsVariablesAction",
      "SpecialResultsSubmenuItem"}},
    {Separator, nullptr, {}},
    {"HelpContentsSubmenuItem",
     "HelpContentsAction",
     {"HelpTopicSearchAction", "HelpContextAction", "HelpMailAction", Separator, "HelpMorvikWebAction",
      "HelpLumeroWebAction", Separator, "HelpLicenceAction", "HelpAboutAction"}},
    {"ToolsSubmenuItem", nullptr, {"ToolsPrefsAction"}},
    {Separator, nullptr, {}},
    {"ExitItem", "ExitAction", {}},
};

// The session and the scoring commands, each before its combo box.
const TToolbarEntry SessionEntries[] = {
    {"SessionsSubmenuItem",
     nullptr,
     {"DataNewSessionAction", "DataDeleteSessionAction", "DataRenameSessionAction", "DataDefaultSessionAction"}},
};
const TToolbarEntry ScoringEntries[] = {
    {"ScoringsSubmenuItem",
     nullptr,
     {"DataNewScoringAction", "DataCopyScoringAction", "DataDeleteScoringAction", "DataRenameScoringAction",
      "DataDefaultScoringAction"}},
};

// The scoring page's second toolbar: the views, the response commands with the quick
// lists, the texts and notes.
const TToolbarEntry ResponseEntries[] = {
    {"ScoringsShowScoringItem", "ScoringScoringsAction", {}},
    {"ScoringsShowResponsesItem", "ScoringResponsesAction", {}},
    {"ScoringsShowNotesItem", "ScoringNotesAction", {}},
    {Separator, nullptr, {}},
    {"ScoringsNewSubmenuItem",
     "ScoringNewResponseAction",
     {"ScoringNewCommentAction", "ScoringNewAdditionalAction", "ScoringNewWithdrawnAction",
      "ScoringCopyResponseAction", Separator, QuickResponsePlace}},
    {"ScoringsTemplateSubmenuItem", nullptr, {QuickScoringPlace}},
    {"ScoringsDeleteItem", "ScoringDeleteAction", {}},
    {"ScoringsMoveUpSubmenuItem", "ScoringMoveResponseUpAction", {"ScoringMoveScoringUpAction", "ScoringJoinUpAction"}},
    {"ScoringsMoveDownSubmenuItem", "ScoringMoveResponseDownAction", {"ScoringMoveScoringDownAction"}},
    {"ScoringsFreeScoringItem", "ToggleFreeScoringAction", {}},
    {Separator, nullptr, {}},
    {"ScoringsRTItem", "RTAction", {}},
    {"ScoringsAdminTextItem", "AdminTextAction", {}},
    {"ScoringsBehaviorTextItem", "BehaviorTextAction", {}},
    {"ScoringsCardNoteItem", "CardNoteAction", {}},
    {"ScoringsResponseNoteItem", "ResponseNoteAction", {}},
};

// The standard edit commands, at the end of the page toolbars.
const TToolbarEntry EditEntries[] = {
    {"EditCutItem", "EditCutAction", {}, true, "edit-cut"},
    {"EditCopyItem", "EditCopyAction", {}, true, "edit-copy"},
    {"EditPasteItem", "EditPasteAction", {}, true, "edit-paste"},
    {"EditDeleteItem", "EditDeleteAction", {}, true, "edit-delete"},
    {"EditSelectAllItem", "EditSelectAllAction", {}, true, "edit-select-all"},
};

// The results page's toolbar: the report kinds, the special reports, saving and
// printing the shown report.
const TToolbarEntry ResultsToolbarEntries[] = {
    {"ResultsAllItem", "ResultsAllAction", {}},
    {"ResultsProtocolItem", "ResultsProtocolAction", {}},
    {"ResultsResponsesItem", "ResultsResponsesAction", {}},
    {"ResultsScoringItem", "ResultsScoringAction", {}},
    {"ResultsVariablesItem", "ResultsVariablesAction", {}},
    {"SpecialResultsItem", nullptr, {"ResultsRespScoreAction", "ResultsStructureAction", Separator,
                                     "ResultsOpenExternalAction"}},
    {Separator, nullptr, {}},
    {"ResultsSaveAsItem", "ResultsSaveAsAction", {}},
    {"ResultsPrintItem", "PrintAction", {}},
};

bool IsSeparator(const char *name)
{
    return qstrcmp(name, Separator) == 0;
}

} // namespace

QAction **TMainBaseForm::ListPlace(const char *name)
{
    if (qstrcmp(name, RecentFilesPlace) == 0)
        return &FMRUFileListItem;
    if (qstrcmp(name, QuickResponsePlace) == 0)
        return &FQuickResponseItem;
    if (qstrcmp(name, QuickScoringPlace) == 0)
        return &FQuickScoringItem;
    return nullptr;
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

    std::function<void(QMenu *, const std::vector<const char *> &)> addMenuEntries;
    addMenuEntries = [this, &addMenuEntries](QMenu *menu, const std::vector<const char *> &names) {
        for (const char *name : names) {
            const auto submenu = std::find_if(std::begin(SubmenuEntries), std::end(SubmenuEntries),
                                              [name](const auto &entry) { return qstrcmp(entry.first, name) == 0; });
            if (IsSeparator(name)) {
                menu->addSeparator();
            } else if (QAction **place = ListPlace(name)) {
                // The list's items follow this separator.
                *place = menu->addSeparator();
            } else if (submenu != std::end(SubmenuEntries)) {
                QMenu *inner = menu->addMenu(QString());
                inner->setObjectName(QLatin1String(name));
                addMenuEntries(inner, submenu->second);
            } else {
                menu->addAction(Action(QLatin1String(name)));
            }
        }
    };
    const auto addToolbarEntries = [this, &addMenuEntries](QToolBar *toolbar, const auto &entries) {
        for (const TToolbarEntry &entry : entries) {
            if (IsSeparator(entry.Item)) {
                toolbar->addSeparator();
                continue;
            }
            auto *button = new QToolButton(toolbar);
            button->setObjectName(QLatin1String(entry.Item));
            QAction *command = entry.Command ? Action(QLatin1String(entry.Command)) : nullptr;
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
        std::vector<const char *> names = entry.Submenu;
        if (entry.Command)
            names.push_back(entry.Command);
        for (const char *name : names)
            if (QAction *command = Action(QLatin1String(name)))
                responseCommands << command;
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
