#pragma once

#include "platform/rtl/NotifyEvent.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;

// How a cell is drawn: Fixed for the title row and the first column, Selected for every
// cell of the current row.
struct TGridDrawState
{
    bool Selected = false;
    bool Fixed = false;
};

// Draws one cell. The painter comes with the cell's default look: the brush of its
// background (the fixed colour, the highlight of a selected cell, else the grid's
// colour), the pen of its text and the grid's font.
using TDrawCellEvent =
    std::function<void(QPainter &painter, int col, int row, const QRect &rect, const TGridDrawState &state)>;

// A grid of text cells drawn cell by cell, with one fixed title row and one fixed
// first column, whole rows selected, no grid lines and a vertical scroll bar only. The
// current row (Row) is always a row below the title row; the user moves it with the
// mouse and with Up, Down, PgUp, PgDn, Home and End. A click on a row, and a key that
// moves the row, raise OnClick; moving it from code raises nothing. Keys with Ctrl, Alt or Shift go on to the parent.
class TStringGrid : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr int FixedCols = 1;
    static constexpr int FixedRows = 1;
    static constexpr int ScrollBarWidth = 16;

    explicit TStringGrid(QWidget *parent = nullptr);

    int ColCount() const { return int(FColWidths.size()); }
    void SetColCount(int value);
    // At least FixedRows + 1; new rows are empty, and Row stays within the rows.
    int RowCount() const { return int(FCells.size()); }
    void SetRowCount(int value);

    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString &text);
    // The cells of the row from the first column on; columns beyond the list empty.
    void SetRowCells(int row, const QStringList &cells);

    int ColWidth(int col) const { return FColWidths.at(col); }
    void SetColWidth(int col, int width);
    int DefaultRowHeight() const { return FRowHeight; }
    void SetDefaultRowHeight(int value);

    int Row() const { return FRow; }
    // Held to the rows below the title row; scrolls the row into view.
    void SetRow(int value);
    // The first row shown below the title row.
    int TopRow() const;
    // The rows below the title row that fit whole.
    int VisibleRowCount() const;

    // The background of the cells that are not fixed, and of the fixed ones.
    QColor Color() const;
    void SetColor(const QColor &color);
    QColor FixedColor() const;

    QRect CellRect(int col, int row) const;
    // The cell under a point of the viewport; false outside every cell.
    bool CellAt(const QPoint &pos, int &col, int &row) const;

    TDrawCellEvent OnDrawCell;
    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void DrawCell(QPainter &painter, int col, int row, const QRect &rect);
    void UpdateScrollBar();
    void ScrollIntoView(int row);
    void MoveByUser(int row);

    QList<QStringList> FCells; // by row, then by column
    QList<int> FColWidths;
    int FRowHeight = 20;
    int FRow = FixedRows;
};
