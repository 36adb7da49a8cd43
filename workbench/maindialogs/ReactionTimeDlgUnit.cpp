/*
 * Records a reaction-time category for each card from the keyboard. Every child widget passes its
 * events to eventFilter, which hands key presses to FormKeyDown. CategoryOfKey maps the key, under
 * the chosen method, to a category, and SetCurrentRow stores it for the grid's current card. A
 * moving key then advances to the next row. Categories live in FCategories, indexed by card value,
 * and ShowCategory rebuilds the grid's text column from it.
 */
#include "workbench/maindialogs/ReactionTimeDlgUnit.h"

#include "kit/controls/Vintrel.h"
#include "workbench/maindialogs/MainDialogsTables.h"

#include "ui_ReactionTimeDlg.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidgetItem>

namespace {

constexpr int HelpContextReactionTime = 1270;
constexpr int ColumnWidth = 50;
constexpr int RowHeight = 20;
constexpr int CardColumn = 0;
constexpr int CategoryColumn = 1;
constexpr uint MethodGroup = 1;
// The form is as high as its grid needs, and as wide as the key texts need.
constexpr int FormWidth = 360;

// Card value 1 maps to row 0; CardOfRow is the inverse.
int RowOfCard(TCards card)
{
    return int(card) - 1;
}

TCards CardOfRow(int row)
{
    return TCards(row + 1);
}

// The keypad's "-", "0", "+", "*" and F5 .. F8 move to the next card; Backspace and
// Delete stay.
bool IsMovingKey(const QKeyEvent &event)
{
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    switch (event.key()) {
    case Qt::Key_Minus:
    case Qt::Key_0:
    case Qt::Key_Plus:
    case Qt::Key_Asterisk:
        return keypad;
    case Qt::Key_F5:
    case Qt::Key_F6:
    case Qt::Key_F7:
    case Qt::Key_F8:
        return true;
    default:
        return false;
    }
}

} // namespace

TReactionTimeDlg::TReactionTimeDlg(QWidget *owner) : TDialogForm(owner), FUi(std::make_unique<Ui::TReactionTimeDlg>())
{
    FUi->setupUi(ClientArea());
    setObjectName(QStringLiteral("ReactionTimeDlg"));
    AddTranslationTable(MainDialogsTable(QStringLiteral("ReactionTimeDlg")));
    SetModalButtons(mbsConfirm);
    SetHelpButtons({});
    SetHelpContext(HelpContextReactionTime);
    SetDesignSize(FormWidth, 0);

    QTableWidget *grid = FUi->RTGrid;
    grid->setColumnCount(2);
    grid->setRowCount(CardCount);
    for (int column = 0; column < grid->columnCount(); ++column)
        grid->setColumnWidth(column, ColumnWidth);
    for (int row = 0; row < CardCount; ++row) {
        grid->setRowHeight(row, RowHeight);
        auto *cardItem = new QTableWidgetItem(CardToStr(CardOfRow(row)));
        cardItem->setTextAlignment(Qt::AlignCenter);
        grid->setItem(row, CardColumn, cardItem);
        auto *categoryItem = new QTableWidgetItem;
        categoryItem->setTextAlignment(Qt::AlignCenter);
        grid->setItem(row, CategoryColumn, categoryItem);
        ShowCategory(row);
    }
    // Sized to exactly two columns and CardCount rows plus both frame edges; with ten rows and a
    // 1-pixel frame that is 102 by 202 pixels.
    grid->setFixedSize(2 * ColumnWidth + 2 * grid->frameWidth(), CardCount * RowHeight + 2 * grid->frameWidth());
    grid->setCurrentCell(0, CategoryColumn);

    for (TVintrelControl *method : {FUi->KeypadSelectControl, FUi->FunctionKeysSelectControl}) {
        method->SetControlType(ctSelectOne);
        method->SetGroupIndex(MethodGroup);
        method->OnClick = [this](QObject *) { MethodClick(); };
    }
    FUi->KeypadSelectControl->SetChecked(true);

    // The dialog sees the keys before its controls.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    grid->setFocus();
}

TReactionTimeDlg::~TReactionTimeDlg() = default;

TReactionTimeType TReactionTimeDlg::Category(TCards card) const
{
    // Indexed by the card's value; a card never set holds the zero-initialised value from
    // FCategories{}.
    return FCategories.at(size_t(card));
}

void TReactionTimeDlg::SetCategory(TCards card, TReactionTimeType category)
{
    // Card O has no row, so it is neither stored nor shown.
    if (card == TCards::O)
        return;
    FCategories.at(size_t(card)) = category;
    ShowCategory(RowOfCard(card));
}

void TReactionTimeDlg::ShowCategory(int row)
{
    // The cell shows the translated text that ReactionTimeKeys holds for the row's category.
    FUi->RTGrid->item(row, CategoryColumn)->setText(RoDefsTranslate(ReactionTimeKeys.at(Category(CardOfRow(row)))));
}

void TReactionTimeDlg::showEvent(QShowEvent *event)
{
    TDialogForm::showEvent(event);
    // Each show refits the form to the design width and rewrites every row's text from the stored
    // categories.
    FitToWidth(DesignSize().width());
    for (int row = 0; row < CardCount; ++row)
        ShowCategory(row);
}

bool TReactionTimeDlg::eventFilter(QObject *watched, QEvent *event)
{
    // The cast is valid because the event type was checked first. A key that was used stops here,
    // so the focused control does not also handle it.
    if (event->type() == QEvent::KeyPress && FormKeyDown(static_cast<const QKeyEvent &>(*event)))
        return true;
    return TDialogForm::eventFilter(watched, event);
}

bool TReactionTimeDlg::CategoryOfKey(const QKeyEvent &event, TReactionTimeType &category) const
{
    const int key = event.key();
    // The clearing keys work under either method.
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        category = ratNotReg;
        return true;
    }
    if (FUi->KeypadSelectControl->Checked()) {
        // Under the keypad method only keypad keys count, so the main keyboard's digits and minus
        // are not used.
        if (!event.modifiers().testFlag(Qt::KeypadModifier))
            return false;
        switch (key) {
        case Qt::Key_Minus: category = ratShort; return true;
        case Qt::Key_0: category = ratMiddle; return true;
        case Qt::Key_Plus: category = ratLong; return true;
        case Qt::Key_Asterisk: category = ratXtraLong; return true;
        default: return false;
        }
    }
    // Function-key method.
    switch (key) {
    case Qt::Key_F5: category = ratShort; return true;
    case Qt::Key_F6: category = ratMiddle; return true;
    case Qt::Key_F7: category = ratLong; return true;
    case Qt::Key_F8: category = ratXtraLong; return true;
    default: return false;
    }
}

bool TReactionTimeDlg::FormKeyDown(const QKeyEvent &event)
{
    TReactionTimeType category = ratNotReg;
    const bool sets = CategoryOfKey(event, category);
    if (sets)
        SetCurrentRow(category);
    // Moving keys are recognised under either method, so with the function-key method checked,
    // keypad "-" sets nothing yet still advances. Shift, Ctrl or Alt stops the move but not the
    // setting: Shift+F5 sets the category and stays on the row.
    const bool moves = IsMovingKey(event) && !(event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    QTableWidget *grid = FUi->RTGrid;
    // On the last row the current cell stays where it is.
    if (moves && grid->currentRow() < CardCount - 1)
        grid->setCurrentCell(grid->currentRow() + 1, CategoryColumn);
    return sets || moves;
}

void TReactionTimeDlg::SetCurrentRow(TReactionTimeType category)
{
    const int row = FUi->RTGrid->currentRow();
    // With no current cell (row -1) the key sets nothing.
    if (row >= 0)
        SetCategory(CardOfRow(row), category);
}

void TReactionTimeDlg::MethodClick()
{
    // Returns the focus to the grid after a method is clicked, so the following keys go to the
    // cards.
    FUi->RTGrid->setFocus();
}
