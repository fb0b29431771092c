#pragma once

#include <QImage>
#include <QRgb>
#include <array>

class QFont;

// A code with no picture in its layer's sheet is drawn as this grey, with
// the code's number on it.
constexpr QRgb PlaceholderGrey = 0xffc0c0c0;

// The picture sheets among this library's resources: registered when the
// sheets are first used, and by a program that reads their files before.
void LoadPictureResources();

// The layers' picture sheets, cut into one picture per code, shared by the
// picture view and the overview. A sheet is loaded when first needed: most
// sessions start without opening either window.
class PictureSheets {
public:
    static PictureSheets& Instance();

    static constexpr QImage::Format Format = QImage::Format_ARGB32_Premultiplied;

    // Picture CODE of the layer, or the placeholder for a code the sheet
    // lacks, its number drawn in FONT; placeholders are made once.
    const QImage& Picture(int layer, int code, const QFont& font);
    // The colour at the middle of the code's picture, opaque; the placeholder
    // grey for a code without one.
    QRgb MiddleColour(int layer, int code);

private:
    PictureSheets() = default;
    void Load(int layer);

    std::array<std::array<QImage, 256>, 3> pictures_;
    std::array<int, 3> counts_{}; // pictures in each sheet, once loaded
    std::array<bool, 3> loaded_{};
};
