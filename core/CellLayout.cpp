#include "CellLayout.h"

#include "LevelStore.h"

#include <cstring>

int ViewMode = 0;

void ResetViewMode() {
    ViewMode = 0;
}

namespace {

constexpr int BrickMode = 1;
constexpr int BonusMode = 2;
constexpr int EnemyMode = 3;
constexpr std::uint8_t LastBrickCode = 6;

// Enemy pictures are narrower than their pitch; a strip of background shows
// to the right of each.
const CellLayout Layouts[] = {
    {16, 16, 50, 25, 800, 400, 50, 25, &Bricks[0][0]},
    {8, 8, 50, 25, 400, 200, 50, 25, &Bonuses[0][0]},
    {8, 8, 60, 30, 480, 240, 50, 30, &Enemies[0][0]},
};

void FillLayer(int slot, int mode, std::uint8_t value) {
    const CellLayout* layout = LayoutOf(mode);
    if (std::uint8_t* cells = layout->SlotCells(slot))
        std::memset(cells, value, static_cast<std::size_t>(layout->CellCount()));
}

} // namespace

std::uint8_t* CellLayout::SlotCells(int slot) const {
    if (!IsValidSlot(slot))
        return nullptr;
    return table + static_cast<std::ptrdiff_t>(slot) * CellCount();
}

const CellLayout* LayoutOf(int mode) {
    if (mode < BrickMode || mode > EnemyMode)
        return nullptr;
    return &Layouts[mode - BrickMode];
}

int CellAt(int mode, int x, int y) {
    const CellLayout* layout = LayoutOf(mode);
    if (!layout || x < 0 || y < 0 || x >= layout->areaWidth || y >= layout->areaHeight)
        return -1;
    return y / layout->pitchY * layout->columns + x / layout->pitchX;
}

std::uint8_t ClickedCode(int mode, std::uint8_t code) {
    if (mode == BrickMode) {
        const auto next = static_cast<std::uint8_t>(code + 1);
        return next > LastBrickCode ? 0 : next;
    }
    return code == 0 ? 1 : 0;
}

bool ClickSlotCell(int slot, int mode, int x, int y) {
    const int index = CellAt(mode, x, y);
    if (index < 0)
        return false;
    std::uint8_t* cells = LayoutOf(mode)->SlotCells(slot);
    if (!cells)
        return false;
    cells[index] = ClickedCode(mode, cells[index]);
    return true;
}

bool ClickCell(int mode, int x, int y) {
    return ClickSlotCell(CurrentLevel, mode, x, y);
}

void FillBricks(int slot) {
    FillLayer(slot, BrickMode, 3);
}

void FillBonuses(int slot) {
    FillLayer(slot, BonusMode, 1);
}

void FillEnemies(int slot) {
    FillLayer(slot, EnemyMode, 1);
}

void FillBricks() {
    FillBricks(CurrentLevel);
}

void FillBonuses() {
    FillBonuses(CurrentLevel);
}

void FillEnemies() {
    FillEnemies(CurrentLevel);
}
