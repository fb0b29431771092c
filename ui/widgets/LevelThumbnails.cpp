/*
 * Shows the level slots as a grid of small pictures and turns mouse and key input on them into
 * signals. Change notices only mark places for repainting; paintEvent draws a stale picture or
 * label into its kept image, copies that to the widget and lays the frames for the current slot,
 * the drop target and the focus on top. A press sets pressSlot_, enough movement turns it into a
 * drag, and the release emits a click or a drop. Moving or copying the levels themselves is left
 * to whoever receives the signals.
 */
#include "widgets/LevelThumbnails.h"

#include "CellLayout.h"
#include "Commands.h"
#include "LevelSlots.h"
#include "LevelStore.h"
#include "accessibility/AccessibleNotices.h"
#include "widgets/GridKeys.h"
#include "widgets/NameEdit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cstring>

namespace {

// The current slot: black, white and black rings round the picture, which no
// brick colour and no background can be taken for.
void CurrentFrame(QPainter& painter, const QRect& picture) {
    DrawFrame(painter, picture, 1, Qt::black);
    DrawFrame(painter, picture.adjusted(-1, -1, 1, 1), 1, Qt::white);
    DrawFrame(painter, picture.adjusted(-2, -2, 2, 2), 1, Qt::black);
}

int NonZero(const std::uint8_t* cells, int count) {
    return static_cast<int>(std::count_if(cells, cells + count, [](std::uint8_t c) { return c; }));
}

} // namespace

LevelThumbnails::LevelThumbnails(QWidget* parent) : QWidget(parent) {
    setFixedSize(AreaWidth, AreaHeight);
    // The keys move a focus frame between the places and act on its level.
    setFocusPolicy(Qt::StrongFocus);
    // Every slot starts stale, so its first paint makes its image before anything is copied from
    // it.
    stale_.set();
    shownCurrent_ = CurrentLevel;
    focusSlot_ = CurrentLevel;
}

void LevelThumbnails::Attach(LevelDocument& document) {
    // Painting asks the document for each slot's unsaved mark, so this must be set before the
    // first paint.
    document_ = &document;
    connect(&document, &LevelDocument::levelChanged, this,
            [this](const LevelChange& change) { SlotChanged(change.slot); });
    connect(&document, &LevelDocument::currentSlotChanged, this,
            &LevelThumbnails::CurrentSlotChanged);
    connect(&document, &LevelDocument::savedStateChanged, this,
            &LevelThumbnails::SavedStateChanged);
}

QRect LevelThumbnails::PictureRect(int slot) {
    return Thumbnail::PictureRect(slot);
}

QRect LevelThumbnails::SlotRect(int slot) {
    return Thumbnail::PlaceRect(slot);
}

// Half the margin lies left of and above the places. The negative test has to come before the
// division, which rounds toward zero and would count a point just outside as column or row 0. With
// ten columns, a point in the third row and fourth column gives 2 * 10 + 3 = 23.
int LevelThumbnails::SlotAt(QPoint point) {
    const int x = point.x() - Margin / 2;
    const int y = point.y() - Margin / 2;
    if (x < 0 || y < 0 || x >= PitchX * Columns || y >= PitchY * (LevelSlots / Columns))
        return -1;
    return y / PitchY * Columns + x / PitchX;
}

const ThumbnailPainter& LevelThumbnails::Painter() {
    if (!painter_)
        painter_.emplace(palette().color(QPalette::Window).rgb());
    return *painter_;
}

void LevelThumbnails::DrawSlot(int slot) {
    const auto at = static_cast<std::size_t>(slot);
    QImage& place = places_[at];
    const bool empty = IsEmptyLevel(slot);
    const bool fresh = place.isNull();
    if (fresh)
        place = ThumbnailPainter::NewPlace();
    // The bricks are drawn at each call, the label only when the image is new or the name or
    // emptiness differs from what was last drawn. A changed unsaved mark is left to paintEvent.
    Painter().DrawBricks(place, LayoutOf(BricksLayer)->SlotCells(slot));
    stale_.reset(at);
    const bool renamed =
        !std::equal(drawnNames_[at].begin(), drawnNames_[at].end(), LevelNames[slot]);
    if (fresh || renamed || empty != drawnEmpty_.test(at)) {
        // Set first, because DrawLabel reads the emptiness from here.
        drawnEmpty_.set(at, empty);
        DrawLabel(slot);
    }
}

// The border round the picture and the number and name under it, with the
// unsaved mark; faded for an all-zero slot.
void LevelThumbnails::DrawLabel(int slot) {
    // The slot's image must exist already. The mark and name drawn are recorded at the end, so
    // that later calls can tell whether the label still holds.
    const auto at = static_cast<std::size_t>(slot);
    const bool unsaved = document_->IsUnsaved(slot);
    Painter().DrawLabel(places_[at], slot, DisplayedName(LevelNames[slot]), drawnEmpty_.test(at),
                        unsaved, palette().color(QPalette::WindowText).rgb(), font());
    drawnUnsaved_.set(at, unsaved);
    std::copy(LevelNames[slot], LevelNames[slot] + NameBytes, drawnNames_[at].begin());
}

void LevelThumbnails::SlotChanged(int slot) {
    if (!IsValidSlot(slot))
        return;
    // The drawing waits for the paint, so several changes before it cost one redraw.
    stale_.set(static_cast<std::size_t>(slot));
    update(SlotRect(slot));
    AccessibleStateChanged(this);
}

void LevelThumbnails::CurrentSlotChanged(int slot) {
    // The old place is repainted to lose its frame, so this has to run before shownCurrent_ is
    // overwritten.
    if (IsValidSlot(shownCurrent_))
        update(SlotRect(shownCurrent_));
    if (IsValidSlot(slot))
        update(SlotRect(slot));
    shownCurrent_ = slot;
    SetFocusSlot(slot);
    AccessibleStateChanged(this);
}

void LevelThumbnails::SetFocusSlot(int slot) {
    // A slot of -1, as from a press in the margin, leaves the focus where it was.
    if (!IsValidSlot(slot) || slot == focusSlot_)
        return;
    update(SlotRect(focusSlot_));
    focusSlot_ = slot;
    update(SlotRect(focusSlot_));
    emit focusMoved(SlotRect(focusSlot_));
    AccessibleStateChanged(this);
}

void LevelThumbnails::SavedStateChanged() {
    for (int slot = 0; slot < LevelSlots; ++slot) {
        // Compares with the mark as last drawn, so only places whose mark differs are repainted.
        if (drawnUnsaved_.test(static_cast<std::size_t>(slot)) != document_->IsUnsaved(slot))
            update(SlotRect(slot));
    }
}

void LevelThumbnails::paintEvent(QPaintEvent* event) {
    const QRegion& region = event->region();
    QPainter painter(this);
    // The margin round the places.
    const QRect all(SlotRect(0).topLeft(), SlotRect(LevelSlots - 1).bottomRight());
    for (const QRect& part : region - all)
        painter.fillRect(part, palette().window());

    for (int slot = 0; slot < LevelSlots; ++slot) {
        const QRect place = SlotRect(slot);
        if (!region.intersects(place))
            continue;
        const auto at = static_cast<std::size_t>(slot);
        // The picture comes first: DrawSlot may draw the label too and record the unsaved mark,
        // and then the test below finds nothing left to do.
        if (stale_.test(at))
            DrawSlot(slot);
        if (drawnUnsaved_.test(at) != document_->IsUnsaved(slot))
            DrawLabel(slot);
        painter.drawImage(place.topLeft(), places_[at]);
        // The frames go on the widget and not into the kept image, so moving one needs a repaint
        // but no new drawing of the slot.
        if (slot == CurrentLevel)
            CurrentFrame(painter, PictureRect(slot));
        if (slot == dropTarget_) {
            painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            // With a one-pixel pen drawRect reaches one pixel further right and down, so 2 there
            // matches 3 at the left and top: the dots run three pixels outside the picture on
            // every side.
            painter.drawRect(PictureRect(slot).adjusted(-3, -3, 2, 2));
        }
        if (slot == focusSlot_ && hasFocus())
            PaintFocusFrame(painter, place, palette().color(QPalette::WindowText));
    }
    shownCurrent_ = CurrentLevel;
}

void LevelThumbnails::PaintFocusFrame(QPainter& painter, const QRect& place, const QColor& color) {
    painter.setPen(QPen(color, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    // One pixel less in width and height keeps the right and bottom lines inside the place, where
    // update of SlotRect also erases them.
    painter.drawRect(place.adjusted(0, 0, -1, -1));
}

bool LevelThumbnails::SlotToolTipEvent(QWidget* widget, QEvent* event, int slot,
                                       const QRect& rect) {
    // The event must be a tooltip event, since the cast is unchecked. The result is true even over
    // no slot, as the event has been dealt with by hiding the text.
    const auto* help = static_cast<QHelpEvent*>(event);
    if (slot < 0) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QToolTip::showText(help->globalPos(), PlainToolTip(SlotToolTip(slot)), widget, rect);
    return true;
}

bool LevelThumbnails::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const int slot = SlotAt(static_cast<QHelpEvent*>(event)->pos());
    return SlotToolTipEvent(this, event, slot, slot < 0 ? QRect() : SlotRect(slot));
}

void LevelThumbnails::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    EndDrag();
    pressAt_ = event->position().toPoint();
    // Outside the places this is -1, and the moves and release that follow are then ignored.
    pressSlot_ = SlotAt(pressAt_);
    SetFocusSlot(pressSlot_);
}

void LevelThumbnails::mouseMoveEvent(QMouseEvent* event) {
    if (pressSlot_ < 0)
        return;
    const QPoint at = event->position().toPoint();
    if (!dragging_) {
        // Small jitter stays a click. Once the distance is passed dragging_ holds until the drag
        // ends, so coming back to the start does not make it a click again.
        if ((at - pressAt_).manhattanLength() < QApplication::startDragDistance())
            return;
        dragging_ = true;
    }
    setCursor(event->modifiers() & Qt::ControlModifier ? Qt::DragCopyCursor : Qt::DragMoveCursor);
    const int target = SlotAt(at);
    // The slot the drag began on is no target; a drop there does nothing.
    SetDropTarget(target == pressSlot_ ? -1 : target);
}

void LevelThumbnails::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || pressSlot_ < 0)
        return;
    // Kept before EndDrag clears them. The drag is ended before any signal goes out, so a receiver
    // finds none under way.
    const int from = pressSlot_;
    const bool dragged = dragging_;
    const int target = SlotAt(event->position().toPoint());
    EndDrag();
    if (dragged) {
        // Ctrl is read at the release, whatever was held during the drag.
        if (target >= 0 && target != from)
            emit slotDropped(from, target, event->modifiers() & Qt::ControlModifier);
    } else if (target == from) {
        // Needs the release on the pressed slot; a short slip onto a neighbour emits nothing.
        emit slotClicked(from);
    }
}

void LevelThumbnails::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // Qt sends another release after the double click; with the press cleared, it emits no further
    // slotClicked.
    EndDrag();
    const int slot = SlotAt(event->position().toPoint());
    if (slot >= 0)
        emit slotDoubleClicked(slot);
}

// From the keyboard, the menu opens on the framed level.
void LevelThumbnails::contextMenuEvent(QContextMenuEvent* event) {
    EndDrag();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        emit menuRequested(focusSlot_, mapToGlobal(PictureRect(focusSlot_).center()));
    } else {
        const int slot = SlotAt(event->pos());
        SetFocusSlot(slot);
        if (slot >= 0)
            emit menuRequested(slot, event->globalPos());
    }
    event->accept();
}

QString LevelThumbnails::SlotToolTip(int slot) {
    return LevelHeading(slot, LevelNames[slot]) +
           QStringLiteral("\nкирпичей: %1, бонусов: %2, врагов: %3")
               .arg(NonZero(Bricks[slot], BrickBytes))
               .arg(NonZero(Bonuses[slot], BonusBytes))
               .arg(NonZero(Enemies[slot], EnemyBytes));
}

bool LevelThumbnails::CancelDrag() {
    // A press that has not yet become a drag counts too. Afterwards the button's release finds no
    // pressed slot and emits nothing.
    if (pressSlot_ < 0)
        return false;
    EndDrag();
    return true;
}

// Arrows move the frame, Alt with them the framed level, one place each
// (one undo step, as a drag there); Return or Space picks it; Shift+F10 and
// the menu key open its menu.
void LevelThumbnails::keyPressEvent(QKeyEvent* event) {
    const int slot = focusSlot_;
    if (const std::optional<int> to = ListKeyTarget(event->key(), slot, Columns, LevelSlots)) {
        event->accept();
        // The key is accepted even when it leads nowhere, such as Left from slot 0 giving -1, so
        // it does not pass on to the parent.
        if (!IsValidSlot(*to))
            return;
        const bool moving = event->modifiers() & Qt::AltModifier;
        // Home and End are not steps of one place, so with Alt they still move only the frame.
        if (moving && event->key() != Qt::Key_Home && event->key() != Qt::Key_End) {
            EndDrag();
            // What the move tells a screen reader is told with the frame
            // at its new place: at the old one it would hear "пусто" first.
            focusSlot_ = *to;
            emit slotDropped(slot, *to, false);
            // Put back so that SetFocusSlot sees a change; otherwise it would return early,
            // without repainting the old place or emitting focusMoved.
            focusSlot_ = slot;
        }
        SetFocusSlot(*to);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        EndDrag();
        emit slotClicked(slot);
        event->accept();
        return;
    case Qt::Key_F10:
        // Shift must be the only modifier; any other F10 goes to the base class.
        if (event->modifiers() != Qt::ShiftModifier) {
            QWidget::keyPressEvent(event);
            return;
        }
        [[fallthrough]];
    case Qt::Key_Menu:
        EndDrag();
        emit menuRequested(slot, mapToGlobal(PictureRect(slot).center()));
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
}

void LevelThumbnails::focusInEvent(QFocusEvent* event) {
    // paintEvent draws the focus frame only while the widget has the focus, so gaining or losing
    // it repaints that place.
    update(SlotRect(focusSlot_));
    QWidget::focusInEvent(event);
}

void LevelThumbnails::focusOutEvent(QFocusEvent* event) {
    update(SlotRect(focusSlot_));
    QWidget::focusOutEvent(event);
}

void LevelThumbnails::SetDropTarget(int slot) {
    if (slot == dropTarget_)
        return;
    if (dropTarget_ >= 0)
        update(SlotRect(dropTarget_));
    dropTarget_ = slot;
    if (dropTarget_ >= 0)
        update(SlotRect(dropTarget_));
}

void LevelThumbnails::EndDrag() {
    // The one reset for click, drag, menu and cancel: -1 here means that no press is under way.
    pressSlot_ = -1;
    dragging_ = false;
    SetDropTarget(-1);
    unsetCursor();
}
