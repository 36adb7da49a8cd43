/*
 * Builds the main program's card frame on top of TRoCardFrame. It creates the 2.0 scoring frame,
 * fixes its size, starts it disabled and hands it to the base frame, and routes its changes to
 * ScoringChanged. It then adds one data-grid column per category after the columns the base frame
 * already made, and gives each a width and a kind from CategoryColumns.
 */
#include "workbench/frames/ZERv20CardFrameUnit.h"

#include "workbench/frames/ZERv20ScoringFrameUnit.h"

#include <array>

namespace {

// How each category's column follows the grid's width, and its width in the design.
struct TCategoryColumn
{
    char Kind;
    int Width;
};

// Indexed by category index, so the entries keep the order of the category numbering.
const std::array<TCategoryColumn, ZERCategoryCount> CategoryColumns = {{
    {'F', 26},  // Localization
    {'P', 112}, // Determinants
    {'F', 50},  // OrgLevel
    {'P', 131}, // Contents
    {'F', 30},  // Populars
    {'P', 108}, // Affect
    {'R', 108}, // CognitiveDeviance
}};

} // namespace

TZERv20CardFrame::TZERv20CardFrame(QWidget *parent)
    : TRoCardFrame(parent), FZERv20ScoringFrame(new TZERv20ScoringFrame(this))
{
    setObjectName(QStringLiteral("ZERv20CardFrame"));
    FZERv20ScoringFrame->setFixedSize(630, 246);
    FZERv20ScoringFrame->setEnabled(false);
    FZERv20ScoringFrame->OnChange = [this](QObject *) { ScoringChanged(); };
    AddScoringFrame(FZERv20ScoringFrame);

    TStringGrid *grid = DataGrid();
    // The category columns start after the base frame's own columns.
    const int firstCol = grid->ColCount();
    grid->SetColCount(firstCol + ZERCategoryCount);
    for (const TCategoryDefinition &category : CategoryDefinitions) {
        const TCategoryColumn &column = CategoryColumns[category.Index];
        grid->SetColWidth(firstCol + category.Index, column.Width);
        AddColumn(category, QChar::fromLatin1(column.Kind));
    }
}

TZERv20CardFrame::~TZERv20CardFrame()
{
    // The scoring frame is a child and outlives this body; clearing the callback keeps a late
    // change from reaching ScoringChanged.
    FZERv20ScoringFrame->OnChange = nullptr;
}

TCustomScoringFrame *TZERv20CardFrame::GetScoringFrame() const
{
    return FZERv20ScoringFrame;
}
