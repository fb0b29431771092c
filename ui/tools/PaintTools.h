#pragma once

#include "CellMirror.h"

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Tool;

// The view's line: what it drew, "Уровень 3 NAME, бонусы" (NAME left out
// when empty), after the tool and its code for any tool the line names,
// "Кисть: бонус 37 — уровень 3 NAME, бонусы"; " (текущий уровень: 5)" after
// it while the current level is another. LAYER NoLayer: nothing drawn.
QString ViewLine(const Tool& tool, int code, int layer, int slot, const QString& name,
                 int currentLevel);

// The view's tools (the rule, the one it starts with, first), the one
// chosen, each layer's active code, the digits typed for one and the mirror
// mode every tool paints with.
class PaintTools : public QObject {
    Q_OBJECT
public:
    explicit PaintTools(QObject* parent = nullptr);
    ~PaintTools() override;

    const std::vector<std::unique_ptr<Tool>>& List() const { return tools_; }
    Tool& Active() const { return *active_; }
    // The tool of that name ("brush"), or null.
    Tool* Find(const QString& name) const;
    // Any other tool than the picker is the one the picker goes back to.
    void Choose(Tool* tool);
    void Choose(const QString& name) { Choose(Find(name)); }

    // Each layer's own active code, 1 at start.
    int Code(int layer) const;
    void SetCode(int layer, int code);
    // A code the user chose (a digit, the palette, the code field): the
    // rule paints no code, so while it is the tool the brush is chosen.
    void ChooseCode(int layer, int code);
    // CELL's code in SLOT's LAYER becomes the active one; the picker then
    // gives way to the tool before it.
    void Pick(int slot, int layer, int cell);

    // A digit key for LAYER: digits typed less than a second apart form one
    // number, and a number past the layer's last picture starts again from
    // its last digit. It chooses the code as ChooseCode does.
    void TypeDigit(int layer, int digit);
    // The digits' clock, in milliseconds; tests drive their own.
    void SetClock(std::function<qint64()> clock) { clock_ = std::move(clock); }

    // Escape, another layer, a hidden view: every tool drops what it holds.
    // True when one held something.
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

signals:
    void toolChanged();
    void codeChanged(int layer);
    // A tool's frame moved for another reason than the pointer or cursor.
    void frameChanged();
    void mirrorChanged();

private:
    void Store(int layer, int code);
    void PaintInsteadOfRule();

    std::vector<std::unique_ptr<Tool>> tools_;
    Tool* active_ = nullptr;
    Tool* before_ = nullptr; // what the picker goes back to
    std::array<int, 3> codes_{{1, 1, 1}};
    MirrorMode mirror_ = MirrorMode::Off;

    std::function<qint64()> clock_;
    int typedLayer_ = 0; // the layer of the number being typed, 0 for none
    int typed_ = 0;
    qint64 typedAt_ = 0;
};
