/*
 * Flips and shifts cells in place through the pointer SlotCells gives, inside the document's Run
 * so that each call can be undone as a whole.
 */
#include "LayerEdits.h"

#include "CellLayout.h"
#include "StepNames.h"

void LayerEdits::FlipLayer(int slot, int layer, FlipAxis axis, const QRect& area) {
    const CellLayout* layout = LayoutOf(layer);
    if (!layout)
        return;
    document_.Run(FlipName(axis, false), {slot}, [&] {
        // The default QRect() is null and means the whole layer; a given area takes the other
        // overload.
        if (area.isNull())
            FlipCells(layer, layout->SlotCells(slot), axis);
        else
            FlipCells(layer, layout->SlotCells(slot), axis, area);
    });
}

void LayerEdits::FlipLevel(int slot, FlipAxis axis) {
    // The three layers share one Run, so a single undo turns the whole level back.
    document_.Run(FlipName(axis, true), {slot}, [&] {
        for (int layer = BricksLayer; layer <= EnemiesLayer; ++layer)
            FlipCells(layer, LayoutOf(layer)->SlotCells(slot), axis);
    });
}

void LayerEdits::ShiftLayer(int slot, int layer, int dx, int dy, const QRect& area) {
    const CellLayout* layout = LayoutOf(layer);
    if (!layout)
        return;
    document_.Run(ShiftName(dx, dy), {slot}, [&] {
        if (area.isNull())
            ShiftCells(layer, layout->SlotCells(slot), dx, dy);
        else
            ShiftCells(layer, layout->SlotCells(slot), dx, dy, area);
    });
}
