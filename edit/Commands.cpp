#include "Commands.h"

#include "BrickGrid.h"
#include "CellAreas.h"
#include "CellLayout.h"
#include "CodeReplace.h"
#include "Errors.h"
#include "LevelFile.h"
#include "LevelName.h"
#include "LevelSlots.h"
#include "LevelStore.h"

#include <QUndoCommand>
#include <algorithm>
#include <cstdint>

namespace {

// One changed byte of a slot's record: a click keeps four bytes, not two records.
struct ByteChange {
    std::uint16_t offset;
    std::uint8_t before;
    std::uint8_t after;
};

struct SlotChange {
    int slot;
    std::vector<ByteChange> bytes;
};

class LevelStep : public QUndoCommand {
public:
    LevelStep(const QString& name, std::vector<SlotChange> changes, quint64 serial, quint64 joins)
        : name_(name), changes_(std::move(changes)), serial_(serial), joins_(joins) {
        Retitle();
    }

    void undo() override {
        Put(true);
        // The stack deletes an obsolete step once it is undone.
        if (dropOnUndo_)
            setObsolete(true);
    }
    void DropOnUndo() { dropOnUndo_ = true; }
    void redo() override {
        // The change is made before the step is pushed.
        if (done_)
            Put(false);
        done_ = true;
    }
    // Every step is offered the next one; only a stroke's next part joins.
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const LevelStep*>(other);
        if (next->joins_ != serial_)
            return false;
        for (const SlotChange& change : next->changes_)
            Absorb(change);
        name_ = next->name_;
        setObsolete(changes_.empty());
        Retitle();
        return true;
    }

    quint64 Serial() const { return serial_; }
    std::vector<int> Slots() const {
        std::vector<int> touched;
        for (const SlotChange& change : changes_)
            touched.push_back(change.slot);
        return touched;
    }
    std::vector<std::vector<std::uint16_t>> Offsets() const {
        std::vector<std::vector<std::uint16_t>> offsets;
        for (const SlotChange& change : changes_) {
            offsets.emplace_back();
            for (const ByteChange& b : change.bytes)
                offsets.back().push_back(b.offset);
        }
        return offsets;
    }

private:
    void Put(bool before) {
        for (const SlotChange& change : changes_) {
            LevelRecord record = MakeLevelRecord(change.slot);
            for (const ByteChange& b : change.bytes)
                record[b.offset] = before ? b.before : b.after;
            ApplyLevelRecord(change.slot, record);
        }
    }

    // A later change of the same bytes keeps this step's "before".
    void Absorb(const SlotChange& later) {
        auto mine = std::find_if(changes_.begin(), changes_.end(),
                                 [&](const SlotChange& c) { return c.slot == later.slot; });
        if (mine == changes_.end()) {
            changes_.push_back(later);
            return;
        }
        for (const ByteChange& b : later.bytes) {
            auto same = std::find_if(mine->bytes.begin(), mine->bytes.end(),
                                     [&](const ByteChange& m) { return m.offset == b.offset; });
            if (same == mine->bytes.end())
                mine->bytes.push_back(b);
            else
                same->after = b.after;
        }
        mine->bytes.erase(std::remove_if(mine->bytes.begin(), mine->bytes.end(),
                                         [](const ByteChange& m) { return m.before == m.after; }),
                          mine->bytes.end());
        if (mine->bytes.empty())
            changes_.erase(mine);
    }

    void Retitle() {
        if (changes_.empty())
            return;
        const auto [first, last] = std::minmax_element(
            changes_.begin(), changes_.end(),
            [](const SlotChange& a, const SlotChange& b) { return a.slot < b.slot; });
        setText(LevelCommands::StepTitle(name_, first->slot, last->slot));
    }

    QString name_;
    std::vector<SlotChange> changes_;
    quint64 serial_;
    quint64 joins_; // the step this one continues, or 0
    bool done_ = false;
    bool dropOnUndo_ = false;
};

// What a click, a stroke and a fill of each layer are called in the history.
QString ClickName(int layer) {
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
    return QString::fromUtf8(tool) + QStringLiteral(": ") + LevelCommands::CodeTitle(layer, code);
}

QString Name(const char* name) {
    return QString::fromUtf8(name);
}

// Slots FIRST..LAST, either way round, those outside the store left out.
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

} // namespace

LevelCommands& LevelCommands::Instance() {
    static LevelCommands commands;
    return commands;
}

LevelCommands::LevelCommands() {
    stack_.setUndoLimit(0);
}

void LevelCommands::Reset() {
    stack_.clear();
    stroke_ = Stroke();
    for (int slot = 0; slot < LevelSlots; ++slot)
        saved_[std::size_t(slot)] = MakeLevelRecord(slot);
    unsaved_.reset();
}

LevelCommands::Snapshot LevelCommands::Take(const std::vector<int>& touched) {
    Snapshot snapshot;
    for (int slot : touched) {
        if (!IsValidSlot(slot))
            continue;
        snapshot.touched.push_back(slot);
        snapshot.records.push_back(MakeLevelRecord(slot));
    }
    return snapshot;
}

QString LevelCommands::StepTitle(const QString& name, int firstSlot, int lastSlot) {
    if (firstSlot == lastSlot)
        return QStringLiteral("%1, уровень %2").arg(name).arg(firstSlot);
    return QStringLiteral("%1, уровни %2–%3").arg(name).arg(firstSlot).arg(lastSlot);
}

QString LevelCommands::CodeTitle(int layer, int code) {
    const CellLayout* layout = LayoutOf(layer);
    if (!layout)
        return QString::number(code);
    return QString::fromUtf8(layout->cellTitle) + u' ' + QString::number(code);
}

quint64 LevelCommands::LastStep() const {
    if (stack_.index() == 0)
        return 0;
    return static_cast<const LevelStep*>(stack_.command(stack_.index() - 1))->Serial();
}

void LevelCommands::Push(const QString& name, const Snapshot& before, quint64 joins) {
    std::vector<SlotChange> changes;
    for (std::size_t i = 0; i < before.touched.size(); ++i) {
        const int slot = before.touched[i];
        const LevelRecord now = MakeLevelRecord(slot);
        SlotChange change{slot, {}};
        for (int k = 0; k < LevelRecordSize; ++k) {
            if (now[k] != before.records[i][k])
                change.bytes.push_back(
                    {static_cast<std::uint16_t>(k), before.records[i][k], now[k]});
        }
        if (!change.bytes.empty())
            changes.push_back(std::move(change));
    }
    if (changes.empty())
        return;
    auto* step = new LevelStep(name, std::move(changes), ++lastSerial_, joins);
    const std::vector<int> changed = step->Slots();
    const std::vector<std::vector<std::uint16_t>> offsets = step->Offsets();
    stack_.push(step); // may merge it into the last step and delete it
    Changed(changed, offsets);
}

void LevelCommands::Run(const QString& name, const std::vector<int>& touched,
                        const std::function<void()>& action) {
    const Snapshot before = Take(touched);
    try {
        action();
    } catch (...) {
        Push(name, before, 0);
        throw;
    }
    Push(name, before, 0);
}

// One notification per layer that changed, with the rectangle of its cells.
void LevelCommands::Changed(const std::vector<int>& changed,
                            const std::vector<std::vector<std::uint16_t>>& offsets) {
    for (std::size_t i = 0; i < changed.size(); ++i) {
        std::array<QRect, 3> layers;
        bool other = false;
        for (const std::uint16_t offset : offsets[i]) {
            bool inLayer = false;
            for (int layer = BricksLayer; layer <= EnemiesLayer; ++layer) {
                const CellLayout* layout = LayoutOf(layer);
                const int cell = offset - layout->recordOffset;
                if (cell < 0 || cell >= layout->CellCount())
                    continue;
                QRect& rect = layers[std::size_t(layer - BricksLayer)];
                rect |= QRect(cell % layout->columns, cell / layout->columns, 1, 1);
                inLayer = true;
            }
            other = other || !inLayer;
        }
        for (int layer = BricksLayer; layer <= EnemiesLayer; ++layer) {
            const QRect& rect = layers[std::size_t(layer - BricksLayer)];
            if (!rect.isEmpty())
                emit levelChanged({changed[i], layer, rect});
        }
        if (other)
            emit levelChanged({changed[i], NoLayer, QRect()});
    }
    RefreshSaved(changed);
}

void LevelCommands::Undo() {
    if (!stack_.canUndo())
        return;
    stroke_.active = false;
    const auto* step = static_cast<const LevelStep*>(stack_.command(stack_.index() - 1));
    const QString title = step->text();
    stack_.undo();
    Changed(step->Slots(), step->Offsets());
    emit levelsReplaced();
    emit historyMoved(QStringLiteral("Отменено: ") + title);
}

void LevelCommands::Redo() {
    if (!stack_.canRedo())
        return;
    stroke_.active = false;
    const auto* step = static_cast<const LevelStep*>(stack_.command(stack_.index()));
    const QString title = step->text();
    stack_.redo();
    Changed(step->Slots(), step->Offsets());
    emit levelsReplaced();
    emit historyMoved(QStringLiteral("Возвращено: ") + title);
}

bool LevelCommands::IsUnsaved(int slot) const {
    return IsValidSlot(slot) && unsaved_.test(static_cast<std::size_t>(slot));
}

void LevelCommands::MarkSaved(int slot) {
    if (IsValidSlot(slot))
        saved_[std::size_t(slot)] = MakeLevelRecord(slot);
}

void LevelCommands::RefreshSaved(const std::vector<int>& changed) {
    bool any = false;
    for (int slot : changed) {
        if (!IsValidSlot(slot))
            continue;
        const bool now = saved_[std::size_t(slot)] != MakeLevelRecord(slot);
        if (unsaved_.test(static_cast<std::size_t>(slot)) != now) {
            unsaved_.set(static_cast<std::size_t>(slot), now);
            any = true;
        }
    }
    if (any)
        emit savedStateChanged();
}

std::vector<int> LevelCommands::UnsavedSlots() const {
    std::vector<int> unsaved;
    for (int slot = 0; slot < LevelSlots; ++slot) {
        if (IsUnsaved(slot))
            unsaved.push_back(slot);
    }
    return unsaved;
}

void LevelCommands::SetCell(int slot, int layer, int cell, std::uint8_t code) {
    if (!LayoutOf(layer))
        return;
    Run(ClickName(layer), {slot}, [&] { SetSlotCell(slot, layer, cell, code); });
}

void LevelCommands::ClickCell(int slot, int layer, int cell) {
    ClickCells(slot, layer, {cell});
}

void LevelCommands::ClickCells(int slot, int layer, const std::vector<int>& cells) {
    const CellLayout* layout = LayoutOf(layer);
    const std::uint8_t* codes = layout ? layout->SlotCells(slot) : nullptr;
    if (!codes || cells.empty() || cells.front() < 0 || cells.front() >= layout->CellCount())
        return;
    Run(ClickName(layer), {slot}, [&] {
        ClickSlotCell(slot, layer, cells.front());
        for (std::size_t i = 1; i < cells.size(); ++i)
            SetSlotCell(slot, layer, cells[i], codes[cells.front()]);
    });
}

void LevelCommands::FillLayer(int slot, int layer) {
    if (!LayoutOf(layer))
        return;
    Run(FillName(layer), {slot}, [&] { ::FillLayer(slot, layer); });
}

void LevelCommands::FlipLayer(int slot, int layer, FlipAxis axis, const QRect& area) {
    const CellLayout* layout = LayoutOf(layer);
    if (!layout)
        return;
    Run(FlipName(axis, false), {slot}, [&] {
        if (area.isNull())
            FlipCells(layer, layout->SlotCells(slot), axis);
        else
            FlipCells(layer, layout->SlotCells(slot), axis, area);
    });
}

void LevelCommands::FlipLevel(int slot, FlipAxis axis) {
    Run(FlipName(axis, true), {slot}, [&] {
        for (int layer = BricksLayer; layer <= EnemiesLayer; ++layer)
            FlipCells(layer, LayoutOf(layer)->SlotCells(slot), axis);
    });
}

void LevelCommands::ShiftLayer(int slot, int layer, int dx, int dy, const QRect& area) {
    const CellLayout* layout = LayoutOf(layer);
    if (!layout)
        return;
    Run(ShiftName(dx, dy), {slot}, [&] {
        if (area.isNull())
            ShiftCells(layer, layout->SlotCells(slot), dx, dy);
        else
            ShiftCells(layer, layout->SlotCells(slot), dx, dy, area);
    });
}

bool LevelCommands::BeginStroke(int slot, int layer, int cell) {
    return BeginStroke(slot, layer, std::vector<int>{cell});
}

bool LevelCommands::BeginStroke(int slot, int layer, const std::vector<int>& cells) {
    stroke_.active = false;
    const quint64 before = LastStep();
    ClickCells(slot, layer, cells);
    if (LastStep() == before)
        return false;
    stroke_.active = true;
    stroke_.slot = slot;
    stroke_.layer = layer;
    stroke_.code = LayoutOf(layer)->SlotCells(slot)[cells.front()];
    stroke_.name = StrokeName(layer);
    stroke_.step = LastStep();
    stroke_.top = stroke_.step;
    return true;
}

bool LevelCommands::BeginStroke(int slot, int layer, int cell, std::uint8_t code) {
    return BeginStroke(slot, layer, std::vector<int>{cell}, code);
}

bool LevelCommands::BeginStroke(int slot, int layer, const std::vector<int>& cells,
                                std::uint8_t code) {
    stroke_.active = false;
    const CellLayout* layout = LayoutOf(layer);
    if (!layout || !layout->SlotCells(slot) || cells.empty() || cells.front() < 0 ||
        cells.front() >= layout->CellCount())
        return false;
    stroke_.active = true;
    stroke_.slot = slot;
    stroke_.layer = layer;
    stroke_.code = code;
    stroke_.name = PaintName("кисть", layer, code);
    stroke_.step = 0;
    stroke_.top = LastStep();
    ExtendStroke(cells);
    return true;
}

std::vector<int> LevelCommands::ExtendStroke(const std::vector<int>& path) {
    std::vector<int> changed;
    // Any other change or undo in between, or another level, ends the
    // stroke: its step is no longer the one on top.
    if (stroke_.active && (LastStep() != stroke_.top || CurrentLevel != stroke_.slot))
        stroke_.active = false;
    if (!stroke_.active)
        return changed;
    const std::uint8_t* cells = LayoutOf(stroke_.layer)->SlotCells(stroke_.slot);
    if (std::all_of(path.begin(), path.end(), [&](int i) { return cells[i] == stroke_.code; }))
        return changed;
    const Snapshot before = Take({stroke_.slot});
    for (int cell : path) {
        if (SetSlotCell(stroke_.slot, stroke_.layer, cell, stroke_.code))
            changed.push_back(cell);
    }
    Push(stroke_.name, before, stroke_.step);
    stroke_.step = LastStep();
    stroke_.top = stroke_.step;
    return changed;
}

void LevelCommands::EndStroke() {
    stroke_.active = false;
}

bool LevelCommands::CancelStroke() {
    const bool running = stroke_.active && LastStep() == stroke_.step;
    stroke_.active = false;
    if (!running)
        return false;
    // The step on top is the stroke's own: the stack holds it, not a copy.
    auto* step =
        const_cast<LevelStep*>(static_cast<const LevelStep*>(stack_.command(stack_.index() - 1)));
    const std::vector<int> changed = step->Slots();
    const std::vector<std::vector<std::uint16_t>> offsets = step->Offsets();
    step->DropOnUndo();
    stack_.undo();
    Changed(changed, offsets);
    emit levelsReplaced();
    return true;
}

// A rectangle of no size fills nothing; the clipping would turn one of
// negative size round.
void LevelCommands::FillRectangle(int slot, int layer, const QRect& rect, std::uint8_t code) {
    FillRectangles(slot, layer, {rect}, code);
}

void LevelCommands::FillRectangles(int slot, int layer, const std::vector<QRect>& rects,
                                   std::uint8_t code) {
    if (!LayoutOf(layer) ||
        std::all_of(rects.begin(), rects.end(), [](const QRect& r) { return r.isEmpty(); }))
        return;
    Run(PaintName("прямоугольник", layer, code), {slot}, [&] {
        for (const QRect& rect : rects) {
            if (!rect.isEmpty())
                FillRect(slot, layer, rect, code);
        }
    });
}

void LevelCommands::FloodFill(int slot, int layer, int cell, std::uint8_t code) {
    FloodFill(slot, layer, std::vector<int>{cell}, code);
}

void LevelCommands::FloodFill(int slot, int layer, const std::vector<int>& starts,
                              std::uint8_t code) {
    if (!LayoutOf(layer))
        return;
    Run(PaintName("заливка", layer, code), {slot},
        [&] { FloodFillSlotCells(slot, layer, starts, code); });
}

QRect LevelCommands::PutPiece(int slot, int layer, const CellPiece& piece, QPoint at) {
    const CellLayout* layout = LayoutOf(layer);
    if (!layout)
        return {};
    if (piece.layer != NoLayer && piece.layer != layer)
        throw PieceKindError(QString::fromUtf8(LayoutOf(piece.layer)->title),
                             QString::fromUtf8(layout->title));
    QRect covered;
    Run(Name("вставка фрагмента"), {slot}, [&] { covered = ::PutPiece(slot, layer, piece, at); });
    return covered;
}

void LevelCommands::ClearRegion(int slot, int layer, const QRect& rect) {
    Run(Name("удаление фрагмента"), {slot}, [&] { FillRect(slot, layer, rect, 0); });
}

CellPiece LevelCommands::CutRegion(int slot, int layer, const QRect& rect) {
    CellPiece piece = CopyPiece(slot, layer, rect);
    Run(Name("вырезание фрагмента"), {slot}, [&] { FillRect(slot, layer, rect, 0); });
    return piece;
}

QRect LevelCommands::MoveRegion(int slot, int layer, const QRect& rect, QPoint by, bool copy) {
    const CellPiece piece = CopyPiece(slot, layer, rect);
    const QRect from = rect & LayerRect(layer);
    QRect covered;
    Run(Name(copy ? "копирование фрагмента" : "перемещение фрагмента"), {slot}, [&] {
        if (!copy)
            FillRect(slot, layer, from, 0);
        covered = ::PutPiece(slot, layer, piece, from.topLeft() + by);
    });
    return covered;
}

void LevelCommands::StoreGrid(int slot, const std::function<QString(int, int)>& cellText) {
    Run(Name("перевод сетки в кирпичи"), {slot}, [&] {
        for (int c = 0; c < GridColumns; ++c) {
            for (int r = 0; r < GridRows; ++r)
                StoreGridCell(slot, c, r, cellText(c, r));
        }
    });
}

ParamTrace LevelCommands::EnterParams(int slot, QStringView line) {
    ParamTrace trace;
    Run(Name("ввод параметров"), {slot}, [&] { trace = EnterParamLine(line, slot); });
    return trace;
}

void LevelCommands::MoveLevel(int from, int to) {
    Run(Name("перемещение уровня"), SlotRange(from, to), [&] { ::MoveLevel(from, to); });
}

void LevelCommands::CopyLevel(int from, int to) {
    Run(Name("копирование уровня"), {to}, [&] { ::CopyLevel(from, to); });
}

void LevelCommands::PutLevel(int slot, const LevelRecord& record) {
    if (!IsValidSlot(slot))
        throw LevelRangeError(LevelSlots - 1);
    Run(Name("вставка уровня"), {slot}, [&] { ApplyLevelRecord(slot, record); });
}

void LevelCommands::ClearLevel(int slot) {
    Run(Name("очистка уровня"), {slot}, [&] { ::ClearLevel(slot); });
}

void LevelCommands::InsertEmptyLevel(int slot) {
    Run(Name("вставка пустого уровня"), SlotRange(slot, LevelSlots - 1),
        [&] { ::InsertEmptyLevel(slot); });
}

void LevelCommands::DeleteLevel(int slot) {
    Run(Name("удаление уровня"), SlotRange(slot, LevelSlots - 1), [&] { ::DeleteLevel(slot); });
}

void LevelCommands::RenameLevel(int slot, QStringView text) {
    if (!IsValidSlot(slot))
        throw LevelRangeError(LevelSlots - 1);
    const NameCheck check = CheckNameText(text);
    if (check.fault == NameCheck::TooLong)
        throw NameError(NameError::TooLong, check.bytes, NameBytes);
    if (!IsNameText(text))
        throw NameError(NameError::NotText, check.bytes, NameBytes);
    const NameField name = NameFromText(text);
    Run(Name("название"), {slot}, [&] { std::copy(name.begin(), name.end(), LevelNames[slot]); });
}

LevelCommands::Replaced LevelCommands::ReplaceCode(int layer, std::uint8_t from, std::uint8_t to,
                                                   int firstSlot, int lastSlot) {
    Replaced replaced;
    const CellLayout* layout = LayoutOf(layer);
    if (!layout)
        return replaced;
    const std::vector<int> range = SlotRange(firstSlot, lastSlot);
    const Snapshot before = Take(range);
    for (int slot : range) {
        const int cells = ::ReplaceCode(layer, layout->SlotCells(slot), from, to);
        replaced.cells += cells;
        replaced.levels += cells > 0 ? 1 : 0;
    }
    // "замена кирпичей 2 → 5 (клеток: 12), уровни 0–99"
    Push(QStringLiteral("%1 %2 → %3 (клеток: %4)")
             .arg(ReplaceName(layer))
             .arg(int(from))
             .arg(int(to))
             .arg(replaced.cells),
         before, 0);
    return replaced;
}

void LevelCommands::EnterLevel(QStringView text) {
    const int before = CurrentLevel;
    try {
        ::EnterLevel(text);
    } catch (...) {
        if (CurrentLevel != before)
            emit currentSlotChanged(CurrentLevel);
        throw;
    }
    if (CurrentLevel != before)
        emit currentSlotChanged(CurrentLevel);
}

// Selecting the level already selected still tells the windows, which may
// show it again.
void LevelCommands::SelectLevel(int slot) {
    if (!IsValidSlot(slot))
        return;
    CurrentLevel = slot;
    emit currentSlotChanged(slot);
}

void LevelCommands::SaveLevel(const QString& baseName, int slot, const SaveAnswers& answers) {
    SaveLevelFile(baseName, slot, answers);
    MarkSaved(slot);
    RefreshSaved({slot});
}

int LevelCommands::SaveSet(const QString& baseName, const SaveAnswers& answers) {
    const int count = SaveLevelSet(baseName, answers);
    for (int slot : AllSlots())
        MarkSaved(slot);
    RefreshSaved(AllSlots());
    return count;
}

void LevelCommands::OpenRecords(const QString& name, int firstSlot,
                                const std::vector<LevelRecord>& records) {
    std::vector<int> touched;
    for (std::size_t i = 0; i < records.size(); ++i)
        touched.push_back(firstSlot + static_cast<int>(i));
    // Taken as saved before the step tells anyone, so that no listener sees
    // the opened slots as unsaved on the way.
    const Snapshot before = Take(touched);
    for (std::size_t i = 0; i < records.size(); ++i) {
        ApplyLevelRecord(touched[i], records[i]);
        MarkSaved(touched[i]);
    }
    Push(name, before, 0);
    // A slot the file left as it was may still have changed its saved state.
    RefreshSaved(touched);
    emit levelsReplaced();
}
