#include "view/ViewZoom.h"

#include "shared/ErrorBox.h"
#include "view/ViewScroll.h"

#include <QKeySequence>
#include <QShortcut>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <iterator>

namespace {

// Which edge of the drawing area a control moves with.
const char* const SideProperty = "zoomSide";
enum Side { Right, Below };

} // namespace

ViewZoom::ViewZoom(QWidget* view, QSize area)
    : QObject(view), view_(view), area_(area), scroll_(new ViewScroll(view, scale_)) {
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

void ViewZoom::Step(int by, std::optional<QPoint> anchor) {
    const int* at =
        std::find(std::begin(ViewScale::Steps), std::end(ViewScale::Steps), scale_.Percent());
    const int index = std::clamp(int(at - std::begin(ViewScale::Steps)) + by, 0,
                                 int(std::size(ViewScale::Steps)) - 1);
    SetPercent(ViewScale::Steps[index], anchor);
}

void ViewZoom::SetPercent(int percent, std::optional<QPoint> anchor) {
    if (percent == scale_.Percent() ||
        std::find(std::begin(ViewScale::Steps), std::end(ViewScale::Steps), percent) ==
            std::end(ViewScale::Steps))
        return;
    const QRect shown = Area();
    const QSize before = shown.size();
    const QPoint offset = scroll_->Offset();
    // Without an anchor, the middle of the drawing's part that shows.
    const QRect showing = scroll_->Viewport() & shown;
    const QPointF at = anchor ? QPointF(*anchor) : QRectF(showing).center();
    // Each control's side is taken from where it is on the page at 100 %:
    // right of the area it moves with the right edge, else below it with the
    // bottom edge; the page keeps its margin round its controls, so that the
    // moves add up to none back at 100 %.
    const QList<QWidget*> controls = scroll_->Controls();
    QRect bound;
    for (QWidget* control : controls) {
        if (!control->property(SideProperty).isValid())
            control->setProperty(SideProperty,
                                 control->x() + offset.x() >= before.width() ? Right : Below);
        bound |= control->geometry().translated(offset);
    }
    if (!margin_.isValid()) {
        const QSize page = scroll_->Page();
        margin_ = QSize(page.width() - bound.right() - 1, page.height() - bound.bottom() - 1);
    }
    const qreal factor = percent / qreal(scale_.Percent());
    scale_.SetPercent(percent);
    const QSize after = Area().size();
    const QPoint by(after.width() - before.width(), after.height() - before.height());
    bound = QRect(QPoint(0, 0), after);
    // All moved in one batch, before the window is resized once: with the
    // updates off a move marks nothing; turned on again, they mark the whole
    // window once, which a resize repaints whole anyway.
    const bool updates = view_->updatesEnabled();
    view_->setUpdatesEnabled(false);
    for (QWidget* control : controls) {
        const bool right = control->property(SideProperty).toInt() == Right;
        control->move(control->pos() + (right ? QPoint(by.x(), 0) : QPoint(0, by.y())));
        bound |= control->geometry().translated(offset);
    }
    view_->setUpdatesEnabled(updates);
    // The page's point under the anchor stays there.
    const QPoint wanted = ((QPointF(offset) + at) * factor - at).toPoint();
    // The scroll the fit makes is told with the scale, once.
    const QSignalBlocker quiet(scroll_);
    scroll_->Fit(QSize(bound.right() + 1 + margin_.width(), bound.bottom() + 1 + margin_.height()),
                 wanted);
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
    // The point under the pointer stays under it.
    const QPoint at = wheel->position().toPoint();
    while (wheel_ >= 120) {
        wheel_ -= 120;
        Guard([this, at] { Step(+1, at); });
    }
    while (wheel_ <= -120) {
        wheel_ += 120;
        Guard([this, at] { Step(-1, at); });
    }
    wheel->accept();
    return true;
}
