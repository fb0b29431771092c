#pragma once

#include "LayerSizes.h"

#include <QStringView>
#include <cstdint>

// The levels of one run. Plain tables, one row per slot, rows back to back.
constexpr int LevelSlots = 100;
constexpr int NameBytes = 16;
constexpr int BrickBytes = LayerSize::BrickColumns * LayerSize::BrickRows;
constexpr int BonusBytes = LayerSize::BonusColumns * LayerSize::BonusRows;
constexpr int EnemyBytes = LayerSize::EnemyColumns * LayerSize::EnemyRows;
constexpr int ParamBytes = 16;

extern std::uint8_t LevelNames[LevelSlots][NameBytes];
extern std::uint8_t Bricks[LevelSlots][BrickBytes];
extern std::uint8_t Bonuses[LevelSlots][BonusBytes];
extern std::uint8_t Enemies[LevelSlots][EnemyBytes];
extern std::uint8_t Params[LevelSlots][ParamBytes];

// The slot every editing command addresses. EnterLevel and the command
// layer's SelectLevel choose it, FillLevelStore puts it back to 0; none lets
// it leave 0..LevelSlots-1.
extern int CurrentLevel;

// Clears every slot and puts in the built-in content of slot 0.
void FillLevelStore();

inline bool IsValidSlot(int slot) {
    return slot >= 0 && slot < LevelSlots;
}

// Selects the slot named by the text. Text that is no whole number selects
// slot 0 without a word; a number outside the store throws LevelRangeError
// and keeps the current slot.
void EnterLevel(QStringView text);
