/*
 * Keeps a row and a column inside the layer last given to SetLayer and turns them into a cell
 * index, a picture rectangle and words. The methods look the layout up anew, and a layer without
 * one gives false, -1, an empty rectangle or a fixed phrase. The static painters use no cursor
 * state, so they can frame any cell.
 */
#include "view/CellCursor.h"

#include "CellLayout.h"

#include <QPainter>
#include <algorithm>

void CellCursor::SetLayer(int layer) {
    layer_ = layer;
    // A layer without a layout leaves the row and column alone, so they still hold when a drawn
    // layer comes back.
    if (const CellLayout* layout = LayoutOf(layer)) {
        row_ = std::min(row_, layout->rows - 1);
        column_ = std::min(column_, layout->columns - 1);
    }
}

bool CellCursor::MoveTo(int row, int column) {
    const CellLayout* layout = LayoutOf(layer_);
    if (!layout)
        return false;
    row = std::clamp(row, 0, layout->rows - 1);
    column = std::clamp(column, 0, layout->columns - 1);
    if (row == row_ && column == column_)
        return false;
    row_ = row;
    column_ = column;
    return true;
}

bool CellCursor::Place(int cell) {
    const CellLayout* layout = LayoutOf(layer_);
    // A cell outside the layer is refused here, where MoveTo would clamp it. With 12 columns, cell
    // 41 becomes row 3, column 5, and Cell() gives back 3 * 12 + 5.
    if (!layout || cell < 0 || cell >= layout->CellCount())
        return false;
    return MoveTo(cell / layout->columns, cell % layout->columns);
}

int CellCursor::Cell() const {
    const CellLayout* layout = LayoutOf(layer_);
    return layout ? row_ * layout->columns + column_ : -1;
}

QRect CellCursor::Rect() const {
    const CellLayout* layout = LayoutOf(layer_);
    if (!layout)
        return {};
    return {layout->CellX(Cell()), layout->CellY(Cell()), layout->pictureWidth,
            layout->pictureHeight};
}

QString CellCursor::Text(const std::uint8_t* codes) const {
    if (!LayoutOf(layer_))
        return QStringLiteral("Слой не нарисован");
    return CellText(layer_, Cell(), codes[Cell()]);
}

// Rows and columns of the playfield, counted from 0 as the levels are.
QString CellCursor::CellText(int layer, int cell, int code) {
    const CellLayout* layout = LayoutOf(layer);
    if (!layout)
        return QStringLiteral("Слой не нарисован");
    return QStringLiteral("%1, строка %2, столбец %3: %4")
        .arg(QString::fromUtf8(layout->cellTitle))
        .arg(cell / layout->columns)
        .arg(cell % layout->columns)
        .arg(code);
}

// Black, white, black from the cell's edge in: a stroked line would reach
// past the cell on a scaled screen, where the cell's repaint leaves it behind.
void CellCursor::PaintFrame(QPainter& painter, const QRect& cell) {
    PaintRing(painter, cell, 0, Qt::black);
    PaintRing(painter, cell, 1, Qt::white);
    PaintRing(painter, cell, 2, Qt::black);
}

void CellCursor::PaintRing(QPainter& painter, const QRect& area, int inset, const QColor& colour) {
    const QRect r = area.adjusted(inset, inset, -inset, -inset);
    // QRect's right() and bottom() are the last pixels inside: an area from x 0 to 9 with inset 2
    // is filled at x 2 and 7.
    painter.fillRect(r.left(), r.top(), r.width(), 1, colour);
    painter.fillRect(r.left(), r.bottom(), r.width(), 1, colour);
    painter.fillRect(r.left(), r.top(), 1, r.height(), colour);
    painter.fillRect(r.right(), r.top(), 1, r.height(), colour);
}
