#include "workbench/mainwindow/MainBaseFormUnit.h"

#include "core/bin/BinUnit.h"
#include "platform/win/RecentItems.h"

#include "ui_MainBaseFormUnit.h"

#include <QActionGroup>
#include <QComboBox>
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
};

// The submenus within submenus, by name; their titles come from the window's table.
const std::pair<const char *, std::vector<const char *>> SubmenuEntries[] = {
    {"SpecialResultsSubmenuItem",
     {"ResultsRespScoreAction", "ResultsStructureAction", "-", "ResultsOpenExternalAction"}},
};

const char *const Separator = "-";
const char *const RecentFilesPlace = "MRUFileListItem";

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

void TMainBaseForm::BuildToolbars()
{
    auto *pages = new QActionGroup(this);
    for (QAction *page : {FUi->DataShowProtocolAction, FUi->DataShowScoringAction, FUi->DataShowResultsAction})
        pages->addAction(page);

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
            } else if (qstrcmp(name, RecentFilesPlace) == 0) {
                FMRUFileListItem = menu->addSeparator();
                FFileOpenMenu = menu;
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
            if (entry.Command)
                button->setDefaultAction(Action(QLatin1String(entry.Command)));
            button->setAutoRaise(true);
            if (!entry.Submenu.empty()) {
                auto *menu = new QMenu(button);
                addMenuEntries(menu, entry.Submenu);
                button->setMenu(menu);
                button->setPopupMode(entry.Command ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
            }
            toolbar->addWidget(button)->setVisible(entry.Visible);
        }
    };
    addToolbarEntries(FUi->MainToolbar, MainToolbarEntries);

    const auto addPageToolbar = [](QWidget *page, const QString &name) {
        auto *toolbar = new QToolBar(page);
        toolbar->setObjectName(name);
        static_cast<QVBoxLayout *>(page->layout())->insertWidget(0, toolbar);
        return toolbar;
    };
    const auto addCombo = [](QToolBar *toolbar, const QString &name) {
        auto *combo = new QComboBox(toolbar);
        combo->setObjectName(name);
        combo->setMinimumWidth(180);
        toolbar->addWidget(combo);
        return combo;
    };
    FSessionsComboBox = addCombo(addPageToolbar(FUi->ProtocolPanel, QStringLiteral("ProtocolToolbar")),
                                 QStringLiteral("SessionsComboBox"));
    FScoringsComboBox = addCombo(addPageToolbar(FUi->ScoringsPanel, QStringLiteral("ScoringsToolbar")),
                                 QStringLiteral("ScoringsComboBox"));
    addToolbarEntries(addPageToolbar(FUi->ResultsPanel, QStringLiteral("ResultsToolbar")), ResultsToolbarEntries);
    // Every command's shortcut holds wherever its button or menu entry is.
    addActions(findChildren<QAction *>());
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
