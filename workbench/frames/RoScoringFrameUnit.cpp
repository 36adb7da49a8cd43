/*
 * Runs the scoring frame that turns checked score controls into a scoring string and back. A
 * subclass registers its boxes and controls through AddCategory and AddScore, which put each
 * control into an ordered list and into a hash keyed by its caption that every lookup by name
 * uses. Loading goes SetScoringText, ParseScoring, the defaults, each token checked, the subclass
 * rules, then BuildScoring and ShowScoring; a click goes ScoreClick, click proc, rules,
 * BuildScoring, and raises OnChange only when the shown text changed. FUpdating, held through
 * TFlagScope, marks internal changes: while it is set ScoreClick returns at once and free-field
 * edits raise no OnChange.
 */
#include "workbench/frames/RoScoringFrameUnit.h"

#include "core/itemlists/ItemLists.h"
#include "core/support/ErrorRaising.h"
#include "platform/translator/Translator.h"
#include "workbench/frames/FrameSupport.h"

#include "ui_RoScoringFrameUnit.h"

#include <QLabel>
#include <QLineEdit>
#include <QSplitter>

namespace {

// Sets a flag for its lifetime and gives back the value it found.
class TFlagScope
{
public:
    // The old value is kept and put back on destruction, so nested scopes work: ParseScoring's
    // scope and the one inside ResetToDefaults both find or set true, and the flag falls back to
    // false only when the outer scope ends.
    explicit TFlagScope(bool &flag) : FFlag(flag), FWas(flag) { flag = true; }
    ~TFlagScope() { FFlag = FWas; }
    TFlagScope(const TFlagScope &) = delete;
    TFlagScope &operator=(const TFlagScope &) = delete;

private:
    bool &FFlag;
    bool FWas;
};

// Line breaks and runs of blanks as one blank, no blanks at the ends.
QString CollapseBlanks(const QString &text)
{
    // For example " A\n   B " becomes "A B".
    return text.simplified();
}

} // namespace

TCustomScoringFrame::TCustomScoringFrame(const QString &translationTable, QWidget *parent)
    : QFrame(parent), FUi(std::make_unique<Ui::TCustomScoringFrame>()), FTranslator(new TTranslator(this))
{
    FUi->setupUi(this);
    // The table must be loaded before AddScore or GetCategory look up their error texts through
    // it.
    FTranslator->LoadTable(translationTable);

    // The frame's type is 11 pixels high, the scoring panel's bold and 16 pixels high.
    SetFrameFont(*this);
    QFont panelFont = font();
    panelFont.setBold(true);
    panelFont.setPixelSize(16);
    FUi->ScoringPanel->setFont(panelFont);
    FUi->ScoringPanel->setAutoFillBackground(true);
    QFont freeFont = FUi->FreeScoringPanel->font();
    freeFont.setBold(true);
    FUi->FreeScoringPanel->setFont(freeFont);
    QPalette freePalette = FUi->FreeScoringEdit->palette();
    freePalette.setColor(QPalette::Text, QColor(0x80, 0, 0));
    FUi->FreeScoringEdit->setPalette(freePalette);
    connect(FUi->FreeScoringEdit, &QLineEdit::textChanged, this, &TCustomScoringFrame::FreeScoringEditChange);

    // Hides the free-scoring field at start; FEntryMode is still 0 here, so the edit is also
    // disabled.
    ShowFreeScoring(false);
    FUi->FreeScoringEdit->clear();
}

TCustomScoringFrame::~TCustomScoringFrame() = default;

QWidget *TCustomScoringFrame::CategoryPanel() const
{
    return FUi->CategoryPanel;
}

// --- building --------------------------------------------------------------------------

TCategoryBox *TCustomScoringFrame::AddCategory(TCategoryBox *box, const TCategoryDefinition &category,
                                               const TUpdateProc &updateScores)
{
    // A text slot is appended with each box, so index no in FCategoryTexts always belongs to
    // FCategories[no] in BuildScoring.
    FCategories.append(box);
    FCategoryTexts.append(QString());
    box->SetCategoryName(category.Name);
    box->SetUpdateScores(updateScores);
    box->SetNeeded(category.Needed);
    box->SetRightClickReset(category.RightClickReset);
    return box;
}

TScoreControl *TCustomScoringFrame::AddScore(const TScoreDefinition &score, TCategoryBox *box,
                                             const TClickProc &clickProc)
{
    // score.Index counts the box's controls from 0, so it must be below ScoreControlCount;
    // otherwise the translated ControlOutOfRange text is raised with the index.
    if (score.Index >= box->ScoreControlCount())
        RaiseErrorFmt(FTranslator->GetText(QStringLiteral("ControlOutOfRange")), {int(score.Index)},
                      QStringLiteral("AddScore"));
    TScoreControl *control = box->ScoreControl(score.Index);
    control->setObjectName(score.Symbol);
    FScoreList.append(control);
    // Keyed by caption, not by the symbol given as object name; a second control with the same
    // caption replaces the first in the hash while both stay in FScoreList.
    FScoresByName.insert(control->Caption(), control);
    // Counts only registered controls, which may be fewer than the controls the box holds.
    box->SetScoreCount(box->ScoreCount() + 1);
    control->SetDefaultState(score.DefaultState);
    control->SetClickProc(clickProc);
    // Each lambda captures its own control, so one member function serves every control.
    control->OnClick = [this, control](QObject *) { ScoreClick(control); };
    control->OnRightClick = [this, control] { RightClickScore(control); };
    return control;
}

// --- loading and reading ---------------------------------------------------------------------

void TCustomScoringFrame::SetScoringText(const QString &text)
{
    ParseScoring(CollapseBlanks(text));
}

void TCustomScoringFrame::ParseScoring(const QString &text)
{
    try {
        // Held across the whole load so that clicks and free-field edits that come while codes are
        // set do nothing.
        TFlagScope updating(FUpdating);
        ResetToDefaults();
        QString normalised = text;
        // Each separator becomes a blank first: with ",." the text "A,B. C" turns into "A B  C",
        // is collapsed to "A B C" and, after PrepareScoring, split into the tokens A, B and C.
        for (const QChar separator : GetSeparators())
            normalised.replace(separator, u' ');
        const QStringList tokens = PrepareScoring(CollapseBlanks(normalised)).split(u' ', Qt::SkipEmptyParts);
        for (const QString &token : tokens)
            CheckScore(token, true);
        // Only the rule run is covered, so EnableScore may disable loaded codes here without
        // unchecking them.
        TFlagScope showingStored(FShowingStored);
        UpdateEnabledScores();
    } catch (...) {
        // The flag scopes have already ended here, so the display is rebuilt from whatever state
        // was reached before the exception goes on.
        BuildAndShowScoring();
        throw;
    }
    // Shows the loaded scoring without raising OnChange.
    BuildAndShowScoring();
}

QString TCustomScoringFrame::GetScoringLines() const
{
    QString lines;
    // Two categories with texts "A" and "" give "A", a break, then a second break alone.
    for (const QString &line : FCategoryTexts)
        lines += line + ItemLineBreak;
    return lines;
}

QString TCustomScoringFrame::GetDisplayScoring() const
{
    return FUi->ScoringPanel->text();
}

void TCustomScoringFrame::BuildScoring(QString &text, bool &complete)
{
    complete = true;
    text.clear();
    for (int no = 0; no < FCategories.size(); ++no) {
        TCategoryBox *box = FCategories.at(no);
        QString category;
        // A box without an update proc yields an empty category text.
        if (box->UpdateScores())
            box->UpdateScores()(category);
        FCategoryTexts[no] = category;
        if (!category.isEmpty()) {
            if (!text.isEmpty())
                text += QStringLiteral("  ");
            text += category;
        }
        // Complete stays true only while every box marked Needed produced a text; one empty needed
        // box makes it false.
        complete = complete && (!box->Needed() || !category.isEmpty());
    }
    FEntryMode = 3;
}

void TCustomScoringFrame::ShowScoring(const QString &text, bool complete)
{
    FUi->ScoringPanel->setText(text);
    QPalette palette = FUi->ScoringPanel->palette();
    // the active group's colour: a frame on a page turned off would give the greyed one
    palette.setColor(QPalette::WindowText,
                     complete ? this->palette().color(QPalette::Active, QPalette::WindowText) : FIncompleteColor);
    FUi->ScoringPanel->setPalette(palette);
}

void TCustomScoringFrame::BuildAndShowScoring()
{
    QString text;
    bool complete = true;
    BuildScoring(text, complete);
    ShowScoring(text, complete);
}

// --- clicks -----------------------------------------------------------------------------------

void TCustomScoringFrame::ScoreClick(TScoreControl *control)
{
    // A click arriving while the frame changes its own controls is ignored.
    if (FUpdating)
        return;
    {
        TFlagScope updating(FUpdating);
        if (control->ClickProc())
            control->ClickProc()();
        UpdateEnabledScores();
    }
    QString text;
    bool complete = true;
    BuildScoring(text, complete);
    // FCategoryTexts is already refreshed here even when the shown text stays the same and no
    // OnChange follows.
    if (text == FUi->ScoringPanel->text())
        return;
    ShowScoring(text, complete);
    FEntryMode = 3;
    if (OnChange)
        OnChange(this);
}

void TCustomScoringFrame::RightClickScore(TScoreControl *control)
{
    TCategoryBox *box = control->CategoryBox();
    // With RightClickReset every control of the box is unchecked, the clicked one too, before it
    // is checked again; without it the others keep their state.
    if (box->RightClickReset())
        for (int i = 0; i < box->ScoreControlCount(); ++i)
            box->ScoreControl(i)->SetChecked(false);
    control->SetChecked(true);
    control->Click();
}

void TCustomScoringFrame::FreeScoringEditChange()
{
    // Clears made by SetMode or ResetToDefaults happen under FUpdating and raise nothing.
    if (!FUpdating && OnChange)
        OnChange(this);
}

// --- modes --------------------------------------------------------------------------------------

void TCustomScoringFrame::ResetToDefaults()
{
    try {
        TFlagScope updating(FUpdating);
        // Enabling a box enables its controls, so the boxes come first.
        for (TCategoryBox *box : std::as_const(FCategories))
            box->setEnabled(true);
        for (TScoreControl *control : std::as_const(FScoreList)) {
            // DefaultState 3 gives a control that starts checked and disabled; 0 gives unchecked
            // and enabled.
            control->SetChecked(control->DefaultState() & ScoreCheckedByDefault);
            control->setEnabled(!(control->DefaultState() & ScoreDisabledByDefault));
        }
        ResetScoringPanel();
        FUi->FreeScoringEdit->clear();
        SetFreeScoringField(true);
        FEntryMode = 2;
    } catch (...) {
        BuildAndShowScoring();
        throw;
    }
    BuildAndShowScoring();
}

void TCustomScoringFrame::ClearScoring()
{
    // Clears without BuildScoring, so FEntryMode keeps its value and the panel shows the empty
    // text in the normal colour.
    TFlagScope updating(FUpdating);
    for (TScoreControl *control : std::as_const(FScoreList))
        control->SetChecked(false);
    for (TCategoryBox *box : std::as_const(FCategories))
        box->setEnabled(false);
    for (QString &line : FCategoryTexts)
        line.clear();
    ResetScoringPanel();
    ShowScoring(QString(), true);
}

void TCustomScoringFrame::SetMode(int mode)
{
    // Mode 2 is handled by ResetToDefaults alone; the free field is left enabled there.
    if (mode == 2) {
        ResetToDefaults();
        return;
    }
    if (mode != 0 && mode != 1)
        return;
    // ClearScoring opens its own scope inside this one, so the flag stays set until SetMode ends.
    TFlagScope updating(FUpdating);
    ClearScoring();
    FUi->FreeScoringEdit->clear();
    // Only mode 1 leaves the free field editable.
    SetFreeScoringField(mode == 1);
    FEntryMode = quint8(mode);
}

void TCustomScoringFrame::SetCard(TCards card)
{
    // The card is stored first so that CardChanged already reads the new value through Card().
    FCard = card;
    CardChanged(card);
}

void TCustomScoringFrame::ShowFreeScoring(bool show)
{
    FFreeScoringShown = show;
    // A hidden field takes its splitter handle along, so the scoring panel has the width.
    const int width = FUi->TopPanel->width();
    FUi->FreeScoringPanel->setVisible(show);
    FUi->ScoringSplitter->refresh();
    if (show) {
        const int scoringWidth = int(width * 0.65);
        FUi->ScoringSplitter->setSizes(
            {scoringWidth, std::max(0, width - scoringWidth - FUi->ScoringSplitter->handleWidth())});
    }
    // Handle 1 lies between the scoring panel and the free-scoring panel, so it can be dragged
    // only while the field is shown.
    FUi->ScoringSplitter->handle(1)->setEnabled(show);
    // In mode 0 the field stays disabled even when shown.
    FUi->FreeScoringEdit->setEnabled(show && FEntryMode != 0);
}

void TCustomScoringFrame::SetFreeScoringText(const QString &text)
{
    FUi->FreeScoringEdit->setText(text);
}

void TCustomScoringFrame::SetFreeScoringField(bool enabled)
{
    FUi->FreeScoringEdit->setEnabled(enabled);
    QPalette palette = FUi->FreeScoringEdit->palette();
    // A disabled field takes the button colour as its background, an enabled one the normal base
    // colour.
    palette.setColor(QPalette::Base, this->palette().color(enabled ? QPalette::Base : QPalette::Button));
    FUi->FreeScoringEdit->setPalette(palette);
}

void TCustomScoringFrame::ResetScoringPanel()
{
    QPalette palette = FUi->ScoringPanel->palette();
    // The panel fills its background, set in the constructor, so this Window colour is what shows
    // behind the text.
    palette.setColor(QPalette::Window, this->palette().color(QPalette::Button));
    FUi->ScoringPanel->setPalette(palette);
}

// --- single scores ------------------------------------------------------------------------------

TScoreControl *TCustomScoringFrame::FindScore(const QString &name) const
{
    // QHash::value gives null for a missing caption, which becomes EScoreNotFound.
    TScoreControl *control = FScoresByName.value(name);
    if (!control)
        throw EScoreNotFound(name);
    return control;
}

TScoreControl *TCustomScoringFrame::ScoreOrNull(const QString &name) const
{
    // An empty name, or a frame without controls, gives null without calling ScoreNotFound.
    if (name.isEmpty() || FScoreList.isEmpty())
        return nullptr;
    try {
        return FindScore(name);
    } catch (const EScoreNotFound &) {
        // The hook is not const, so the const lookup casts const away to report the miss.
        const_cast<TCustomScoringFrame *>(this)->ScoreNotFound(name);
        return nullptr;
    }
}

bool TCustomScoringFrame::IsScoreChecked(const QString &name) const
{
    const TScoreControl *control = ScoreOrNull(name);
    return control && control->Checked();
}

bool TCustomScoringFrame::IsScoreEnabled(const QString &name) const
{
    const TScoreControl *control = ScoreOrNull(name);
    return control && control->isEnabled();
}

void TCustomScoringFrame::CheckScore(const QString &name, bool value)
{
    TScoreControl *control = ScoreOrNull(name);
    if (!control)
        return;
    try {
        control->SetChecked(value);
    } catch (const EScoringError &) {
        ScoringError(name);
    }
}

void TCustomScoringFrame::EnableScore(const QString &name, bool enabled)
{
    TScoreControl *control = ScoreOrNull(name);
    if (!control)
        return;
    control->setEnabled(enabled);
    // Outside a load, disabling a code also unchecks it, so a disabled code never counts in the
    // built scoring.
    if (!enabled && !FShowingStored)
        control->SetChecked(false);
}

QString TCustomScoringFrame::GetScoreText(const QString &name) const
{
    const TScoreControl *control = ScoreOrNull(name);
    return control && control->Checked() ? control->Caption() : QString();
}

TCategoryBox *TCustomScoringFrame::GetCategory(int no) const
{
    // Valid numbers run from 0 to CategoryCount() - 1; any other number raises the translated
    // CategoryNoInvalid text.
    if (no < 0 || no >= FCategories.size())
        RaiseErrorFmt(FTranslator->GetText(QStringLiteral("CategoryNoInvalid")), {no});
    return FCategories.at(no);
}

// --- what the subclass may change ------------------------------------------------------------

QString TCustomScoringFrame::GetSeparators() const
{
    return QStringLiteral(",.");
}

void TCustomScoringFrame::ScoreNotFound(const QString &) {}

void TCustomScoringFrame::ScoringError(const QString &) {}
