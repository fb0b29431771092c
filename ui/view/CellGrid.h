#pragma once

#include <QString>

class QPainter;
class QRect;
class ViewScale;

// Thin lines between LAYER's cells, one window pixel wide at any scale,
// painted over the pictures inside AREA (window pixels). They are the view's
// alone: no picture that leaves the editor has them.
void PaintCellGrid(QPainter& painter, int layer, const ViewScale& scale, const QRect& area);

// What the view's read-out says of CELL of LAYER holding CODE:
// "строка 2, столбец 5: бонус 37"; empty for no layer or no cell.
QString CellReadout(int layer, int cell, int code);
