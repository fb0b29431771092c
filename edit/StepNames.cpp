/*
 * Builds the Russian names of history steps by joining fixed UTF-8 phrases with the wording each
 * layer's CellLayout supplies. No state is kept between calls; PaintName gets its ending from
 * CodeTitle.
 */
#include "StepNames.h"

#include "CellLayout.h"

// What a click, a stroke and a fill of each layer are called in the history.
QString ClickName(int layer) {
    // A click takes ofCell, strokes and fills ofCells; LAYER must have a layout, since the pointer
    // is used unchecked.
    return QString::fromUtf8("изменение ") + QString::fromUtf8(LayoutOf(layer)->ofCell);
}

QString StrokeName(int layer) {
    return QString::fromUtf8("рисование ") + QString::fromUtf8(LayoutOf(layer)->ofCells);
}

QString FillName(int layer) {
    return QString::fromUtf8("заливка ") + QString::fromUtf8(LayoutOf(layer)->ofCells);
}

QString FlipName(FlipAxis axis, bool wholeLevel) {
    if (wholeLevel)
        return QString::fromUtf8(axis == FlipAxis::LeftRight ? "отражение всех слоёв слева направо"
                                                             : "отражение всех слоёв сверху вниз");
    return QString::fromUtf8(axis == FlipAxis::LeftRight ? "отражение слева направо"
                                                         : "отражение сверху вниз");
}

// Only the sign counts, not the distance: (-3, 0) gives "сдвиг влево". Diagonal shifts such as (2,
// 1), and (0, 0), get the bare "сдвиг".
QString ShiftName(int dx, int dy) {
    if (dy == 0 && dx != 0)
        return QString::fromUtf8(dx < 0 ? "сдвиг влево" : "сдвиг вправо");
    if (dx == 0 && dy != 0)
        return QString::fromUtf8(dy < 0 ? "сдвиг вверх" : "сдвиг вниз");
    return QString::fromUtf8("сдвиг");
}

QString ReplaceName(int layer) {
    return QString::fromUtf8("замена ") + QString::fromUtf8(LayoutOf(layer)->ofCells);
}

// What the painting tools' steps are called: "кисть: бонус 37".
QString PaintName(const char* tool, int layer, std::uint8_t code) {
    return QString::fromUtf8(tool) + QStringLiteral(": ") + CodeTitle(layer, code);
}

QString Name(const char* name) {
    return QString::fromUtf8(name);
}

QString CodeTitle(int layer, int code) {
    const CellLayout* layout = LayoutOf(layer);
    // A layer without a layout has no title to put first, so code 37 gives just "37".
    if (!layout)
        return QString::number(code);
    return QString::fromUtf8(layout->cellTitle) + u' ' + QString::number(code);
}
