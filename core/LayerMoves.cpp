#include "LayerMoves.h"

#include "CellLayout.h"
#include "LayerSizes.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

using namespace LayerSize;
constexpr int MostCells = BrickColumns * BrickRows;
static_assert(BonusColumns * BonusRows <= MostCells && EnemyColumns * EnemyRows <= MostCells,
              "the bricks are the largest layer");

// AREA cut to the layer; empty when nothing of it is left.
CellRect Clipped(const CellLayout& layout, const CellRect& area) {
    const int left = std::max(area.column, 0);
    const int top = std::max(area.row, 0);
    // In 64 bits: a far corner may lie beyond int.
    const long long right =
        std::min<long long>(static_cast<long long>(area.column) + area.columns, layout.columns);
    const long long bottom =
        std::min<long long>(static_cast<long long>(area.row) + area.rows, layout.rows);
    if (area.columns <= 0 || area.rows <= 0 || right <= left || bottom <= top)
        return {};
    return {left, top, static_cast<int>(right - left), static_cast<int>(bottom - top)};
}

// The remainder of V by N in 0 .. N - 1, for any V.
int Wrapped(int v, int n) {
    const int r = v % n;
    return r < 0 ? r + n : r;
}

} // namespace

CellRect WholeLayer(int layer) {
    const CellLayout* layout = LayoutOf(layer);
    if (!layout)
        return {};
    return {0, 0, layout->columns, layout->rows};
}

bool FlipCells(int layer, std::uint8_t* cells, FlipAxis axis, const CellRect& area) {
    const CellLayout* layout = LayoutOf(layer);
    if (!layout || !cells)
        return false;
    const CellRect a = Clipped(*layout, area);
    auto at = [&](int r, int c) -> std::uint8_t& {
        return cells[(a.row + r) * layout->columns + a.column + c];
    };
    bool changed = false;
    auto swap = [&](std::uint8_t& x, std::uint8_t& y) {
        if (x != y) {
            std::swap(x, y);
            changed = true;
        }
    };
    if (axis == FlipAxis::LeftRight) {
        for (int r = 0; r < a.rows; ++r) {
            for (int c = 0; c < a.columns / 2; ++c)
                swap(at(r, c), at(r, a.columns - 1 - c));
        }
    } else {
        for (int r = 0; r < a.rows / 2; ++r) {
            for (int c = 0; c < a.columns; ++c)
                swap(at(r, c), at(a.rows - 1 - r, c));
        }
    }
    return changed;
}

bool FlipCells(int layer, std::uint8_t* cells, FlipAxis axis) {
    return FlipCells(layer, cells, axis, WholeLayer(layer));
}

bool ShiftCells(int layer, std::uint8_t* cells, int dx, int dy, const CellRect& area) {
    const CellLayout* layout = LayoutOf(layer);
    if (!layout || !cells)
        return false;
    const CellRect a = Clipped(*layout, area);
    if (a.columns == 0)
        return false;
    dx = Wrapped(dx, a.columns);
    dy = Wrapped(dy, a.rows);
    if (dx == 0 && dy == 0)
        return false;
    // The area is copied out first.
    std::array<std::uint8_t, MostCells> before{};
    for (int r = 0; r < a.rows; ++r)
        std::memcpy(&before[std::size_t(r * a.columns)],
                    cells + (a.row + r) * layout->columns + a.column, std::size_t(a.columns));
    bool changed = false;
    for (int r = 0; r < a.rows; ++r) {
        for (int c = 0; c < a.columns; ++c) {
            std::uint8_t& to = cells[(a.row + (r + dy) % a.rows) * layout->columns + a.column +
                                     (c + dx) % a.columns];
            const std::uint8_t from = before[std::size_t(r * a.columns + c)];
            changed = changed || to != from;
            to = from;
        }
    }
    return changed;
}

bool ShiftCells(int layer, std::uint8_t* cells, int dx, int dy) {
    return ShiftCells(layer, cells, dx, dy, WholeLayer(layer));
}
