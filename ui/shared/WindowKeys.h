#pragma once

#include <functional>

class LevelDocument;
class QWidget;

// The keys every window answers alike. The file commands are the main
// window's, whose fields name the file: it hands them over here once, and
// the other windows' keys reach them only through here, never by calling
// that window. Selecting a level goes to the edit layer.
struct FileCommands {
    std::function<void()> save;    // "Сохранить"
    std::function<void()> saveSet; // "Сохранить все"
    std::function<void()> open;    // "Открыть…"
};
void SetFileCommands(const FileCommands& commands);

// Ctrl+S, Ctrl+Shift+S and Ctrl+O run the file commands, Ctrl+PageUp and
// Ctrl+PageDown enter the previous and the next level, while WINDOW is
// active. At the first and the last level they do nothing.
void AddWindowKeys(QWidget* window, LevelDocument& document);
