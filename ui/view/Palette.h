#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>
#include <array>

// Every picture of one layer's sheet at full size, its code under it, six to
// a row; the layer's active code framed. A click on a picture, or the arrow
// keys, choose its code. Each entry has a tooltip and an accessible name
// ("бонус 37").
class Palette : public QWidget {
    Q_OBJECT
public:
    static constexpr int Columns = 6;
    static constexpr int EntryWidth = 54;
    static constexpr int NumberHeight = 13;
    static constexpr int Inset = 2; // between an entry's edge and its picture

    // Room for the layer with the most entries.
    static QSize AreaSize();

    explicit Palette(QWidget* parent = nullptr);

    // The layer whose pictures it shows (NoLayer: none) and its active code,
    // which may lie past the pictures (then no entry is framed).
    void SetLayer(int layer, int active);
    void SetActive(int code);
    int Layer() const { return layer_; }
    int Active() const { return active_; }

    // One entry a picture; the entry's place, the code at a point (-1: none).
    int EntryCount() const;
    QRect EntryRect(int code) const;
    int CodeAt(QPoint point) const;

    // Draws the layer's entries into the palette's picture, as a change of
    // layer does; the frame is painted over it.
    void RedrawPalette();

signals:
    void chosen(int code);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Choose(int code);
    // A code's number on the window's face, made once.
    const QImage& Number(int code);

    int layer_ = 0;
    int active_ = 0;
    QImage canvas_;
    std::array<QImage, 256> numbers_;
};
