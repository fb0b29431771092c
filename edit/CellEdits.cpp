/*
 * Turns clicks, drags and fills on a layer's cells into undo steps of the document. The
 * single-shot operations check the layer and then write inside Run, which records the change. A
 * stroke spans several calls: BeginStroke fills stroke_, each ExtendStroke adds its cells to the
 * same step, and EndStroke or CancelStroke closes it. Between those calls the stroke holds no lock
 * on the document; it compares step and move numbers to find out whether something else has
 * happened.
 */
#include "CellEdits.h"

#include "CellAreas.h"
#include "CellLayout.h"
#include "CellPiece.h"
#include "LevelStore.h"
#include "StepNames.h"

#include <algorithm>

void CellEdits::SetCell(int slot, int layer, int cell, std::uint8_t code) {
    if (!LayoutOf(layer))
        return;
    document_.Run(ClickName(layer), {slot}, [&] { SetSlotCell(slot, layer, cell, code); });
}

void CellEdits::ClickCell(int slot, int layer, int cell) {
    ClickCells(slot, layer, {cell});
}

void CellEdits::ClickCells(int slot, int layer, const std::vector<int>& cells) {
    const CellLayout* layout = LayoutOf(layer);
    const std::uint8_t* codes = layout ? layout->SlotCells(slot) : nullptr;
    if (!codes || cells.empty() || cells.front() < 0 || cells.front() >= layout->CellCount())
        return;
    document_.Run(ClickName(layer), {slot}, [&] {
        // codes points at the live cells, so after this click codes[cells.front()] is the code the
        // click rule has just given, and the others copy that.
        ClickSlotCell(slot, layer, cells.front());
        for (std::size_t i = 1; i < cells.size(); ++i)
            SetSlotCell(slot, layer, cells[i], codes[cells.front()]);
    });
}

void CellEdits::FillLayer(int slot, int layer) {
    if (!LayoutOf(layer))
        return;
    // The :: picks the free function; without it the member would call itself.
    document_.Run(FillName(layer), {slot}, [&] { ::FillLayer(slot, layer); });
}

bool CellEdits::BeginStroke(int slot, int layer, int cell) {
    // The vector is spelled out because a bare {cell} would match the int overload again and
    // recurse without end.
    return BeginStroke(slot, layer, std::vector<int>{cell});
}

bool CellEdits::BeginStroke(int slot, int layer, const std::vector<int>& cells) {
    stroke_.active = false;
    const quint64 before = document_.LastStep();
    ClickCells(slot, layer, cells);
    // The step number is the sign of a change: if the click left it as it was, there is no step
    // for a stroke to grow.
    if (document_.LastStep() == before)
        return false;
    stroke_.active = true;
    stroke_.slot = slot;
    stroke_.layer = layer;
    // A step was made, so ClickCells has already found the layer, slot and first cell usable. The
    // code is read after the click, which may have changed it.
    stroke_.code = LayoutOf(layer)->SlotCells(slot)[cells.front()];
    stroke_.name = StrokeName(layer);
    stroke_.step = document_.LastStep();
    stroke_.top = stroke_.step;
    stroke_.moves = document_.Moves();
    return true;
}

bool CellEdits::BeginStroke(int slot, int layer, int cell, std::uint8_t code) {
    return BeginStroke(slot, layer, std::vector<int>{cell}, code);
}

bool CellEdits::BeginStroke(int slot, int layer, const std::vector<int>& cells, std::uint8_t code) {
    stroke_.active = false;
    const CellLayout* layout = LayoutOf(layer);
    if (!layout || !layout->SlotCells(slot) || cells.empty() || cells.front() < 0 ||
        cells.front() >= layout->CellCount())
        return false;
    stroke_.active = true;
    stroke_.slot = slot;
    stroke_.layer = layer;
    stroke_.code = code;
    stroke_.name = PaintName("кисть", layer, code);
    // Zero until a cell changes, so top has to hold the document's present step for ExtendStroke
    // to compare with. ExtendStroke also ends the stroke at once if slot is not the current level.
    stroke_.step = 0;
    stroke_.top = document_.LastStep();
    stroke_.moves = document_.Moves();
    ExtendStroke(cells);
    return true;
}

std::vector<int> CellEdits::ExtendStroke(const std::vector<int>& path) {
    std::vector<int> changed;
    // Any other change, undo or redo in between, or another level, ends
    // the stroke: its step is no longer the one on top.
    if (StrokeActive() && (document_.LastStep() != stroke_.top || CurrentLevel != stroke_.slot))
        stroke_.active = false;
    if (!StrokeActive())
        return changed;
    const std::uint8_t* cells = LayoutOf(stroke_.layer)->SlotCells(stroke_.slot);
    // Spares a snapshot while the pointer stays on painted cells. PATH is read here without a
    // range check, so its cells must lie inside the layer.
    if (std::all_of(path.begin(), path.end(), [&](int i) { return cells[i] == stroke_.code; }))
        return changed;
    const LevelHistory::Snapshot before = document_.Take({stroke_.slot});
    for (int cell : path) {
        if (SetSlotCell(stroke_.slot, stroke_.layer, cell, stroke_.code))
            changed.push_back(cell);
    }
    // The snapshot covers this extension alone; passing the stroke's step joins it to what was
    // painted before. The number is read back afterwards, as the first change of a brush stroke
    // creates the step.
    document_.Push(stroke_.name, before, stroke_.step);
    stroke_.step = document_.LastStep();
    stroke_.top = stroke_.step;
    return changed;
}

void CellEdits::EndStroke() {
    stroke_.active = false;
}

bool CellEdits::CancelStroke() {
    // A brush stroke that has changed nothing has step 0: with step 12 on top, 12 differs from 0,
    // so somebody else's step is not dropped.
    const bool running = StrokeActive() && document_.LastStep() == stroke_.step;
    stroke_.active = false;
    if (!running)
        return false;
    document_.History().Drop(stroke_.step);
    emit document_.levelsReplaced();
    return true;
}

// A rectangle of no size fills nothing; the clipping would turn one of
// negative size round.
void CellEdits::FillRectangle(int slot, int layer, const QRect& rect, std::uint8_t code) {
    FillRectangles(slot, layer, {rect}, code);
}

void CellEdits::FillRectangles(int slot, int layer, const std::vector<QRect>& rects,
                               std::uint8_t code) {
    // An empty list counts as all empty too, so neither case makes a step. In a mixed list the
    // empty ones are skipped below.
    if (!LayoutOf(layer) ||
        std::all_of(rects.begin(), rects.end(), [](const QRect& r) { return r.isEmpty(); }))
        return;
    document_.Run(PaintName("прямоугольник", layer, code), {slot}, [&] {
        for (const QRect& rect : rects) {
            if (!rect.isEmpty())
                FillRect(slot, layer, rect, code);
        }
    });
}

void CellEdits::FloodFill(int slot, int layer, int cell, std::uint8_t code) {
    FloodFill(slot, layer, std::vector<int>{cell}, code);
}

void CellEdits::FloodFill(int slot, int layer, const std::vector<int>& starts, std::uint8_t code) {
    if (!LayoutOf(layer))
        return;
    document_.Run(PaintName("заливка", layer, code), {slot},
                  [&] { FloodFillSlotCells(slot, layer, starts, code); });
}
