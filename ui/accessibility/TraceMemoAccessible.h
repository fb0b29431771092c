#pragma once

#include <QAccessibleWidget>

class TraceMemo;

// What a screen reader reads of the trace: its text, read-only, by
// characters, words, sentences, the rows as drawn (lines) and the lines
// between line breaks (paragraphs). The memo announces each piece it adds
// with a text-inserted event.
class TraceMemoAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TraceMemoAccessible(TraceMemo* memo);

    // For QAccessible::installFactory: the interface of every TraceMemo.
    static QAccessibleInterface* Create(const QString& className, QObject* object);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;
    // The scroll bars; the viewport is the text itself.
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // The caret is at the end of the text, where pieces are added, until a
    // screen reader moves it; the next piece puts it at the end again.
    int cursorPosition() const override;
    void setCursorPosition(int position) override;

    // No selection: the text cannot be selected.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;

private:
    TraceMemo* memo() const;
    QWidgetList childWidgets() const;
    // The line or paragraph [*start, *end) that holds OFFSET, 0..count.
    void itemAt(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const;
    // OFFSET as the callers mean it: -1 the end, -2 the caret; -1 when outside.
    int offsetOf(int offset) const;
    // The item of TYPE before, at or after OFFSET.
    enum class Side { Before, At, After };
    QString textNear(Side side, int offset, QAccessible::TextBoundaryType type, int* startOffset,
                     int* endOffset) const;

    int caret_ = -1;
    int caretForLength_ = -1; // the text's length when the caret was moved
};
