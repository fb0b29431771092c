#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QString>
#include <array>
#include <initializer_list>
#include <vector>

// The main window's trace. It only ever grows at its end, by long runs of
// digits on one line, so it keeps its text as one string, wraps the new tail
// only, and paints just the visible rows: a trace costs the same however much
// the memo already holds. Each piece added is announced to assistive
// technology, which reads the text through TraceMemoAccessible.
class TraceMemo : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(QString plainText READ toPlainText WRITE setPlainText)
public:
    explicit TraceMemo(QWidget* parent = nullptr);

    const QString& toPlainText() const { return text_; }
    void setPlainText(const QString& text);

    // Adds the piece at the end of the last line.
    void appendText(QStringView piece);
    // Starts a new, empty line.
    void appendLine();
    // Starts a new line holding LINE: laid out and scrolled once, told to
    // assistive technology as appendLine() and appendText(LINE) tell it.
    void appendLine(QStringView line);

    int rowCount() const { return static_cast<int>(rowStart_.size()); }
    // The rows as drawn: the row that holds OFFSET (the end of the text is in
    // the last row), and where row ROW starts; rowStart(rowCount()) is the
    // end of the text.
    int rowAt(qsizetype offset) const;
    qsizetype rowStart(int row) const;
    // Where the character at OFFSET is drawn, in the viewport's coordinates.
    QRect characterRect(qsizetype offset) const;
    // The character drawn at POINT of the viewport; left or right of the
    // row's text, its first character or its end; -1 outside the viewport.
    qsizetype offsetAt(QPoint point) const;
    // Scrolls the row that holds OFFSET into view.
    void scrollToOffset(qsizetype offset);

protected:
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void append(std::initializer_list<QStringView> pieces);
    void relayout();
    void wrapTail(qsizetype from);
    int charWidth(QChar c);
    int wrapWidth() const;
    void updateScrollBar(bool toBottom);
    int lineHeight() const;
    // The viewport's band that shows rows FROM on, and its text area.
    QRect rowsFrom(int row) const;
    QRect textArea() const;
    void copyAll() const;
    QImage RowImage(const QString& text, const QColor& background) const;

    QString text_;
    // Start of every visual row in text_; the first row starts at 0.
    std::vector<qsizetype> rowStart_{0};
    int tailWidth_ = 0;         // pixel width of the last row
    qsizetype breakAfter_ = -1; // last blank in the last row, where it may wrap
    std::array<int, 128> asciiWidth_{};
    QHash<char16_t, int> otherWidth_;  // the Cyrillic of the trace's lines, say
    QHash<QString, QImage> rowImages_; // rows as drawn, by their text
};
