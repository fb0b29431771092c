/*
 * Checks what was typed into fields and stores it in the level through the document's Run, one
 * step per entry. RenameLevel and SetParam refuse bad input before Run starts, whereas StoreGrid
 * and EnterParams do their reading inside it, so an exception there still leaves a step.
 */
#include "EntryEdits.h"

#include "BrickGrid.h"
#include "Errors.h"
#include "LevelName.h"
#include "LevelStore.h"
#include "StepNames.h"

#include <algorithm>
#include <stdexcept>

void EntryEdits::StoreGrid(int slot, const std::function<QString(int, int)>& cellText) {
    document_.Run(Name("перевод сетки в кирпичи"), {slot}, [&] {
        for (int c = 0; c < GridColumns; ++c) {
            // Goes column by column, so a bad text at column 2, row 0 leaves columns 0 and 1
            // stored.
            for (int r = 0; r < GridRows; ++r)
                StoreGridCell(slot, c, r, cellText(c, r));
        }
    });
}

ParamTrace EntryEdits::EnterParams(int slot, QStringView line) {
    ParamTrace trace;
    document_.Run(Name("ввод параметров"), {slot}, [&] { trace = EnterParamLine(line, slot); });
    return trace;
}

void EntryEdits::RenameLevel(int slot, QStringView text) {
    if (!IsValidSlot(slot))
        throw LevelRangeError(LevelSlots - 1);
    const NameCheck check = CheckNameText(text);
    // Length is tested first, so a text with both faults is reported as too long.
    if (check.fault == NameCheck::TooLong)
        throw NameError(NameError::TooLong, check.bytes, NameBytes);
    if (!IsNameText(text))
        throw NameError(NameError::NotText, check.bytes, NameBytes);
    const NameField name = NameFromText(text);
    document_.Run(Name("название"), {slot},
                  [&] { std::copy(name.begin(), name.end(), LevelNames[slot]); });
}

void EntryEdits::SetParam(int slot, int index, int value) {
    if (!IsValidSlot(slot))
        throw LevelRangeError(LevelSlots - 1);
    // Must precede the cast below, which would turn 256 into 0.
    if (index < 0 || index >= ParamBytes || value < 0 || value > 255)
        throw std::out_of_range("parameter index or value");
    document_.Run(QStringLiteral("параметр %1").arg(index), {slot},
                  [&] { Params[slot][index] = static_cast<std::uint8_t>(value); });
}
