/*
 * Works out which further cells or rectangles a change reaches when mirroring is on; it computes
 * positions and changes no codes. MirrorCells extends a list of cells by calling MirrorImages for
 * each valid one, while MirrorRects reflects whole rectangles. Across and Down split the mode into
 * its two axes, so Both is simply the two together.
 */
#include "CellMirror.h"

#include "CellLayout.h"
#include "CellPiece.h"

#include <algorithm>

namespace {

bool Across(MirrorMode mode) {
    return mode == MirrorMode::LeftRight || mode == MirrorMode::Both;
}

bool Down(MirrorMode mode) {
    return mode == MirrorMode::TopBottom || mode == MirrorMode::Both;
}

void AddOnce(std::vector<int>& cells, int cell) {
    if (std::find(cells.begin(), cells.end(), cell) == cells.end())
        cells.push_back(cell);
}

} // namespace

MirrorMode NextMirrorMode(MirrorMode mode) {
    switch (mode) {
    case MirrorMode::Off:
        return MirrorMode::LeftRight;
    case MirrorMode::LeftRight:
        return MirrorMode::TopBottom;
    case MirrorMode::TopBottom:
        return MirrorMode::Both;
    case MirrorMode::Both:
        break;
    }
    return MirrorMode::Off;
}

std::vector<int> MirrorImages(int layer, int cell, MirrorMode mode) {
    const CellLayout* layout = LayoutOf(layer);
    std::vector<int> images;
    if (!layout || cell < 0 || cell >= layout->CellCount())
        return images;
    const int row = cell / layout->columns;
    const int column = cell % layout->columns;
    // Reflection keeps the distance to the edge: in a layer of 10 columns, column 2 goes to 10 - 1
    // - 2 = 7. An axis that is off keeps its index.
    const int otherRow = Down(mode) ? layout->rows - 1 - row : row;
    const int otherColumn = Across(mode) ? layout->columns - 1 - column : column;
    images.push_back(cell);
    // On a middle row or column, or with an axis off, some of these are the same cell; AddOnce
    // keeps one.
    AddOnce(images, row * layout->columns + otherColumn);
    AddOnce(images, otherRow * layout->columns + column);
    AddOnce(images, otherRow * layout->columns + otherColumn);
    return images;
}

std::vector<int> MirrorCells(int layer, const std::vector<int>& cells, MirrorMode mode) {
    std::vector<int> all;
    const CellLayout* layout = LayoutOf(layer);
    if (!layout)
        return all;
    // A stroke's path may pass a cell twice; each is changed once.
    std::vector<bool> seen(std::size_t(layout->CellCount()), false);
    const auto add = [&](int cell) {
        if (!seen[std::size_t(cell)]) {
            seen[std::size_t(cell)] = true;
            all.push_back(cell);
        }
    };
    for (const int cell : cells) {
        if (cell >= 0 && cell < layout->CellCount())
            add(cell);
    }
    if (mode == MirrorMode::Off)
        return all;
    // The count is fixed before images are appended. They need no mirroring themselves, since the
    // image of an image is already in the set.
    const std::size_t given = all.size();
    for (std::size_t i = 0; i < given; ++i) {
        for (const int image : MirrorImages(layer, all[i], mode))
            add(image);
    }
    return all;
}

std::vector<QRect> MirrorRects(int layer, const QRect& rect, MirrorMode mode) {
    std::vector<QRect> rects;
    // Cutting would turn a rectangle of negative size round.
    if (rect.isEmpty())
        return rects;
    const QRect cut = rect & LayerRect(layer);
    if (cut.isEmpty())
        return rects;
    const QRect whole = LayerRect(layer);
    // QRect's right() is the last column inside, not one past it. In a layer of columns 0 to 9, a
    // rectangle over 2 to 4 gets its left at 9 - 4 = 5 and covers 5 to 7.
    const auto across = [&](const QRect& r) {
        return QRect(QPoint(whole.right() - r.right(), r.top()), r.size());
    };
    const auto down = [&](const QRect& r) {
        return QRect(QPoint(r.left(), whole.bottom() - r.bottom()), r.size());
    };
    const auto add = [&](const QRect& r) {
        // A rectangle centred on the axis is its own image and is listed once; images that merely
        // overlap stay separate.
        if (std::find(rects.begin(), rects.end(), r) == rects.end())
            rects.push_back(r);
    };
    add(cut);
    if (Across(mode))
        add(across(cut));
    if (Down(mode))
        add(down(cut));
    if (Across(mode) && Down(mode))
        add(down(across(cut)));
    return rects;
}
