#pragma once

#include <QHash>
#include <QLabel>
#include <QRect>
#include <QRectF>
#include <QStaticText>

// The read-out's label: its words change with every cell the pointer crosses
// or a click paints, and a word-wrapped label lays its text out anew at each
// paint. Its words ("строка", "2,", "бонус", "37") come back again and again,
// so each is laid out once and drawn where the label would put it; a word
// wider than the label is drawn as any label draws it. A text that differs
// from the shown one in its last word alone, a paint changing the code under
// the pointer, repaints that word only.
class ReadoutLabel : public QLabel {
public:
    explicit ReadoutLabel(QWidget* parent);

    // QLabel::setText, repainting only the last word where that alone changed.
    void ShowText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Word {
        QStaticText text;
        qreal width = 0; // as a line of text advances past it
        QRectF ink;      // what its glyphs may cover, from its top left
    };
    const Word& Piece(const QString& text);

    QHash<QString, Word> pieces_;
    // The last word as last drawn or shown, where it follows another on its
    // line: the text before it, its place and what it covers.
    bool lastKnown_ = false;
    QString lastPrefix_;
    QPointF lastAt_;
    QRect lastInk_;
    QRect lastRoom_;
};
