#pragma once

#include <vector>

// What each slot held at start, or when it was last saved or opened. A slot
// is unsaved while its record differs from that, so an edit undone by hand
// leaves it saved.
void MarkSaved(int slot);
void MarkAllSaved();
bool IsUnsaved(int slot);
std::vector<int> UnsavedSlots();
