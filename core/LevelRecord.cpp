/*
 * Moves levels between the store's tables, single records and the bytes of a levels file.
 * RecordFields ties each part of a record to its table, and reading and writing a slot both walk
 * it, so the two directions can't disagree on the layout.
 */
#include "LevelRecord.h"

#include <cstring>

namespace {

// The layer table is constant-initialised, so it is complete before this
// list is made from it.
RecordField LayerField(int layer) {
    const CellLayout& layout = *LayoutOf(layer);
    return {layout.key, layout.recordOffset, layout.CellCount(), layout.table, layer};
}

} // namespace

// LayerField is an ordinary function, so this list may be filled only at start-up; static
// initialisers in other files must not count on it.
const RecordField RecordFields[RecordFieldCount] = {
    {"name", LevelRecordOffset::Name, NameBytes, &LevelNames[0][0], NoLayer},
    LayerField(BricksLayer),
    LayerField(BonusesLayer),
    LayerField(EnemiesLayer),
    {"params", LevelRecordOffset::Params, ParamBytes, &Params[0][0], NoLayer},
};

LevelRecord MakeLevelRecord(int slot) {
    LevelRecord record{};
    if (!IsValidSlot(slot))
        return record;
    for (const RecordField& field : RecordFields)
        std::memcpy(&record[std::size_t(field.offset)], field.Row(slot), std::size_t(field.size));
    return record;
}

void ApplyLevelRecord(int slot, const LevelRecord& record) {
    if (!IsValidSlot(slot))
        return;
    for (const RecordField& field : RecordFields)
        std::memcpy(field.Row(slot), &record[std::size_t(field.offset)], std::size_t(field.size));
}

QByteArray LevelRecordBytes(int first, int count) {
    std::vector<LevelRecord> records;
    // A negative count would turn into a huge size here, hence the max; the loop then adds
    // nothing. Slots outside the store still add a zero record.
    records.reserve(std::size_t(std::max(count, 0)));
    for (int slot = first; slot < first + count; ++slot)
        records.push_back(MakeLevelRecord(slot));
    return JoinLevelRecords(records);
}

QByteArray JoinLevelRecords(const std::vector<LevelRecord>& records) {
    QByteArray bytes;
    bytes.reserve(qsizetype(records.size()) * LevelRecordSize);
    for (const LevelRecord& record : records)
        bytes.append(reinterpret_cast<const char*>(record.data()), LevelRecordSize);
    return bytes;
}

std::vector<LevelRecord> SplitLevelRecords(const QByteArray& bytes) {
    // The division rounds down: two and a half records' worth of bytes gives two.
    std::vector<LevelRecord> records(static_cast<std::size_t>(bytes.size() / LevelRecordSize));
    for (std::size_t i = 0; i < records.size(); ++i)
        std::memcpy(records[i].data(), bytes.constData() + i * LevelRecordSize, LevelRecordSize);
    return records;
}
