#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class CellSelection;
class LevelCommands;
class PaintTools;

// What the picture view hands its tools: where they act, what it shows, and
// the command layer they change level bytes through.
class ToolContext {
public:
    virtual ~ToolContext() = default;

    explicit ToolContext(LevelCommands& commands) : commands_(commands) {}

    // The one way a tool reaches the commands.
    LevelCommands& Commands() const { return commands_; }

    // The slot and layer a tool acts on (the current level, the shown layer).
    virtual int Slot() const = 0;
    virtual int Layer() const = 0;
    // The drawing is of that layer, and of that slot: a drag goes on only
    // over what the view drew.
    virtual bool DrawsLayer() const = 0;
    virtual bool DrawsSlot() const = 0;
    // The layer drawn (NoLayer: none), the cursor's cell and the cell
    // under the pointer (-1 while it is off the drawing).
    virtual int DrawnLayer() const = 0;
    virtual int CursorCell() const = 0;
    virtual int PointerCell() const = 0;

    // The view's tools (the codes, the mirror) and its selection.
    virtual PaintTools& Tools() const = 0;
    virtual CellSelection& Selection() const = 0;

    // The view's refresh point, and the few cells a stroke changed.
    virtual void Redraw() = 0;
    virtual void RedrawCells(const std::vector<int>& changed) = 0;
    // Runs CHANGE, which redraws what it changes before it ends, as one of
    // the view's own changes: its line is made once, after it.
    virtual void OwnChange(const std::function<void()>& change) = 0;

private:
    LevelCommands& commands_;
};

// A press on the view. CELL is the shown layer's cell under it (-1: none);
// STROKE lets a stroke go on from it, as a mouse press does and the
// window's own handler does not.
struct ToolPress {
    int cell = -1;
    QPoint at;
    Qt::MouseButton button = Qt::LeftButton;
    Qt::KeyboardModifiers keys;
    bool stroke = true;
};

// A move past the start-drag distance: FROM is where the last one the tool
// took ended (the press at first), CELL the shown layer's cell nearest TO.
struct ToolDrag {
    QPoint from;
    QPoint to;
    int cell = -1;
    Qt::MouseButtons held;
};

// One of the picture view's tools. Cells are byte indices of the layer.
class Tool : public QObject {
    Q_OBJECT
public:
    // Its name in code and its button's object name's first part: "brush".
    virtual QString Name() const = 0;
    // "Кисть", its button's text; the view's line names every tool but the rule.
    virtual QString Caption() const = 0;
    virtual bool InLine() const { return true; }
    // It paints the layer's active code (the brush, the rectangle, the fill).
    virtual bool Paints() const { return false; }
    // What its button tells a screen reader, the key left out.
    virtual QString Description() const = 0;
    // The key that chooses it, and its picture in the tools' sheet.
    virtual int Key() const = 0;
    virtual int Picture() const = 0;

    virtual void Press(ToolContext& context, const ToolPress& press) = 0;
    // True when the move was the tool's.
    virtual bool Drag(ToolContext& context, const ToolDrag& drag);
    virtual void Release(ToolContext&, int /*cell*/) {}
    // Space or Return on the cursor's CELL; the view redraws after it.
    virtual void Apply(ToolContext& context, int cell) = 0;

    // The frame over what a press or a key would change, in LAYER's pixels:
    // the cell under the pointer, HOVER (-1: none), by default.
    virtual QRect Frame(int layer, int hover, int cursor) const;
    // Escape: drops what the tool holds (a marked corner); true when it held
    // something.
    virtual bool Drop() { return false; }
    // The picker takes a code and gives the tools back to the one before it.
    virtual bool Picks() const { return false; }

signals:
    // The frame moved for another reason than the pointer or the cursor.
    void frameChanged();
};

// The tools in the panel's order.
std::vector<std::unique_ptr<Tool>> MakeTools();

// Pixels of LAYER's cells A to B (either corner first); empty when either
// is no cell of the layer.
QRect CellsFrame(int layer, int a, int b);
