/*
 * Ties eight buttons and eight shortcuts to shared handlers, so that a click and its key take one
 * path: the handler, then Move, then the context's commands. A handler only names the flip or
 * shift and its direction, while Move surrounds it with what they have in common. Slot, layer and
 * selection are read when the command runs, so nothing here has to be told when they change.
 */
#include "view/ViewMoves.h"

#include "Commands.h"
#include "LayerMoves.h"
#include "shared/ErrorBox.h"
#include "tools/Tool.h"
#include "view/ViewSelection.h"

#include <QPushButton>
#include <QShortcut>

// A held flip key flips once; a held shift key goes on.
ViewMoves::ViewMoves(QWidget* view, const Buttons& buttons, ToolContext& context,
                     const ViewSelection& selection)
    : QObject(view), context_(context), selection_(selection) {
    // One row holds all that a move needs to be reachable, and the loop below treats the rows
    // alike.
    const struct {
        QPushButton* button;
        void (ViewMoves::*handler)();
        QKeySequence key;
        bool repeats;
    } moves[] = {
        {buttons.flipLayerAcross, &ViewMoves::FlipLayerAcrossClick, QKeySequence(Qt::Key_X), false},
        {buttons.flipLayerDown, &ViewMoves::FlipLayerDownClick, QKeySequence(Qt::Key_Y), false},
        {buttons.flipLevelAcross, &ViewMoves::FlipLevelAcrossClick,
         QKeySequence(Qt::SHIFT | Qt::Key_X), false},
        {buttons.flipLevelDown, &ViewMoves::FlipLevelDownClick, QKeySequence(Qt::SHIFT | Qt::Key_Y),
         false},
        {buttons.shiftLeft, &ViewMoves::ShiftLeftClick, QKeySequence(Qt::CTRL | Qt::Key_Left),
         true},
        {buttons.shiftRight, &ViewMoves::ShiftRightClick, QKeySequence(Qt::CTRL | Qt::Key_Right),
         true},
        {buttons.shiftUp, &ViewMoves::ShiftUpClick, QKeySequence(Qt::CTRL | Qt::Key_Up), true},
        {buttons.shiftDown, &ViewMoves::ShiftDownClick, QKeySequence(Qt::CTRL | Qt::Key_Down),
         true},
    };
    for (const auto& move : moves) {
        connect(move.button, &QPushButton::clicked, this, Handler(this, move.handler));
        // The view owns the shortcut, so it goes when the view does.
        auto* key = new QShortcut(move.key, view);
        // Shortcuts repeat by default. A second flip along the same axis undoes the first, so a
        // held key would leave the result to chance.
        key->setAutoRepeat(move.repeats);
        connect(key, &QShortcut::activated, this, Handler(this, move.handler));
    }
}

// The order matters: the open stroke ends before the move touches the cells, and the redraw comes
// last so that it shows the result. A move that throws skips the redraw.
void ViewMoves::Move(const std::function<void(LevelCommands&)>& move) {
    context_.OwnChange([&] {
        LevelCommands& commands = context_.Commands();
        commands.cells.EndStroke();
        move(commands);
        context_.Redraw();
    });
}

void ViewMoves::FlipLayerAcrossClick() {
    Move([this](LevelCommands& c) {
        c.layers.FlipLayer(context_.Slot(), context_.Layer(), FlipAxis::LeftRight,
                           selection_.SelectedCells());
    });
}

void ViewMoves::FlipLayerDownClick() {
    Move([this](LevelCommands& c) {
        c.layers.FlipLayer(context_.Slot(), context_.Layer(), FlipAxis::TopBottom,
                           selection_.SelectedCells());
    });
}

// Passes neither layer nor selection, so a selection does not limit a flip of the level.
void ViewMoves::FlipLevelAcrossClick() {
    Move([this](LevelCommands& c) { c.layers.FlipLevel(context_.Slot(), FlipAxis::LeftRight); });
}

void ViewMoves::FlipLevelDownClick() {
    Move([this](LevelCommands& c) { c.layers.FlipLevel(context_.Slot(), FlipAxis::TopBottom); });
}

// The steps are in cells, with y growing downwards: (0, -1) is one cell up. The lambda holds dx
// and dy by reference, so Move has to run it before returning.
void ViewMoves::ShiftLayer(int dx, int dy) {
    Move([&](LevelCommands& c) {
        c.layers.ShiftLayer(context_.Slot(), context_.Layer(), dx, dy, selection_.SelectedCells());
    });
}

void ViewMoves::ShiftLeftClick() {
    ShiftLayer(-1, 0);
}

void ViewMoves::ShiftRightClick() {
    ShiftLayer(1, 0);
}

void ViewMoves::ShiftUpClick() {
    ShiftLayer(0, -1);
}

void ViewMoves::ShiftDownClick() {
    ShiftLayer(0, 1);
}
