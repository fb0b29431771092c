#pragma once

#include <QDialog>

class LevelCommands;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

// Replaces one code of a layer by another, in one level or in all of them,
// as one step, and tells how many cells changed.
class TReplaceDlg : public QDialog {
    Q_OBJECT
public:
    TReplaceDlg(LevelCommands& commands, int slot, QWidget* parent = nullptr);

    void ReplaceClick();

    QLabel* layerLabel;
    QComboBox* layerBox; // the layer
    QLabel* fromLabel;
    QSpinBox* fromCodeBox; // the code replaced
    QLabel* toLabel;
    QSpinBox* toCodeBox;           // the code it becomes
    QRadioButton* thisLevelButton; // in level SLOT
    QRadioButton* allLevelsButton; // in every level
    QPushButton* okButton;
    QPushButton* cancelButton;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SayLayer();
    LevelCommands& commands_;
    int slot_;
};
