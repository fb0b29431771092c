#pragma once

// Names typed into a name field, for the main window's field and the
// overview's rename dialog alike.
#include "TestSupport.h"

#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QLineEdit>
#include <QString>
#include <QTest>

// A name's sixteen bytes.
inline QByteArray NameBytes16(const QByteArray& bytes) {
    return bytes.leftJustified(16, '\0', true);
}

inline QByteArray Utf8Name(const QString& text) {
    return NameBytes16(text.toUtf8());
}

// BEFORE: the slot's name first. TYPED is typed key by key over the field's
// text, then PASTED is pasted at its end; SHOWN is the field's text then,
// STORED the slot's name after Return.
inline void AddNameRows() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("stored");
    const QByteArray none = NameBytes16(QByteArray());
    const QByteArray old = Utf8Name(QStringLiteral("old"));
    const QByteArray bytes = NameBytes16(QByteArray("ab\0c", 4));
    const QString bytesShown = QStringLiteral("(байты) 97 98 0 99 0 0 0 0 0 0 0 0 0 0 0 0");
    auto row = [&](const char* name, const QByteArray& before, const QString& typed,
                   const QString& pasted, const QString& shown, const QByteArray& stored) {
        QTest::newRow(name) << before << typed << pasted << shown << stored;
    };
    row("ascii", none, "Ice castle", "", "Ice castle", Utf8Name("Ice castle"));
    row("cyrillic, 16 bytes", old, "Замёрзли", "", "Замёрзли", Utf8Name("Замёрзли"));
    row("cyrillic, a letter over", old, "Замёрзлия", "", "Замёрзли", Utf8Name("Замёрзли"));
    row("ascii, a byte over", old, "abcdefghijklmnopq", "", "abcdefghijklmnop",
        Utf8Name("abcdefghijklmnop"));
    row("two-byte letter across the limit", old, "abcdefghijklmnoЖ", "", "abcdefghijklmno",
        Utf8Name("abcdefghijklmno"));
    row("pasted too long", old, "ab", "cdefghijklmnopq", "ab", Utf8Name("ab"));
    row("pasted bell", old, "ab", QStringLiteral("c\u0007d"), "ab", Utf8Name("ab"));
    row("pasted line end", old, "ab", "c\n", "ab", Utf8Name("ab"));
    row("pasted zero-width space", old, "ab", QStringLiteral("c\u200bd"), "ab", Utf8Name("ab"));
    row("pasted", old, "ab", "cd", "abcd", Utf8Name("abcd"));
    row("emptied", old, "", "", "", none);
    row("markup", none, "<b>x</b>", "", "<b>x</b>", Utf8Name("<b>x</b>"));
    row("bytes, typed over", bytes, "x", "", "x", Utf8Name("x"));
    row("bytes, pasted over", bytes, "", "new", "new", Utf8Name("new"));
    row("bytes, left alone", bytes, "", "", bytesShown, bytes);
    row("bytes, pasted bell", bytes, "", QStringLiteral("c\u0007d"), bytesShown, bytes);
}

// Types and pastes as a user does: TYPED over the whole text, PASTED at its end.
inline void EnterName(QLineEdit* field, const QString& typed, const QString& pasted) {
    TypeInto(field, typed);
    if (!pasted.isEmpty()) {
        field->end(false);
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }
}
