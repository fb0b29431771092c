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

// Once the font database is loaded: the windows' "MS Sans Serif", which no
// system has, becomes another name of the first installed face of its
// substitutes (SubstituteEditorFont), the face the substitution finds. A
// family missing from the database costs every font made of it a question to
// fontconfig for every face that could stand in for it, once per script; a
// name of an installed face costs none.
void NameEditorFont();

// Loads the font database and names the windows' font (NameEditorFont) on a
// thread of its own, from its making on, for a program that has work without
// text to do first: the text drawn here waits for it (AwaitFonts). Its end
// waits for the thread. One at a time.
class FontsAhead {
public:
    FontsAhead();
    ~FontsAhead();
    FontsAhead(const FontsAhead&) = delete;
    FontsAhead& operator=(const FontsAhead&) = delete;
};
// Waits for the fonts a FontsAhead loads, if one does; every drawing of text
// in draw/ asks it first, since text drawn while the windows' font is being
// named could take another face.
void AwaitFonts();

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
