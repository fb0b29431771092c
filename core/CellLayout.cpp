/*
 * Keeps the facts of the three layers in one table and turns layer, slot and view coordinates into
 * cells of the level store. A layer number passes through LayoutOf, which gives null for an
 * unknown one, and a slot through SlotCells, which does the same for a bad slot; the editing
 * functions test both before they touch a byte. Cell indexes run row by row, the same for a point
 * in the view, a stroke of the mouse and the stored bytes.
 */
#include "CellLayout.h"

#include "LevelStore.h"
#include "RecordOffsets.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

int ViewMode = NoLayer;

void ResetViewMode() {
    ViewMode = NoLayer;
}

namespace {

using namespace LayerSize;

// The rows must stand in the order of the Layer values, as LayoutOf picks one by subtracting
// BricksLayer from the mode.
const CellLayout Layouts[] = {
    {"bricks", "кирпичи", "кирпич", "кирпича", "кирпичей", BrickColumns, BrickRows, BrickPitchX,
     BrickPitchY, BrickPictureWidth, BrickPictureHeight, &Bricks[0][0], LevelRecordOffset::Bricks,
     ":/ImageList3.png", 7, 3},
    {"bonuses", "бонусы", "бонус", "бонуса", "бонусов", BonusColumns, BonusRows, BonusPitchX,
     BonusPitchY, BonusPictureWidth, BonusPictureHeight, &Bonuses[0][0], LevelRecordOffset::Bonuses,
     ":/ImageList1.png", 51, 1},
    {"enemies", "враги", "враг", "врага", "врагов", EnemyColumns, EnemyRows, EnemyPitchX,
     EnemyPitchY, EnemyPictureWidth, EnemyPictureHeight, &Enemies[0][0], LevelRecordOffset::Enemies,
     ":/ImageList2.png", 4, 1},
};

} // namespace

void FillLayer(int slot, int mode) {
    const CellLayout* layout = LayoutOf(mode);
    if (std::uint8_t* cells = layout ? layout->SlotCells(slot) : nullptr)
        std::memset(cells, layout->fillCode, static_cast<std::size_t>(layout->CellCount()));
}

std::uint8_t* CellLayout::SlotCells(int slot) const {
    if (!IsValidSlot(slot))
        return nullptr;
    // Slots lie back to back, so with 256 bricks a slot, slot 2 begins at byte 512 of the table.
    return table + static_cast<std::ptrdiff_t>(slot) * CellCount();
}

const CellLayout* LayoutOf(int mode) {
    if (mode < BricksLayer || mode > EnemiesLayer)
        return nullptr;
    return &Layouts[mode - BricksLayer];
}

int CellAt(int mode, int x, int y) {
    const CellLayout* layout = LayoutOf(mode);
    // Negative points are refused before dividing, because integer division rounds towards zero: x
    // = -1 would otherwise land in column 0.
    if (!layout || x < 0 || y < 0 || x >= layout->AreaWidth() || y >= layout->AreaHeight())
        return -1;
    return y / layout->pitchY * layout->columns + x / layout->pitchX;
}

std::uint8_t ClickedCode(int mode, std::uint8_t code) {
    if (mode == BricksLayer) {
        // Through the brick pictures and back to 0.
        const auto next = static_cast<std::uint8_t>(code + 1);
        // With 7 brick pictures, 6 goes to 7 and so back to 0. A code without a picture, such as
        // 200, also becomes 0, and 255 wraps to 0 in the cast.
        return next > LayoutOf(BricksLayer)->LastPictureCode() ? 0 : next;
    }
    // Any code but 0 counts as set, so a 5 is cleared by one click rather than becoming 1.
    return code == 0 ? 1 : 0;
}

bool ClickSlotCell(int slot, int mode, int index) {
    const CellLayout* layout = LayoutOf(mode);
    std::uint8_t* cells = layout ? layout->SlotCells(slot) : nullptr;
    if (!cells || index < 0 || index >= layout->CellCount())
        return false;
    cells[index] = ClickedCode(mode, cells[index]);
    return true;
}

bool SetSlotCell(int slot, int mode, int index, std::uint8_t code) {
    const CellLayout* layout = LayoutOf(mode);
    if (!layout || index < 0 || index >= layout->CellCount())
        return false;
    std::uint8_t* cells = layout->SlotCells(slot);
    // A cell that already holds the code counts as no change, the same answer as for a slot
    // outside the store.
    if (!cells || cells[index] == code)
        return false;
    cells[index] = code;
    return true;
}

namespace {

// Rounds N / D to the nearest whole number, halves upward; D > 0.
long long RoundedQuotient(long long n, long long d) {
    // Adds a half by doubling both sides, then corrects C++ division, which cuts towards zero. For
    // -5 / 3: twice is -7, -7 / 6 gives -1 with remainder -1, so the result is -2; for -3 / 2 the
    // remainder is 0 and -1 stays.
    const long long twice = 2 * n + d;
    const long long q = twice / (2 * d);
    return twice % (2 * d) < 0 ? q - 1 : q;
}

// No screen is this large; pulling far points in keeps the products below
// within 64 bits.
long long Near(int v) {
    constexpr long long Far = 1 << 24;
    return std::clamp<long long>(v, -Far, Far);
}

} // namespace

std::vector<int> CellsAlong(int mode, int x0, int y0, int x1, int y1) {
    std::vector<int> cells;
    const CellLayout* layout = LayoutOf(mode);
    if (!layout)
        return cells;
    const long long ax = Near(x0), ay = Near(y0), bx = Near(x1), by = Near(y1);
    const long long dx = bx - ax, dy = by - ay;
    // One pixel per step along the longer axis; the other coordinate is the
    // line's, rounded. Only the steps whose long coordinate lies in the area
    // can reach a cell, so at most 800 are looked at however far the ends lie.
    const bool alongX = std::llabs(dx) >= std::llabs(dy);
    const long long steps = std::max(std::llabs(dx), std::llabs(dy));
    const long long from = alongX ? ax : ay;
    const long long sign = (alongX ? dx : dy) < 0 ? -1 : 1;
    const long long extent = alongX ? layout->AreaWidth() : layout->AreaHeight();
    // from + sign * t must lie in 0 .. extent - 1.
    long long first = sign > 0 ? -from : from - (extent - 1);
    // Going backwards from 150 over an extent of 100, t runs from 51 (pixel 99) to 150 (pixel 0).
    long long last = sign > 0 ? extent - 1 - from : from;
    // Limits the range to the path itself; when the path misses the area, first ends up above last
    // and the loop does not run.
    first = std::max(first, 0LL);
    last = std::min(last, steps);
    for (long long t = first; t <= last; ++t) {
        const long long along = from + sign * t;
        // With both ends on one point steps is 0, so the start's own coordinate is taken instead
        // of dividing by zero.
        const long long across = steps == 0 ? (alongX ? ay : ax)
                                            : (alongX ? ay + RoundedQuotient(t * dy, steps)
                                                      : ax + RoundedQuotient(t * dx, steps));
        const long long x = alongX ? along : across;
        const long long y = alongX ? across : along;
        // The range was cut for the longer axis only; the other coordinate can still leave the
        // area.
        if (y < 0 || y >= layout->AreaHeight() || x < 0 || x >= layout->AreaWidth())
            continue;
        const int cell = CellAt(mode, static_cast<int>(x), static_cast<int>(y));
        if (cells.empty() || cells.back() != cell)
            cells.push_back(cell);
    }
    return cells;
}

void FillBricks(int slot) {
    FillLayer(slot, BricksLayer);
}

void FillBonuses(int slot) {
    FillLayer(slot, BonusesLayer);
}

void FillEnemies(int slot) {
    FillLayer(slot, EnemiesLayer);
}
