/*
 * Finds the connected area of equal cells around a start cell and overwrites such areas with a new
 * code in the level store. The search works on plain cells and a grid size and changes nothing.
 * Both fills look up the layer and the slot's bytes, let the search list the cells, and only then
 * write. Their result tells whether a byte really took another value, so filling an area with its
 * own code gives false.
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
    // Checked before the start cell's code is read, so null cells, an empty grid or a start past
    // the end give an empty list.
    if (!cells || !Inside(columns, rows, start))
        return area;
    const std::uint8_t code = cells[start];
    const int count = columns * rows;
    // One mark a cell and one stack, no sort: the area is read off the marks
    // in cell order.
    std::vector<std::uint8_t> seen(std::size_t(count), 0);
    std::vector<int> pending;
    pending.reserve(std::size_t(count));
    pending.push_back(start);
    seen[std::size_t(start)] = 1;
    int found = 0;
    // A cell is marked when it is pushed, not when it is popped, so it enters the stack once and
    // the reserved room is enough.
    const auto visit = [&](int next) {
        if (!seen[std::size_t(next)] && cells[next] == code) {
            seen[std::size_t(next)] = 1;
            pending.push_back(next);
        }
    };
    while (!pending.empty()) {
        const int cell = pending.back();
        pending.pop_back();
        ++found;
        const int column = cell % columns;
        // Neighbours in index order are not always neighbours in the grid: with 4 columns, cell 4
        // begins row 1 and cell 3 ends row 0, so the column test keeps the search from wrapping.
        if (column > 0)
            visit(cell - 1);
        if (column + 1 < columns)
            visit(cell + 1);
        if (cell >= columns)
            visit(cell - columns);
        if (cell + columns < count)
            visit(cell + columns);
    }
    area.reserve(std::size_t(found));
    for (int cell = 0; cell < count; ++cell) {
        if (seen[std::size_t(cell)])
            area.push_back(cell);
    }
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
    // Areas of two starts may overlap and list a cell twice; the second write finds the code
    // already there and leaves the result as it is.
    for (const int cell : filled) {
        changed = changed || cells[cell] != code;
        cells[cell] = code;
    }
    return changed;
}
