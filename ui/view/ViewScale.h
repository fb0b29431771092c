#pragma once

#include <QPoint>
#include <QRect>
#include <QtGlobal>

// The one mapping between the picture view's window pixels and its canvas
// pixels (the layers' own, as the cell layouts give them): the zoom's scale,
// then the scroll's origin. Everything the view draws is placed through
// ToView, every point of input goes through ToCanvas before it meets a cell.
class ViewScale {
public:
    // The zoom steps, in per cent; 100 is the layers' own size.
    static constexpr int Steps[] = {50, 75, 100, 150, 200, 300, 400};

    int Percent() const { return percent_; }
    qreal Factor() const { return percent_ / 100.0; }
    bool Whole() const { return percent_ % 100 == 0; }
    void SetPercent(int percent) { percent_ = percent; }
    // The window pixel where canvas pixel (0, 0) begins: the page scrolled
    // by minus the scroll's offset.
    QPoint Origin() const { return origin_; }
    void SetOrigin(QPoint origin) { origin_ = origin; }

    // The first window pixel of canvas pixel AT.
    QPoint ToView(QPoint at) const;
    // The window pixels that show the canvas pixels of RECT.
    QRect ToView(const QRect& rect) const;
    // The canvas pixel the window pixel AT shows.
    QPoint ToCanvas(QPoint at) const;
    // The canvas pixels that the window pixels of RECT show.
    QRect ToCanvas(const QRect& rect) const;

private:
    int percent_ = 100;
    QPoint origin_;
};
