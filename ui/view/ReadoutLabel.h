#pragma once

#include <QHash>
#include <QLabel>
#include <QStaticText>

// The read-out's label: its words change with every cell the pointer crosses
// or a click paints, and a word-wrapped label lays its text out anew at each
// paint. Its words ("строка", "2,", "бонус", "37") come back again and again,
// so each is laid out once and drawn where the label would put it; a word
// wider than the label is drawn as any label draws it.
class ReadoutLabel : public QLabel {
public:
    explicit ReadoutLabel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Word {
        QStaticText text;
        qreal width = 0; // as a line of text advances past it
    };
    const Word& Piece(const QString& text);

    QHash<QString, Word> pieces_;
};
