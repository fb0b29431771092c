#pragma once

#include <cstdint>

// Flips and shifts of a layer's cells: the picture view's keys and the level
// tool both do them through these. CELLS is a layer's cells row by row, in
// the store (CellLayout::SlotCells) or in a level record.

// LeftRight swaps columns (the X key, `--axis x`), TopBottom swaps rows.
enum class FlipAxis { LeftRight, TopBottom };

// COLUMNS x ROWS cells from column COLUMN, row ROW.
struct CellRect {
    int column = 0;
    int row = 0;
    int columns = 0;
    int rows = 0;
};

// Every cell of the layer; an empty rectangle for no layer.
CellRect WholeLayer(int layer);

// Mirrors the cells inside AREA about its own middle; the cells outside stay.
// An area reaching past the layer is cut to it. True when a byte changed;
// false too for an unknown layer or no cells.
bool FlipCells(int layer, std::uint8_t* cells, FlipAxis axis, const CellRect& area);
bool FlipCells(int layer, std::uint8_t* cells, FlipAxis axis);

// Moves the cells inside AREA by DX columns (right) and DY rows (down); what
// leaves the area at one edge comes in at the opposite one, so nothing is
// lost. Any DX and DY; a move by the area's size changes nothing.
bool ShiftCells(int layer, std::uint8_t* cells, int dx, int dy, const CellRect& area);
bool ShiftCells(int layer, std::uint8_t* cells, int dx, int dy);
