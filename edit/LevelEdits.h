#pragma once

#include "LevelDocument.h"
#include "LevelRecord.h"

#include <cstdint>

// Whole levels, as the overview moves them, each one step of the document;
// slots outside the store throw LevelRangeError with nothing changed.
class LevelEdits {
public:
    explicit LevelEdits(LevelDocument& document) : document_(document) {}

    void MoveLevel(int from, int to);
    void CopyLevel(int from, int to);
    void PutLevel(int slot, const LevelRecord& record);
    void ClearLevel(int slot);
    void InsertEmptyLevel(int slot);
    void DeleteLevel(int slot);

    // Every cell of LAYER holding FROM takes TO, in slots FIRSTSLOT to
    // LASTSLOT (those in the store), as one step that names the count.
    struct Replaced {
        int cells = 0;
        int levels = 0;
    };
    Replaced ReplaceCode(int layer, std::uint8_t from, std::uint8_t to, int firstSlot,
                         int lastSlot);

private:
    LevelDocument& document_;
};
