// The picture view's selection: its keys, its presses and its frame. The
// selection itself and what its drags do live in CellSelection.

#include "Unit3.h"

#include "CellSelection.h"
#include "Clipboard.h"
#include "Commands.h"
#include "ErrorBox.h"
#include "LevelStore.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QShortcut>

namespace {

// Dashes of black over white: seen on any picture, and unlike the tools'
// frame and the cursor's.
void PaintDashes(QPainter& painter, const QRect& frame) {
    // Qt's drawRect with a one-pixel pen covers one pixel more than the rectangle's width and
    // height, hence the -1. A frame of 40 by 30 becomes 39 by 29 and is drawn on pixels 0 to 39
    // and 0 to 29, so no line falls outside the area that ShowSelection has repainted.
    const QRect r = frame.adjusted(0, 0, -1, -1);
    painter.save();
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(r);
    painter.drawRect(r.adjusted(1, 1, -1, -1));
    QPen dashes(Qt::black, 1, Qt::CustomDashLine);
    dashes.setDashPattern({4, 4});
    painter.setPen(dashes);
    painter.drawRect(r);
    painter.drawRect(r.adjusted(1, 1, -1, -1));
    painter.restore();
}

} // namespace

// Makes selection_, which the methods below call without a null check, so this has to run before
// them.
void TForm3::AddSelectionKeys() {
    selection_ = new CellSelection(this);
    connect(selection_, &CellSelection::changed, this, &TForm3::ShowSelection);
    // Another tool, layer or level leaves the selection behind.
    connect(tools_, &PaintTools::toolChanged, selection_, [this] {
        // Choosing Select itself must keep the selection, as ExtendSelection and SelectAll choose
        // that tool on their way.
        if (tools_->Tool() != PaintTool::Select)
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
        // A held key acts once; with repeat, holding Ctrl+V would put the piece down again and
        // again.
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, Handler(this, key.handler));
    }
}

// Empty while the layer drawn is not ViewMode, which is how Delete, Copy and Cut come to do
// nothing then.
QRect TForm3::SelectedCells() const {
    return drawnMode_ == ViewMode ? selection_->On(CurrentLevel, ViewMode) : QRect();
}

QRect TForm3::SelectionFrame() const {
    const CellLayout* layout = LayoutOf(drawnMode_);
    const QRect cells = selection_->Shown();
    if (!layout || cells.isEmpty())
        return {};
    const QSize picture(layout->pictureWidth, layout->pictureHeight);
    // Unites the pictures of the first and last cells, since a picture may be larger than the
    // pitch. With a pitch of 20 and a width of 24, columns 1 to 3 span 20 to 3 * 20 + 24 = 84, not
    // 80.
    return QRect(QPoint(cells.left() * layout->pitchX, cells.top() * layout->pitchY), picture) |
           QRect(QPoint(cells.right() * layout->pitchX, cells.bottom() * layout->pitchY), picture);
}

void TForm3::ShowSelection() {
    const QRect now = SelectionFrame();
    if (now == selectionFrame_)
        return;
    // Both the old and the new place are repainted; without the first, the old dashes would stay
    // on the view.
    update(selectionFrame_);
    update(now);
    selectionFrame_ = now;
}

void TForm3::PaintSelection(QPainter& painter, const QRect& area) {
    if (!selectionFrame_.isEmpty() && area.intersects(selectionFrame_))
        PaintDashes(painter, selectionFrame_);
}

void TForm3::SelectPress(int cell, Qt::KeyboardModifiers keys) {
    EndStroke();
    if (drawnMode_ != ViewMode) {
        selection_->Drop();
        return;
    }
    selection_->Press(CurrentLevel, ViewMode, cell, keys);
}

void TForm3::SelectRelease(int cell) {
    // The drag is brought to the cell of the release first, so the last cell counts even if no
    // move was reported there.
    selection_->DragTo(cell);
    selection_->Release(CurrentLevel, ViewMode);
    RedrawView(ViewMode);
}

void TForm3::ExtendSelection(int from) {
    if (drawnMode_ != ViewMode)
        return;
    tools_->Choose(PaintTool::Select);
    // The far end is read from cursor_ now, so a caller that moves the cursor has to do so before
    // this call.
    selection_->Extend(CurrentLevel, ViewMode, from, cursor_.Cell());
}

void TForm3::SelectAll() {
    // The second test counts when both modes are NoLayer: they are equal then, and the first test
    // alone would let them through.
    if (drawnMode_ != ViewMode || drawnMode_ == NoLayer)
        return;
    tools_->Choose(PaintTool::Select);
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
    // Cell numbers run along the rows: with 16 columns, cell 35 is column 3 of row 2.
    const QPoint at(cell % layout->columns, cell / layout->columns);
    EndStroke();
    const QRect covered = LevelCommands::Instance().PutPiece(CurrentLevel, ViewMode, piece, at);
    tools_->Choose(PaintTool::Select);
    // The frame takes the cells PutPiece reports as covered, not the piece's own size.
    selection_->Select(CurrentLevel, ViewMode, covered);
    RedrawView(ViewMode);
}
