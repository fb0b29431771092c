#include "Unit3.h"

#include "Application.h"
#include "CellLayout.h"
#include "Commands.h"
#include "History.h"
#include "LevelStore.h"

#include <QHideEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>
#include <cmath>

TForm3* Form3 = nullptr;

namespace {

constexpr QImage::Format CanvasFormat = QImage::Format_ARGB32_Premultiplied;

// What the label and the cursor's description call a layer and one cell of it.
const char* const LayerNames[] = {"кирпичи", "бонусы", "враги"};
const char* const CellNames[] = {"кирпич", "бонус", "враг"};

QImage Placeholder(int width, int height, int code, const QFont& font) {
    QImage image(width, height, CanvasFormat);
    image.fill(QColor(0xc0, 0xc0, 0xc0));
    QPainter painter(&image);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(0, 0, width - 1, height - 1);
    painter.setPen(Qt::black);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QString::number(code));
    return image;
}

} // namespace

TForm3::TForm3(QWidget* parent) : QWidget(parent) {
    setupUi(this);
    // uic sets only the size of a top-level window; the place is set here.
    move(171, 114);
    setAttribute(Qt::WA_QuitOnClose, false);
    // The view itself takes the keys for its cursor; Tab goes on to the buttons.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Картинки уровня"));
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(true);

    // The sheets and the canvas wait for the first redraw: most sessions
    // start without opening the view.
    ViewBitmap = QImage(LayoutOf(BricksLayer)->pictureWidth, LayoutOf(BricksLayer)->pictureHeight,
                        CanvasFormat);

    connect(Button1, &QPushButton::clicked, this, Handler(this, &TForm3::Button1Click));
    connect(Button3, &QPushButton::clicked, this, Handler(this, &TForm3::Button3Click));
    connect(Button5, &QPushButton::clicked, this, Handler(this, &TForm3::Button5Click));
    connect(Button7, &QPushButton::clicked, this, Handler(this, &TForm3::Button7Click));
    connect(Button8, &QPushButton::clicked, this, Handler(this, &TForm3::Button8Click));
    connect(Button11, &QPushButton::clicked, this, Handler(this, &TForm3::Button11Click));
    connect(Button12, &QPushButton::clicked, this, Handler(this, &TForm3::Button12Click));
    connect(Button13, &QPushButton::clicked, this, Handler(this, &TForm3::Button13Click));
    AddHistoryKeys(this, Handler(this, &TForm3::Button12Click),
                   Handler(this, &TForm3::Button13Click));
    FollowHistory(Button12, Button13);

    // An undone step shows at once, as a click would show it.
    connect(&LevelCommands::Instance(), &LevelCommands::stepReverted, this, [this] {
        if (ShowsLayer())
            RedrawView(ViewMode);
    });
    // A stale view says so at once.
    connect(&LevelCommands::Instance(), &LevelCommands::currentSlotChanged, this,
            &TForm3::ShowDrawn);
    ShowDrawn();
}

void TForm3::LoadPictureSet(int mode) {
    const int set = mode - BricksLayer;
    const CellLayout* layout = LayoutOf(mode);
    const QImage sheet = QImage(QString::fromLatin1(layout->sheet)).convertToFormat(CanvasFormat);
    const int count = std::min(sheet.width() / layout->pictureWidth, 256);
    for (int code = 0; code < count; ++code)
        pictures_[set][code] =
            sheet.copy(code * layout->pictureWidth, 0, layout->pictureWidth, layout->pictureHeight);
    loaded_[set] = true;
}

const QImage& TForm3::Picture(int mode, int code) {
    if (!loaded_[mode - BricksLayer])
        LoadPictureSet(mode);
    QImage& picture = pictures_[mode - BricksLayer][code];
    if (picture.isNull()) {
        const CellLayout* layout = LayoutOf(mode);
        picture = Placeholder(layout->pictureWidth, layout->pictureHeight, code, font());
    }
    return picture;
}

void TForm3::RedrawView(int mode) {
    const CellLayout* layout = LayoutOf(mode);
    const std::uint8_t* cells = layout ? layout->SlotCells(CurrentLevel) : nullptr;
    // A layer whose cells tile the whole canvas needs no clearing first.
    if (canvas_.isNull())
        canvas_ = QImage(LayoutOf(BricksLayer)->AreaWidth(), LayoutOf(BricksLayer)->AreaHeight(),
                         CanvasFormat);
    const bool tiles = cells && layout->pitchX == layout->pictureWidth &&
                       layout->pitchY == layout->pictureHeight &&
                       layout->columns * layout->pitchX == canvas_.width() &&
                       layout->rows * layout->pitchY == canvas_.height();
    if (!tiles)
        canvas_.fill(Qt::transparent);
    if (cells) {
        QPainter painter(&canvas_);
        // Over a cleared canvas, copying a picture's pixels with their alpha
        // gives what blending would, at the cost of a copy.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (int i = 0; i < layout->CellCount(); ++i) {
            ViewBitmap = Picture(mode, cells[i]);
            painter.drawImage(layout->CellX(i), layout->CellY(i), ViewBitmap);
        }
    }
    drawnMode_ = cells ? mode : NoLayer;
    drawnSlot_ = CurrentLevel;
    if (cells) {
        std::copy(cells, cells + layout->CellCount(), drawnCodes_.begin());
        cursorRow_ = std::min(cursorRow_, layout->rows - 1);
        cursorColumn_ = std::min(cursorColumn_, layout->columns - 1);
    }
    ShowDrawn();
    update();
}

QRect TForm3::CursorRect() const {
    const CellLayout* layout = LayoutOf(drawnMode_);
    if (!layout)
        return {};
    const int cell = cursorRow_ * layout->columns + cursorColumn_;
    return {layout->CellX(cell), layout->CellY(cell), layout->pictureWidth, layout->pictureHeight};
}

// Rows and columns of the playfield, counted from 0 as the levels are.
QString TForm3::CursorText() const {
    const CellLayout* layout = LayoutOf(drawnMode_);
    if (!layout)
        return QStringLiteral("Слой не нарисован");
    return QStringLiteral("%1, строка %2, столбец %3: %4")
        .arg(QString::fromUtf8(CellNames[drawnMode_ - BricksLayer]))
        .arg(cursorRow_)
        .arg(cursorColumn_)
        .arg(drawnCodes_[static_cast<std::size_t>(cursorRow_ * layout->columns + cursorColumn_)]);
}

void TForm3::ShowDrawn() {
    QString line;
    if (drawnMode_ != NoLayer) {
        line = QStringLiteral("Уровень %1, %2")
                   .arg(drawnSlot_)
                   .arg(QString::fromUtf8(LayerNames[drawnMode_ - BricksLayer]));
        if (CurrentLevel != drawnSlot_)
            line += QStringLiteral(" (текущий уровень: %1)").arg(CurrentLevel);
    }
    Label1->setText(line);
    Label1->setAccessibleName(line.isEmpty() ? QStringLiteral("Слой не нарисован") : line);
    setAccessibleDescription(CursorText());
}

void TForm3::MoveCursor(int row, int column) {
    const CellLayout* layout = LayoutOf(drawnMode_);
    if (!layout)
        return;
    row = std::clamp(row, 0, layout->rows - 1);
    column = std::clamp(column, 0, layout->columns - 1);
    if (row == cursorRow_ && column == cursorColumn_)
        return;
    update(CursorRect());
    cursorRow_ = row;
    cursorColumn_ = column;
    update(CursorRect());
    setAccessibleDescription(CursorText());
}

void TForm3::PlaceCursor(int cell) {
    const CellLayout* layout = LayoutOf(ViewMode);
    if (!layout || cell < 0)
        return;
    update(CursorRect());
    cursorRow_ = cell / layout->columns;
    cursorColumn_ = cell % layout->columns;
    update(CursorRect());
    setAccessibleDescription(CursorText());
}

// Cells never overlap and each is copied with its alpha over its own place,
// so drawing a few gives the pixels a full redraw would.
void TForm3::RedrawCells(int mode, const std::vector<int>& changed) {
    const CellLayout* layout = LayoutOf(mode);
    const std::uint8_t* cells = layout ? layout->SlotCells(CurrentLevel) : nullptr;
    if (!cells || canvas_.isNull() || drawnMode_ != mode)
        return;
    QPainter painter(&canvas_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int i : changed) {
        ViewBitmap = Picture(mode, cells[i]);
        painter.drawImage(layout->CellX(i), layout->CellY(i), ViewBitmap);
        update(layout->CellX(i), layout->CellY(i), ViewBitmap.width(), ViewBitmap.height());
    }
}

namespace {

// What a click and a stroke of each layer are called in the undo history.
QString ClickName(int mode) {
    static const char* const names[] = {"изменение кирпича", "изменение бонуса", "изменение врага"};
    return QString::fromUtf8(names[mode - BricksLayer]);
}

QString StrokeName(int mode) {
    static const char* const names[] = {"рисование кирпичей", "рисование бонусов",
                                        "рисование врагов"};
    return QString::fromUtf8(names[mode - BricksLayer]);
}

void Fill(const char* name, void (*fill)(int)) {
    const int slot = CurrentLevel;
    LevelCommands::Instance().Run(QString::fromUtf8(name), {slot}, [&] { fill(slot); });
}

} // namespace

void TForm3::FormMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
    const int slot = CurrentLevel;
    if (CellAt(ViewMode, x, y) >= 0)
        LevelCommands::Instance().Run(ClickName(ViewMode), {slot},
                                      [&] { ClickSlotCell(slot, ViewMode, x, y); });
    RedrawView(ViewMode);
}

void TForm3::Button1Click() {
    ViewMode = BricksLayer;
    RedrawView(ViewMode);
}

void TForm3::Button3Click() {
    ViewMode = BonusesLayer;
    RedrawView(ViewMode);
}

void TForm3::Button5Click() {
    ViewMode = EnemiesLayer;
    RedrawView(ViewMode);
}

void TForm3::Button7Click() {
    Fill("заливка врагов", FillEnemies);
}

void TForm3::Button8Click() {
    Fill("заливка бонусов", FillBonuses);
}

void TForm3::Button11Click() {
    Fill("заливка кирпичей", FillBricks);
}

void TForm3::Button12Click() {
    LevelCommands::Instance().Undo();
}

void TForm3::Button13Click() {
    LevelCommands::Instance().Redo();
}

// After a press whose click made a step: the cell under (X, Y) has its code.
void TForm3::BeginStroke(int x, int y) {
    const int index = CellAt(ViewMode, x, y);
    const std::uint8_t* cells = index >= 0 ? LayoutOf(ViewMode)->SlotCells(CurrentLevel) : nullptr;
    if (!cells || drawnMode_ != ViewMode)
        return;
    stroke_.active = true;
    stroke_.slot = CurrentLevel;
    stroke_.mode = ViewMode;
    stroke_.code = cells[index];
    stroke_.step = LevelCommands::Instance().LastStep();
    stroke_.last = QPoint(x, y);
}

void TForm3::StrokeTo(int x, int y) {
    LevelCommands& commands = LevelCommands::Instance();
    // Any other change or undo in between, another level or layer, or a
    // hidden view ends the stroke: its step is no longer the one on top.
    if (commands.LastStep() != stroke_.step || CurrentLevel != stroke_.slot ||
        ViewMode != stroke_.mode || drawnMode_ != stroke_.mode) {
        stroke_.active = false;
        return;
    }
    const std::vector<int> path =
        CellsAlong(stroke_.mode, stroke_.last.x(), stroke_.last.y(), x, y);
    stroke_.last = QPoint(x, y);
    const std::uint8_t* cells = LayoutOf(stroke_.mode)->SlotCells(stroke_.slot);
    if (std::all_of(path.begin(), path.end(), [&](int i) { return cells[i] == stroke_.code; }))
        return;
    const LevelCommands::Snapshot before = LevelCommands::Take({stroke_.slot});
    std::vector<int> changed;
    for (int index : path) {
        if (SetSlotCell(stroke_.slot, stroke_.mode, index, stroke_.code))
            changed.push_back(index);
    }
    commands.Extend(stroke_.step, StrokeName(stroke_.mode), before);
    stroke_.step = commands.LastStep();
    RedrawCells(stroke_.mode, changed);
}

void TForm3::paintEvent(QPaintEvent*) {
    if (canvas_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, canvas_);
    if (hasFocus() && drawnMode_ != NoLayer) {
        // Dark and light lines, so the frame shows on any picture.
        const QRect cell = CursorRect();
        painter.setBrush(Qt::NoBrush);
        painter.setPen(Qt::black);
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        painter.drawRect(cell.adjusted(2, 2, -3, -3));
        painter.setPen(Qt::white);
        painter.drawRect(cell.adjusted(1, 1, -2, -2));
    }
}

// Every press counts once, whatever the button; a double click's second
// press arrives through mouseDoubleClickEvent, which forwards here.
void TForm3::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    const int x = static_cast<int>(std::floor(at.x()));
    const int y = static_cast<int>(std::floor(at.y()));
    PlaceCursor(CellAt(ViewMode, x, y));
    // A press during a stroke (another button) ends it and begins its own.
    stroke_.active = false;
    Guard([&] {
        const quint64 before = LevelCommands::Instance().LastStep();
        FormMouseDown(event->button(), event->modifiers(), x, y);
        if (LevelCommands::Instance().LastStep() != before)
            BeginStroke(x, y);
    });
    event->accept();
}

void TForm3::mouseMoveEvent(QMouseEvent* event) {
    if (!stroke_.active || event->buttons() == Qt::NoButton)
        return;
    const QPointF at = event->position();
    const int x = static_cast<int>(std::floor(at.x()));
    const int y = static_cast<int>(std::floor(at.y()));
    Guard([&] { StrokeTo(x, y); });
    event->accept();
}

void TForm3::mouseReleaseEvent(QMouseEvent* event) {
    stroke_.active = false;
    event->accept();
}

// Keys that a focused button leaves alone reach here too; they are not the
// cursor's.
void TForm3::keyPressEvent(QKeyEvent* event) {
    const CellLayout* layout = LayoutOf(drawnMode_);
    if (!layout || !hasFocus()) {
        QWidget::keyPressEvent(event);
        return;
    }
    int row = cursorRow_;
    int column = cursorColumn_;
    switch (event->key()) {
    case Qt::Key_Left:
        --column;
        break;
    case Qt::Key_Right:
        ++column;
        break;
    case Qt::Key_Up:
        --row;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    case Qt::Key_Home:
        column = 0;
        break;
    case Qt::Key_End:
        column = layout->columns - 1;
        break;
    case Qt::Key_PageUp:
        row = 0;
        break;
    case Qt::Key_PageDown:
        row = layout->rows - 1;
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // One press, one click, as a held mouse button clicks once.
        if (!event->isAutoRepeat()) {
            const int cell = cursorRow_ * layout->columns + cursorColumn_;
            const int x = layout->CellX(cell);
            const int y = layout->CellY(cell);
            Guard([&] { FormMouseDown(Qt::NoButton, {}, x, y); });
        }
        event->accept();
        return;
    }
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    MoveCursor(row, column);
    event->accept();
}

void TForm3::showEvent(QShowEvent* event) {
    if (!event->spontaneous())
        setFocus(Qt::OtherFocusReason);
    QWidget::showEvent(event);
}

// Closing the view forgets what it drew; a minimised window keeps it.
void TForm3::hideEvent(QHideEvent* event) {
    stroke_.active = false;
    if (!event->spontaneous() && !canvas_.isNull()) {
        canvas_.fill(Qt::transparent);
        drawnMode_ = NoLayer;
        ShowDrawn();
    }
    QWidget::hideEvent(event);
}
