#pragma once

#include <functional>

class QLineEdit;
class LevelHistory;
class QPushButton;
class QWidget;

// A window's undo and redo buttons follow the history: enabled while there is
// a step to take, their tooltip naming it ("Отменить: заливка кирпичей, уровень 3").
void FollowHistory(LevelHistory& stack, QPushButton* undo, QPushButton* redo);

// Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo, while WINDOW is active. A text
// field being edited (a line edit, a grid cell's editor) keeps the keys for
// its own typing while it has typing to undo or redo; past that they reach
// the levels.
void AddHistoryKeys(QWidget* window, const std::function<void()>& undo,
                    const std::function<void()>& redo);

// A command has taken the field's text (a save, opening, entering a level,
// the parameter line): its own typing history ends here, so that the next
// Ctrl+Z undoes the last level change rather than the typing the command
// already acted on. The text, the cursor and the selection stay.
void EndTypingHistory(QLineEdit* field);
