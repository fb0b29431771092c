/*
 * Draws a layer's pictures as a grid of codes, and turns clicks and keys into a chosen code. The
 * pictures and numbers are painted into a canvas when the layer changes; each paint copies the
 * canvas and lays the active entry's marks over it. EntryRect is the one source of places for
 * drawing, hit tests, tooltips and screen readers. Choose, reached from the mouse and the keys,
 * moves the frame and emits chosen, while SetLayer and SetActive emit no chosen, so an owner can
 * set the palette without an echo.
 */
#include "view/Palette.h"

#include "CellLayout.h"
#include "Commands.h"
#include "PictureSheets.h"
#include "widgets/GridKeys.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace {

// One entry of the palette for a screen reader: a list item named after its
// code, selected while its code is the active one.
class PaletteEntryAccessible : public QAccessibleInterface {
public:
    PaletteEntryAccessible(Palette* palette, int code) : palette_(palette), code_(code) {}

    // An entry outlives a change of layer: the one for code 40 turns invalid while a layer has 40
    // pictures or fewer, and valid again with a larger one.
    bool isValid() const override { return palette_ && code_ < palette_->EntryCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return palette_ ? palette_->window()->windowHandle() : nullptr;
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // Qt keeps one interface per widget, so this is the same list object that indexOfChild
    // compares with.
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(palette_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid())
            return QString();
        return CodeTitle(palette_->Layer(), code_);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return QRect();
        const QRect entry = palette_->EntryRect(code_);
        return QRect(palette_->mapToGlobal(entry.topLeft()), entry.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.selectable = true;
        state.selected = isValid() && palette_->Active() == code_;
        state.invisible = !isValid() || !palette_->isVisible();
        return state;
    }

    int Code() const { return code_; }

private:
    // A screen reader may still hold the entry when the widget goes; the pointer then turns null,
    // which isValid reports.
    QPointer<Palette> palette_;
    int code_;
};

// The palette as a list of its entries. The entries' interfaces are made
// when first asked for and live as long as the palette's.
class PaletteAccessible : public QAccessibleWidget {
public:
    explicit PaletteAccessible(Palette* palette) : QAccessibleWidget(palette, QAccessible::List) {}
    // The entries have no QObject whose end would remove them from Qt's register, so the list
    // removes them by id. An id of 0 marks an entry never asked for.
    ~PaletteAccessible() override {
        for (const QAccessible::Id id : entries_) {
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override { return Entries()->EntryCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Asking for index 5 first makes six places, five of them still 0. The reference below is
        // taken after the resize, which may move the ids.
        if (entries_.size() <= std::size_t(index))
            entries_.resize(std::size_t(index) + 1, 0);
        QAccessible::Id& id = entries_[std::size_t(index)];
        if (!id)
            id = QAccessible::registerAccessibleInterface(
                new PaletteEntryAccessible(Entries(), index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // The cast below rests on this test: whatever names this list as its parent is taken to be
        // one of its entries.
        if (!child || child->parent() != this)
            return -1;
        const int code = static_cast<const PaletteEntryAccessible*>(child)->Code();
        // An entry kept from a layer with more pictures has no index in the present one.
        return code < childCount() ? code : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Takes screen coordinates; a point on no entry gives code -1, for which child returns
        // null.
        return child(Entries()->CodeAt(Entries()->mapFromGlobal(QPoint(x, y))));
    }

private:
    Palette* Entries() const { return static_cast<Palette*>(widget()); }

    // Indexed by code, and mutable because the const child() fills it on demand.
    mutable std::vector<QAccessible::Id> entries_;
};

// Null for other classes lets Qt go on to its other factories.
QAccessibleInterface* PaletteFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("Palette") && object && object->isWidgetType())
        return new PaletteAccessible(static_cast<Palette*>(object));
    return nullptr;
}

} // namespace

Palette::Palette(QWidget* parent) : QWidget(parent) {
    // A static's initializer runs once, so the factory is installed once however many palettes are
    // made.
    static const bool factory = [] {
        QAccessible::installFactory(PaletteFactory);
        return true;
    }();
    Q_UNUSED(factory);
    // Tab reaches it; a click chooses a code and leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    resize(AreaSize());
}

QSize Palette::AreaSize() {
    int height = 0;
    for (const int layer : {BricksLayer, BonusesLayer, EnemiesLayer}) {
        const CellLayout* layout = LayoutOf(layer);
        // Rounds up to whole rows: 13 pictures give (13 + 5) / 6 = 3.
        const int rows = (layout->pictures + Columns - 1) / Columns;
        // The tallest layer decides, which need not be the one with the most pictures. The entry
        // height must match EntryRect's, or the last row would not fit the canvas.
        height = std::max(height, rows * (Inset + layout->pictureHeight + NumberHeight + Inset));
    }
    return {Columns * EntryWidth, height};
}

int Palette::EntryCount() const {
    const CellLayout* layout = LayoutOf(layer_);
    return layout ? layout->pictures : 0;
}

QRect Palette::EntryRect(int code) const {
    const CellLayout* layout = LayoutOf(layer_);
    // The null rectangle makes update() do nothing and paintEvent draw no frame, so an active code
    // past the pictures needs no test of its own.
    if (!layout || code < 0 || code >= EntryCount())
        return QRect();
    const int height = Inset + layout->pictureHeight + NumberHeight + Inset;
    // Code 8 stands in column 2 of the second row: x is 8 % 6 * 54 = 108, y is one entry height.
    return QRect(code % Columns * EntryWidth, code / Columns * height, EntryWidth, height);
}

int Palette::CodeAt(QPoint point) const {
    for (int code = 0; code < EntryCount(); ++code) {
        if (EntryRect(code).contains(point))
            return code;
    }
    return -1;
}

void Palette::SetLayer(int layer, int active) {
    // A layer without a layout counts as none, leaving no entries and a cleared canvas.
    layer_ = LayoutOf(layer) ? layer : NoLayer;
    active_ = active;
    RedrawPalette();
}

void Palette::SetActive(int code) {
    // Also ends the round trip when an owner answers chosen by setting the same code.
    if (code == active_)
        return;
    // Both the entry left and the one entered are repainted, the first to remove its frame.
    update(EntryRect(active_));
    active_ = code;
    update(EntryRect(active_));
    if (QAccessible::isActive() && code < EntryCount()) {
        QAccessibleEvent selected(this, QAccessible::Selection);
        // The child index is the code, as in the accessible list.
        selected.setChild(code);
        QAccessible::updateAccessibility(&selected);
    }
}

// Numbers are shared by all layers and keep the font and colour they were first drawn with. The
// code must lie within 0 to 255, the size of the array.
const QImage& Palette::Number(int code) {
    QImage& number = numbers_[std::size_t(code)];
    if (number.isNull()) {
        number = QImage(EntryWidth - 2 * Inset, NumberHeight, PictureSheets::Format);
        number.fill(Qt::transparent);
        QPainter painter(&number);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(number.rect(), Qt::AlignCenter, QString::number(code));
    }
    return number;
}

// Drawn over a cleared picture, so each entry is copied, not blended.
void Palette::RedrawPalette() {
    const CellLayout* layout = LayoutOf(layer_);
    // Made at the first layer shown: most sessions never open the view.
    if (canvas_.isNull() && !layout)
        return;
    if (canvas_.isNull())
        canvas_ = QImage(AreaSize(), PictureSheets::Format);
    // Without this a layer with fewer pictures would leave the last one's entries standing.
    canvas_.fill(Qt::transparent);
    if (layout) {
        PictureSheets& sheets = PictureSheets::Instance();
        QPainter painter(&canvas_);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (int code = 0; code < EntryCount(); ++code) {
            const QPoint at = EntryRect(code).topLeft() + QPoint(Inset, Inset);
            painter.drawImage(at, sheets.Picture(layer_, code, font()));
            painter.drawImage(at + QPoint(0, layout->pictureHeight), Number(code));
        }
    }
    update();
}

void Palette::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (!canvas_.isNull())
        painter.drawImage(0, 0, canvas_);
    // All of the active entry's marks lie inside it: a repaint elsewhere (the
    // cell read-out over the last row) leaves them, and their text, out.
    const QRect entry = EntryRect(active_);
    if (entry.isNull() || !event->region().intersects(entry))
        return;
    // The active entry: a thick frame and its number on the highlight.
    const QColor highlight = palette().color(QPalette::Highlight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(highlight);
    // bottom() is the last row inside, hence the + 1: with a picture 32 high the entry is 49, and
    // the strip starts at 48 - 2 - 13 + 1 = 34, right under the picture.
    const QRect number(entry.left(), entry.bottom() - Inset - NumberHeight + 1, entry.width(),
                       NumberHeight + Inset);
    painter.drawRect(number);
    painter.setBrush(Qt::NoBrush);
    // Inside the entry: a change of code repaints the two entries' rectangles
    // alone, and a frame reaching past them would stay on the neighbours.
    painter.setPen(QPen(highlight, 2 * Inset, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The pen is 4 wide and its line runs 2 inside, so the frame ends exactly at the entry's edge.
    painter.drawRect(QRectF(entry).adjusted(Inset, Inset, -Inset, -Inset));
    painter.setPen(palette().color(QPalette::HighlightedText));
    // The strip less its bottom inset is where the canvas has the number, so it stays in place
    // when highlighted.
    painter.drawText(number.adjusted(0, 0, 0, -Inset), Qt::AlignCenter, QString::number(active_));
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.drawRect(entry.adjusted(Inset, Inset, -Inset - 1, -Inset - NumberHeight - 1));
    }
}

bool Palette::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int code = CodeAt(help->pos());
        if (code < 0) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // Given the entry's rectangle, the tip goes away once the pointer leaves that entry.
            QToolTip::showText(help->globalPos(), CodeTitle(layer_, code), this, EntryRect(code));
        }
        return true;
    }
    return QWidget::event(event);
}

void Palette::mousePressEvent(QMouseEvent* event) {
    const int code = CodeAt(event->position().toPoint());
    if (code >= 0 && event->button() == Qt::LeftButton)
        Choose(code);
    // Accepted even where nothing was chosen, so the press does not go on to the parent.
    event->accept();
}

void Palette::keyPressEvent(QKeyEvent* event) {
    const int last = EntryCount() - 1;
    if (last < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // From a code past the pictures the keys start at the last one.
    const int from = std::min(active_, last);
    const std::optional<int> to = ListKeyTarget(event->key(), from, Columns, last + 1);
    // No target means the key is not one for the list; it goes on to the parent.
    if (!to) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A target outside the entries chooses nothing, yet the key counts as used.
    if (*to >= 0 && *to <= last)
        Choose(*to);
    event->accept();
}

void Palette::Choose(int code) {
    // The frame moves first, so a listener already finds Active() at the new code. chosen is
    // emitted even if the code was active before.
    SetActive(code);
    emit chosen(code);
}
