/*
 * Gives a window the shared shortcuts for files and levels. File keys go through one static set of
 * commands that SetFileCommands replaces, level keys straight to the document, and each runs
 * inside Guard so that an exception ends in the error box.
 */
#include "shared/WindowKeys.h"

#include "Commands.h"
#include "LevelStore.h"
#include "shared/ErrorBox.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace {

FileCommands& Registered() {
    static FileCommands commands;
    return commands;
}

void StepLevel(LevelDocument& document, int by) {
    const int slot = CurrentLevel + by;
    // A step past either end fails this check and leaves the level as it is.
    if (IsValidSlot(slot))
        document.SelectLevel(slot);
}

void AddKey(QWidget* window, const QKeySequence& keys, const std::function<void()>& command) {
    QObject::connect(new QShortcut(keys, window), &QShortcut::activated, window,
                     [command] { Guard(command); });
}

} // namespace

void SetFileCommands(const FileCommands& commands) {
    Registered() = commands;
}

void AddWindowKeys(QWidget* window, LevelDocument& document) {
    // Looked up when pressed: the main window hands the commands over after
    // the other windows may have asked for keys.
    auto file = [](std::function<void()> FileCommands::*command) {
        return [command] {
            // Empty until the commands are handed over; the key then does nothing.
            if (const std::function<void()>& run = Registered().*command)
                run();
        };
    };
    AddKey(window, QKeySequence::Open, file(&FileCommands::open));
    AddKey(window, QKeySequence(Qt::CTRL | Qt::Key_S), file(&FileCommands::save));
    AddKey(window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), file(&FileCommands::saveSet));
    // DOCUMENT is held by reference and has to outlive the window's shortcuts.
    AddKey(window, QKeySequence(Qt::CTRL | Qt::Key_PageUp),
           [&document] { StepLevel(document, -1); });
    AddKey(window, QKeySequence(Qt::CTRL | Qt::Key_PageDown),
           [&document] { StepLevel(document, 1); });
}
