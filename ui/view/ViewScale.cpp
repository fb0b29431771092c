#include "view/ViewScale.h"

#include <cmath>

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

} // namespace

QRect ViewScale::ToView(const QRect& rect) const {
    if (rect.isNull())
        return rect;
    if (percent_ == 100)
        return rect.translated(origin_);
    // The window pixels whose canvas pixel (ToCanvas) lies in RECT.
    return QRect(QPoint(Up(rect.left(), percent_), Up(rect.top(), percent_)),
                 QPoint(Up(rect.right() + 1, percent_) - 1, Up(rect.bottom() + 1, percent_) - 1))
        .translated(origin_);
}

QPoint ViewScale::ToView(QPoint at) const {
    return QPoint(Up(at.x(), percent_), Up(at.y(), percent_)) + origin_;
}

QPoint ViewScale::ToCanvas(QPoint at) const {
    at -= origin_;
    if (percent_ == 100)
        return at;
    return {Down(at.x(), percent_), Down(at.y(), percent_)};
}

QRect ViewScale::ToCanvas(const QRect& rect) const {
    if (rect.isNull())
        return rect;
    return QRect(ToCanvas(rect.topLeft()), ToCanvas(rect.bottomRight()));
}
