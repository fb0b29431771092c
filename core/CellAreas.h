#pragma once

#include <cstdint>
#include <vector>

// Areas of cells in one layer of COLUMNS x ROWS cells stored row by row,
// cell (row r, column c) at index r * COLUMNS + c: what the painting tools
// fill, kept apart from any window so that other commands can use them.

// The cells 4-connected to START (through left, right, upper and lower
// neighbours only) that hold START's code, START among them; each once, in
// index order. None when START lies outside the layer.
std::vector<int> ConnectedCells(const std::uint8_t* cells, int columns, int rows, int start);

// The cells of the rectangle with opposite corners A and B, either way
// round, row by row. None when a corner lies outside the layer.
std::vector<int> RectangleCells(int columns, int rows, int a, int b);

// Sets the listed cells to CODE; true when a byte changed.
bool SetCells(std::uint8_t* cells, const std::vector<int>& which, std::uint8_t code);

// The same on layer MODE of SLOT (CellLayout.h); false, and nothing changed,
// for a slot, mode or cell outside the store.
bool FloodFillSlotCells(int slot, int mode, int start, std::uint8_t code);
bool FillSlotRectangle(int slot, int mode, int a, int b, std::uint8_t code);
