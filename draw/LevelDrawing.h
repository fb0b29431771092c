#pragma once

#include "LevelRecord.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QRgb>
#include <QString>
#include <cstdint>

class QPainter;

// The windows ask for a classic small UI font; its closest stand-ins, for any
// program that draws text as the windows do.
void SubstituteEditorFont();

// One cell of a layer as the picture view draws it: the picture of CODE (or
// the placeholder with its number in FONT) fetched into BITMAP, then drawn
// at the place of cell INDEX. The painter's origin and composition mode are
// the caller's.
void DrawCell(QPainter& painter, int layer, int index, std::uint8_t code, const QFont& font,
              QImage& bitmap);
// Every cell of the layer, in drawing order: rows from the top, each from the left.
void DrawLayerCells(QPainter& painter, int layer, const std::uint8_t* cells, const QFont& font,
                    QImage& bitmap);

// How a picture that leaves the editor looks, whatever the desktop's theme:
// a light grey background, black text and the windows' font at a fixed
// pixel size, so that the same level gives the same picture everywhere.
struct PictureStyle {
    QRgb background;
    QRgb text;
    QFont font;
};
PictureStyle FileStyle();

// One level as the picture view draws its layers, one above the other: a
// heading with the level's number and name, then each layer's name over its
// cells.
namespace LevelPictureLayout {
constexpr int Margin = 8;      // round the picture, and between the layers
constexpr int LineHeight = 20; // the heading and each layer's name
} // namespace LevelPictureLayout
QImage LevelPicture(const LevelRecord& record, int number, const PictureStyle& style);
// That picture as a PNG file's bytes (PngBytes's), its rows packed while
// its lines are drawn.
QByteArray LevelPng(const LevelRecord& record, int number, const PictureStyle& style);
// Where layer LAYER's cells begin in that picture.
QPoint LevelPictureOrigin(int layer);

// "Уровень 3 «Ледяной»", or "Уровень 3" for a level without a name.
QString LevelHeading(int number, const std::uint8_t* name);
