#include "view/ViewCanvas.h"

#include "CellLayout.h"
#include "LevelDrawing.h"
#include "PictureSheets.h"

#include <QPainter>
#include <algorithm>

QSize ViewCanvas::Size() {
    return {LayoutOf(BricksLayer)->AreaWidth(), LayoutOf(BricksLayer)->AreaHeight()};
}

void ViewCanvas::Draw(int layer, int slot, const QFont& font, QImage& picture) {
    const CellLayout* layout = LayoutOf(layer);
    const std::uint8_t* cells = layout ? layout->SlotCells(slot) : nullptr;
    if (image_.isNull())
        image_ = QImage(Size(), PictureSheets::Format);
    // A layer whose cells tile the whole canvas needs no clearing first.
    const bool tiles = cells && layout->pitchX == layout->pictureWidth &&
                       layout->pitchY == layout->pictureHeight &&
                       layout->AreaWidth() == image_.width() &&
                       layout->AreaHeight() == image_.height();
    if (!tiles)
        image_.fill(Qt::transparent);
    if (cells) {
        QPainter painter(&image_);
        // Over a cleared canvas, copying a picture's pixels with their alpha
        // gives what blending would, at the cost of a copy.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        DrawLayerCells(painter, layer, cells, font, picture);
        std::copy(cells, cells + layout->CellCount(), codes_.begin());
    }
    layer_ = cells ? layer : NoLayer;
    slot_ = slot;
    ++drawings_;
}

// Cells never overlap and each is copied with its alpha over its own place,
// so drawing a few gives the pixels a full drawing would.
std::vector<QRect> ViewCanvas::DrawCells(const std::vector<int>& changed, const QFont& font,
                                         QImage& picture) {
    const CellLayout* layout = LayoutOf(layer_);
    const std::uint8_t* cells = layout ? layout->SlotCells(slot_) : nullptr;
    std::vector<QRect> covered;
    if (!cells || image_.isNull() || changed.empty())
        return covered;
    QPainter painter(&image_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const int i : changed) {
        DrawCell(painter, layer_, i, cells[i], font, picture);
        codes_[std::size_t(i)] = cells[i];
        covered.emplace_back(layout->CellX(i), layout->CellY(i), picture.width(), picture.height());
    }
    return covered;
}

std::vector<int> ViewCanvas::ChangedCells() const {
    std::vector<int> changed;
    const CellLayout* layout = LayoutOf(layer_);
    const std::uint8_t* cells = layout ? layout->SlotCells(slot_) : nullptr;
    for (int i = 0; cells && i < layout->CellCount(); ++i) {
        if (cells[i] != codes_[std::size_t(i)])
            changed.push_back(i);
    }
    return changed;
}

bool ViewCanvas::IsStale(int currentLevel) const {
    const CellLayout* layout = LayoutOf(layer_);
    if (!layout)
        return false;
    const std::uint8_t* cells = layout->SlotCells(slot_);
    return currentLevel != slot_ || !std::equal(cells, cells + layout->CellCount(), codes_.begin());
}

void ViewCanvas::Forget() {
    image_.fill(Qt::transparent);
    layer_ = NoLayer;
}
