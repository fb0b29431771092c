#pragma once

// The store for tests of the core and of the windows: every slot's record
// back to back, and levels that tell every byte apart.
#include "CellLayout.h"
#include "LevelFile.h"
#include "LevelStore.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Every slot's record, to see what a command changed and what it left.
inline QByteArray Store() {
    return LevelRecordBytes(0, LevelSlots);
}

// Where LAYER's cells begin in a level record, and so in its slot's part of
// Store().
inline int LayerRecordOffset(int layer) {
    return LayoutOf(layer)->recordOffset;
}

// Levels told apart by every byte: level ID's byte i. No byte is zero, so a
// level that lost part of itself shows; any two levels differ in every byte.
inline QByteArray DistinctLevel(int id) {
    QByteArray r(LevelRecordSize, '\0');
    for (int i = 0; i < LevelRecordSize; ++i)
        r[i] = char((id * 37 + i * 11) % 251 + 1);
    return r;
}

// Levels FIRST to FIRST + COUNT - 1, back to back, as a levels file holds them.
inline QByteArray DistinctLevels(int first, int count) {
    QByteArray bytes;
    for (int id = first; id < first + count; ++id)
        bytes += DistinctLevel(id);
    return bytes;
}

// The slots under test: distinct levels in 0-5 and 98-99, the others empty.
inline const int DistinctSlots[] = {0, 1, 2, 3, 4, 5, 98, 99};

// All 100 slots back to back, laid out as above.
inline QByteArray DistinctStore() {
    QByteArray bytes(LevelSlots * LevelRecordSize, '\0');
    for (int id : DistinctSlots)
        bytes.replace(id * LevelRecordSize, LevelRecordSize, DistinctLevel(id));
    return bytes;
}

// Which level each nonempty slot holds, "0:0 1:2 2:1 …"; a slot holding no
// known level shows as "S:?".
inline QString StoreLayout() {
    QStringList layout;
    const QByteArray empty(LevelRecordSize, '\0');
    for (int slot = 0; slot < LevelSlots; ++slot) {
        const QByteArray record = LevelRecordBytes(slot, 1);
        if (record == empty)
            continue;
        QString id = QStringLiteral("?");
        for (int known : DistinctSlots) {
            if (record == DistinctLevel(known))
                id = QString::number(known);
        }
        layout.append(QStringLiteral("%1:%2").arg(slot).arg(id));
    }
    return layout.join(u' ');
}

inline const char* const DistinctLayout = "0:0 1:1 2:2 3:3 4:4 5:5 98:98 99:99";
