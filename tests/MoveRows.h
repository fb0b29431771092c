#pragma once

// The flips and shifts that the core, the picture view and the level tool
// all run: where marked cells of a level go. Written from the file's layout
// alone, so that the level tool's test needs nothing of the editor.
#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QTest>

// Where a layer lies in a level record, and its size.
struct MoveLayer {
    const char* key;
    int offset;
    int columns;
    int rows;
};

inline const MoveLayer MoveLayers[] = {
    {"bricks", 16, 16, 16},
    {"bonuses", 272, 8, 8},
    {"enemies", 336, 8, 8},
};

inline const MoveLayer* MoveLayerNamed(const QString& key) {
    for (const MoveLayer& layer : MoveLayers) {
        if (key == QLatin1String(layer.key))
            return &layer;
    }
    return nullptr;
}

// One marked cell: its layer, where it is before and where it must be after.
struct CellMark {
    QString layer;
    int row, column;
    int toRow, toColumn;
};
Q_DECLARE_METATYPE(QList<CellMark>)

// A level holding mark k as the code k + 1 and zero in every other cell, its
// name and parameters nonzero; AFTER puts the marks where they must go.
inline QByteArray MarkedLevel(const QList<CellMark>& marks, bool after) {
    QByteArray record(416, '\0');
    record.replace(0, 5, "marks");
    for (int k = 0; k < 16; ++k)
        record[400 + k] = char(k + 1);
    for (int k = 0; k < marks.size(); ++k) {
        const CellMark& m = marks[k];
        const MoveLayer* layer = MoveLayerNamed(m.layer);
        const int row = after ? m.toRow : m.row;
        const int column = after ? m.toColumn : m.column;
        record[layer->offset + row * layer->columns + column] = char(k + 1);
    }
    return record;
}

inline void AddMoveRow(const char* name, const char* move, const char* layer,
                       const QList<CellMark>& marks, const QStringList& ways) {
    for (const QString& way : ways) {
        QString title = QString::fromLatin1(name);
        if (!way.isEmpty())
            title += QStringLiteral(", ") + way;
        QTest::newRow(qPrintable(title))
            << QString::fromLatin1(move) << QString::fromLatin1(layer) << marks << way;
    }
}

// MOVE is "x" or "y" (a flip) or "DX,DY" (a shift). LAYER is the key of the
// one layer moved, or "all" for the whole level. Each row marks a cell of
// every layer, so that a layer left alone shows it stayed. Each row comes
// once for each of WAYS, a column of its own.
inline void AddMoveRows(const QStringList& ways = {QString()}) {
    QTest::addColumn<QString>("move");
    QTest::addColumn<QString>("layer");
    QTest::addColumn<QList<CellMark>>("marks");
    QTest::addColumn<QString>("way");
    auto row = [&](const char* name, const char* move, const char* layer,
                   const QList<CellMark>& marks) { AddMoveRow(name, move, layer, marks, ways); };
    // Marks that stay when their layer is not the one moved.
    const CellMark brick{"bricks", 2, 5, 2, 5};
    const CellMark bonus{"bonuses", 1, 6, 1, 6};
    const CellMark enemy{"enemies", 6, 1, 6, 1};

    // Corners, and the two middle columns or rows of an even width.
    row("bricks x", "x", "bricks",
        {{"bricks", 0, 0, 0, 15},
         {"bricks", 3, 7, 3, 8},
         {"bricks", 4, 8, 4, 7},
         {"bricks", 15, 15, 15, 0},
         {"bricks", 9, 1, 9, 14},
         bonus,
         enemy});
    row("bricks y", "y", "bricks",
        {{"bricks", 0, 0, 15, 0},
         {"bricks", 7, 3, 8, 3},
         {"bricks", 8, 4, 7, 4},
         {"bricks", 15, 15, 0, 15},
         bonus,
         enemy});
    row("bonuses x", "x", "bonuses",
        {{"bonuses", 0, 0, 0, 7}, {"bonuses", 2, 3, 2, 4}, {"bonuses", 7, 7, 7, 0}, brick, enemy});
    row("bonuses y", "y", "bonuses",
        {{"bonuses", 0, 0, 7, 0}, {"bonuses", 3, 5, 4, 5}, {"bonuses", 7, 2, 0, 2}, brick, enemy});
    row("enemies x", "x", "enemies",
        {{"enemies", 0, 0, 0, 7}, {"enemies", 7, 3, 7, 4}, {"enemies", 5, 6, 5, 1}, brick, bonus});
    row("enemies y", "y", "enemies",
        {{"enemies", 7, 7, 0, 7}, {"enemies", 4, 0, 3, 0}, brick, bonus});

    // One cell each way, the edges coming in at the other side.
    row("bricks right", "1,0", "bricks",
        {{"bricks", 0, 15, 0, 0}, {"bricks", 4, 3, 4, 4}, {"bricks", 15, 0, 15, 1}, bonus, enemy});
    row("bricks left", "-1,0", "bricks",
        {{"bricks", 0, 0, 0, 15},
         {"bricks", 2, 5, 2, 4},
         {"bricks", 15, 15, 15, 14},
         bonus,
         enemy});
    row("bricks up", "0,-1", "bricks",
        {{"bricks", 0, 3, 15, 3},
         {"bricks", 9, 9, 8, 9},
         {"bricks", 15, 15, 14, 15},
         bonus,
         enemy});
    row("bricks down", "0,1", "bricks",
        {{"bricks", 15, 15, 0, 15}, {"bricks", 0, 0, 1, 0}, bonus, enemy});
    row("bonuses right", "1,0", "bonuses",
        {{"bonuses", 0, 7, 0, 0}, {"bonuses", 3, 3, 3, 4}, brick, enemy});
    row("bonuses up", "0,-1", "bonuses",
        {{"bonuses", 0, 0, 7, 0}, {"bonuses", 7, 7, 6, 7}, brick, enemy});
    row("enemies left", "-1,0", "enemies",
        {{"enemies", 6, 0, 6, 7}, {"enemies", 0, 7, 0, 6}, brick, bonus});
    row("enemies down", "0,1", "enemies",
        {{"enemies", 7, 2, 0, 2}, {"enemies", 0, 0, 1, 0}, brick, bonus});

    // Whole levels: every layer about its own middle.
    row("level x", "x", "all",
        {{"bricks", 0, 0, 0, 15},
         {"bricks", 5, 8, 5, 7},
         {"bonuses", 0, 0, 0, 7},
         {"bonuses", 4, 4, 4, 3},
         {"enemies", 7, 7, 7, 0},
         {"enemies", 2, 3, 2, 4}});
    row("level y", "y", "all",
        {{"bricks", 0, 0, 15, 0},
         {"bricks", 8, 5, 7, 5},
         {"bonuses", 0, 0, 7, 0},
         {"bonuses", 4, 4, 3, 4},
         {"enemies", 7, 7, 0, 7},
         {"enemies", 3, 2, 4, 2}});
}

// Shifts of any size, which only the level tool and the core take: they wrap
// by the layer's own size. After AddMoveRows, with the same WAYS.
inline void AddFarShiftRows(const QStringList& ways = {QString()}) {
    auto row = [&](const char* name, const char* move, const char* layer,
                   const QList<CellMark>& marks) { AddMoveRow(name, move, layer, marks, ways); };
    row("bricks 17,-33", "17,-33", "bricks",
        {{"bricks", 0, 0, 15, 1}, {"bricks", 10, 15, 9, 0}, {"bonuses", 1, 1, 1, 1}});
    row("level 3,2", "3,2", "all",
        {{"bricks", 14, 14, 0, 1}, {"bonuses", 6, 5, 0, 0}, {"enemies", 0, 0, 2, 3}});
    row("level by its own size", "8,-8", "all",
        {{"bricks", 0, 0, 8, 8}, {"bonuses", 3, 4, 3, 4}, {"enemies", 7, 0, 7, 0}});
    row("enemies -8,16", "-8,16", "enemies", {{"enemies", 1, 2, 1, 2}, {"bricks", 1, 2, 1, 2}});
}
