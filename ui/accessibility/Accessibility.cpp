/*
 * Gives screen readers a tree of objects for the program's windows, including cells and level
 * places that are no widgets of their own. Factory picks an interface by the widget's class name,
 * and the interfaces make their inner children on demand through VirtualChildren. Names, places
 * and states are read from the widgets when asked; what is stored is mainly what a reader was last
 * told. Update compares that with the present and sends events for the differences, while
 * FocusCursor reports the current cell or slot as the focused object. InstallAccessibility ties
 * this to Qt and to the application's focus changes, and needs qApp to exist.
 */
#include "accessibility/Accessibility.h"

#include "accessibility/AccessibleNotices.h"

#include "CellLayout.h"
#include "LevelSlots.h"
#include "LevelStore.h"
#include "accessibility/SpokenChanges.h"
#include "accessibility/TraceMemoAccessible.h"
#include "view/LevelStrip.h"
#include "view/ViewZoom.h"
#include "widgets/LevelThumbnails.h"
#include "widgets/TextGrid.h"
#include "windows/Unit3.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace {

// A null target is passed over, so callers can hand in the result of a lookup, such as the grid's
// Current(), without testing it.
void Send(QAccessibleInterface* target, QAccessible::Event type) {
    if (!target)
        return;
    QAccessibleEvent event(target, type);
    QAccessible::updateAccessibility(&event);
}

// Shifts the rectangle by the widget's screen position and keeps its size: with the widget at
// (100, 200), a rectangle at (5, 5) lands at (105, 205). The rectangle must be in that widget's
// own coordinates.
QRect Global(const QWidget* widget, const QRect& rect) {
    return rect.translated(widget->mapToGlobal(QPoint(0, 0)));
}

// Children that are no widgets, made when first asked for and kept by their
// registered id, so a screen reader sees the same object each time.
template <class Child> class VirtualChildren {
public:
    VirtualChildren() = default;
    // The ids stand for interfaces this object deletes in Clear; a copy would delete the same ones
    // a second time.
    VirtualChildren(const VirtualChildren&) = delete;
    VirtualChildren& operator=(const VirtualChildren&) = delete;
    ~VirtualChildren() { Clear(); }

    // Calls make when the key has no child yet, and hands the new child to Qt's registry, which
    // owns it from then on. The id is kept rather than the pointer, since Qt looks up and deletes
    // by id.
    template <class Make> Child* Get(int key, Make make) {
        if (Child* made = Find(key))
            return made;
        Child* child = make();
        ids_[key] = QAccessible::registerAccessibleInterface(child);
        return child;
    }
    // Gives null for a key that was not asked for before, and makes nothing. The cast holds
    // because ids_ takes ids from Get alone, where each one was registered from a Child.
    Child* Find(int key) const {
        const auto at = ids_.find(key);
        return at == ids_.end() ? nullptr
                                : static_cast<Child*>(QAccessible::accessibleInterface(at->second));
    }
    // Visits the children made so far, in rising key order. The visitor must not call Clear, which
    // would take the map away under the loop.
    template <class Visit> void ForEach(Visit visit) const {
        for (const auto& [key, id] : ids_)
            visit(key, static_cast<Child*>(QAccessible::accessibleInterface(id)));
    }
    // Deletes the children themselves, so a pointer got from Get or Find must not be used
    // afterwards.
    void Clear() {
        for (const auto& entry : ids_)
            QAccessible::deleteAccessibleInterface(entry.second);
        ids_.clear();
    }

private:
    std::map<int, QAccessible::Id> ids_;
};

// A child without an object of its own, and without children.
class LeafChild : public QAccessibleInterface {
public:
    // With no object whose life could be checked, a leaf is as valid as its parent, up to the
    // widget's own interface.
    bool isValid() const override { return parent() && parent()->isValid(); }
    // As there is no object, events for a leaf have to be built from its interface, which is what
    // Send does.
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
};

// Where a window's short results are said: shown anew for each.
class Notification : public LeafChild {
public:
    // The window is not owned: it holds this object in its say_ and deletes it when it goes, so
    // window_ stays good for the notification's whole life.
    explicit Notification(QAccessibleInterface* window) : window_(window) {}
    QAccessibleInterface* parent() const override { return window_; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? text_ : QString();
    }
    QRect rect() const override { return window_->rect(); }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

    void Say(const QString& text) {
        // The text is stored before the events go out, because a reader may ask for the name while
        // it handles them. Saying the same text twice sends both events twice, so a repeated
        // result is heard again.
        text_ = text;
        Send(this, QAccessible::NameChanged);
        Send(this, QAccessible::ObjectShow);
    }

private:
    QAccessibleInterface* window_;
    QString text_;
};

// A top-level window as a frame, its notification after its controls.
class WindowAccessible : public QAccessibleWidget, public CursorOwner, public Announcer {
public:
    explicit WindowAccessible(QWidget* window, QAccessible::Role role = QAccessible::Window)
        : QAccessibleWidget(window, role) {}

    // The index runs over the controls, then the extras, then the notification. With 5 controls
    // and 1 extra there are 7 children: 0 to 4 are controls, 5 is the extra and 6 the
    // notification. child and indexOfChild must keep to the same order.
    int childCount() const override { return QAccessibleWidget::childCount() + ExtraCount() + 1; }
    QAccessibleInterface* child(int index) const override {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        if (index < widgets + ExtraCount())
            return Extra(index - widgets);
        return index == widgets + ExtraCount() ? Say() : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child)
            return -1;
        const int widgets = QAccessibleWidget::childCount();
        for (int i = 0; i < ExtraCount(); ++i) {
            if (Extra(i) == child)
                return widgets + i;
        }
        // Find rather than Say, so that a mere question does not make the notification. If there
        // is none yet, Find gives null, which cannot match because a null child was turned away
        // above.
        if (child == say_.Find(0))
            return widgets + ExtraCount();
        return QAccessibleWidget::indexOfChild(child);
    }

    void Announce(const QString& text) override { Say()->Say(text); }

    // A plain window or dialog has no cell or slot to report, so both do nothing here;
    // ViewAccessible overrides them.
    void Update() override {}
    void FocusCursor() override {}

protected:
    // Children after the controls that stand for no widget.
    virtual int ExtraCount() const { return 0; }
    virtual QAccessibleInterface* Extra(int) const { return nullptr; }

private:
    // Qt asks for children through const methods, yet the notification is made at the first
    // request; hence the mutable store and the const_cast. Key 0 is the one key used.
    Notification* Say() const {
        auto* self = const_cast<WindowAccessible*>(this);
        return say_.Get(0, [self] { return new Notification(self); });
    }
    mutable VirtualChildren<Notification> say_;
};

// ---- The picture view: its drawn cells in a list, the cursor's focused.

class ViewAccessible;

class ViewCell : public LeafChild {
public:
    ViewCell(ViewAccessible* view, int cell) : view_(view), cell_(cell) {}
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

    QString spoken; // the name a screen reader was last told

private:
    ViewAccessible* view_;
    int cell_;
};

// The list between the window and its cells. It holds no cells itself: lookups go to
// ViewAccessible, which owns both this object and the cells. The bodies that need that class stand
// below it.
class ViewArea : public QAccessibleInterface {
public:
    explicit ViewArea(ViewAccessible* view) : view_(view) {}
    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::List; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

    QString spoken;

private:
    ViewAccessible* view_;
};

// The view's window, with the list as its extra child and the cells as that list's children.
// Although a cell's parent is the list, the focus is reported straight from here through
// focusChild.
class ViewAccessible : public WindowAccessible {
public:
    explicit ViewAccessible(TForm3* view) : WindowAccessible(view) {}

    TForm3* View() const { return static_cast<TForm3*>(widget()); }
    const CellLayout* Layout() const { return LayoutOf(View()->DrawnLayer()); }
    ViewArea* Area() const {
        auto* self = const_cast<ViewAccessible*>(this);
        return area_.Get(0, [self] { return new ViewArea(self); });
    }
    // Null without a layout or outside it: with 100 cells, 0 to 99 are good and -1 and 100 are
    // not. Callers such as ViewArea::child rely on this check and pass their index on as it is.
    ViewCell* Cell(int cell) const {
        const CellLayout* layout = Layout();
        if (!layout || cell < 0 || cell >= layout->CellCount())
            return nullptr;
        auto* self = const_cast<ViewAccessible*>(this);
        return cells_.Get(cell, [self, cell] { return new ViewCell(self, cell); });
    }
    // Compares addresses among the cells already made, without reading from the child. A cell a
    // reader holds was made by Cell, so it is found here until the layer changes.
    int IndexOf(const QAccessibleInterface* child) const {
        int found = -1;
        cells_.ForEach([&](int cell, ViewCell* made) {
            if (made == child)
                found = cell;
        });
        return found;
    }

    // The view itself is focused only while no cell is.
    QAccessible::State state() const override {
        QAccessible::State state = WindowAccessible::state();
        if (Layout())
            state.focused = false;
        return state;
    }
    QAccessibleInterface* focusChild() const override {
        if (View()->hasFocus() && Layout())
            return Cell(View()->CursorCell());
        return WindowAccessible::focusChild();
    }

    // Tells what changed since the last call, in a fixed order: the layer, the list's name, the
    // cells' names, then the cursor. The layer goes first so that the later steps do not work on
    // cells of the layer before.
    void Update() override {
        const int layer = View()->DrawnLayer();
        ViewArea* area = Area();
        if (layer != layer_) {
            // Another layer: other cells, as a screen reader sees them.
            layer_ = layer;
            // Makes the last step report the cursor's cell again. If the cursor is at cell 12 on
            // both layers, the numbers would otherwise match and the reader would not be led to
            // the new cell.
            focused_ = -1;
            // Cleared before the reorder event, so that a reader asking for the children in answer
            // to it gets new ones.
            cells_.Clear();
            Send(area, QAccessible::ObjectReorder);
        }
        const QString areaName = area->text(QAccessible::Name);
        if (areaName != area->spoken) {
            area->spoken = areaName;
            Send(area, QAccessible::NameChanged);
        }
        // Goes through the cells made so far, so the cost follows what a reader has asked for, not
        // the size of the layer. A new cell's spoken is empty, so its name is told at the next
        // Update unless FocusCursor has noted it before.
        cells_.ForEach([](int, ViewCell* cell) {
            const QString name = cell->text(QAccessible::Name);
            if (name != cell->spoken) {
                cell->spoken = name;
                Send(cell, QAccessible::NameChanged);
            }
        });
        if (!View()->hasFocus() || !Layout()) {
            // Forgotten while the view has no focus, so that the cell is reported again when the
            // focus comes back, even if the cursor has not moved.
            focused_ = -1;
            return;
        }
        if (View()->CursorCell() != focused_)
            FocusCursor();
    }
    void FocusCursor() override {
        if (!View()->hasFocus() || !Layout())
            return;
        focused_ = View()->CursorCell();
        ViewCell* cell = Cell(focused_);
        // The reader reads the name on the focus event; noting it here keeps the next Update from
        // sending the same name once more.
        cell->spoken = cell->text(QAccessible::Name);
        Send(cell, QAccessible::Focus);
    }

protected:
    int ExtraCount() const override { return 1; }
    QAccessibleInterface* Extra(int) const override { return Area(); }

private:
    mutable VirtualChildren<ViewArea> area_;
    mutable VirtualChildren<ViewCell> cells_;
    // Starts as NoLayer, so the first Update with a layer drawn takes the path for a changed
    // layer.
    int layer_ = NoLayer;
    int focused_ = -1;
};

QAccessibleInterface* ViewCell::parent() const {
    return view_->Area();
}

// Asked anew each time, so the name follows the level's data; Update finds changes by comparing it
// with spoken.
QString ViewCell::text(QAccessible::Text t) const {
    if (t != QAccessible::Name || !view_->Layout())
        return QString();
    return view_->View()->DrawnCellText(cell_);
}

QRect ViewCell::rect() const {
    const CellLayout* layout = view_->Layout();
    if (!layout)
        return {};
    // Two steps: from the drawing's own units to the zoomed view, then to the screen. Leaving out
    // the first would put the reader's frame in the wrong place at any zoom but 1.
    return Global(view_->View(), view_->View()->Scale().ToView(
                                     QRect(layout->CellX(cell_), layout->CellY(cell_),
                                           layout->pictureWidth, layout->pictureHeight)));
}

QAccessible::State ViewCell::state() const {
    QAccessible::State state;
    state.focusable = true;
    state.readOnly = true;
    // The cursor's cell counts as focused while the view has the keyboard; without that test it
    // would claim the focus while another window has it.
    state.focused = view_->View()->hasFocus() && view_->View()->CursorCell() == cell_;
    state.invisible = !view_->View()->isVisible();
    return state;
}

bool ViewArea::isValid() const {
    return view_->isValid();
}

// The way of rect backwards: screen to view, view to drawing units, then to a cell number. Cell
// turns a number outside the layout into null.
QAccessibleInterface* ViewArea::childAt(int x, int y) const {
    const QPoint at = view_->View()->Scale().ToCanvas(view_->View()->mapFromGlobal(QPoint(x, y)));
    return view_->Cell(CellAt(view_->View()->DrawnLayer(), at.x(), at.y()));
}

QAccessibleInterface* ViewArea::parent() const {
    return view_;
}

QAccessibleInterface* ViewArea::child(int index) const {
    return view_->Cell(index);
}

// Zero without a layout, in step with child, which gives null for each index then.
int ViewArea::childCount() const {
    const CellLayout* layout = view_->Layout();
    return layout ? layout->CellCount() : 0;
}

int ViewArea::indexOfChild(const QAccessibleInterface* child) const {
    return view_->IndexOf(child);
}

// The list is named by what Label1 carries as its accessible name; a change there is told at the
// next Update.
QString ViewArea::text(QAccessible::Text t) const {
    if (t != QAccessible::Name)
        return QString();
    return view_->View()->Label1->accessibleName();
}

// The whole drawing area from its origin, scaled like the cells, and empty when no layout is there
// to measure.
QRect ViewArea::rect() const {
    const CellLayout* layout = view_->Layout();
    if (!layout)
        return {};
    return Global(view_->View(), view_->View()->Scale().ToView(
                                     QRect(0, 0, layout->AreaWidth(), layout->AreaHeight())));
}

// ---- The brick grid: a table of its 256 cells, no hidden headers.

class GridAccessible;

class GridCellAccessible : public LeafChild, public QAccessibleTableCellInterface {
public:
    GridCellAccessible(GridAccessible* grid, int row, int column)
        : grid_(grid), row_(row), column_(column) {}
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    // The cast to the table interface comes before the step to void*. With two base classes the
    // two parts lie at different addresses, and a bare this would make Qt call through the wrong
    // one.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override;
    int columnExtent() const override { return 1; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int rowIndex() const override { return row_; }
    QAccessibleInterface* table() const override;

private:
    // Made anew for each question from the row and column, as a model index is not meant to be
    // kept for long.
    QModelIndex Index() const;

    GridAccessible* grid_;
    int row_;
    int column_;
};

class GridAccessible : public QAccessibleWidget,
                       public QAccessibleTableInterface,
                       public CursorOwner {
public:
    explicit GridAccessible(TextGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

    TextGrid* Grid() const { return static_cast<TextGrid*>(widget()); }

    GridCellAccessible* Cell(int row, int column) const {
        // Turns away -1, which the grid gives as its current row and column when no cell is
        // current, so Current() is null then.
        if (row < 0 || column < 0 || row >= Grid()->rowCount() || column >= Grid()->columnCount())
            return nullptr;
        auto* self = const_cast<GridAccessible*>(this);
        // The key counts along the rows: with 16 columns, row 2, column 3 is 2 * 16 + 3 = 35.
        // child and indexOfChild count the same way, and the keys stay right as long as the number
        // of columns does.
        return cells_.Get(row * Grid()->columnCount() + column,
                          [=] { return new GridCellAccessible(self, row, column); });
    }
    GridCellAccessible* Current() const {
        return Cell(Grid()->currentRow(), Grid()->currentColumn());
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return Grid()->rowCount() * Grid()->columnCount(); }
    QAccessibleInterface* child(int index) const override {
        const int columns = Grid()->columnCount();
        // The test for zero columns guards the division. An index past the end is left to Cell: in
        // a grid of 16 by 16, index 256 gives row 16, which it turns away.
        return index < 0 || columns == 0 ? nullptr : Cell(index / columns, index % columns);
    }
    // Works from the child's own row and column rather than a search. The child may be any
    // interface, so it is asked for its cell side first, and the parent test shuts out cells of
    // other tables.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const QAccessibleTableCellInterface* cell =
            child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
        if (!cell || child->parent() != this)
            return -1;
        return cell->rowIndex() * Grid()->columnCount() + cell->columnIndex();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // An item view counts places from its viewport, not from its outer frame, so the point is
        // mapped to the viewport.
        const QModelIndex index = Grid()->indexAt(Grid()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? Cell(index.row(), index.column()) : nullptr;
    }
    // One focused object at a time: the current cell, while the grid has the focus.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (Current())
            state.focused = false;
        return state;
    }
    QAccessibleInterface* focusChild() const override {
        if (Grid()->hasFocus())
            return Current();
        return nullptr;
    }

    // Nothing last told is kept here, unlike in the view and the level lists: each Update sends
    // the focus event for the current cell while the grid has the focus.
    void Update() override {
        if (!Grid()->hasFocus())
            return;
        FocusCursor();
    }
    void FocusCursor() override {
        if (Grid()->hasFocus())
            Send(Current(), QAccessible::Focus);
    }

    // The table's interface; the grid has no caption, summary or headers.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override { return Cell(row, column); }
    int selectedCellCount() const override {
        return static_cast<int>(Grid()->selectionModel()->selectedIndexes().size());
    }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : Grid()->selectionModel()->selectedIndexes())
            cells.append(Cell(index.row(), index.column()));
        return cells;
    }
    QString columnDescription(int) const override { return QString(); }
    QString rowDescription(int) const override { return QString(); }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return Grid()->columnCount(); }
    int rowCount() const override { return Grid()->rowCount(); }
    // Columns selected in full; Qt leaves out a column in which some cells are not selected. The
    // count above is taken from this list, and the rows work alike.
    QList<int> selectedColumns() const override {
        QList<int> columns;
        for (const QModelIndex& index : Grid()->selectionModel()->selectedColumns())
            columns.append(index.column());
        return columns;
    }
    QList<int> selectedRows() const override {
        QList<int> rows;
        for (const QModelIndex& index : Grid()->selectionModel()->selectedRows())
            rows.append(index.row());
        return rows;
    }
    bool isColumnSelected(int column) const override {
        return Grid()->selectionModel()->isColumnSelected(column, QModelIndex());
    }
    bool isRowSelected(int row) const override {
        return Grid()->selectionModel()->isRowSelected(row, QModelIndex());
    }
    // A reader can see the selection but not change it here: each of these four requests is
    // refused with false.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The grid's size never changes; its cells are read when asked.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    mutable VirtualChildren<GridCellAccessible> cells_;
};

QModelIndex GridCellAccessible::Index() const {
    // The index comes from the grid's model, so the text, the place and the selection are all
    // asked for the same cell.
    return grid_->Grid()->model()->index(row_, column_);
}

QAccessibleInterface* GridCellAccessible::parent() const {
    return grid_;
}

QAccessibleInterface* GridCellAccessible::table() const {
    return grid_;
}

QString GridCellAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name)
        return QString();
    // The name comes from the model's data for AccessibleTextRole, not from the text shown; a cell
    // without that data has an empty name.
    return Index().data(Qt::AccessibleTextRole).toString();
}

QRect GridCellAccessible::rect() const {
    const TextGrid* grid = grid_->Grid();
    // visualRect counts from the viewport, so that is the widget to shift by; the grid itself
    // would be off by its frame.
    return Global(grid->viewport(), grid->visualRect(Index()));
}

bool GridCellAccessible::isSelected() const {
    return grid_->Grid()->selectionModel()->isSelected(Index());
}

QAccessible::State GridCellAccessible::state() const {
    const TextGrid* grid = grid_->Grid();
    QAccessible::State state;
    state.selectable = true;
    state.focusable = true;
    state.multiSelectable = true;
    state.selected = isSelected();
    state.focused = grid->hasFocus() && grid->currentIndex() == Index();
    // A cell scrolled out of the viewport counts as invisible too, although the grid is shown.
    state.invisible =
        !grid->isVisible() || !grid->viewport()->rect().intersects(grid->visualRect(Index()));
    return state;
}

// ---- The overview and the view's strip: lists of the hundred levels.

class LevelListAccessible;

class LevelItem : public LeafChild {
public:
    LevelItem(LevelListAccessible* list, int slot) : list_(list), slot_(slot) {}
    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? LevelItemName(slot_) : QString();
    }
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

    QString spoken;
    // Whether the reader was last told that the slot is selected. It starts false, so a current
    // level's item made since the last Update is announced as selected at the next one, unless
    // FocusCursor has noted it.
    bool selectedSaid = false;

private:
    LevelListAccessible* list_;
    int slot_;
};

// What a widget of the levels' places tells: where a slot's place is, the
// slot at a point and the slot its keys act on.
class LevelListAccessible : public QAccessibleWidget, public CursorOwner {
public:
    explicit LevelListAccessible(QWidget* area) : QAccessibleWidget(area, QAccessible::List) {}

    // Places and points are in the widget's own coordinates; LevelItem::rect and childAt convert
    // to and from the screen.
    virtual QRect PlaceOf(int slot) const = 0;
    virtual int SlotAtPoint(QPoint point) const = 0;
    virtual int FocusSlot() const = 0;
    QWidget* Area() const { return widget(); }

    LevelItem* Item(int slot) const {
        // Lets child and childAt pass on an index or a found slot unchecked: one that is not valid
        // gives null.
        if (!IsValidSlot(slot))
            return nullptr;
        auto* self = const_cast<LevelListAccessible*>(this);
        return items_.Get(slot, [=] { return new LevelItem(self, slot); });
    }

    int childCount() const override { return LevelSlots; }
    QAccessibleInterface* child(int index) const override { return Item(index); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        int found = -1;
        // Looks among the items already made, by address, and gives -1 for anything else.
        items_.ForEach([&](int slot, LevelItem* item) {
            if (item == child)
                found = slot;
        });
        return found;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        return Item(SlotAtPoint(widget()->mapFromGlobal(QPoint(x, y))));
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // The widget does not claim the focus even when it has the keyboard; the item of FocusSlot
        // does, so a reader sees one focused object.
        state.focused = false;
        return state;
    }
    QAccessibleInterface* focusChild() const override {
        return widget()->hasFocus() ? Item(FocusSlot()) : nullptr;
    }

    void Update() override {
        // The focus first: a level moved on from its place leaves that place
        // empty, and a reader told of the new name while its focus is still
        // there says "пусто" before the level's new place.
        if (!widget()->hasFocus())
            focused_ = -1;
        else if (FocusSlot() != focused_)
            FocusCursor();
        // If the focus slot went from 4 to 7, slot 7 has just been reported and its name noted, so
        // this loop does not repeat it; slot 4, if a reader has met it, is then told its new name.
        items_.ForEach([](int slot, LevelItem* item) {
            const QString name = item->text(QAccessible::Name);
            if (name != item->spoken) {
                item->spoken = name;
                Send(item, QAccessible::NameChanged);
            }
            const bool selected = slot == CurrentLevel;
            // Each item is told once per change. When the current level goes from 3 to 5, item 3
            // sends SelectionRemove and item 5 SelectionAdd, as far as these items have been made.
            if (selected != item->selectedSaid) {
                item->selectedSaid = selected;
                Send(item, selected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
            }
        });
    }
    void FocusCursor() override {
        if (!widget()->hasFocus())
            return;
        focused_ = FocusSlot();
        LevelItem* item = Item(focused_);
        // Name and selection are noted before the focus event goes out, as the reader asks for
        // both on its own then; Update would otherwise send them again.
        item->spoken = item->text(QAccessible::Name);
        item->selectedSaid = focused_ == CurrentLevel;
        Send(item, QAccessible::Focus);
    }

private:
    mutable VirtualChildren<LevelItem> items_;
    int focused_ = -1;
};

// The shared list with the places of LevelThumbnails. The cast in FocusSlot rests on the
// constructor, which takes no other kind of widget.
class ThumbnailsAccessible : public LevelListAccessible {
public:
    explicit ThumbnailsAccessible(LevelThumbnails* area) : LevelListAccessible(area) {}
    QRect PlaceOf(int slot) const override { return LevelThumbnails::SlotRect(slot); }
    int SlotAtPoint(QPoint point) const override { return LevelThumbnails::SlotAt(point); }
    int FocusSlot() const override { return static_cast<LevelThumbnails*>(widget())->FocusSlot(); }
};

// The same list over the strip's places. It keeps its own items and its own record of what was
// told, apart from those of the overview.
class StripAccessible : public LevelListAccessible {
public:
    explicit StripAccessible(LevelStrip* strip) : LevelListAccessible(strip) {}
    QRect PlaceOf(int slot) const override { return LevelStrip::SlotRect(slot); }
    int SlotAtPoint(QPoint point) const override { return LevelStrip::SlotAt(point); }
    int FocusSlot() const override { return static_cast<LevelStrip*>(widget())->FocusSlot(); }
};

QAccessibleInterface* LevelItem::parent() const {
    return list_;
}

QRect LevelItem::rect() const {
    return Global(list_->Area(), list_->PlaceOf(slot_));
}

QAccessible::State LevelItem::state() const {
    const QWidget* area = list_->Area();
    QAccessible::State state;
    state.selectable = true;
    state.focusable = true;
    state.readOnly = true;
    // Selected and focused are separate: with level 3 current and the keys at slot 5, item 3 is
    // selected and item 5 focused.
    state.selected = slot_ == CurrentLevel;
    state.focused = area->hasFocus() && list_->FocusSlot() == slot_;
    state.invisible = !area->isVisible();
    !area->isVisible() || !area->visibleRegion().intersects(list_->PlaceOf(slot_));
    return state;
}

// ---- The mirror toggle: a button that steps through four modes, its name
// the mode; a check box would tell only on or off.

class MirrorButtonAccessible : public QAccessibleWidget {
public:
    explicit MirrorButtonAccessible(QAbstractButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }

    QString text(QAccessible::Text t) const override {
        // Read straight from the accessible name, so whoever changes the mode has to set that name
        // for a reader to learn of it.
        if (t == QAccessible::Name)
            return Button()->accessibleName();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // The base class copies these from a checkable button; both are cleared so that the role
        // and the state agree on a plain button.
        state.checkable = false;
        state.checked = false;
        return state;
    }
    QStringList actionNames() const override {
        // The base class is the one for plain widgets and offers no press, so the action is added
        // here and carried out in doAction.
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        // click() goes the way of a real press, with the button's usual signals. On a disabled
        // button the request falls to the base class, which does nothing with it.
        if (name == pressAction() && Button()->isEnabled())
            Button()->click();
        else
            QAccessibleWidget::doAction(name);
    }
};

// ---- The code field: its number as its value. Its text holds the prefix
// "Код: ", which a screen reader would read after the name "Код".

class CodeFieldAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit CodeFieldAccessible(QSpinBox* field)
        : QAccessibleWidget(field, QAccessible::SpinBox) {}
    QSpinBox* Field() const { return static_cast<QSpinBox*>(widget()); }

    // Qt finds the value through this cast; without it a reader would be left with the field's
    // text. Other requests go on to the base class.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QVariant currentValue() const override { return Field()->value(); }
    // The spin box holds the number within its range: with a maximum of 99, a request for 150 sets
    // 99. A value that is no number becomes 0 and is bounded likewise.
    void setCurrentValue(const QVariant& value) override { Field()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return Field()->maximum(); }
    QVariant minimumValue() const override { return Field()->minimum(); }
    QVariant minimumStepSize() const override { return Field()->singleStep(); }
};

// ---- Installing, and the texts waiting to be said.

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    // Qt asks with the name of the object's class and then of its bases, until a factory answers.
    // Null means the object is not known here and leaves it to the others. The casts below rest on
    // the class name just compared, so a class that is renamed must be renamed here too.
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("TForm1") || className == QLatin1String("TForm4"))
        return new WindowAccessible(widget);
    if (className == QLatin1String("TReplaceDlg"))
        return new WindowAccessible(widget, QAccessible::Dialog);
    if (className == QLatin1String("TForm3"))
        return new ViewAccessible(static_cast<TForm3*>(widget));
    // Tool buttons share one class, so the object name tells this one apart. It has to be set
    // before the interface is first asked for, since Qt keeps the one it got.
    if (className == QLatin1String("QToolButton") &&
        widget->objectName() == QLatin1String("mirrorButton"))
        return new MirrorButtonAccessible(static_cast<QAbstractButton*>(widget));
    // The level field's text holds "Уровень " as the code field's holds "Код: ".
    if (className == QLatin1String("QSpinBox") &&
        (widget->objectName() == QLatin1String("codeField") ||
         widget->objectName() == QLatin1String("levelField")))
        return new CodeFieldAccessible(static_cast<QSpinBox*>(widget));
    if (className == QLatin1String("TextGrid"))
        return new GridAccessible(static_cast<TextGrid*>(widget));
    if (className == QLatin1String("LevelThumbnails"))
        return new ThumbnailsAccessible(static_cast<LevelThumbnails*>(widget));
    if (className == QLatin1String("LevelStrip"))
        return new StripAccessible(static_cast<LevelStrip*>(widget));
    return nullptr;
}

} // namespace

// A dialog that closes hands the keyboard back to the window it came from,
// also where no window manager does, so a screen reader keeps that window.
// A menu that opens says so and lists its items; a screen reader hears
// nothing of a popup menu of Qt's until an item is reached.
class WindowEvents : public QObject {
public:
    using QObject::QObject;
    // Installed on qApp, so it sees the events of the application's objects in its main thread. It
    // returns false on each path, so no event is held back from its receiver.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* menu = qobject_cast<QMenu*>(watched))
                MenuShown(menu);
            return false;
        }
        if (event->type() != QEvent::Hide)
            return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        // A dialog embedded in another widget, or one without a parent, has no window to hand the
        // keyboard back to and is passed over.
        QWidget* parent = dialog && dialog->isWindow() ? dialog->parentWidget() : nullptr;
        if (!parent)
            return false;
        // Waits for the event loop, as the dialog is still being hidden here and may count as
        // active. With parent as the context, the call is dropped if the parent is destroyed in
        // the meantime.
        QTimer::singleShot(0, parent, [parent] {
            QWidget* window = parent->window();
            // Steps in when no window of the program is active and no modal one is open, so it
            // does not take the keyboard from a window that got it properly.
            if (!QApplication::activeWindow() && !QApplication::activeModalWidget() &&
                window->isVisible())
                window->activateWindow();
        });
        return false;
    }

private:
    static QWidget* Speaker(QMenu* menu) {
        QWidget* parent = menu->parentWidget();
        // A menu speaks through the window it belongs to; one made without a parent uses the
        // window active at the moment.
        return parent ? parent->window() : QApplication::activeWindow();
    }
    static QString ItemText(const QAction* action) {
        // The mark for the shortcut letter is taken out, or it could be read aloud: "&Копировать"
        // becomes "Копировать".
        QString text = action->text().remove(u'&');
        if (!action->isEnabled())
            text += QStringLiteral(" (недоступно)");
        return text;
    }
    void MenuShown(QMenu* menu) {
        // Spares the work of building the text when no reader is listening.
        if (!QAccessible::isActive())
            return;
        QStringList items;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator() && action->isVisible())
                items.append(ItemText(action));
        }
        // Separators and hidden items are left out and disabled ones marked, giving for example
        // "Меню: Копировать, Вставить (недоступно)".
        Announce(Speaker(menu), QStringLiteral("Меню: ") + items.join(QStringLiteral(", ")));
    }
};

void InstallAccessibility(LevelCommands& commands) {
    // The filter is a child of qApp, which deletes it, so no pointer to it is kept.
    qApp->installEventFilter(new WindowEvents(qApp));
    InstallSpokenChanges(commands);
    // Qt asks the factory installed last first, so TraceMemoAccessible::Create gets each object
    // before Factory does.
    QAccessible::installFactory(Factory);
    QAccessible::installFactory(TraceMemoAccessible::Create);
    // The widget's own focus event comes after its focus-in; the cursor's
    // child takes the focus over once it is through.
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
        // now is null when the focus leaves the application's widgets, and there is nothing to
        // report then.
        if (!now || !QAccessible::isActive())
            return;
        QTimer::singleShot(0, now, [now] {
            // The focus may have moved on before the timer fires, and reporting the old widget's
            // cursor would draw the reader back. Widgets for which OwnerOf finds no owner keep
            // Qt's own focus event.
            if (now->hasFocus())
                if (CursorOwner* owner = OwnerOf(now))
                    owner->FocusCursor();
        });
    });
}
