/*
 * Draws a scrolling grid of text cells whose first FixedRows rows and FixedCols columns stay in
 * place. FCells holds one QStringList per row and FColWidths one width per column; the vertical
 * scroll bar value counts data rows scrolled away, so TopRow is FixedRows plus that value. FRow,
 * the current row, is painted highlighted; each cell is drawn by DrawCell or by OnDrawCell. Mouse
 * and key moves go through MoveByUser, which clamps the row with SetRow, scrolls it into view and
 * then raises OnClick.
 */
#include "workbench/frames/StringGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

TStringGrid::TStringGrid(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setFixedWidth(ScrollBarWidth);
    verticalScrollBar()->setSingleStep(1);
    // The grid always keeps at least one data column and one data row next to the fixed ones.
    SetColCount(FixedCols + 1);
    SetRowCount(FixedRows + 1);
}

void TStringGrid::SetColCount(int value)
{
    value = std::max(value, FixedCols + 1);
    // New columns start 64 pixels wide; existing widths are kept.
    FColWidths.resize(value, 64);
    for (QStringList &cells : FCells)
        cells.resize(value);
    viewport()->update();
}

void TStringGrid::SetRowCount(int value)
{
    value = std::max(value, FixedRows + 1);
    FCells.resize(value);
    for (QStringList &cells : FCells)
        cells.resize(ColCount());
    // Shrinking the grid pulls the current row back onto the new last row.
    FRow = std::min(FRow, value - 1);
    UpdateScrollBar();
    viewport()->update();
}

QString TStringGrid::Cell(int col, int row) const
{
    return FCells.at(row).at(col);
}

void TStringGrid::SetCell(int col, int row, const QString &text)
{
    FCells[row][col] = text;
    // Only that cell's rectangle is repainted.
    viewport()->update(CellRect(col, row));
}

void TStringGrid::SetRowCells(int row, const QStringList &cells)
{
    // A short list blanks the remaining cells: ["a"] in three columns gives "a", "" and "". Extra
    // entries are dropped.
    for (int col = 0; col < ColCount(); ++col)
        FCells[row][col] = col < cells.size() ? cells.at(col) : QString();
    viewport()->update();
}

void TStringGrid::SetColWidth(int col, int width)
{
    FColWidths[col] = std::max(0, width);
    viewport()->update();
}

void TStringGrid::SetDefaultRowHeight(int value)
{
    FRowHeight = std::max(1, value);
    UpdateScrollBar();
    viewport()->update();
}

void TStringGrid::SetRow(int value)
{
    // Rows below FixedRows become FixedRows and rows past the end become RowCount() - 1, so the
    // current row is always a data row.
    FRow = std::clamp(value, FixedRows, RowCount() - 1);
    ScrollIntoView(FRow);
    viewport()->update();
}

int TStringGrid::TopRow() const
{
    return FixedRows + verticalScrollBar()->value();
}

int TStringGrid::VisibleRowCount() const
{
    // Counts only rows that fit wholly below the fixed rows: a 200-pixel viewport, 20-pixel rows
    // and one fixed row give (200 - 20) / 20 = 9.
    return std::max(0, (viewport()->height() - FixedRows * FRowHeight) / FRowHeight);
}

QColor TStringGrid::Color() const
{
    return palette().color(QPalette::Base);
}

void TStringGrid::SetColor(const QColor &color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Base, color);
    setPalette(colors);
}

QColor TStringGrid::FixedColor() const
{
    return palette().color(QPalette::Button);
}

QRect TStringGrid::CellRect(int col, int row) const
{
    int x = 0;
    for (int c = 0; c < col; ++c)
        x += FColWidths.at(c);
    // Fixed rows sit at their own line; data rows move up by the scrolled amount, so a row above
    // TopRow gets a negative y.
    const int line = row < FixedRows ? row : FixedRows + row - TopRow();
    return QRect(x, line * FRowHeight, FColWidths.at(col), FRowHeight);
}

bool TStringGrid::CellAt(const QPoint &pos, int &col, int &row) const
{
    const int line = pos.y() / FRowHeight;
    // The inverse of CellRect's row mapping; a point right of the last column gives false.
    row = line < FixedRows ? line : TopRow() + line - FixedRows;
    if (pos.y() < 0 || row >= RowCount())
        return false;
    int right = 0;
    for (col = 0; col < ColCount(); ++col) {
        right += FColWidths.at(col);
        if (pos.x() >= 0 && pos.x() < right)
            return true;
    }
    return false;
}

void TStringGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Window));
    // One row past the fully visible ones is included, so a partly shown bottom row is painted
    // too.
    const int lastRow = std::min(RowCount() - 1, TopRow() + VisibleRowCount());
    QList<int> rows;
    for (int row = 0; row < FixedRows; ++row)
        rows << row;
    for (int row = TopRow(); row <= lastRow; ++row)
        rows << row;
    for (int row : rows)
        for (int col = 0; col < ColCount(); ++col) {
            const QRect rect = CellRect(col, row);
            // Columns that start beyond the right edge are skipped for the rest of the row.
            if (rect.left() >= viewport()->width())
                break;
            // Saving, clipping and restoring keep each cell's drawing, including OnDrawCell's,
            // inside its rectangle and stop pen or brush changes spreading to later cells.
            painter.save();
            painter.setClipRect(rect);
            DrawCell(painter, col, row, rect);
            painter.restore();
        }
}

void TStringGrid::DrawCell(QPainter &painter, int col, int row, const QRect &rect)
{
    TGridDrawState state;
    // Fixed cells keep the fixed colour even in the current row; only data cells are highlighted.
    state.Fixed = col < FixedCols || row < FixedRows;
    state.Selected = row == FRow;
    const bool highlighted = state.Selected && !state.Fixed;
    painter.setBrush(state.Fixed       ? FixedColor()
                     : highlighted     ? palette().color(QPalette::Highlight)
                                       : Color());
    painter.setPen(palette().color(highlighted ? QPalette::HighlightedText : QPalette::Text));
    painter.setFont(font());
    // The handler gets the brush, pen and font already set and must fill the cell itself.
    if (OnDrawCell) {
        OnDrawCell(painter, col, row, rect, state);
        return;
    }
    painter.fillRect(rect, painter.brush());
    painter.drawText(rect.adjusted(2, 3, 0, 0), Qt::AlignLeft | Qt::AlignTop, Cell(col, row));
}

void TStringGrid::mousePressEvent(QMouseEvent *event)
{
    int col = 0;
    int row = 0;
    // Only a left click on a data row moves the current row.
    if (event->button() == Qt::LeftButton && CellAt(event->position().toPoint(), col, row) && row >= FixedRows)
        MoveByUser(row);
    QAbstractScrollArea::mousePressEvent(event);
}

void TStringGrid::keyPressEvent(QKeyEvent *event)
{
    // Any modifier leaves the key to the parent widget.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier)) {
        event->ignore();
        return;
    }
    const int page = std::max(1, VisibleRowCount());
    int row = FRow;
    switch (event->key()) {
    case Qt::Key_Up:
        row = FRow - 1;
        break;
    case Qt::Key_Down:
        row = FRow + 1;
        break;
    case Qt::Key_PageUp:
        row = FRow - page;
        break;
    case Qt::Key_PageDown:
        row = FRow + page;
        break;
    case Qt::Key_Home:
        row = FixedRows;
        break;
    case Qt::Key_End:
        row = RowCount() - 1;
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
    // The target is clamped before comparing, so Down on the last row or Up on the first data row
    // raises no OnClick.
    if (std::clamp(row, FixedRows, RowCount() - 1) != FRow)
        MoveByUser(row);
}

void TStringGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBar();
}

void TStringGrid::scrollContentsBy(int, int)
{
    // Scrolling repaints the whole viewport because CellRect reads TopRow straight from the scroll
    // bar value.
    viewport()->update();
}

void TStringGrid::UpdateScrollBar()
{
    const int dataRows = RowCount() - FixedRows;
    // With 50 data rows and 9 visible the bar runs from 0 to 41, so the last row can reach the
    // bottom line but never scroll beyond it.
    verticalScrollBar()->setRange(0, std::max(0, dataRows - VisibleRowCount()));
    verticalScrollBar()->setPageStep(std::max(1, VisibleRowCount()));
}

void TStringGrid::ScrollIntoView(int row)
{
    // A row above the view becomes the top line; a row below it becomes the bottom line.
    if (row < TopRow())
        verticalScrollBar()->setValue(row - FixedRows);
    else if (row >= TopRow() + VisibleRowCount())
        verticalScrollBar()->setValue(row - FixedRows - VisibleRowCount() + 1);
}

// A move of the current row by the user: the row held to the data rows, then OnClick.
void TStringGrid::MoveByUser(int row)
{
    SetRow(row);
    if (OnClick)
        OnClick(this);
}
