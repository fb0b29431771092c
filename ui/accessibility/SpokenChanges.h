#pragma once

class LevelCommands;
class TForm3;

// What a screen reader is told of a change that no focus move shows: each
// step's cells, the level's name, in the words the cell or the line would
// show ("бонус, строка 2, столбец 5: 37", "Уровень: 3 «Ледяной»"), through
// the active window's notification. Installed once with the accessibility.
void InstallSpokenChanges(LevelCommands& commands);

// The picture view's tool, code and mirror mode as they change:
// "Кисть: бонус 37", "Зеркало: слева направо".
void SpeakToolChanges(TForm3* view);
