#pragma once

#include "view/ViewScale.h"

#include <QObject>
#include <QPoint>
#include <QSize>
#include <optional>

class QWidget;
class ViewScroll;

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
    // One of the steps; anything else is ignored. Where the window scrolls,
    // the point of the page under ANCHOR (window pixels; the middle of the
    // drawing's part that shows when none) stays under it as far as the page
    // reaches.
    void SetPercent(int percent, std::optional<QPoint> anchor = std::nullopt);

signals:
    // The scale changed and the window's controls have moved.
    void scaled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step(int by, std::optional<QPoint> anchor = std::nullopt);

    QWidget* view_;
    QSize area_;
    ViewScale scale_;
    ViewScroll* scroll_;
    QSize margin_;  // between the controls and the page's edges at 100 %
    int wheel_ = 0; // wheel angle not yet turned into a step
};
