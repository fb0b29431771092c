/*
 * Finds the area of equal codes around a cell and repaints it. ConnectedCells only reads the layer
 * and returns a finished index list; both FloodFillSlotCells functions take such lists and then
 * write the slot's cells in place. Searching and writing stay separate, so a new code never
 * influences which cells belong to an area.
 */
#include "CellAreas.h"

#include "CellLayout.h"

#include <algorithm>

namespace {

bool Inside(int columns, int rows, int cell) {
    return columns > 0 && rows > 0 && cell >= 0 && cell < columns * rows;
}

} // namespace

std::vector<int> ConnectedCells(const std::uint8_t* cells, int columns, int rows, int start) {
    std::vector<int> area;
    if (!cells || !Inside(columns, rows, start))
        return area;
    const std::uint8_t code = cells[start];
    std::vector<bool> seen(std::size_t(columns * rows), false);
    std::vector<int> pending{start};
    seen[std::size_t(start)] = true;
    // Depth-first walk with its own stack, so a large area costs heap memory rather than call
    // depth.
    while (!pending.empty()) {
        const int cell = pending.back();
        pending.pop_back();
        area.push_back(cell);
        const int row = cell / columns;
        const int column = cell % columns;
        const int neighbours[][2] = {
            {row, column - 1}, {row, column + 1}, {row - 1, column}, {row + 1, column}};
        for (const auto& [r, c] : neighbours) {
            // The column test keeps the last cell of a row from joining the first cell of the
            // next, whose index is only one higher.
            if (r < 0 || r >= rows || c < 0 || c >= columns)
                continue;
            const int next = r * columns + c;
            if (seen[std::size_t(next)] || cells[next] != code)
                continue;
            // Marked when pushed, not when popped; otherwise two neighbours could both push the
            // cell and it would be listed twice.
            seen[std::size_t(next)] = true;
            pending.push_back(next);
        }
    }
    std::sort(area.begin(), area.end());
    return area;
}

bool FloodFillSlotCells(int slot, int mode, int start, std::uint8_t code) {
    const CellLayout* layout = LayoutOf(mode);
    std::uint8_t* cells = layout ? layout->SlotCells(slot) : nullptr;
    if (!cells)
        return false;
    bool changed = false;
    for (const int cell : ConnectedCells(cells, layout->columns, layout->rows, start)) {
        changed = changed || cells[cell] != code;
        cells[cell] = code;
    }
    return changed;
}

bool FloodFillSlotCells(int slot, int mode, const std::vector<int>& starts, std::uint8_t code) {
    const CellLayout* layout = LayoutOf(mode);
    std::uint8_t* cells = layout ? layout->SlotCells(slot) : nullptr;
    if (!cells)
        return false;
    std::vector<int> filled;
    for (const int start : starts) {
        const std::vector<int> area = ConnectedCells(cells, layout->columns, layout->rows, start);
        filled.insert(filled.end(), area.begin(), area.end());
    }
    bool changed = false;
    // Two starts in one area list its cells twice; the second write finds the code already there
    // and leaves the result as it was.
    for (const int cell : filled) {
        changed = changed || cells[cell] != code;
        cells[cell] = code;
    }
    return changed;
}
