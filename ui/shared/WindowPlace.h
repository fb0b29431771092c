#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window of frame size FRAME opens beside the frame MAIN on SCREEN
// (both frames with their title bars and borders): beside it, right then
// left, or below it, then above, where it covers at most a tenth of MAIN and
// lies inside the screen; else the place inside the screen that covers
// MAIN least. The top left of the frame.
QPoint PlaceBeside(const QRect& main, QSize frame, const QRect& screen);

// Moves WINDOW, not shown, to its place beside MAIN on MAIN's screen. Its
// frame's size is taken as MAIN's borders round its own size until a
// window manager has framed it.
void MoveBeside(QWidget* window, const QWidget* main);
