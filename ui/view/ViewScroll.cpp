/*
 * Keeps one scroll offset and applies it to the bars' values, the child controls' positions and
 * the scale's origin together. Fit sets the page and the window's size, Layout works out the bars
 * and their ranges for the size the window has, and ScrollTo clamps an offset to those ranges and
 * moves everything. Dragging a bar, turning the wheel and Show all end in ScrollTo. The ranges
 * must be current before it is called, so a resize of the view runs Layout first.
 */
#include "view/ViewScroll.h"

#include "view/ViewScale.h"

#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>

namespace {

// A wheel's line, in window pixels; a notch turns the platform's lines.
constexpr int LinePixels = 20;

// Fit and Layout both measure with this, so the room Fit adds for a bar is the room Layout gives
// it.
int BarExtent(const QWidget* view) {
    return view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
}

// Which bars PAGE needs in a window of SIZE: one bar takes room from the
// other side, which may then need its bar too.
struct Bars {
    // The horizontal bar, which takes its extent from the height.
    bool across = false;
    // The vertical bar, which takes its extent from the width.
    bool down = false;
};

// A page as large as the window needs no bar. With a page of 1140 x 600, a window of 1100 x 610
// and an extent of 15, the width needs a bar, which leaves 595 of the height, so the second bar is
// needed too.
Bars BarsFor(QSize page, QSize size, int extent) {
    Bars bars{page.width() > size.width(), page.height() > size.height()};
    if (bars.across && !bars.down)
        bars.down = page.height() > size.height() - extent;
    if (bars.down && !bars.across)
        bars.across = page.width() > size.width() - extent;
    return bars;
}

} // namespace

ViewScroll::ViewScroll(QWidget* view, ViewScale& scale)
    : QObject(view), view_(view), scale_(scale), horizontal_(new QScrollBar(Qt::Horizontal, view)),
      vertical_(new QScrollBar(Qt::Vertical, view)), page_(view->size()) {
    horizontal_->setObjectName(QStringLiteral("viewHorizontalScroll"));
    vertical_->setObjectName(QStringLiteral("viewVerticalScroll"));
    for (QScrollBar* bar : {horizontal_, vertical_}) {
        // Hidden explicitly, as showing the view would otherwise show its children, the bars among
        // them.
        bar->hide();
        // A new bar's range is 0 to 99, which ScrollTo would take as room to scroll before Layout
        // has run.
        bar->setRange(0, 0);
        bar->setSingleStep(LinePixels);
        // The keys stay the drawing's and the buttons'.
        bar->setFocusPolicy(Qt::NoFocus);
        connect(bar, &QScrollBar::valueChanged, this,
                [this] { ScrollTo(QPoint(horizontal_->value(), vertical_->value())); });
    }
    horizontal_->setAccessibleName(QStringLiteral("Прокрутка по горизонтали"));
    vertical_->setAccessibleName(QStringLiteral("Прокрутка по вертикали"));
    for (QScrollBar* bar : {horizontal_, vertical_})
        bar->setAccessibleDescription(
            QStringLiteral("Прокручивает рисунок и кнопки, когда окно меньше их"));
    view_->installEventFilter(this);
}

QList<QWidget*> ViewScroll::Controls() const {
    QList<QWidget*> controls;
    // Only direct children, as deeper ones move with their parents. Child windows such as dialogs
    // have positions on the screen and must not scroll.
    for (QWidget* child : view_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && child != horizontal_ && child != vertical_)
            controls.append(child);
    }
    return controls;
}

QSize ViewScroll::Page() const {
    return page_;
}

void ViewScroll::Fit(QSize page, QPoint offset) {
    // Set before the resize below, whose event makes Layout read it.
    page_ = page;
    const QRect room = view_->screen()->availableGeometry();
    // The window manager's frame takes its part of the room.
    const QSize frame = view_->frameGeometry().size() - view_->size();
    const QSize limit = room.size() - frame;
    const int extent = BarExtent(view_);
    const Bars bars = BarsFor(page, limit, extent);
    // A bar's extent is added so that it does not cover the page. A page of 1500 x 600 with a
    // limit of 1200 x 900 and an extent of 16 needs the horizontal bar alone, and the window
    // becomes 1200 x 616.
    const QSize size(std::min(page.width() + (bars.down ? extent : 0), limit.width()),
                     std::min(page.height() + (bars.across ? extent : 0), limit.height()));
    if (view_->size() != size)
        view_->resize(size);
    // A window grown past the room's edge comes back inside it.
    const QPoint at = view_->frameGeometry().topLeft();
    // QRect's right() is its last pixel, hence the + 1. In a room 1920 wide starting at 0, a
    // framed window 1200 wide at x = 900 moves to 720. The outer max keeps the top left corner
    // inside the room.
    const QPoint inside(
        std::max(room.left(), std::min(at.x(), room.right() + 1 - size.width() - frame.width())),
        std::max(room.top(), std::min(at.y(), room.bottom() + 1 - size.height() - frame.height())));
    if (inside != at)
        view_->move(inside);
    // Called even if the size stayed the same and no resize event came, since the page may have
    // changed. The new offset is applied afterwards, against the new ranges.
    Layout();
    ScrollTo(offset);
}

void ViewScroll::Layout() {
    const QSize size = view_->size();
    const int extent = BarExtent(view_);
    const auto [across, down] = BarsFor(page_, size, extent);
    const QRect port =
        QRect(0, 0, size.width() - (down ? extent : 0), size.height() - (across ? extent : 0));
    // Shrinking a range can change a bar's value, and its signal would call ScrollTo while the
    // other bar still has its old range.
    const QSignalBlocker quietAcross(horizontal_);
    const QSignalBlocker quietDown(vertical_);
    horizontal_->setRange(0, across ? page_.width() - port.width() : 0);
    horizontal_->setPageStep(port.width());
    vertical_->setRange(0, down ? page_.height() - port.height() : 0);
    vertical_->setPageStep(port.height());
    // A bar not needed is left as it is, hidden.
    if (across)
        horizontal_->setGeometry(0, port.height(), port.width(), extent);
    if (down)
        vertical_->setGeometry(port.width(), 0, extent, port.height());
    for (QScrollBar* bar : {horizontal_, vertical_}) {
        const bool needed = bar == horizontal_ ? across : down;
        // The controls are siblings of the bar and could otherwise lie over it.
        if (needed)
            bar->raise();
        // Asks whether the bar would show if the view did, so the answer also holds before the
        // view is shown.
        if (bar->isVisibleTo(view_) != needed)
            bar->setVisible(needed);
    }
    // Brings the old offset into the new ranges. If the page is 1140 wide and the port grows from
    // 1000 to 1100, an offset of 140 becomes 40 and the controls move 100 to the right.
    ScrollTo(offset_);
}

// Reads the bars as Layout last left them, so it is right only after Layout has run for the
// current size.
QRect ViewScroll::Viewport() const {
    const QSize size = view_->size();
    return QRect(0, 0, size.width() - (vertical_->isVisibleTo(view_) ? vertical_->width() : 0),
                 size.height() - (horizontal_->isVisibleTo(view_) ? horizontal_->height() : 0));
}

void ViewScroll::ScrollTo(QPoint offset) {
    const QPoint to(std::clamp(offset.x(), 0, horizontal_->maximum()),
                    std::clamp(offset.y(), 0, vertical_->maximum()));
    {
        // Setting the values would otherwise call this method again through valueChanged.
        const QSignalBlocker quietAcross(horizontal_);
        const QSignalBlocker quietDown(vertical_);
        horizontal_->setValue(to.x());
        vertical_->setValue(to.y());
    }
    // Controls are moved by the difference, so offset_ must always match where they stand. An
    // offset that clamps to the present one moves nothing and emits nothing.
    const QPoint by = to - offset_;
    if (by.isNull())
        return;
    // The moves only mark what the one paint that follows repaints: the
    // whole window, as all of the page under it moved.
    for (QWidget* control : Controls())
        control->move(control->pos() - by);
    offset_ = to;
    scale_.SetOrigin(-to);
    view_->update();
    // Emitted last, so that a receiver finds the offset, the origin and the controls already in
    // agreement.
    emit scrolled();
}

// A rect that lies wholly inside the viewport leaves the offset alone. One that fits but reaches
// 30 pixels past the right edge adds 30 to x.
void ViewScroll::Show(const QRect& rect) {
    const QRect port = Viewport();
    QPoint to = offset_;
    if (rect.right() > port.right())
        to.rx() += rect.right() - port.right();
    if (rect.left() < port.left() || rect.width() > port.width())
        to.rx() -= port.left() - rect.left();
    if (rect.bottom() > port.bottom())
        to.ry() += rect.bottom() - port.bottom();
    if (rect.top() < port.top() || rect.height() > port.height())
        to.ry() -= port.top() - rect.top();
    ScrollTo(to);
}

bool ViewScroll::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::Resize) {
        Layout();
        // False lets the view handle its own resize as well.
        return false;
    }
    if (watched != view_ || event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    auto* wheel = static_cast<QWheelEvent*>(event);
    // Ctrl with the wheel is the zoom's.
    if ((wheel->modifiers() & Qt::ControlModifier) ||
        (!horizontal_->isVisibleTo(view_) && !vertical_->isVisibleTo(view_)))
        return false;
    QPoint angle = wheel->angleDelta();
    // Shift turns a vertical wheel sideways, but an event that already has a sideways turn keeps
    // it.
    if ((wheel->modifiers() & Qt::ShiftModifier) && angle.x() == 0)
        angle = QPoint(angle.y(), 0);
    // A notch is 120; a touchpad's small turns add up.
    wheel_ += angle * QApplication::wheelScrollLines() * LinePixels;
    // With 3 lines a notch, 120 becomes 120 * 3 * 20 = 7200, which is 60 pixels. A turn of 1 gives
    // 60, too little for a pixel, and stays in wheel_ until the next one completes it.
    const QPoint by(wheel_.x() / 120, wheel_.y() / 120);
    wheel_ -= by * 120;
    // A turn away from the user is positive and lowers the offset, which scrolls up.
    ScrollTo(offset_ - by);
    wheel->accept();
    return true;
}
