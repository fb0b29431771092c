#pragma once

#include "LayerMoves.h"
#include "LevelDocument.h"

#include <QRect>

// Flips and shifts of one layer of the slot, wrapping at its edges, and
// flips of the whole level, each layer about its own middle; each one step
// of the document. With AREA (cells, as a piece's), only the cells inside
// it, about its middle and wrapping at its edges.
class LayerEdits {
public:
    explicit LayerEdits(LevelDocument& document) : document_(document) {}

    void FlipLayer(int slot, int layer, FlipAxis axis, const QRect& area = QRect());
    void FlipLevel(int slot, FlipAxis axis);
    void ShiftLayer(int slot, int layer, int dx, int dy, const QRect& area = QRect());

private:
    LevelDocument& document_;
};
