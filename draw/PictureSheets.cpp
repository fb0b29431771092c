/*
 * Cuts each layer's sheet into pictures by code and keeps them for the life of the program.
 * Picture and MiddleColour both load a layer's sheet on first use, from pixels built into the
 * program where they fit, else from the PNG resource. Codes past the sheet's end stay null until
 * Picture fills them with a placeholder.
 */
#include "PictureSheets.h"

#include "CellLayout.h"
#include "FontsAhead.h"
#include "ResourceImage.h"
#include "SheetPixels.h"

#include <QColor>
#include <QPainter>
#include <algorithm>

// Q_INIT_RESOURCE declares a function of the global namespace, so it cannot be used inside a
// namespace.
static void InitPictureResources() {
    Q_INIT_RESOURCE(Pictures);
}

void LoadPictureResources() {
    static const bool loaded = [] {
        InitPictureResources();
        return true;
    }();
    (void)loaded;
}

namespace {

QImage Placeholder(int width, int height, int code, const QFont& font) {
    AwaitFonts();
    QImage image(width, height, PictureSheets::Format);
    image.fill(QColor(PlaceholderGrey));
    QPainter painter(&image);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // A one-pixel pen draws the right and bottom edges at x + width and y + height, hence the
    // minus one to keep the frame inside the image.
    painter.drawRect(0, 0, width - 1, height - 1);
    painter.setPen(Qt::black);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QString::number(code));
    return image;
}

} // namespace

PictureSheets& PictureSheets::Instance() {
    static PictureSheets sheets;
    return sheets;
}

void PictureSheets::Load(int layer) {
    LoadPictureResources();
    const std::size_t set = std::size_t(layer - BricksLayer);
    const CellLayout* layout = LayoutOf(layer);
    const QString name = QString::fromLatin1(layout->sheet);
    const SheetPixels* built = nullptr;
    for (int k = 0; k < BuiltSheetCount; ++k) {
        if (name == QStringLiteral(":/") + QString::fromLatin1(BuiltSheets[k].name))
            built = &BuiltSheets[k];
    }
    // A built sheet shorter than the layer's pictures would be read past its end, so the PNG is
    // used instead.
    if (built && built->height >= layout->pictureHeight) {
        // Each picture read in place, where the build put it.
        const auto* pixels = reinterpret_cast<const uchar*>(built->pixels);
        // The stride is the whole sheet's row, so that each picture skips its neighbours' pixels:
        // with pictures 16 wide, code 3 starts 192 bytes into each row.
        const qsizetype rowBytes = qsizetype(built->width) * 4;
        const int count = std::min(built->width / layout->pictureWidth, 256);
        for (int code = 0; code < count; ++code)
            pictures_[set][std::size_t(code)] =
                QImage(pixels + qsizetype(code) * layout->pictureWidth * 4, layout->pictureWidth,
                       layout->pictureHeight, rowBytes, Format);
        counts_[set] = count;
        loaded_[set] = true;
        return;
    }
    const QImage sheet = ReadPng(name).convertToFormat(Format);
    // A partial picture at the right edge is dropped: 100 pixels at 16 each give 6. A null sheet
    // has width 0, leaving every code to the placeholder.
    const int count = std::min(sheet.width() / layout->pictureWidth, 256);
    for (int code = 0; code < count; ++code)
        pictures_[set][std::size_t(code)] =
            sheet.copy(code * layout->pictureWidth, 0, layout->pictureWidth, layout->pictureHeight);
    counts_[set] = count;
    loaded_[set] = true;
}

const QImage& PictureSheets::Picture(int layer, int code, const QFont& font) {
    const std::size_t set = std::size_t(layer - BricksLayer);
    if (!loaded_[set])
        Load(layer);
    QImage& picture = pictures_[set][std::size_t(code)];
    // The placeholder is kept in the same slot, so its number stays in the font of the first call,
    // whatever later calls pass.
    if (picture.isNull()) {
        const CellLayout* layout = LayoutOf(layer);
        picture = Placeholder(layout->pictureWidth, layout->pictureHeight, code, font);
    }
    return picture;
}

QRgb PictureSheets::MiddleColour(int layer, int code) {
    const std::size_t set = std::size_t(layer - BricksLayer);
    if (!loaded_[set])
        Load(layer);
    // The count decides here, not a null picture, since Picture may already have put a placeholder
    // in the slot, whose middle pixel could belong to its number.
    if (code >= counts_[set])
        return PlaceholderGrey;
    const QImage& picture = pictures_[set][std::size_t(code)];
    return picture.pixel(picture.width() / 2, picture.height() / 2) | 0xff000000;
}
