#include "LevelThumbnails.h"

#include "CellLayout.h"
#include "Commands.h"
#include "LevelSlots.h"
#include "LevelStore.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace {

constexpr QRgb NoPicture = 0xffc0c0c0; // as the picture view's placeholder
constexpr QRgb Border = 0xff808080;

// An all-zero slot's border and number: this much of their colour over the background.
constexpr int FadePercent = 40;

QRgb Faded(QRgb colour, QRgb background) {
    auto mix = [](int c, int b) { return b + (c - b) * FadePercent / 100; };
    return qRgb(mix(qRed(colour), qRed(background)), mix(qGreen(colour), qGreen(background)),
                mix(qBlue(colour), qBlue(background)));
}

// A frame THICKNESS pixels wide just outside INSIDE.
void Frame(QPainter& painter, const QRect& inside, int thickness, const QColor& colour) {
    const QRect outer = inside.adjusted(-thickness, -thickness, thickness, thickness);
    painter.fillRect(outer.x(), outer.y(), outer.width(), thickness, colour);
    painter.fillRect(outer.x(), inside.bottom() + 1, outer.width(), thickness, colour);
    painter.fillRect(outer.x(), inside.y(), thickness, inside.height(), colour);
    painter.fillRect(inside.right() + 1, inside.y(), thickness, inside.height(), colour);
}

} // namespace

LevelThumbnails::LevelThumbnails(QWidget* parent) : QWidget(parent) {
    setFixedSize(AreaWidth, AreaHeight);
    stale.set();

    LevelCommands& commands = LevelCommands::Instance();
    connect(&commands, &LevelCommands::slotChanged, this, &LevelThumbnails::SlotChanged);
    connect(&commands, &LevelCommands::currentSlotChanged, this,
            &LevelThumbnails::CurrentSlotChanged);
    connect(&commands, &LevelCommands::savedStateChanged, this,
            &LevelThumbnails::SavedStateChanged);
    shownCurrent = CurrentLevel;
    for (int slot = 0; slot < LevelSlots; ++slot)
        shownUnsaved.set(static_cast<std::size_t>(slot), commands.IsUnsaved(slot));
}

QRect LevelThumbnails::PictureRect(int slot) {
    return QRect(Margin + PitchX * (slot % Columns), Margin + PitchY * (slot / Columns),
                 PictureWidth, PictureHeight);
}

QRect LevelThumbnails::SlotRect(int slot) {
    const QRect picture = PictureRect(slot);
    return QRect(picture.x() - Margin / 2, picture.y() - Margin / 2, PitchX, PitchY);
}

int LevelThumbnails::SlotAt(QPoint point) {
    const int x = point.x() - Margin / 2;
    const int y = point.y() - Margin / 2;
    if (x < 0 || y < 0 || x >= PitchX * Columns || y >= PitchY * (LevelSlots / Columns))
        return -1;
    return y / PitchY * Columns + x / PitchX;
}

void LevelThumbnails::LoadColours() {
    const QRgb background = palette().color(QPalette::Window).rgb();
    colours.fill(NoPicture);
    colours[0] = background;
    const CellLayout* bricks = LayoutOf(1);
    const QImage sheet(QStringLiteral(":/ImageList3.png"));
    const int count = std::min(sheet.width() / bricks->pictureWidth, 256);
    for (int code = 1; code < count; ++code)
        colours[static_cast<std::size_t>(code)] =
            sheet.pixel(code * bricks->pictureWidth + bricks->pictureWidth / 2,
                        bricks->pictureHeight / 2) |
            0xff000000;
    coloursLoaded = true;
}

QRgb LevelThumbnails::BrickColour(int code) {
    if (!coloursLoaded)
        LoadColours();
    return colours[static_cast<std::size_t>(code & 255)];
}

// One scan line per brick row, then copied to the row's other lines.
void LevelThumbnails::RenderPicture(int slot) {
    if (!coloursLoaded)
        LoadColours();
    QImage& picture = pictures[static_cast<std::size_t>(slot)];
    if (picture.isNull())
        picture = QImage(PictureWidth, PictureHeight, QImage::Format_RGB32);
    const std::uint8_t* cells = Bricks[slot];
    for (int row = 0; row < 16; ++row) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(row * BrickHeight));
        for (int column = 0; column < 16; ++column)
            std::fill_n(line + column * BrickWidth, BrickWidth, colours[cells[row * 16 + column]]);
        for (int k = 1; k < BrickHeight; ++k)
            std::memcpy(picture.scanLine(row * BrickHeight + k), line, PictureWidth * sizeof(QRgb));
    }
    empty.set(static_cast<std::size_t>(slot), IsEmptyLevel(slot));
    stale.reset(static_cast<std::size_t>(slot));
}

void LevelThumbnails::SlotChanged(int slot) {
    if (!IsValidSlot(slot))
        return;
    stale.set(static_cast<std::size_t>(slot));
    update(SlotRect(slot));
}

void LevelThumbnails::CurrentSlotChanged(int slot) {
    if (IsValidSlot(shownCurrent))
        update(SlotRect(shownCurrent));
    if (IsValidSlot(slot))
        update(SlotRect(slot));
    shownCurrent = slot;
}

void LevelThumbnails::SavedStateChanged() {
    const LevelCommands& commands = LevelCommands::Instance();
    for (int slot = 0; slot < LevelSlots; ++slot) {
        const bool unsaved = commands.IsUnsaved(slot);
        if (shownUnsaved.test(static_cast<std::size_t>(slot)) != unsaved) {
            shownUnsaved.set(static_cast<std::size_t>(slot), unsaved);
            update(SlotRect(slot));
        }
    }
}

void LevelThumbnails::paintEvent(QPaintEvent* event) {
    if (!textsPrepared) {
        for (int slot = 0; slot < LevelSlots; ++slot) {
            numbers[static_cast<std::size_t>(slot)].setText(QString::number(slot));
            numbers[static_cast<std::size_t>(slot)].setTextFormat(Qt::PlainText);
            numbers[static_cast<std::size_t>(slot)].prepare(QTransform(), font());
        }
        unsavedMark.setText(QStringLiteral("*"));
        unsavedMark.setTextFormat(Qt::PlainText);
        unsavedMark.prepare(QTransform(), font());
        textsPrepared = true;
    }
    const QRegion& region = event->region();
    const QRgb background = palette().color(QPalette::Window).rgb();
    const QRgb text = palette().color(QPalette::WindowText).rgb();
    const QColor highlight = palette().color(QPalette::Highlight);
    const int ascent = fontMetrics().ascent();
    const LevelCommands& commands = LevelCommands::Instance();

    QPainter painter(this);
    for (const QRect& part : region)
        painter.fillRect(part, QColor(background));
    for (int slot = 0; slot < LevelSlots; ++slot) {
        const QRect place = SlotRect(slot);
        if (!region.intersects(place))
            continue;
        const auto at = static_cast<std::size_t>(slot);
        if (stale.test(at))
            RenderPicture(slot);
        const QRect picture = PictureRect(slot);
        const bool faded = empty.test(at);
        if (slot == CurrentLevel)
            Frame(painter, picture, 2, highlight);
        else
            Frame(painter, picture, 1, QColor(faded ? Faded(Border, background) : Border));
        // An all-zero slot's picture is the background already there.
        if (!faded)
            painter.drawImage(picture.topLeft(), pictures[at]);
        if (slot == dropTarget) {
            painter.setPen(QPen(QColor(text), 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(picture.adjusted(-3, -3, 2, 2));
        }

        // The number under the picture, its glyphs inside the place.
        const QStaticText& number = numbers[at];
        const int width = static_cast<int>(number.size().width());
        const QPoint numberAt(picture.x() + (PictureWidth - width) / 2,
                              place.bottom() + 1 - ascent);
        painter.setPen(QColor(faded ? Faded(text, background) : text));
        painter.drawStaticText(numberAt, number);
        const bool unsaved = commands.IsUnsaved(slot);
        shownUnsaved.set(at, unsaved);
        if (unsaved)
            painter.drawStaticText(numberAt + QPoint(width + 1, 0), unsavedMark);
    }
    shownCurrent = CurrentLevel;
}

void LevelThumbnails::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    EndDrag();
    pressAt = event->position().toPoint();
    pressSlot = SlotAt(pressAt);
}

void LevelThumbnails::mouseMoveEvent(QMouseEvent* event) {
    if (pressSlot < 0)
        return;
    const QPoint at = event->position().toPoint();
    if (!dragging) {
        if ((at - pressAt).manhattanLength() < QApplication::startDragDistance())
            return;
        dragging = true;
    }
    setCursor(event->modifiers() & Qt::ControlModifier ? Qt::DragCopyCursor : Qt::DragMoveCursor);
    const int target = SlotAt(at);
    SetDropTarget(target == pressSlot ? -1 : target);
}

void LevelThumbnails::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || pressSlot < 0)
        return;
    const int from = pressSlot;
    const bool dragged = dragging;
    const int target = SlotAt(event->position().toPoint());
    EndDrag();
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
    EndDrag();
    const int slot = SlotAt(event->position().toPoint());
    if (slot >= 0)
        emit slotDoubleClicked(slot);
}

void LevelThumbnails::contextMenuEvent(QContextMenuEvent* event) {
    EndDrag();
    const int slot = SlotAt(event->pos());
    if (slot >= 0)
        emit menuRequested(slot, event->globalPos());
    event->accept();
}

void LevelThumbnails::SetDropTarget(int slot) {
    if (slot == dropTarget)
        return;
    if (dropTarget >= 0)
        update(SlotRect(dropTarget));
    dropTarget = slot;
    if (dropTarget >= 0)
        update(SlotRect(dropTarget));
}

void LevelThumbnails::EndDrag() {
    pressSlot = -1;
    dragging = false;
    SetDropTarget(-1);
    unsetCursor();
}
