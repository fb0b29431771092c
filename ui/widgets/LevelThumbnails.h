#pragma once

#include "LevelName.h"
#include "LevelStore.h"
#include "Thumbnails.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <array>
#include <bitset>
#include <optional>

class QColor;
class QEvent;
class QPainter;

// Every slot's bricks as a small picture, ten to a row, kept up to date from
// the command layer's notifications. Each slot's place is kept drawn; only a
// changed slot's picture is drawn again, and only its place is repainted.
class LevelDocument;
class LevelThumbnails : public QWidget {
    Q_OBJECT
public:
    static constexpr int Columns = Thumbnail::Columns;
    static constexpr int Margin = Thumbnail::Margin;
    static constexpr int PitchX = Thumbnail::PitchX;
    static constexpr int PitchY = Thumbnail::PitchY;
    static constexpr int PictureWidth = Thumbnail::PictureWidth;
    static constexpr int PictureHeight = Thumbnail::PictureHeight;
    // Everything the area shows; the window opens at this size where the screen allows.
    static constexpr int AreaWidth = Margin + PitchX * Columns;
    static constexpr int AreaHeight = Margin + PitchY * 10;

    explicit LevelThumbnails(QWidget* parent = nullptr);
    // The document whose levels it shows, once, before it is shown.
    void Attach(LevelDocument& document);

    // The slot's brick picture, and the whole place of the slot: picture,
    // frame, number and mark. Places do not overlap.
    static QRect PictureRect(int slot);
    static QRect SlotRect(int slot);
    // The slot whose place holds POINT, or -1.
    static int SlotAt(QPoint point);

    // The slot's bytes changed: its picture is drawn again at its next paint.
    void SlotChanged(int slot);
    // Draws the slot's picture from its bricks now, and its border and number
    // when its emptiness changed.
    void DrawSlot(int slot);

    // Drops a press or drag under way, as if the button had never been
    // pressed. False when there was none.
    bool CancelDrag();

    // "Уровень 3 «a level»" and its counts of bricks, bonuses and enemies.
    static QString SlotToolTip(int slot);
    // What the overview and the view's level strip share: the keyboard's
    // dashed frame round PLACE, and a tooltip event over SLOT (-1: none)
    // answered with the slot's tooltip over RECT.
    static void PaintFocusFrame(QPainter& painter, const QRect& place, const QColor& color);
    static bool SlotToolTipEvent(QWidget* widget, QEvent* event, int slot, const QRect& rect);
    // The slot the keys act on, framed while the area has the focus; it
    // follows the current level and the mouse.
    int FocusSlot() const { return focusSlot_; }
    void SetFocusSlot(int slot);

signals:
    void slotClicked(int slot);
    void slotDoubleClicked(int slot);
    // A drag from one slot's place to another's; COPY when Ctrl was held at the drop.
    void slotDropped(int from, int to, bool copy);
    void menuRequested(int slot, const QPoint& globalPos);
    // The focus frame moved to PLACE, which should be in sight.
    void focusMoved(const QRect& place);

protected:
    bool event(QEvent* event) override; // the tooltip: the level, its whole name and its counts
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    LevelDocument* document_ = nullptr;
    // Made at the first drawing: a brick code's colour is the centre of its
    // picture in the brick sheet, 0 the window's background.
    const ThumbnailPainter& Painter();
    void DrawLabel(int slot);
    void CurrentSlotChanged(int slot);
    void SavedStateChanged();
    void SetDropTarget(int slot);
    void EndDrag();

    // Each slot's place as last drawn, all but the current slot's frame.
    std::array<QImage, LevelSlots> places_;
    std::bitset<LevelSlots> stale_;
    std::bitset<LevelSlots> drawnEmpty_;
    std::bitset<LevelSlots> drawnUnsaved_;
    std::array<NameField, LevelSlots> drawnNames_{};
    int shownCurrent_ = -1;

    std::optional<ThumbnailPainter> painter_;

    int pressSlot_ = -1;
    QPoint pressAt_;
    bool dragging_ = false;
    int dropTarget_ = -1;
    int focusSlot_ = 0;
};
