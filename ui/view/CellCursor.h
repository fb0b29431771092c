#pragma once

#include <QRect>
#include <QString>
#include <cstdint>

class QColor;
class QPainter;

// The picture view's keyboard cursor: one cell of the drawn layer, moved by
// keys and kept inside the layer. It is drawn over the cells, never into them.
class CellCursor {
public:
    // The layer the cursor moves in; it stays on its row and column where
    // the layer has them.
    void SetLayer(int layer);
    int Layer() const { return layer_; }

    // Both clamp to the layer; true when the cursor moved.
    bool MoveTo(int row, int column);
    bool Place(int cell);

    int Row() const { return row_; }
    int Column() const { return column_; }
    int Cell() const;

    // Where its frame is drawn: the cell's picture.
    QRect Rect() const;
    // What a screen reader says of it: "кирпич, строка 3, столбец 5: 2",
    // CODES being the layer's drawn codes.
    QString Text(const std::uint8_t* codes) const;
    // The same words for any CELL of LAYER that holds CODE.
    static QString CellText(int layer, int cell, int code);

    // Dark and light lines, so the frame shows on any picture.
    static void PaintFrame(QPainter& painter, const QRect& cell);
    // A line of COLOUR one pixel wide round the inside of AREA, INSET pixels
    // in: filled pixels, which stay inside AREA on a scaled screen too.
    static void PaintRing(QPainter& painter, const QRect& area, int inset, const QColor& colour);

private:
    int layer_ = 0;
    int row_ = 0;
    int column_ = 0;
};
