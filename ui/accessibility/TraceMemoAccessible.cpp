/*
 * Presents a TraceMemo to assistive technology as read-only, multi-line text with a caret of its
 * own. Text queries go through textNear, which resolves special offsets with offsetOf, finds rows
 * and paragraphs with itemAt and leaves smaller units to Qt's defaults. The text is read from the
 * memo on each call, so offsets hold only until it changes. The only state kept here is the caret
 * and the text length it was set for.
 */
#include "accessibility/TraceMemoAccessible.h"

#include "widgets/TraceMemo.h"

TraceMemoAccessible::TraceMemoAccessible(TraceMemo* memo)
    : QAccessibleWidget(memo, QAccessible::EditableText) {}

QAccessibleInterface* TraceMemoAccessible::Create(const QString& className, QObject* object) {
    // Qt offers a factory each class name along an object's inheritance chain; nullptr leaves the
    // object to other factories.
    if (className != QLatin1String("TraceMemo"))
        return nullptr;
    auto* memo = qobject_cast<TraceMemo*>(object);
    return memo ? new TraceMemoAccessible(memo) : nullptr;
}

TraceMemo* TraceMemoAccessible::memo() const {
    return static_cast<TraceMemo*>(widget());
}

void* TraceMemoAccessible::interface_cast(QAccessible::InterfaceType type) {
    // QAccessibleTextInterface is a second base at its own address, so the cast must come before
    // the conversion to void*, or callers would get a wrong pointer.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TraceMemoAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // The EditableText role alone would suggest that the user can type here.
    state.readOnly = true;
    state.multiLine = true;
    return state;
}

QString TraceMemoAccessible::text(QAccessible::Text type) const {
    if (type == QAccessible::Value)
        return memo()->toPlainText();
    return QAccessibleWidget::text(type);
}

QWidgetList TraceMemoAccessible::childWidgets() const {
    QWidgetList widgets;
    for (QObject* object : memo()->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // Popups and other child windows are left out along with the viewport. childCount, child
        // and indexOfChild all use this list, so their indexes agree.
        if (child && child != memo()->viewport() && !child->isWindow())
            widgets.append(child);
    }
    return widgets;
}

int TraceMemoAccessible::childCount() const {
    return static_cast<int>(childWidgets().size());
}

QAccessibleInterface* TraceMemoAccessible::child(int index) const {
    // value() gives a null pointer for an index out of range, which becomes a null interface.
    QWidget* child = childWidgets().value(index);
    return child ? QAccessible::queryAccessibleInterface(child) : nullptr;
}

int TraceMemoAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child)
        return -1;
    return static_cast<int>(childWidgets().indexOf(qobject_cast<QWidget*>(child->object())));
}

int TraceMemoAccessible::characterCount() const {
    return static_cast<int>(memo()->toPlainText().size());
}

QString TraceMemoAccessible::text(int startOffset, int endOffset) const {
    const int count = characterCount();
    if (endOffset == -1)
        endOffset = count;
    // Bounding the start first keeps the end from falling before it: with 10 characters, (8, 3)
    // becomes (8, 8) and gives an empty string.
    startOffset = qBound(0, startOffset, count);
    endOffset = qBound(startOffset, endOffset, count);
    return memo()->toPlainText().mid(startOffset, endOffset - startOffset);
}

int TraceMemoAccessible::offsetOf(int offset) const {
    if (offset == -1)
        return characterCount();
    if (offset == -2)
        return cursorPosition();
    return offset >= 0 && offset <= characterCount() ? offset : -1;
}

// Both kinds of item include their closing line break. In "ab\ncd", offsets 0 to 2 give the
// paragraph [0, 3) and offsets 3 to 5 give [3, 5). Offset 0 is handled apart because lastIndexOf
// takes a start of -1 as the last character and would search the whole text.
void TraceMemoAccessible::itemAt(int offset, QAccessible::TextBoundaryType type, int* start,
                                 int* end) const {
    const QString& text = memo()->toPlainText();
    if (type == QAccessible::LineBoundary) {
        const int row = memo()->rowAt(offset);
        *start = static_cast<int>(memo()->rowStart(row));
        *end = static_cast<int>(memo()->rowStart(row + 1));
        return;
    }
    *start = offset == 0 ? 0 : static_cast<int>(text.lastIndexOf(u'\n', offset - 1)) + 1;
    const qsizetype lineBreak = text.indexOf(u'\n', offset);
    *end = lineBreak < 0 ? static_cast<int>(text.size()) : static_cast<int>(lineBreak) + 1;
}

// Characters, words and sentences are found as Qt finds them; lines are the
// rows as drawn, paragraphs end after a line break, and no boundary is the
// whole text.
QString TraceMemoAccessible::textNear(Side side, int offset, QAccessible::TextBoundaryType type,
                                      int* startOffset, int* endOffset) const {
    offset = offsetOf(offset);
    if (offset < 0) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    const int count = characterCount();
    if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary) {
        int start = 0, end = 0;
        itemAt(offset, type, &start, &end);
        // Nothing precedes the first item, so the answer is an empty range at 0; likewise, nothing
        // follows an item that reaches the end of the text.
        if (side == Side::Before && start == 0) {
            *startOffset = *endOffset = 0;
            return QString();
        }
        if (side == Side::After && end >= count) {
            *startOffset = *endOffset = count;
            return QString();
        }
        // One character before the start lies in the previous item, and the end is the first
        // offset of the next. In "ab\ncd", Before at offset 4 finds start 3, looks at 2 and
        // returns "ab\n".
        const int near = side == Side::Before ? start - 1 : side == Side::After ? end : offset;
        itemAt(near, type, startOffset, endOffset);
        return text(*startOffset, *endOffset);
    }
    if (type == QAccessible::NoBoundary) {
        *startOffset = side == Side::After ? count : 0;
        *endOffset = side == Side::Before ? 0 : count;
        return side == Side::At ? memo()->toPlainText() : QString();
    }
    switch (side) {
    case Side::Before:
        // The qualified calls reach Qt's default versions; unqualified ones would come back
        // through the overrides below and recurse without end.
        return QAccessibleTextInterface::textBeforeOffset(offset, type, startOffset, endOffset);
    case Side::At:
        return QAccessibleTextInterface::textAtOffset(offset, type, startOffset, endOffset);
    case Side::After:
        break;
    }
    return QAccessibleTextInterface::textAfterOffset(offset, type, startOffset, endOffset);
}

QString TraceMemoAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType type,
                                              int* startOffset, int* endOffset) const {
    return textNear(Side::Before, offset, type, startOffset, endOffset);
}

QString TraceMemoAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType type,
                                          int* startOffset, int* endOffset) const {
    return textNear(Side::At, offset, type, startOffset, endOffset);
}

QString TraceMemoAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType type,
                                             int* startOffset, int* endOffset) const {
    return textNear(Side::After, offset, type, startOffset, endOffset);
}

QRect TraceMemoAccessible::characterRect(int offset) const {
    const QRect at = memo()->characterRect(offset);
    if (at.isNull())
        return QRect();
    // The memo's rectangle is relative to its viewport, while accessibility clients expect screen
    // coordinates; offsetAtPoint converts the other way.
    return QRect(memo()->viewport()->mapToGlobal(at.topLeft()), at.size());
}

int TraceMemoAccessible::offsetAtPoint(const QPoint& point) const {
    return static_cast<int>(memo()->offsetAt(memo()->viewport()->mapFromGlobal(point)));
}

void TraceMemoAccessible::scrollToSubstring(int startIndex, int) {
    memo()->scrollToOffset(qBound(0, startIndex, characterCount()));
}

QString TraceMemoAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // Plain text: one run without attributes.
    offset = offsetOf(offset);
    *startOffset = offset < 0 ? -1 : 0;
    *endOffset = offset < 0 ? -1 : characterCount();
    return QString();
}

int TraceMemoAccessible::cursorPosition() const {
    const int count = characterCount();
    // A stored caret counts only while the text has the length it was set for. Set at 5 in a text
    // of 10 characters, it is reported as 13 once 3 more are added.
    return caret_ >= 0 && caretForLength_ == count ? caret_ : count;
}

void TraceMemoAccessible::setCursorPosition(int position) {
    const int count = characterCount();
    // Position and length are stored before the event is sent, so a client that asks for the caret
    // in response gets the new one.
    caret_ = qBound(0, position, count);
    caretForLength_ = count;
    memo()->scrollToOffset(caret_);
    QAccessibleTextCursorEvent event(memo(), caret_);
    QAccessible::updateAccessibility(&event);
}

void TraceMemoAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
}

int TraceMemoAccessible::selectionCount() const {
    return 0;
}

void TraceMemoAccessible::addSelection(int, int) {}

void TraceMemoAccessible::removeSelection(int) {}

void TraceMemoAccessible::setSelection(int, int, int) {}
