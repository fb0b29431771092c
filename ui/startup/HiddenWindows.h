#pragma once

// The windows the start-up makes but does not show: the help dialog and the
// picture view, in that order. The editor makes them once its main window
// has painted its first frame (see Application); whatever needs one of them
// before that makes them there and then.
class LevelCommands;

// COMMANDS are what the windows made later work on.
void ExpectHiddenWindows(LevelCommands& commands);
bool HiddenWindowsPending();
// Makes those not made yet; what their constructors throw goes on to the
// caller, and a later call tries again.
void MakeHiddenWindows();
