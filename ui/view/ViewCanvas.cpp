#include "view/ViewCanvas.h"

#include "CellLayout.h"
#include "LevelDrawing.h"
#include "PictureSheets.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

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

namespace {

// A row of cells of one code side by side.
struct Run {
    int first; // byte index of its leftmost cell
    int count;
    std::uint8_t code;
    bool belowTwin; // the run above it is the same: its pixels are copied down
};

void CopyPixels(QImage& image, QPoint from, QPoint to, int width, int height) {
    const int bytes = image.depth() / 8;
    const qsizetype line = image.bytesPerLine();
    uchar* bits = image.bits();
    const uchar* source = bits + from.y() * line + from.x() * bytes;
    uchar* target = bits + to.y() * line + to.x() * bytes;
    if (from.x() == 0 && width == image.width() && line == width * bytes) {
        std::memcpy(target, source, std::size_t(height * line));
        return;
    }
    for (int y = 0; y < height; ++y)
        std::memcpy(target + y * line, source + y * line, std::size_t(width * bytes));
}

} // namespace

// Cells never overlap and each is copied with its alpha over its own place,
// so drawing a few gives the pixels a full drawing would. A cell's picture
// depends on its code alone, and a fill or a rectangle gives many cells one
// code: the first of each code is drawn, the others copy its pixels, side
// by side cells doubling along their rows and a row like the one above it
// copied down whole.
std::vector<QRect> ViewCanvas::DrawCells(const std::vector<int>& changed, const QFont& font,
                                         QImage& picture) {
    const CellLayout* layout = LayoutOf(layer_);
    const std::uint8_t* cells = layout ? layout->SlotCells(slot_) : nullptr;
    std::vector<QRect> covered;
    if (!cells || image_.isNull() || changed.empty())
        return covered;
    std::vector<int> order = changed;
    std::sort(order.begin(), order.end());
    order.erase(std::unique(order.begin(), order.end()), order.end());

    std::array<int, 256> drawn;
    drawn.fill(-1);
    std::array<QSize, 256> sizes;
    bool tiles = true;
    {
        QPainter painter(&image_);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const int i : order) {
            if (drawn[cells[i]] >= 0)
                continue;
            DrawCell(painter, layer_, i, cells[i], font, picture);
            drawn[cells[i]] = i;
            sizes[cells[i]] = picture.size();
            // Runs are copied whole where pictures fill their cells.
            tiles = tiles && picture.size() == QSize(layout->pitchX, layout->pitchY);
        }
    }
    const QSize size(layout->pitchX, layout->pitchY);
    std::vector<Run> runs;
    for (const int i : order) {
        Run* last = runs.empty() ? nullptr : &runs.back();
        if (tiles && last && last->code == cells[i] && last->first + last->count == i &&
            i % layout->columns != 0)
            ++last->count;
        else
            runs.push_back({i, 1, cells[i], false});
    }
    if (tiles) {
        // Runs are in index order, so the one above is among the last row's.
        std::size_t above = 0;
        for (Run& run : runs) {
            const int row = run.first / layout->columns;
            while (above < runs.size() && runs[above].first < run.first - layout->columns)
                ++above;
            const Run& twin = runs[above];
            run.belowTwin = &twin != &run && twin.first == run.first - layout->columns &&
                            twin.count == run.count && twin.code == run.code && row > 0;
        }
    }
    for (const Run& run : runs) {
        const QPoint at(layout->CellX(run.first), layout->CellY(run.first));
        if (!tiles) {
            const QSize cell = sizes[run.code];
            if (drawn[run.code] != run.first)
                CopyPixels(image_, {layout->CellX(drawn[run.code]), layout->CellY(drawn[run.code])},
                           at, cell.width(), cell.height());
            continue;
        }
        const int width = run.count * size.width();
        if (run.belowTwin) {
            CopyPixels(image_, at - QPoint(0, size.height()), at, width, size.height());
            continue;
        }
        const int model = drawn[run.code];
        if (model != run.first)
            CopyPixels(image_, {layout->CellX(model), layout->CellY(model)}, at, size.width(),
                       size.height());
        for (int done = size.width(); done < width; done *= 2)
            CopyPixels(image_, at, at + QPoint(done, 0), std::min(done, width - done),
                       size.height());
    }

    covered.reserve(order.size());
    for (const int i : order) {
        codes_[std::size_t(i)] = cells[i];
        covered.emplace_back(QPoint(layout->CellX(i), layout->CellY(i)), sizes[cells[i]]);
    }
    // As after drawing them one by one: the last cell's picture.
    picture = PictureSheets::Instance().Picture(layer_, cells[order.back()], font);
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
