#include "view/ReadoutLabel.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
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
    Word word{QStaticText(text), QFontMetricsF(font()).horizontalAdvance(text)};
    word.text.setTextFormat(Qt::PlainText);
    word.text.prepare(QTransform(), font());
    return pieces_.insert(text, word).value();
}

void ReadoutLabel::paintEvent(QPaintEvent* event) {
    const QString shown = text();
    const QRect room = contentsRect();
    if (shown.isEmpty() || margin() != 0 || indent() > 0) {
        QLabel::paintEvent(event);
        return;
    }
    // Broken into lines at spaces as the label breaks them: a word goes on
    // while it fits, else it starts the next line.
    const QList<QStringView> words = QStringView(shown).split(u' ');
    const QFontMetricsF metrics(font());
    const qreal space = metrics.horizontalAdvance(u' ');
    struct Placed {
        const QStaticText* word;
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
        placed.append({&piece.text, QPointF(room.left() + x, room.top() + y)});
        x += width;
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    for (const Placed& word : placed)
        painter.drawStaticText(word.at, *word.word);
}

void ReadoutLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        pieces_.clear();
    QLabel::changeEvent(event);
}
