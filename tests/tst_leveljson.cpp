// The JSON reader's mistakes: their kinds and places, and both wordings,
// which never quote a long value whole.
#include "CellLayout.h"
#include "Errors.h"
#include "LevelJson.h"

#include <QTest>

namespace {

// An array of COUNT items without spaces, FIRST and then zeros: Numbers(3, "9") gives [9,0,0].
// FIRST is pasted in as it stands, so it can be a number too long for any integer type. It is
// written before the loop, so a COUNT below 1 still gives one item.
QByteArray Numbers(int count, const QByteArray& first = "0") {
    QByteArray out = "[" + first;
    for (int i = 1; i < count; ++i)
        out += ",0";
    return out + "]";
}

// Rows(2, 3) gives [[0,0,0],[0,0,0]] and Rows(0, 3) gives []. The comma goes before each row but
// the first, since JSON allows none after the last.
QByteArray Rows(int rows, int columns) {
    QByteArray out = "[";
    for (int r = 0; r < rows; ++r)
        out += (r ? "," : "") + Numbers(columns);
    return out + "]";
}

// The sizes come from the layout, so the grid stays the right size if a layer's dimensions change.
// The pointer from LayoutOf() is used unchecked: LAYER must be one that has a layout.
QByteArray Grid(int layer) {
    return Rows(LayoutOf(layer)->rows, LayoutOf(layer)->columns);
}

// A sound level on one line.
QByteArray Level() {
    // The spelling matters: placeAndValues() searches for "enemies":[[0,0,0 just as it is written
    // here, and a space added after the colon would make that search fail.
    return "{\"name\":\"\",\"bricks\":" + Grid(BricksLayer) + ",\"bonuses\":" + Grid(BonusesLayer) +
           ",\"enemies\":" + Grid(EnemiesLayer) + ",\"params\":" + Numbers(16) + "}";
}

// The opening text puts the array's bracket at column 12, after 11 other characters.
// firstMistake_data() relies on both: it cuts those 11 off with mid(11) to set another key in
// front, and expects too many levels to be reported at column 12.
QByteArray Levels(int count) {
    QByteArray out = "{\"levels\": [";
    for (int i = 0; i < count; ++i)
        out += (i ? "," : "") + Level();
    return out + "]}";
}

// A level whose bricks begin with the number TEXT, at line 1 column 26.
QByteArray FirstBrick(const QByteArray& text) {
    const CellLayout& bricks = *LayoutOf(BricksLayer);
    // The first row is written apart so that TEXT can lead it. mid(1) drops the opening bracket of
    // the remaining rows, and their closing one then ends the whole grid. 24 characters come
    // before the first row and its own bracket is the 25th, hence column 26. Row and cell counts
    // are right, so in the grid only TEXT can be wrong.
    return "{\"levels\": [{\"bricks\": [" + Numbers(bricks.columns, text) + "," +
           Rows(bricks.rows - 1, bricks.columns).mid(1) + "}]}";
}

// An empty result means that no JsonMistakes was thrown; the levels read are dropped. Any other
// exception passes through to the caller. The list is returned by value because the exception is
// gone once the handler ends.
std::vector<JsonMistake> MistakesOf(const QByteArray& json) {
    try {
        LevelsFromJson(json);
    } catch (const JsonMistakes& e) {
        return e.mistakes();
    }
    return {};
}

} // namespace

// QTest runs the private slots as tests and takes the rows of a test from the slot of the same
// name ending in _data. The texts have no line breaks, so a column can be counted by hand and
// compared with the one in the message. In the expected wordings a syntax mistake begins with its
// place, while a mistake in the content ends with it in brackets.
class TestLevelJson : public QObject {
    Q_OBJECT
private slots:
    // The first mistake of each text: its kind, the tool's English and the
    // editor's Russian. Long values are cut in both; counts take the Russian
    // forms their numbers want.
    void firstMistake_data() {
        // Each row must stream its values in the order and of the types declared here, and
        // firstMistake() fetches them by these names.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        // The kind is stored as an int to match its column, so the enum needs no registration as a
        // meta type. The wordings go through fromUtf8() because they hold Cyrillic letters, dashes
        // and ellipses.
        const auto row = [](const char* name, const QByteArray& json, JsonMistake::Kind kind,
                            const char* english, const char* russian) {
            QTest::newRow(name) << json << int(kind) << QString::fromUtf8(english)
                                << QString::fromUtf8(russian);
        };
        // 64 open brackets are still allowed, so the 65th, at column 65, is the first one refused.
        row("nested 100 deep", QByteArray(100, '['), JsonMistake::TooDeep,
            "line 1 column 65: nested more than 64 deep",
            "строка 1, столбец 65: глубина вложенности больше 64");
        // The length is given because the constructor would otherwise stop at the null character:
        // 12 bytes before it, the null itself at column 13 and two closing brackets make 15.
        row("null character", QByteArray("{\"levels\": [\0]}", 15), JsonMistake::NoValue,
            "line 1 column 13: expected a value, found the control character U+0000",
            "строка 1, столбец 13: ожидалось значение, а здесь управляющий символ U+0000");
        // The text has 12 characters, so its end is reported one past the last, at column 13.
        row("text ends in an array", "{\"levels\": [", JsonMistake::EndInside,
            "line 1 column 13: the text ends inside the array opened at line 1 column 12",
            "строка 1, столбец 13: текст кончается внутри массива, открытого в строке 1, "
            "столбце 12");
        row("missing comma", "[1 2]", JsonMistake::NoItemEnd,
            "line 1 column 4: expected ',' or ']' after an item, found '2' — a missing comma?",
            "строка 1, столбец 4: после элемента массива ожидалась «,» или «]», а здесь «2» — "
            "пропущена запятая?");
        row("long word", "{\"levels\": " + QByteArray(5000, 'x') + "}", JsonMistake::NoValue,
            "line 1 column 12: expected a value, found 'xxxxxxxxxxxxxxxxxxxx…'",
            "строка 1, столбец 12: ожидалось значение, а здесь «xxxxxxxxxxxxxxxxxxxx…»");
        // A zero followed by more digits is no number in JSON. The cut keeps 20 characters, here
        // the zero and 19 ones.
        row("long token", "{\"levels\": [0" + QByteArray(5000, '1') + "]}", JsonMistake::NotANumber,
            "line 1 column 13: not a JSON number: '01111111111111111111…'",
            "строка 1, столбец 13: «01111111111111111111…» — не число JSON");
        row("a string for the levels", "\"levels\"", JsonMistake::NotAnObject,
            "a string, expected an object {\"levels\": [...]} (line 1 column 1)",
            "текст в кавычках вместо объекта {\"levels\": [...]} (в тексте: строка 1, столбец 1)");
        // The place of a key is its opening quote, the 14th character here.
        row("long key", "{\"levels\": [{\"" + QByteArray(5000, 'k') + "\": 0}]}",
            JsonMistake::UnknownKey,
            "level 0: unknown key \"kkkkkkkkkkkkkkkkkkkk…\" (line 1 column 14)",
            "уровень 0: неизвестный ключ \"kkkkkkkkkkkkkkkkkkkk…\" (в тексте: строка 1, столбец "
            "14)");
        // mid(11) leaves Levels(1) from the array's bracket on, together with the final brace,
        // which closes the object begun here.
        row("long key beside the levels",
            "{\"" + QByteArray(30, 'q') + "\": 1, \"levels\": " + Levels(1).mid(11),
            JsonMistake::UnknownTopKey,
            "unknown key \"qqqqqqqqqqqqqqqqqqqq…\" beside \"levels\" (line 1 column 2)",
            "неизвестный ключ \"qqqqqqqqqqqqqqqqqqqq…\" рядом с \"levels\" (в тексте: строка 1, "
            "столбец 2)");
        // The brace, the key with its quotes (5002 characters) and a space fill 5004 columns, so
        // the 1 standing where a colon belongs is at 5005.
        row("long key with no colon", "{\"" + QByteArray(5000, 'k') + "\" 1}", JsonMistake::NoColon,
            "line 1 column 5005: expected ':' after the key \"kkkkkkkkkkkkkkkkkkkk…\", found '1'",
            "строка 1, столбец 5005: после ключа \"kkkkkkkkkkkkkkkkkkkk…\" ожидалось «:», а здесь "
            "«1»");

        // Numbers as written up to 20 characters, longer ones by their digits.
        row("20 digits", FirstBrick(QByteArray(20, '9')), JsonMistake::OutOfRange,
            "level 0: bricks row 0 column 0: 99999999999999999999 is out of 0..255 (line 1 "
            "column 26)",
            "уровень 0, кирпичи, строка 0, столбец 0: 99999999999999999999 не входит в 0..255 "
            "(в тексте: строка 1, столбец 26)");
        // The Russian noun follows the last digits of the count: 5001 and 21 take the singular
        // "цифры", 22 the plural "цифр", and 111 the plural as well because it ends in 11.
        row("5001 digits", FirstBrick("1" + QByteArray(5000, '0')), JsonMistake::OutOfRange,
            "level 0: bricks row 0 column 0: a number of 5001 digits is out of 0..255 (line 1 "
            "column 26)",
            "уровень 0, кирпичи, строка 0, столбец 0: число из 5001 цифры не входит в 0..255 "
            "(в тексте: строка 1, столбец 26)");
        row("21 digits", FirstBrick(QByteArray(21, '9')), JsonMistake::OutOfRange,
            "level 0: bricks row 0 column 0: a number of 21 digits is out of 0..255 (line 1 "
            "column 26)",
            "уровень 0, кирпичи, строка 0, столбец 0: число из 21 цифры не входит в 0..255 (в "
            "тексте: строка 1, столбец 26)");
        row("22 digits", FirstBrick(QByteArray(22, '9')), JsonMistake::OutOfRange,
            "level 0: bricks row 0 column 0: a number of 22 digits is out of 0..255 (line 1 "
            "column 26)",
            "уровень 0, кирпичи, строка 0, столбец 0: число из 22 цифр не входит в 0..255 (в "
            "тексте: строка 1, столбец 26)");
        row("111 digits", FirstBrick(QByteArray(111, '9')), JsonMistake::OutOfRange,
            "level 0: bricks row 0 column 0: a number of 111 digits is out of 0..255 (line 1 "
            "column 26)",
            "уровень 0, кирпичи, строка 0, столбец 0: число из 111 цифр не входит в 0..255 (в "
            "тексте: строка 1, столбец 26)");
        // The point is not counted as a digit: 1, 5 and 30 zeros are 32 digits in 33 characters.
        row("a long fraction", FirstBrick("1.5" + QByteArray(30, '0')), JsonMistake::NotWhole,
            "level 0: bricks row 0 column 0: a number of 32 digits is no whole number (line 1 "
            "column 26)",
            "уровень 0, кирпичи, строка 0, столбец 0: число из 32 цифр — не целое число (в "
            "тексте: строка 1, столбец 26)");
        // The exponent is -1 behind its zeros, so the value is 0.1 and not whole. The digits on
        // both sides of the "e" are counted, 1 + 20 + 1 = 22, but not the "e" or the minus.
        row("a long exponent", FirstBrick("1e-" + QByteArray(20, '0') + "1"), JsonMistake::NotWhole,
            "level 0: bricks row 0 column 0: a number of 22 digits is no whole number (line 1 "
            "column 26)",
            "уровень 0, кирпичи, строка 0, столбец 0: число из 22 цифр — не целое число (в "
            "тексте: строка 1, столбец 26)");

        // Counts.
        for (const auto& [count, russian] : {std::pair{1, "1 число"},
                                             {2, "2 числа"},
                                             {5, "5 чисел"},
                                             {11, "11 чисел"},
                                             {21, "21 число"}}) {
            const QByteArray name = QByteArray::number(count) + " parameters";
            // None of the counts may be 16, or the row would expect a mistake in a list of the
            // right length. The place is the list's opening bracket, at column 24.
            QTest::newRow(name.constData())
                << "{\"levels\": [{\"params\": " + Numbers(count) + "}]}"
                << int(JsonMistake::NumberCount)
                << QStringLiteral("level 0: params: %1 number%2, expected 16 (line 1 column 24)")
                       .arg(count)
                       .arg(count == 1 ? QString() : QStringLiteral("s"))
                << QStringLiteral("уровень 0, параметры: %1 вместо 16 (в тексте: строка 1, "
                                  "столбец 24)")
                       .arg(QString::fromUtf8(russian));
        }
        const int bonusRows = LayoutOf(BonusesLayer)->rows;
        const int bonusColumns = LayoutOf(BonusesLayer)->columns;
        // Each row has the right number of columns, so only the number of rows is wrong. A count
        // equal to bonusRows would give no such mistake and must stay out of this list.
        for (const auto& [count, russian] : {std::pair{1, "1 строка"},
                                             {3, "3 строки"},
                                             {5, "5 строк"},
                                             {12, "12 строк"},
                                             {22, "22 строки"}}) {
            const QByteArray name = QByteArray::number(count) + " bonus rows";
            QTest::newRow(name.constData())
                << "{\"levels\": [{\"bonuses\": " + Rows(count, bonusColumns) + "}]}"
                << int(JsonMistake::RowCount)
                << QStringLiteral("level 0: bonuses: %1 row%2, expected %3 (line 1 column 25)")
                       .arg(count)
                       .arg(count == 1 ? QString() : QStringLiteral("s"))
                       .arg(bonusRows)
                << QStringLiteral("уровень 0, бонусы: %1 вместо %2 (в тексте: строка 1, столбец "
                                  "25)")
                       .arg(QString::fromUtf8(russian))
                       .arg(bonusRows);
        }
        // 101 is the smallest count over the limit. The levels are sound ones, so nothing inside
        // them can be reported first.
        for (const auto& [count, russian] :
             {std::pair{101, "101 уровень"}, {102, "102 уровня"}, {111, "111 уровней"}}) {
            const QByteArray name = QByteArray::number(count) + " levels";
            QTest::newRow(name.constData())
                << Levels(count) << int(JsonMistake::TooManyLevels)
                << QStringLiteral("levels: %1 levels, at most 100 (line 1 column 12)").arg(count)
                << QStringLiteral("\"levels\": %1, а можно не больше 100 (в тексте: строка 1, "
                                  "столбец 12)")
                       .arg(QString::fromUtf8(russian));
        }
        // With a two-byte letter the limit is seen to count bytes and not characters: nine letters
        // are fewer than 16, yet their 18 bytes are too many. The odd "a" makes 21, which needs
        // the Russian singular.
        const QByteArray e = "\xc3\xa9"; // two bytes in UTF-8
        for (const auto& [name, bytes, russian] : {std::tuple{e.repeated(9), 18, "18 байт"},
                                                   {e.repeated(10) + "a", 21, "21 байт"},
                                                   {e.repeated(11), 22, "22 байта"}}) {
            const QByteArray title = QByteArray::number(bytes) + " bytes of name";
            QTest::newRow(title.constData())
                << "{\"levels\": [{\"name\": \"" + name + "\"}]}" << int(JsonMistake::NameTooLong)
                << QStringLiteral("level 0: name: %1 bytes in UTF-8, at most 16 (line 1 column 22)")
                       .arg(bytes)
                << QStringLiteral("уровень 0, название: %1 в UTF-8, а можно не больше 16 (в "
                                  "тексте: строка 1, столбец 22)")
                       .arg(QString::fromUtf8(russian));
        }
    }
    void firstMistake() {
        QFETCH(QByteArray, json);
        QFETCH(int, kind);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        const std::vector<JsonMistake> mistakes = MistakesOf(json);
        // A failed QVERIFY leaves the test, so front() is not reached with an empty list.
        QVERIFY(!mistakes.empty());
        const JsonMistake& first = mistakes.front();
        QCOMPARE(int(first.kind), kind);
        QCOMPARE(first.Text(), english);
        QCOMPARE(first.RussianText(), russian);
        // The text is read a second time to look at the exception itself: its message() must be
        // the Russian wording of the first mistake alone, even if the list holds more.
        try {
            LevelsFromJson(json);
        } catch (const JsonMistakes& e) {
            QCOMPARE(e.message(), russian);
        }
        // The limit is checked on each mistake in the list, since the exact wordings above cover
        // only the first.
        for (const JsonMistake& m : mistakes) {
            QVERIFY2(m.Text().size() < 200, qPrintable(m.Text()));
            QVERIFY2(m.RussianText().size() < 200, qPrintable(m.RussianText()));
        }
    }

    // A mistake's place and values are data: the level, the layer, the row
    // and the column of a cell, the value it holds.
    void placeAndValues() {
        QByteArray json = Levels(2);
        const QByteArray enemies = "\"enemies\":[[0,0,0";
        // Both levels contain this text, and the last match lies in the second one. No match would
        // give -1, which the next check refuses.
        const qsizetype second = json.lastIndexOf(enemies);
        QVERIFY(second > 0);
        // The last 0 of the match, the third cell of the first row, becomes 300, just over the
        // range of a byte. Everything else stays sound, so exactly one mistake is expected.
        json.replace(second, enemies.size(), "\"enemies\":[[0,0,300");
        const std::vector<JsonMistake> mistakes = MistakesOf(json);
        QCOMPARE(mistakes.size(), std::size_t(1));
        const JsonMistake& m = mistakes.front();
        QCOMPARE(m.kind, JsonMistake::OutOfRange);
        QVERIFY(!m.IsSyntax());
        QCOMPARE(m.place.part, JsonPlace::Cell);
        // Levels, rows and cells count from 0, while line and column count from 1.
        QCOMPARE(m.place.level, 1);
        QCOMPARE(m.place.layer, int(EnemiesLayer));
        QCOMPARE(m.place.row, 0);
        QCOMPARE(m.place.index, 2);
        QCOMPARE(m.value.type, JsonValue::Number);
        QCOMPARE(m.value.number, QStringLiteral("300"));
        // The match ends in the replaced 0, so the 300 begins at its last character.
        QCOMPARE(m.offset, second + enemies.size() - 1);
        QCOMPARE(m.line, 1);
        // Holds because the text is a single line of ASCII, where bytes and columns agree.
        QCOMPARE(m.column, int(m.offset) + 1);

        const std::vector<JsonMistake> syntax = MistakesOf("[1 2]");
        QCOMPARE(syntax.size(), std::size_t(1));
        QVERIFY(syntax.front().IsSyntax());
        QCOMPARE(syntax.front().found.type, JsonFound::Word);
        QCOMPARE(syntax.front().found.text, QStringLiteral("2"));
        QVERIFY(syntax.front().missingComma);
    }

    // A name in a message: whole up to 160 characters, else cut in the
    // middle, never between the halves of a surrogate pair.
    void nameInMessage_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        const QString ell(QChar(0x2026));
        const QString clef = QStringLiteral("\U0001D11E"); // two UTF-16 units
        QTest::newRow("160 characters") << QString(160, u'a') << QString(160, u'a');
        // 6 + 151 + 4 = 161 characters. The first 79 and the last 80 remain around the ellipsis,
        // 160 in all, so two of the letters give way to it.
        QTest::newRow("161 characters")
            << QStringLiteral("/home/") + QString(151, u'a') + QStringLiteral(".skd")
            << QStringLiteral("/home/") + QString(73, u'a') + ell + QString(76, u'a') +
                   QStringLiteral(".skd");
        // The text has 261 units. A head of 79 would end inside the first pair and a tail of 80
        // would begin inside the second, so the head drops its half and keeps 78, while the tail
        // takes in the whole pair and grows to 81. With the ellipsis that is again 160.
        QTest::newRow("pairs at both cuts")
            << QString(78, u'a') + clef + QString(100, u'b') + clef + QString(79, u'c')
            << QString(78, u'a') + ell + clef + QString(79, u'c');
    }
    void nameInMessage() {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QCOMPARE(NameInMessage(name), shown);
    }
};

QTEST_GUILESS_MAIN(TestLevelJson)
#include "tst_leveljson.moc"
