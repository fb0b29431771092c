#pragma once

#include "ui_Unit3.h"

#include "CellLayout.h"
#include "tools/PaintTools.h"
#include "view/CellCursor.h"
#include "view/ReadoutLabel.h"
#include "view/ViewCanvas.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class CellSelection;
class LevelPanel;
class LevelStrip;
class QLabel;
class LevelCommands;
struct LevelChange;
class ToolContext;
class ToolPanel;
class ViewMoves;
class ViewScale;
class ViewSelection;
class ViewZoom;

// The picture view: one layer of the current slot as pictures, edited by clicks.
class TForm3 : public QWidget, public Ui::TForm3 {
    Q_OBJECT
public:
    explicit TForm3(LevelCommands& commands, QWidget* parent = nullptr);
    ~TForm3() override;

    // Shows layer MODE of slot CurrentLevel: draws it over a cleared canvas,
    // or only the cells that changed while the canvas shows that layer of
    // that level already; mode 0 only clears it.
    void RedrawView(int mode);
    // The whole layer drawn over a cleared canvas and repainted, whatever
    // the canvas showed.
    void DrawLayer(int mode);
    // True while the window is shown with a layer drawn.
    bool ShowsLayer() const { return isVisible() && canvas_.Layer() != NoLayer; }
    void FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

    // Shows the window with LAYER drawn, as its show button would.
    void ShowLayer(int layer);

    void Button1Click();  // show bricks
    void Button3Click();  // show bonuses
    void Button5Click();  // show enemies
    void Button7Click();  // all enemies on
    void Button8Click();  // all bonuses on
    void Button11Click(); // all bricks on
    void UndoClick();
    void RedoClick();
    // The flips and shifts, each a button and a key.
    ViewMoves* Moves() const { return moves_; }

    // What a screen reader reads of the cells: the drawn layer (NoLayer:
    // none), a drawn cell in the cursor's words, and the cursor's cell.
    int DrawnLayer() const { return canvas_.Layer(); }
    QString DrawnCellText(int cell) const {
        return CellCursor::CellText(canvas_.Layer(), cell, canvas_.Code(cell));
    }
    int CursorCell() const { return cursor_.Cell(); }
    // How many whole layers the view has drawn (DrawLayer's drawings).
    int Drawings() const { return canvas_.Drawings(); }
    void SavePictureClick(); // the shown level's three layers as a picture file

    // The tool, the layers' active codes and the digits' clock.
    PaintTools* Tools() const { return tools_; }
    // The selection, on the shown layer of the current level.
    CellSelection* Selection() const;
    // The current level's number, name and parameters, and the row of all levels.
    LevelPanel* Level() const { return levelPanel_; }
    LevelStrip* Strip() const { return strip_; }

    // The zoom, and the one mapping between window and canvas pixels.
    ViewZoom* Zoom() const { return zoom_; }
    const ViewScale& Scale() const;
    // G: lines between the cells, over the pictures.
    bool ShowsGrid() const { return grid_; }
    // The cell under the pointer, or the cursor's, in words.
    QLabel* Readout() const { return readout_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    friend class ViewToolContext;

    LevelCommands& commands_;
    void ShowMode(int layer);
    // Draws the CHANGED cells (byte indices) of the drawn layer again.
    void RedrawCells(const std::vector<int>& changed);
    void LevelChanged(const LevelChange& change);
    // Runs CHANGE, one of this view's own, which redraws what it changes
    // before it ends: Label1 is made once, after it.
    void OwnChange(const std::function<void()>& change);
    bool PastDragStart(QPoint at);
    void EndStroke();
    // SLOT entered from the view's own panel or strip, its shown layer drawn.
    void EnterLevel(int slot);
    void AddLevelControls();

    // Label1 and the cursor's description, as of the last redraw.
    void ShowDrawn();
    // Label1's remark on a stale drawing; empty while it is up to date.
    QString StaleSuffix() const;
    QPushButton* ShowButton(int layer) const;
    // The show buttons in the layers' order, bricks first.
    std::array<QPushButton*, 3> showButtons_{};
    // The layer keys, the F1 sheet and the show buttons' tooltips.
    void AddViewKeys();
    QString CursorText() const;
    // The read-out of the cell under the pointer, or of the cursor's.
    void ShowReadout();
    // Repaints what shows the canvas pixels of RECT.
    void UpdateCanvas(const QRect& rect);
    // The canvas pixel under the pointer.
    QPoint CanvasPoint(const QMouseEvent* event) const;
    void Rescaled();
    void MoveCursor(int row, int column);

    // The keys that choose a tool or a code, and the frame over what the
    // tool would change.
    bool ToolKey(QKeyEvent* event);
    void SetHover(int cell);
    QRect TargetRect() const;
    void ShowTarget();

    QImage ViewBitmap;
    ViewCanvas canvas_;
    CellCursor cursor_;
    QPoint pressAt_;        // in window pixels
    QPoint dragFrom_;       // where the last move a tool took ended, on the canvas
    bool dragged_ = false;  // the pointer went past the start-drag distance since the press
    bool stroking_ = false; // while this view's own stroke changes cells
    PaintTools* tools_ = nullptr;
    std::unique_ptr<ToolContext> context_;
    ToolPanel* panel_ = nullptr;
    int hoverCell_ = -1; // the drawn layer's cell under the pointer
    QRect target_;       // the frame as last painted, in window pixels
    ViewSelection* selection_ = nullptr;
    ViewMoves* moves_ = nullptr;
    ViewZoom* zoom_ = nullptr;
    ReadoutLabel* readout_ = nullptr;
    bool grid_ = false;
    int pointerCell_ = -1;            // the shown layer's cell under the pointer, for any tool
    std::optional<QPoint> pointerAt_; // where the pointer is over the view, in window pixels
    bool inInput_ = false;            // while an own change (OwnChange) runs
    bool linePending_ = false;        // Label1 to be made again once it has
    LevelPanel* levelPanel_ = nullptr;
    LevelStrip* strip_ = nullptr;
};

extern TForm3* Form3;
