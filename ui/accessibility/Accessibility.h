#pragma once

// What a screen reader is told beyond the widgets' own interfaces: the
// windows as frames, each with a notification that speaks short results; the
// brick grid's cells without the hidden headers; the picture view's drawn
// cells and the overview's levels as children, the one under the cursor
// focused; the trace box's text. Installed once, after the application object
// and before the first window. The widgets report their changes through
// AccessibleNotices.h.
class LevelCommands;

void InstallAccessibility(LevelCommands& commands);
