#pragma once

#include "LevelFile.h"
#include "ui_Unit4.h"

#include <QWidget>

class LevelCommands;
class QMenu;

// The overview: every slot's bricks at a glance; picks, moves and copies
// whole levels. Made on first use; closing only hides it.
class TForm4 : public QWidget, public Ui::TForm4 {
    Q_OBJECT
public:
    explicit TForm4(LevelCommands& commands, QWidget* parent = nullptr);

    void PickLevelClick(int slot); // select the slot, as "Ввести уровень:" does
    void ShowLevelClick(int slot); // and show its bricks in the picture view
    void DropLevel(int from, int to, bool copy);
    void ShowLevelMenu(int slot, const QPoint& globalPos);

    // The context menu's commands, on the slot it was opened on.
    void CopyLevelClick();
    void PasteLevelClick();
    void ClearLevelClick();
    void InsertEmptyLevelClick();
    void DeleteLevelClick();
    void RenameLevelClick();    // the slot's name, in a small dialog; F2 for the current level
    void ReplaceCodeClick();    // a code of a layer into another, here or in every level
    void SaveSetPictureClick(); // the set, slots 0 to the last used one, as a picture file

    // Asks for the slot's new name.
    void RenameSlot(int slot);

    // Ctrl+C, Ctrl+X and Ctrl+V on the framed level, through the system
    // clipboard (Clipboard.h): another editor or a text takes it too.
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    LevelCommands& commands_;
    QMenu* levelMenu;
    int menuSlot_ = -1;
};

extern TForm4* Form4;
