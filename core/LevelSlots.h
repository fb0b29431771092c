#pragma once

// Whole-level operations between slots. Each takes its slots explicitly and
// leaves CurrentLevel alone; a slot outside the store throws LevelRangeError
// before anything changes.

// Moves level FROM to slot TO; the levels between move one slot towards FROM.
void MoveLevel(int from, int to);
// Replaces level TO with a copy of level FROM.
void CopyLevel(int from, int to);
// Every byte of the slot, its name included, becomes zero.
void ClearLevel(int slot);
// Shifts slots SLOT..98 down by one and empties SLOT. Refused with an
// EditorError, nothing changed, when slot 99 holds any nonzero byte.
void InsertEmptyLevel(int slot);
// Shifts the slots after SLOT up by one; slot 99 becomes empty.
void DeleteLevel(int slot);

// True when every byte of the slot is zero.
bool IsEmptyLevel(int slot);
