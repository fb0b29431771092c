// The picture view's selection: its keys and its frame. The selection
// itself and what its drags do live in CellSelection; the selection tool
// presses and drags it.

#include "view/ViewSelection.h"

#include "CellLayout.h"
#include "CellPiece.h"
#include "Commands.h"
#include "shared/Clipboard.h"
#include "shared/ErrorBox.h"
#include "tools/PaintTools.h"
#include "tools/Tool.h"
#include "view/CellSelection.h"
#include "view/ViewScale.h"

#include <QPainter>
#include <QRegion>
#include <QShortcut>
#include <QWidget>
#include <array>

namespace {

constexpr int Band = 2; // the frame's width in pixels
constexpr int Dash = 4; // black, then as much white

// A strip of dashes, black over white, along X or down Y; the frame is cut
// from these, so that it is copied as pixels rather than stroked.
const QImage& DashStrip(Qt::Orientation along) {
    const auto make = [](Qt::Orientation orientation) {
        const int length = 2048 + 2 * Dash;
        QImage strip = orientation == Qt::Horizontal ? QImage(length, Band, QImage::Format_RGB32)
                                                     : QImage(Band, length, QImage::Format_RGB32);
        strip.fill(Qt::white);
        for (int at = 0; at < length; at += 2 * Dash)
            for (int i = at; i < at + Dash; ++i)
                for (int across = 0; across < Band; ++across)
                    if (orientation == Qt::Horizontal)
                        strip.setPixel(i, across, qRgb(0, 0, 0));
                    else
                        strip.setPixel(across, i, qRgb(0, 0, 0));
        return strip;
    };
    static const QImage horizontal = make(Qt::Horizontal);
    static const QImage vertical = make(Qt::Vertical);
    return along == Qt::Horizontal ? horizontal : vertical;
}

// The frame's four sides: top, bottom, left, right.
std::array<QRect, 4> FrameSides(const QRect& frame) {
    return {QRect(frame.left(), frame.top(), frame.width(), Band),
            QRect(frame.left(), frame.bottom() - Band + 1, frame.width(), Band),
            QRect(frame.left(), frame.top(), Band, frame.height()),
            QRect(frame.right() - Band + 1, frame.top(), Band, frame.height())};
}

// Dashes of black over white: seen on any picture, and unlike the tools'
// frame and the cursor's. Only the part inside AREA is drawn.
void PaintDashes(QPainter& painter, const QRect& frame, const QRect& area) {
    const std::array<QRect, 4> sides = FrameSides(frame);
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const QRect piece = sides[i] & area;
        if (piece.isEmpty())
            continue;
        const bool horizontal = i < 2;
        const QImage& strip = DashStrip(horizontal ? Qt::Horizontal : Qt::Vertical);
        // Dashes run on from the frame's corner; a piece may begin inside a side.
        const QPoint inSide = piece.topLeft() - sides[i].topLeft();
        const QPoint from = horizontal ? QPoint(piece.left() - frame.left(), inSide.y())
                                       : QPoint(inSide.x(), piece.top() - frame.top());
        painter.drawImage(piece.topLeft(), strip, QRect(from, piece.size()));
    }
}

// What PaintDashes draws on.
QRegion FrameBand(const QRect& frame) {
    QRegion band;
    if (!frame.isEmpty())
        for (const QRect& side : FrameSides(frame))
            band += side;
    return band;
}

} // namespace

ViewSelection::ViewSelection(QWidget* view, ToolContext& context, const ViewScale& scale)
    : QObject(view), view_(view), context_(context), scale_(scale),
      selection_(new CellSelection(context.Commands(), this)) {
    connect(selection_, &CellSelection::changed, this, &ViewSelection::ShowFrame);
    // Another tool, layer or level leaves the selection behind.
    PaintTools& tools = context_.Tools();
    connect(&tools, &PaintTools::toolChanged, selection_, [this] {
        if (&context_.Tools().Active() != SelectTool())
            selection_->Drop();
    });
    connect(&context_.Commands().document, &LevelDocument::currentSlotChanged, selection_,
            [this] { selection_->Drop(); });

    const struct {
        QKeySequence key;
        void (ViewSelection::*handler)();
    } keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_A), &ViewSelection::SelectAll},
        {QKeySequence(Qt::Key_Delete), &ViewSelection::DeleteSelection},
        {QKeySequence(Qt::CTRL | Qt::Key_C), &ViewSelection::CopySelection},
        {QKeySequence(Qt::CTRL | Qt::Key_X), &ViewSelection::CutSelection},
        {QKeySequence(Qt::CTRL | Qt::Key_V), &ViewSelection::PasteSelection},
    };
    for (const auto& key : keys) {
        auto* shortcut = new QShortcut(key.key, view_);
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, Handler(this, key.handler));
    }
}

bool ViewSelection::Drop() {
    return selection_->Drop();
}

Tool* ViewSelection::SelectTool() const {
    return context_.Tools().Find(QStringLiteral("select"));
}

QRect ViewSelection::SelectedCells() const {
    return context_.DrawsLayer() ? selection_->On(context_.Slot(), context_.Layer()) : QRect();
}

QRect ViewSelection::Frame() const {
    const int drawn = context_.DrawnLayer();
    const CellLayout* layout = LayoutOf(drawn);
    // A moved selection's cells past the edges are dropped, so its frame
    // ends at the last cells it keeps.
    const QRect cells = layout ? selection_->Shown() & LayerRect(drawn) : QRect();
    if (cells.isEmpty())
        return {};
    const QSize picture(layout->pictureWidth, layout->pictureHeight);
    return scale_.ToView(
        QRect(QPoint(cells.left() * layout->pitchX, cells.top() * layout->pitchY), picture) |
        QRect(QPoint(cells.right() * layout->pitchX, cells.bottom() * layout->pitchY), picture));
}

// Only the frame's own band is repainted where it was and where it goes: a
// drag moves it an event at a time and the cells inside stay as they are.
void ViewSelection::ShowFrame() {
    const QRect now = Frame();
    if (now == frame_)
        return;
    view_->update(FrameBand(frame_) + FrameBand(now));
    frame_ = now;
}

void ViewSelection::Paint(QPainter& painter, const QRect& area) {
    if (!frame_.isEmpty() && area.intersects(frame_))
        PaintDashes(painter, frame_, area);
}

void ViewSelection::Extend(int from, int to) {
    if (!context_.DrawsLayer())
        return;
    context_.Tools().Choose(SelectTool());
    selection_->Extend(context_.Slot(), context_.Layer(), from, to);
}

void ViewSelection::SelectAll() {
    if (!context_.DrawsLayer() || context_.DrawnLayer() == NoLayer)
        return;
    context_.Tools().Choose(SelectTool());
    selection_->Select(context_.Slot(), context_.Layer(), LayerRect(context_.Layer()));
}

void ViewSelection::DeleteSelection() {
    const QRect cells = SelectedCells();
    if (cells.isEmpty())
        return;
    context_.Commands().pieces.ClearRegion(context_.Slot(), context_.Layer(), cells);
    context_.Redraw();
}

void ViewSelection::CopySelection() {
    const QRect cells = SelectedCells();
    if (!cells.isEmpty())
        PutPieceOnClipboard(CopyPiece(context_.Slot(), context_.Layer(), cells));
}

void ViewSelection::CutSelection() {
    const QRect cells = SelectedCells();
    if (cells.isEmpty())
        return;
    PutPieceOnClipboard(
        context_.Commands().pieces.CutRegion(context_.Slot(), context_.Layer(), cells));
    context_.Redraw();
}

// At the cell under the pointer while it is over the drawing area, else at
// the cursor's; the piece pasted is selected, to be moved on at once.
void ViewSelection::PasteSelection() {
    const CellLayout* layout = LayoutOf(context_.DrawnLayer());
    if (!layout || !context_.DrawsLayer())
        return;
    const CellPiece piece = PieceFromClipboard();
    const int cell = context_.PointerCell() >= 0 ? context_.PointerCell() : context_.CursorCell();
    const QPoint at(cell % layout->columns, cell / layout->columns);
    LevelCommands& commands = context_.Commands();
    commands.cells.EndStroke();
    const QRect covered = commands.pieces.PutPiece(context_.Slot(), context_.Layer(), piece, at);
    context_.Tools().Choose(SelectTool());
    selection_->Select(context_.Slot(), context_.Layer(), covered);
    context_.Redraw();
}
