#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

// The picture view's selection: a rectangle of cells (x a column, y a row)
// of one layer of one slot, and the drag that draws or moves it. Cells are
// byte indices of the layer; -1 is none.
class LevelCommands;
class CellSelection : public QObject {
    Q_OBJECT
public:
    explicit CellSelection(LevelCommands& commands, QObject* parent = nullptr)
        : QObject(parent), commands_(commands) {}

    bool Has() const { return !rect_.isEmpty(); }
    // The selection when it lies on SLOT's LAYER, else an empty rectangle.
    QRect On(int slot, int layer) const;
    // RECT clipped to the layer becomes the selection; nothing left of it
    // drops the selection.
    void Select(int slot, int layer, const QRect& rect);
    // Drops the selection and any drag; true when there was either.
    bool Drop();

    // A press of the selection tool on CELL: inside the selection it begins
    // moving it (with Ctrl, a copy of it), elsewhere it drops it and begins
    // a new rectangle.
    void Press(int slot, int layer, int cell, Qt::KeyboardModifiers keys);
    bool Dragging() const { return drag_ != Drag::None; }
    void DragTo(int cell);
    // The end of the drag: a rectangle dragged over more than its first
    // cell is selected (a click selects nothing); a moved selection moves
    // its cells, one step, and stays on them.
    void Release(int slot, int layer);

    // Shift+arrows: the cursor went from cell FROM to TO; the selection
    // reaches from where the keys began to TO.
    void Extend(int slot, int layer, int from, int to);

    // What the frame shows: the selection, or where the drag would put it.
    QRect Shown() const;

signals:
    void changed();

private:
    LevelCommands& commands_;
    enum class Drag { None, Select, Move };
    QPoint CellPoint(int cell) const;

    int slot_ = 0;
    int layer_ = 0;
    QRect rect_;
    Drag drag_ = Drag::None;
    bool copy_ = false;
    bool reached_ = false; // the drag has left its first cell
    int from_ = -1;        // the pressed cell, or where the keys began
    int to_ = -1;
};
