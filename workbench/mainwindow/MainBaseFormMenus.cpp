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
};

const char *const Separator = "-";
const char *const RecentFilesPlace = "MRUFileListItem";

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

    for (const TToolbarEntry &entry : MainToolbarEntries) {
        if (IsSeparator(entry.Item)) {
            FUi->MainToolbar->addSeparator();
            continue;
        }
        auto *button = new QToolButton(FUi->MainToolbar);
        button->setObjectName(QLatin1String(entry.Item));
        button->setDefaultAction(Action(QLatin1String(entry.Command)));
        button->setAutoRaise(true);
        if (!entry.Submenu.empty()) {
            auto *menu = new QMenu(button);
            for (const char *name : entry.Submenu) {
                if (IsSeparator(name))
                    menu->addSeparator();
                else if (qstrcmp(name, RecentFilesPlace) == 0)
                    FMRUFileListItem = menu->addSeparator();
                else
                    menu->addAction(Action(QLatin1String(name)));
            }
            button->setMenu(menu);
            button->setPopupMode(QToolButton::MenuButtonPopup);
            if (FMRUFileListItem && FMRUFileListItem->parent() == menu)
                FFileOpenMenu = menu;
        }
        FUi->MainToolbar->addWidget(button)->setVisible(entry.Visible);
    }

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
