#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScrollBar;
class QWidget;
class ViewScale;

// The picture view's page, everything it holds at the zoom's scale, in a
// window no larger than its screen's room: when the page does not fit, the
// window takes what fits, scroll bars appear along its right and bottom
// edges, and the wheel without Ctrl scrolls. Scrolling moves the view's
// controls and the scale's origin together, so that input and drawing keep
// meeting the same cells.
class ViewScroll : public QObject {
    Q_OBJECT
public:
    // Made once VIEW is laid out: its size is the page's at 100 %.
    ViewScroll(QWidget* view, ViewScale& scale);

    // The view's controls: its direct children but for the scroll bars.
    QList<QWidget*> Controls() const;
    // The page's size: the view's laid-out size until a zoom step sets it.
    QSize Page() const;
    // The page's top left is this far left of and above the window's.
    QPoint Offset() const { return offset_; }
    // The page takes PAGE's size: the window is resized to it, or to what of
    // it fits the room of its screen, and moved inside that room; the page
    // then shows from OFFSET on, as far as it reaches.
    void Fit(QSize page, QPoint offset);
    // Scrolls to OFFSET, as far as the page reaches.
    void ScrollTo(QPoint offset);
    // Scrolls the least that shows RECT (window pixels), as far as it fits.
    void Show(const QRect& rect);
    // The window's part that shows the page, between the scroll bars.
    QRect Viewport() const;
    QScrollBar* Horizontal() const { return horizontal_; }
    QScrollBar* Vertical() const { return vertical_; }

signals:
    // The page moved in the window: what is drawn over it is placed anew.
    void scrolled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The scroll bars as the window's size needs them.
    void Layout();

    QWidget* view_;
    ViewScale& scale_;
    QScrollBar* horizontal_;
    QScrollBar* vertical_;
    QSize page_;
    QPoint offset_;
    QPoint wheel_; // wheel angle not yet turned into pixels
};
