#pragma once

#include "LayerSizes.h"
#include "LevelDrawing.h"
#include "LevelRecord.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class QColor;
class QPainter;

// Small pictures of whole levels, ten to a row, as the overview shows them:
// each level's place holds its bricks, one rectangle per brick in the colour
// of the middle of the brick's picture, a border round them, and under them
// the level's number and name.
namespace Thumbnail {
constexpr int Columns = 10;
constexpr int Margin = 8;
constexpr int PitchX = 72;
constexpr int PitchY = 48;
constexpr int BrickWidth = 4; // one brick's rectangle
constexpr int BrickHeight = 2;
constexpr int PictureWidth = LayerSize::BrickColumns * BrickWidth;
constexpr int PictureHeight = LayerSize::BrickRows * BrickHeight;

// Level K's brick picture and its whole place, in an area whose top left is
// (0, 0). Places do not overlap.
QRect PictureRect(int k);
QRect PlaceRect(int k);
// The area that holds COUNT places, the first row full once there are ten.
QSize AreaSize(int count);
} // namespace Thumbnail

// A frame THICKNESS pixels wide just outside INSIDE.
void DrawFrame(QPainter& painter, const QRect& inside, int thickness, const QColor& colour);
// The one-pixel ring round INSIDE in COLOUR, written straight into IMAGE (32
// bits a pixel), as DrawFrame paints it; what falls outside IMAGE is left out.
void DrawRing(QImage& image, const QRect& inside, QRgb colour);

// Draws places. The brick colours are taken from the brick sheet once.
class ThumbnailPainter {
public:
    // BACKGROUND is what brick code 0 and the place round the picture show.
    explicit ThumbnailPainter(QRgb background);

    // An undrawn place, PitchX x PitchY.
    static QImage NewPlace();
    void DrawBricks(QImage& place, const std::uint8_t* bricks) const;
    // Everything but the bricks: the border and, under the picture, NUMBER
    // (with "*" after it when UNSAVED) and NAME, cut with an ellipsis to fit.
    // The border and the number are faded for an empty level.
    void DrawLabel(QImage& place, int number, const QString& name, bool faded, bool unsaved,
                   QRgb text, const QFont& font) const;

private:
    QRgb background_;
    std::array<QRgb, 256> colours_{};
};

// Every level of RECORDS numbered from 0, as the overview draws them.
QImage LevelSheet(const std::vector<LevelRecord>& records, const PictureStyle& style);
