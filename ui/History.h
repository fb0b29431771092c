#pragma once

#include <functional>

class QPushButton;
class QWidget;

// A window's undo and redo buttons follow the history: enabled while there is
// a step to take, their tooltip naming it ("Отменить: заливка кирпичей, уровень 3").
void FollowHistory(QPushButton* undo, QPushButton* redo);

// Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo, while WINDOW is active. A text
// field being edited (a line edit, a grid cell's editor) keeps the keys for
// its own text.
void AddHistoryKeys(QWidget* window, const std::function<void()>& undo,
                    const std::function<void()>& redo);
