#include "tools/PaintTools.h"

#include "CellLayout.h"
#include "Commands.h"

#include <QElapsedTimer>
#include <QRect>
#include <algorithm>
#include <memory>

namespace {

// Digits typed closer together than this form one number.
constexpr qint64 DigitsApart = 1000;

// The rectangle of cells (columns x, rows y) with corners A and B.
QRect Between(int layer, int a, int b) {
    const int columns = LayoutOf(layer)->columns;
    const QPoint first(a % columns, a / columns);
    const QPoint second(b % columns, b / columns);
    return QRect(QPoint(std::min(first.x(), second.x()), std::min(first.y(), second.y())),
                 QPoint(std::max(first.x(), second.x()), std::max(first.y(), second.y())));
}

} // namespace

QString ToolCaption(PaintTool tool) {
    static const char* const captions[] = {"Правило", "Кисть",   "Прямоугольник",
                                           "Заливка", "Пипетка", "Выделение"};
    return QString::fromUtf8(captions[int(tool)]);
}

QString ViewLine(PaintTool tool, int code, int layer, int slot, const QString& name,
                 int currentLevel) {
    const CellLayout* layout = LayoutOf(layer);
    QString line = tool == PaintTool::Rule ? QString() : ToolCaption(tool);
    if (!layout)
        return line;
    const QString drawn = QStringLiteral("%1%2, %3")
                              .arg(QString::number(slot), name.isEmpty() ? name : u' ' + name,
                                   QString::fromUtf8(layout->title));
    if (tool == PaintTool::Rule)
        line = QStringLiteral("Уровень ") + drawn;
    else
        line +=
            QStringLiteral(": %1 — уровень %2").arg(LevelCommands::CodeTitle(layer, code), drawn);
    if (currentLevel != slot)
        line += QStringLiteral(" (текущий уровень: %1)").arg(currentLevel);
    return line;
}

PaintTools::PaintTools(QObject* parent) : QObject(parent) {
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    clock_ = [timer] { return timer->elapsed(); };
}

void PaintTools::Choose(PaintTool tool) {
    Drop();
    if (tool == PaintTool::Picker && tool_ != PaintTool::Picker)
        before_ = tool_;
    if (tool == tool_)
        return;
    tool_ = tool;
    emit toolChanged();
}

void PaintTools::SetMirror(MirrorMode mode) {
    if (mode == mirror_)
        return;
    mirror_ = mode;
    emit mirrorChanged();
}

int PaintTools::Code(int layer) const {
    return LayoutOf(layer) ? codes_[std::size_t(layer - BricksLayer)] : 0;
}

void PaintTools::SetCode(int layer, int code) {
    typedLayer_ = 0;
    Store(layer, code);
}

void PaintTools::Store(int layer, int code) {
    if (!LayoutOf(layer))
        return;
    code = std::clamp(code, 0, 255);
    int& active = codes_[std::size_t(layer - BricksLayer)];
    if (active == code)
        return;
    active = code;
    emit codeChanged(layer);
}

void PaintTools::TypeDigit(int layer, int digit) {
    const CellLayout* layout = LayoutOf(layer);
    if (!layout || digit < 0 || digit > 9)
        return;
    const qint64 now = clock_();
    int number = digit;
    if (typedLayer_ == layer && now - typedAt_ < DigitsApart) {
        const int longer = typed_ * 10 + digit;
        if (longer <= layout->LastPictureCode())
            number = longer;
    }
    typedLayer_ = layer;
    typed_ = number;
    typedAt_ = now;
    Store(layer, number);
}

void PaintTools::Pick(int slot, int layer, int cell) {
    const CellLayout* layout = LayoutOf(layer);
    const std::uint8_t* cells = layout ? layout->SlotCells(slot) : nullptr;
    if (!cells || cell < 0 || cell >= layout->CellCount())
        return;
    SetCode(layer, cells[cell]);
    if (tool_ == PaintTool::Picker)
        Choose(before_);
}

void PaintTools::Press(int slot, int layer, int cell, Qt::MouseButton button,
                       Qt::KeyboardModifiers keys, bool stroke) {
    Drop();
    if (cell < 0 || !LayoutOf(layer) || tool_ == PaintTool::Rule)
        return;
    if (tool_ == PaintTool::Picker || keys.testFlag(Qt::AltModifier)) {
        Pick(slot, layer, cell);
        return;
    }
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    const auto code = std::uint8_t(button == Qt::RightButton ? 0 : Code(layer));
    LevelCommands& commands = LevelCommands::Instance();
    switch (tool_) {
    case PaintTool::Brush:
        commands.BeginStroke(slot, layer, Mirrored(layer, {cell}), code);
        if (!stroke)
            commands.EndStroke();
        break;
    case PaintTool::Rectangle:
        anchor_ = corner_ = cell;
        anchorLayer_ = layer;
        rectangleCode_ = code;
        dragging_ = true;
        emit rectangleChanged();
        break;
    case PaintTool::Fill:
        commands.FloodFill(slot, layer, Mirrored(layer, {cell}), code);
        break;
    default:
        break;
    }
}

void PaintTools::DragTo(int cell) {
    if (!dragging_ || cell < 0 || cell == corner_)
        return;
    corner_ = cell;
    emit rectangleChanged();
}

void PaintTools::Release(int slot, int layer) {
    if (!dragging_)
        return;
    const int a = anchor_;
    const int b = corner_;
    const bool sameLayer = layer == anchorLayer_;
    Drop();
    if (sameLayer)
        LevelCommands::Instance().FillRectangles(
            slot, layer, MirrorRects(layer, Between(layer, a, b), mirror_), rectangleCode_);
}

void PaintTools::Apply(int slot, int layer, int cell) {
    if (cell < 0 || !LayoutOf(layer))
        return;
    LevelCommands& commands = LevelCommands::Instance();
    const auto code = std::uint8_t(Code(layer));
    switch (tool_) {
    case PaintTool::Brush:
        commands.BeginStroke(slot, layer, Mirrored(layer, {cell}), code);
        commands.EndStroke();
        break;
    case PaintTool::Rectangle:
        if (anchor_ < 0 || anchorLayer_ != layer) {
            Drop();
            anchor_ = cell;
            anchorLayer_ = layer;
            emit rectangleChanged();
        } else {
            const int a = anchor_;
            Drop();
            commands.FillRectangles(slot, layer,
                                    MirrorRects(layer, Between(layer, a, cell), mirror_), code);
        }
        break;
    case PaintTool::Fill:
        commands.FloodFill(slot, layer, Mirrored(layer, {cell}), code);
        break;
    case PaintTool::Picker:
        Pick(slot, layer, cell);
        break;
    case PaintTool::Rule:
        commands.ClickCells(slot, layer, Mirrored(layer, {cell}));
        break;
    case PaintTool::Select: // the view's keys select
        break;
    }
}

bool PaintTools::Drop() {
    if (anchor_ < 0)
        return false;
    anchor_ = corner_ = -1;
    dragging_ = false;
    emit rectangleChanged();
    return true;
}
