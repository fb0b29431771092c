/*
 * Extends QTableWidget with copying and pasting of tab-separated blocks and with cells that name
 * their brick to a screen reader. The copy and paste keys are taken in keyPressEvent, and the
 * other keys go on to the table. A place in the table may hold no item, so reading goes through
 * CellText, which treats it as empty, and writing through Cell, which creates one. GridDelegate
 * looks after the cell editor and hands the focus out of the grid on Tab.
 */
#include "TextGrid.h"

#include "Accessibility.h"
#include "ErrorBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <algorithm>
#include <functional>

namespace {

// The brick a cell stands for. The grid is transposed: its column is the
// playfield's row, its row the column.
QString CellPlace(int row, int column) {
    // Table row 2, column 5 is therefore spoken as "строка 5, столбец 2".
    return QStringLiteral("кирпич, строка %1, столбец %2").arg(column).arg(row);
}

// A grid cell that tells a screen reader which brick it stands for.
class GridCell : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    // The table makes new items by cloning its prototype; without this override the clones would
    // be plain items with no spoken place.
    QTableWidgetItem* clone() const override { return new GridCell(*this); }
    QVariant data(int role) const override {
        if (role != Qt::AccessibleTextRole)
            return QTableWidgetItem::data(role);
        const QString shown = text();
        return CellPlace(row(), column()) + QStringLiteral(": ") +
               (shown.isEmpty() ? QStringLiteral("пусто") : shown);
    }
};

// Tab while a cell is edited keeps the cell and leaves the grid, as Tab
// without an editor does, instead of editing the next cell round and round.
class GridDelegate : public QStyledItemDelegate {
public:
    // The callback LEAVE gets true for the next field and false for the previous one.
    GridDelegate(QObject* parent, std::function<void(bool)> leave)
        : QStyledItemDelegate(parent), leave_(std::move(leave)) {}

    // The editor is named after its cell's brick.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The base class may return no editor at all.
        if (editor) {
            editor->setAccessibleName(CellPlace(index.row(), index.column()));
            editor->setAccessibleDescription(QStringLiteral(
                "Правка ячейки: Enter оставляет текст, Escape отменяет, Tab — к следующему полю"));
        }
        return editor;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Shift+Tab usually arrives as Key_Backtab, but Tab with the Shift modifier means the
            // same.
            const bool back = key->key() == Qt::Key_Backtab ||
                              (key->key() == Qt::Key_Tab && key->modifiers() & Qt::ShiftModifier);
            if (back || key->key() == Qt::Key_Tab) {
                // The text is committed before the editor closes, or it would be lost. NoHint
                // keeps the view from opening another cell, and returning true below keeps the
                // base class from handling Tab its own way.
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

TextGrid::TextGrid(QWidget* parent) : QTableWidget(parent) {
    setItemPrototype(new GridCell);
    // The qualified call passes by the item view's own version, which can turn Tab into a step to
    // another cell instead of leaving the grid.
    setItemDelegate(
        new GridDelegate(this, [this](bool next) { QWidget::focusNextPrevChild(next); }));
}

QString TextGrid::CellText(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

QTableWidgetItem* TextGrid::Cell(int row, int column) {
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        cell = new GridCell;
        // The table owns the item from here on.
        setItem(row, column, cell);
    }
    return cell;
}

void TextGrid::SetCellText(int row, int column, const QString& text) {
    Cell(row, column)->setText(text);
}

void TextGrid::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        Guard([this] { CopyCells(); });
        // The base class is not called, as its own copy would put just the current cell on the
        // clipboard.
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        Guard([this] { PasteCells(); });
        return;
    }
    QTableWidget::keyPressEvent(event);
}

// QTableView's own versions only add accessibility events, numbered as if
// the hidden headers were cells.
void TextGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QAbstractItemView::currentChanged(current, previous); // NOLINT(bugprone-parent-virtual-call)
    AccessibleStateChanged(this);
}

void TextGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    // NOLINTNEXTLINE(bugprone-parent-virtual-call)
    QAbstractItemView::selectionChanged(selected, deselected);
}

void TextGrid::CopyCells() {
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    // With no selection the current cell is copied, with several ranges the first one. If there is
    // no current cell either, the indexes are -1 and the clipboard keeps its content.
    QTableWidgetSelectionRange block(currentRow(), currentColumn(), currentRow(), currentColumn());
    if (!ranges.isEmpty())
        block = ranges.first();
    if (block.topRow() < 0 || block.leftColumn() < 0)
        return;
    QStringList lines;
    for (int r = block.topRow(); r <= block.bottomRow(); ++r) {
        QStringList cells;
        for (int c = block.leftColumn(); c <= block.rightColumn(); ++c)
            cells.append(CellText(r, c));
        lines.append(cells.join(u'\t'));
    }
    QGuiApplication::clipboard()->setText(lines.join(u'\n'));
}

// Lines from spreadsheets end in "\r\n" and the block in a line break.
void TextGrid::PasteCells() {
    const int top = currentRow();
    const int left = currentColumn();
    QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
    // "1\t2\r\n3\t4\r\n" splits into three parts, the last one empty. Empty clipboard text gives a
    // single empty part, so nothing is left and the paste stops below.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (top < 0 || left < 0 || lines.isEmpty())
        return;
    int bottom = top;
    int right = left;
    // What would fall past the last row or column is dropped.
    for (int i = 0; i < lines.size() && top + i < rowCount(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringList cells = line.split(u'\t');
        for (int j = 0; j < cells.size() && left + j < columnCount(); ++j) {
            SetCellText(top + i, left + j, cells[j]);
            // Lines may differ in length; the selection made below reaches to the widest one.
            right = std::max(right, left + j);
        }
        bottom = top + i;
    }
    // setRangeSelected adds to the selection, so the old one is cleared first.
    clearSelection();
    setRangeSelected(QTableWidgetSelectionRange(top, left, bottom, right), true);
}
