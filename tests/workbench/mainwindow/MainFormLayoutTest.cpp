#include "tests/workbench/mainwindow/MainFormRecordingSupport.h"

#include "tests/support/ElidedTexts.h"
#include "kit/controls/ToolbarOverflow.h"
#include "kit/controls/UpDown.h"
#include "kit/controls/XSpin.h"

#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace {

// Seven category lines as AddResponse takes them; the last two stay empty.
const QStringList Bat{"W", "F", "Md", "A", "P", "", ""};

// The window at its design size on a protocol whose texts are long ones of their kind:
// a full reference number and the notice of an incomplete card IV, in each language.
class MainFormLayout : public MainFormRecording
{
protected:
    void SetUp() override
    {
        MainFormRecording::SetUp();
        OpenFile([](TZERProgramFile &file) {
            for (TCards card : {TCards::I, TCards::II, TCards::III})
                AddResponse(file, card, rtResponse, Bat);
            // Card IV gets a response with no scoring item, which gives the status panel its
            // incomplete-card notice.
            AddResponse(file, TCards::IV, rtResponse);
        });
        Control<QLineEdit>("RefNoEdit")->setText("KH-2026-017");
    }

    // Runs the check on each page of the window in each language.
    void OnEachPage(const std::function<void(const QString &where)> &check)
    {
        for (const TLanguageType language : {ltEnglishUS, ltNorskBM}) {
            FBin->SetLanguageType(language);
            for (const char *page : {"DataShowProtocolAction", "DataShowScoringAction", "DataShowResultsAction"}) {
                Trigger(page);
                // Lets the switched page lay itself out before the check reads visibility and
                // geometry.
                QApplication::processEvents();
                check(QString("%1 in %2").arg(page, LanguageName(language)));
            }
        }
    }

    // The commands a menu reaches, opened as the user opens it, submenus included.
    static QList<QAction *> Reached(QMenu *menu)
    {
        // Menus that fill themselves on show get their actions first; without this such a menu
        // would list nothing and every entry behind it would count as unreachable.
        emit menu->aboutToShow();
        QList<QAction *> reached;
        for (QAction *action : menu->actions()) {
            reached << action;
            if (action->menu())
                reached << Reached(action->menu());
        }
        return reached;
    }

    // The commands of a toolbar entry: its button's own and those of its submenu.
    static QList<QAction *> Commands(QToolButton *button)
    {
        QList<QAction *> commands;
        if (button->defaultAction())
            commands << button->defaultAction();
        if (button->menu())
            commands << Reached(button->menu());
        return commands;
    }

    // The shown toolbars' entries that the user cannot reach: neither whole on the
    // toolbar nor through its overflow menu.
    static QStringList Unreachable(const QWidget &window)
    {
        QStringList unreachable;
        for (QToolBar *toolbar : window.findChildren<QToolBar *>()) {
            if (!toolbar->isVisible())
                continue;
            // The overflow menu counts only while its button shows; otherwise the list stays
            // empty, so every hidden entry is unreachable.
            const QList<QAction *> overflow = OverflowMenu(toolbar) && OverflowButton(toolbar)->isVisible()
                                                  ? Reached(OverflowMenu(toolbar))
                                                  : QList<QAction *>();
            for (QAction *action : toolbar->actions()) {
                QWidget *widget = toolbar->widgetForAction(action);
                if (action->isSeparator() || !action->isVisible() || !widget)
                    continue;
                // An entry is on the toolbar only when its widget is visible and its whole
                // geometry lies inside the toolbar's rectangle, so a half-cut button still has to
                // be in the overflow.
                if (widget->isVisible() && toolbar->rect().contains(widget->geometry()))
                    continue;
                auto *button = qobject_cast<QToolButton *>(widget);
                const QList<QAction *> commands = button ? Commands(button) : QList<QAction *>();
                // A hidden entry counts as reached only when it has commands and each one that
                // isn't a separator is in the overflow menu; a widget that is not a tool button
                // has none, so it never counts as reached.
                const bool reached =
                    !commands.isEmpty() && std::all_of(commands.begin(), commands.end(), [&](QAction *c) {
                        return c->isSeparator() || overflow.contains(c);
                    });
                if (!reached)
                    unreachable << toolbar->objectName() + "/" + widget->objectName();
            }
        }
        return unreachable;
    }
};

} // namespace

TEST_F(MainFormLayout, EveryCommandOfEveryToolbarIsOnItOrInItsOverflowInEachLanguage)
{
    int overflowing = 0;
    OnEachPage([&](const QString &where) {
        EXPECT_EQ(Unreachable(Form()), QStringList()) << qPrintable(where);
        for (QToolBar *toolbar : Form().findChildren<QToolBar *>())
            overflowing += toolbar->isVisible() && OverflowButton(toolbar)->isVisible();
    });
    RecordProperty("overflowing toolbars", overflowing);
}

TEST_F(MainFormLayout, TheOverflowOfTheResponseToolbarRunsItsCommands)
{
    Trigger("DataShowScoringAction");
    Trigger("ScoringResponsesAction");
    auto *toolbar = Control<QToolBar>("ScoringsToolbar2");
    Form().resize(300, Form().height());
    // A fixed width of 300 keeps the layout from widening the window again, so the response
    // toolbar has to overflow.
    Form().setFixedWidth(300);
    QApplication::processEvents();
    ASSERT_TRUE(OverflowButton(toolbar)->isVisible());
    ASSERT_NE(OverflowMenu(toolbar), nullptr);
    const QList<QAction *> reached = Reached(OverflowMenu(toolbar));
    for (const char *name : {"AdminTextAction", "BehaviorTextAction", "CardNoteAction", "ResponseNoteAction",
                             "EditCutAction", "EditSelectAllAction"})
        EXPECT_TRUE(reached.contains(Action(name))) << name;
    // The command is run from the overflow's own list, as the user would run it.
    reached.at(reached.indexOf(Action("CardNoteAction")))->trigger();
    EXPECT_EQ(Frame().State(), cpsNote);
    EXPECT_EQ(Frame().NoteMemo()->toPlainText(), "I: \n");
}

TEST_F(MainFormLayout, NoTextIsCutOnAnyPageInEachLanguage)
{
    EXPECT_EQ(Panel(1), "KH-2026-017");
    EXPECT_EQ(Panel(8), "Incomplete (IV)");
    OnEachPage(
        [&](const QString &where) { EXPECT_EQ(ZerTest::ElidedTexts(&Form()), QStringList()) << qPrintable(where); });
}

TEST_F(MainFormLayout, TheAgeAndDurationFieldsShowOnePairOfButtonsAndTakeTheLargeStepWithCtrl)
{
    Trigger("DataShowProtocolAction");
    for (const char *name : {"AgeSpin", "ProtocolDurationSpin"}) {
        auto *spin = Control<TXCustomSpin>(name);
        spin->SetChecked(true);
        // Each spin has several up-down children; exactly one may show, and it must lie inside the
        // field.
        int shown = 0;
        for (const TUpDown *upDown : spin->findChildren<TUpDown *>())
            shown += upDown->isVisible();
        EXPECT_EQ(shown, 1) << name;
        EXPECT_TRUE(spin->UpDown1()->isVisible()) << name;
        EXPECT_TRUE(spin->rect().contains(spin->UpDown1()->geometry())) << name;
    }
    auto *duration = Control<TXDurationSpin>("ProtocolDurationSpin");
    // Ctrl+Up takes the large step of one hour: 0:30 becomes 1:30.
    duration->SetTimeStr("0:30");
    QTest::keyClick(duration->Edit(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(duration->Text().trimmed(), "1:30");
}
