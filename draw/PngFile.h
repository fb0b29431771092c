#pragma once

#include <QByteArray>

class QImage;

// The picture as a PNG file's bytes. An opaque picture is written as 8-bit
// RGB rows, unfiltered, through a quick deflate: the pictures of levels are
// flat colours, which that packs about as small as Qt's writer does at its
// default, at a fifth of its time (Qt's writer tries every row filter on
// every row); a big picture (a level's, two megabytes of rows) in bands of
// rows packed on threads of their own, one zlib stream. A picture with alpha
// or text goes through Qt's writer.
QByteArray PngBytes(const QImage& image);
