#pragma once

#include <QRect>
#include <vector>

// Mirror painting: a change to one cell of a layer also reaches its mirror
// images about the layer's middle column, its middle row, or both.
enum class MirrorMode { Off, LeftRight, TopBottom, Both };

// Off, left-right, top-bottom, both, and off again.
MirrorMode NextMirrorMode(MirrorMode mode);

// CELL (a byte index of LAYER) first, then each of its mirror images that is
// another cell. None for a cell outside the layer or an unknown layer.
std::vector<int> MirrorImages(int layer, int cell, MirrorMode mode);

// CELLS and their images, each once: CELLS in their order, then the images.
std::vector<int> MirrorCells(int layer, const std::vector<int>& cells, MirrorMode mode);

// RECT (columns x, rows y, cut to the layer) and its mirror images; none for
// a rectangle outside the layer.
std::vector<QRect> MirrorRects(int layer, const QRect& rect, MirrorMode mode);
