#pragma once

#include <QString>
#include <QStringList>
#include <exception>

class QWidget;

// Every box's title.
QString BoxTitle();

// Every box the editor shows is made here, so each has the editor's title:
// TEXT as plain text with ICON, modal over PARENT. BUTTONS name the buttons
// from left to right (none: OK alone); with CANCEL, the last one is the
// default and Escape. Returns the index of the button chosen, -1 for none.
enum class BoxIcon { Critical, Question, Information, Warning };
int ShowBox(QWidget* parent, BoxIcon icon, const QString& text, const QStringList& buttons = {},
            bool cancel = false);

// The error box: the failure's message, a stop icon and OK. Modal; the
// program goes on afterwards. Messages quote what the user typed and file
// names, so they are always plain text.
void ShowErrorBox(const QString& message);
void ShowErrorBox(const std::exception& error);

// A question with one button that goes on (ACCEPT) and "Отмена", which is
// the default and Escape. True when the user chose to go on.
bool AskUser(QWidget* parent, const QString& question, const QString& accept);

// A note on what a command did, with OK; modal, as plain text.
void TellUser(QWidget* parent, const QString& text);

// Runs a command handler and shows whatever it throws in the error box.
// Exceptions must not unwind through Qt's own frames, so every handler is
// run through this where it is connected.
template <class F> void Guard(F&& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowErrorBox(error);
    } catch (...) {
        ShowErrorBox(QString());
    }
}

// A guarded slot for a handler method, for connect().
template <class T> auto Handler(T* object, void (T::*method)()) {
    return [object, method] { Guard([&] { (object->*method)(); }); };
}
