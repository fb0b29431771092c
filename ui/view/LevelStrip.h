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

class LevelDocument;
class QScrollArea;

// The hundred levels in one row of small pictures, as the overview draws
// them, the current one framed; the picture view's way to another level.
// A place is drawn when it is first painted and again only once its level
// changed, so that a view opened shows without drawing a hundred levels.
class LevelStrip : public QWidget {
    Q_OBJECT
public:
    // The row's height: a place and a margin round it.
    static constexpr int RowHeight = Thumbnail::PitchY + Thumbnail::Margin;

    // The strip inside a scroll area of WINDOW, WIDTH wide, its top left AT.
    static LevelStrip* Make(QWidget* window, QPoint at, int width, LevelDocument& document);

    // The slot's brick picture and its whole place; the slot at POINT or -1.
    static QRect PictureRect(int slot);
    static QRect SlotRect(int slot);
    static int SlotAt(QPoint point);

    QScrollArea* ScrollArea() const { return scroll_; }
    // The slot the keys act on, framed while the strip has the focus.
    int FocusSlot() const { return focusSlot_; }

signals:
    void slotClicked(int slot);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override; // the tooltip

private:
    explicit LevelStrip(LevelDocument& document);
    const ThumbnailPainter& Painter();
    void DrawSlot(int slot);
    void SlotChanged(int slot);
    void CurrentSlotChanged(int slot);
    void SetFocusSlot(int slot);
    void ShowSlot(int slot);

    LevelDocument& document_;
    QScrollArea* scroll_ = nullptr;
    std::array<QImage, LevelSlots> places_;
    std::bitset<LevelSlots> stale_;
    // What each place's label was drawn from: a stroke redraws only bricks.
    std::bitset<LevelSlots> drawnUnsaved_;
    std::bitset<LevelSlots> drawnEmpty_;
    std::bitset<LevelSlots> framed_; // the place holds the current level's frame
    std::array<NameField, LevelSlots> drawnNames_{};
    std::optional<ThumbnailPainter> painter_;
    int shownCurrent_ = -1;
    int focusSlot_ = 0;
    int pressSlot_ = -1;
};
