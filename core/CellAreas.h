#pragma once

#include <cstdint>
#include <vector>

// Connected areas of one layer of COLUMNS x ROWS cells stored row by row,
// cell (row r, column c) at index r * COLUMNS + c: what the fill tool fills,
// kept apart from any window so that other commands can use it.

// The cells 4-connected to START (through left, right, upper and lower
// neighbours only) that hold START's code, START among them; each once, in
// index order. None when START lies outside the layer.
std::vector<int> ConnectedCells(const std::uint8_t* cells, int columns, int rows, int start);

// The area connected to START in layer MODE of SLOT (CellLayout.h) becomes
// CODE. True when a byte changed; false, and nothing changed, for a slot,
// mode or cell outside the store.
bool FloodFillSlotCells(int slot, int mode, int start, std::uint8_t code);

// The areas connected to each of STARTS, all taken from the layer as it was
// before any of them changed, become CODE: what the fill does from a cell and
// its mirror images. True when a byte changed.
bool FloodFillSlotCells(int slot, int mode, const std::vector<int>& starts, std::uint8_t code);
