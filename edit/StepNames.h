#pragma once

#include "LayerMoves.h"

#include <QString>
#include <cstdint>

// What the steps of each layer are called in the history.
QString ClickName(int layer);
QString StrokeName(int layer);
QString FillName(int layer);
QString FlipName(FlipAxis axis, bool wholeLevel);
QString ShiftName(int dx, int dy);
QString ReplaceName(int layer);
// What the painting tools' steps are called: "кисть: бонус 37".
QString PaintName(const char* tool, int layer, std::uint8_t code);
QString Name(const char* name);
// A code as one cell of the layer holding it: "бонус 37".
QString CodeTitle(int layer, int code);
