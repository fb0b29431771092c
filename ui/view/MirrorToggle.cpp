/*
 * Shows the mirror mode on a button and supplies the captions, names and axis rectangles other
 * views draw it with. The mode itself is kept by PaintTools: a click only asks it for the next
 * step, and the button changes when mirrorChanged comes back through ShowMode. The free functions
 * work from their arguments and the cell layout alone.
 */
#include "view/MirrorToggle.h"

#include "CellLayout.h"
#include "tools/PaintTools.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QToolButton>
#include <QWidget>

namespace {

constexpr int Picture = 16;
constexpr int Width = 160;
constexpr int Height = 22; // as the tool buttons
constexpr int Line = 2;    // the axes' thickness, one pixel each side of the middle

// Both tables are indexed by the mode's number, so their entries must stand in the order of
// MirrorMode, and a new mode needs one in each.
const char* const Arrows[] = {"нет", "↔", "↕", "↔↕"};
const char* const Words[] = {"нет", "слева направо", "сверху вниз", "в четыре стороны"};

// A square with the mode's axes through it and a dot in each corner that a
// stroke in the top left corner reaches: the bonuses' corner cell and its images.
QPixmap MirrorPicture(MirrorMode mode) {
    QImage image(Picture, Picture, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QColor ink(40, 40, 40);
    const QColor paint(70, 130, 200);
    painter.setPen(ink);
    // The outline reaches one pixel past the size given: 13 from pixel 1 ends at 14, leaving one
    // pixel free on every side.
    painter.drawRect(1, 1, Picture - 3, Picture - 3);
    const std::vector<int> cells = MirrorImages(BonusesLayer, 0, mode);
    for (const int cell : cells) {
        // Eight bonuses to a row: cell 7 is not in column 0 and is below 8, so its dot goes top
        // right, at 10, 3.
        const int x = cell % 8 == 0 ? 3 : 10;
        const int y = cell < 8 ? 3 : 10;
        painter.fillRect(x, y, 3, 3, paint);
    }
    const QColor axis(200, 40, 40);
    if (mode == MirrorMode::LeftRight || mode == MirrorMode::Both)
        painter.fillRect(7, 0, 2, Picture, axis);
    if (mode == MirrorMode::TopBottom || mode == MirrorMode::Both)
        painter.fillRect(0, 7, Picture, 2, axis);
    return QPixmap::fromImage(image);
}

} // namespace

QString MirrorCaption(MirrorMode mode) {
    return QStringLiteral("Зеркало: ") + QString::fromUtf8(Arrows[int(mode)]);
}

QString MirrorName(MirrorMode mode) {
    return QStringLiteral("Зеркало: ") + QString::fromUtf8(Words[int(mode)]);
}

QString WithMirror(const QString& line, MirrorMode mode) {
    if (mode == MirrorMode::Off)
        return line;
    const QString piece = QStringLiteral("зеркало ") + QString::fromUtf8(Arrows[int(mode)]);
    return line.isEmpty() ? piece : line + QStringLiteral("; ") + piece;
}

std::vector<QRect> MirrorAxes(int layer, MirrorMode mode) {
    std::vector<QRect> axes;
    const CellLayout* layout = LayoutOf(layer);
    if (!layout)
        return axes;
    // The drawn cells' extent: the last cell ends at its picture's edge.
    const int width = (layout->columns - 1) * layout->pitchX + layout->pictureWidth;
    // The last row adds its picture but not the gap after it, or the middle would lie too low.
    const int height = (layout->rows - 1) * layout->pitchY + layout->pictureHeight;
    // A width of 100 gives 50 - 1 = 49, so the line covers pixels 49 and 50, one each side of the
    // middle.
    if (mode == MirrorMode::LeftRight || mode == MirrorMode::Both)
        axes.emplace_back(width / 2 - Line / 2, 0, Line, height);
    if (mode == MirrorMode::TopBottom || mode == MirrorMode::Both)
        axes.emplace_back(0, height / 2 - Line / 2, width, Line);
    return axes;
}

MirrorToggle::MirrorToggle(QWidget* window, PaintTools* tools, QWidget* tabAfter)
    : QObject(window), tools_(tools), button_(new QToolButton(window)) {
    button_->setObjectName(QStringLiteral("mirrorButton"));
    // In the palette's last row, which the bonuses fill only to its middle.
    button_->setGeometry(Left, Top, Width, Height);
    // Puts it above the siblings that exist by now; a widget made later would lie over it.
    button_->raise();
    button_->setIconSize(QSize(Picture, Picture));
    button_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button_->setCheckable(true);
    button_->setAccessibleDescription(QStringLiteral(
        "Инструменты меняют и отражённые клетки слоя: нет, слева направо, сверху вниз, в "
        "четыре стороны (клавиша M)"));
    if (tabAfter)
        QWidget::setTabOrder(tabAfter, button_);
    connect(button_, &QToolButton::clicked, tools_, &PaintTools::StepMirror);
    connect(tools_, &PaintTools::mirrorChanged, this, &MirrorToggle::ShowMode);
    // No signal has come yet, so the first mode is fetched by hand.
    ShowMode();
}

void MirrorToggle::ShowMode() {
    const MirrorMode mode = tools_->Mirror();
    button_->setIcon(MirrorPicture(mode));
    button_->setText(MirrorCaption(mode));
    // A click has already flipped the checkable button by itself; this sets it by the mode, so
    // that a step from one mirroring mode to another leaves it down.
    button_->setChecked(mode != MirrorMode::Off);
    button_->setToolTip(MirrorName(mode) + QStringLiteral(" (M)"));
    button_->setAccessibleName(MirrorName(mode) + QStringLiteral(" (M)"));
}
