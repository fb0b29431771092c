#include "view/ReadoutLabel.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QVarLengthArray>

namespace {
// The words of places and of codes: a few hundred.
constexpr int PieceLimit = 4096;
} // namespace

ReadoutLabel::ReadoutLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    // No background of its own: the palette under it would then be painted
    // round it, through a clip of many rectangles, at twice the cost.
}

const ReadoutLabel::Word& ReadoutLabel::Piece(const QString& text) {
    auto known = pieces_.constFind(text);
    if (known != pieces_.constEnd())
        return known.value();
    if (pieces_.size() >= PieceLimit)
        pieces_.clear();
    const QFontMetricsF metrics(font());
    Word word{QStaticText(text), metrics.horizontalAdvance(text), QRectF()};
    // Antialiased edges may reach a pixel past the glyphs' bounds.
    word.ink = (metrics.boundingRect(text).translated(0, metrics.ascent()) |
                QRectF(0, 0, word.width, metrics.height()))
                   .adjusted(-1, -1, 1, 1);
    word.text.setTextFormat(Qt::PlainText);
    word.text.prepare(QTransform(), font());
    return pieces_.insert(text, word).value();
}

void ReadoutLabel::ShowText(const QString& text) {
    const QString& was = QLabel::text();
    if (text == was)
        return;
    if (lastKnown_ && updatesEnabled() && isVisible() && contentsRect() == lastRoom_ &&
        text.startsWith(lastPrefix_) && was.startsWith(lastPrefix_)) {
        const QString word = text.mid(lastPrefix_.size());
        if (!word.isEmpty() && !word.contains(u' ')) {
            const Word& now = Piece(word);
            // Where it fits, it stays in the old one's place.
            if (lastAt_.x() - lastRoom_.left() + now.width <= lastRoom_.width()) {
                const QRect ink = now.ink.translated(lastAt_).toAlignedRect();
                // The label would repaint all of itself.
                setAttribute(Qt::WA_UpdatesDisabled);
                setText(text);
                setAttribute(Qt::WA_UpdatesDisabled, false);
                update((lastInk_ | ink) & rect());
                lastInk_ = ink;
                return;
            }
        }
    }
    lastKnown_ = false;
    setText(text);
}

void ReadoutLabel::paintEvent(QPaintEvent* event) {
    const QString shown = text();
    const QRect room = contentsRect();
    lastKnown_ = false;
    if (shown.isEmpty() || margin() != 0 || indent() > 0) {
        QLabel::paintEvent(event);
        return;
    }
    // Broken into lines at spaces as the label breaks them: a word goes on
    // while it fits, else it starts the next line.
    const QList<QStringView> words = QStringView(shown).split(u' ');
    const QFontMetricsF metrics(font());
    const qreal space = metrics.horizontalAdvance(u' ');
    // Words by value: a word met later may grow the cache and move the others.
    struct Placed {
        Word word;
        QPointF at;
    };
    QVarLengthArray<Placed, 8> placed;
    qreal x = 0;
    qreal y = 0;
    for (const QStringView word : words) {
        if (word.isEmpty()) {
            QLabel::paintEvent(event);
            return;
        }
        const Word& piece = Piece(word.toString());
        const qreal width = piece.width;
        if (width > room.width()) {
            QLabel::paintEvent(event);
            return;
        }
        if (x > 0 && x + space + width > room.width()) {
            x = 0;
            y += metrics.lineSpacing();
        } else if (x > 0) {
            x += space;
        }
        placed.append({piece, QPointF(room.left() + x, room.top() + y)});
        x += width;
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    const QRegion& region = event->region();
    for (const Placed& word : placed) {
        if (region.intersects(word.word.ink.translated(word.at).toAlignedRect()))
            painter.drawStaticText(word.at, word.word.text);
    }
    const qsizetype cut = shown.lastIndexOf(u' ');
    // After another word on its line, a new last word that fits stays there.
    if (cut > 0 && placed.back().at.x() > room.left()) {
        lastKnown_ = true;
        lastPrefix_ = shown.left(cut + 1);
        lastAt_ = placed.back().at;
        lastInk_ = placed.back().word.ink.translated(lastAt_).toAlignedRect();
        lastRoom_ = room;
    }
}

void ReadoutLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        pieces_.clear();
        lastKnown_ = false;
    }
    QLabel::changeEvent(event);
}
