#pragma once

#include <QDialog>

class LevelCommands;
class NameEdit;
class QLabel;
class QPushButton;

// Asks for a level's new name: Return stores it as one step, Escape drops it.
class TRenameDlg : public QDialog {
    Q_OBJECT
public:
    TRenameDlg(LevelCommands& commands, int slot, QWidget* parent = nullptr);

    void RenameClick();

    QLabel* nameLabel;
    NameEdit* nameEdit;
    QPushButton* okButton;
    QPushButton* cancelButton;

private:
    LevelCommands& commands_;
    int slot_;
};
