/*
 * Shows the slots as thumbnails and turns clicks, drops, menu entries and keys on them into
 * commands on whole levels. The constructor does all the wiring: signals of levelsPaintBox and the
 * menu's actions lead to the methods below, which pass changes on to commands_. Two targets run
 * side by side: the menu's commands work on menuSlot_, stored when the menu opens, while the keys
 * work on CurrentLevel as it is when they are pressed. Copy and paste from either side meet in the
 * system clipboard.
 */
#include "windows/Unit4.h"

#include "Commands.h"
#include "LevelDrawing.h"
#include "LevelStore.h"
#include "Thumbnails.h"
#include "shared/Clipboard.h"
#include "shared/ErrorBox.h"
#include "shared/History.h"
#include "shared/KeySheet.h"
#include "shared/WindowKeys.h"
#include "windows/OverviewKeys.h"
#include "windows/PictureFile.h"
#include "windows/RenameDlg.h"
#include "windows/ReplaceDlg.h"
#include "windows/Unit3.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <algorithm>

// Null until the window has been made; the constructor does not set it.
TForm4* Form4 = nullptr;

TForm4::TForm4(LevelCommands& commands, QWidget* parent) : QWidget(parent), commands_(commands) {
    setupUi(this);
    levelsPaintBox->Attach(commands_.document);
    // Closing this window, even as the last visible one, does not end the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    // All hundred places where the screen allows, else as much as fits, scrolling.
    const QRect screen = this->screen()->availableGeometry();
    const QSize frame(16, 48); // room for the title bar and borders
    resize(std::min(width(), screen.width() - frame.width()),
           std::min(height(), screen.height() - frame.height()));
    // What is left of the screen once the window has its size. On a screen 1920 wide, a window of
    // 1000 leaves 904 and goes to x = 200, while one of 1800 leaves 104 and goes to 104. A
    // negative rest counts as 0 below, since std::clamp needs its upper bound at or above the
    // lower.
    const QPoint room(screen.width() - frame.width() - width(),
                      screen.height() - frame.height() - height());
    // uic sets only the size of a top-level window; the place is set here.
    move(screen.x() + std::clamp(200, 0, std::max(room.x(), 0)),
         screen.y() + std::clamp(90, 0, std::max(room.y(), 0)));

    levelMenu = new QMenu(this);
    levelMenu->addActions({copyAction, pasteAction, clearAction, insertEmptyAction, deleteAction});
    levelMenu->addSeparator();
    levelMenu->addActions({renameAction, replaceAction, savePictureAction});
    connect(copyAction, &QAction::triggered, this, Handler(this, &TForm4::CopyLevelClick));
    connect(pasteAction, &QAction::triggered, this, Handler(this, &TForm4::PasteLevelClick));
    connect(clearAction, &QAction::triggered, this, Handler(this, &TForm4::ClearLevelClick));
    connect(insertEmptyAction, &QAction::triggered, this,
            Handler(this, &TForm4::InsertEmptyLevelClick));
    connect(deleteAction, &QAction::triggered, this, Handler(this, &TForm4::DeleteLevelClick));
    connect(renameAction, &QAction::triggered, this, Handler(this, &TForm4::RenameLevelClick));
    connect(replaceAction, &QAction::triggered, this, Handler(this, &TForm4::ReplaceCodeClick));
    connect(savePictureAction, &QAction::triggered, this,
            Handler(this, &TForm4::SaveSetPictureClick));
    // F2 and the clipboard's keys; F1 shows them all.
    OverviewActions actions;
    // CurrentLevel is read when the key is pressed, not when the action is bound.
    actions.rename = [this] { RenameSlot(CurrentLevel); };
    actions.copy = [this] { CopyToClipboard(); };
    actions.cut = [this] { CutToClipboard(); };
    actions.paste = [this] { PasteFromClipboard(); };
    BindKeys(this, OverviewKeyRows(actions));
    AddKeySheet(this, [] { return OverviewKeyRows(); });
    // "Вставить" follows the system clipboard while the menu is open.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        // A closed menu needs no update: ShowLevelMenu asks the clipboard again before each
        // opening.
        if (levelMenu->isVisible())
            pasteAction->setEnabled(ClipboardHoldsLevel());
    });
    AddHistoryKeys(
        this, [this] { commands_.document.Undo(); }, [this] { commands_.document.Redo(); });

    connect(levelsPaintBox, &LevelThumbnails::slotClicked, this,
            [this](int slot) { Guard([&] { PickLevelClick(slot); }); });
    connect(levelsPaintBox, &LevelThumbnails::slotDoubleClicked, this,
            [this](int slot) { Guard([&] { ShowLevelClick(slot); }); });
    connect(levelsPaintBox, &LevelThumbnails::slotDropped, this,
            [this](int from, int to, bool copy) { Guard([&] { DropLevel(from, to, copy); }); });
    connect(levelsPaintBox, &LevelThumbnails::menuRequested, this,
            [this](int slot, const QPoint& at) { Guard([&] { ShowLevelMenu(slot, at); }); });
    // The keys reach the thumbnails as soon as the window is shown.
    levelsPaintBox->setFocus();
    // For a place 100 wide at x = 0 the centre is 49 and the margin 51, which covers columns 0 to
    // 99.
    connect(levelsPaintBox, &LevelThumbnails::focusMoved, this, [this](const QRect& place) {
        // The margins count from the centre, which lies left of and above the middle.
        levelsScrollArea->ensureVisible(place.center().x(), place.center().y(),
                                        place.width() / 2 + 1, place.height() / 2 + 1);
    });

    AddWindowKeys(this, commands_.document);
}

// Escape during a drag drops it: nothing moves.
void TForm4::keyPressEvent(QKeyEvent* event) {
    // CancelDrag is called for Escape alone; when it returns false, the key goes on to QWidget.
    if (event->key() == Qt::Key_Escape && levelsPaintBox->CancelDrag()) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm4::PickLevelClick(int slot) {
    commands_.document.SelectLevel(slot);
}

// The slot is selected first because the picture view draws the current level.
void TForm4::ShowLevelClick(int slot) {
    PickLevelClick(slot);
    Form3->ShowLayer(BricksLayer);
}

void TForm4::DropLevel(int from, int to, bool copy) {
    if (copy)
        commands_.levels.CopyLevel(from, to);
    else
        commands_.levels.MoveLevel(from, to);
}

void TForm4::ShowLevelMenu(int slot, const QPoint& globalPos) {
    // popup returns at once, so the slot has to be kept for the action that is triggered later.
    menuSlot_ = slot;
    pasteAction->setEnabled(ClipboardHoldsLevel());
    levelMenu->popup(globalPos);
}

// The menu's copy and paste go through the system clipboard, as the keys
// do: one buffer.
void TForm4::CopyLevelClick() {
    PutLevelOnClipboard(MakeLevelRecord(menuSlot_));
}

void TForm4::PasteLevelClick() {
    commands_.levels.PutLevel(menuSlot_, LevelFromClipboard());
}

void TForm4::CopyToClipboard() {
    PutLevelOnClipboard(MakeLevelRecord(CurrentLevel));
}

void TForm4::CutToClipboard() {
    // The copy comes first: after the clearing, the record would be made from an emptied slot.
    CopyToClipboard();
    commands_.levels.ClearLevel(CurrentLevel);
}

// Nothing changes unless the clipboard holds a level.
void TForm4::PasteFromClipboard() {
    // Reading comes before the change, so an exception from it leaves the slot as it was.
    const LevelRecord record = LevelFromClipboard();
    commands_.levels.PutLevel(CurrentLevel, record);
}

void TForm4::ClearLevelClick() {
    commands_.levels.ClearLevel(menuSlot_);
}

void TForm4::InsertEmptyLevelClick() {
    commands_.levels.InsertEmptyLevel(menuSlot_);
}

void TForm4::DeleteLevelClick() {
    commands_.levels.DeleteLevel(menuSlot_);
}

void TForm4::RenameLevelClick() {
    RenameSlot(menuSlot_);
}

void TForm4::RenameSlot(int slot) {
    // The dialog lives on the stack; exec blocks until it is closed.
    TRenameDlg dialog(commands_, slot, this);
    dialog.exec();
}

void TForm4::ReplaceCodeClick() {
    TReplaceDlg dialog(commands_, menuSlot_, this);
    dialog.exec();
}

void TForm4::SaveSetPictureClick() {
    std::vector<LevelRecord> set;
    // The last used slot is included, and so are empty ones before it, so a record's index equals
    // its slot: with 4 as the last, five records go into the picture.
    for (int slot = 0; slot <= LastUsedSlot(); ++slot)
        set.push_back(MakeLevelRecord(slot));
    SavePicture(this, LevelSheet(set, FileStyle()), PictureBaseName() + QStringLiteral(".png"));
}
