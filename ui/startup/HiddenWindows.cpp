/*
 * Keeps the commands and a pending flag from start-up until both windows exist, so the first
 * caller to need them can make them.
 */
#include "startup/HiddenWindows.h"

#include "accessibility/SpokenChanges.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"

namespace {
bool pending = false;
LevelCommands* commandsOfWindows = nullptr;
} // namespace

void ExpectHiddenWindows(LevelCommands& commands) {
    commandsOfWindows = &commands;
    pending = true;
}

bool HiddenWindowsPending() {
    return pending;
}

void MakeHiddenWindows() {
    if (!pending)
        return;
    if (!OKRightDlg)
        OKRightDlg = new TOKRightDlg;
    if (!Form3) {
        Form3 = new TForm3(*commandsOfWindows);
        SpeakToolChanges(Form3);
    }
    // Cleared last: if a constructor throws, the flag stays set.
    pending = false;
}
