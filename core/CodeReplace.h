#pragma once

#include <cstdint>

// Every cell of the layer's CELLS (a slot's row of its table, or the layer's
// part of a record) holding FROM takes TO. Returns how many cells changed;
// none for a layer that is unknown.
int ReplaceCode(int layer, std::uint8_t* cells, std::uint8_t from, std::uint8_t to);
