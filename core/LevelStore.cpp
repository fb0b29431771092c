/*
 * Keeps the level tables as global arrays that share one slot index, together with the index of
 * the selected slot. FillLevelStore resets them all to a known start, while EnterLevel parses
 * text, checks its range and only then assigns the index.
 */
#include "LevelStore.h"

#include "Errors.h"
#include "StrToInt.h"

#include <cstring>

std::uint8_t LevelNames[LevelSlots][NameBytes];
std::uint8_t Bricks[LevelSlots][BrickBytes];
std::uint8_t Bonuses[LevelSlots][BonusBytes];
std::uint8_t Enemies[LevelSlots][EnemyBytes];
std::uint8_t Params[LevelSlots][ParamBytes];
int CurrentLevel = 0;

void FillLevelStore() {
    std::memset(LevelNames, 0, sizeof LevelNames);
    std::memset(Bricks, 0, sizeof Bricks);
    std::memset(Bonuses, 0, sizeof Bonuses);
    std::memset(Enemies, 0, sizeof Enemies);
    std::memset(Params, 0, sizeof Params);
    CurrentLevel = 0;

    static const char name[] = "a level";
    // Seven characters are copied without the terminator; the other nine bytes of the row stay
    // zero from the clearing above.
    std::memcpy(LevelNames[0], name, sizeof name - 1);

    const std::uint8_t bricks[] = {1, 2, 3};
    const std::uint8_t bonuses[] = {1, 1, 1};
    const std::uint8_t enemies[] = {7, 8, 9};
    const std::uint8_t params[] = {1, 50, 0, 0, 1};
    std::memcpy(Bricks[0], bricks, sizeof bricks);
    std::memcpy(Bonuses[0], bonuses, sizeof bonuses);
    std::memcpy(Enemies[0], enemies, sizeof enemies);
    std::memcpy(Params[0], params, sizeof params);
}

void EnterLevel(QStringView text) {
    int level = 0;
    try {
        level = StrToInt(text);
    } catch (const ConvertError&) {
        // A number too large for 32 bits is still a number out of range.
        if (IsWholeNumberText(text))
            throw LevelRangeError(LevelSlots - 1);
        CurrentLevel = 0;
        return;
    }
    // A parsed 100 throws here, before the assignment, so the old slot stays selected; 99 still
    // passes.
    if (!IsValidSlot(level))
        throw LevelRangeError(LevelSlots - 1);
    CurrentLevel = level;
}
