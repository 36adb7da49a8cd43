/*
 * Implements the card frame. It has a grid of the current card's responses (number, marker,
 * rotation and scoring-category columns), a panel with the free-phase and inquiry memos, and a
 * note memo. All of them are filled from a TRoCardFrameDataSource rather than held here. The
 * navigator's card changes run CardChange, which resets the select boxes, re-enables the frame and
 * calls RefreshCard. RefreshCard rebuilds the grid rows from the data source and makes a response
 * current through SetCurrentResponse. That method loads the response's kind, rotation and texts
 * under FUpdating, so handlers that report the user's edits stay silent while loading. FState
 * selects the responses, scoring or note view; GetScoringFrame as shown returns null, so each step
 * that checks it skips scoring.
 */
#include "workbench/frames/RoCardFrameUnit.h"

#include "core/itemlists/ItemLists.h"
#include "core/support/CustomTranslatorUnit.h"
#include "core/support/ErrorRaising.h"
#include "core/support/StrUtils.h"
#include "platform/rtl/Format.h"
#include "platform/translator/Translator.h"
#include "workbench/frames/CardNavigator.h"
#include "workbench/frames/FrameGlyphs.h"
#include "workbench/frames/FrameSupport.h"
#include "workbench/frames/RoScoringFrameUnit.h"

#include "ui_RoCardFrameUnit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QToolTip>

#include <algorithm>

namespace {

// The grid's width in the frame's design size: the base of the share columns.
constexpr int DesignGridWidth = 631;
// The first category column: number, marker and rotation come before it.
constexpr int FirstCategoryCol = 3;

// The desktop's colours under the names the frame's rules use.
QColor SystemColor(QPalette::ColorRole role, QPalette::ColorGroup group = QPalette::Active)
{
    // Colours come from the application's palette, so they follow the desktop theme rather than a
    // widget's own palette.
    return QApplication::palette().color(group, role);
}
// The frame's names map to palette roles: window is Base (the editors' background), button face is
// Window, and inactive caption is the disabled text colour.
QColor WindowColor() { return SystemColor(QPalette::Base); }
QColor BtnFaceColor() { return SystemColor(QPalette::Window); }
QColor WindowTextColor() { return SystemColor(QPalette::Text); }
QColor InactiveCaptionColor() { return SystemColor(QPalette::Text, QPalette::Disabled); }
QColor HighlightTextColor() { return SystemColor(QPalette::HighlightedText); }

// Both roles are set so that editors (Text) and labels (WindowText) inside the widget take the
// colour.
void SetTextColor(QWidget *widget, const QColor &color)
{
    QPalette colors = widget->palette();
    colors.setColor(QPalette::Text, color);
    colors.setColor(QPalette::WindowText, color);
    widget->setPalette(colors);
}

// The language in which sentences of the response texts are written.
TLanguageType RorschachLanguage()
{
    const TCustomTranslator *translator = SharedTranslator(TTextLevel::Rorschach);
    // Gives ltNone when no translator is shared for the Rorschach level.
    return translator ? translator->LanguageType() : ltNone;
}

// The kind whose marker a cell of the marker column shows, rtNone for any other text.
TResponseType MarkedType(const QString &text)
{
    // The cell text must equal one of the three markers exactly; any other text, such as a proper
    // response's marker, gives rtNone.
    for (TResponseType type : {rtComment, rtAdditional, rtWithdrawn})
        if (text == ResponseTypeMarkers[type])
            return type;
    return rtNone;
}

// The last character before the position that is not a blank, tab or line break; a
// null character when there is none.
QChar LastVisibleBefore(const QString &text, int position)
{
    for (int i = position - 1; i >= 0; --i)
        if (text[i] != u' ' && text[i] != u'\t' && text[i] != u'\r' && text[i] != u'\n')
            return text[i];
    return QChar();
}

// Where the position of the text comes to lie once its blanks are collapsed: behind
// what comes before it, a blank before the next word kept.
int CollapsedPosition(const QString &text, int position)
{
    // Appending 'x' keeps the blanks just before the position inside the text, so they collapse
    // instead of being dropped; the -1 removes the 'x' again. For example, "a   b" at 4 (before
    // the b): "a   x" collapses to "a x", size 3, giving 2, the b's place in "a b".
    return int(TStrUtils::CollapseChar(text.left(position) + u'x', u' ').size()) - 1;
}

} // namespace

TRoCardFrame::TRoCardFrame(QWidget *parent)
    : QFrame(parent), FUi(std::make_unique<Ui::TRoCardFrame>()), FTranslator(new TTranslator(this))
{
    FUi->setupUi(this);
    SetFrameFont(*this);
    FTranslator->LoadTable(FramesTranslationTable(QStringLiteral("RoCardFrame")));
    FTranslator->SetLanguage(QStringLiteral("English (US)"));

    // The navigator raises OnCardChange on every write, so setting the same card again still
    // reloads the frame through CardChange.
    CardNavigator()->SetFontSize(28);
    CardNavigator()->OnCardChange = [this](QObject *) { CardChange(); };
    FUi->ResponseTypeSelectBox->SelectControl(0)->SetImageType(itHookGreen);
    FUi->ReactionTimeSelectBox->OnClick = [this](QObject *) { ReactionTimeClick(); };
    FUi->ResponseTypeSelectBox->OnClick = [this](QObject *) { ResponseTypeClick(); };
    FUi->RotationSelectBox->OnClick = [this](QObject *) { RotationClick(); };
    connect(FUi->RotateAction, &QAction::triggered, this, &TRoCardFrame::RotateActionExecute);

    // The grid starts with only its three fixed columns; each category column is added through
    // AddColumn.
    TStringGrid *grid = DataGrid();
    grid->SetDefaultRowHeight(20);
    grid->SetColCount(FirstCategoryCol);
    grid->OnDrawCell = [this](QPainter &painter, int col, int row, const QRect &rect, const TGridDrawState &state) {
        DrawCell(painter, col, row, rect, state);
    };
    grid->OnClick = [this](QObject *) { GridClick(); };
    // The fixed columns are 20, 20 and 22 pixels wide, 62 in all: the grid's whole width outside
    // the scoring view when it does not scroll.
    grid->SetColWidth(0, 20);
    grid->SetColWidth(1, 20);
    grid->SetColWidth(2, 22);
    // Each fixed column gets an 'F' spec with its pixel width and is not needed, so it is never
    // marked incomplete. The marker column's spec has no name, so its "R" title is never
    // translated.
    AddSpec(u'F', grid->ColWidth(0), false, QStringLiteral("Num"));
    grid->SetCell(0, 0, Translate(TTextLevel::Rorschach, QStringLiteral("Num")));
    AddSpec(u'F', grid->ColWidth(1), false, QString());
    grid->SetCell(1, 0, QStringLiteral("R"));
    AddSpec(u'F', grid->ColWidth(2), false, QStringLiteral("Rot"));
    grid->SetCell(2, 0, Translate(TTextLevel::Rorschach, QStringLiteral("Rot")));

    for (QPlainTextEdit *memo : {FreeMemo(), InquiryMemo()})
        connect(memo, &QPlainTextEdit::textChanged, this, &TRoCardFrame::ResponseMemoChange);
    // Every note edit is reported with the whole note, unless the frame is loading or being
    // destroyed.
    connect(NoteMemo(), &QPlainTextEdit::textChanged, this, [this] {
        if (!FUpdating && !FDestroying && FDataSource)
            FDataSource->OnNoteChanged(MemoText(NoteMemo()));
    });
    // The filter tracks focus on the response memos, resizes of the grid and response panels, and
    // tooltips of the splitter.
    for (QObject *watched : std::initializer_list<QObject *>{FreeMemo(), InquiryMemo(), FUi->GridPanel,
                                                             FUi->ResponsePanel, FUi->ResponseSplitter})
        watched->installEventFilter(this);

    // The note is shown, without the effects of switching to it.
    ShowPanel(FUi->NotePanel);
    // Outside the scoring view the grid keeps only its fixed columns' width.
    AdjustGridWidth();
    DisableResponseEntry();
}

TRoCardFrame::~TRoCardFrame()
{
    // The flag is set first, so handlers fired while child widgets are torn down (text changes,
    // focus losses, card changes) return early. Clearing the source stops any further reports.
    FDestroying = true;
    FDataSource = nullptr;
}

TCardNavigator *TRoCardFrame::CardNavigator() const
{
    return FUi->CardNavigator;
}

TStringGrid *TRoCardFrame::DataGrid() const
{
    return FUi->DataGrid;
}

QPlainTextEdit *TRoCardFrame::FreeMemo() const
{
    return FUi->FreeMemo;
}

QPlainTextEdit *TRoCardFrame::InquiryMemo() const
{
    return FUi->InquiryMemo;
}

QPlainTextEdit *TRoCardFrame::NoteMemo() const
{
    return FUi->NoteMemo;
}

TCustomScoringFrame *TRoCardFrame::GetScoringFrame() const
{
    return nullptr;
}

TCards TRoCardFrame::CurrentCard() const
{
    return CardNavigator()->Card();
}

// The change reaches this frame through the navigator's OnCardChange, that is, through CardChange.
void TRoCardFrame::SetCurrentCard(TCards card)
{
    CardNavigator()->SetCard(card);
}

void TRoCardFrame::NextCard()
{
    CardNavigator()->NextCard();
}

void TRoCardFrame::PriorCard()
{
    CardNavigator()->PriorCard();
}

// --- columns -----------------------------------------------------------------------------

void TRoCardFrame::AddSpec(QChar kind, int value, bool needed, const QString &name)
{
    // Spec kinds: 'F' is a fixed width in pixels, 'P' a percentage of the grid's width, and any
    // other kind takes what is left.
    FColumnSpecs.append({kind, value, needed, name});
}

void TRoCardFrame::AddColumn(const TCategoryDefinition &def, QChar kind)
{
    // The new column's index is the number of specs so far. Its width is read from the grid before
    // the spec is made, so the grid must already have that column.
    const int col = int(FColumnSpecs.size());
    const int width = DataGrid()->ColWidth(col);
    // A 'P' spec stores its share of the design width. For example, a 63-pixel column gives 63 *
    // 100 / 631 = 9 (integer division). Other kinds store 0.
    const int value = kind == u'F' ? width : kind == u'P' ? width * 100 / DesignGridWidth : 0;
    AddSpec(kind, value, def.Needed, def.ShortName);
    DataGrid()->SetCell(col, 0, Translate(TTextLevel::Rorschach, def.ShortName));
}

void TRoCardFrame::AddScoringFrame(TCustomScoringFrame *scoringFrame)
{
    FUi->GridLayout->insertWidget(1, scoringFrame, 0, Qt::AlignLeft | Qt::AlignTop);
}

void TRoCardFrame::TranslateColumnTitles()
{
    // Unnamed columns, such as the marker column, keep their titles.
    for (int col = 0; col < FColumnSpecs.size(); ++col)
        if (!FColumnSpecs[col].Name.isEmpty())
            DataGrid()->SetCell(col, 0, Translate(TTextLevel::Rorschach, FColumnSpecs[col].Name));
}

// The category columns share the width that the grid has in the scoring view.
void TRoCardFrame::SizeColumns()
{
    TStringGrid *grid = DataGrid();
    // With more data rows than fit, the vertical scroll bar's width is taken off, as are 3 pixels
    // for the panel's right margin set in the scoring view.
    const bool scrolling = grid->RowCount() - TStringGrid::FixedRows > grid->VisibleRowCount();
    const int gridWidth = FUi->GridPanel->width() - 3 - (scrolling ? TStringGrid::ScrollBarWidth : 0);
    int sum = 0;
    for (int col = 0; col < FColumnSpecs.size() && col < grid->ColCount(); ++col) {
        const TColumnSpec &spec = FColumnSpecs[col];
        // For example, with gridWidth 600: a 'P' spec of 9 gives int(0.09 * 600) = 54. After 20,
        // 20, 22 and 54 (sum 116), a remainder column gets 600 - 116 + 1 = 485.
        const int width = spec.Kind == u'F'   ? spec.Value
                          : spec.Kind == u'P' ? int(spec.Value / 100.0 * gridWidth)
                                              : gridWidth - sum + 1;
        grid->SetColWidth(col, width);
        sum += width;
    }
}

void TRoCardFrame::AdjustGridWidth()
{
    TStringGrid *grid = DataGrid();
    int width = 0;
    for (int col = 0; col < FirstCategoryCol; ++col)
        width += grid->ColWidth(col);
    // The scroll bar's width is added back so the three fixed columns stay fully visible beside
    // it.
    if (grid->RowCount() - TStringGrid::FixedRows > grid->VisibleRowCount())
        width += TStringGrid::ScrollBarWidth;
    grid->setFixedWidth(width);
    FUi->GridPanelLayout->setContentsMargins(0, 0, 2, 0);
    FUi->CoverPanel->show();
    // Activating the layout applies the new width and margins at once.
    FUi->GridPanelLayout->activate();
}

void TRoCardFrame::PlaceSplitter()
{
    const int width = FUi->ResponsePanel->width();
    // The free-phase memo gets 45 % plus one pixel. For example, 400 pixels give 181 for it and
    // 219 for the inquiry memo.
    const int freeWidth = int(width * 0.45) + 1;
    FUi->ResponseSplitter->setSizes({freeWidth, std::max(0, width - freeWidth)});
}

// --- state -------------------------------------------------------------------------------

void TRoCardFrame::ShowPanel(QWidget *panel)
{
    // Only visibility changes here, with no enabling or focus, which is why the constructor can
    // use it before any card is shown.
    FUi->ResponsePanel->setVisible(panel == FUi->ResponsePanel);
    FUi->NotePanel->setVisible(panel == FUi->NotePanel);
}

void TRoCardFrame::SetState(TCardPanelState value)
{
    FState = value;
    switch (value) {
    case cpsResponses:
        FUi->CoverPanel->setEnabled(true);
        FUi->NotePanel->setEnabled(false);
        FUi->ResponsePanel->setEnabled(true);
        // On a card without responses the memos keep the disabled state DisableResponseEntry gave
        // them.
        if (ResponseCount() > 0) {
            // The free text of an additional response stays closed.
            FreeMemo()->setEnabled(FUi->ResponseTypeSelectBox->ItemIndex() != rtAdditional - 1);
            InquiryMemo()->setEnabled(true);
        }
        ShowPanel(FUi->ResponsePanel);
        AdjustGridWidth();
        FocusResponseMemo();
        break;
    case cpsScoring:
        // The scoring view disables every entry panel and hides the cover. It lifts the fixed
        // width so the grid fills its panel and SizeColumns can share that width.
        for (QWidget *widget : std::initializer_list<QWidget *>{FUi->NotePanel, FUi->ResponsePanel, FreeMemo(),
                                                                 InquiryMemo(), FUi->CoverPanel})
            widget->setEnabled(false);
        FUi->CoverPanel->hide();
        DataGrid()->setMinimumWidth(0);
        DataGrid()->setMaximumWidth(QWIDGETSIZE_MAX);
        // This 3-pixel margin is the one SizeColumns takes off the panel's width.
        FUi->GridPanelLayout->setContentsMargins(0, 0, 3, 0);
        FUi->GridPanelLayout->activate();
        break;
    case cpsNote:
        FUi->CoverPanel->setEnabled(true);
        FUi->ResponsePanel->setEnabled(false);
        FreeMemo()->setEnabled(false);
        InquiryMemo()->setEnabled(false);
        FUi->NotePanel->setEnabled(true);
        ShowPanel(FUi->NotePanel);
        AdjustGridWidth();
        TryFocus(NoteMemo());
        break;
    }
}

int TRoCardFrame::CurrentResponseNo() const
{
    // The result is 1-based: 0 on a Versagen card, without a data source, or when the source
    // reports -1 (no current response).
    if (IsVersagen() || !FDataSource)
        return 0;
    return FDataSource->OnGetCurrentResponse(CurrentCard()) + 1;
}

int TRoCardFrame::ResponseCount() const
{
    // RefreshCard keeps at least two rows, so a card without responses shows one empty row, which
    // counts as Versagen and gives 0.
    return IsVersagen() ? 0 : DataGrid()->RowCount() - 1;
}

bool TRoCardFrame::IsVersagen() const
{
    // A Versagen card has exactly one data row with an empty number cell. FillRow always writes a
    // number into column 0, so a card with one response never matches.
    return DataGrid()->RowCount() == 2 && DataGrid()->Cell(0, 1).isEmpty();
}

TResponseKind TRoCardFrame::ReadResponseKind(int responseNo) const
{
    // responseNo is 1-based here and is passed 0-based to the data source; without a source the
    // kind is default-constructed.
    return FDataSource ? FDataSource->OnGetResponseType(CurrentCard(), responseNo - 1) : TResponseKind();
}

// Rows without a response of the card (the empty row of a Versagen card) have no kind.
TResponseType TRoCardFrame::ResponseTypeOf(int row) const
{
    if (row < 1 || row > ResponseCount())
        return rtNone;
    return ReadResponseKind(row).Type;
}

bool TRoCardFrame::IsCellComplete(int col, int row) const
{
    // A cell is complete when it lies past the specs, is not needed, or holds something besides
    // blanks.
    return col >= FColumnSpecs.size() || !FColumnSpecs[col].Needed ||
           !TStrUtils::CollapseChar(DataGrid()->Cell(col, row), u' ').isEmpty();
}

QString TRoCardFrame::CurrentScoringText() const
{
    const TStringGrid *grid = DataGrid();
    QString text;
    // Each category cell of the current row becomes one line, with its blanks removed and
    // ItemLineBreak ending it: the form reported to OnResponseScoringChanged.
    for (int col = FirstCategoryCol; col < grid->ColCount(); ++col)
        text += TStrUtils::RemoveChar(grid->Cell(col, grid->Row()), u' ') + ItemLineBreak;
    return text;
}

QString TRoCardFrame::ScoringTextFor(const QString &stored, TResponseType type) const
{
    // A stored scoring wins. Without one and without a scoring frame the cells stay empty;
    // otherwise proper responses get the default scoring and other kinds the empty one.
    if (!stored.isEmpty())
        return TStrUtils::CollapseChar(stored, u' ');
    const TCustomScoringFrame *scoring = GetScoringFrame();
    if (!scoring)
        return QString();
    return type == rtResponse ? scoring->GetDefaultScoringText() : scoring->GetEmptyScoringText();
}

// --- loading ------------------------------------------------------------------------------

void TRoCardFrame::RefreshCard()
{
    TStringGrid *grid = DataGrid();
    // The grid is first cut to a header and one empty row, so card O and a card without responses
    // both end as a Versagen grid.
    grid->SetRowCount(2);
    grid->SetRowCells(1, {});
    const TCards card = CurrentCard();
    if (card == TCards::O) {
        // Card O disables the whole frame; CardChange enables it again when a real card comes.
        setEnabled(false);
    } else {
        const int r = FDataSource ? FDataSource->OnGetR(card) : 0;
        // The source's 0-based current response becomes 1-based, and is later clamped into 1 to r.
        // For example, r = 3 with -1 gives 0, clamped to 1.
        const int current = (FDataSource ? FDataSource->OnGetCurrentResponse(card) : -1) + 1;
        grid->SetRowCount(std::max(2, r + 1));
        // FillRow counts the proper responses while it fills the rows; SetCurrentResponse reads
        // the count to set the scoring mode.
        FProperCount = 0;
        for (int n = 1; n <= r; ++n)
            FillRow(n);
        FUi->ResponseTypeSelectBox->setEnabled(r > 0);
        FUi->RotationSelectBox->setEnabled(r > 0);
        ShowCardRT();
        if (r > 0)
            SetCurrentResponse(std::clamp(current, 1, r));
        const int currentNo = CurrentResponseNo();
        const TResponseType kind = currentNo > 0 ? ResponseTypeOf(currentNo) : rtNone;
        TCustomScoringFrame *scoring = GetScoringFrame();
        if (r > 0) {
            // An additional response keeps the free-phase memo closed.
            EnableResponseEntry(kind == rtAdditional);
            if (FProperCount == 0 && scoring)
                scoring->SetMode(1);
        } else {
            {
                // Clearing the memos emits textChanged. FUpdating keeps ResponseMemoChange from
                // reporting the empty texts as the user's.
                QScopedValueRollback<bool> updating(FUpdating, true);
                FreeMemo()->clear();
                InquiryMemo()->clear();
            }
            DisableResponseEntry();
            if (scoring)
                scoring->SetMode(0);
        }
    }
    SizeColumns();
    // In the scoring view the grid keeps the full width that SetState gave it.
    if (FState != cpsScoring)
        AdjustGridWidth();
    UpdateActions();
}

void TRoCardFrame::ShowCardRT()
{
    FUi->ReactionTimeSelectBox->SetItemIndex(FDataSource ? FDataSource->OnGetCardRT(CurrentCard()) : ratNotReg);
}

void TRoCardFrame::FillRow(int row)
{
    const TResponseKind kind = ReadResponseKind(row);
    const QString stored = FDataSource ? FDataSource->OnGetResponseScoring(CurrentCard(), row - 1) : QString();
    if (kind.Type == rtResponse)
        ++FProperCount;
    // The row is built as lines in column order (number, marker, rotation mark, scoring lines);
    // TextToList then turns each line into one cell.
    QString text = TStrUtils::AddLine(QString::number(row), QString());
    // Each marker is a format string given the response's RProperNo.
    text = TStrUtils::AddLine(Format(ResponseTypeMarkers[kind.Type], {kind.RProperNo}), text);
    text = TStrUtils::AddLine(RotationMarks[kind.Rotation], text);
    text = TStrUtils::AddLine(ScoringTextFor(stored, kind.Type), text);
    DataGrid()->SetRowCells(row, TStrUtils::TextToList(text));
}

void TRoCardFrame::SetCurrentResponse(int n)
{
    // An out-of-range number raises before anything is reported or shown.
    if (n < 1 || n > ResponseCount())
        RaiseErrorFmt(FTranslator->GetText(QStringLiteral("ErrorResponseNoOutOfBounds")), {n},
                      QStringLiteral("SetCurrentResponse"));
    const TCards card = CurrentCard();
    // The data source learns the new current response first. Later reports pass CurrentResponseNo,
    // which reads the current response back from the source.
    if (FDataSource)
        FDataSource->OnSetCurrentResponse(card, n - 1);
    DataGrid()->SetRow(n);

    const TResponseKind kind = ReadResponseKind(n);
    const TResponseType type = kind.Type;
    TResponseTexts texts;
    if (FDataSource) {
        texts = FDataSource->OnGetResponseText(card, n - 1);
        FDataSource->OnResponseEnter(n - 1, type, kind.Rotation);
    }
    const QString &freeText = texts.FreeText;
    const QString &inquiryText = texts.InquiryText;

    // The rollback holds FUpdating until the method returns, so the box and memo changes below
    // report nothing.
    QScopedValueRollback<bool> updating(FUpdating, true);
    // The select boxes count from 0 where the type and rotation ordinals count from 1.
    FUi->ResponseTypeSelectBox->SetItemIndex(type - 1);
    FUi->RotationSelectBox->SetItemIndex(kind.Rotation - 1);
    // An additional response has no free-phase text: its memo is closed and emptied, and the
    // inquiry takes the focus.
    if (type == rtAdditional) {
        SetMemoEnabled(FreeMemo(), false);
        FreeMemo()->clear();
        SetMemoText(InquiryMemo(), inquiryText);
        TryFocus(InquiryMemo());
    } else {
        SetMemoEnabled(FreeMemo(), true);
        SetMemoText(FreeMemo(), freeText);
        SetMemoText(InquiryMemo(), inquiryText);
    }

    TCustomScoringFrame *scoring = GetScoringFrame();
    if (!scoring)
        return;
    scoring->SetRotation(kind.Rotation);
    if (type != rtResponse) {
        scoring->SetMode(FProperCount < 1 ? 0 : 1);
        return;
    }
    scoring->SetMode(2);
    // The current row's scoring cells are joined into one line of codes. When they are empty, the
    // frame's default lines are written into the row but not reported.
    const QString codes = CurrentScoringText().replace(ItemLineBreak, QStringLiteral(" ")).simplified();
    if (!codes.isEmpty())
        scoring->SetScoringText(codes);
    else
        SetRowScoring(scoring->GetScoringLines()); // a default scoring is shown, not stored
}

void TRoCardFrame::SetRowScoring(const QString &text)
{
    TStringGrid *grid = DataGrid();
    const int row = grid->Row();
    QStringList cells;
    for (int col = 0; col < FirstCategoryCol; ++col)
        cells << grid->Cell(col, row);
    // The number, marker and rotation cells are kept and the category cells replaced; an empty
    // text falls back through ScoringTextFor to the default scoring.
    grid->SetRowCells(row, cells + TStrUtils::TextToList(ScoringTextFor(text, rtResponse)));
}

void TRoCardFrame::ScoringChanged()
{
    if (FDestroying)
        return;
    SetRowScoring(GetScoringFrame()->GetScoringLines());
    if (FDataSource)
        FDataSource->OnResponseScoringChanged(CurrentCard(), CurrentResponseNo() - 1, CurrentScoringText());
    FocusEntry();
}

// --- card changes and navigation ------------------------------------------------------------

void TRoCardFrame::CardChange()
{
    if (FDestroying)
        return;
    // The reaction-time box goes back to its first item and the other two boxes to no selection;
    // ShowCardRT and RefreshCard fill them again.
    FUi->ReactionTimeSelectBox->SetItemIndex(0);
    FUi->ResponseTypeSelectBox->SetItemIndex(-1);
    FUi->RotationSelectBox->SetItemIndex(-1);
    const TCards card = CurrentCard();
    TCustomScoringFrame *scoring = GetScoringFrame();
    if (card != TCards::O) {
        // A refresh without a card disabled the whole frame.
        setEnabled(true);
        // A grid that is disabled within the frame means response entry was off, as after card O.
        // Entry is reopened with the free-phase memo open.
        if (!DataGrid()->isEnabledTo(this)) {
            EnableResponseEntry(false);
            if (scoring)
                scoring->setEnabled(true);
            EnableEntryBoxes(true);
            if (FDataSource)
                FDataSource->OnInsertCardNoState(true);
        }
        if (scoring)
            scoring->SetCard(card);
        ShowCardRT();
        // The card comes back at the response that was current on it.
        RefreshCard();
        FocusEntry();
        // Kind and rotation can only be chosen on a card that has responses.
        FUi->ResponseTypeSelectBox->setEnabled(ResponseCount() > 0);
        FUi->RotationSelectBox->setEnabled(ResponseCount() > 0);
    } else {
        {
            // The memos still hold a response of the card left; closing them must not
            // report it as a change of card O.
            QScopedValueRollback<bool> updating(FUpdating, true);
            DisableResponseEntry();
        }
        if (scoring)
            scoring->setEnabled(false);
        EnableEntryBoxes(false);
        if (FDataSource)
            FDataSource->OnInsertCardNoState(false);
    }
    // The source hears of the card change last, once the frame shows the new card, also when the
    // card is the same or is O.
    if (FDataSource)
        FDataSource->OnCardChange(card);
}

void TRoCardFrame::EnableEntryBoxes(bool enabled)
{
    FUi->ReactionTimeSelectBox->setEnabled(enabled);
    FUi->ResponseTypeSelectBox->setEnabled(enabled);
    FUi->RotationSelectBox->setEnabled(enabled);
}

void TRoCardFrame::NextResponse()
{
    // After the last response, or on a card with no current response, the next card's first
    // response is shown. For example, response 2 of 2 on III moves to IV, response 1.
    const int current = CurrentResponseNo();
    if (current > 0 && current < ResponseCount()) {
        SetCurrentResponse(current + 1);
        return;
    }
    NextCard();
    // NextCard has already refreshed the card at its stored current response; this then puts the
    // first response over it.
    if (ResponseCount() > 0)
        SetCurrentResponse(1);
}

void TRoCardFrame::PriorResponse()
{
    const int current = CurrentResponseNo();
    // Before the first response, the prior card's last response is shown.
    if (current > 1 && current <= ResponseCount()) {
        SetCurrentResponse(current - 1);
        return;
    }
    PriorCard();
    if (ResponseCount() > 0)
        SetCurrentResponse(ResponseCount());
}

// --- entry ------------------------------------------------------------------------------------

void TRoCardFrame::SetMemoEnabled(QPlainTextEdit *memo, bool enabled)
{
    memo->setEnabled(enabled);
    QPalette colors = memo->palette();
    // A disabled memo takes the button-face colour, so it looks closed as well as being closed.
    colors.setColor(QPalette::Base, enabled ? WindowColor() : BtnFaceColor());
    memo->setPalette(colors);
}

void TRoCardFrame::EnableResponseEntry(bool additional)
{
    TStringGrid *grid = DataGrid();
    grid->setEnabled(true);
    FUi->ResponsePanel->setEnabled(true);
    SetTextColor(grid, WindowTextColor());
    SetTextColor(FUi->ResponsePanel, WindowTextColor());
    // On a Versagen card the memos' enabled state is left alone; only the free-phase memo's
    // background is reset.
    if (IsVersagen()) {
        QPalette colors = FreeMemo()->palette();
        colors.setColor(QPalette::Base, WindowColor());
        FreeMemo()->setPalette(colors);
    } else {
        SetMemoEnabled(FreeMemo(), !additional);
        SetMemoEnabled(InquiryMemo(), true);
    }
    // The grid and the inquiry memo get the window colour whatever the card.
    grid->SetColor(WindowColor());
    QPalette colors = InquiryMemo()->palette();
    colors.setColor(QPalette::Base, WindowColor());
    InquiryMemo()->setPalette(colors);
    if (FDataSource)
        FDataSource->OnInsertCardRespNoState(true);
}

void TRoCardFrame::DisableResponseEntry()
{
    TStringGrid *grid = DataGrid();
    grid->setEnabled(false);
    FUi->ResponsePanel->setEnabled(false);
    // The grid and the response panel go grey, and the grid takes the button-face colour.
    SetTextColor(grid, InactiveCaptionColor());
    SetTextColor(FUi->ResponsePanel, InactiveCaptionColor());
    grid->SetColor(BtnFaceColor());
    SetMemoEnabled(FreeMemo(), false);
    SetMemoEnabled(InquiryMemo(), false);
    if (FDataSource)
        FDataSource->OnInsertCardRespNoState(false);
}

void TRoCardFrame::FocusEntry()
{
    switch (FState) {
    case cpsResponses: FocusResponseMemo(); break;
    case cpsScoring:
        TryFocus(DataGrid());
        break;
    case cpsNote:
        TryFocus(NoteMemo());
        break;
    }
}

// The response text used last takes the focus back, with its cursor; the free text of an
// additional response stays closed.
void TRoCardFrame::FocusResponseMemo()
{
    // || short-circuits, so the free-phase memo is only tried when the inquiry was not the last
    // memo used and the response is not additional.
    if (FLastResponseMemo == InquiryMemo() || FUi->ResponseTypeSelectBox->ItemIndex() == rtAdditional - 1
        || !TryFocus(FreeMemo()))
        TryFocus(InquiryMemo());
}

bool TRoCardFrame::TryFocus(QWidget *control)
{
    // No focus is taken while the frame or its window is closed or hidden. The result tells the
    // caller whether the control got the focus.
    if (FDestroying)
        return false;
    const QWidget *parent = parentWidget();
    if (parent && !(parent->isEnabled() && parent->isVisible()))
        return false;
    if (!control->isEnabled() || !control->isVisible() || !control->window()->isEnabled())
        return false;
    control->setFocus(Qt::OtherFocusReason);
    return true;
}

void TRoCardFrame::UpdateActions()
{
    if (!FDataSource)
        return;
    const bool versagen = IsVersagen();
    const int current = CurrentResponseNo();
    const int count = ResponseCount();
    TResponseCommandStates states;
    // New needs a real card; Delete and Copy need a response. For example, response 1 of 3 allows
    // MoveDown but not MoveUp.
    states.New = CurrentCard() != TCards::O;
    states.Delete = !versagen;
    states.MoveUp = !versagen && current > 1;
    states.MoveDown = !versagen && current < count;
    states.Copy = !versagen;
    states.MoveScoringUp = false;
    states.MoveScoringDown = false;
    // Scoring moves apply only to a proper response. Up is allowed when its RProperNo is above row
    // 1's, down when it is below the last row's.
    if (!versagen && count >= 2 && current >= 1) {
        const TResponseKind kind = ReadResponseKind(current);
        if (kind.Type == rtResponse) {
            if (current > 1)
                states.MoveScoringUp = kind.RProperNo > ReadResponseKind(1).RProperNo;
            if (current < count)
                states.MoveScoringDown = kind.RProperNo < ReadResponseKind(count).RProperNo;
        }
    }
    FDataSource->OnUpdateActions(states);
}

// --- drawing ----------------------------------------------------------------------------------

void TRoCardFrame::DrawCell(QPainter &painter, int col, int row, const QRect &rect, const TGridDrawState &state)
{
    const TStringGrid *grid = DataGrid();
    const bool versagen = IsVersagen();
    const TResponseType kind = state.Fixed ? rtNone : ResponseTypeOf(row);
    // A needed category cell left blank on a proper response is painted in FIncompleteColor, even
    // when the row is selected.
    const bool incompleteCategory =
        kind == rtResponse && !versagen && col >= FirstCategoryCol && !IsCellComplete(col, row);
    const QColor textColor = grid->isEnabled() ? WindowTextColor() : InactiveCaptionColor();
    QFont font = painter.font();
    if (state.Fixed) {
        // The number of the current row stands out in bold on the grid's colour.
        if (state.Selected) {
            painter.setBrush(grid->Color());
            font.setBold(true);
        }
        painter.setPen(textColor);
    } else if (state.Selected) {
        font.setBold(true);
        painter.setPen(HighlightTextColor());
        if (incompleteCategory)
            painter.setBrush(FIncompleteColor);
    } else {
        switch (kind) {
        case rtResponse:
            painter.setBrush(incompleteCategory ? FIncompleteColor : grid->Color());
            break;
        case rtComment:
            painter.setBrush(FCommentColor);
            break;
        case rtAdditional:
            painter.setBrush(FAdditionalColor);
            break;
        case rtWithdrawn:
            painter.setBrush(FWithdrawnColor);
            break;
        case rtNone:
            painter.setBrush(QColor(Qt::blue));
            break;
        }
        painter.setPen(textColor);
    }
    painter.setFont(font);
    // The cell is filled with the chosen brush, then a marker picture or the text is drawn over
    // it.
    painter.fillRect(rect, painter.brush());
    const QString text = grid->Cell(col, row);
    // In the marker column a marker text is drawn as its picture, in the inverse colour on the
    // selected row.
    const TResponseType marked = col == 1 && row >= TStringGrid::FixedRows ? MarkedType(text) : rtNone;
    if (marked != rtNone)
        painter.drawPixmap(rect.topLeft() + QPoint(2, 6), ResponseMarker(marked, state.Selected));
    else
        painter.drawText(rect.adjusted(2, 3, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

// --- the user's changes -------------------------------------------------------------------------

void TRoCardFrame::ReactionTimeClick()
{
    if (FDataSource)
        FDataSource->OnReactionTimeChanged(CurrentCard(), CurrentResponseNo() - 1,
                                           FUi->ReactionTimeSelectBox->ItemIndex());
    RefreshCard();
    FocusEntry();
}

void TRoCardFrame::ResponseTypeClick()
{
    // Changes made while a response is loaded into the box are not the user's and are not
    // reported.
    if (FUpdating)
        return;
    if (FDataSource)
        FDataSource->OnResponseTypeChanged(CurrentCard(), CurrentResponseNo() - 1,
                                           FUi->ResponseTypeSelectBox->ItemIndex() + 1);
    RefreshCard();
    // After the refresh, the free-phase memo follows the kind now chosen in the box.
    SetMemoEnabled(FreeMemo(), FUi->ResponseTypeSelectBox->ItemIndex() != rtAdditional - 1);
    FocusEntry();
}

void TRoCardFrame::RotationClick()
{
    if (FUpdating)
        return;
    if (FDataSource)
        FDataSource->OnRotationChanged(CurrentCard(), CurrentResponseNo() - 1, FUi->RotationSelectBox->ItemIndex() + 1);
    RefreshCard();
    FocusEntry();
}

// Ctrl+R turns the card upside down, and back.
void TRoCardFrame::RotateActionExecute()
{
    const QWidget *parent = parentWidget();
    if ((parent && !parent->isEnabled()) || IsVersagen())
        return;
    TVintrelBox *box = FUi->RotationSelectBox;
    // Upside down and no rotation swap. From upside down the box goes to -1, and RotationClick
    // then reports ordinal 0.
    box->SetItemIndex(box->ItemIndex() == rotUpsideDown - 1 ? -1 : rotUpsideDown - 1);
    RotationClick();
}

void TRoCardFrame::GridClick()
{
    // On a Versagen card, or one without responses, clicks select nothing.
    if (ResponseCount() == 0)
        return;
    // The click has already moved the grid's row, and that row becomes the current response.
    SetCurrentResponse(DataGrid()->Row());
    UpdateActions();
    FocusEntry();
}

void TRoCardFrame::ResponseMemoChange()
{
    if (FUpdating || FDestroying || !FDataSource)
        return;
    // Both whole texts are reported on every edit, whichever memo changed.
    FDataSource->OnResponseTextChanged(CurrentCard(), CurrentResponseNo() - 1, MemoText(FreeMemo()),
                                       MemoText(InquiryMemo()));
}

// A text left with double blanks or without its final stop is written as a sentence; a
// text that already is one stays as it is and reports nothing.
void TRoCardFrame::NormaliseMemo(QPlainTextEdit *memo)
{
    if (FUpdating || FDestroying)
        return;
    const QString text = MemoText(memo);
    if (text.isEmpty())
        return;
    // MakeSentence decides what a sentence is in the Rorschach language; an unchanged result means
    // nothing is rewritten and nothing reported.
    const QString sentence = TStrUtils::MakeSentence(text, false, RorschachLanguage());
    if (sentence == text)
        return;
    const QString plain = memo->toPlainText();
    const int position = memo->textCursor().position();
    SetMemoText(memo, sentence);
    // Typing goes on at the end, behind the final stop, or where the cursor stood.
    if (position < plain.size()) {
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(CollapsedPosition(plain, position));
        memo->setTextCursor(cursor);
    }
}

// The focus within the window: the window system may not have made the window active
// (again) yet, as after a dialog, and then no widget has the application's focus.
QPlainTextEdit *TRoCardFrame::FocusedTextMemo() const
{
    const QWidget *focused = window()->focusWidget();
    return focused == FreeMemo() ? FreeMemo() : focused == InquiryMemo() ? InquiryMemo() : nullptr;
}

void TRoCardFrame::InsertFormattedText(const QString &text, const QString &format)
{
    InsertFormattedText(FocusedTextMemo(), text, format);
}

void TRoCardFrame::InsertFormattedText(QPlainTextEdit *memo, const QString &text, const QString &format)
{
    // Only the two response memos of a card with responses take inserted text.
    if (IsVersagen() || !memo || (memo != FreeMemo() && memo != InquiryMemo()))
        return;
    QTextCursor cursor = memo->textCursor();
    const QString all = memo->toPlainText();
    const int before = cursor.selectionStart();
    const int after = cursor.selectionEnd();
    const QChar last = LastVisibleBefore(all, before);
    // A new sentence starts at the memo's start or after '.', '!' or '?'. The exception is a memo
    // whose whole collapsed text ends in "...", where the text goes in lower case.
    const bool newSentence = before == 0 || ((last == u'!' || last == u'.' || last == u'?') &&
                                             !TStrUtils::CollapseChar(all, u' ').endsWith(QStringLiteral("...")));
    // The format's slot gets the text, either as a sentence or in lower case.
    QString inserted = newSentence ? Format(format, {TStrUtils::MakeSentence(text, true, RorschachLanguage())})
                                   : Format(format, {text.toLower()});
    // A blank is added before when the preceding character is not a blank. A new sentence also
    // gets a blank after, unless one follows already.
    if (before > 0 && all[before - 1] != u' ')
        inserted.prepend(u' ');
    if (newSentence && (after >= all.size() || all[after] != u' '))
        inserted.append(u' ');
    // insertText replaces any selection, and the cursor ends behind the inserted text.
    cursor.insertText(inserted);
    memo->setTextCursor(cursor);
}

QString TRoCardFrame::CardNumeral() const
{
    return CardToStr(CurrentCard());
}

void TRoCardFrame::AddResponseNote()
{
    // The header names the card and the response, for example "III, 2: ", or on a Versagen card
    // the card and the "Versagen" text.
    AddNote(IsVersagen() ? Format(QStringLiteral("%s, %s: "), {CardNumeral(), FTranslator->GetText(QStringLiteral("Versagen"))})
                         : Format(QStringLiteral("%s, %d: "), {CardNumeral(), CurrentResponseNo()}));
}

void TRoCardFrame::AddCardNote()
{
    AddNote(Format(QStringLiteral("%s: "), {CardNumeral()}));
}

// The note loses a trailing empty line and gains the header as a line of its own, with
// the cursor behind the header.
void TRoCardFrame::AddNote(const QString &header)
{
    QPlainTextEdit *memo = NoteMemo();
    // A line break at the end closes the last line; it opens no empty line of its own.
    QString text = memo->toPlainText();
    if (text.endsWith(u'\n'))
        text.chop(1);
    // For example, "abc\n\n" is chopped to "abc\n", split into "abc" and "", and its last empty
    // line dropped.
    QStringList lines = text.isEmpty() ? QStringList() : text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // The header gets a line of its own plus an empty line. For example, "abc" gives "abc\nIII:
    // \n", size 10, so the cursor at 9 stands right after "III: ".
    lines << header << QString();
    memo->setPlainText(lines.join(u'\n'));
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(int(memo->toPlainText().size()) - 1);
    memo->setTextCursor(cursor);
    // Switching to the note view also moves the focus to the note memo.
    SetState(cpsNote);
}

// --- events ---------------------------------------------------------------------------------------

bool TRoCardFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Events arriving during destruction pass through unhandled.
    if (FDestroying)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        // The memo that last had the focus is where FocusResponseMemo returns.
        if (watched == FreeMemo() || watched == InquiryMemo())
            FLastResponseMemo = static_cast<QWidget *>(watched);
        break;
    case QEvent::FocusOut: {
        // Leaving for another window or a menu is no leaving of the memo.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Leaving a memo for another control rewrites its text as a sentence.
        if ((watched == FreeMemo() || watched == InquiryMemo()) && reason != Qt::ActiveWindowFocusReason &&
            reason != Qt::PopupFocusReason)
            NormaliseMemo(static_cast<QPlainTextEdit *>(watched));
        break;
    }
    case QEvent::Resize:
        // Resizing the grid panel reshares the columns; resizing the response panel places the
        // splitter again.
        if (watched == FUi->GridPanel)
            SizeColumns();
        else if (watched == FUi->ResponsePanel)
            PlaceSplitter();
        break;
    case QEvent::ToolTip:
        // The splitter's hint belongs to its handle, not to the memos beside it.
        if (watched == FUi->ResponseSplitter &&
            !FUi->ResponseSplitter->handle(1)->geometry().contains(static_cast<QHelpEvent *>(event)->pos())) {
            QToolTip::hideText();
            // Returning true swallows the tooltip event, so no hint shows away from the handle.
            return true;
        }
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}
