#pragma once

#include <QString>

class QWidget;

// What a screen reader is told beyond the widgets' own interfaces: the
// windows as frames, each with a notification that speaks short results; the
// brick grid's cells without the hidden headers; the picture view's drawn
// cells and the overview's levels as children, the one under the cursor
// focused. Installed once, after the application object and before the first
// window.
void InstallAccessibility();

// Says TEXT once, through WINDOW's notification. What is said during one
// command is said together, each text once.
void Announce(QWidget* window, const QString& text);

// WIDGET's cursor, cells or levels changed: a screen reader hears the cursor
// move while the widget has the focus, and the names that changed. Does
// nothing while no assistive technology listens.
void AccessibleStateChanged(QWidget* widget);

// What the overview says of a slot: "уровень 7: «NAME», кирпичей 40,
// бонусов 3, врагов 2", or "уровень 7: пусто".
QString LevelItemName(int slot);
