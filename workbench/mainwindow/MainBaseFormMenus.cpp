#include "workbench/mainwindow/MainBaseFormUnit.h"

#include "core/bin/BinUnit.h"
#include "platform/win/RecentItems.h"
#include "workbench/controls/DateTimePicker.h"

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

#include <functional>
#include <span>

namespace {

// An entry of a toolbar: a button that runs its command, with a submenu of further
// commands when it has them ("-" is a separator, "MRUFileListItem" the place of the
// recent-files list).
struct TToolbarEntry
{
    const char *Item;
    const char *Command;
    std::vector<const char *> Submenu;
    bool Visible = true;
    // The desktop theme's picture that stands for the caption, where the theme has it.
    const char *Icon = nullptr;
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
    {"FileSaveSubmenuItem", "FileSaveAction", {"FileSaveAsAction"}},
    {Separator, nullptr, {}},
    {"ShowProtocolItem", "DataShowProtocolAction", {}},
    {"ShowProtocolSubmenuItem", "DataShowProtocolAction", {"DataHideAction"}, false},
    {"ShowScoringItem", "DataShowScoringAction", {}},
    {"ShowResultsSubmenuItem", "DataShowResultsAction", {}},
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

bool IsSeparator(const char *name)
{
    return qstrcmp(name, Separator) == 0;
}

// Adds the entries to the toolbar in order. An entry without a command is a button
// that only opens its submenu; an entry named after a list's place puts a separator
// there, after which the list's items follow (`place` gives where to keep it).
void AddToolbarEntries(QToolBar *toolbar, std::span<const TToolbarEntry> entries,
                       const std::function<QAction *(const char *)> &action,
                       const std::function<QAction **(const char *)> &place)
{
    for (const TToolbarEntry &entry : entries) {
        if (IsSeparator(entry.Item)) {
            toolbar->addSeparator();
            continue;
        }
        auto *button = new QToolButton(toolbar);
        button->setObjectName(QLatin1String(entry.Item));
        if (entry.Command)
            button->setDefaultAction(action(entry.Command));
        button->setAutoRaise(true);
        if (entry.Icon && QIcon::hasThemeIcon(QLatin1String(entry.Icon))) {
            action(entry.Command)->setIcon(QIcon::fromTheme(QLatin1String(entry.Icon)));
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
        if (!entry.Submenu.empty()) {
            auto *menu = new QMenu(button);
            for (const char *name : entry.Submenu) {
                if (IsSeparator(name))
                    menu->addSeparator();
                else if (QAction **listPlace = place(name))
                    *listPlace = menu->addSeparator();
                else
                    menu->addAction(action(name));
            }
            button->setMenu(menu);
            button->setPopupMode(entry.Command ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
        }
        const bool visible = entry.Visible && (!entry.Command || action(entry.Command)->isVisible());
        toolbar->addWidget(button)->setVisible(visible);
    }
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

    const auto action = [this](const char *name) { return Action(QLatin1String(name)); };
    const auto place = [this](const char *name) { return ListPlace(name); };
    const auto addEntries = [&](QToolBar *toolbar, std::span<const TToolbarEntry> entries) {
        AddToolbarEntries(toolbar, entries, action, place);
    };
    addEntries(FUi->MainToolbar, MainToolbarEntries);
    FFileOpenMenu = qobject_cast<QMenu *>(FMRUFileListItem->parent());

    const auto addPageToolbar = [](QWidget *page, const QString &name, int position) {
        auto *toolbar = new QToolBar(page);
        toolbar->setObjectName(name);
        toolbar->setIconSize(QSize(16, 16));
        // The page keeps its height for the card frame below.
        toolbar->layout()->setContentsMargins(0, 0, 0, 0);
        toolbar->layout()->setSpacing(0);
        static_cast<QVBoxLayout *>(page->layout())->insertWidget(position, toolbar);
        return toolbar;
    };
    const auto addWidget = [](QToolBar *toolbar, QWidget *widget, const QString &name) {
        widget->setObjectName(name);
        toolbar->addWidget(widget);
        return widget;
    };

    QToolBar *protocolToolbar = addPageToolbar(FUi->ProtocolPanel, QStringLiteral("ProtocolToolbar"), 0);
    addEntries(protocolToolbar, SessionEntries);
    FSessionsComboBox = static_cast<QComboBox *>(addWidget(protocolToolbar, new QComboBox, QStringLiteral("SessionsComboBox")));
    FSessionsComboBox->setMinimumWidth(180);
    protocolToolbar->addSeparator();
    addEntries(protocolToolbar, EditEntries);

    QToolBar *scoringToolbar = addPageToolbar(FUi->ScoringsPanel, QStringLiteral("ScoringsToolbar"), 0);
    addEntries(scoringToolbar, ScoringEntries);
    FScoringsComboBox = static_cast<QComboBox *>(addWidget(scoringToolbar, new QComboBox, QStringLiteral("ScoringsComboBox")));
    FScoringsComboBox->setMinimumWidth(150);
    scoringToolbar->addSeparator();
    const auto addLabel = [&](const QString &name) {
        addWidget(scoringToolbar, new QLabel, name)->setContentsMargins(4, 0, 4, 0);
    };
    addLabel(QStringLiteral("ScoredByLabel"));
    FScoredByEdit = static_cast<QLineEdit *>(addWidget(scoringToolbar, new QLineEdit, QStringLiteral("ScoredByEdit")));
    FScoredByEdit->setFixedWidth(110);
    FScoringTypeComboBox = static_cast<QComboBox *>(addWidget(scoringToolbar, new QComboBox, QStringLiteral("ScoringTypeComboBox")));
    addLabel(QStringLiteral("ScoringDateLabel"));
    FScoringDatePicker = static_cast<TDateTimePicker *>(
        addWidget(scoringToolbar, new TDateTimePicker, QStringLiteral("ScoringDatePicker")));
    FScoringDatePicker->setFixedWidth(125);

    QToolBar *responsesToolbar = addPageToolbar(FUi->ScoringsPanel, QStringLiteral("ScoringsToolbar2"), 1);
    addEntries(responsesToolbar, ResponseEntries);
    responsesToolbar->addSeparator();
    addEntries(responsesToolbar, EditEntries);
    FQuickResponseMenu = qobject_cast<QMenu *>(FQuickResponseItem->parent());
    FQuickScoringMenu = qobject_cast<QMenu *>(FQuickScoringItem->parent());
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
