#pragma once

#include "CellMirror.h"

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

// The picture view's tools. The rule is the one it starts with: every press
// applies the layer's click rule once, whatever the button or modifier.
enum class PaintTool { Rule, Brush, Rectangle, Fill, Picker, Select };

// "Правило", "Кисть", "Прямоугольник", "Заливка", "Пипетка", "Выделение"
QString ToolCaption(PaintTool tool);

// The view's line: what it drew, "Уровень 3 NAME, бонусы" (NAME left out
// when empty), after the tool and its code for any tool but the rule,
// "Кисть: бонус 37 — уровень 3 NAME, бонусы"; " (текущий уровень: 5)" after
// it while the current level is another. LAYER NoLayer: nothing drawn.
QString ViewLine(PaintTool tool, int code, int layer, int slot, const QString& name,
                 int currentLevel);

// The view's tool, each layer's active code and what the tools do with a
// press, a drag, a release or a key at a cell, through the command layer.
// Cells are byte indices of the layer; -1 is none.
class PaintTools : public QObject {
    Q_OBJECT
public:
    explicit PaintTools(QObject* parent = nullptr);

    PaintTool Tool() const { return tool_; }
    // Any other tool than the picker is the one the picker goes back to.
    void Choose(PaintTool tool);

    // Each layer's own active code, 1 at start.
    int Code(int layer) const;
    void SetCode(int layer, int code);

    // A digit key for LAYER: digits typed less than a second apart form one
    // number, and a number past the layer's last picture starts again from
    // its last digit.
    void TypeDigit(int layer, int digit);
    // The digits' clock, in milliseconds; tests drive their own.
    void SetClock(std::function<qint64()> clock) { clock_ = std::move(clock); }

    // A press on CELL of LAYER in SLOT. The left button paints the active
    // code and the right one 0; with Alt, or in the picker, the press picks
    // the cell's code instead. STROKE lets a brush stroke go on from it.
    void Press(int slot, int layer, int cell, Qt::MouseButton button, Qt::KeyboardModifiers keys,
               bool stroke);
    // While a rectangle is dragged, its far corner follows the pointer's
    // cell; the release fills it.
    bool Dragging() const { return dragging_; }
    void DragTo(int cell);
    void Release(int slot, int layer);
    // Space or Return on the cursor's CELL: the tool once there; the
    // rectangle's first key marks a corner and the second fills to CELL.
    void Apply(int slot, int layer, int cell);
    // Escape: drops the marked corner or the rectangle being dragged. True
    // when there was one.
    bool Drop();

    // Mirror painting: every tool but the picker also changes the cells'
    // mirror images in the same layer.
    MirrorMode Mirror() const { return mirror_; }
    void SetMirror(MirrorMode mode);
    void StepMirror() { SetMirror(NextMirrorMode(mirror_)); }
    // CELLS and, while mirroring, their images: what a tool changes.
    std::vector<int> Mirrored(int layer, const std::vector<int>& cells) const {
        return MirrorCells(layer, cells, mirror_);
    }

    // The rectangle's corners: the marked or pressed cell (-1 while there is
    // none) and, while dragging, the cell the pointer is at.
    int Anchor() const { return anchor_; }
    int Corner() const { return corner_; }

signals:
    void toolChanged();
    void codeChanged(int layer);
    // The rectangle's corners moved, were marked or dropped.
    void rectangleChanged();
    void mirrorChanged();

private:
    void Pick(int slot, int layer, int cell);
    void Store(int layer, int code);

    PaintTool tool_ = PaintTool::Rule;
    PaintTool before_ = PaintTool::Rule; // what the picker goes back to
    std::array<int, 3> codes_{{1, 1, 1}};
    MirrorMode mirror_ = MirrorMode::Off;

    std::function<qint64()> clock_;
    int typedLayer_ = 0; // the layer of the number being typed, 0 for none
    int typed_ = 0;
    qint64 typedAt_ = 0;

    int anchor_ = -1;
    int corner_ = -1;
    int anchorLayer_ = 0;
    bool dragging_ = false;
    std::uint8_t rectangleCode_ = 0;
};
