#include "windows/Unit3.h"

#include "Commands.h"
#include "LevelDrawing.h"
#include "LevelStore.h"
#include "PictureSheets.h"
#include "accessibility/AccessibleNotices.h"
#include "shared/ErrorBox.h"
#include "shared/History.h"
#include "shared/WindowKeys.h"
#include "tools/Tool.h"
#include "view/CellGrid.h"
#include "view/CellSelection.h"
#include "view/LevelPanel.h"
#include "view/LevelStrip.h"
#include "view/MirrorToggle.h"
#include "view/ReadoutLabel.h"
#include "view/ToolPanel.h"
#include "view/ViewCanvas.h"
#include "view/ViewKeys.h"
#include "view/ViewMoves.h"
#include "view/ViewScroll.h"
#include "view/ViewSelection.h"
#include "view/ViewZoom.h"
#include "widgets/GridKeys.h"
#include "widgets/NameEdit.h"
#include "windows/PictureFile.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

TForm3* Form3 = nullptr;

namespace {

QPoint PixelOf(const QMouseEvent* event) {
    const QPointF at = event->position();
    return {static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y()))};
}

// The layer's cell nearest to AT: a rectangle dragged past an edge reaches it.
int CellNear(int layer, QPoint at) {
    const CellLayout* layout = LayoutOf(layer);
    if (!layout)
        return -1;
    return CellAt(layer, std::clamp(at.x(), 0, layout->AreaWidth() - 1),
                  std::clamp(at.y(), 0, layout->AreaHeight() - 1));
}

// What a tool would change: lines of the highlight with a light one inside,
// unlike the cursor's dark frame.
void PaintTarget(QPainter& painter, const QRect& cells, const QColor& highlight) {
    CellCursor::PaintRing(painter, cells, 0, highlight);
    CellCursor::PaintRing(painter, cells, 1, highlight);
    CellCursor::PaintRing(painter, cells, 2, Qt::white);
}

} // namespace

// The view as its tools see it.
class ViewToolContext : public ToolContext {
public:
    ViewToolContext(TForm3& view, LevelCommands& commands) : ToolContext(commands), view_(view) {}
    int Slot() const override { return CurrentLevel; }
    int Layer() const override { return ViewMode; }
    bool DrawsLayer() const override { return view_.canvas_.Layer() == ViewMode; }
    bool DrawsSlot() const override { return view_.canvas_.Slot() == CurrentLevel; }
    int DrawnLayer() const override { return view_.canvas_.Layer(); }
    int CursorCell() const override { return view_.cursor_.Cell(); }
    int PointerCell() const override { return view_.pointerCell_; }
    PaintTools& Tools() const override { return *view_.tools_; }
    CellSelection& Selection() const override { return view_.selection_->Selection(); }
    void Redraw() override { view_.RedrawView(ViewMode); }
    void RedrawCells(const std::vector<int>& changed) override { view_.RedrawCells(changed); }
    void OwnChange(const std::function<void()>& change) override { view_.OwnChange(change); }

private:
    TForm3& view_;
};

TForm3::TForm3(LevelCommands& commands, QWidget* parent) : QWidget(parent), commands_(commands) {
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
                        PictureSheets::Format);

    tools_ = new PaintTools(this);
    context_ = std::make_unique<ViewToolContext>(*this, commands_);
    panel_ = new ToolPanel(this, tools_);
    zoom_ = new ViewZoom(this, canvas_.Size());
    connect(zoom_, &ViewZoom::scaled, this, &TForm3::Rescaled);
    connect(zoom_->Scroll(), &ViewScroll::scrolled, this, &TForm3::Rescaled);
    // In the palette's last row, which no layer fills past its middle.
    readout_ = new ReadoutLabel(this);
    readout_->setObjectName(QStringLiteral("cellReadout"));
    readout_->setGeometry(980, 438, 160, 40);
    readout_->setAttribute(Qt::WA_TransparentForMouseEvents);
    readout_->setAccessibleDescription(
        QStringLiteral("Клетка под указателем, или под курсором, когда указатель не над ней"));
    // The tools' frame follows the pointer.
    setMouseTracking(true);
    connect(tools_, &PaintTools::toolChanged, this, [this] {
        ShowDrawn();
        ShowTarget();
    });
    connect(tools_, &PaintTools::codeChanged, this, [this] { ShowDrawn(); });
    connect(tools_, &PaintTools::frameChanged, this, &TForm3::ShowTarget);
    new MirrorToggle(this, tools_, savePictureButton);
    connect(tools_, &PaintTools::mirrorChanged, this, [this] {
        ShowDrawn();
        UpdateCanvas(canvas_.Rect()); // the axes
    });

    connect(Button1, &QPushButton::clicked, this, Handler(this, &TForm3::Button1Click));
    connect(Button3, &QPushButton::clicked, this, Handler(this, &TForm3::Button3Click));
    connect(Button5, &QPushButton::clicked, this, Handler(this, &TForm3::Button5Click));
    connect(Button7, &QPushButton::clicked, this, Handler(this, &TForm3::Button7Click));
    connect(Button8, &QPushButton::clicked, this, Handler(this, &TForm3::Button8Click));
    connect(Button11, &QPushButton::clicked, this, Handler(this, &TForm3::Button11Click));
    connect(undoButton, &QPushButton::clicked, this, Handler(this, &TForm3::UndoClick));
    connect(redoButton, &QPushButton::clicked, this, Handler(this, &TForm3::RedoClick));
    connect(savePictureButton, &QPushButton::clicked, this,
            Handler(this, &TForm3::SavePictureClick));
    AddHistoryKeys(this, Handler(this, &TForm3::UndoClick), Handler(this, &TForm3::RedoClick));
    FollowHistory(commands_.document.History(), undoButton, redoButton);
    AddWindowKeys(this, commands_.document);
    AddViewKeys();
    selection_ = new ViewSelection(this, *context_, zoom_->Scale());
    moves_ = new ViewMoves(this,
                           {flipLayerAcrossButton, flipLayerDownButton, flipLevelAcrossButton,
                            flipLevelDownButton, shiftLeftButton, shiftRightButton, shiftUpButton,
                            shiftDownButton},
                           *context_, *selection_);

    // An undone step or an opened file shows at once, as a click would show
    // it: only the cells that now differ from the drawing are drawn again.
    const auto showNow = [this] {
        if (!ShowsLayer()) {
            ShowDrawn();
        } else if (canvas_.Layer() == ViewMode && canvas_.Slot() == CurrentLevel) {
            RedrawCells(canvas_.ChangedCells());
            ShowDrawn();
            ShowTarget();
        } else {
            RedrawView(ViewMode);
        }
    };
    connect(&commands.document, &LevelDocument::levelsReplaced, this, showNow);
    connect(&commands.document, &LevelDocument::historyApplied, this, showNow);
    connect(&commands.document, &LevelDocument::levelChanged, this, &TForm3::LevelChanged);
    // A stale view says so at once.
    connect(&commands.document, &LevelDocument::currentSlotChanged, this, &TForm3::ShowDrawn);
    AddLevelControls();
    ShowDrawn();
}

// The level panel under the palette and the strip of levels under the
// drawing area's buttons, in the room the window grew by. In the Tab order
// after the buttons above them, so that the palette stays next to the drawing.
void TForm3::AddLevelControls() {
    levelPanel_ = new LevelPanel(this, commands_);
    strip_ = LevelStrip::Make(this, QPoint(8, 496), 800, commands_.document);
    connect(levelPanel_, &LevelPanel::levelChosen, this, &TForm3::EnterLevel);
    connect(strip_, &LevelStrip::slotClicked, this, &TForm3::EnterLevel);
    connect(levelPanel_, &LevelPanel::nameDone, this, [this] { setFocus(Qt::OtherFocusReason); });

    QWidget* after = shiftDownButton;
    QList<QWidget*> order{strip_, findChild<QWidget*>(QStringLiteral("previousLevelButton")),
                          findChild<QWidget*>(QStringLiteral("levelField")),
                          findChild<QWidget*>(QStringLiteral("nextLevelButton")),
                          levelPanel_->NameField()};
    for (int k = 0; k < ParamBytes; ++k)
        order.append(findChild<QWidget*>(QStringLiteral("paramField%1").arg(k)));
    for (QWidget* next : order) {
        if (after && next)
            QWidget::setTabOrder(after, next);
        after = next;
    }
}

void TForm3::EnterLevel(int slot) {
    if (!IsValidSlot(slot))
        return;
    // The pointer is on the panel or the strip: a paste goes to the cursor.
    pointerAt_.reset();
    pointerCell_ = -1;
    SetHover(-1);
    Guard([&] {
        EndStroke();
        tools_->Drop();
        commands_.document.SelectLevel(slot);
        if (ShowsLayer())
            RedrawView(ViewMode);
    });
}

TForm3::~TForm3() = default;

CellSelection* TForm3::Selection() const {
    return &selection_->Selection();
}

const ViewScale& TForm3::Scale() const {
    return zoom_->Scale();
}

void TForm3::UpdateCanvas(const QRect& rect) {
    update(zoom_->Scale().ToView(rect));
}

QPoint TForm3::CanvasPoint(const QMouseEvent* event) const {
    return zoom_->Scale().ToCanvas(PixelOf(event));
}

// The controls or the page have moved: everything drawn over the canvas is
// placed anew.
void TForm3::Rescaled() {
    // The pointer stays where it was and is over another cell now.
    if (pointerAt_) {
        const QPoint at = zoom_->Scale().ToCanvas(*pointerAt_);
        pointerCell_ = CellAt(canvas_.Layer(), at.x(), at.y());
        SetHover(commands_.cells.StrokeActive() ? -1 : pointerCell_);
    }
    ShowTarget();
    selection_->ShowFrame();
    AccessibleStateChanged(this);
}

void TForm3::RedrawView(int mode) {
    // The drawing already shows this layer of this level: only the cells
    // that differ from it are drawn and repainted, which gives the pixels a
    // full redraw would.
    if (!canvas_.IsNull() && LayoutOf(mode) && mode == canvas_.Layer() &&
        CurrentLevel == canvas_.Slot()) {
        RedrawCells(canvas_.ChangedCells());
        cursor_.SetLayer(mode);
        ShowDrawn();
        ShowTarget();
        return;
    }
    DrawLayer(mode);
}

void TForm3::DrawLayer(int mode) {
    canvas_.Draw(mode, CurrentLevel, font(), ViewBitmap);
    if (canvas_.Layer() != NoLayer)
        cursor_.SetLayer(mode);
    ShowDrawn();
    // The canvas is all the view paints itself; the buttons and the tool
    // panel beside it stay as they are.
    UpdateCanvas(canvas_.Rect());
    ShowTarget();
}

void TForm3::RedrawCells(const std::vector<int>& changed) {
    const std::vector<QRect> covered = canvas_.DrawCells(changed, font(), ViewBitmap);
    // A few cells are repainted each on its own, mirrored ones far apart; many
    // as the one rectangle round them, which is painted as one copy rather
    // than as a clip and a copy a cell.
    if (covered.size() <= 8) {
        for (const QRect& cell : covered)
            UpdateCanvas(cell);
    } else {
        QRect around;
        for (const QRect& cell : covered)
            around |= cell;
        UpdateCanvas(around);
    }
    if (!covered.empty())
        AccessibleStateChanged(this);
}

// Only this view's own stroke shows as it goes, cell by cell; other
// changes wait for the view's refresh points, and Label1 says the drawing is
// stale meanwhile.
void TForm3::LevelChanged(const LevelChange& change) {
    // The drawn level's name shows as it is now, and so does a stale drawing;
    // an undo's line is made once it has shown what it changed.
    if (!change.fromHistory && change.slot == canvas_.Slot() &&
        (change.layer == NoLayer || (change.layer == canvas_.Layer() && !stroking_))) {
        if (inInput_)
            linePending_ = true;
        else
            ShowDrawn();
    }
}

// Input that changes the drawn layer mostly redraws it before it ends: the
// line is made once it has, so that it does not say "stale" and take it back
// within the one event, and the label is repainted only when it changed.
bool TForm3::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
        break;
    default:
        return QWidget::event(event);
    }
    bool handled = false;
    OwnChange([&] { handled = QWidget::event(event); });
    return handled;
}

void TForm3::OwnChange(const std::function<void()>& change) {
    {
        const QScopedValueRollback<bool> input(inInput_, true);
        change();
    }
    if (!inInput_ && std::exchange(linePending_, false))
        ShowDrawn();
}

QString TForm3::StaleSuffix() const {
    if (!canvas_.IsStale(CurrentLevel))
        return QString();
    return QStringLiteral(" — не обновлено, нажмите «%1»").arg(ShowButton(canvas_.Layer())->text());
}

QPushButton* TForm3::ShowButton(int layer) const {
    return showButtons_[std::size_t(std::clamp(layer, int(BricksLayer), int(EnemiesLayer)) -
                                    BricksLayer)];
}

void TForm3::ShowDrawn() {
    linePending_ = false; // the line made now is the one asked for
    QString name;
    if (LayoutOf(canvas_.Layer()))
        name = NamePiece(LevelNames[canvas_.Slot()], Label1->font());
    QString line = ViewLine(tools_->Active(), tools_->Code(canvas_.Layer()), canvas_.Layer(),
                            canvas_.Slot(), name, CurrentLevel);
    if (LayoutOf(canvas_.Layer()))
        line += StaleSuffix();
    line = WithMirror(line, tools_->Mirror());
    // A label given its text again is laid out and repainted all the same.
    if (Label1->text() != line)
        Label1->setText(line);
    const QString said = line.isEmpty() ? QStringLiteral("Слой не нарисован") : line;
    if (Label1->accessibleName() != said)
        Label1->setAccessibleName(said);
    const QString cursor = CursorText();
    if (accessibleDescription() != cursor)
        setAccessibleDescription(cursor);
    AccessibleStateChanged(this);
    ShowReadout();
}

void TForm3::ShowReadout() {
    if (!readout_)
        return;
    const int layer = canvas_.Layer();
    const int cell = pointerCell_ >= 0 ? pointerCell_ : cursor_.Cell();
    const QString text = LayoutOf(layer) && cursor_.Layer() == layer
                             ? CellReadout(layer, cell, canvas_.Code(cell))
                             : QString();
    if (readout_->text() != text)
        readout_->ShowText(text);
    const QString said = text.isEmpty() ? QStringLiteral("Слой не нарисован") : text;
    if (readout_->accessibleName() != said)
        readout_->setAccessibleName(said);
}

QString TForm3::CursorText() const {
    if (canvas_.Layer() == NoLayer)
        return QStringLiteral("Слой не нарисован");
    return cursor_.Text(canvas_.Codes());
}

void TForm3::MoveCursor(int row, int column) {
    const QRect before = cursor_.Rect();
    if (!cursor_.MoveTo(row, column))
        return;
    // Where the page scrolls, the cursor's cell comes into view.
    zoom_->Scroll()->Show(zoom_->Scale().ToView(cursor_.Rect()));
    UpdateCanvas(before);
    UpdateCanvas(cursor_.Rect());
    setAccessibleDescription(CursorText());
    ShowTarget();
    AccessibleStateChanged(this);
    ShowReadout();
}

// The window's own press handler: the click rule once, whichever tool is
// chosen.
void TForm3::FormMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
    EndStroke();
    ToolPress press;
    const QPoint at = zoom_->Scale().ToCanvas(QPoint(x, y));
    press.cell = CellAt(ViewMode, at.x(), at.y());
    press.stroke = false;
    tools_->List().front()->Press(*context_, press);
}

void TForm3::SetHover(int cell) {
    hoverCell_ = cell;
    ShowTarget();
    ShowReadout();
}

// What the tool would change, over the drawn layer.
QRect TForm3::TargetRect() const {
    return tools_->Active().Frame(canvas_.Layer(), hoverCell_, cursor_.Cell());
}

// Kept in window pixels, as painted.
void TForm3::ShowTarget() {
    const QRect now = zoom_->Scale().ToView(TargetRect());
    if (now == target_)
        return;
    update(target_);
    update(now);
    target_ = now;
}

// The tools' keys act wherever the focus is in the window, but for the code
// field, which takes what is typed into it.
bool TForm3::ToolKey(QKeyEvent* event) {
    QWidget* focus = focusWidget();
    if (qobject_cast<QAbstractSpinBox*>(focus) || qobject_cast<QLineEdit*>(focus) ||
        (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const int key = event->key();
    for (const std::unique_ptr<Tool>& tool : tools_->List()) {
        if (key == tool->Key()) {
            tools_->Choose(tool.get());
            return true;
        }
    }
    if (key == Qt::Key_M) {
        if (!event->isAutoRepeat())
            tools_->StepMirror();
        return true;
    }
    if (key == Qt::Key_G) {
        if (!event->isAutoRepeat()) {
            grid_ = !grid_;
            UpdateCanvas(canvas_.Rect());
        }
        return true;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        if (!event->isAutoRepeat())
            tools_->TypeDigit(ViewMode, key - Qt::Key_0);
        return true;
    }
    if (key != Qt::Key_Escape)
        return false;
    // Both are dropped, whichever held something.
    const bool tool = tools_->Drop();
    const bool selection = selection_->Drop();
    return tool || selection;
}

void TForm3::ShowLayer(int layer) {
    show();
    raise();
    activateWindow();
    ShowMode(layer);
}

// Another layer shown ends a stroke.
void TForm3::ShowMode(int layer) {
    EndStroke();
    tools_->Drop();
    selection_->Drop();
    ViewMode = layer;
    panel_->SetLayer(layer);
    RedrawView(ViewMode);
}

void TForm3::AddViewKeys() {
    showButtons_ = {Button1, Button3, Button5};
    const std::vector<KeyRow> rows = ViewKeyRows(*tools_, [this](int layer) { ShowMode(layer); });
    BindKeys(this, rows);
    for (const KeyRow& row : rows) {
        for (const int layer : {BricksLayer, BonusesLayer, EnemiesLayer}) {
            if (row.bound == LayerKey(layer)) {
                QPushButton* button = ShowButton(layer);
                button->setToolTip(QStringLiteral("%1 (%2)").arg(button->text(), row.keys));
            }
        }
    }
    AddKeySheet(this, [this] { return ViewKeyRows(*tools_); });
}

void TForm3::Button1Click() {
    ShowMode(BricksLayer);
}

void TForm3::Button3Click() {
    ShowMode(BonusesLayer);
}

void TForm3::Button5Click() {
    ShowMode(EnemiesLayer);
}

void TForm3::Button7Click() {
    commands_.cells.FillLayer(CurrentLevel, EnemiesLayer);
}

void TForm3::Button8Click() {
    commands_.cells.FillLayer(CurrentLevel, BonusesLayer);
}

void TForm3::Button11Click() {
    commands_.cells.FillLayer(CurrentLevel, BricksLayer);
}

// An undone step shows at once (historyApplied), so Label1 is made once.
void TForm3::UndoClick() {
    OwnChange([this] { commands_.document.Undo(); });
}

void TForm3::RedoClick() {
    OwnChange([this] { commands_.document.Redo(); });
}

// The level drawn, or the current one while none is.
void TForm3::SavePictureClick() {
    const int slot = canvas_.Layer() == NoLayer ? CurrentLevel : canvas_.Slot();
    SavePicture(this, LevelPicture(MakeLevelRecord(slot), slot, FileStyle()),
                QStringLiteral("%1-%2.png").arg(PictureBaseName()).arg(slot));
}

void TForm3::EndStroke() {
    commands_.cells.EndStroke();
}

// The frames are drawn only where the paint reaches them: a stroke repaints
// a cell at a time.
void TForm3::paintEvent(QPaintEvent* event) {
    if (canvas_.IsNull())
        return;
    QPainter painter(this);
    // Clipped to one rectangle at a time, the raster engine copies rows; a
    // clip of many rectangles blends span by span, handed round a thread
    // pool, which costs a drag more than its pixels do. At a fractional
    // scale a rectangle's own clip rounds unlike the paint's and would leave
    // a row of device pixels out, so there it reaches a pixel further and
    // the paint's clip bounds it.
    const qreal scale = devicePixelRatioF();
    const int reach = scale == std::floor(scale) ? 0 : 1;
    // Each rectangle's clip is set once, for all that is drawn in it: the
    // cells, the axes, the tools' frame and the selection's, in that order.
    const ViewScale& zoom = zoom_->Scale();
    const bool axes = canvas_.Layer() != NoLayer && tools_->Mirror() != MirrorMode::Off;
    std::vector<QRect> axisRects =
        axes ? MirrorAxes(canvas_.Layer(), tools_->Mirror()) : std::vector<QRect>();
    for (QRect& axis : axisRects)
        axis = zoom.ToView(axis);
    const QColor highlight = palette().color(QPalette::Highlight);
    for (const QRect& area : event->region()) {
        const QRect reached = area.adjusted(-reach, -reach, reach, reach);
        painter.setClipRect(reached);
        if (zoom.Percent() == 100) {
            painter.drawImage(reached.topLeft(), canvas_.Image(),
                              reached.translated(-zoom.Origin()));
        } else {
            // The canvas scaled, a pixel further round than the area so that
            // blending at a fractional scale finds its neighbours; the clip
            // bounds it. At a whole scale each pixel becomes a square.
            const QRect source = zoom.ToCanvas(reached).adjusted(-1, -1, 1, 1) & canvas_.Rect();
            painter.save();
            painter.setRenderHint(QPainter::SmoothPixmapTransform, !zoom.Whole());
            painter.translate(zoom.Origin());
            painter.scale(zoom.Factor(), zoom.Factor());
            painter.drawImage(source.topLeft(), canvas_.Image(), source);
            painter.restore();
        }
        // Lines and frames are drawn in window pixels, as thin at any scale.
        if (grid_)
            PaintCellGrid(painter, canvas_.Layer(), zoom, reached);
        for (const QRect& axis : axisRects) {
            if (axis.intersects(reached))
                painter.fillRect(axis.intersected(reached), highlight);
        }
        if (reached.intersects(target_))
            PaintTarget(painter, target_, highlight);
        selection_->Paint(painter, reached);
    }
    painter.setClipping(false);
    const QRect cursor = zoom.ToView(cursor_.Rect());
    // The region, not its bounds: a click's cell and the read-out far from
    // it bound most of the window.
    if (hasFocus() && canvas_.Layer() != NoLayer && event->region().intersects(cursor))
        CellCursor::PaintFrame(painter, cursor);
}

// Every press counts once, whatever the button; a double click's second
// press arrives through mouseDoubleClickEvent, which forwards here.
void TForm3::mousePressEvent(QMouseEvent* event) {
    const QPoint at = CanvasPoint(event);
    const int cell = CellAt(ViewMode, at.x(), at.y());
    const QRect before = cursor_.Rect();
    cursor_.SetLayer(ViewMode);
    if (cursor_.Place(cell)) {
        UpdateCanvas(before);
        UpdateCanvas(cursor_.Rect());
        ShowReadout();
    }
    // The start-drag distance is the screen's; the tools' points the canvas'.
    pressAt_ = PixelOf(event);
    dragFrom_ = at;
    dragged_ = false;
    // A press during a stroke (another button) ends it and begins its own.
    Guard([&] {
        EndStroke();
        ToolPress press;
        press.cell = cell;
        press.at = at;
        press.button = event->button();
        press.keys = event->modifiers();
        tools_->Active().Press(*context_, press);
    });
    event->accept();
}

void TForm3::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = CanvasPoint(event);
    pointerAt_ = PixelOf(event);
    pointerCell_ = CellAt(canvas_.Layer(), at.x(), at.y());
    // While the brush paints, the cells it paints show where it is.
    SetHover(commands_.cells.StrokeActive() ? -1 : pointerCell_);
    if (!PastDragStart(PixelOf(event)))
        return;
    ToolDrag drag;
    drag.from = dragFrom_;
    drag.to = at;
    drag.cell = CellNear(canvas_.Layer(), at);
    drag.held = event->buttons();
    bool took = false;
    Guard([&] {
        // Only this view's own stroke shows as it goes.
        const QScopedValueRollback<bool> own(stroking_, true);
        took = tools_->Active().Drag(*context_, drag);
    });
    if (took) {
        dragFrom_ = at;
        event->accept();
    }
}

// A release within the start-drag distance is at the pressed cell.
void TForm3::mouseReleaseEvent(QMouseEvent* event) {
    EndStroke();
    const QPoint at = PastDragStart(PixelOf(event)) ? PixelOf(event) : pressAt_;
    const int cell = CellNear(canvas_.Layer(), zoom_->Scale().ToCanvas(at));
    Guard([&] { tools_->Active().Release(*context_, cell); });
    event->accept();
}

// A slip of the hand while pressing is no drag: the press stays one click
// until the pointer goes the platform's start-drag distance from it.
bool TForm3::PastDragStart(QPoint at) {
    if (!dragged_ && (at - pressAt_).manhattanLength() >= QApplication::startDragDistance())
        dragged_ = true;
    return dragged_;
}

void TForm3::leaveEvent(QEvent* event) {
    pointerAt_.reset();
    pointerCell_ = -1;
    SetHover(-1);
    QWidget::leaveEvent(event);
}

// Keys that a focused button leaves alone reach here too; they are not the
// cursor's. Escape during a stroke takes back all it painted, press included.
void TForm3::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && commands_.cells.StrokeActive()) {
        Guard([this] { commands_.cells.CancelStroke(); });
        event->accept();
        return;
    }
    if (ToolKey(event)) {
        event->accept();
        return;
    }
    // Not a shortcut: the main window's grid edits a cell with F2.
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        levelPanel_->EditName();
        event->accept();
        return;
    }
    const CellLayout* layout = LayoutOf(canvas_.Layer());
    if (!layout || !hasFocus()) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (const std::optional<QPoint> to = GridKeyTarget(
            event->key(), QPoint(cursor_.Column(), cursor_.Row()), layout->columns, layout->rows)) {
        const int from = cursor_.Cell();
        MoveCursor(to->y(), to->x());
        if (event->modifiers().testFlag(Qt::ShiftModifier))
            selection_->Extend(from, cursor_.Cell());
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // One press, one click, as a held mouse button clicks once.
        if (!event->isAutoRepeat()) {
            const int cell = cursor_.Cell();
            Guard([&] {
                EndStroke();
                tools_->Active().Apply(*context_, cell);
                RedrawView(ViewMode);
            });
        }
        event->accept();
        return;
    }
    default:
        QWidget::keyPressEvent(event);
        return;
    }
}

void TForm3::showEvent(QShowEvent* event) {
    if (!event->spontaneous())
        setFocus(Qt::OtherFocusReason);
    QWidget::showEvent(event);
}

// Closing the view forgets what it drew; a minimised window keeps it.
void TForm3::hideEvent(QHideEvent* event) {
    EndStroke();
    tools_->Drop();
    selection_->Drop();
    SetHover(-1);
    if (!event->spontaneous() && !canvas_.IsNull()) {
        canvas_.Forget();
        ShowDrawn();
    }
    QWidget::hideEvent(event);
}
