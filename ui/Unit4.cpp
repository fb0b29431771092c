/*
 * Runs the window of level thumbnails, turning what PaintBox1 reports into work on slots. A click
 * selects a slot through Form1, and a double click goes on to Form3, so both must exist by then.
 * Drops and the popup menu's edits go through RunOn to LevelCommands, each with a name and the
 * slots it touches. The menu handlers work on menuSlot_, set before the menu opens, and copied_
 * carries a level from copy to paste.
 */
#include "Unit4.h"

#include "Application.h"
#include "Commands.h"
#include "LevelSlots.h"
#include "LevelStore.h"
#include "Unit1.h"
#include "Unit3.h"

#include <QMenu>
#include <QScreen>
#include <algorithm>

TForm4* Form4 = nullptr;

namespace {

// Slots FIRST..LAST, either way round.
std::vector<int> SlotRange(int first, int last) {
    // Both ends are included: 5 and 2 give 2, 3, 4, 5, and equal ends give one slot.
    std::vector<int> range;
    for (int slot = std::min(first, last); slot <= std::max(first, last); ++slot)
        range.push_back(slot);
    return range;
}

void RunOn(const char* name, const std::vector<int>& touched, const std::function<void()>& action) {
    LevelCommands::Instance().Run(QString::fromUtf8(name), touched, action);
}

} // namespace

TForm4::TForm4(QWidget* parent) : QWidget(parent) {
    setupUi(this);
    setAttribute(Qt::WA_QuitOnClose, false);
    // All hundred places where the screen allows, else as much as fits, scrolling.
    const QRect screen = this->screen()->availableGeometry();
    const QSize frame(16, 48); // room for the title bar and borders
    resize(std::min(width(), screen.width() - frame.width()),
           std::min(height(), screen.height() - frame.height()));
    // Space left over after resizing, which caps the offsets below: with 120 to spare across, the
    // window sits at 120, not 200. A negative remainder counts as 0, since std::clamp needs
    // ordered bounds.
    const QPoint room(screen.width() - frame.width() - width(),
                      screen.height() - frame.height() - height());
    // uic sets only the size of a top-level window; the place is set here.
    move(screen.x() + std::clamp(200, 0, std::max(room.x(), 0)),
         screen.y() + std::clamp(90, 0, std::max(room.y(), 0)));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->addActions({Copy1, Paste1, Clear1, InsertEmpty1, Delete1});
    connect(Copy1, &QAction::triggered, this, Handler(this, &TForm4::Copy1Click));
    connect(Paste1, &QAction::triggered, this, Handler(this, &TForm4::Paste1Click));
    connect(Clear1, &QAction::triggered, this, Handler(this, &TForm4::Clear1Click));
    connect(InsertEmpty1, &QAction::triggered, this, Handler(this, &TForm4::InsertEmpty1Click));
    connect(Delete1, &QAction::triggered, this, Handler(this, &TForm4::Delete1Click));

    connect(PaintBox1, &LevelThumbnails::slotClicked, this,
            [this](int slot) { Guard([&] { PaintBox1Click(slot); }); });
    connect(PaintBox1, &LevelThumbnails::slotDoubleClicked, this,
            [this](int slot) { Guard([&] { PaintBox1DblClick(slot); }); });
    connect(PaintBox1, &LevelThumbnails::slotDropped, this, [this](int from, int to, bool copy) {
        Guard([&] { PaintBox1DragDrop(from, to, copy); });
    });
    connect(PaintBox1, &LevelThumbnails::menuRequested, this,
            [this](int slot, const QPoint& at) { Guard([&] { PopupMenu1Popup(slot, at); }); });
}

// The main window's field shows the number, and its command selects it.
void TForm4::PaintBox1Click(int slot) {
    Form1->Edit1->setText(QString::number(slot));
    Form1->Button4Click();
}

void TForm4::PaintBox1DblClick(int slot) {
    // Selecting comes first, because Form3's redraw reads CurrentLevel.
    PaintBox1Click(slot);
    Form1->Button9Click();
    Form3->Button1Click();
}

void TForm4::PaintBox1DragDrop(int from, int to, bool copy) {
    // A copy lists its target alone; a move from 2 to 5 lists all four slots.
    if (copy)
        RunOn("копирование уровня", {to}, [&] { CopyLevel(from, to); });
    else
        RunOn("перемещение уровня", SlotRange(from, to), [&] { MoveLevel(from, to); });
}

void TForm4::PopupMenu1Popup(int slot, const QPoint& globalPos) {
    // The triggered signal carries no slot and popup() returns at once, so the slot is kept for
    // the handlers.
    menuSlot_ = slot;
    Paste1->setEnabled(copied_.has_value());
    PopupMenu1->popup(globalPos);
}

void TForm4::Copy1Click() {
    copied_ = MakeLevelRecord(menuSlot_);
}

void TForm4::Paste1Click() {
    // Dereferencing copied_ needs a value. Pasting leaves it set, so one copy can serve several
    // pastes.
    if (!copied_)
        return;
    const int slot = menuSlot_;
    RunOn("вставка уровня", {slot}, [&] { ApplyLevelRecord(slot, *copied_); });
}

void TForm4::Clear1Click() {
    const int slot = menuSlot_;
    RunOn("очистка уровня", {slot}, [&] { ClearLevel(slot); });
}

void TForm4::InsertEmpty1Click() {
    const int slot = menuSlot_;
    // The touched range runs to the last slot: with 100 slots, 97 gives 97, 98, 99.
    RunOn("вставка пустого уровня", SlotRange(slot, LevelSlots - 1),
          [&] { InsertEmptyLevel(slot); });
}

void TForm4::Delete1Click() {
    const int slot = menuSlot_;
    RunOn("удаление уровня", SlotRange(slot, LevelSlots - 1), [&] { DeleteLevel(slot); });
}
