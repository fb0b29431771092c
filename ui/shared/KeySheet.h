#pragma once

#include <QKeySequence>
#include <QString>
#include <functional>
#include <vector>

class QDialog;
class QWidget;

// One line of a window's keys, as its F1 sheet and the manual's keys table
// show it. A line with a key of its own (BOUND) is bound by the table: the
// shortcut runs ACTION while the window is active.
struct KeyRow {
    QString where;  // the manual's place: "picture view", "palette", "every window"
    QString keys;   // as the manual writes them: "Alt+1", "C, B, R, F, I, S", "arrows"
    QString effect; // what the sheet says it does, in Russian
    QKeySequence bound;
    std::function<void()> action;
};

// The keys every window answers alike (WindowKeys binds them).
std::vector<KeyRow> WindowKeyRows();

// KEYS as the sheet shows them: the manual's words in Russian.
QString SheetKeys(const QString& keys);

// Binds the rows that have a key of their own, each running its action
// through the error guard while WINDOW is active.
void BindKeys(QWidget* window, const std::vector<KeyRow>& rows);

// F1 in WINDOW shows the rows ROWS makes, in a box titled "Редактор уровней"
// (object name "keySheet"): a table of the keys and what they do.
void AddKeySheet(QWidget* window, std::function<std::vector<KeyRow>()> rows);
QDialog* ShowKeySheet(QWidget* window, const std::vector<KeyRow>& rows);
