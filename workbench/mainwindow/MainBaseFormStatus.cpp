#include "workbench/mainwindow/MainBaseFormUnit.h"

#include "core/bin/BinUnit.h"
#include "core/rodefs/RoDefs.h"
#include "core/zerdefs/ZERProgramDefs.h"
#include "platform/rtl/Format.h"

#include "ui_MainBaseFormUnit.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QStatusBar>

#include <algorithm>

namespace {

// Label panels show a caption and no bevel; the value panels have fixed widths, except
// the session's, which takes what the others leave of the window's width (at most its
// own 190 pixels with the desktop's wider fonts).
constexpr int ValuePanelWidths[TMainBaseForm::StatusPanelCount] = {0, 70, 0, 0, 22, 35, 0, 150, 95, 50};
constexpr int SessionPanel = 3;
constexpr int SessionPanelWidth = 190;
constexpr bool IsLabelPanel[TMainBaseForm::StatusPanelCount] = {true, false, true, false, true,
                                                                false, true, false, false, false};
constexpr int IncompletePanel = 8;
constexpr int ScoringPanel = 7;
constexpr int ModifiedPanel = 9;
// Panels 7 and 8 share this width.
constexpr int ScoringAndIncompleteWidth = 245;

// The width that a framed panel needs to show the text whole: the text, the indent of
// a framed label, the frame and the panel's margins.
int FramedPanelWidth(const QLabel &panel, const QString &text)
{
    const QFontMetrics metrics = panel.fontMetrics();
    const QMargins margins = panel.contentsMargins();
    return metrics.boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), Qt::AlignLeft, text).width()
           + metrics.horizontalAdvance(u'x') + 2 * panel.frameWidth() + margins.left() + margins.right();
}

// A value panel keeps its width unless its text needs more.
void ShowInPanel(QLabel *panel, int index, const QString &text)
{
    panel->setText(text);
    panel->setFixedWidth(std::max(ValuePanelWidths[index], FramedPanelWidth(*panel, text)));
}

} // namespace

void TMainBaseForm::BuildStatusBar()
{
    for (int i = 0; i < StatusPanelCount; ++i) {
        auto *panel = new QLabel(FUi->MainStatusBar);
        panel->setObjectName(QStringLiteral("MainStatusBarPanel%1").arg(i));
        if (!IsLabelPanel[i])
            panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (ValuePanelWidths[i] > 0)
            panel->setFixedWidth(ValuePanelWidths[i]);
        FUi->MainStatusBar->addWidget(panel, i == SessionPanel ? 1 : 0);
        FStatusPanels.at(i) = panel;
    }
    StatusPanel(SessionPanel)->setMaximumWidth(SessionPanelWidth);
    if (QLayout *layout = FUi->MainStatusBar->layout())
        layout->setSpacing(2);
    QLabel *incomplete = StatusPanel(IncompletePanel);
    incomplete->setContentsMargins(4, 1, 0, 0);
    QPalette palette = incomplete->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    incomplete->setPalette(palette);
}

void TMainBaseForm::UpdateStatusBar()
{
    const QFontMetrics metrics(FUi->MainStatusBar->font());
    const auto fitLabel = [&](int index, const QString &code, int extra) {
        StatusPanel(index)->setText(Text(code));
        StatusPanel(index)->setFixedWidth(metrics.horizontalAdvance(Text(code)) + extra);
    };
    fitLabel(0, QStringLiteral("StatusRefNo"), 2);
    fitLabel(2, QStringLiteral("StatusSession"), 5);
    fitLabel(6, QStringLiteral("StatusScoring"), 5);
    StatusPanel(4)->setText(Text(QStringLiteral("StatusR")));

    const bool hidden = FUi->DataHideAction->isChecked();
    const QString hiddenText = Text(QStringLiteral("Hidden"));
    const QString refNo = FUi->RefNoEdit->text();
    ShowInPanel(StatusPanel(1), 1, hidden ? hiddenText : refNo.isEmpty() ? Text(QStringLiteral("None")) : refNo);
    StatusPanel(3)->setText(hidden ? hiddenText : FSessionsComboBox->currentText());
    StatusPanel(ScoringPanel)->setText(FScoringsComboBox->currentText());

    // A longer notice gets the room it is drawn in (the red text stands 4 pixels in).
    QLabel *incomplete = StatusPanel(IncompletePanel);
    const int incompleteWidth =
        std::max(ValuePanelWidths[IncompletePanel], FramedPanelWidth(*incomplete, incomplete->text()));
    incomplete->setFixedWidth(incompleteWidth);
    // The scoring's panel gives up room beyond its text where the window's width runs short.
    QLabel *scoring = StatusPanel(ScoringPanel);
    const int scoringWidth = ScoringAndIncompleteWidth - incompleteWidth;
    scoring->setMinimumWidth(std::min(scoringWidth, FramedPanelWidth(*scoring, scoring->text())));
    scoring->setMaximumWidth(scoringWidth);

    // The notice of a modified file gets the room its text needs in the language shown.
    QLabel *modified = StatusPanel(ModifiedPanel);
    modified->setFixedWidth(
        std::max(ValuePanelWidths[ModifiedPanel], FramedPanelWidth(*modified, Text(QStringLiteral("Modified")))));
}

// The card of the first proper response without a complete scoring of the current
// scoring; panel 5 shows R.
void TMainBaseForm::UpdateCompleteness()
{
    const TCards card = Responses().FirstIncompleteCard();
    StatusPanel(IncompletePanel)->setText(
        card == TCards::O ? QString()
                          : Format(QStringLiteral("%s (%s)"), {Text(QStringLiteral("Incomplete")), CardToStr(card)}));
    StatusPanel(5)->setText(QString::number(CurrentProtocol()->ProtocolR()));
    UpdateStatusBar();
}

void TMainBaseForm::ShowModifiedState()
{
    if (FLoading)
        return;
    const bool modified = ProtocolFile() && ProtocolFile()->Modified();
    StatusPanel(ModifiedPanel)->setText(modified ? Text(QStringLiteral("Modified")) : QString());
    FCommandState.Modified = modified;
    UpdateCommandStates();
}
