#pragma once

#include "ui_Unit3.h"

#include "CellLayout.h"

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

// The picture view: one layer of the current slot as pictures, edited by clicks.
class TForm3 : public QWidget, public Ui::TForm3 {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    // Draws layer MODE of slot CurrentLevel over a cleared canvas; mode 0
    // only clears it.
    void RedrawView(int mode);
    // True while the window is shown with a layer drawn.
    bool ShowsLayer() const { return isVisible() && drawnMode_ != NoLayer; }
    void FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

    void Button1Click();  // show bricks
    void Button3Click();  // show bonuses
    void Button5Click();  // show enemies
    void Button7Click();  // all enemies on
    void Button8Click();  // all bonuses on
    void Button11Click(); // all bricks on
    void Button12Click(); // undo
    void Button13Click(); // redo

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Picture CODE of the layer's set, or a placeholder for a code the set
    // lacks; the placeholders are made once, when first needed.
    const QImage& Picture(int mode, int code);
    void LoadPictureSet(int mode);
    // Draws the CHANGED cells of layer MODE, slot CurrentLevel, where a full
    // redraw would put them.
    void RedrawCells(int mode, const std::vector<int>& changed);

    // Painting by dragging: the press gave a cell CODE; moving with a button
    // held gives it to every cell passed over, as part of the press's step.
    void BeginStroke(int x, int y);
    void StrokeTo(int x, int y);
    struct Stroke {
        bool active = false;
        int slot = 0;
        int mode = 0;
        std::uint8_t code = 0;
        quint64 step = 0; // the press's undo step, which the stroke grows
        QPoint last;
    };
    Stroke stroke_;

    // The keyboard cursor: a frame over the drawn cell, never in the canvas.
    void PlaceCursor(int cell);
    void MoveCursor(int row, int column);
    QRect CursorRect() const;
    QString CursorText() const;
    // Label1 and the cursor's description, as of the last redraw.
    void ShowDrawn();

    QImage ViewBitmap;
    // The drawn cells, over transparent background; painted on every
    // paint event so they survive covering and restoring the window.
    QImage canvas_;
    std::array<std::array<QImage, 256>, 3> pictures_;
    std::array<bool, 3> loaded_{};
    int drawnMode_ = NoLayer;
    int drawnSlot_ = 0;
    std::array<std::uint8_t, 256> drawnCodes_{};
    int cursorRow_ = 0;
    int cursorColumn_ = 0;
};

extern TForm3* Form3;
