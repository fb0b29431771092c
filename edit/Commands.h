#pragma once

#include "CellPiece.h"
#include "KnownFiles.h"
#include "LayerMoves.h"
#include "LevelHistory.h"
#include "LevelRecord.h"
#include "ParamLine.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <vector>

// What one step did to one layer of one slot: the rectangle of cells
// (columns x, rows y) that holds every changed cell. LAYER NoLayer stands
// for the name and the parameters, with no cells.
struct LevelChange {
    int slot = 0;
    int layer = 0;
    QRect cells;
};

// Every change to level bytes goes through here, as one undo step that keeps
// the bytes it changed in each slot, before and after; each operation takes
// its slot and layer. The windows listen to its signals; nothing else tells
// them of a change, and they never change level bytes themselves.
class LevelCommands : public QObject {
    Q_OBJECT
public:
    static LevelCommands& Instance();

    // Back to a new run: no history, every slot as saved.
    void Reset();

    // The picture view's operations. A cell is its byte index in the layer.
    void SetCell(int slot, int layer, int cell, std::uint8_t code);
    void ClickCell(int slot, int layer, int cell); // the click rule
    // The click rule on the first of CELLS; the others get the code it got,
    // as mirror painting asks. One step named as a click.
    void ClickCells(int slot, int layer, const std::vector<int>& cells);
    void FillLayer(int slot, int layer); // bricks 3, bonuses and enemies 1

    // Painting by dragging: the press applies the click rule to CELL; the
    // stroke then gives the code that cell got to every cell it is extended
    // over, all as the press's one step. False, and no stroke, when the press
    // changed nothing. Any other step, an undo, or another current level ends
    // the stroke; extending an ended one does nothing.
    bool BeginStroke(int slot, int layer, int cell);
    // The brush's stroke: CELL and every cell the stroke is extended over
    // get CODE, all one step named by the brush and the code ("кисть:
    // бонус 37, уровень 3"). It begins on a cell that holds CODE already
    // too; the first cell that changes then makes its step. False, and no
    // stroke, for a cell outside the layer.
    bool BeginStroke(int slot, int layer, int cell, std::uint8_t code);
    // The same from a press that reaches several cells (a cell and its
    // mirror images): the first is the pressed one, the others follow it as
    // ClickCells has them.
    bool BeginStroke(int slot, int layer, const std::vector<int>& cells);
    bool BeginStroke(int slot, int layer, const std::vector<int>& cells, std::uint8_t code);
    // Returns the cells that changed.
    std::vector<int> ExtendStroke(const std::vector<int>& path);
    void EndStroke();
    bool StrokeActive() const { return stroke_.active; }
    // Escape during a stroke: its step is undone and dropped, press
    // included, so nothing of it is left to undo or redo. False, and
    // nothing changed, when no stroke runs.
    bool CancelStroke();

    // Every cell of RECT (clipped; none when it is empty) gets CODE; the
    // 4-connected area of cells equal to CELL gets CODE. Each is one step
    // named by its tool and the code ("заливка: кирпич 4, уровень 3").
    void FillRectangle(int slot, int layer, const QRect& rect, std::uint8_t code);
    void FloodFill(int slot, int layer, int cell, std::uint8_t code);
    // The same over several rectangles or from several cells, as one step;
    // the areas are those of the layer before the fill.
    void FillRectangles(int slot, int layer, const std::vector<QRect>& rects, std::uint8_t code);
    void FloodFill(int slot, int layer, const std::vector<int>& starts, std::uint8_t code);

    // Pieces of a layer (CellPiece.h), each one step. PutPiece puts PIECE's
    // top left at AT, cells past the edges dropped, and returns the rectangle
    // it covers; a piece of another kind of layer throws PieceKindError.
    QRect PutPiece(int slot, int layer, const CellPiece& piece, QPoint at);
    // Every cell of RECT becomes 0; CutRegion returns what they held.
    void ClearRegion(int slot, int layer, const QRect& rect);
    CellPiece CutRegion(int slot, int layer, const QRect& rect);
    // RECT's cells to their place moved by BY; the cells they leave become 0,
    // unless COPY. Returns the rectangle they cover afterwards.
    QRect MoveRegion(int slot, int layer, const QRect& rect, QPoint by, bool copy);

    // Flips and shifts of one layer of the slot, wrapping at its edges, and
    // flips of the whole level, each layer about its own middle. With AREA
    // (cells, as a piece's), only the cells inside it, about its middle and
    // wrapping at its edges.
    void FlipLayer(int slot, int layer, FlipAxis axis, const QRect& area = QRect());
    void FlipLevel(int slot, FlipAxis axis);
    void ShiftLayer(int slot, int layer, int dx, int dy, const QRect& area = QRect());

    // The main window's: grid cell (column, row) text into the slot's bricks,
    // stopping at a text that is no number (ConvertError, what was stored
    // before it kept as the step); and the parameter line.
    void StoreGrid(int slot, const std::function<QString(int column, int row)>& cellText);
    ParamTrace EnterParams(int slot, QStringView line);

    // Whole levels, as the overview moves them; slots outside the store throw
    // LevelRangeError with nothing changed.
    void MoveLevel(int from, int to);
    void CopyLevel(int from, int to);
    void PutLevel(int slot, const LevelRecord& record);
    void ClearLevel(int slot);
    void InsertEmptyLevel(int slot);
    void DeleteLevel(int slot);

    // The slot's name from TEXT, one step "название": NameError for a text
    // that is no name (IsNameText), LevelRangeError for a slot outside the
    // store, nothing changed either way.
    void RenameLevel(int slot, QStringView text);

    // Every cell of LAYER holding FROM takes TO, in slots FIRSTSLOT to
    // LASTSLOT (those in the store), as one step that names the count.
    struct Replaced {
        int cells = 0;
        int levels = 0;
    };
    Replaced ReplaceCode(int layer, std::uint8_t from, std::uint8_t to, int firstSlot,
                         int lastSlot);

    // Replaces slots from FIRSTSLOT on with the records, as one step called
    // NAME, and takes them as saved.
    void OpenRecords(const QString& name, int firstSlot, const std::vector<LevelRecord>& records);

    // Undo and redo go through these, which tell the listeners; History()
    // is for reading (canUndo, undoText and their signals).
    void Undo();
    void Redo();
    LevelHistory& History() { return history_; }

    // The selection and saving pass through here so that listeners hear of them.
    void EnterLevel(QStringView text);
    void SelectLevel(int slot);
    void SaveLevel(const QString& baseName, int slot, const SaveAnswers& answers = {});
    // Every slot then counts as saved: the slots after the set are empty in
    // the file too.
    int SaveSet(const QString& baseName, const SaveAnswers& answers = {});

    // A slot is unsaved while its record differs from what it held at start,
    // or when it was last saved or opened; an edit undone by hand leaves it
    // saved.
    bool IsUnsaved(int slot) const { return history_.IsUnsaved(slot); }
    bool AnyUnsaved() const { return history_.AnyUnsaved(); }
    std::vector<int> UnsavedSlots() const { return history_.UnsavedSlots(); }
    // A code as one cell of the layer holding it: "бонус 37".
    static QString CodeTitle(int layer, int code);

signals:
    // Once for each layer (and once for the name and parameters) that a
    // step, an undo or a redo changed.
    void levelChanged(const LevelChange& change);
    void currentSlotChanged(int slot);
    void savedStateChanged();
    // After an undo or redo; LINE is the memo's "Отменено: …" / "Возвращено: …".
    void historyMoved(const QString& line);
    // The levels changed as a whole without any window drawing the change:
    // an undo, a redo, a file opened. A window that keeps a picture of a
    // level draws it again.
    void levelsReplaced();

private:
    LevelCommands();

    using Snapshot = LevelHistory::Snapshot;
    Snapshot Take(const std::vector<int>& touched) const { return history_.Take(touched); }
    // Runs ACTION, which may change the listed slots, as one step called NAME.
    // What it changed before throwing is a step too; a run that changes
    // nothing is no step.
    void Run(const QString& name, const std::vector<int>& touched,
             const std::function<void()>& action);
    // What changed since BEFORE becomes a step, or joins step JOINS when that
    // is the step done last.
    void Push(const QString& name, const Snapshot& before, quint64 joins) {
        history_.Push(name, before, joins);
    }
    quint64 LastStep() const { return history_.LastStep(); }
    void Changed(int slot, const std::vector<std::uint16_t>& offsets);

    LevelHistory history_;

    struct Stroke {
        bool active = false;
        int slot = 0;
        int layer = 0;
        std::uint8_t code = 0;
        QString name;
        quint64 step = 0; // the undo step the stroke grows, 0 until it has one
        quint64 top = 0;  // the step on top while the stroke goes on
    };
    Stroke stroke_;
};
