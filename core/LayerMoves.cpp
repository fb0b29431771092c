/*
 * Mirrors or rotates a rectangle of one layer's cells in place, in a byte array whose row length
 * comes from the layer's layout. Both operations cut the rectangle to the layer first and report
 * whether a byte got a new value, not whether cells were visited. Flips swap pairs directly, while
 * shifts read from a copy of the area.
 */
#include "LayerMoves.h"

#include "CellLayout.h"
#include "CellPiece.h"
#include "LayerSizes.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

using namespace LayerSize;
constexpr int MostCells = BrickColumns * BrickRows;
static_assert(BonusColumns * BonusRows <= MostCells && EnemyColumns * EnemyRows <= MostCells,
              "the bricks are the largest layer");

// The remainder of V by N in 0 .. N - 1, for any V.
int Wrapped(int v, int n) {
    // In C++ the remainder takes the sign of V: -1 % 16 is -1, which becomes 15, so one column
    // left is the same as fifteen right.
    const int r = v % n;
    return r < 0 ? r + n : r;
}

} // namespace

bool FlipCells(int layer, std::uint8_t* cells, FlipAxis axis, const QRect& area) {
    const CellLayout* layout = LayoutOf(layer);
    if (!layout || !cells)
        return false;
    const QRect a = area & LayerRect(layer);
    auto at = [&](int r, int c) -> std::uint8_t& {
        return cells[(a.y() + r) * layout->columns + a.x() + c];
    };
    bool changed = false;
    auto swap = [&](std::uint8_t& x, std::uint8_t& y) {
        if (x != y) {
            std::swap(x, y);
            changed = true;
        }
    };
    if (axis == FlipAxis::LeftRight) {
        for (int r = 0; r < a.height(); ++r) {
            // Going past half the width would swap each pair back; with an odd width the middle
            // column stays.
            for (int c = 0; c < a.width() / 2; ++c)
                swap(at(r, c), at(r, a.width() - 1 - c));
        }
    } else {
        for (int r = 0; r < a.height() / 2; ++r) {
            for (int c = 0; c < a.width(); ++c)
                swap(at(r, c), at(a.height() - 1 - r, c));
        }
    }
    return changed;
}

bool FlipCells(int layer, std::uint8_t* cells, FlipAxis axis) {
    return FlipCells(layer, cells, axis, LayerRect(layer));
}

bool ShiftCells(int layer, std::uint8_t* cells, int dx, int dy, const QRect& area) {
    const CellLayout* layout = LayoutOf(layer);
    if (!layout || !cells)
        return false;
    const QRect a = area & LayerRect(layer);
    if (a.isEmpty())
        return false;
    const int w = a.width();
    const int h = a.height();
    // Must come after the test for an empty area, as a width of 0 would divide by zero.
    dx = Wrapped(dx, w);
    dy = Wrapped(dy, h);
    if (dx == 0 && dy == 0)
        return false;
    // The area is copied out first.
    std::array<std::uint8_t, MostCells> before{};
    for (int r = 0; r < h; ++r)
        std::memcpy(&before[std::size_t(r * w)], cells + (a.y() + r) * layout->columns + a.x(),
                    std::size_t(w));
    bool changed = false;
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            // With w = 8 and dx = 3, column 6 goes to (6 + 3) % 8 = 1.
            std::uint8_t& to =
                cells[(a.y() + (r + dy) % h) * layout->columns + a.x() + (c + dx) % w];
            const std::uint8_t from = before[std::size_t(r * w + c)];
            changed = changed || to != from;
            to = from;
        }
    }
    return changed;
}

bool ShiftCells(int layer, std::uint8_t* cells, int dx, int dy) {
    return ShiftCells(layer, cells, dx, dy, LayerRect(layer));
}
