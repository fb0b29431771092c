/*
 * Swaps one code for another across a layer's cells in place; equal codes return early, so the
 * count means real changes.
 */
#include "CodeReplace.h"

#include "CellLayout.h"

int ReplaceCode(int layer, std::uint8_t* cells, std::uint8_t from, std::uint8_t to) {
    const CellLayout* layout = LayoutOf(layer);
    if (!layout || !cells || from == to)
        return 0;
    int changed = 0;
    for (int i = 0; i < layout->CellCount(); ++i) {
        if (cells[i] == from) {
            cells[i] = to;
            ++changed;
        }
    }
    return changed;
}
