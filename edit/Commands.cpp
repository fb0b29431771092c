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

#include <algorithm>
#include <cstdint>

namespace {

// What a click, a stroke and a fill of each layer are called in the history.
QString ClickName(int layer) {
    static const char* const names[] = {"изменение кирпича", "изменение бонуса", "изменение врага"};
    return QString::fromUtf8(names[layer - BricksLayer]);
}

QString StrokeName(int layer) {
    static const char* const names[] = {"рисование кирпичей", "рисование бонусов",
                                        "рисование врагов"};
    return QString::fromUtf8(names[layer - BricksLayer]);
}

QString FillName(int layer) {
    static const char* const names[] = {"заливка кирпичей", "заливка бонусов", "заливка врагов"};
    return QString::fromUtf8(names[layer - BricksLayer]);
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
    static const char* const names[] = {"замена кирпичей", "замена бонусов", "замена врагов"};
    return QString::fromUtf8(names[layer - BricksLayer]);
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
    connect(&history_, &LevelHistory::bytesChanged, this, &LevelCommands::Changed);
    connect(&history_, &LevelHistory::savedStateChanged, this, &LevelCommands::savedStateChanged);
}

void LevelCommands::Reset() {
    history_.Clear();
    stroke_ = Stroke();
}

QString LevelCommands::CodeTitle(int layer, int code) {
    const CellLayout* layout = LayoutOf(layer);
    if (!layout)
        return QString::number(code);
    return QString::fromUtf8(layout->cellTitle) + u' ' + QString::number(code);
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
void LevelCommands::Changed(int slot, const std::vector<std::uint16_t>& offsets) {
    std::array<QRect, 3> layers;
    bool other = false;
    for (const std::uint16_t offset : offsets) {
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
            emit levelChanged({slot, layer, rect});
    }
    if (other)
        emit levelChanged({slot, NoLayer, QRect()});
}

void LevelCommands::Undo() {
    if (!history_.canUndo())
        return;
    stroke_.active = false;
    const QString title = history_.undoText();
    history_.Undo();
    emit levelsReplaced();
    emit historyMoved(QStringLiteral("Отменено: ") + title);
}

void LevelCommands::Redo() {
    if (!history_.canRedo())
        return;
    stroke_.active = false;
    const QString title = history_.redoText();
    history_.Redo();
    emit levelsReplaced();
    emit historyMoved(QStringLiteral("Возвращено: ") + title);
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
    static void (*const fills[])(int) = {FillBricks, FillBonuses, FillEnemies};
    if (!LayoutOf(layer))
        return;
    Run(FillName(layer), {slot}, [&] { fills[layer - BricksLayer](slot); });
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
    history_.Drop(stroke_.step);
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
    history_.MarkSaved({slot});
    history_.RefreshSaved({slot});
}

int LevelCommands::SaveSet(const QString& baseName, const SaveAnswers& answers) {
    const int count = SaveLevelSet(baseName, answers);
    history_.MarkSaved(AllSlots());
    history_.RefreshSaved(AllSlots());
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
    }
    history_.MarkSaved(touched);
    Push(name, before, 0);
    // A slot the file left as it was may still have changed its saved state.
    history_.RefreshSaved(touched);
    emit levelsReplaced();
}
