#pragma once

#include "LevelFile.h"
#include "ui_Unit4.h"

#include <QWidget>
#include <optional>

class QMenu;

// The overview: every slot's bricks at a glance; picks, moves and copies
// whole levels. Made on first use; closing only hides it.
class TForm4 : public QWidget, public Ui::TForm4 {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    void PaintBox1Click(int slot);    // select the slot, as "Ввести уровень:" does
    void PaintBox1DblClick(int slot); // and show its bricks in the picture view
    void PaintBox1DragDrop(int from, int to, bool copy);
    void PopupMenu1Popup(int slot, const QPoint& globalPos);

    // The context menu's commands, on the slot it was opened on.
    void Copy1Click();
    void Paste1Click();
    void Clear1Click();
    void InsertEmpty1Click();
    void Delete1Click();
    void Rename1Click();      // the slot's name, in a small dialog; F2 for the current level
    void Replace1Click();     // a code of a layer into another, here or in every level
    void SavePicture1Click(); // the set, slots 0 to the last used one, as a picture file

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
    QMenu* PopupMenu1;
    int menuSlot_ = -1;
    std::optional<LevelRecord> copied_;
};

extern TForm4* Form4;
