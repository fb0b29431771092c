#pragma once

#include <QRect>
#include <cstdint>

// Flips and shifts of a layer's cells: the picture view's keys and the level
// tool both do them through these. CELLS is a layer's cells row by row, in
// the store (CellLayout::SlotCells) or in a level record. Rectangles are in
// cells, as a piece's (CellPiece.h): x a column, y a row.

// LeftRight swaps columns (the X key, `--axis x`), TopBottom swaps rows.
enum class FlipAxis { LeftRight, TopBottom };

// Mirrors the cells inside AREA about its own middle; the cells outside stay.
// An area reaching past the layer is cut to it. True when a byte changed;
// false too for an unknown layer or no cells. Without AREA, the whole layer.
bool FlipCells(int layer, std::uint8_t* cells, FlipAxis axis, const QRect& area);
bool FlipCells(int layer, std::uint8_t* cells, FlipAxis axis);

// Moves the cells inside AREA by DX columns (right) and DY rows (down); what
// leaves the area at one edge comes in at the opposite one, so nothing is
// lost. Any DX and DY; a move by the area's size changes nothing.
bool ShiftCells(int layer, std::uint8_t* cells, int dx, int dy, const QRect& area);
bool ShiftCells(int layer, std::uint8_t* cells, int dx, int dy);
