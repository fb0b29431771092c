/*
 * Shows the levels as a row of thumbnails in a scroll area, one cached image to a slot. The
 * document's signals draw nothing themselves: they ask for repaints, and paintEvent has DrawSlot
 * refresh an image that is stale or whose current-level frame is out of date. The strip does not
 * switch levels: clicks and keys emit slotClicked, and that frame moves once the document reports
 * the new current slot. focusSlot_, the place the keys act on, can differ from the current level
 * but jumps to it at each change.
 */
#include "view/LevelStrip.h"

#include "CellLayout.h"
#include "Commands.h"
#include "LevelSlots.h"
#include "accessibility/AccessibleNotices.h"
#include "widgets/GridKeys.h"
#include "widgets/LevelThumbnails.h"
#include "widgets/NameEdit.h"

#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>

using namespace Thumbnail;

namespace {

// The current level: black, white and black rings round the picture, as the
// overview frames it.
void CurrentFrame(QImage& place, const QRect& picture) {
    // The rings grow outwards: round a picture from x 10 to 49 the second spans 9 to 50 and the
    // third 8 to 51.
    DrawRing(place, picture, qRgb(0, 0, 0));
    DrawRing(place, picture.adjusted(-1, -1, 1, 1), qRgb(255, 255, 255));
    DrawRing(place, picture.adjusted(-2, -2, 2, 2), qRgb(0, 0, 0));
}

} // namespace

LevelStrip* LevelStrip::Make(QWidget* window, QPoint at, int width, LevelDocument& document) {
    auto* scroll = new QScrollArea(window);
    scroll->setObjectName(QStringLiteral("levelStripArea"));
    // The row and the scroll bar under it.
    scroll->setGeometry(at.x(), at.y(), width,
                        RowHeight + scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setAccessibleName(QStringLiteral("Ряд уровней"));
    scroll->setAccessibleDescription(QStringLiteral("Все уровни в ряд, прокрутка вдоль ряда"));
    // The bar's height is counted in the geometry above, so it stays on to keep the viewport as
    // high as the row.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    scroll->horizontalScrollBar()->setSingleStep(PitchX);
    auto* strip = new LevelStrip(document);
    // ShowSlot does nothing without scroll_, so it is set before the call below. The strip belongs
    // to the scroll area, and that to the window.
    strip->scroll_ = scroll;
    scroll->setWidget(strip);
    strip->ShowSlot(CurrentLevel);
    return strip;
}

LevelStrip::LevelStrip(LevelDocument& document) : document_(document) {
    setObjectName(QStringLiteral("levelStrip"));
    setFixedSize(Margin + PitchX * LevelSlots, RowHeight);
    // Every pixel is painted, the places from their pictures, the rest in the
    // window's colour: nothing under it need be painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Reached by Tab; a click enters a level and leaves the keys with the drawing.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QStringLiteral("Уровни"));
    setAccessibleDescription(
        QStringLiteral("Все уровни в ряд; щелчок, Return или пробел переходят к уровню"));
    // Nothing is drawn yet: each place gets its picture at the first paint that reaches it.
    stale_.set();
    shownCurrent_ = focusSlot_ = CurrentLevel;
    // Undo, redo and an open tell each slot they changed too.
    connect(&document, &LevelDocument::levelChanged, this,
            [this](const LevelChange& change) { SlotChanged(change.slot); });
    connect(&document, &LevelDocument::savedStateChanged, this, [this] {
        for (int slot = 0; slot < LevelSlots; ++slot) {
            // Compared with what the label last showed, so saving one level does not redraw the
            // others.
            if (drawnUnsaved_.test(std::size_t(slot)) != document_.IsUnsaved(slot))
                SlotChanged(slot);
        }
    });
    connect(&document, &LevelDocument::currentSlotChanged, this, &LevelStrip::CurrentSlotChanged);
}

QRect LevelStrip::SlotRect(int slot) {
    return QRect(Margin / 2 + PitchX * slot, Margin / 2, PitchX, PitchY);
}

QRect LevelStrip::PictureRect(int slot) {
    // Within its place as the overview has it.
    const QRect inPlace = Thumbnail::PictureRect(0).translated(-Thumbnail::PlaceRect(0).topLeft());
    return inPlace.translated(SlotRect(slot).topLeft());
}

int LevelStrip::SlotAt(QPoint point) {
    const int x = point.x() - Margin / 2;
    const int y = point.y() - Margin / 2;
    // Points left of the row are sorted out before the division, which rounds towards zero: with a
    // PitchX of 100, -5 / 100 would give slot 0.
    if (x < 0 || y < 0 || x >= PitchX * LevelSlots || y >= PitchY)
        return -1;
    return x / PitchX;
}

const ThumbnailPainter& LevelStrip::Painter() {
    if (!painter_)
        painter_.emplace(palette().color(QPalette::Window).rgb());
    return *painter_;
}

void LevelStrip::DrawSlot(int slot) {
    const auto at = std::size_t(slot);
    QImage& place = places_[at];
    const bool fresh = place.isNull();
    if (fresh)
        place = ThumbnailPainter::NewPlace();
    // The bricks are redrawn at each call, the label below just when its own contents or the frame
    // over it call for it.
    Painter().DrawBricks(place, LayoutOf(BricksLayer)->SlotCells(slot));
    stale_.reset(at);
    const bool unsaved = document_.IsUnsaved(slot);
    const bool empty = IsEmptyLevel(slot);
    const bool renamed =
        !std::equal(drawnNames_[at].begin(), drawnNames_[at].end(), LevelNames[slot]);
    const bool current = slot == CurrentLevel;
    // The current level's frame is drawn over the label's border and
    // background, which come back when it is no longer current.
    if (fresh || renamed || unsaved != drawnUnsaved_.test(at) || empty != drawnEmpty_.test(at) ||
        (framed_.test(at) && !current)) {
        Painter().DrawLabel(place, slot, DisplayedName(LevelNames[slot]), empty, unsaved,
                            palette().color(QPalette::WindowText).rgb(), font());
        drawnUnsaved_.set(at, unsaved);
        drawnEmpty_.set(at, empty);
        std::copy(LevelNames[slot], LevelNames[slot] + NameBytes, drawnNames_[at].begin());
        // The new label has covered the frame, so the current level gets it drawn again just
        // below.
        framed_.reset(at);
    }
    if (current && !framed_.test(at)) {
        CurrentFrame(place, PictureRect(slot).translated(-SlotRect(slot).topLeft()));
        framed_.set(at);
    }
}

void LevelStrip::SlotChanged(int slot) {
    if (!IsValidSlot(slot))
        return;
    // Several changes before the next paint cost one drawing, as update() merges its requests.
    stale_.set(std::size_t(slot));
    update(SlotRect(slot));
    AccessibleStateChanged(this);
}

void LevelStrip::CurrentSlotChanged(int slot) {
    // Neither place is marked stale: paintEvent sees that framed_ disagrees with the current level
    // and calls DrawSlot. When level 4 gives way to 5, slot 4 gets a new label without the frame
    // and slot 5 has the frame added.
    if (IsValidSlot(shownCurrent_))
        update(SlotRect(shownCurrent_));
    shownCurrent_ = slot;
    if (IsValidSlot(slot))
        update(SlotRect(slot));
    // SetFocusSlot scrolls only when the focus slot moves; after a click it is already this slot.
    ShowSlot(slot);
    SetFocusSlot(slot);
    AccessibleStateChanged(this);
}

void LevelStrip::SetFocusSlot(int slot) {
    if (!IsValidSlot(slot) || slot == focusSlot_)
        return;
    update(SlotRect(focusSlot_));
    focusSlot_ = slot;
    update(SlotRect(focusSlot_));
    ShowSlot(slot);
    AccessibleStateChanged(this);
}

// The slot's place scrolled into sight.
void LevelStrip::ShowSlot(int slot) {
    if (!scroll_ || !IsValidSlot(slot))
        return;
    const QRect place = SlotRect(slot);
    // The margins count from the centre: half the width and one pixel more each way take in the
    // whole place.
    scroll_->ensureVisible(place.center().x(), place.center().y(), place.width() / 2 + 1,
                           place.height() / 2 + 1);
}

// Only the places the paint reaches are drawn, each once until it changes.
void LevelStrip::paintEvent(QPaintEvent* event) {
    const QRegion& region = event->region();
    QPainter painter(this);
    // The widget is opaque, so the border round the places has to be filled here or it would keep
    // old pixels.
    const QRect all(SlotRect(0).topLeft(), SlotRect(LevelSlots - 1).bottomRight());
    for (const QRect& part : region - all)
        painter.fillRect(part, palette().window());
    const QRect reached = region.boundingRect();
    // In the left border SlotAt gives -1, which starts the loop at slot 0.
    const int first = std::max(0, SlotAt(QPoint(reached.left(), Margin / 2)));
    for (int slot = first; slot < LevelSlots; ++slot) {
        const QRect place = SlotRect(slot);
        if (place.left() > reached.right())
            break;
        if (!region.intersects(place))
            continue;
        if (stale_.test(std::size_t(slot)) ||
            framed_.test(std::size_t(slot)) != (slot == CurrentLevel))
            DrawSlot(slot);
        painter.drawImage(place.topLeft(), places_[std::size_t(slot)]);
        // Painted on the widget and not into the cached image, so moving the focus costs no
        // redrawing of the level.
        if (slot == focusSlot_ && hasFocus())
            LevelThumbnails::PaintFocusFrame(painter, place, palette().color(QPalette::WindowText));
    }
    shownCurrent_ = CurrentLevel;
}

bool LevelStrip::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const int slot = SlotAt(static_cast<QHelpEvent*>(event)->pos());
    return LevelThumbnails::SlotToolTipEvent(this, event, slot,
                                             slot < 0 ? QRect() : SlotRect(slot));
}

void LevelStrip::mousePressEvent(QMouseEvent* event) {
    // Another button sets -1 and so cancels a press already under way.
    pressSlot_ = event->button() == Qt::LeftButton ? SlotAt(event->position().toPoint()) : -1;
    event->accept();
}

// A press and release on one place enters its level.
void LevelStrip::mouseReleaseEvent(QMouseEvent* event) {
    const int from = std::exchange(pressSlot_, -1);
    if (event->button() != Qt::LeftButton || from < 0)
        return;
    if (SlotAt(event->position().toPoint()) == from) {
        SetFocusSlot(from);
        emit slotClicked(from);
    }
    event->accept();
}

// The arrows, Home and End move the frame; Return or Space enters its level.
void LevelStrip::keyPressEvent(QKeyEvent* event) {
    if (const std::optional<int> to =
            ListKeyTarget(event->key(), focusSlot_, LevelSlots, LevelSlots)) {
        event->accept();
        SetFocusSlot(*to);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        event->accept();
        emit slotClicked(focusSlot_);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
}

// The wheel runs along the row; with Ctrl it is the window's.
void LevelStrip::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier || !scroll_) {
        event->ignore();
        return;
    }
    const QPoint delta = event->angleDelta();
    const int steps = (delta.x() != 0 ? delta.x() : delta.y()) / 120;
    QScrollBar* bar = scroll_->horizontalScrollBar();
    // One notch is 120, so a turn of 240 away from the user moves two levels towards the start;
    // setValue keeps the bar in its range.
    bar->setValue(bar->value() - steps * PitchX);
    event->accept();
}

void LevelStrip::focusInEvent(QFocusEvent* event) {
    // The focus frame is drawn only while the strip has the focus, so its place is repainted here
    // and in focusOutEvent.
    update(SlotRect(focusSlot_));
    ShowSlot(focusSlot_);
    QWidget::focusInEvent(event);
}

void LevelStrip::focusOutEvent(QFocusEvent* event) {
    update(SlotRect(focusSlot_));
    QWidget::focusOutEvent(event);
}
