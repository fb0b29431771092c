/*
 * Runs the editor's main window: it wires buttons, shortcuts and undo keys to handlers and shows
 * the current level, the file name for saving and a log. The grid and the parameter line are
 * working copies, filled from the current level by Button3Click and Button6Click and stored back
 * by Button1Click and Button5Click. Changes to levels go through LevelCommands. The saves take
 * their name from Edit2, and both ways of opening a file meet in TakeLevelFile, which reads it,
 * may ask about unsaved levels, replaces the slots and then refreshes the copies.
 */
#include "Unit1.h"

#include "Application.h"
#include "BrickGrid.h"
#include "CellLayout.h"
#include "Commands.h"
#include "Errors.h"
#include "FileChanges.h"
#include "History.h"
#include "LevelFile.h"
#include "LevelStore.h"
#include "ParamLine.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QPixmap>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <algorithm>
#include <functional>

TForm1* Form1 = nullptr;

namespace {

// The save button's glyph, a diskette. Drawn here: asking the style for
// its save icon searches the icon themes, a good part of start-up time.
QIcon SaveGlyph() {
    QPixmap glyph(16, 16);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setPen(QColor(0x10, 0x20, 0x60));
    p.setBrush(QColor(0x30, 0x50, 0xa0));
    // With a pen, drawRect covers one pixel more each way: 14 by 14 here, which leaves a clear
    // pixel all round. The shapes after it have no pen and fill exactly their size.
    p.drawRect(1, 1, 13, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(4, 2, 8, 5);
    p.setBrush(QColor(0xc0, 0xc0, 0xc0));
    p.drawRect(5, 10, 6, 4);
    p.setBrush(QColor(0x30, 0x50, 0xa0));
    p.drawRect(9, 11, 1, 2);
    return QIcon(glyph);
}

// "1, 3, 5", at most ten numbers, then "…".
QString SlotList(const std::vector<int>& numbered) {
    QStringList numbers;
    // Twelve slots from 0 to 11 give "0, 1, 2, 3, 4, 5, 6, 7, 8, 9, …"; exactly ten are listed
    // without the mark.
    for (std::size_t i = 0; i < numbered.size() && i < 10; ++i)
        numbers.append(QString::number(numbered[i]));
    if (numbered.size() > 10)
        numbers.append(QStringLiteral("…"));
    return numbers.join(QStringLiteral(", "));
}

// A path under the working directory is shown relative to it.
QString ShownPath(const QString& path) {
    // Under /a the file /a/b/x.skd becomes "b/x.skd", while /c/x.skd would become "../c/x.skd" and
    // is shown in full. The result can stay absolute too, as between Windows drives. Testing for
    // "../" with its slash keeps a folder named "..old" inside.
    QString relative = QDir::current().relativeFilePath(path);
    if (QDir::isAbsolutePath(relative) || relative.startsWith(QStringLiteral("../")) ||
        relative == QStringLiteral(".."))
        return QDir::cleanPath(path);
    return relative;
}

// A grid cell that tells a screen reader which brick it stands for. The grid
// is transposed: its column is the playfield's row, its row the column.
class GridCell : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    // Items the table makes by itself are clones of the prototype, and this keeps them GridCells.
    QTableWidgetItem* clone() const override { return new GridCell(*this); }
    QVariant data(int role) const override {
        if (role != Qt::AccessibleTextRole)
            return QTableWidgetItem::data(role);
        const QString shown = text();
        // The cell's text goes in last, when no other place marker is left, so a "%1" typed into a
        // cell is spoken as it stands.
        return QStringLiteral("кирпич, строка %1, столбец %2: %3")
            .arg(column())
            .arg(row())
            .arg(shown.isEmpty() ? QStringLiteral("пусто") : shown);
    }
};

// Tab while a cell is edited keeps the cell and leaves the grid, as Tab
// without an editor does, instead of editing the next cell round and round.
class GridDelegate : public QStyledItemDelegate {
public:
    // LEAVE is called with true to go on to the next field and with false to go back.
    GridDelegate(QObject* parent, std::function<void(bool)> leave)
        : QStyledItemDelegate(parent), leave_(std::move(leave)) {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Both forms in which Shift+Tab can arrive.
            const bool back = key->key() == Qt::Key_Backtab ||
                              (key->key() == Qt::Key_Tab && key->modifiers() & Qt::ShiftModifier);
            if (back || key->key() == Qt::Key_Tab) {
                // Commit, close, then leave: the text has to reach the cell while the editor
                // exists, and the focus moves on once the editor is done. The true result stops
                // the base class from opening the next cell.
                emit commitData(editor);
                emit closeEditor(editor, NoHint);
                leave_(!back);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    std::function<void(bool)> leave_;
};

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setupUi(this);
    // uic sets only the size of a top-level window; the place is set here.
    move(231, 111);
    BitBtn1->setIcon(SaveGlyph());
    BitBtn2->setIcon(BitBtn1->icon());

    // For cells the table creates later; the loop below fills the present ones with "1".
    StringGrid1->setItemPrototype(new GridCell);
    for (int c = 0; c < GridColumns; ++c) {
        for (int r = 0; r < GridRows; ++r)
            StringGrid1->setItem(r, c, new GridCell(QStringLiteral("1")));
    }
    // The form's focusNextPrevChild is called, not the grid's, so Tab goes to the next field of
    // the window and not to another cell.
    StringGrid1->setItemDelegate(
        new GridDelegate(StringGrid1, [this](bool next) { focusNextPrevChild(next); }));
    // The filter is set on the grid alone: while a cell is edited, its editor gets the copy and
    // paste keys for its own text.
    StringGrid1->installEventFilter(this);
    // Return and Enter press the focused button, as Space does.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(true);

    connect(Button1, &QPushButton::clicked, this, Handler(this, &TForm1::Button1Click));
    connect(Button3, &QPushButton::clicked, this, Handler(this, &TForm1::Button3Click));
    connect(Button4, &QPushButton::clicked, this, Handler(this, &TForm1::Button4Click));
    connect(Button5, &QPushButton::clicked, this, Handler(this, &TForm1::Button5Click));
    connect(Button6, &QPushButton::clicked, this, Handler(this, &TForm1::Button6Click));
    connect(Button8, &QPushButton::clicked, this, Handler(this, &TForm1::Button8Click));
    connect(Button9, &QPushButton::clicked, this, Handler(this, &TForm1::Button9Click));
    connect(BitBtn1, &QPushButton::clicked, this, Handler(this, &TForm1::BitBtn1Click));
    connect(BitBtn2, &QPushButton::clicked, this, Handler(this, &TForm1::BitBtn2Click));
    connect(Button11, &QPushButton::clicked, this, Handler(this, &TForm1::Button11Click));
    connect(Button14, &QPushButton::clicked, this, Handler(this, &TForm1::Button14Click));
    // Return in either input field does the same as the button that enters it.
    connect(Edit1, &QLineEdit::returnPressed, this, Handler(this, &TForm1::Button4Click));
    connect(Edit3, &QLineEdit::returnPressed, this, Handler(this, &TForm1::Button5Click));
    connect(Button12, &QPushButton::clicked, this, Handler(this, &TForm1::Button12Click));
    connect(Button13, &QPushButton::clicked, this, Handler(this, &TForm1::Button13Click));

    // The shortcut is a child of the window, so it works while this window is active and is
    // deleted with it.
    auto shortcut = [this](const QKeySequence& keys, void (TForm1::*handler)()) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, Handler(this, handler));
    };
    shortcut(QKeySequence::Open, &TForm1::Button11Click);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), &TForm1::BitBtn1Click);
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &TForm1::BitBtn2Click);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_L), &TForm1::Button14Click);
    shortcut(QKeySequence(Qt::Key_F1), &TForm1::Button8Click);
    AddHistoryKeys(this, Handler(this, &TForm1::Button12Click),
                   Handler(this, &TForm1::Button13Click));
    FollowHistory(Button12, Button13);

    LevelCommands& commands = LevelCommands::Instance();
    connect(&commands, &LevelCommands::savedStateChanged, this,
            [this] { setWindowModified(LevelCommands::Instance().AnyUnsaved()); });
    connect(&commands, &LevelCommands::stepReverted, this, &TForm1::AppendMemoLine);
    // The signal reports changes only, so the starting state is set by hand.
    setWindowModified(commands.AnyUnsaved());

    // Which slot the commands address and which file the saves write.
    connect(&commands, &LevelCommands::currentSlotChanged, this, &TForm1::ShowLevelLine);
    connect(Edit2, &QLineEdit::textChanged, this, &TForm1::ShowFileLine);
    // Filled once here for the same reason: the connections above fire only on later changes.
    ShowLevelLine();
    ShowFileLine();

    // The file name is made from Edit2 whenever it is asked for, so the watch follows what the
    // user types there.
    WatchForOtherWriters(
        this, [this] { return Edit2->text() + QStringLiteral(".skd"); },
        [this](const KnownFile& known, const SaveAnswers& answers) {
            ResaveLevelFile(known, answers);
        },
        [this](const QString& file, int firstSlot) { ReopenLevelFile(file, firstSlot); });
}

void TForm1::ShowLevelLine() {
    Label3->setText(QStringLiteral("Уровень: %1").arg(CurrentLevel));
    // An accessible name set once would replace the label's text for a screen reader, so it has to
    // change along with the text.
    Label3->setAccessibleName(Label3->text());
}

void TForm1::ShowFileLine() {
    Label4->setText(QStringLiteral("Файл: ") + Edit2->text() + QStringLiteral(".skd"));
    Label4->setAccessibleName(Label4->text());
}

// A place in the table can be without an item; writers come through here so that there is one to
// set.
QTableWidgetItem* TForm1::GridItem(int row, int column) {
    QTableWidgetItem* cell = StringGrid1->item(row, column);
    if (!cell) {
        cell = new GridCell;
        StringGrid1->setItem(row, column, cell);
    }
    return cell;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps the key from the table, whose own copy takes just the current cell.
    if (watched == StringGrid1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy)) {
            Guard([this] { CopyCells(); });
            return true;
        }
        if (key->matches(QKeySequence::Paste)) {
            Guard([this] { PasteCells(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::CopyCells() {
    const QList<QTableWidgetSelectionRange> ranges = StringGrid1->selectedRanges();
    // Stands for the current cell when nothing is selected; otherwise the first selected range
    // replaces it. With no current cell its indexes are -1 and nothing is copied.
    QTableWidgetSelectionRange block(StringGrid1->currentRow(), StringGrid1->currentColumn(),
                                     StringGrid1->currentRow(), StringGrid1->currentColumn());
    if (!ranges.isEmpty())
        block = ranges.first();
    if (block.topRow() < 0 || block.leftColumn() < 0)
        return;
    QStringList lines;
    for (int r = block.topRow(); r <= block.bottomRow(); ++r) {
        QStringList cells;
        for (int c = block.leftColumn(); c <= block.rightColumn(); ++c) {
            const QTableWidgetItem* cell = StringGrid1->item(r, c);
            cells.append(cell ? cell->text() : QString());
        }
        lines.append(cells.join(u'\t'));
    }
    // Cells are parted by tabs and rows by line breaks, the form PasteCells reads back: a block of
    // two by two becomes "a\tb\nc\td".
    QGuiApplication::clipboard()->setText(lines.join(u'\n'));
}

// Lines from spreadsheets end in "\r\n" and the block in a line break.
void TForm1::PasteCells() {
    const int top = StringGrid1->currentRow();
    const int left = StringGrid1->currentColumn();
    QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
    // Text that ends in a line break splits into one empty part too many. An empty clipboard gives
    // just that part, so the list becomes empty and the paste ends below without touching a cell.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (top < 0 || left < 0 || lines.isEmpty())
        return;
    int bottom = top;
    int right = left;
    // The block is cut at the grid's edges: three columns pasted at the last column leave one
    // value from each line.
    for (int i = 0; i < lines.size() && top + i < GridRows; ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringList cells = line.split(u'\t');
        for (int j = 0; j < cells.size() && left + j < GridColumns; ++j) {
            GridItem(top + i, left + j)->setText(cells[j]);
            // Keeps the widest line, as lines may hold different numbers of cells; the selection
            // then covers the whole block.
            right = std::max(right, left + j);
        }
        bottom = top + i;
    }
    // The earlier selection would otherwise stay beside the pasted block.
    StringGrid1->clearSelection();
    StringGrid1->setRangeSelected(QTableWidgetSelectionRange(top, left, bottom, right), true);
}

void TForm1::AppendMemoLine(const QString& line) {
    Memo1->appendLine();
    Memo1->appendText(line);
}

// Stores the grid into the current slot, column by column; a bad cell stops
// it there, with the cells before it kept.
void TForm1::Button1Click() {
    // Read once, so that the slot named to the command and the slot written are the same.
    const int slot = CurrentLevel;
    LevelCommands::Instance().Run(QStringLiteral("перевод сетки в кирпичи"), {slot}, [&] {
        for (int c = 0; c < GridColumns; ++c) {
            for (int r = 0; r < GridRows; ++r) {
                // Table row 4, column 2 is stored as column 2 first, then 4, because of the
                // transposed grid. A place without an item counts as empty text.
                const QTableWidgetItem* cell = StringGrid1->item(r, c);
                StoreGridCell(slot, c, r, cell ? cell->text() : QString());
            }
        }
    });
    Memo1->appendText(BrickTrace());
}

// The reverse of Button1Click: copies the current level into the grid, over any cell text not yet
// stored.
void TForm1::Button3Click() {
    for (int c = 0; c < GridColumns; ++c) {
        for (int r = 0; r < GridRows; ++r) {
            const QString text = GridCellText(CurrentLevel, c, r);
            GridItem(r, c)->setText(text);
        }
    }
}

void TForm1::Button4Click() {
    LevelCommands::Instance().EnterLevel(Edit1->text());
}

void TForm1::Button5Click() {
    const int slot = CurrentLevel;
    // Declared outside the command, which fills it by reference, as the lines below print it after
    // Run has returned.
    ParamTrace trace;
    LevelCommands::Instance().Run(QStringLiteral("ввод параметров"), {slot},
                                  [&] { trace = EnterParamLine(Edit3->text(), slot); });
    Memo1->appendText(trace.echo);
    Memo1->appendLine();
    Memo1->appendText(trace.fields);
    Memo1->appendLine();
    Memo1->appendText(trace.values);
}

void TForm1::Button6Click() {
    // Puts the current level's parameters into the field Button5Click reads, so they can be edited
    // and entered again.
    Edit3->setText(ParamLineText(CurrentLevel));
}

void TForm1::Button8Click() {
    // exec() returns only when the dialog is closed, unlike the windows opened by the next two
    // handlers, which stay open beside this one.
    OKRightDlg->exec();
}

void TForm1::Button9Click() {
    Form3->show();
    // show() does nothing for a window already visible, so it is also raised and activated in case
    // it is covered.
    Form3->raise();
    Form3->activateWindow();
}

// The overview waits for its first use: most sessions start without it.
void TForm1::Button14Click() {
    // Created once; later calls bring the same window back.
    if (!Form4)
        Form4 = new TForm4;
    Form4->show();
    Form4->raise();
    Form4->activateWindow();
}

// One level over a file that holds a set would lose the set's other levels.
void TForm1::BitBtn1Click() {
    // Taken once, so the question and the save speak of the same file.
    const QString baseName = Edit2->text();
    const QFileInfo target(baseName + QStringLiteral(".skd"));
    // A file of exactly one record is replaced without this question. A name with a null character
    // skips the look at the disk and goes straight on to the save.
    if (!baseName.contains(QChar(u'\0')) && target.isFile() && target.size() != LevelRecordSize) {
        // The level count is a whole division: three records and a few stray bytes show as 3, a
        // file shorter than one record as 0.
        const QString question =
            QStringLiteral("Файл «%1» содержит %2 байт (уровней: %3). Заменить его одним уровнем?")
                .arg(baseName + QStringLiteral(".skd"))
                .arg(target.size())
                .arg(target.size() / LevelRecordSize);
        if (!Application::Ask(this, question, QStringLiteral("Заменить")))
            return;
    }
    SaveWithQuestions(
        this, baseName + QStringLiteral(".skd"),
        [&](const SaveAnswers& answers) {
            LevelCommands::Instance().SaveLevel(baseName, CurrentLevel, answers);
        },
        [this](const QString& file, int firstSlot) { ReopenLevelFile(file, firstSlot); });
}

void TForm1::BitBtn2Click() {
    const QString baseName = Edit2->text();
    // Filled by the save below; when SaveWithQuestions returns false, the method ends without a
    // log line.
    int count = 0;
    if (!SaveWithQuestions(
            this, baseName + QStringLiteral(".skd"),
            [&](const SaveAnswers& answers) {
                count = LevelCommands::Instance().SaveSet(baseName, answers);
            },
            [this](const QString& file, int firstSlot) { ReopenLevelFile(file, firstSlot); }))
        return;
    AppendMemoLine(QStringLiteral("Сохранено уровней: %1 в «%2»").arg(count).arg(FileName));
}

// After another program changed the file: the level or the set it holds.
void TForm1::ResaveLevelFile(const KnownFile& known, const SaveAnswers& answers) {
    const QString baseName = Edit2->text();
    // A single level goes back from the slot the file is known by, not from the current one: with
    // a file of slot 5, slot 5 is saved even if the user has moved on to 9.
    if (known.count == 1) {
        LevelCommands::Instance().SaveLevel(baseName, known.firstSlot, answers);
        return;
    }
    const int count = LevelCommands::Instance().SaveSet(baseName, answers);
    AppendMemoLine(QStringLiteral("Сохранено уровней: %1 в «%2»").arg(count).arg(FileName));
}

void TForm1::Button11Click() {
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Открыть файл уровней"), QDir::currentPath(),
        QStringLiteral("Файлы уровней (*.skd);;Все файлы (*)"));
    // The path is empty when the user cancels the file dialog.
    if (!path.isEmpty())
        OpenLevelFile(path);
}

void TForm1::Button12Click() {
    LevelCommands::Instance().Undo();
}

void TForm1::Button13Click() {
    LevelCommands::Instance().Redo();
}

void TForm1::OpenLevelFile(const QString& path) {
    // The file's first level goes into the current slot and the others into the slots after it.
    TakeLevelFile(path, CurrentLevel, true);
}

void TForm1::ReopenLevelFile(const QString& path, int firstSlot) {
    // The levels go back to the slot given by the caller, wherever the user is now, and without
    // the question about unsaved levels.
    TakeLevelFile(path, firstSlot, false);
}

void TForm1::TakeLevelFile(const QString& path, int first, bool askUnsaved) {
    const QString name = ShownPath(path);
    FileIdentity read;
    // The file is read before anything is asked or replaced, so a refusal below leaves levels,
    // grid and file name as they were.
    const std::vector<LevelRecord> records = ReadLevelFile(name, first, &read);
    // Three records from slot 4 end at 6. With no records LAST is one less than FIRST and the loop
    // below does not run.
    const int last = first + static_cast<int>(records.size()) - 1;

    LevelCommands& commands = LevelCommands::Instance();
    std::vector<int> replaced;
    for (int slot = first; slot <= last; ++slot) {
        // Collects just the unsaved slots that this file would overwrite; others do not matter
        // here.
        if (commands.IsUnsaved(slot))
            replaced.push_back(slot);
    }
    if (askUnsaved && !replaced.empty()) {
        const QString question =
            QStringLiteral("Уровни %1 не сохранены и будут заменены. Открыть файл?")
                .arg(SlotList(replaced));
        if (!Application::Ask(this, question, QStringLiteral("Открыть")))
            return;
    }
    commands.OpenRecords(QStringLiteral("открытие файла «%1»").arg(name), first, records);
    // Records the identity filled in by the reading above together with the slots used, after the
    // levels are in place.
    RememberFile(name, read, first, static_cast<int>(records.size()));

    // Both saves then write back to the file that was opened.
    if (name.endsWith(QStringLiteral(".skd")))
        Edit2->setText(name.chopped(4));
    // The grid and the parameter line are copies and would go on showing the old level without
    // this.
    Button3Click();
    Button6Click();
    // The other window is redrawn only if it is showing a layer.
    if (Form3->ShowsLayer())
        Form3->RedrawView(ViewMode);
    AppendMemoLine(QStringLiteral("Открыт файл «%1»: уровней %2, слоты %3–%4")
                       .arg(name)
                       .arg(records.size())
                       .arg(first)
                       .arg(last));
}

// The main window ends the program, whatever else is open; unsaved levels
// are not lost without a question.
void TForm1::closeEvent(QCloseEvent* event) {
    const std::vector<int> unsaved = LevelCommands::Instance().UnsavedSlots();
    if (!unsaved.empty()) {
        const QString question =
            QStringLiteral("Не сохранены уровни: %1. Закрыть редактор без сохранения?")
                .arg(SlotList(unsaved));
        // Stays false unless the question is answered with yes, so the window remains open in any
        // other case.
        bool close = false;
        Guard([&] {
            close = Application::Ask(this, question, QStringLiteral("Закрыть без сохранения"));
        });
        if (!close) {
            // An ignored close event makes Qt keep the window open.
            event->ignore();
            return;
        }
    }
    QWidget::closeEvent(event);
    // Qt ends by itself only after the last window closes, so open secondary windows would keep
    // the program running without this call.
    QCoreApplication::quit();
}
