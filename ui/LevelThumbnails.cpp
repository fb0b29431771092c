#include "LevelThumbnails.h"

#include "CellLayout.h"
#include "Commands.h"
#include "LevelSlots.h"
#include "LevelStore.h"
#include "PictureSheets.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cstring>

namespace {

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

// The current slot: black, white and black rings round the picture, which no
// brick colour and no background can be taken for.
void CurrentFrame(QPainter& painter, const QRect& picture) {
    Frame(painter, picture, 1, Qt::black);
    Frame(painter, picture.adjusted(-1, -1, 1, 1), 1, Qt::white);
    Frame(painter, picture.adjusted(-2, -2, 2, 2), 1, Qt::black);
}

int NonZero(const std::uint8_t* cells, int count) {
    return static_cast<int>(std::count_if(cells, cells + count, [](std::uint8_t c) { return c; }));
}

} // namespace

LevelThumbnails::LevelThumbnails(QWidget* parent) : QWidget(parent) {
    setFixedSize(AreaWidth, AreaHeight);
    stale_.set();

    LevelCommands& commands = LevelCommands::Instance();
    connect(&commands, &LevelCommands::levelChanged, this,
            [this](const LevelChange& change) { SlotChanged(change.slot); });
    connect(&commands, &LevelCommands::currentSlotChanged, this,
            &LevelThumbnails::CurrentSlotChanged);
    connect(&commands, &LevelCommands::savedStateChanged, this,
            &LevelThumbnails::SavedStateChanged);
    shownCurrent_ = CurrentLevel;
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
    PictureSheets& sheets = PictureSheets::Instance();
    colours_[0] = palette().color(QPalette::Window).rgb();
    for (int code = 1; code < 256; ++code)
        colours_[static_cast<std::size_t>(code)] = sheets.MiddleColour(BricksLayer, code);
    coloursLoaded_ = true;
}

void LevelThumbnails::DrawSlot(int slot) {
    if (!coloursLoaded_)
        LoadColours();
    const auto at = static_cast<std::size_t>(slot);
    QImage& place = places_[at];
    const bool empty = IsEmptyLevel(slot);
    const bool fresh = place.isNull();
    if (fresh)
        place = QImage(PitchX, PitchY, QImage::Format_RGB32);

    // Two scan lines per brick row, four pixels per brick, written directly.
    struct Run {
        QRgb pixels[BrickWidth];
    };
    const CellLayout* bricks = LayoutOf(BricksLayer);
    const std::uint8_t* cells = bricks->SlotCells(slot);
    const QPoint origin = PictureRect(slot).topLeft() - SlotRect(slot).topLeft();
    for (int row = 0; row < bricks->rows; ++row) {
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
    for (const QRect& part : around)
        painter.fillRect(part, QColor(background));
    Frame(painter, picture, 1, QColor(faded ? Faded(Border, background) : Border));

    // The number centred under the picture, its glyphs inside the place.
    QString label = QString::number(slot);
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(label);
    if (unsaved)
        label += QStringLiteral("*");
    painter.setFont(font());
    painter.setPen(QColor(faded ? Faded(text, background) : text));
    painter.drawText(QPoint(picture.x() + (PictureWidth - width) / 2, place.height()), label);
    drawnUnsaved_.set(at, unsaved);
}

void LevelThumbnails::SlotChanged(int slot) {
    if (!IsValidSlot(slot))
        return;
    stale_.set(static_cast<std::size_t>(slot));
    update(SlotRect(slot));
}

void LevelThumbnails::CurrentSlotChanged(int slot) {
    if (IsValidSlot(shownCurrent_))
        update(SlotRect(shownCurrent_));
    if (IsValidSlot(slot))
        update(SlotRect(slot));
    shownCurrent_ = slot;
}

void LevelThumbnails::SavedStateChanged() {
    const LevelCommands& commands = LevelCommands::Instance();
    for (int slot = 0; slot < LevelSlots; ++slot) {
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
        if (stale_.test(at))
            DrawSlot(slot);
        if (drawnUnsaved_.test(at) != commands.IsUnsaved(slot))
            DrawLabel(slot);
        painter.drawImage(place.topLeft(), places_[at]);
        if (slot == CurrentLevel)
            CurrentFrame(painter, PictureRect(slot));
        if (slot == dropTarget_) {
            painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(PictureRect(slot).adjusted(-3, -3, 2, 2));
        }
    }
    shownCurrent_ = CurrentLevel;
}

void LevelThumbnails::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    EndDrag();
    pressAt_ = event->position().toPoint();
    pressSlot_ = SlotAt(pressAt_);
}

void LevelThumbnails::mouseMoveEvent(QMouseEvent* event) {
    if (pressSlot_ < 0)
        return;
    const QPoint at = event->position().toPoint();
    if (!dragging_) {
        if ((at - pressAt_).manhattanLength() < QApplication::startDragDistance())
            return;
        dragging_ = true;
    }
    setCursor(event->modifiers() & Qt::ControlModifier ? Qt::DragCopyCursor : Qt::DragMoveCursor);
    const int target = SlotAt(at);
    SetDropTarget(target == pressSlot_ ? -1 : target);
}

void LevelThumbnails::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || pressSlot_ < 0)
        return;
    const int from = pressSlot_;
    const bool dragged = dragging_;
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

QString LevelThumbnails::SlotToolTip(int slot) {
    const char* name = reinterpret_cast<const char*>(LevelNames[slot]);
    const QString text = QString::fromUtf8(name, qsizetype(qstrnlen(name, NameBytes)));
    QString tip = text.isEmpty() ? QStringLiteral("Уровень %1, без названия").arg(slot)
                                 : QStringLiteral("Уровень %1 «%2»").arg(slot).arg(text);
    return tip + QStringLiteral("\nкирпичей: %1, бонусов: %2, врагов: %3")
                     .arg(NonZero(Bricks[slot], BrickBytes))
                     .arg(NonZero(Bonuses[slot], BonusBytes))
                     .arg(NonZero(Enemies[slot], EnemyBytes));
}

// The tooltip is asked for when it shows, so it is never out of date. A
// name is the level's own text: shown as text, never as markup.
bool LevelThumbnails::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const int slot = SlotAt(help->pos());
    if (slot < 0) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    const QString plain = QStringLiteral("<p style=\"white-space:pre\">%1</p>")
                              .arg(SlotToolTip(slot).toHtmlEscaped());
    QToolTip::showText(help->globalPos(), plain, this, SlotRect(slot));
    return true;
}

bool LevelThumbnails::CancelDrag() {
    if (pressSlot_ < 0)
        return false;
    EndDrag();
    return true;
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
    pressSlot_ = -1;
    dragging_ = false;
    SetDropTarget(-1);
    unsetCursor();
}
