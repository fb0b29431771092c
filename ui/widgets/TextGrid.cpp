#include "widgets/TextGrid.h"

#include "accessibility/AccessibleNotices.h"
#include "shared/ErrorBox.h"

#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <functional>

namespace {

// The brick a cell stands for. The grid is transposed: its column is the
// playfield's row, its row the column.
QString CellPlace(int row, int column) {
    return QStringLiteral("кирпич, строка %1, столбец %2").arg(column).arg(row);
}

// A grid cell that tells a screen reader which brick it stands for.
class GridCell : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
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
//
// A plain cell is drawn once per text and copied to the other cells that
// show the same: laying out and shaping 256 texts was most of the first
// frame's cost. The copy is drawn by the style as the cell would be, over the
// viewport's plain background, so its pixels are the cell's own.
class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(QAbstractItemView* view, std::function<void(bool)> leave)
        : QStyledItemDelegate(view), view_(view), leave_(std::move(leave)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QImage* drawn = PlainCell(painter, item);
        if (drawn)
            painter->drawImage(item.rect.topLeft(), *drawn);
        else
            QStyledItemDelegate::paint(painter, option, index);
    }

    // The editor is named after its cell's brick.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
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
            const bool back = key->key() == Qt::Key_Backtab ||
                              (key->key() == Qt::Key_Tab && key->modifiers() & Qt::ShiftModifier);
            if (back || key->key() == Qt::Key_Tab) {
                emit commitData(editor);
                emit closeEditor(editor, NoHint);
                leave_(!back);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    // The drawn cell for ITEM, or null where a copy could differ from
    // drawing it in place.
    const QImage* PlainCell(QPainter* painter, const QStyleOptionViewItem& item) const {
        const QPaintEngine* engine = painter->paintEngine();
        const QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
        if (!device || device->devType() != QInternal::Image || item.rect.isEmpty())
            return nullptr;
        const QImage::Format format = static_cast<const QImage*>(device)->format();
        if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
            return nullptr;
        const QStyleOptionViewItem::ViewItemFeatures ShownFeatures =
            QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::WrapText;
        const QStyle::State changing = QStyle::State_Selected | QStyle::State_HasFocus |
                                       QStyle::State_MouseOver | QStyle::State_Editing;
        const QBrush background = view_->viewport()->palette().brush(
            QPalette::Active, view_->viewport()->backgroundRole());
        if (item.state & changing || (item.features & ~ShownFeatures) ||
            item.backgroundBrush.style() != Qt::NoBrush || background.style() != Qt::SolidPattern ||
            !background.isOpaque() ||
            painter->compositionMode() != QPainter::CompositionMode_SourceOver ||
            painter->opacity() != 1.0 || painter->transform().type() > QTransform::TxTranslate ||
            painter->transform().dx() != int(painter->transform().dx()) ||
            painter->transform().dy() != int(painter->transform().dy()))
            return nullptr;

        // On a fractional scale a cell starts between device pixels.
        const qreal ratio = static_cast<const QImage*>(device)->devicePixelRatio();
        if (ratio != qreal(int(ratio)))
            return nullptr;
        const Key key{item.text,
                      item.rect.size(),
                      int(item.state),
                      int(item.features),
                      int(item.displayAlignment),
                      item.font,
                      item.palette.cacheKey(),
                      background.color().rgba(),
                      int(format),
                      ratio,
                      int(painter->renderHints())};
        auto found = cells_.constFind(key);
        if (found != cells_.constEnd())
            return &found.value();
        // Texts the grid shows are numbers: a full cache means typing, not start-up.
        if (cells_.size() >= 64)
            cells_.clear();

        QImage cell((QSizeF(item.rect.size()) * ratio).toSize(), format);
        cell.setDevicePixelRatio(ratio);
        cell.fill(background.color());
        QPainter p(&cell);
        p.setRenderHints(painter->renderHints());
        p.setFont(painter->font());
        p.setLayoutDirection(painter->layoutDirection());
        QStyleOptionViewItem at = item;
        at.rect.moveTopLeft(QPoint(0, 0));
        const QWidget* widget = item.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &at, &p, widget);
        p.end();
        return &cells_.insert(key, cell).value();
    }

    struct Key {
        QString text;
        QSize size;
        int state;
        int features;
        int alignment;
        QFont font;
        qint64 palette;
        QRgb background;
        int format;
        qreal ratio;
        int hints;
        bool operator==(const Key& o) const {
            return text == o.text && size == o.size && state == o.state && features == o.features &&
                   alignment == o.alignment && font == o.font && palette == o.palette &&
                   background == o.background && format == o.format && ratio == o.ratio &&
                   hints == o.hints;
        }
    };
    friend size_t qHash(const Key& key, size_t seed) {
        return qHashMulti(seed, key.text, key.size.width(), key.size.height(), key.state);
    }

    QAbstractItemView* view_;
    std::function<void(bool)> leave_;
    mutable QHash<Key, QImage> cells_;
};

} // namespace

TextGrid::TextGrid(QWidget* parent) : QTableWidget(parent) {
    // The grid has no headers. Hidden before it has rows and columns, they are
    // never measured, which would load a bold font just for them.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setItemPrototype(new GridCell);
    setItemDelegate(new GridDelegate(this, [this](bool next) {
        // The item view's own would move between cells; this leaves the grid.
        QWidget::focusNextPrevChild(next); // NOLINT(bugprone-parent-virtual-call)
    }));
}

QString TextGrid::CellText(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

QTableWidgetItem* TextGrid::Cell(int row, int column) {
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        cell = new GridCell;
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
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (top < 0 || left < 0 || lines.isEmpty())
        return;
    int bottom = top;
    int right = left;
    for (int i = 0; i < lines.size() && top + i < rowCount(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringList cells = line.split(u'\t');
        for (int j = 0; j < cells.size() && left + j < columnCount(); ++j) {
            SetCellText(top + i, left + j, cells[j]);
            right = std::max(right, left + j);
        }
        bottom = top + i;
    }
    clearSelection();
    setRangeSelected(QTableWidgetSelectionRange(top, left, bottom, right), true);
}
