#pragma once

#include <QString>

class QWidget;

// What the widgets tell a screen reader as they change; the interfaces that
// hear it are Accessibility's, found through Qt, so the widgets need not know
// them.

// An interface whose widget has a cursor: one child stands for the cell or
// level under it and holds the focus while the widget has it, so a screen
// reader speaks every move.
class CursorOwner {
public:
    virtual ~CursorOwner() = default;
    // Reads the widget again and tells what changed.
    virtual void Update() = 0;
    // The widget took the focus: its cursor child takes it over.
    virtual void FocusCursor() = 0;
};

// A window's interface that speaks short results through its notification.
class Announcer {
public:
    virtual ~Announcer() = default;
    virtual void Announce(const QString& text) = 0;
};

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

// The interface of WIDGET if it has a cursor; nullptr otherwise.
CursorOwner* OwnerOf(QWidget* widget);
