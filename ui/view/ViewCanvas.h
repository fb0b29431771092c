#pragma once

#include <QImage>
#include <QRect>
#include <array>
#include <cstdint>
#include <vector>

class QFont;

// What the picture view drew: one layer of one slot as pictures over a
// transparent background, and the codes it drew them from. The view paints
// from it on every paint event, so the cells survive covering and
// restoring the window; it is made on the first drawing, as most sessions
// never open the view.
class ViewCanvas {
public:
    // Draws LAYER of SLOT over a cleared canvas, each picture fetched into
    // PICTURE first; no layer only clears it.
    void Draw(int layer, int slot, const QFont& font, QImage& picture);
    // Draws the CHANGED cells (byte indices) of the drawn layer where a full
    // drawing would put them; the rectangles they cover.
    std::vector<QRect> DrawCells(const std::vector<int>& changed, const QFont& font,
                                 QImage& picture);
    // The drawn layer's cells whose codes are no longer those drawn.
    std::vector<int> ChangedCells() const;
    // True while the drawing is not what the store holds, or is of another
    // slot than CURRENTLEVEL.
    bool IsStale(int currentLevel) const;
    // Clears the canvas and forgets what it drew.
    void Forget();

    bool IsNull() const { return image_.isNull(); }
    const QImage& Image() const { return image_; }
    QRect Rect() const { return image_.rect(); }
    // The canvas' size, drawn or not: the bricks' area.
    static QSize Size();
    // The layer drawn (NoLayer: none), its slot and the codes drawn.
    int Layer() const { return layer_; }
    int Slot() const { return slot_; }
    int Code(int cell) const { return codes_[std::size_t(cell)]; }
    const std::uint8_t* Codes() const { return codes_.data(); }
    // How many whole layers it has drawn: what bounds the work of a zoom step
    // or a layer key, for the tests and benches that hold them to it.
    int Drawings() const { return drawings_; }

private:
    QImage image_;
    int layer_ = 0;
    int slot_ = 0;
    int drawings_ = 0;
    std::array<std::uint8_t, 256> codes_{};
};
