/*
 * Shows each level slot as a small picture with its number and turns mouse and keyboard input into
 * signals; the widget itself changes no level. Every slot has a cached image. Notices from
 * LevelCommands mark an image stale or just ask for a repaint, and paintEvent then redraws what is
 * out of date and lays the current, drop and focus frames over the images. A press notes its slot
 * in pressSlot_, movement past the drag distance makes it a drag, and the release emits the
 * signal. EndDrag clears that state before a menu, a double click or a key command acts.
 */
#include "LevelThumbnails.h"

#include "Accessibility.h"
#include "CellLayout.h"
#include "Commands.h"
#include "LevelSlots.h"
#include "LevelStore.h"
#include "PictureSheets.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace {

constexpr QRgb Border = 0xff808080;

// An all-zero slot's border and number: this much of their colour over the background.
constexpr int FadePercent = 40;

// Each channel keeps FadePercent of its distance from the background: 128 over 240 gives 240 +
// (-112 * 40 / 100) = 240 - 44 = 196. The integer division rounds toward the background.
QRgb Faded(QRgb colour, QRgb background) {
    auto mix = [](int c, int b) { return b + (c - b) * FadePercent / 100; };
    return qRgb(mix(qRed(colour), qRed(background)), mix(qGreen(colour), qGreen(background)),
                mix(qBlue(colour), qBlue(background)));
}

// A frame THICKNESS pixels wide just outside INSIDE.
void Frame(QPainter& painter, const QRect& inside, int thickness, const QColor& colour) {
    const QRect outer = inside.adjusted(-thickness, -thickness, thickness, thickness);
    painter.fillRect(outer.x(), outer.y(), outer.width(), thickness, colour);
    // QRect::bottom() is the last row inside, y + height - 1, so the strip below starts one
    // further; right() works the same way.
    painter.fillRect(outer.x(), inside.bottom() + 1, outer.width(), thickness, colour);
    // The side strips take just the inside height, as the top and bottom strips already cover the
    // corners.
    painter.fillRect(outer.x(), inside.y(), thickness, inside.height(), colour);
    painter.fillRect(inside.right() + 1, inside.y(), thickness, inside.height(), colour);
}

} // namespace

LevelThumbnails::LevelThumbnails(QWidget* parent) : QWidget(parent) {
    setFixedSize(AreaWidth, AreaHeight);
    // The keys move a focus frame between the places and act on its level.
    setFocusPolicy(Qt::StrongFocus);
    // No slot has an image yet, so the first paint of each has to go through DrawSlot, which
    // creates it.
    stale_.set();

    LevelCommands& commands = LevelCommands::Instance();
    connect(&commands, &LevelCommands::levelChanged, this,
            [this](const LevelChange& change) { SlotChanged(change.slot); });
    connect(&commands, &LevelCommands::currentSlotChanged, this,
            &LevelThumbnails::CurrentSlotChanged);
    connect(&commands, &LevelCommands::savedStateChanged, this,
            &LevelThumbnails::SavedStateChanged);
    shownCurrent_ = CurrentLevel;
    // SetFocusSlot repaints the old focus place without checking it, so this first value has to be
    // a valid slot.
    focusSlot_ = CurrentLevel;
}

// Slots run row by row: slot Columns + 2 lies in column 2 of the second row, at x = Margin + 2 *
// PitchX, y = Margin + PitchY.
QRect LevelThumbnails::PictureRect(int slot) {
    return QRect(Margin + PitchX * (slot % Columns), Margin + PitchY * (slot / Columns),
                 PictureWidth, PictureHeight);
}

// The place is the picture with its surroundings, one pitch wide and high. Neighbouring places
// touch without gap or overlap, which lets SlotAt find a slot by plain division.
QRect LevelThumbnails::SlotRect(int slot) {
    const QRect picture = PictureRect(slot);
    return QRect(picture.x() - Margin / 2, picture.y() - Margin / 2, PitchX, PitchY);
}

int LevelThumbnails::SlotAt(QPoint point) {
    const int x = point.x() - Margin / 2;
    const int y = point.y() - Margin / 2;
    // Negative offsets must be refused before the division: -1 / PitchX is 0 and would count as
    // the first column. The height counts whole rows, so LevelSlots has to be a multiple of
    // Columns for the last slots to be reachable.
    if (x < 0 || y < 0 || x >= PitchX * Columns || y >= PitchY * (LevelSlots / Columns))
        return -1;
    return y / PitchY * Columns + x / PitchX;
}

void LevelThumbnails::LoadColours() {
    PictureSheets& sheets = PictureSheets::Instance();
    colours_[0] = palette().color(QPalette::Window).rgb();
    // Code 0 takes the window colour and the loop fills the rest, so there is a colour for each
    // value a byte-sized cell can hold.
    for (int code = 1; code < 256; ++code)
        colours_[static_cast<std::size_t>(code)] = sheets.MiddleColour(BricksLayer, code);
    coloursLoaded_ = true;
}

// Redraws the bricks in the cached image. The label is redrawn here only for a new image or when
// the slot turned empty or stopped being so; paintEvent looks after the unsaved mark.
void LevelThumbnails::DrawSlot(int slot) {
    if (!coloursLoaded_)
        LoadColours();
    const auto at = static_cast<std::size_t>(slot);
    QImage& place = places_[at];
    const bool empty = IsEmptyLevel(slot);
    const bool fresh = place.isNull();
    // A new QImage holds undefined pixels, so the label has to be drawn as well: it fills the part
    // outside the picture.
    if (fresh)
        place = QImage(PitchX, PitchY, QImage::Format_RGB32);

    // Two scan lines per brick row, four pixels per brick, written directly.
    struct Run {
        QRgb pixels[BrickWidth];
    };
    const CellLayout* bricks = LayoutOf(BricksLayer);
    const std::uint8_t* cells = bricks->SlotCells(slot);
    // The image covers the whole place, so the picture starts at this offset within it, not at 0,
    // 0.
    const QPoint origin = PictureRect(slot).topLeft() - SlotRect(slot).topLeft();
    for (int row = 0; row < bricks->rows; ++row) {
        // With two lines per brick, row 3 fills the lines origin.y() + 6 and + 7; column 5 then
        // starts 20 pixels after origin.x().
        QRgb* lines[BrickHeight];
        for (int k = 0; k < BrickHeight; ++k)
            lines[k] = reinterpret_cast<QRgb*>(place.scanLine(origin.y() + row * BrickHeight + k)) +
                       origin.x();
        for (int column = 0; column < bricks->columns; ++column) {
            const QRgb colour = colours_[cells[row * bricks->columns + column]];
            Run run;
            std::fill_n(run.pixels, BrickWidth, colour);
            for (QRgb* line : lines)
                std::memcpy(line + column * BrickWidth, &run, sizeof run);
        }
    }
    stale_.reset(at);
    if (fresh || empty != drawnEmpty_.test(at)) {
        // Set before DrawLabel, which reads this bit to choose between full and faded colours.
        drawnEmpty_.set(at, empty);
        DrawLabel(slot);
    }
}

// The border round the picture and the number under it, with the unsaved
// mark; both faded for an all-zero slot.
void LevelThumbnails::DrawLabel(int slot) {
    const auto at = static_cast<std::size_t>(slot);
    QImage& place = places_[at];
    const QRgb background = palette().color(QPalette::Window).rgb();
    const QRgb text = palette().color(QPalette::WindowText).rgb();
    const bool faded = drawnEmpty_.test(at);
    const bool unsaved = LevelCommands::Instance().IsUnsaved(slot);
    const QRect picture = PictureRect(slot).translated(-SlotRect(slot).topLeft());

    QPainter painter(&place);
    // Everything but the picture.
    const QRegion around = QRegion(place.rect()) - picture;
    // The picture's pixels stay untouched, so a changed unsaved mark needs this method alone and
    // not the bricks.
    for (const QRect& part : around)
        painter.fillRect(part, QColor(background));
    Frame(painter, picture, 1, QColor(faded ? Faded(Border, background) : Border));

    // The number centred under the picture, its glyphs inside the place.
    QString label = QString::number(slot);
    const QFontMetrics metrics(font());
    // Measured before the star is added: the number keeps its place when the mark comes or goes,
    // and the star hangs to its right.
    const int width = metrics.horizontalAdvance(label);
    if (unsaved)
        label += QStringLiteral("*");
    painter.setFont(font());
    painter.setPen(QColor(faded ? Faded(text, background) : text));
    // The point given to drawText is the baseline, here the bottom edge of the place; digits have
    // nothing below it, so they are not cut off.
    painter.drawText(QPoint(picture.x() + (PictureWidth - width) / 2, place.height()), label);
    drawnUnsaved_.set(at, unsaved);
}

void LevelThumbnails::SlotChanged(int slot) {
    if (!IsValidSlot(slot))
        return;
    // Just a note and a repaint request: several changes to a slot before the next paint cost one
    // redraw.
    stale_.set(static_cast<std::size_t>(slot));
    update(SlotRect(slot));
    AccessibleStateChanged(this);
}

void LevelThumbnails::CurrentSlotChanged(int slot) {
    // The signal brings the new slot only, so the place that still shows the highlight is known
    // from shownCurrent_.
    if (IsValidSlot(shownCurrent_))
        update(SlotRect(shownCurrent_));
    if (IsValidSlot(slot))
        update(SlotRect(slot));
    shownCurrent_ = slot;
    SetFocusSlot(slot);
    AccessibleStateChanged(this);
}

void LevelThumbnails::SetFocusSlot(int slot) {
    // SlotAt gives -1 beside the places, so a click there ends here and leaves the frame where it
    // was.
    if (!IsValidSlot(slot) || slot == focusSlot_)
        return;
    update(SlotRect(focusSlot_));
    focusSlot_ = slot;
    update(SlotRect(focusSlot_));
    emit focusMoved(SlotRect(focusSlot_));
    AccessibleStateChanged(this);
}

void LevelThumbnails::SavedStateChanged() {
    const LevelCommands& commands = LevelCommands::Instance();
    for (int slot = 0; slot < LevelSlots; ++slot) {
        // The signal does not name the slots concerned, so the mark last drawn is compared with
        // the present state. drawnUnsaved_ is left alone; DrawLabel updates it in the paint that
        // follows.
        if (drawnUnsaved_.test(static_cast<std::size_t>(slot)) != commands.IsUnsaved(slot))
            update(SlotRect(slot));
    }
}

void LevelThumbnails::paintEvent(QPaintEvent* event) {
    const QRegion& region = event->region();
    const LevelCommands& commands = LevelCommands::Instance();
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
        // This comes before the label check because DrawSlot creates the image that DrawLabel
        // paints on.
        if (stale_.test(at))
            DrawSlot(slot);
        if (drawnUnsaved_.test(at) != commands.IsUnsaved(slot))
            DrawLabel(slot);
        painter.drawImage(place.topLeft(), places_[at]);
        if (slot == CurrentLevel)
            Frame(painter, PictureRect(slot), 2, palette().color(QPalette::Highlight));
        if (slot == dropTarget_) {
            painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            // With a one-pixel pen drawRect reaches one pixel past the rectangle's right and
            // bottom. Hence 2 there against -3 at the left and top: the line runs three pixels
            // from the picture on each side, outside the highlight frame.
            painter.drawRect(PictureRect(slot).adjusted(-3, -3, 2, 2));
        }
        if (slot == focusSlot_ && hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            // One pixel less for the same reason; the dashes stay inside the place and updating
            // SlotRect erases them.
            painter.drawRect(place.adjusted(0, 0, -1, -1));
        }
    }
    shownCurrent_ = CurrentLevel;
}

void LevelThumbnails::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // EndDrag sets pressSlot_ to -1, so it has to run before the new press is noted.
    EndDrag();
    pressAt_ = event->position().toPoint();
    pressSlot_ = SlotAt(pressAt_);
    SetFocusSlot(pressSlot_);
}

void LevelThumbnails::mouseMoveEvent(QMouseEvent* event) {
    if (pressSlot_ < 0)
        return;
    const QPoint at = event->position().toPoint();
    if (!dragging_) {
        // Until the pointer has gone this far the gesture remains a click, so a slight shake of
        // the hand moves no level.
        if ((at - pressAt_).manhattanLength() < QApplication::startDragDistance())
            return;
        dragging_ = true;
    }
    setCursor(event->modifiers() & Qt::ControlModifier ? Qt::DragCopyCursor : Qt::DragMoveCursor);
    const int target = SlotAt(at);
    // The slot the drag began on is no target, as a drop there does nothing.
    SetDropTarget(target == pressSlot_ ? -1 : target);
}

void LevelThumbnails::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || pressSlot_ < 0)
        return;
    // Copied before EndDrag wipes them. The drag is over before a signal goes out, so a slot that
    // opens a dialog finds no drag cursor or target frame left.
    const int from = pressSlot_;
    const bool dragged = dragging_;
    const int target = SlotAt(event->position().toPoint());
    EndDrag();
    // Pressed on 5 and released on 8, this emits slotDropped(5, 8, ...), with Ctrl read at the
    // release. A drag that returns to 5 emits nothing, not even a click.
    if (dragged) {
        if (target >= 0 && target != from)
            emit slotDropped(from, target, event->modifiers() & Qt::ControlModifier);
    } else if (target == from) {
        emit slotClicked(from);
    }
}

void LevelThumbnails::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // Qt sends a double click in place of the second press, then another release. With pressSlot_
    // at -1 that release emits no second slotClicked.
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

// Arrows move the frame, Alt with them the framed level, one place each
// (one undo step, as a drag there); Return or Space picks it; Shift+F10 and
// the menu key open its menu.
void LevelThumbnails::keyPressEvent(QKeyEvent* event) {
    const int slot = focusSlot_;
    int to = -1;
    switch (event->key()) {
    case Qt::Key_Left:
        // Steps run on across the row ends: left from slot Columns goes to Columns - 1, the end of
        // the row above. Steps off either end of the slots are refused by IsValidSlot below.
        to = slot - 1;
        break;
    case Qt::Key_Right:
        to = slot + 1;
        break;
    case Qt::Key_Up:
        to = slot - Columns;
        break;
    case Qt::Key_Down:
        to = slot + Columns;
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = LevelSlots - 1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        EndDrag();
        emit slotClicked(slot);
        event->accept();
        return;
    case Qt::Key_F10:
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
    // Accepted even when there is nowhere to go, so an arrow at the edge is not passed on to the
    // parent widget.
    event->accept();
    if (!IsValidSlot(to))
        return;
    const bool moving = event->modifiers() & Qt::AltModifier;
    // Home and End move the frame alone, even with Alt held.
    if (moving && event->key() != Qt::Key_Home && event->key() != Qt::Key_End) {
        EndDrag();
        emit slotDropped(slot, to, false);
    }
    SetFocusSlot(to);
}

void LevelThumbnails::focusInEvent(QFocusEvent* event) {
    // The dashed frame is drawn only while the widget has the focus, so gaining and losing it both
    // need a repaint of that place.
    update(SlotRect(focusSlot_));
    QWidget::focusInEvent(event);
}

void LevelThumbnails::focusOutEvent(QFocusEvent* event) {
    update(SlotRect(focusSlot_));
    QWidget::focusOutEvent(event);
}

void LevelThumbnails::SetDropTarget(int slot) {
    // Mouse moves within one place end here and cause no repaint.
    if (slot == dropTarget_)
        return;
    if (dropTarget_ >= 0)
        update(SlotRect(dropTarget_));
    dropTarget_ = slot;
    if (dropTarget_ >= 0)
        update(SlotRect(dropTarget_));
}

void LevelThumbnails::EndDrag() {
    pressSlot_ = -1;
    dragging_ = false;
    SetDropTarget(-1);
    unsetCursor();
}
