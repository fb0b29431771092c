#pragma once

#include <QObject>
#include <functional>

class LevelCommands;
class QPushButton;
class QWidget;
class ToolContext;
class ViewSelection;

// The picture view's buttons to flip and shift: each has its key too, which
// acts wherever the focus is in the view. They act on the shown layer's
// selection where there is one, and show at once, as a click does.
class ViewMoves : public QObject {
    Q_OBJECT
public:
    struct Buttons {
        QPushButton* flipLayerAcross;
        QPushButton* flipLayerDown;
        QPushButton* flipLevelAcross;
        QPushButton* flipLevelDown;
        QPushButton* shiftLeft;
        QPushButton* shiftRight;
        QPushButton* shiftUp;
        QPushButton* shiftDown;
    };
    ViewMoves(QWidget* view, const Buttons& buttons, ToolContext& context,
              const ViewSelection& selection);

    void FlipLayerAcrossClick(); // the layer left to right (X)
    void FlipLayerDownClick();   // the layer top to bottom (Y)
    void FlipLevelAcrossClick(); // every layer left to right (Shift+X)
    void FlipLevelDownClick();   // every layer top to bottom (Shift+Y)
    void ShiftLeftClick();       // the layer one cell left (Ctrl+Left)
    void ShiftRightClick();      // right (Ctrl+Right)
    void ShiftUpClick();         // up (Ctrl+Up)
    void ShiftDownClick();       // down (Ctrl+Down)

private:
    void Move(const std::function<void(LevelCommands&)>& move);
    void ShiftLayer(int dx, int dy);

    ToolContext& context_;
    const ViewSelection& selection_;
};
