/*
 * Turns edits of rectangular cell fragments within one layer of a slot into single undoable steps.
 * Cutting and moving read the fragment before the step begins, then clear or place cells inside
 * it. Putting and moving return the rectangle that was covered.
 */
#include "PieceEdits.h"

#include "CellLayout.h"
#include "Errors.h"
#include "StepNames.h"

QRect PieceEdits::PutPiece(int slot, int layer, const CellPiece& piece, QPoint at) {
    const CellLayout* layout = LayoutOf(layer);
    if (!layout)
        return {};
    // A piece with NoLayer fits any layer that has a layout; otherwise the two layers must match.
    if (piece.layer != NoLayer && piece.layer != layer)
        throw PieceKindError(QString::fromUtf8(LayoutOf(piece.layer)->title),
                             QString::fromUtf8(layout->title));
    QRect covered;
    document_.Run(Name("вставка фрагмента"), {slot},
                  [&] { covered = ::PutPiece(slot, layer, piece, at); });
    return covered;
}

void PieceEdits::ClearRegion(int slot, int layer, const QRect& rect) {
    document_.Run(Name("удаление фрагмента"), {slot}, [&] { FillRect(slot, layer, rect, 0); });
}

CellPiece PieceEdits::CutRegion(int slot, int layer, const QRect& rect) {
    CellPiece piece = CopyPiece(slot, layer, rect);
    document_.Run(Name("вырезание фрагмента"), {slot}, [&] { FillRect(slot, layer, rect, 0); });
    return piece;
}

QRect PieceEdits::MoveRegion(int slot, int layer, const QRect& rect, QPoint by, bool copy) {
    const CellPiece piece = CopyPiece(slot, layer, rect);
    const QRect from = rect & LayerRect(layer);
    QRect covered;
    document_.Run(Name(copy ? "копирование фрагмента" : "перемещение фрагмента"), {slot}, [&] {
        // Clearing comes before putting: where source and target overlap, the other order would
        // wipe cells just placed.
        if (!copy)
            FillRect(slot, layer, from, 0);
        // The shift counts from the corner of the clipped rectangle, not of the one passed in.
        covered = ::PutPiece(slot, layer, piece, from.topLeft() + by);
    });
    return covered;
}
