#include "Unit3.h"

#include "Application.h"
#include "CellLayout.h"
#include "Commands.h"
#include "History.h"
#include "LevelStore.h"

#include <QHideEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

TForm3* Form3 = nullptr;

namespace {

constexpr QImage::Format CanvasFormat = QImage::Format_ARGB32_Premultiplied;

// The picture sheets, one row of equal frames each, in mode order.
const char* const SheetNames[] = {":/ImageList3.png", ":/ImageList1.png", ":/ImageList2.png"};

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
    move(171, 114);
    setAttribute(Qt::WA_QuitOnClose, false);

    // The sheets and the canvas wait for the first redraw: most sessions
    // start without opening the view.
    ViewBitmap = QImage(LayoutOf(1)->pictureWidth, LayoutOf(1)->pictureHeight, CanvasFormat);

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
}

void TForm3::LoadPictureSet(int mode) {
    const int set = mode - 1;
    const CellLayout* layout = LayoutOf(mode);
    const QImage sheet = QImage(QString::fromLatin1(SheetNames[set])).convertToFormat(CanvasFormat);
    const int count = std::min(sheet.width() / layout->pictureWidth, 256);
    for (int code = 0; code < count; ++code)
        pictures[set][code] =
            sheet.copy(code * layout->pictureWidth, 0, layout->pictureWidth, layout->pictureHeight);
    loaded[set] = true;
}

const QImage& TForm3::Picture(int mode, int code) {
    if (!loaded[mode - 1])
        LoadPictureSet(mode);
    QImage& picture = pictures[mode - 1][code];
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
    if (canvas.isNull())
        canvas = QImage(LayoutOf(1)->areaWidth, LayoutOf(1)->areaHeight, CanvasFormat);
    const bool tiles = cells && layout->pitchX == layout->pictureWidth &&
                       layout->pitchY == layout->pictureHeight &&
                       layout->columns * layout->pitchX == canvas.width() &&
                       layout->rows * layout->pitchY == canvas.height();
    if (!tiles)
        canvas.fill(Qt::transparent);
    if (cells) {
        QPainter painter(&canvas);
        // Over a cleared canvas, copying a picture's pixels with their alpha
        // gives what blending would, at the cost of a copy.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (int i = 0; i < layout->CellCount(); ++i) {
            ViewBitmap = Picture(mode, cells[i]);
            painter.drawImage(layout->CellX(i), layout->CellY(i), ViewBitmap);
        }
    }
    drawnMode = cells ? mode : 0;
    update();
}

// Cells never overlap and each is copied with its alpha over its own place,
// so drawing a few gives the pixels a full redraw would.
void TForm3::RedrawCells(int mode, const std::vector<int>& changed) {
    const CellLayout* layout = LayoutOf(mode);
    const std::uint8_t* cells = layout ? layout->SlotCells(CurrentLevel) : nullptr;
    if (!cells || canvas.isNull() || drawnMode != mode)
        return;
    QPainter painter(&canvas);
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
    return QString::fromUtf8(names[mode - 1]);
}

QString StrokeName(int mode) {
    static const char* const names[] = {"рисование кирпичей", "рисование бонусов",
                                        "рисование врагов"};
    return QString::fromUtf8(names[mode - 1]);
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
    ViewMode = 1;
    RedrawView(ViewMode);
}

void TForm3::Button3Click() {
    ViewMode = 2;
    RedrawView(ViewMode);
}

void TForm3::Button5Click() {
    ViewMode = 3;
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
    if (!cells || drawnMode != ViewMode)
        return;
    stroke.active = true;
    stroke.slot = CurrentLevel;
    stroke.mode = ViewMode;
    stroke.code = cells[index];
    stroke.step = LevelCommands::Instance().LastStep();
    stroke.last = QPoint(x, y);
}

void TForm3::StrokeTo(int x, int y) {
    LevelCommands& commands = LevelCommands::Instance();
    // Any other change or undo in between, another level or layer, or a
    // hidden view ends the stroke: its step is no longer the one on top.
    if (commands.LastStep() != stroke.step || CurrentLevel != stroke.slot ||
        ViewMode != stroke.mode || drawnMode != stroke.mode) {
        stroke.active = false;
        return;
    }
    const std::vector<int> path = CellsAlong(stroke.mode, stroke.last.x(), stroke.last.y(), x, y);
    stroke.last = QPoint(x, y);
    const std::uint8_t* cells = LayoutOf(stroke.mode)->SlotCells(stroke.slot);
    if (std::all_of(path.begin(), path.end(), [&](int i) { return cells[i] == stroke.code; }))
        return;
    const LevelCommands::Snapshot before = LevelCommands::Take({stroke.slot});
    std::vector<int> changed;
    for (int index : path) {
        if (SetSlotCell(stroke.slot, stroke.mode, index, stroke.code))
            changed.push_back(index);
    }
    commands.Extend(stroke.step, StrokeName(stroke.mode), before);
    stroke.step = commands.LastStep();
    RedrawCells(stroke.mode, changed);
}

void TForm3::paintEvent(QPaintEvent*) {
    if (canvas.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, canvas);
}

// Every press counts once, whatever the button; a double click's second
// press arrives through mouseDoubleClickEvent, which forwards here.
void TForm3::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    const int x = static_cast<int>(std::floor(at.x()));
    const int y = static_cast<int>(std::floor(at.y()));
    // A press during a stroke (another button) ends it and begins its own.
    stroke.active = false;
    Guard([&] {
        const quint64 before = LevelCommands::Instance().LastStep();
        FormMouseDown(event->button(), event->modifiers(), x, y);
        if (LevelCommands::Instance().LastStep() != before)
            BeginStroke(x, y);
    });
    event->accept();
}

void TForm3::mouseMoveEvent(QMouseEvent* event) {
    if (!stroke.active || event->buttons() == Qt::NoButton)
        return;
    const QPointF at = event->position();
    const int x = static_cast<int>(std::floor(at.x()));
    const int y = static_cast<int>(std::floor(at.y()));
    Guard([&] { StrokeTo(x, y); });
    event->accept();
}

void TForm3::mouseReleaseEvent(QMouseEvent* event) {
    stroke.active = false;
    event->accept();
}

// Closing the view forgets what it drew; a minimised window keeps it.
void TForm3::hideEvent(QHideEvent* event) {
    stroke.active = false;
    if (!event->spontaneous() && !canvas.isNull()) {
        canvas.fill(Qt::transparent);
        drawnMode = 0;
    }
    QWidget::hideEvent(event);
}
