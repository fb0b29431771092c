#include "view/ViewZoom.h"

#include "shared/ErrorBox.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// A window coordinate on the canvas, and the first window coordinate of a
// canvas one: a window pixel belongs to the canvas pixel under its left or
// top edge.
int Down(int value, int percent) {
    return static_cast<int>(std::floor(value * 100.0 / percent));
}

int Up(int value, int percent) {
    return static_cast<int>(std::ceil(value * percent / 100.0));
}

// Which edge of the drawing area a control moves with.
const char* const SideProperty = "zoomSide";
enum Side { Right, Below };

} // namespace

QRect ViewScale::ToView(const QRect& rect) const {
    if (percent_ == 100 || rect.isNull())
        return rect;
    // The window pixels whose canvas pixel (ToCanvas) lies in RECT.
    return QRect(QPoint(Up(rect.left(), percent_), Up(rect.top(), percent_)),
                 QPoint(Up(rect.right() + 1, percent_) - 1, Up(rect.bottom() + 1, percent_) - 1));
}

int ViewScale::ToView(int at) const {
    return Up(at, percent_);
}

QPoint ViewScale::ToCanvas(QPoint at) const {
    if (percent_ == 100)
        return at;
    return {Down(at.x(), percent_), Down(at.y(), percent_)};
}

QRect ViewScale::ToCanvas(const QRect& rect) const {
    if (percent_ == 100 || rect.isNull())
        return rect;
    return QRect(ToCanvas(rect.topLeft()), ToCanvas(rect.bottomRight()));
}

ViewZoom::ViewZoom(QWidget* view, QSize area) : QObject(view), view_(view), area_(area) {
    const struct {
        QKeySequence key;
        void (ViewZoom::*handler)();
    } keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Equal), &ViewZoom::ZoomIn},
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), &ViewZoom::ZoomIn},
        {QKeySequence(Qt::CTRL | Qt::Key_Minus), &ViewZoom::ZoomOut},
        {QKeySequence(Qt::CTRL | Qt::Key_0), &ViewZoom::ZoomReset},
    };
    for (const auto& key : keys) {
        auto* shortcut = new QShortcut(key.key, view_);
        connect(shortcut, &QShortcut::activated, this, Handler(this, key.handler));
    }
    view_->installEventFilter(this);
}

void ViewZoom::Step(int by) {
    const int* at =
        std::find(std::begin(ViewScale::Steps), std::end(ViewScale::Steps), scale_.Percent());
    const int index = std::clamp(int(at - std::begin(ViewScale::Steps)) + by, 0,
                                 int(std::size(ViewScale::Steps)) - 1);
    SetPercent(ViewScale::Steps[index]);
}

void ViewZoom::SetPercent(int percent) {
    if (percent == scale_.Percent() ||
        std::find(std::begin(ViewScale::Steps), std::end(ViewScale::Steps), percent) ==
            std::end(ViewScale::Steps))
        return;
    const QRect before = Area();
    // Each control's side is taken from where it is at 100 %: right of the
    // area it moves with the right edge, else below it with the bottom edge;
    // the window keeps its margin round its controls, so that the moves add
    // up to none back at 100 %.
    const QList<QWidget*> children = view_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QRect bound;
    for (QWidget* child : children) {
        if (child->isWindow())
            continue;
        if (!child->property(SideProperty).isValid())
            child->setProperty(SideProperty, child->x() >= before.width() ? Right : Below);
        bound |= child->geometry();
    }
    if (scale_.Percent() == 100)
        margin_ = QSize(view_->width() - bound.right() - 1, view_->height() - bound.bottom() - 1);
    scale_.SetPercent(percent);
    const QRect after = Area();
    const QPoint by(after.width() - before.width(), after.height() - before.height());
    bound = after;
    for (QWidget* child : children) {
        if (child->isWindow())
            continue;
        const bool right = child->property(SideProperty).toInt() == Right;
        child->move(child->pos() + (right ? QPoint(by.x(), 0) : QPoint(0, by.y())));
        bound |= child->geometry();
    }
    view_->resize(bound.right() + 1 + margin_.width(), bound.bottom() + 1 + margin_.height());
    // The moved controls repaint themselves; the area is all the view adds.
    view_->update(before | after);
    emit scaled();
}

bool ViewZoom::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view_ || event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (!(wheel->modifiers() & Qt::ControlModifier))
        return false;
    // A notch is 120; a touchpad's small turns add up to one.
    wheel_ += wheel->angleDelta().y();
    while (wheel_ >= 120) {
        wheel_ -= 120;
        Guard([this] { ZoomIn(); });
    }
    while (wheel_ <= -120) {
        wheel_ += 120;
        Guard([this] { ZoomOut(); });
    }
    wheel->accept();
    return true;
}
