#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;
class ViewScroll;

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

// The view's zoom: Ctrl+= (and Ctrl++), Ctrl+- and Ctrl+0 anywhere in the
// view, and Ctrl with the wheel. The drawing area keeps the page's top left
// corner; what lies right of it and below it moves with its edges and the
// page grows or shrinks by as much, so that at 100 % every control is where
// the layout puts it. The window takes the page's size, or what of it fits
// its screen, and scrolls the rest (ViewScroll).
class ViewZoom : public QObject {
    Q_OBJECT
public:
    // AREA: the drawing area's size at 100 %.
    ViewZoom(QWidget* view, QSize area);

    const ViewScale& Scale() const { return scale_; }
    ViewScroll* Scroll() const { return scroll_; }
    // The drawing area in window pixels.
    QRect Area() const { return scale_.ToView(QRect(QPoint(0, 0), area_)); }

    void ZoomIn() { Step(+1); }
    void ZoomOut() { Step(-1); }
    void ZoomReset() { SetPercent(100); }
    // One of the steps; anything else is ignored.
    void SetPercent(int percent);

signals:
    // The scale changed and the window's controls have moved.
    void scaled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step(int by);

    QWidget* view_;
    QSize area_;
    ViewScale scale_;
    ViewScroll* scroll_;
    QSize margin_;  // between the controls and the page's edges at 100 %
    int wheel_ = 0; // wheel angle not yet turned into a step
};
