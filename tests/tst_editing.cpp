// The brick grid and the parameter line through the main window's real
// controls: what reaches the store, and what the trace memo shows.
#include "TestSupport.h"

#include "LevelStore.h"
#include "widgets/TraceMemo.h"
#include "windows/Unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTableWidget>

namespace {

// Copies the bytes out of the store, so a value taken here does not follow later changes to
// Params.
QByteArray ParamsOf(int slot) {
    return QByteArray(reinterpret_cast<char*>(Params[slot]), ParamBytes);
}

// Builds a full parameter row from its leading values; the rest stay zero, so {1, 50, 0, 0, 1}
// stands for a row ending in zeros. The list must hold no more than ParamBytes values, as the
// index is not checked here.
QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes(ParamBytes, '\0');
    int k = 0;
    for (int v : values)
        bytes[k++] = char(v);
    return bytes;
}

// Formats bytes the way the memo traces them, with a space after each number, the last included.
// The cast to quint8 makes a stored 255 read "255" and not "-1" where char is signed.
QString Values(const QByteArray& bytes) {
    QString text;
    for (char b : bytes)
        text += QString::number(quint8(b)) + u' ';
    return text;
}

// Both ends are included, so Numbers(1, 3, ",") gives "1,2,3"; with from above to the result is
// empty.
QString Numbers(int from, int to, const QString& separator) {
    QStringList list;
    for (int i = from; i <= to; ++i)
        list << QString::number(i);
    return list.join(separator);
}

} // namespace

class TestEditing : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row, so tests may
    // count on the starting memo text "Memo1" and on the built-in bytes of slot 0.
    void init() { StartEditor(); }

    void gridStartsWithOnes() {
        QCOMPARE(Form1->StringGrid1->columnCount(), 16);
        QCOMPARE(Form1->StringGrid1->rowCount(), 16);
        QVERIFY(!Form1->StringGrid1->horizontalHeader()->isVisible());
        QVERIFY(!Form1->StringGrid1->verticalHeader()->isVisible());
        QVERIFY(Form1->StringGrid1->showGrid());
        QCOMPARE(Form1->StringGrid1->selectionMode(), QAbstractItemView::ContiguousSelection);
        for (int c = 0; c < 16; ++c)
            for (int r = 0; r < 16; ++r)
                QCOMPARE(Form1->StringGrid1->item(r, c)->text(), QStringLiteral("1"));
        // The whole 16 x 16 grid shows without scrolling.
        const QRect last = Form1->StringGrid1->visualItemRect(Form1->StringGrid1->item(15, 15));
        // Both rectangles are in viewport coordinates, and contains() needs the corner cell to lie
        // wholly inside, so a partly cut last row or column fails too.
        QVERIFY(Form1->StringGrid1->viewport()->rect().contains(last));
    }

    // The trace has no separators and goes straight after the memo's starting text, hence "Memo1"
    // followed by 256 ones.
    void freshConversion() {
        Click(Form1->Button1);
        for (int i = 0; i < 256; ++i)
            QCOMPARE(int(Bricks[0][i]), 1);
        QCOMPARE(Form1->Memo1->toPlainText(), QStringLiteral("Memo1") + QString(256, u'1'));
    }

    // Grid column 2, row 7 is playfield row 2, column 7; the memo always
    // traces slot 0.
    void conversionIsTransposed() {
        EnterLevelNumber(4);
        TypeIntoCell(2, 7, QStringLiteral("5"));
        Click(Form1->Button1);
        // A cell lands at column * 16 + row: 2 * 16 + 7 = 39. The next check reads 2 + 7 * 16 =
        // 114, where the 5 would be if rows and columns were not swapped.
        QCOMPARE(int(Bricks[4][39]), 5);
        QCOMPARE(int(Bricks[4][2 + 7 * 16]), 1);
        // Slot 0 keeps its starting bytes 1, 2, 3, 0 and so on, because the conversion wrote to
        // slot 4; those bytes are also what the memo traces.
        QCOMPARE(int(Bricks[0][0]), 1);
        QCOMPARE(int(Bricks[0][3]), 0);
        QCOMPARE(Form1->Memo1->toPlainText(), QStringLiteral("Memo1123") + QString(253, u'0'));
    }

    // Any text that fits a signed 32-bit integer is accepted and only its low eight bits are
    // stored: 300 - 256 = 44, -1 becomes 255, and the smallest integer, whose low byte is zero,
    // becomes 0.
    void cellValues_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("byte");
        QTest::newRow("255") << "255" << 255;
        QTest::newRow("256") << "256" << 0;
        QTest::newRow("300") << "300" << 44;
        QTest::newRow("-1") << "-1" << 255;
        QTest::newRow("+7") << "+7" << 7;
        QTest::newRow("max") << "2147483647" << 255;
        QTest::newRow("min") << "-2147483648" << 0;
    }
    void cellValues() {
        QFETCH(QString, text);
        QFETCH(int, byte);
        TypeIntoCell(5, 9, text);
        Click(Form1->Button1);
        QCOMPARE(int(Bricks[0][5 * 16 + 9]), byte);
    }

    void badCell_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "a"
                                << "a";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("blank") << " 1"
                               << " 1";
        QTest::newRow("fraction") << "1.5"
                                  << "1.5";
        // One more than the largest accepted integer, so it is refused and not wrapped as 256 or
        // 300 would be.
        QTest::newRow("2^31") << "2147483648"
                              << "2147483648";
        QTest::newRow("cyrillic") << "кирпич"
                                  << "кирпич";
        // Shown as typed: read as markup, the first looks like a valid
        // number, the second loads a local file into the box.
        QTest::newRow("bold markup") << "<b>5</b>"
                                     << "<b>5</b>";
        QTest::newRow("image markup") << "<img src=\"/some/file.png\">"
                                      << "<img src=\"/some/file.png\">";
        // The message shows no more than the first 64 characters of a long text, then an ellipsis.
        QTest::newRow("100 digits") << QString(100, u'9') << QString(64, u'9') + QChar(0x2026);
        QTest::newRow("100000 characters")
            << QString(100000, u'7') << QString(64, u'7') + QChar(0x2026);
    }
    // A bad cell at grid column 0, row 3 stops the conversion there.
    void badCell() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // A marker far behind the bad cell: it must survive, which shows that the rest of the slot
        // is neither converted nor cleared.
        Bricks[0][200] = 9;
        TypeIntoCell(0, 3, text);
        const QString box = ErrorBoxText([] { Click(Form1->Button1); });
        QCOMPARE(box, QStringLiteral("'%1' is not a valid integer value").arg(shown));
        // Bytes 0 to 2 come from the cells above the bad one and are already stored when it is
        // met; nothing is rolled back. Byte 1 was 2 before, so its 1 proves the write.
        QCOMPARE(int(Bricks[0][0]), 1);
        QCOMPARE(int(Bricks[0][1]), 1);
        QCOMPARE(int(Bricks[0][2]), 1);
        QCOMPARE(int(Bricks[0][3]), 0);
        // The grid holds 1 in the next cell, so a conversion that skipped the bad cell and went on
        // would leave 1 here.
        QCOMPARE(int(Bricks[0][4]), 0);
        QCOMPARE(int(Bricks[0][200]), 9);
        // A stopped conversion adds no trace, not even for the cells it stored.
        QCOMPARE(Form1->Memo1->toPlainText(), QStringLiteral("Memo1"));
    }

    // Showing uses the same transposed layout in the other direction: byte 39 goes to row 7,
    // column 2, and byte 16 to the top of column 1.
    void showBricks() {
        Bricks[0][2 * 16 + 7] = 5;
        Click(Form1->Button3);
        QCOMPARE(Form1->StringGrid1->item(0, 0)->text(), QStringLiteral("1"));
        QCOMPARE(Form1->StringGrid1->item(1, 0)->text(), QStringLiteral("2"));
        QCOMPARE(Form1->StringGrid1->item(2, 0)->text(), QStringLiteral("3"));
        QCOMPARE(Form1->StringGrid1->item(7, 2)->text(), QStringLiteral("5"));
        QCOMPARE(Form1->StringGrid1->item(0, 1)->text(), QStringLiteral("0"));

        // The grid still holds slot 0's numbers here, so finding zeros everywhere shows that each
        // cell is rewritten, zero bytes included.
        EnterLevelNumber(9);
        Click(Form1->Button3);
        for (int c = 0; c < 16; ++c)
            for (int r = 0; r < 16; ++r)
                QCOMPARE(Form1->StringGrid1->item(r, c)->text(), QStringLiteral("0"));
        // Showing and converting back leaves the slot as it was.
        Click(Form1->Button1);
        for (int i = 0; i < 256; ++i)
            QCOMPARE(int(Bricks[9][i]), 0);
    }

    void displayParameters() {
        Click(Form1->Button6);
        // Each value is followed by a comma, the last one too, so the line ends in one.
        QCOMPARE(Form1->Edit3->text(), QStringLiteral("1,50,0,0,1,0,0,0,0,0,0,0,0,0,0,0,"));
        EnterLevelNumber(2);
        Params[2][15] = 255;
        Click(Form1->Button6);
        QCOMPARE(Form1->Edit3->text(), QStringLiteral("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,255,"));
    }

    // Fields are read from the left, sixteen at most. The first one that is no valid integer
    // stores 0 and ends the reading, leaving later bytes alone. A line that runs out counts as
    // having an empty field next, so "300" stores 44, then 0.
    void parameterLine_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QString>("fields");
        const QByteArray builtIn = Bytes({1, 50, 0, 0, 1});
        // Nines in each byte tell an untouched byte from one that was written as 0.
        const QByteArray marked = Bytes({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});

        QTest::newRow("initial line") << "1,50,0,0,1,1,0,0,0,0,0,0,0,0,0,0" << builtIn
                                      << Bytes({1, 50, 0, 0, 1, 1}) << "15000110000000000";
        QTest::newRow("empty") << "" << marked
                               << Bytes({0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}) << "";
        QTest::newRow("5,,7") << "5,,7" << marked
                              << Bytes({5, 0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}) << "5";
        QTest::newRow("300") << "300" << marked
                             << Bytes({44, 0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}) << "300";
        QTest::newRow("letters") << "1,x,3" << marked
                                 << Bytes({1, 0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}) << "1x";
        // The field that ends the reading is still traced: " 3" stores 0, yet its text, blank
        // included, closes the fields line.
        QTest::newRow("signs and blank")
            << "-1,+2, 3" << marked << Bytes({255, 2, 0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9})
            << "-1+2 3";
        QTest::newRow("2^31") << "2147483648,5" << marked
                              << Bytes({0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9})
                              << "2147483648";
        QTest::newRow("cyrillic") << "пять,5" << marked
                                  << Bytes({0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9})
                                  << "пять";
        QTest::newRow("25 fields")
            << Numbers(1, 25, ",") << marked
            << Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}) << Numbers(1, 16, "");
        QTest::newRow("10000 commas")
            << QString(10000, u',') << marked
            << Bytes({0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}) << "";
        QTest::newRow("a long number")
            << QString(30000, u'1') << marked
            << Bytes({0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}) << QString(30000, u'1');
    }
    // The stored bytes and the whole trace: the line, the fields looked at,
    // the sixteen stored values.
    void parameterLine() {
        QFETCH(QString, line);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(QString, fields);
        std::memcpy(Params[0], before.constData(), 16);
        PasteInto(Form1->Edit3, line);
        Click(Form1->Button5);
        // The bytes are compared before the trace, whose last part is built from the expected row
        // and lists all sixteen values, including those the line did not reach.
        QCOMPARE(ParamsOf(0), after);
        QCOMPARE(Form1->Memo1->toPlainText(),
                 QStringLiteral("Memo1") + line + u'\n' + fields + u'\n' + Values(after));
    }

    // The trailing comma of a displayed line gives a seventeenth, empty field
    // that is never looked at.
    void displayThenEnter() {
        EnterLevelNumber(6);
        std::memcpy(Params[6], Bytes({3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 255}), 16);
        Click(Form1->Button6);
        const QString line = Form1->Edit3->text();
        QCOMPARE(line, QStringLiteral("3,1,4,1,5,9,2,6,5,3,5,8,9,7,9,255,"));
        // Clears the slot, so the bytes checked below can only have come back through the
        // displayed line.
        std::memset(Params[6], 0, 16);
        Click(Form1->Button5);
        QCOMPARE(ParamsOf(6), Bytes({3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 255}));
        QCOMPARE(Form1->Memo1->toPlainText(), QStringLiteral("Memo1") + line +
                                                  QStringLiteral("\n314159265358979255\n") +
                                                  Values(ParamsOf(6)));
        // The entry went to slot 6 alone; slot 0 still has its built-in parameters.
        QCOMPARE(ParamsOf(0), Bytes({1, 50, 0, 0, 1}));
    }

    // Traces follow one another at the end of the memo.
    void tracesAppend() {
        Click(Form1->Button1);
        TypeInto(Form1->Edit3, QStringLiteral("7"));
        Click(Form1->Button5);
        Click(Form1->Button1);
        // The 7 replaces byte 0 and the missing second field stores 0 in byte 1, ending the
        // reading. The 1 in byte 4 is left from the built-in row.
        const QByteArray after = Bytes({7, 0, 0, 0, 1});
        // A brick trace ends without a line break, so the parameter line "7" continues the row of
        // ones, and the second brick trace follows the last value's space.
        QCOMPARE(Form1->Memo1->toPlainText(), QStringLiteral("Memo1") + QString(256, u'1') +
                                                  QStringLiteral("7\n7\n") + Values(after) +
                                                  QString(256, u'1'));
        // The text has two line breaks and so three lines; a greater count means that long lines
        // are wrapped into several rows.
        QVERIFY(Form1->Memo1->rowCount() > 3);
    }

    // A line the memo has drawn before is shown in its look of now: a memo
    // whose font or colours changed draws as one made with them.
    void memoRowsFollowTheirLook_data() {
        QTest::addColumn<bool>("font");
        QTest::newRow("font") << true;
        QTest::newRow("colours") << false;
    }
    void memoRowsFollowTheirLook() {
        QFETCH(bool, font);
        const QString text = QStringLiteral("Memo1\nОтменено: заливка\nОтменено: заливка");
        // Applied to both memos, so they end with the same look and differ only in whether text
        // was drawn before the change.
        const auto changeLook = [&](TraceMemo& memo) {
            if (font) {
                QFont bigger = memo.font();
                bigger.setPointSize(bigger.pointSize() + 3);
                memo.setFont(bigger);
            } else {
                QPalette red = memo.palette();
                // Without a colour group, setColor changes the active, inactive and disabled
                // groups alike, so the memo's window state does not matter.
                red.setColor(QPalette::Text, Qt::red);
                memo.setPalette(red);
            }
        };
        TraceMemo drawn;
        drawn.resize(281, 89);
        drawn.setPlainText(text);
        // This first drawing has to come before the change: it gives the memo a chance to keep
        // rows in the old look.
        const QImage before = drawn.grab().toImage();
        changeLook(drawn);
        const QImage after = drawn.grab().toImage();
        TraceMemo fresh;
        fresh.resize(281, 89);
        // The look is set before any text arrives, so this memo has never drawn the text in the
        // old one.
        changeLook(fresh);
        fresh.setPlainText(text);
        // Guards the comparison below: if the change had no visible effect, stale rows would match
        // as well.
        QVERIFY(after != before);
        QCOMPARE(after, fresh.grab().toImage());
    }
};

// The class is declared in a .cpp file, so the moc output must be included after it; the
// meta-object code there is how Qt Test finds the private slots to run.
EDITOR_TEST_MAIN(TestEditing)
#include "tst_editing.moc"
