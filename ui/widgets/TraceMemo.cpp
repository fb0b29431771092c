#include "widgets/TraceMemo.h"

#include "accessibility/AccessibleNotices.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>
#include <cstdlib>

namespace {
constexpr int Margin = 3;
// Room either side of a row's drawn text for glyphs that reach past their
// advance, and how many rows' pictures are kept.
constexpr int RowPad = 3;
constexpr qsizetype MostRowImages = 256;

// A scroll bar repainted only when what it shows changes: every line the
// memo adds moves its range and value, which with many lines leaves the
// slider on the same pixels.
class TraceScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

    // Range, step and value set together: what they show is compared once
    // they all are.
    void SetAll(int maximum, int pageStep, bool toBottom) {
        const bool wasAtBottom = value() >= this->maximum();
        holding_ = true;
        {
            // The scroll area lays itself out again after every range the
            // bar tells of; while the bar stays needed that changes nothing.
            // A range that grows leaves the value inside it.
            const QSignalBlocker quiet(this->maximum() > 0 && maximum >= this->maximum() ? this
                                                                                         : nullptr);
            setRange(0, maximum);
        }
        setPageStep(pageStep);
        setSingleStep(1);
        if (toBottom || wasAtBottom)
            setValue(this->maximum());
        holding_ = false;
        if (LookNow() != painted_)
            update();
    }

protected:
    void sliderChange(SliderChange change) override {
        if (!holding_ && LookNow() != painted_)
            QScrollBar::sliderChange(change);
    }
    void paintEvent(QPaintEvent* event) override {
        // A paint of part of the bar leaves the rest as it was.
        painted_ = event->rect().contains(rect()) ? LookNow() : Look{};
        QScrollBar::paintEvent(event);
    }

private:
    // The slider's place, and whether the arrows and the bar can act.
    struct Look {
        QRect slider;
        bool atMinimum = false, atMaximum = false, empty = false, valid = false;
        bool operator!=(const Look& o) const {
            return slider != o.slider || atMinimum != o.atMinimum || atMaximum != o.atMaximum ||
                   empty != o.empty || valid != o.valid;
        }
    };
    Look LookNow() const {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider,
                                        this),
                value() == minimum(), value() == maximum(), minimum() == maximum(), true};
    }
    Look painted_;
    bool holding_ = false;
};

// A piece as it is announced: a long one, such as the bricks' 256 numbers,
// by its beginning; the box itself holds it all.
QString SpokenPiece(QStringView piece) {
    constexpr qsizetype Most = 160;
    QStringView text = piece.trimmed();
    if (text.size() <= Most)
        return text.toString();
    const qsizetype cut = text.left(Most).lastIndexOf(u' ');
    return text.left(cut > 0 ? cut : Most).toString() + u'…';
}
} // namespace

TraceMemo::TraceMemo(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new TraceScrollBar(Qt::Vertical, this));
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    relayout();
}

void TraceMemo::setPlainText(const QString& text) {
    const QString old = text_;
    text_ = text;
    relayout();
    updateScrollBar(false);
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, old, text_);
        QAccessible::updateAccessibility(&event);
    }
}

void TraceMemo::appendText(QStringView piece) {
    append({piece});
}

void TraceMemo::appendLine() {
    append({u"\n"});
}

void TraceMemo::appendLine(QStringView line) {
    append({u"\n", line});
}

void TraceMemo::append(std::initializer_list<QStringView> pieces) {
    // The pieces continue the last row; the rows above it stay as drawn,
    // moved up by the scroll bar when the new rows need room. The last row
    // is drawn again only when it shows other text now: a piece that starts
    // a new line leaves it as it was.
    const int last = rowCount() - 1;
    const qsizetype from = text_.size();
    for (QStringView piece : pieces)
        text_.append(piece);
    if (text_.size() == from)
        return;
    wrapTail(from);
    qsizetype lastEnd = rowStart(last + 1);
    if (lastEnd > from && text_.at(lastEnd - 1) == u'\n')
        --lastEnd;
    updateScrollBar(true);
    viewport()->update(rowsFrom(lastEnd == from ? last + 1 : last));
    // Qt passes events on only while assistive technology listens; each
    // piece is copied for it only then, and told as a piece of its own.
    if (QAccessible::isActive()) {
        qsizetype at = from;
        for (QStringView piece : pieces) {
            if (piece.isEmpty())
                continue;
            // Heard also while the focus is elsewhere; with the focus here
            // the inserted text is spoken already.
            if (!hasFocus())
                Announce(window(), SpokenPiece(piece));
            QAccessibleTextInsertEvent event(this, static_cast<int>(at), piece.toString());
            QAccessible::updateAccessibility(&event);
            at += piece.size();
        }
    }
}

int TraceMemo::charWidth(QChar c) {
    const char16_t u = c.unicode();
    if (u < asciiWidth_.size()) {
        int& w = asciiWidth_[u];
        if (w < 0)
            w = fontMetrics().horizontalAdvance(c);
        return w;
    }
    auto known = otherWidth_.constFind(u);
    if (known == otherWidth_.constEnd())
        known = otherWidth_.insert(u, fontMetrics().horizontalAdvance(c));
    return known.value();
}

int TraceMemo::wrapWidth() const {
    return qMax(1, viewport()->width() - 2 * Margin);
}

void TraceMemo::relayout() {
    rowImages_.clear();
    asciiWidth_.fill(-1);
    otherWidth_.clear();
    rowStart_.assign(1, 0);
    tailWidth_ = 0;
    breakAfter_ = -1;
    wrapTail(0);
}

// Word wrap of the text from FROM on, continuing the last row. A run with no
// blank that does not fit is cut where the row is full.
void TraceMemo::wrapTail(qsizetype from) {
    const int width = wrapWidth();
    for (qsizetype i = from; i < text_.size(); ++i) {
        const QChar c = text_.at(i);
        if (c == u'\n') {
            rowStart_.push_back(i + 1);
            tailWidth_ = 0;
            breakAfter_ = -1;
            continue;
        }
        const int w = charWidth(c);
        const qsizetype rowStart = rowStart_.back();
        if (tailWidth_ + w > width && i > rowStart) {
            if (breakAfter_ >= rowStart) {
                const qsizetype start = breakAfter_ + 1;
                rowStart_.push_back(start);
                tailWidth_ = 0;
                for (qsizetype k = start; k < i; ++k)
                    tailWidth_ += charWidth(text_.at(k));
            } else {
                rowStart_.push_back(i);
                tailWidth_ = 0;
            }
            breakAfter_ = -1;
        }
        tailWidth_ += w;
        if (c == u' ')
            breakAfter_ = i;
    }
}

int TraceMemo::rowAt(qsizetype offset) const {
    const auto after = std::upper_bound(rowStart_.begin(), rowStart_.end(), offset);
    return qMax(0, static_cast<int>(after - rowStart_.begin()) - 1);
}

qsizetype TraceMemo::rowStart(int row) const {
    if (row >= rowCount())
        return text_.size();
    return rowStart_[qMax(0, row)];
}

QRect TraceMemo::characterRect(qsizetype offset) const {
    if (offset < 0 || offset >= text_.size())
        return QRect();
    const int row = rowAt(offset);
    const qsizetype start = rowStart_[row];
    // As paintEvent draws the row: one run from its start.
    const QString run = text_.mid(start, offset + 1 - start);
    const QFontMetrics metrics = fontMetrics();
    const int left = metrics.horizontalAdvance(run, static_cast<int>(run.size()) - 1);
    const int right = run.back() == u'\n' ? left : metrics.horizontalAdvance(run);
    const int y = Margin + (row - verticalScrollBar()->value()) * lineHeight();
    return QRect(Margin + left, y, right - left, lineHeight());
}

qsizetype TraceMemo::offsetAt(QPoint point) const {
    if (!viewport()->rect().contains(point))
        return -1;
    const int lineHeight = this->lineHeight();
    const int row =
        qBound(0, verticalScrollBar()->value() + (point.y() - Margin) / lineHeight, rowCount() - 1);
    const qsizetype start = rowStart_[row];
    qsizetype end = rowStart(row + 1);
    if (end > start && text_.at(end - 1) == u'\n')
        --end;
    const QString run = text_.mid(start, end - start);
    const QFontMetrics metrics = fontMetrics();
    for (int i = 0; i < static_cast<int>(run.size()); ++i) {
        if (point.x() < Margin + metrics.horizontalAdvance(run, i + 1))
            return start + i;
    }
    return end;
}

void TraceMemo::scrollToOffset(qsizetype offset) {
    const int row = rowAt(offset);
    QScrollBar* bar = verticalScrollBar();
    if (row < bar->value())
        bar->setValue(row);
    else if (row >= bar->value() + bar->pageStep())
        bar->setValue(row - bar->pageStep() + 1);
}

int TraceMemo::lineHeight() const {
    return qMax(1, fontMetrics().lineSpacing());
}

QRect TraceMemo::textArea() const {
    return QRect(0, Margin, viewport()->width(), qMax(0, viewport()->height() - Margin));
}

QRect TraceMemo::rowsFrom(int row) const {
    const int top = Margin + (row - verticalScrollBar()->value()) * lineHeight();
    return textArea().intersected(QRect(0, top, viewport()->width(), viewport()->height()));
}

// Rows keep their pixels when scrolled; only the rows brought in are drawn.
void TraceMemo::scrollContentsBy(int, int dy) {
    const QRect area = textArea();
    if (std::abs(dy) * lineHeight() >= area.height())
        viewport()->update();
    else
        viewport()->scroll(0, dy * lineHeight(), area);
}

void TraceMemo::updateScrollBar(bool toBottom) {
    const int lineHeight = this->lineHeight();
    const int visible = qMax(1, (viewport()->height() - 2 * Margin) / lineHeight);
    static_cast<TraceScrollBar*>(verticalScrollBar())
        ->SetAll(qMax(0, rowCount() - visible), visible, toBottom);
}

void TraceMemo::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = this->lineHeight();
    const int top = verticalScrollBar()->value();
    // Only the rows that meet the area to paint.
    const QRect asked = event->rect();
    const QBrush background = viewport()->palette().brush(viewport()->backgroundRole());
    const int first = top + qMax(0, (asked.top() - Margin) / lineHeight);
    const int last = qMin(rowCount(), top + (asked.bottom() - Margin) / lineHeight + 1);
    for (int row = first; row < last; ++row) {
        const qsizetype start = rowStart_[row];
        qsizetype end = row + 1 < rowCount() ? rowStart_[row + 1] : text_.size();
        if (end > start && text_.at(end - 1) == u'\n')
            --end;
        const int y = Margin + (row - top) * lineHeight;
        const QString text = text_.mid(start, end - start);
        if (text.isEmpty())
            continue;
        if (!background.isOpaque() || background.style() != Qt::SolidPattern) {
            painter.drawText(Margin, y + metrics.ascent(), text);
            continue;
        }
        auto drawn = rowImages_.constFind(text);
        if (drawn == rowImages_.constEnd()) {
            if (rowImages_.size() >= MostRowImages)
                rowImages_.clear();
            drawn = rowImages_.insert(text, RowImage(text, background.color()));
        }
        painter.drawImage(QPoint(Margin - RowPad, y), drawn.value());
    }
}

// A row's text drawn once over the background: the trace repeats its lines
// ("Отменено: …" after every undo), and shaping and blending the glyphs
// cost more than copying their pixels.
QImage TraceMemo::RowImage(const QString& text, const QColor& background) const {
    const QFontMetrics metrics = fontMetrics();
    const qreal ratio = viewport()->devicePixelRatioF();
    const QSize size(metrics.horizontalAdvance(text) + 2 * RowPad, lineHeight());
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(background);
    QPainter painter(&image);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(RowPad, metrics.ascent(), text);
    return image;
}

void TraceMemo::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    relayout();
    updateScrollBar(false);
}

void TraceMemo::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        rowImages_.clear();
    if (event->type() == QEvent::FontChange) {
        relayout();
        updateScrollBar(false);
        viewport()->update();
    }
}

void TraceMemo::copyAll() const {
    QApplication::clipboard()->setText(text_);
}

void TraceMemo::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copyAll();
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void TraceMemo::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Копировать всё"), this, &TraceMemo::copyAll);
    menu.exec(event->globalPos());
}
