/*
 * Ties the level store, its undo history, the current level and the level files together, and
 * tells the windows by signals. Edits go through Run, which takes a snapshot, lets the action
 * write and pushes the difference; the history's byte reports come back to Changed, which turns
 * them into cell rectangles. Opening is split in two: Read loads a file without touching the
 * store, Open applies the result. Saving and opening also mark slots as saved and keep files_ up
 * to date, which ChangedByOther and SlotsOf consult later.
 */
#include "LevelDocument.h"

#include "CellLayout.h"
#include "LevelFile.h"
#include "LevelStore.h"

#include <QFileInfo>
#include <QScopedValueRollback>
#include <algorithm>
#include <array>
#include <climits>

// Takes the ends in either order and clips them to the store: (5, 2) gives 2, 3, 4, 5 and (-3, 1)
// gives 0, 1. A range wholly outside gives an empty list.
std::vector<int> SlotRange(int first, int last) {
    std::vector<int> range;
    for (int slot = std::max(std::min(first, last), 0);
         slot <= std::min(std::max(first, last), LevelSlots - 1); ++slot)
        range.push_back(slot);
    return range;
}

std::vector<int> AllSlots() {
    return SlotRange(0, LevelSlots - 1);
}

LevelDocument::LevelDocument(LevelBytes& bytes) : history_(bytes) {
    connect(&history_, &LevelHistory::bytesChanged, this, &LevelDocument::Changed);
    connect(&history_, &LevelHistory::savedStateChanged, this, &LevelDocument::savedStateChanged);
}

void LevelDocument::Reset() {
    history_.Clear();
}

void LevelDocument::Run(const QString& name, const std::vector<int>& touched,
                        const std::function<void()>& action) {
    // TOUCHED must name each slot the action writes, as the snapshot covers just those.
    const LevelHistory::Snapshot before = Take(touched);
    try {
        action();
    } catch (...) {
        // What the action wrote before it failed stays in the store, so it is recorded as a step
        // that can be undone before the error goes on to the caller.
        Push(name, before);
        throw;
    }
    Push(name, before);
}

// One notification per layer that changed, with the rectangle of its cells:
// the bounds of the changed columns and rows, kept as numbers a layer.
void LevelDocument::Changed(int slot, const std::vector<std::uint16_t>& offsets) {
    struct Bounds {
        // The starting values are beyond any cell, so the first one sets all four sides; right
        // still at -1 means the layer had no change.
        int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    };
    std::array<Bounds, 3> layers;
    const std::array<const CellLayout*, 3> layouts{LayoutOf(BricksLayer), LayoutOf(BonusesLayer),
                                                   LayoutOf(EnemiesLayer)};
    bool other = false;
    for (const std::uint16_t offset : offsets) {
        bool inLayer = false;
        for (int layer = BricksLayer; layer <= EnemiesLayer; ++layer) {
            const CellLayout* layout = layouts[std::size_t(layer - BricksLayer)];
            // Negative for an offset before the layer and CellCount or more for one after it. In a
            // layer of ten columns, cell 23 would be column 3, row 2.
            const int cell = offset - layout->recordOffset;
            if (cell < 0 || cell >= layout->CellCount())
                continue;
            Bounds& bounds = layers[std::size_t(layer - BricksLayer)];
            const int column = cell % layout->columns;
            const int row = cell / layout->columns;
            bounds.left = std::min(bounds.left, column);
            bounds.right = std::max(bounds.right, column);
            bounds.top = std::min(bounds.top, row);
            bounds.bottom = std::max(bounds.bottom, row);
            inLayer = true;
        }
        // Set by a byte that belongs to none of the three layers; such bytes are reported
        // together, once, with NoLayer.
        other = other || !inLayer;
    }
    for (int layer = BricksLayer; layer <= EnemiesLayer; ++layer) {
        const Bounds& bounds = layers[std::size_t(layer - BricksLayer)];
        if (bounds.right >= 0)
            emit levelChanged(
                {slot, layer,
                 QRect(QPoint(bounds.left, bounds.top), QPoint(bounds.right, bounds.bottom)),
                 undoing_});
    }
    if (other)
        emit levelChanged({slot, NoLayer, QRect(), undoing_});
}

void LevelDocument::Undo() {
    if (!history_.canUndo())
        return;
    // Raised before the bytes change, so a stroke begun earlier already counts as ended for
    // whoever listens to the undo.
    ++moves_;
    // Read beforehand, since after the undo the history's text would belong to another step.
    const QString title = history_.undoText();
    {
        // levelChanged carries this flag, so it is up just while the history writes; the block's
        // end restores it, on an exception too, before the two signals below.
        const QScopedValueRollback<bool> undoing(undoing_, true);
        history_.Undo();
    }
    emit historyApplied();
    emit historyMoved(QStringLiteral("Отменено: ") + title);
}

void LevelDocument::Redo() {
    if (!history_.canRedo())
        return;
    ++moves_;
    const QString title = history_.redoText();
    {
        const QScopedValueRollback<bool> undoing(undoing_, true);
        history_.Redo();
    }
    emit historyApplied();
    emit historyMoved(QStringLiteral("Возвращено: ") + title);
}

void LevelDocument::EnterLevel(QStringView text) {
    const int before = CurrentLevel;
    try {
        ::EnterLevel(text);
    } catch (...) {
        // The level may have been switched before the error arose, and the windows must hear of
        // that as well.
        if (CurrentLevel != before)
            emit currentSlotChanged(CurrentLevel);
        throw;
    }
    if (CurrentLevel != before)
        emit currentSlotChanged(CurrentLevel);
}

// Selecting the level already selected still tells the windows, which may
// show it again.
void LevelDocument::SelectLevel(int slot) {
    if (!IsValidSlot(slot))
        return;
    CurrentLevel = slot;
    emit currentSlotChanged(slot);
}

QString LevelDocument::FileName() const {
    return ::FileName;
}

LevelDocument::Opening LevelDocument::Read(const QString& path, int first) const {
    Opening opening;
    opening.name = path;
    opening.first = first;
    opening.records = ReadLevelFile(path, first, &opening.identity);
    // Collects the slots in the file's range that hold unsaved changes, so the caller can ask
    // before Open overwrites them.
    for (int slot = first; slot <= opening.Last(); ++slot) {
        if (IsUnsaved(slot))
            opening.unsaved.push_back(slot);
    }
    return opening;
}

void LevelDocument::Open(const Opening& opening) {
    OpenRecords(QStringLiteral("открытие файла «%1»").arg(opening.name), opening.first,
                opening.records);
    // Reached only if the records went in without an exception, so a failed opening is not
    // remembered.
    files_.Remember(opening.name, opening.identity, opening.first, int(opening.records.size()));
}

void LevelDocument::OpenRecords(const QString& name, int firstSlot,
                                const std::vector<LevelRecord>& records) {
    // Does by hand what Run does, because MarkSaved has to come between writing the records and
    // pushing the step.
    std::vector<int> touched;
    for (std::size_t i = 0; i < records.size(); ++i)
        touched.push_back(firstSlot + static_cast<int>(i));
    // Taken as saved before the step tells anyone, so that no listener sees
    // the opened slots as unsaved on the way.
    const LevelHistory::Snapshot before = Take(touched);
    for (std::size_t i = 0; i < records.size(); ++i)
        ApplyLevelRecord(touched[i], records[i]);
    history_.MarkSaved(touched);
    Push(name, before);
    // A slot the file left as it was may still have changed its saved state.
    history_.RefreshSaved(touched);
    emit levelsReplaced();
}

std::optional<qint64> LevelDocument::OtherSizeFile(const QString& baseName) const {
    const QFileInfo target(baseName + LevelFileSuffix());
    // No size is given for a missing file, a directory, a name with a null character or a file of
    // exactly one record.
    if (!baseName.contains(QChar(u'\0')) && target.isFile() && target.size() != LevelRecordSize)
        return target.size();
    return std::nullopt;
}

void LevelDocument::SaveLevel(const QString& baseName, int slot, const SaveAnswers& answers) {
    // If this throws, the marking below is skipped and the slot keeps its unsaved state.
    SaveLevelFile(baseName, slot, answers, files_);
    history_.MarkSaved({slot});
    history_.RefreshSaved({slot});
}

int LevelDocument::SaveSet(const QString& baseName, const SaveAnswers& answers) {
    const int count = SaveLevelSet(baseName, answers, files_);
    history_.MarkSaved(AllSlots());
    history_.RefreshSaved(AllSlots());
    return count;
}

std::optional<KnownFile> LevelDocument::ChangedByOther(const QString& file) {
    const std::optional<KnownFile> known = files_.At(file);
    if (!known)
        return std::nullopt;
    const std::optional<FileIdentity> now = IdentityWithContent(file);
    // Nothing to offer when the file can't be identified, is as it was last known, or has this
    // same change offered already.
    if (!now || *now == known->identity || known->offered == now)
        return std::nullopt;
    // Remembers this content as offered, so asking again gives nothing until the file changes once
    // more. The value returned was fetched before this mark.
    files_.MarkChangeOffered(file, *now);
    return known;
}

int LevelDocument::SlotsOf(const QString& file) const {
    const std::optional<KnownFile> known = files_.At(file);
    // A file not known yet is taken to belong at the current level.
    return known ? known->firstSlot : CurrentLevel;
}
