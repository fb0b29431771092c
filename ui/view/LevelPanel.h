#pragma once

#include "LevelStore.h"

#include <QObject>
#include <array>

class LevelCommands;
class NameEdit;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

// The picture view's panel under the palette: the current level's number
// with the previous and next level, its name and its sixteen parameters,
// each change one step of the document, following every change of them.
class LevelPanel : public QObject {
    Q_OBJECT
public:
    static constexpr int Left = 816;
    static constexpr int Width = 324;
    static constexpr int Top = 484;
    static constexpr int Bottom = 626; // below the last row of parameters

    LevelPanel(QWidget* window, LevelCommands& commands);

    NameEdit* NameField() const { return name_; }
    // Puts the focus on the name with its text selected.
    void EditName();

signals:
    // The user asked for SLOT from the panel; the view enters it.
    void levelChosen(int slot);
    // Return stored the name, or Escape gave the stored one back: the focus
    // goes back to the drawing.
    void nameDone();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show();
    void StoreName();
    void StoreParam(int index, int value);

    LevelCommands& commands_;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QSpinBox* number_ = nullptr;
    NameEdit* name_ = nullptr;
    std::array<QSpinBox*, ParamBytes> params_{};
    int shownSlot_ = 0; // the level the fields show, which their changes go to
};
