/*
 * Holds one rectangle of cells and the state of the drag that draws or moves it. A mouse drag runs
 * Press, DragTo, Release; the new rectangle is settled at Release, while Shown() works out the
 * frame in between from from_ and to_. Keys go through Extend, which uses from_ as its fixed
 * corner. Both ways end in Select, which clips the rectangle and tells of the change.
 */
#include "view/CellSelection.h"

#include "CellLayout.h"
#include "CellPiece.h"
#include "Commands.h"

#include <algorithm>

namespace {

QRect Spanning(QPoint a, QPoint b) {
    // Both corners are inclusive, so equal points span one cell; (5, 3) and (2, 4) give columns 2
    // to 5 of rows 3 and 4.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

} // namespace

QPoint CellSelection::CellPoint(int cell) const {
    const int columns = LayoutOf(layer_)->columns;
    return {cell % columns, cell / columns};
}

QRect CellSelection::On(int slot, int layer) const {
    return slot == slot_ && layer == layer_ ? rect_ : QRect();
}

void CellSelection::Select(int slot, int layer, const QRect& rect) {
    const QRect clipped = rect.isEmpty() ? QRect() : rect & LayerRect(layer);
    // The drag ends here but from_ stays, so that Extend can go on from its anchor after each
    // call.
    drag_ = Drag::None;
    if (clipped.isEmpty()) {
        Drop();
        return;
    }
    if (slot == slot_ && layer == layer_ && clipped == rect_)
        return;
    slot_ = slot;
    layer_ = layer;
    rect_ = clipped;
    emit changed();
}

bool CellSelection::Drop() {
    const bool had = Has() || Dragging();
    rect_ = QRect();
    drag_ = Drag::None;
    // Without an anchor the next Extend starts anew from its FROM.
    from_ = to_ = -1;
    if (had)
        emit changed();
    return had;
}

void CellSelection::Press(int slot, int layer, int cell, Qt::KeyboardModifiers keys) {
    const CellLayout* layout = LayoutOf(layer);
    if (!layout || cell < 0 || cell >= layout->CellCount()) {
        Drop();
        return;
    }
    const bool inside =
        On(slot, layer).contains(QPoint(cell % layout->columns, cell / layout->columns));
    if (!inside) {
        Drop();
        slot_ = slot;
        layer_ = layer;
    }
    drag_ = inside ? Drag::Move : Drag::Select;
    copy_ = keys.testFlag(Qt::ControlModifier);
    reached_ = false;
    from_ = to_ = cell;
    emit changed();
}

void CellSelection::DragTo(int cell) {
    if (!Dragging() || cell < 0 || cell >= LayoutOf(layer_)->CellCount() || cell == to_)
        return;
    to_ = cell;
    // Stays set when the pointer returns to the first cell, so such a drag selects that one cell.
    reached_ = true;
    emit changed();
}

void CellSelection::Release(int slot, int layer) {
    const Drag drag = drag_;
    drag_ = Drag::None;
    if (drag == Drag::None)
        return;
    // The shown layer or level changed under the drag: it is dropped.
    if (slot != slot_ || layer != layer_) {
        Drop();
        return;
    }
    if (drag == Drag::Select) {
        if (reached_)
            Select(slot, layer, Spanning(CellPoint(from_), CellPoint(to_)));
        else
            Drop();
        return;
    }
    // With 12 columns, a drag from cell 14 to cell 29 moves by 3 columns and 1 row.
    const QPoint by = CellPoint(to_) - CellPoint(from_);
    if (by.isNull()) {
        emit changed();
        return;
    }
    const QRect covered = commands_.pieces.MoveRegion(slot, layer, rect_, by, copy_);
    Select(slot, layer, covered);
    // Select is silent when the rectangle comes back unchanged, yet the frame must leave the place
    // Shown() gave it during the drag.
    emit changed();
}

void CellSelection::Extend(int slot, int layer, int from, int to) {
    const CellLayout* layout = LayoutOf(layer);
    if (!layout || to < 0 || to >= layout->CellCount())
        return;
    // Keys go on from where they began while the selection is theirs.
    if (from_ < 0 || slot != slot_ || layer != layer_ || !Has() || Dragging()) {
        drag_ = Drag::None;
        slot_ = slot;
        layer_ = layer;
        from_ = from;
    }
    to_ = to;
    Select(slot, layer, Spanning(CellPoint(from_), CellPoint(to_)));
}

QRect CellSelection::Shown() const {
    switch (drag_) {
    case Drag::Select:
        return reached_ ? Spanning(CellPoint(from_), CellPoint(to_)) : QRect();
    case Drag::Move:
        return rect_.translated(CellPoint(to_) - CellPoint(from_));
    case Drag::None:
        break;
    }
    return rect_;
}
