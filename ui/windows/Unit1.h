#pragma once

#include "KnownFiles.h"
#include "ui_Unit1.h"

#include <QWidget>

struct LevelChange;

// The main window: brick grid, parameter line, level number, file name.
class LevelCommands;
class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT
public:
    explicit TForm1(LevelCommands& commands, QWidget* parent = nullptr);
    ~TForm1() override;

    void Button1Click();    // grid to bricks
    void Button3Click();    // show this level's bricks
    void Button4Click();    // enter level
    void Button5Click();    // parameter line entered
    void Button6Click();    // display parameters
    void Button8Click();    // help
    void Button9Click();    // open the picture view
    void BitBtn1Click();    // save
    void SaveAllClick();    // save the whole set
    void OpenFileClick();   // open a levels file
    void ShowLevelsClick(); // the overview of all levels
    void UndoClick();
    void RedoClick();
    void NameEditExit(); // the level's name typed: stored on Return or leaving the field

    // Opens the file at PATH into slots from CurrentLevel on.
    void OpenLevelFile(const QString& path);
    // The file again into the slots from FIRSTSLOT on, as the user chose
    // after another program changed it: no question about unsaved slots.
    void ReopenLevelFile(const QString& path, int firstSlot);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    LevelCommands& commands_;
    void AppendMemoLine(const QString& line);
    void CurrentSlotChanged();
    void TakeLevelFile(const QString& path, int first, bool askUnsaved);
    void ResaveLevelFile(const KnownFile& known, const SaveAnswers& answers);
    void ShowLevelLine();
    void ShowFileLine();
    void ShowName();

    // The slot whose name the name field shows and stores into.
    int nameSlot_ = 0;

    // The lines under the grid and beside the parameter line: which level
    // their text was shown from, while it still holds that level's content.
    void LevelChanged(const LevelChange& change);
    void ShowGridSource();
    void ShowParamSource();

    bool enteringLevel_ = false;
    bool fillingGrid_ = false;
    int gridSlot_ = -1;  // the level the grid was last shown from or stored into
    int paramSlot_ = -1; // likewise the parameter line
};

extern TForm1* Form1;
