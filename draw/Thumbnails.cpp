/*
 * Draws small pictures of levels and lays them out in a grid. A place starts as an undrawn image;
 * DrawBricks writes the bricks into its middle and DrawLabel paints the rest, so a place is
 * complete once both have run. The two share PictureInPlace, which puts the picture at the same
 * spot whatever the level. LevelSheet runs this pair for each record and copies the place to where
 * PlaceRect puts it. DrawFrame and DrawRing draw borders, the first through a painter, the second
 * straight into the pixels.
 */
#include "Thumbnails.h"

#include "CellLayout.h"
#include "FontsAhead.h"
#include "LevelName.h"
#include "PictureSheets.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cstring>

using namespace Thumbnail;

namespace {

constexpr QRgb Border = 0xff808080;

// An all-zero level's border and number: this much of their colour over the background.
constexpr int FadePercent = 40;

// Mixes each channel by itself in whole numbers: the border's 128 over a white 255 gives 255 +
// (-127 * 40 / 100) = 255 - 50 = 205. The result is opaque, as qRgb sets full alpha.
QRgb Faded(QRgb colour, QRgb background) {
    auto mix = [](int c, int b) { return b + (c - b) * FadePercent / 100; };
    return qRgb(mix(qRed(colour), qRed(background)), mix(qGreen(colour), qGreen(background)),
                mix(qBlue(colour), qBlue(background)));
}

// The picture within its place.
QRect PictureInPlace() {
    // Level 0 serves for any level, as the offset is the same for each: picture at (8, 8), place
    // at (4, 4), so the result starts at (4, 4).
    return PictureRect(0).translated(-PlaceRect(0).topLeft());
}

} // namespace

void DrawFrame(QPainter& painter, const QRect& inside, int thickness, const QColor& colour) {
    const QRect outer = inside.adjusted(-thickness, -thickness, thickness, thickness);
    painter.fillRect(outer.x(), outer.y(), outer.width(), thickness, colour);
    painter.fillRect(outer.x(), inside.bottom() + 1, outer.width(), thickness, colour);
    // The sides span just the inside's height, because the bars above and below already hold the
    // corners; a translucent colour would otherwise be laid on twice there.
    painter.fillRect(outer.x(), inside.y(), thickness, inside.height(), colour);
    painter.fillRect(inside.right() + 1, inside.y(), thickness, inside.height(), colour);
}

void DrawRing(QImage& image, const QRect& inside, QRgb colour) {
    const QRect outer = inside.adjusted(-1, -1, 1, 1);
    const QRect bounds = image.rect();
    const auto line = [&](int y, int left, int right) {
        // scanLine needs a row within the image, so a row above or below it is dropped first.
        if (y < bounds.top() || y > bounds.bottom())
            return;
        // A stretch wholly beside the image ends with left greater than right, such as 0 and -1,
        // and the loop writes nothing.
        left = std::max(left, bounds.left());
        right = std::min(right, bounds.right());
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = left; x <= right; ++x)
            pixels[x] = colour;
    };
    line(outer.top(), outer.left(), outer.right());
    line(outer.bottom(), outer.left(), outer.right());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        line(y, outer.left(), outer.left());
        line(y, outer.right(), outer.right());
    }
}

QRect Thumbnail::PictureRect(int k) {
    return QRect(Margin + PitchX * (k % Columns), Margin + PitchY * (k / Columns), PictureWidth,
                 PictureHeight);
}

// Reaches half a margin past the picture at the left and top and is one pitch in size, so
// neighbours touch: level 13 has its picture at (224, 56) and its place at (220, 52).
QRect Thumbnail::PlaceRect(int k) {
    const QRect picture = PictureRect(k);
    return QRect(picture.x() - Margin / 2, picture.y() - Margin / 2, PitchX, PitchY);
}

QSize Thumbnail::AreaSize(int count) {
    const int columns = std::clamp(count, 1, Columns);
    // Rounds up to whole rows: 23 levels take (23 + 9) / 10 = 3 rows, 728 by 152 pixels in all.
    // With no levels there is still one place, 80 by 56.
    const int rows = std::max((count + Columns - 1) / Columns, 1);
    return {Margin + PitchX * columns, Margin + PitchY * rows};
}

ThumbnailPainter::ThumbnailPainter(QRgb background) : background_(background) {
    PictureSheets& sheets = PictureSheets::Instance();
    colours_[0] = background;
    for (int code = 1; code < 256; ++code)
        colours_[static_cast<std::size_t>(code)] = sheets.MiddleColour(BricksLayer, code);
}

QImage ThumbnailPainter::NewPlace() {
    // The pixels are uninitialised until DrawBricks and DrawLabel write them.
    return QImage(PitchX, PitchY, QImage::Format_RGB32);
}

void ThumbnailPainter::DrawBricks(QImage& place, const std::uint8_t* bricks) const {
    // Two scan lines per brick row, four pixels per brick, written directly.
    struct Run {
        QRgb pixels[BrickWidth];
    };
    const CellLayout* layout = LayoutOf(BricksLayer);
    const QPoint origin = PictureInPlace().topLeft();
    for (int row = 0; row < layout->rows; ++row) {
        QRgb* lines[BrickHeight];
        for (int k = 0; k < BrickHeight; ++k)
            lines[k] = reinterpret_cast<QRgb*>(place.scanLine(origin.y() + row * BrickHeight + k)) +
                       origin.x();
        for (int column = 0; column < layout->columns; ++column) {
            // BRICKS holds rows * columns codes, row after row; a code is one byte, so it stays
            // within the 256 colours.
            const QRgb colour = colours_[bricks[row * layout->columns + column]];
            Run run;
            std::fill_n(run.pixels, BrickWidth, colour);
            for (QRgb* line : lines)
                std::memcpy(line + column * BrickWidth, &run, sizeof run);
        }
    }
}

void ThumbnailPainter::DrawLabel(QImage& place, int number, const QString& name, bool faded,
                                 bool unsaved, QRgb text, const QFont& font) const {
    // The font is measured below, so the wait has to come first.
    AwaitFonts();
    const QRect picture = PictureInPlace();
    QPainter painter(&place);
    // Everything but the picture.
    const QRegion around = QRegion(place.rect()) - picture;
    // Leaves the picture's own pixels alone, since the bricks may be there already, and clears the
    // rest, which NewPlace left undefined.
    for (const QRect& part : around)
        painter.fillRect(part, QColor(background_));
    DrawFrame(painter, picture, 1, QColor(faded ? Faded(Border, background_) : Border));

    // The number centred under the picture, the name after it; the glyphs,
    // descenders too, inside the place and below the frame.
    const QFontMetrics metrics(font);
    const QString digits = QString::number(number);
    const QString mark = unsaved ? QStringLiteral("*") : QString();
    QString shownName;
    if (!name.isEmpty()) {
        // Room for the star is kept for a saved level too, so the name is cut at the same point
        // whether or not the star shows.
        const int room =
            place.width() - 4 - metrics.horizontalAdvance(digits + QStringLiteral("* "));
        shownName = metrics.elidedText(name, Qt::ElideRight, std::max(room, 0));
    }
    // Centred without the star, so the number keeps its position when the level becomes unsaved.
    const QString centred = shownName.isEmpty() ? digits : digits + u' ' + shownName;
    const int x =
        std::max(2, picture.x() + (PictureWidth - metrics.horizontalAdvance(centred)) / 2);
    const int below = picture.bottom() + 2;
    // As low as the descenders allow, but never so high that capitals reach the frame; with a tall
    // font the capitals win, down to the bottom edge of the place.
    const int baseline = std::max(below + metrics.capHeight(), place.height() - metrics.descent());
    painter.setFont(font);
    painter.setPen(QColor(faded ? Faded(text, background_) : text));
    QString label = digits + mark;
    if (!shownName.isEmpty())
        label += u' ' + shownName;
    painter.drawText(QPoint(x, std::min(baseline, place.height())), label);
}

QImage LevelSheet(const std::vector<LevelRecord>& records, const PictureStyle& style) {
    const int count = static_cast<int>(records.size());
    QImage sheet(AreaSize(count), QImage::Format_RGB32);
    // Places begin four pixels in and the last row may be short, so some of the sheet lies under
    // no place.
    sheet.fill(QColor(style.background));
    const ThumbnailPainter thumbnails(style.background);
    const LevelRecord empty{};
    QPainter painter(&sheet);
    for (int k = 0; k < count; ++k) {
        const LevelRecord& record = records[std::size_t(k)];
        QImage place = ThumbnailPainter::NewPlace();
        thumbnails.DrawBricks(place, &record[LevelRecordOffset::Bricks]);
        thumbnails.DrawLabel(place, k, DisplayedName(&record[LevelRecordOffset::Name]),
                             record == empty, false, style.text, style.font);
        painter.drawImage(PlaceRect(k).topLeft(), place);
    }
    return sheet;
}
