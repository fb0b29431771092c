// The picture view's selection: its keys, its presses and its frame. The
// selection itself and what its drags do live in CellSelection.

#include "windows/Unit3.h"

#include "CellPiece.h"
#include "Commands.h"
#include "LevelStore.h"
#include "shared/Clipboard.h"
#include "shared/ErrorBox.h"
#include "tools/PaintTools.h"
#include "view/CellSelection.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegion>
#include <QShortcut>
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

void TForm3::AddSelectionKeys() {
    selection_ = new CellSelection(this);
    connect(selection_, &CellSelection::changed, this, &TForm3::ShowSelection);
    // Another tool, layer or level leaves the selection behind.
    connect(tools_, &PaintTools::toolChanged, selection_, [this] {
        if (&tools_->Active() != SelectTool())
            selection_->Drop();
    });
    connect(&LevelCommands::Instance(), &LevelCommands::currentSlotChanged, selection_,
            [this] { selection_->Drop(); });

    const struct {
        QKeySequence key;
        void (TForm3::*handler)();
    } keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_A), &TForm3::SelectAll},
        {QKeySequence(Qt::Key_Delete), &TForm3::DeleteSelection},
        {QKeySequence(Qt::CTRL | Qt::Key_C), &TForm3::CopySelection},
        {QKeySequence(Qt::CTRL | Qt::Key_X), &TForm3::CutSelection},
        {QKeySequence(Qt::CTRL | Qt::Key_V), &TForm3::PasteSelection},
    };
    for (const auto& key : keys) {
        auto* shortcut = new QShortcut(key.key, this);
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, Handler(this, key.handler));
    }
}

QRect TForm3::SelectedCells() const {
    return drawnMode_ == ViewMode ? selection_->On(CurrentLevel, ViewMode) : QRect();
}

QRect TForm3::SelectionFrame() const {
    const CellLayout* layout = LayoutOf(drawnMode_);
    // A moved selection's cells past the edges are dropped, so its frame
    // ends at the last cells it keeps.
    const QRect cells = layout ? selection_->Shown() & LayerRect(drawnMode_) : QRect();
    if (cells.isEmpty())
        return {};
    const QSize picture(layout->pictureWidth, layout->pictureHeight);
    return QRect(QPoint(cells.left() * layout->pitchX, cells.top() * layout->pitchY), picture) |
           QRect(QPoint(cells.right() * layout->pitchX, cells.bottom() * layout->pitchY), picture);
}

// Only the frame's own band is repainted where it was and where it goes: a
// drag moves it an event at a time and the cells inside stay as they are.
void TForm3::ShowSelection() {
    const QRect now = SelectionFrame();
    if (now == selectionFrame_)
        return;
    update(FrameBand(selectionFrame_) + FrameBand(now));
    selectionFrame_ = now;
}

void TForm3::PaintSelection(QPainter& painter, const QRect& area) {
    if (!selectionFrame_.isEmpty() && area.intersects(selectionFrame_))
        PaintDashes(painter, selectionFrame_, area);
}

Tool* TForm3::SelectTool() const {
    return tools_->Find(QStringLiteral("select"));
}

void TForm3::ExtendSelection(int from) {
    if (drawnMode_ != ViewMode)
        return;
    tools_->Choose(SelectTool());
    selection_->Extend(CurrentLevel, ViewMode, from, cursor_.Cell());
}

void TForm3::SelectAll() {
    if (drawnMode_ != ViewMode || drawnMode_ == NoLayer)
        return;
    tools_->Choose(SelectTool());
    selection_->Select(CurrentLevel, ViewMode, LayerRect(ViewMode));
}

void TForm3::DeleteSelection() {
    const QRect cells = SelectedCells();
    if (cells.isEmpty())
        return;
    LevelCommands::Instance().ClearRegion(CurrentLevel, ViewMode, cells);
    RedrawView(ViewMode);
}

void TForm3::CopySelection() {
    const QRect cells = SelectedCells();
    if (!cells.isEmpty())
        PutPieceOnClipboard(CopyPiece(CurrentLevel, ViewMode, cells));
}

void TForm3::CutSelection() {
    const QRect cells = SelectedCells();
    if (cells.isEmpty())
        return;
    PutPieceOnClipboard(LevelCommands::Instance().CutRegion(CurrentLevel, ViewMode, cells));
    RedrawView(ViewMode);
}

// At the cell under the pointer while it is over the drawing area, else at
// the cursor's; the piece pasted is selected, to be moved on at once.
void TForm3::PasteSelection() {
    const CellLayout* layout = LayoutOf(drawnMode_);
    if (!layout || drawnMode_ != ViewMode)
        return;
    const CellPiece piece = PieceFromClipboard();
    const int cell = pointerCell_ >= 0 ? pointerCell_ : cursor_.Cell();
    const QPoint at(cell % layout->columns, cell / layout->columns);
    EndStroke();
    const QRect covered = LevelCommands::Instance().PutPiece(CurrentLevel, ViewMode, piece, at);
    tools_->Choose(SelectTool());
    selection_->Select(CurrentLevel, ViewMode, covered);
    RedrawView(ViewMode);
}
