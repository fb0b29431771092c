/*
 * Carries brick codes between the shared Bricks array and the text of a grid's cells, with
 * GridCellByte turning column and row into a byte index. A slot or cell out of range is ignored
 * when storing and gives a null string when reading.
 */
#include "BrickGrid.h"

#include "LevelStore.h"
#include "StrToInt.h"

void StoreGridCell(int slot, int column, int row, QStringView text) {
    const int value = StrToInt(text);
    if (IsValidSlot(slot) && column >= 0 && column < GridColumns && row >= 0 && row < GridRows)
        Bricks[slot][GridCellByte(column, row)] = LowByte(value);
}

QString GridCellText(int slot, int column, int row) {
    if (!IsValidSlot(slot) || column < 0 || column >= GridColumns || row < 0 || row >= GridRows)
        return QString();
    return QString::number(Bricks[slot][GridCellByte(column, row)]);
}

bool GridHoldsSlot(int slot, const std::function<QString(int, int)>& cellText) {
    if (!IsValidSlot(slot))
        return false;
    for (int c = 0; c < GridColumns; ++c) {
        for (int r = 0; r < GridRows; ++r) {
            // Compared after LowByte, just as StoreGridCell would store it; text that does not
            // convert counts as a difference.
            const std::optional<int> value = TryStrToInt(cellText(c, r));
            if (!value || LowByte(*value) != Bricks[slot][GridCellByte(c, r)])
                return false;
        }
    }
    return true;
}

QString BrickTrace() {
    QString trace;
    trace.reserve(BrickBytes * 3);
    // Slot 0 only, without separators: codes 1, 12 and 11, 2 both give "112".
    for (int i = 0; i < BrickBytes; ++i)
        trace += QString::number(Bricks[0][i]);
    return trace;
}
