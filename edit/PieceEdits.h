#pragma once

#include "CellPiece.h"
#include "LevelDocument.h"

#include <QPoint>
#include <QRect>

// Pieces of a layer (CellPiece.h), each one step of the document.
class PieceEdits {
public:
    explicit PieceEdits(LevelDocument& document) : document_(document) {}

    // PIECE's top left at AT, cells past the edges dropped; returns the
    // rectangle it covers. A piece of another kind of layer throws
    // PieceKindError.
    QRect PutPiece(int slot, int layer, const CellPiece& piece, QPoint at);
    // Every cell of RECT becomes 0; CutRegion returns what they held.
    void ClearRegion(int slot, int layer, const QRect& rect);
    CellPiece CutRegion(int slot, int layer, const QRect& rect);
    // RECT's cells to their place moved by BY; the cells they leave become 0,
    // unless COPY. Returns the rectangle they cover afterwards.
    QRect MoveRegion(int slot, int layer, const QRect& rect, QPoint by, bool copy);

private:
    LevelDocument& document_;
};
