#include "view/CellGrid.h"

#include "CellLayout.h"
#include "StepNames.h"
#include "view/ViewScale.h"

#include <QColor>
#include <QPainter>
#include <QRect>

void PaintCellGrid(QPainter& painter, int layer, const ViewScale& scale, const QRect& area) {
    const CellLayout* layout = LayoutOf(layer);
    if (!layout)
        return;
    // Half dark, so that the lines show on white and on every picture.
    const QColor line(64, 64, 64, 128);
    const QRect cells = scale.ToView(QRect(0, 0, layout->AreaWidth(), layout->AreaHeight()));
    for (int column = 1; column < layout->columns; ++column) {
        const QRect r = QRect(scale.ToView(QPoint(column * layout->pitchX, 0)).x(), cells.top(), 1,
                              cells.height()) &
                        area;
        if (!r.isEmpty())
            painter.fillRect(r, line);
    }
    for (int row = 1; row < layout->rows; ++row) {
        const QRect r = QRect(cells.left(), scale.ToView(QPoint(0, row * layout->pitchY)).y(),
                              cells.width(), 1) &
                        area;
        if (!r.isEmpty())
            painter.fillRect(r, line);
    }
}

// Rows and columns counted from 0, as the cursor's words count them.
QString CellReadout(int layer, int cell, int code) {
    const CellLayout* layout = LayoutOf(layer);
    if (!layout || cell < 0 || cell >= layout->CellCount())
        return QString();
    // Made at every cell the pointer crosses: joined, not formatted.
    return QStringLiteral("строка ") + QString::number(cell / layout->columns) +
           QStringLiteral(", столбец ") + QString::number(cell % layout->columns) +
           QStringLiteral(": ") + CodeTitle(layer, code);
}
