/*
 * Gives tools their defaults: drags are refused, and the frame surrounds the cell under the
 * pointer.
 */
#include "tools/Tool.h"

#include "CellLayout.h"
#include "Commands.h"

bool Tool::Drag(ToolContext&, const ToolDrag&) {
    return false;
}

QRect Tool::Frame(int layer, int hover, int) const {
    return CellsFrame(layer, hover, hover);
}

QRect CellsFrame(int layer, int a, int b) {
    const CellLayout* layout = LayoutOf(layer);
    if (!layout || a < 0 || b < 0 || a >= layout->CellCount() || b >= layout->CellCount())
        return {};
    const QSize picture(layout->pictureWidth, layout->pictureHeight);
    // Uniting both pictures' rectangles makes the corners' order irrelevant; equal cells give one
    // picture's size.
    return QRect(QPoint(layout->CellX(a), layout->CellY(a)), picture) |
           QRect(QPoint(layout->CellX(b), layout->CellY(b)), picture);
}
